// Equipment that the vehicle families work alike, in small routines: the line's sections as the
// vehicles read them, the air of reservoirs, pipes and small cylinders, the brake air, the train's
// motion, the exercises that end a run and the battery under its loads (the line supply has its
// own, alimentazione_linea_comune.h). Each family's own steps call these with its own values.
#pragma once

#include <cstdint>

#include "line/record_scenario.h"
#include "vehicles/stato_mezzo.h"

// --- sections

// The section with number `numero` (rounded to the nearest integer, halves to even) as the vehicles
// read it; outside the line (before its start, past its end, no number) a level section of
// adhesion 100 with no objects.
const record_tratta& sezione_linea(double numero);

// Whether a place x (m) lies in one of the points zones near the train, or less than 20 m past one.
bool in_zona_scambi(double x);

// --- air

// `valore` moved towards `obiettivo` by at most `passo` (not negative), stopping on it.
void avvicina_valore(double& valore, double obiettivo, double passo);

// Air added to a reservoir or pipe kept as an air quantity and a volume (negative: taken out); its
// pressure becomes air / volume - 1, not below 0. The air itself is not limited.
void aggiungi_aria(double& aria, double volume, double& pressione, double quantita);

// The main reservoirs (at pressure `p` bar) feed the train's main pipe towards 7 bar, 20 % of the
// pipe's volume a second per bar of lack.
void alimenta_condotta_principale(double p);
// The main pipe loses its use along the train while it holds air.
void consuma_condotta_principale();

// The main reservoirs' safety valve, with `p` the reservoirs' pressure at the step's start: it opens
// above `apertura` and closes below `chiusura` bar; while open it vents the compressors' half
// delivery and 100 air a second per bar above `chiusura`, and costs a driving point a second.
void valvola_sicurezza_serbatoi(double p, double apertura, double chiusura);

// The air of the main reservoirs and of the main pipe kept at 0 or more, and their pressures
// recomputed, not below 0.
void ricalcola_serbatoi_principali();

// One step of the running auxiliary compressor: its sound's pitch follows the battery circuits'
// voltage and the pantograph reservoir's pressure, and the reservoir gains air by the battery
// voltage.
void passo_compressore_ausiliario();

// One step of a locomotive's pantograph reservoir: the first-raise switch runs the auxiliary
// compressor while the battery circuits give more than 10 V; the reservoir fed and leaking; the
// cylinders of the two pantographs (their switch on with the battery) and of the main breaker (its
// close button held while open) filled or exhausted; above 6.5 bar the relief valve holds the
// reservoir at 6.45 bar for a quarter of a driving point a frame.
void compressore_pa_locomotiva();

// The pantograph reservoir's pressure from its air; an emptier reservoir than the main reservoirs
// is filled from them at once up to 6 bar (its pressure shows it from the next pass); then its
// leak. Returns the pressure computed first.
double alimenta_serbatoio_pantografo();

// One step of a small cylinder fed from the pantograph reservoir (at `p_serbatoio` bar): filling
// (air moves by the pressure difference, back when the reservoir is lower) or exhausting, then its
// leak; never below 0 bar.
void aggiorna_cilindro_aria(record_cilindro_aria& cilindro, bool riempie, double p_serbatoio);

// Air taken from the main reservoirs; their pressure recomputed from the air left, not below 0.
void togli_aria_serbatoi_principali(double aria);

// --- brake air

// The equalising reservoir after the brake valve's output (stato_mezzo.pressione_colpo_riempimento,
// taken as at most 5.4 bar): towards it at most 0.7 bar a second, slowing within 0.65 bar of it, and
// never past it.
void muovi_barilotto();

// The flow ratio (bar) by which the brake valve's relay feeds a pipe or reservoir at `p` bar from
// the equalising reservoir, less the overcharge `sovraccarico` the reservoir does not take: the
// difference, at most 0.5 bar either way; while the main reservoirs stand above `p`, but by less
// than 2 bar beyond the overcharge, at most half their margin.
double rapporto_relais(double p, double sovraccarico);

// The brake pipe's flow while it stands overcharged above 5.4 bar, from the relay's flow `f0`
// (negative: at least 0.12 % of the pipe's air a frame): blended between 5.4 and 6.2 bar, then
// wholly, with the valve's own flow towards its output, at most 0.7 bar of difference, through
// `volumi` x the pipe's volume + `costante`.
double flusso_condotta_sovraccarica(double f0, double volumi, double costante);

