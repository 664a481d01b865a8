// Equipment that the vehicle families work alike, in small routines: the line's sections as the
// vehicles read them, the air of reservoirs, pipes and small cylinders, the battery under its
// loads, and the line supply's pantograph timers, contact wire, supply gaps, arcing points, line
// resistance, current follower, line voltmeter and the running with both pantographs raised. Each
// family's own steps call these with its own values.
#pragma once

#include <cstdint>

#include "line/record_scenario.h"
#include "platform/timer.h"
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

// The pantograph reservoir's pressure from its air; an emptier reservoir than the main reservoirs
// is filled from them at once up to 6 bar (its pressure shows it from the next pass); then its
// leak. Returns the pressure computed first.
double alimenta_serbatoio_pantografo();

// One step of a small cylinder fed from the pantograph reservoir (at `p_serbatoio` bar): filling
// (air moves by the pressure difference, back when the reservoir is lower) or exhausting, then its
// leak; never below 0 bar.
void aggiorna_cilindro_aria(record_cilindro_aria& cilindro, bool riempie, double p_serbatoio);

// --- battery

// The battery feeding a load of `carico` A alone for one frame: the load's resistance (24 V /
// `carico`), the battery's EMF and internal resistance by its charge (per cent), the charge it
// gives (per cent: EMF / load resistance x time / `divisore` / `capacita`); the voltage it settles
// to is returned.
double batteria_sotto_carico(double& carica, int32_t capacita, double carico, double divisore,
                             double& resistenza_carico, double& resistenza_interna);

// --- line supply

// Starts a pantograph's raising or lowering timer (4 s up, 1 s down), stopping the opposite one;
// nothing when it already runs.
void avvia_alzata_pantografo(platform::Timer& alza, platform::Timer& abbassa);
void avvia_abbassamento_pantografo(platform::Timer& alza, platform::Timer& abbassa);

// The contact wire under a raised pantograph at x: 1 live wire, 1 + the class of a neutral section
// (2 and 3), 4 where no contact wire stands at x or 50 m beyond. A place before the line's start
// reads as live wire.
int32_t contatto_linea_aerea(double x);

// The object of kind `tipo` in the section of position p (m); null when there is none.
const record_oggetto_linea* oggetto_sezione_posizione(double p, int tipo);

// The class of an arcing point: its first parameter, a negative one taken as 0.
int32_t classe_punto_arco(const record_oggetto_linea& oggetto);

// Supply gaps (line objects of the supply-gap kind): entering a stretch that holds one cuts the
// supply for p1^1.5 s, or a random time between p1^1.5 and p2^1.5 s when p2 is set (a negative
// parameter taken as 0); the stretch ends when no such object lies within two sections either way.
void aggiorna_interruzione_alimentazione(double posizione, double& tempo_interruzione);

// The line's resistance (ohm) from its impedance class `classe` (0 to 7), which follows the higher
// pantograph voltage `tensione` above 1200 V when `da_tensione` is 1: 2.5^class x 0.01, 0 for
// class 0.
double resistenza_linea_da_classe(double classe, int32_t da_tensione, double tensione);

// The share of its lack by which the current taken from the line follows the demand in a frame of
// `passo` s: passo x 5 below 0.05 s, x 3 below 0.1 s, x 1 from 0.1 s.
double quota_corrente_linea(double passo);

// A line voltmeter's needle: towards `tensione` at 2000 V/s, then down by three times the arc's
// dip; when it lands on exactly 0 while its last drawing showed something else, the drawn copy is
// pushed past the redraw threshold.
void muovi_voltmetro_linea(double& valore, double tensione, double caduta_arco, double& disegnata);

// The distance run with both pantographs in contact; each 500 m cost a line and a driving point.
void conta_marcia_due_pantografi();
