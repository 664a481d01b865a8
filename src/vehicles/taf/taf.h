// The TAF (also the 642): its driving loop, its whole-cab drawing, its sound update, its input
// handlers, and the equipment steps its loop calls once per frame.
#pragma once

#include <cstdint>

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
// Restores the vehicle's looping sounds after a pause.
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
}  // namespace taf
