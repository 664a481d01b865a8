// The TAF (also the 642): its driving loop, its whole-cab drawing, its sound update, its input
// handlers, and the equipment steps its loop calls once per frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "vehicles/taf/stato_taf.h"
#include "vehicles/stato_mezzo.h"

namespace taf {
// The driving loop: set-up, then one frame per pass until fine_ciclo_guida is 1.
void ciclo_guida();
// Draws the whole cab once.
void ridisegna_cabina_completa();
// The fast sound tick, called many times a frame.
void suoni_aggiorna();
// A key or mouse event of the main window.
void gestisci_input(evento_input evento, int16_t codice, int16_t maiuscole, float x, float y);
// Clears the sound flags when a run starts or a pause ends, so that the sounds still asked for
// start again.
void suoni_ripristina_mezzo();
// The checks of the stabling and cab-change exercises, once a frame while one is in force.
void controllo_stazionamento();
void controllo_cambio_banco();
// Its record: its types, folder, files and the entry points above.
voci_mezzo voci();

// --- adhesion and wheel slip
// Each motor bogie's adhesion limit (limite_aderenza, bogie 1's and then bogie 2's), its slip, the
// automatic sanding that follows a slip, the sand used and the penalties of slipping and of sanding
// over points.
void calcola_aderenza_slittamento();
// Whether motor bogie 1 (2) slips in this frame (1) against limite_aderenza as just set for it.
int32_t test_slittamento_carrello1();
int32_t test_slittamento_carrello2();

// --- battery and auxiliary loads
// The 24 V battery: its charge, the voltmeter's and the battery circuits' voltage, the automatic
// battery contactor, the headlights' light.
void calcola_batterie();
// The current the auxiliary services take from the line.
void calcola_corrente_ausiliari();

// --- air
// The main compressors with their governor, the main reservoirs and the main pipe, the horn's,
// whistle's and sanders' air, the safety valve and the suspensions lamp.
void calcola_serbatoi_principali();
// The auxiliary compressor of the first raise, the pantograph reservoir and the two small cylinders
// it feeds (pantograph 1's and the main switch's closing).
void calcola_compressore_pa();
// Air added to (negative: taken from) the brake pipe or the train's auxiliary reservoirs.
void aggiungi_aria_condotta(double& quantita);
void aggiungi_aria_serbatoio_ausiliario(double& quantita);

// --- pantographs, line supply and main switch
// modo 0: the start of a run; any other value: one frame (pantograph commands, voltage at each
// pantograph through neutral sections, supply gaps and arcing points, the line current and its
// drop, the two line voltmeters, the messages of a neutral section entered wrongly).
void aggiorna_alimentazione_linea(int32_t modo);
// Opens the main switch (with a new 10 s start-up) when the current through an arcing point of
// class `classe` exceeds the class's limit: 400 A class 0, 1000 A class 3, 500 A class 4, 280 A
// class 5; no limit for the others.
void controllo_corrente_alimentazione(double classe, double corrente);

// --- traction and electric brake
// One frame of the traction step: the torque levers, the set speed and the brake valve give the
// unit's set effort, shared between the two motor bogies, each ramped by its own timing and capped
// by the current limit, the line power and its slip limit; electric braking from the brake valve
// and the speed regulator; the traction cut-outs and the random failures; the motor and line
// currents.
void aggiorna_trazione();
// `valore` moved towards `obiettivo` at `velocita` a second over the frame, never past it; towards
// a positive target three times slower within 6 % of it and six times within 3 %.
double rampa_valore(double valore, double obiettivo, double velocita);
// The next effort of motor bogie `carrello` (0 or 1), from `sforzo` towards `obiettivo` (N): falling
// at twice `velocita` (N/s), rising at it, slower within 10 % and 5 % of a traction target; traction
// builds 1.5 s and braking 0.5 s after the bogie was idle, and a traction effort that fell holds for
// 1 s; small efforts are dead bands, and a change of sign goes through an idle 0.
double rampa_sforzo_carrello(double sforzo, double obiettivo, double velocita, int32_t carrello);
// The effort cap of motor bogie `carrello` (0 or 1) after a slip (N), and its slip heat, which
// disables the bogie above 50.
double calcola_limite_sforzo_carrello(int32_t carrello);
// The effort the speed regulator of the automatic torque mode asks for (N).
double regola_velocita_automatica();

// --- pneumatic brake
// One frame of the air brake: the brake valve and the equalising reservoir, the brake pipe and the
// auxiliary reservoirs (or the cab-signal venting), the automatic brake of the two brake groups and
// of the train with the electric brake standing in for motor bogie 1's, the independent brake, the
// hand brake and the brake of low main reservoirs, the brake-applied lamp, two driving penalties and
// the distributor's reference.
void calcola_freno_pneumatico();
// The brake pipe's overcharge: 0.4 bar once the valve stands in filling with the pipe full, going
// in 180 s in running position.
void calcola_sovraccarica();
// `valore` moved towards `obiettivo` at `velocita` a second over the frame, the rate first cut to
// the remaining difference, never past it.
double rampa_pressione(double valore, double obiettivo, double velocita);

// --- switching on and off
// One frame of the unit's switching: the push buttons held 0.9 s, the start-up sequence, the main
// breaker, the auxiliary services' stages, the compressors asked with the desk key, the monitor's
// start-up timing.
void aggiorna_accensione_spegnimento();

// --- keys
// A key pressed or released (the release matches whatever shift state is held).
void gestisci_tasto_premuto(int16_t& tasto, int16_t& maiuscole);
void gestisci_tasto_rilasciato(int16_t& tasto, int16_t& maiuscole);
// A mouse button pressed or released on the cab or on the other-controls panel.
void gestisci_mouse_premuto(int16_t& pulsante, int16_t& maiuscole, float& x, float& y);
void gestisci_mouse_rilasciato(int16_t& pulsante, int16_t& maiuscole, float& x, float& y);
// Shows the other-controls panel when it is hidden, hides it when it is shown; a panel picture
// that cannot be read ends the program with "  20C", text 90 and its path.
void mostra_altri_comandi();
// A press at (x, y) in the panel's pixels: the bipolar switch toggled, the switch-off, switch-on and
// first-raise buttons held.
void gestisci_clic_altri_comandi(float x, float y);

// --- motion
// One frame of the train's motion: the effort in the reverser's direction, the adhesion step, the
// mean gradient, the air brake, the running resistance, then speed and position (a stop at exactly
// 0 is evaluated).
void calcola_moto_treno();
// The braking of a stop, scored.
void valuta_frenatura();

// --- sounds
// Fills the sound slots with the unit's sounds at the start of a run (missing or unusable files are
// fatal), with the values the running sounds take from them.
void suoni_carica_mezzo();
// The sounds of discrete events, once a frame.
void suoni_eventi();
// The traction sound synthesised ahead of the motor buffer's play cursor.
void suoni_motori();
// The motor sound's fourteen speed bands: their thresholds and start and end frequencies, set at
// the start of a run.
void prepara_bande_suono_motori();
// The sound states a run starts from, before its sound set is loaded: the motor sound's bands, and
// the first frame of each switch, click and lever silent (the switches' drawn copies -1).
void prepara_suoni_corsa();
// From the speed: the band (0 to 12) and the two band voices' weights and frequencies (Hz).
void suoni_fascia_velocita(double& peso_a, double& frequenza_a, double& peso_b, double& frequenza_b,
                           int32_t& fascia);
// The points and the rail joints under the train.
void suoni_scambi();
void suoni_rotaie_giunzioni();

// --- the driving loop
// The set-up of a run (the start state, the cab's files and pictures, the sounds, the settling, a
// reopened run, the panorama, the whole cab, the time base, the repeater), and one frame of the
// loop: false when the loop must return.
void avvio_ciclo_guida();
bool fotogramma_ciclo_guida();
// The frame's view: the current station's layout from the shared table of station types.
void disegna_vista_linea();
// The instruments whose values moved: their backgrounds put back, and later drawn again.
void ripristina_sfondi_strumenti();
void ridisegna_lancette_leve();
// The cab's changes of the frame before the view: the moved instruments' backgrounds, the lamps,
// switches and monitors, the other-controls panel.
void cabina_del_fotogramma();
// A step the TAF has nothing for, where the other families have one of their own.
void procedura_vuota();

// --- start of a run: the start state, the cab's pictures, the settling, the repeater before the
// first frame
void inizializza_mezzo();
void carica_immagini_cabina();
void stabilizza_mezzo();
void prepara_partenza();
// The driver's controls moved by their rates, the monitor's page and the spring-brake lamp.
void muovi_comandi();
// The cab-signal repeater: its state on a move of the key, and its lamps.
void aggiorna_stato_rs(int32_t& modo);
void disegna_spie_rs();
// The other-controls panel's elements whose state changed.
void disegna_altri_comandi();

// --- cab set-up files
// The cab layout (full path): 72 keys, each found anywhere in a record's name, any case; a missing
// file ends the program with "  20B". The reading alone, of a layout's text.
void carica_posizioni_cabina(const std::string& percorso);
void leggi_posizioni_cabina(const std::string& dati);
extern const size_t numero_chiavi_posizioni;
// The cab colours from "\Taf\colori_taf.txt": 0 read whole, 1 cut inside a record, 2 the file
// cannot be read, 3 a component is not a whole number. The reading alone, of a colour file's text.
int32_t carica_colori_cabina();
int32_t leggi_colori_cabina(const std::string& dati);
// The colour file's path, for the messages that name it.
std::string percorso_colori_cabina();

// --- cab drawing
// Buttons, switches and lamps whose state changed (lamps without supply dark and under test lit in
// every call), the left monitor's page and tick boxes, the right monitor's start-up lettering.
void disegna_spie_interruttori();
// The needles' angles (radians): line voltmeter at `volt` (the pressure gauges are the cabs'
// common ones, comune::angolo_manometro ...).
double angolo_voltmetro_linea(double volt);
// The other needles' angles: speedometer at `velocita` (m/s, either way), effort gauge at `sforzo`
// (N), line ammeter at `corrente` (A); the battery voltmeter's bar row for `volt` (0 to 30 V) on
// the scale whose top is `alto`.
double angolo_tachimetro(double velocita);
double angolo_chilonewton(double sforzo);
double angolo_amperometro(double corrente);
int32_t riga_voltmetro_batterie(int32_t alto, double volt);
// The TAF's own instruments, each over its restored background, keeping the value it drew.
void disegna_lancetta_voltmetro_linea();
void disegna_lancetta_manometro_serbatoi();
void disegna_lancetta_manometro_cilindri();
void disegna_corrente_impostata();
void disegna_voltmetro_linea_digitale();
void disegna_velocita_impostata();
void disegna_leva_coppia_manuale();
// The clock's background when the time changed, and its digits.
void ripristina_sfondo_orologio();
void disegna_orologio();
// The instruments the family shares in kind.
void disegna_lancetta_tachimetro();
void disegna_lancetta_chilonewton();
void disegna_freno_continuo();
void disegna_freno_moderabile();
void disegna_lancetta_amperometro();
void disegna_lancetta_doppio_manometro();
void disegna_lancetta_voltmetro_batterie();
void disegna_leva_invertitore();
void disegna_leva_coppia_automatica();
void disegna_leva_velocita();
}  // namespace taf
