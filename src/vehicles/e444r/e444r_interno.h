// The E.444R's own routines: its driving loop, its whole-cab drawing, its sound update and its
// input handlers, its equipment model, its cab colours, needles and clock, and its other-controls
// panel. Other subsystems reach the E.444R only through its record (vehicles/e444r/e444r.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e444r/e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/comune/freno_comune.h"
#include "vehicles/stato_mezzo.h"

namespace e444r {

// --- driving loop
// The driving loop: set-up, then one frame per pass, until fine_ciclo_guida is set.
void ciclo_guida();
// The set-up of a run, in its fixed order.
void avvio_ciclo_guida();
// One frame; false when the loop must return to the main loop (fine_ciclo_guida found set at one
// of the frame's leave points).
bool fotogramma_ciclo_guida();
// The restore of the instrument backgrounds whose values moved (before the view is drawn), and the
// redraw of the needles and levers whose values moved (after it).
void ripristina_sfondi_strumenti();
void ridisegna_lancette_leve();
// The view of the line for the current station's layout (or the plain line), by the station types'
// table every family shares, with the sound tick between its drawers.
void disegna_vista_linea();
// Once a second: the line current against the scenario's limit and its ban of high notches.
void controllo_corrente_scenario();

// --- entry points of the vehicle table
void ridisegna_cabina_completa();
void suoni_aggiorna();
void gestisci_input(evento_input evento, int16_t codice, int16_t maiuscole, float x, float y);
// The four handlers gestisci_input sends to: a key pressed or released (a release matches its
// bindings whatever the shift state), a mouse button pressed on the cab or on the other-controls
// panel (stato_corsa.mouse_su_pannello -1) at (x, y), and released anywhere.
void gestisci_tasto_premuto(int16_t& tasto, int16_t& maiuscole);
void gestisci_tasto_rilasciato(int16_t& tasto, int16_t& maiuscole);
void gestisci_mouse_premuto(int16_t& pulsante, int16_t& maiuscole, float& x, float& y);
void gestisci_mouse_rilasciato(int16_t& pulsante, int16_t& maiuscole, float& x, float& y);

// --- set-up: start state and cab layout, pictures, sounds, settling, the start of the run
void inizializza_mezzo();
// The values of stato_mezzo the E.444R's desk sets at its start and not every family's does (the
// GS switch and its voltage, the reverser and manual-control levers, the anti-slip timers), back
// as at program start.
void azzera_valori_caricamento();
void carica_posizioni_cabina(const std::string& percorso);
void carica_immagini_cabina();
// The layout of the cab in use (the full cab's, or the reduced desk-view cab's) and the pictures
// read again.
void ricarica_cabina();
void suoni_carica_mezzo();
void stabilizza_mezzo();
void suoni_motori();
void suoni_ripristina_mezzo();
void prepara_partenza();
// The places of a cab layout's text (the reading of carica_posizioni_cabina without the file).
void leggi_posizioni_cabina(const std::string& dati);

// --- the driving desk's card and its reads and writes
void banco_carica_scheda();
void banco_leggi_stato_iniziale();
void banco_leggi_ingressi();
void banco_scrivi_uscite();
// The automatic brake valve's position (bar) from its desk potentiometer and calibration.
double banco_converti_potenziometro_freno();

// --- equipment model, one step a frame (aggiorna_alimentazione_linea: 0 at the start of a run)
void muovi_comandi();
void calcola_compressore_pa();
void calcola_batterie();
void aggiorna_trazione();
void aggiorna_alimentazione_linea(int32_t fase);
void calcola_moto_treno();
// Adhesion and wheel slip: the limit, the effort held to it and lowered by the slipping axles (the
// motion step calls it once a frame, before it integrates the effort); may end the run.
void calcola_aderenza_slittamento();
void calcola_serbatoi_principali();
void calcola_temperatura_reostato();
void suoni_eventi();

// --- sounds: the brake air of the fast tick and its volume ramp (hundredths of a decibel a
// millisecond at most 3 above -4500), the controller's clicks (the E.646 uses the alternating one
// too), and whether the blowers' run-down is still in its first half (1)
void suoni_aria_freno();
using comune::suoni_apri_alternato;
using comune::suoni_rampa_volume;
void suoni_chiudi_apri(int32_t volume);
void suoni_chiudi(int32_t volume);
void suoni_apri_a();
void suoni_ir_apertura();
int32_t suoni_test_oltre_meta();

// --- cab-signal repeater
void aggiorna_stato_rs(int32_t& modo);
// Draws the repeater's lamps that changed and takes chiave_rs as the key's shown position.
void disegna_spie_rs();

// --- cab drawing
void disegna_spie_interruttori();
void disegna_altri_comandi();
void aggiorna_display();
void disegna_display();
void disegna_spie_antislittante();
void disegna_lancetta_tachimetro();
void disegna_lancetta_doppio_manometro();
void disegna_freno_continuo();
void disegna_freno_moderabile_finestra();
void disegna_freno_moderabile();
void disegna_leva_regolazione_avviamento();
void disegna_leva_combinazione();
void disegna_lancetta_amperometro();
void disegna_leva_indebolimento_campi();
void disegna_leva_comando_manuale();
void disegna_leva_invertitore();

// --- cab colours: "\444r\colori_444r.txt" into colori_cabina. 0 read to its end, 1 the file ends
// inside a record, 2 it cannot be read, 3 a component is no whole number.
int32_t carica_colori_cabina();
// The path of the cab colour file, named in the box of a file that cannot be used.
std::string percorso_colori_cabina();
// The same from the bytes of a colour file.
int32_t leggi_colori_cabina(const std::string& dati);

// --- gauge needles and the cab clock (each needle records the value it drew; a gauge the layout
// lacks is not drawn)
void disegna_lancetta_manometro_serbatoi();
void disegna_lancetta_manometro_cilindri();
void disegna_lancetta_voltmetro_linea();
void disegna_lancetta_voltmetro_batterie();
void disegna_lancetta_voltmetro_gs1();
void disegna_lancetta_voltmetro_gs2();
void disegna_lancetta_amperometro_batterie();
// The needles' angles (radians): the speedometer at `velocita` m/s (a reading, never negative);
// the main reservoirs' gauge at `bar` (the duplex and the cylinders' gauges are the cabs' common
// ones, comune::angolo_condotta ...); the line ammeters at `corrente` A (held at 1230 A); the line,
// battery and GS voltmeters at `volt`; the battery ammeter at `corrente` A (held between its
// stops); the clock's hour hand at `ore` hours and `minuti` minutes.
double angolo_tachimetro(double velocita);
double angolo_manometro_serbatoi(double bar);
double angolo_amperometro_linea(double corrente);
double angolo_voltmetro_linea(double volt);
double angolo_voltmetro_batterie(double volt);
double angolo_voltmetro_gs(double volt);
double angolo_amperometro_batterie(double corrente);
double angolo_lancetta_ore(double ore, double minuti);
// Both do nothing while the clock shows the second already drawn.
void ripristina_sfondo_orologio();
void disegna_orologio();

// --- the other-controls panel
// Shows the panel (loading its pictures and the backgrounds under its sprites) or hides it.
void mostra_altri_comandi();
// A click at (x, y) of the panel.
void gestisci_clic_altri_comandi(float x, float y);
// The hand-brake wheel at its position.
void disegna_volantino_freno_mano();

// --- running sounds: points and rail joints of the sections the train reaches, the motor whine
void suoni_scambi();
void suoni_rotaie_giunzioni();
// The motor buffer's volume for a tractive effort (N), hundredths of a decibel.
int32_t volume_motori(double forza_trazione);

// --- the pneumatic brake, one step a frame (run by the motion step): brake valve and equalising
// reservoir, brake pipe and auxiliary reservoirs, distributor and cylinders, the train's and the
// locomotive's brake forces, the independent brake, holding a standing train, wheel lock and its
// penalties
void calcola_freno_pneumatico();

// --- driver's controls and low-voltage circuits: the second half of muovi_comandi (breaker, REC
// lamp, auxiliary converter, its voltmeters, the VM letter) with the dip state of the keyboard or
// of the desk; muovi_comandi's desk variant, which moves no lever. (The converter timer's tick is
// shared: vehicles/comune/servizi_ausiliari.h.)
void circuiti_bassa_tensione(StatoE444r::record_cadute_gs& cadute);
void banco_muovi_comandi();

// --- traction circuit and train motion: the starting scoring and the over-current penalty of the
// traction step; the couplings' stretch and the scoring of a stop of the motion step
void valuta_tempi_avviamento();
void penalita_sovracorrente();
void calcola_gioco_aggancio();
void valuta_frenatura();
// --- the exercises that end a run with the locomotive left in a state: stabling and cab change,
// once a frame while the exercise is in force
void controllo_stazionamento();
void controllo_cambio_banco();

}  // namespace e444r
