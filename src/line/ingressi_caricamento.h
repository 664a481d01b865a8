// What the loader, the derived tables and the placing of the train take from other subsystems: the
// run flags, clock, penalties and boxes of the shell, the consist, the vehicle's sand, the junction
// and track-count state of the scenery, the documents and the speed recorder. Each is reached
// through one accessor here; sostituti_caricamento.cpp holds the ones whose owner is not built yet.
#pragma once

#include <cstdint>
#include <string>

#include "line/stato_linea.h"

namespace ingresso_linea {

// --- shell: run flags, train, clock and penalties
std::string& nome_percorso();
std::string& nome_treno();
std::string& tipo_mezzo();
int32_t& scenario_caricato();
int32_t& richiesta_carica_scenario();
int32_t& richiesta_scenario_salvato();
int32_t& fine_ciclo_guida();
int32_t& modalita_gara();
double& tempo_fine_scenario();
int32_t& stazione_corrente();
double& posizione_treno();
double& velocita_treno();
double& orologio();
int32_t& orologio_ore();
int32_t& orologio_minuti();
int32_t& orologio_secondi();
double& penalita_servizio();
double& penalita_conduzione();
double& penalita_linea();
// Ceilings of the cab-signal codes 290, 280, 270 (m/s).
double& tetto_velocita_290();
double& tetto_velocita_280();
double& tetto_velocita_270();
// The frame counters and their times back to 0.
void azzera_statistiche_fotogrammi();
// How many seconds time of day a is later than time of day b, across midnight.
int32_t differenza_orari(int32_t a, int32_t b);

// --- shell: windows and boxes
void carica_immagine_iniziale();
void disegna_una_volta();
void scrivi_finestra_centro(const std::string& testo_riga, int dimensione);
void scrivi_finestra_basso(const std::string& testo_riga, int dimensione);
void imposta_titolo_finestra(const std::string& titolo);
void menu_attiva();
void messaggio_fine_corsa(const std::string& messaggio);
// A mouse release with no button at (0, 0) through Form1's MouseUp handler to the vehicle.
void rilascia_mouse_form1();
// Stops the hidden form's station-stop evaluation timer.
void ferma_timer_fermata_treno();

// --- consist
double& lunghezza_treno();
int32_t& treno_642_selezionato();
int32_t& percentuale_massa_frenata();
int32_t& modalita_porte();
void configurazione_treno_inizializza();
// The consist taken from the scenario of the run (the calculation with argument 1).
void configurazione_treno_aggiorna_scenario();

// --- vehicle: sand
double& sabbia_residua();
double& sabbia_caricata();

// --- scenery: junctions near the train, track counts, drawing state reset by a load
struct bivio_vicino {
  int32_t posizione = 0;  // 0: free
  int32_t lato = 0;
  int32_t classe_angolo = 0;
};
bivio_vicino bivio(int i);  // i = 0..4
void libera_bivi();
int32_t numero_binari_disegno();   // 1 or 2
int32_t numero_binari_cambio_0();  // tracks beyond the last track-count change
int32_t posizione_cambio_binari();  // m
int32_t lunghezza_cambio_binari();  // length class, 0 short
// indice_montagna_lontana, oltre_fine_stazione_testa, estensione_percorso_pali := 0.
void azzera_disegno_caricamento();

// --- documents and speed recorder
void dividi_scheda_treno();
void memorizza_documenti();
int documenti_treno_presenti();
int32_t& zona_continua();
double zona_offset_carta();
// The recorder is running (its insert item is disabled).
bool zona_in_registrazione();
// A new chart may be started: the extract item disabled, the insert item enabled.
void zona_menu_nuova_registrazione();
// The Click of the insert item: restarts the recorder.
void zona_inserisci_Click();
// Appends one sample to the recorder file.
void zona_scrivi(const record_zona& campione);
void visualizza_zona_prima_di_uscire(int32_t& modo);

// Start values of everything reached through this header (the owners' resets).
void azzera_ingressi();
// Start values of the values sostituti_caricamento.cpp holds for owners not built yet.
void azzera_sostituti();

}  // namespace ingresso_linea