// The cab-signal repeater's braking (or its valve's initial discharge): it vents the brake pipe and
// the auxiliary reservoirs; above the emergency position (2.85 bar) the brake valve still feeds
// both from the main reservoirs, less as the handle is lower, and the equalising reservoir follows
// the pipe; in the emergency position both vent faster and the equalising reservoir empties.
void scarica_ripetizione_segnali();

// The filling of the train's brake cylinders moved towards `obiettivo` by its whole difference a
// second (not below 0); returns how much it rose in this frame (0 when it did not).
double riempi_cilindri(double obiettivo);

// Every 5 s of the clock: running (above 0.1 m/s) with the auxiliary reservoirs below 2.8 bar
// costs 5 driving points, and 5 service points in passenger service.
void controllo_serbatoi_ausiliari();

// The distributor's reference follows the higher of the main pipe and the auxiliary reservoirs up to
// 5 bar, and never stands below the auxiliary reservoirs; with both below 2 bar it slowly falls
// towards them with the main pipe's use.
void aggiorna_riferimento_distributore();

// --- motion

// The mean gradient (per mille, 100 less each section's gradient byte) over the sections from the
// train's tail to its front, both rounded to the nearest section; both ends are kept inside the
// line, so a train partly or wholly off it reads the line's first or last sections. 0 without
// sections.
double pendenza_media();

// The train's speed and position over one frame, from the speed `v` at the frame's start, with the
// forces of the frame in stato_mezzo (gradient, running resistance, brakes) and stato_corsa
// (traction): a coupling's push or pull drives and its damping resists, the brakes of the driven
// axles count whole at a coupling; the resisting forces oppose the motion (standing: the driving
// forces), and a standing train they hold stays with no acceleration. A speed change past 0 stops
// the train at exactly 0, starts the station-stop evaluation and calls `valuta_frenatura`, and so
// does a speed falling to within the brakes' holding speed (velocita_treno_fermo) of 0. Writes
// the acceleration and the speed change of the frame into `accelerazione` and `incremento`.
void muovi_treno(double v, double& accelerazione, double& incremento, void (*valuta_frenatura)());

// The couplings' elastic stretch under the effort of a locomotive-hauled train: the stretch the
// effort asks (by the train's length and the brake's release state; none while the driven axles'
// brake holds more than the effort) is followed at 0.8 of the difference a second, and the cab
// moves with its change (stato_mezzo.incremento_allungamento). Nothing while a coupling manoeuvre
// has the vehicles in touch.
void gioco_aggancio_locomotiva();

// The braking of a stop, scored: above 0.4 m/s2 of brake deceleration, the excess x 100 into
// `eccesso_decelerazione` (and as service points in passenger service); in passenger service the
// independent brake held at the stop costs points by the train's length, 50 more with traction
// against the motion (`trazione_contro_moto` 1), 50 back (not below the points before) with any
// other traction. Nothing during a cut of the train.
void valuta_frenatura_fermata(double& eccesso_decelerazione, int32_t trazione_contro_moto);

// --- exercises that end a run

// Stabling: while the unit is left `assicurata` (secured and switched off, by each family's
// conditions) `tempo` runs; after 4 s it starts the end of the scenario, unless that has begun.
// Any condition lost restarts it.
void esercizio_stazionamento(bool assicurata, double& tempo);
// Cab change: while the cab is left as the change needs (`lasciata`) `tempo` runs; until it has run
// 4 s, an end of the scenario begun elsewhere is held at its start.
void esercizio_cambio_banco(bool lasciata, double& tempo);

// --- battery

// The battery feeding a load of `carico` A alone for one frame: the load's resistance (24 V /
// `carico`), the battery's EMF and internal resistance by its charge (per cent), the charge it
// gives (per cent: EMF / load resistance x time / `divisore` / `capacita`); the voltage it settles
// to is returned.
double batteria_sotto_carico(double& carica, int32_t capacita, double carico, double divisore,
                             double& resistenza_carico, double& resistenza_interna);

// The battery voltmeter and the battery circuit drawn towards `obiettivo` for one frame, then the
// battery contactor: open below the threshold or with the CC switch open, closed 2 V above it with
// the switch closed. True in the frame it closes.
bool segui_tensione_batterie(double obiettivo);
