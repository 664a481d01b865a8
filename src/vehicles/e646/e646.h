// The E.646: its driving loop, its whole-cab drawing, its sound update and its input handlers, and
// its equipment model, one step a frame in the loop's order.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"

namespace e646 {
// The driving loop: set-up, then one frame per pass until fine_ciclo_guida is 1.
void ciclo_guida();
// Draws the whole cab once.
void ridisegna_cabina_completa();
// The fast sound tick, called many times a frame.
void suoni_aggiorna();
// A key or mouse event of the main window.
void gestisci_input(evento_input evento, int16_t codice, int16_t maiuscole, float x, float y);
// Its four handlers: a key pressed and released (a release matches a binding whatever the shift),
// a mouse button pressed on the cab (or on the other-controls panel) and released. They only set
// the commands' states and rates that the next frame's control step and equipment read.
void gestisci_tasto_premuto(int16_t& tasto, int16_t& maiuscole);
void gestisci_tasto_rilasciato(int16_t& tasto, int16_t& maiuscole);
void gestisci_mouse_premuto(int16_t& pulsante, int16_t& maiuscole, float& x, float& y);
void gestisci_mouse_rilasciato(int16_t& pulsante, int16_t& maiuscole, float& x, float& y);
// The other-controls panel shown or hidden (and drawn); a press on it, in panel pixels: the
// bipolar and first-raise switches toggled, the hand-brake wheel turned the way of the side
// pressed, the CEM electrovalve buttons held (not with a pantograph switch on or motors excluded
// by the scenario).
void mostra_altri_comandi();
void gestisci_clic_altri_comandi(float x, float y);
// Restores the vehicle's looping sounds after a pause.
void suoni_ripristina_mezzo();
// Its record: its types, folder, files and the entry points above.
voci_mezzo voci();

// --- the driving loop's pieces: the set-up of a run in its order; one frame (false when the loop
// must return, fine_ciclo_guida found set at one of its leave points); the instruments' saved
// backgrounds put back where their values moved, and their needles and handles drawn again; once a
// simulated second, the line current against the scenario's limit and the combinations it bans.
void avvio_ciclo_guida();
bool fotogramma_ciclo_guida();
void ripristina_sfondi_strumenti();
void ridisegna_strumenti();
void controllo_corrente_scenario();

// --- the cab's set-up files: the layout's text (the reading of carica_posizioni_cabina without
// the file), and the colours of "\646\colori_646.txt" (or of a colour file's text) into
// colori_cabina: 0 read to its end, 1 ended inside a record, 2 not readable, 3 a component that is
// no whole number.
void leggi_posizioni_cabina(const std::string& dati);
int32_t carica_colori_cabina();
// The colour file's full path.
std::string percorso_colori_cabina();
int32_t leggi_colori_cabina(const std::string& dati);
// The slots of colori_cabina this cab's colours fill (each brake handle four in a row: knob fill
// and outline, lever fill and outline).
enum slot_colore : int {
  slot_tachimetro = 0,
  slot_barilotto = 2,
  slot_condotta = 3,
  slot_cilindri = 4,
  slot_serbatoi = 6,
  slot_chilovoltmetro = 7,
  slot_amperometro = 8,
  slot_amperometro_ausiliari = 9,
  slot_voltmetro_batterie = 10,
  slot_amperometro_batterie = 11,
  slot_roncola_barra_fondo = 12,
  slot_roncola_barra_bordo = 13,
  slot_roncola_maniglia_fondo = 14,
  slot_roncola_maniglia_bordo = 15,
  slot_roncola_maniglia_perno = 16,
  slot_roncola_puntone_combinazione = 17,
  slot_roncola_pulsante_combinazione = 18,
  slot_roncola_puntone_esclusione = 19,
  slot_orologio = 20,
  slot_freno_moderabile = 27,
  slot_freno_continuo = 31,
};

// --- the cab's pictures, loaded at the start of a run
void carica_immagini_cabina();

// --- cab drawing: the clock's background and digits; the controller's base and the controller;
// the desk's lamps and switches, the other-controls panel, the anti-slip lamps; the needles and
// handles of the instruments (each records the value it drew); the whistle lever, the door buttons
// and the repeater's key and lamps over the view
void ripristina_sfondo_orologio();
void disegna_orologio();
void disegna_base_roncola();
void disegna_roncola();
void disegna_spie_interruttori();
void disegna_altri_comandi();
void disegna_spie_antislittante();
void disegna_lancetta_tachimetro();
void disegna_freno_continuo();
void disegna_freno_moderabile();
void disegna_lancetta_voltmetro_linea();
void disegna_lancetta_amperometro();
void disegna_lancetta_amperometro_ausiliari();
void disegna_lancetta_voltmetro_batterie();
void disegna_lancetta_amperometro_batterie();
void disegna_lancetta_manometro_cilindri();
void disegna_lancetta_doppio_manometro();
void disegna_lancetta_manometro_serbatoi();
void disegna_leva_fischio();
void disegna_pulsanti_porte_rs();
// The other-controls panel's CEM disc at posizione_cem and its hand-brake wheel (recorded as
// drawn), on the panel.
void disegna_disco_cem();
void disegna_volantino_freno_mano();
// Every element of the desk, as drawn, forgotten: the next drawing draws them all (the cab's
// pictures were just loaded).
void dimentica_disegni_cabina();
// The reverser's and the field-weakening knob's drawn positions that force their redraw.
constexpr int32_t invertitore_mai_disegnato = 12345;
constexpr double leva_mai_disegnata = 1.2345;
// The drawings' angles (radians): the controller handle at its position 0 to 1; a small gauge's
// needle at `valore` (k per unit from c, held between its stops); the speedometer's needle.
double angolo_roncola(double posizione);
double angolo_quadrante_piccolo(double valore, double k, double c);
double angolo_tachimetro();
// Each gauge's needle at its value (radians): the motor, auxiliary and battery ammeters at
// `corrente` A and the battery and line voltmeters at `volt` (held between their stops); the
// speedometer at `velocita` m/s. The pressure gauges are the cabs' common ones
// (comune::angolo_condotta ...).
double angolo_amperometro_motori(double corrente);
double angolo_amperometro_ausiliari(double corrente);
double angolo_amperometro_batterie(double corrente);
double angolo_voltmetro_batterie(double volt);
double angolo_voltmetro_linea(double volt);
double angolo_velocita(double velocita);
// A small gauge's needle at angle a about its centre c, in colori_cabina's slot.
void lancetta_quadrante_piccolo(const posizione_cabina& c, double a, int slot);
// The folder of the cab's pictures, "\646\bmp\" in the program's folder.
std::string cartella_immagini_cabina();

// --- the driver's controls, once a frame after the clock: reverser, field weakening, brake
// handles, whistle lever, hand-brake wheel, master controller, breaker, REC lamp, auxiliary
// services, relay lamps; and the handle position of the selected notch
void muovi_comandi();
double calcola_posizione_roncola();
// The notch in force for the traction circuit: the nearest rest position to the handle's position.
int32_t tacca_in_forza();

// --- the start of a run, in the driving loop's set-up: constants, train and start record (and the
// cab layout); the settling before any time has passed; the repeater just before the first frame
void inizializza_mezzo();
void stabilizza_mezzo();
void prepara_partenza();

// --- equipment model, one step a frame each
// The line supply and the pantographs: modo 0 at the start of a run, 1 in every frame.
void aggiorna_alimentazione_linea(int32_t modo);
// The auxiliary compressor of the first raise with the pantograph reservoir and its cylinders; the
// main compressors, reservoirs, main pipe, air users and safety valve.
void calcola_compressore_pa();
void calcola_serbatoi_principali();
// The 24 V battery and its contactor; the current of the line-fed auxiliaries.
void calcola_batterie();
void calcola_corrente_ausiliari();
// The CEM cam switch; the notch of the controller handle's position.
void aggiorna_cem();
int32_t calcola_tacca_roncola();
// The traction step (engagement and cut-outs, transitions, motor current and relay tests, field
// weakening, checks, line current, running against the reverser); the rheostat's heating.
void aggiorna_trazione();
void calcola_temperatura_reostato();
// The motor current of the notch with its over-current relay tests (run while traction is engaged).
void calcola_corrente_motori();
// The slip level of the frame: 0, 1 near the adhesion limit, more beyond it.
int32_t test_slittamento();
// The slip procedure of combination index 0 to 6 (series, series-parallel, parallel, super-
// parallel, then the first three with a motor group excluded); any other index does nothing.
void calcola_caratteristica(int32_t indice);
// The motor ammeter's lag towards the metered group's current.
void rampa_amperometro_motori(double corrente);
// Every relay closed again and the slip forgotten.
void azzera_trazione();
// The over-current relays: one eligible untripped group tripped at random; the super-parallel and
// the exclusion choosers (1 when one tripped); the relay lamps of an over-current.
void scegli_rele_scattato(int32_t g1, int32_t g2, int32_t g3, int32_t g4, int32_t g5, int32_t g6);
int32_t scegli_rele_scattato_super_parallelo();
int32_t scegli_rele_scattato_esclusione();
void imposta_spie_rmx();
// The adhesion step inside the motion: the limit, the sand, the slip procedure of the combination,
// the speedometer's excess, the held relays, the effort cap.
void calcola_aderenza_caratteristica();
// The train's motion of the frame.
void calcola_moto_treno();
// The braking of a stop scored, when the motion stops the train; the couplings' stretch.
void valuta_frenatura();
void calcola_gioco_aggancio();
// The pneumatic brake of the frame (run by the motion step).
void calcola_freno_pneumatico();

// --- what the desk lamps show, once a frame before they are drawn
// The combination and field-weakening lamps: steady at the economy notches and at 60, blinking a
// second on and a second off between them, dark at notch 0, with traction cut off and, for the
// field-weakening lamps, with the breaker open; asks for the controller's redraw when they change.
void aggiorna_spie_combinazione();
// Every half second of the simulated clock a locked wheelset's lamp lights at random, or one goes
// out; all go out at a standstill.
void aggiorna_pattinamento_assi();
// The anti-slip lamps lit (1 to 6: by a tripped relay, a locked wheelset, the test button or the
// 10 s lamp test, and only with V and the batteries on) and their power lamp (0).
std::array<int32_t, 7> spie_antislittante();
// The breaker lamp: lit with the batteries on while the breaker is closed or closing.
int32_t spia_ir_accesa();
// The door-lock lamp: lit by its test button with the batteries on, dark without them.
void aggiorna_spia_porte_chiuse();
// The code-75 lamp at time `ora` (monotonic s): lit, or flashing 0.8 s lit and 0.6 s dark when the
// start record asks the flashing lamp.
bool spia_75_accesa(double ora);

// --- sounds
// The sound set loaded into the slots at the start of a run.
void suoni_carica_mezzo();
// The event sounds, once a frame after a run of the fast tick: background, blowers and compressors,
// clicks of the switches, pantographs, main breaker (the closing click moves its closing sequence
// on), reverser, hand-brake wheel.
void suoni_eventi();
// The contactor clicks, at a volume in hundredths of a decibel: several may sound at once.
void suoni_ce_aprichiudi_1(double volume);
void suoni_ce_aprichiudi_2(double volume);
// The main breaker's opening, louder with the current it breaks.
void suoni_ir_apertura();
// The opening click of the last notch, louder with the line current.
void suoni_apri_a();
// The brake air of the fast tick.
void suoni_aria_freno();
// The running sounds of the fast tick: points, rail joints, the motor tone written ahead of the
// motor buffer's play cursor (also once at the start of a run).
void suoni_scambi();
void suoni_rotaie_giunzioni();
void suoni_motori();

// --- the cab layout file and the cab-signal repeater
// Reads the cab layout file at `percorso`.
void carica_posizioni_cabina(const std::string& percorso);
// The cab-signal repeater: its state on a change of the key (modo 0 blanks its lamps) and its
// lamps drawn.
void aggiorna_stato_rs(int32_t& modo);
void disegna_spie_rs();

// --- the end-of-run exercises, every frame while the scenario asks them: stabling and cab change
void controllo_stazionamento();
void controllo_cambio_banco();
}  // namespace e646
