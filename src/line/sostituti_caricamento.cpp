// Stand-ins for what the loader, the derived tables and the placing of the train take from
// subsystems that are not built yet. Each keeps the name and role of the real routine or value and
// goes when its owner lands.
#include <array>
#include <vector>

#include "line/ingressi_caricamento.h"
#include "platform/files.h"

namespace {

// Values held here until their owners exist.
struct ValoriSostituti {
  std::string nome_percorso, nome_treno, tipo_mezzo;
  int32_t scenario_caricato = 0, richiesta_carica_scenario = 0, richiesta_scenario_salvato = 0;
  int32_t fine_ciclo_guida = 0, modalita_gara = 0, stazione_corrente = 0;
  double tempo_fine_scenario = 0, posizione_treno = 0, velocita_treno = 0, orologio = 0;
  int32_t orologio_ore = 0, orologio_minuti = 0, orologio_secondi = 0;
  double penalita_servizio = 0, penalita_conduzione = 0, penalita_linea = 0;
  double tetto_290 = 0, tetto_280 = 0, tetto_270 = 0;
  double lunghezza_treno = 0;
  int32_t treno_642_selezionato = 0, percentuale_massa_frenata = 0, modalita_porte = 0;
  double sabbia_residua = 0, sabbia_caricata = 0;
  int32_t zona_continua = 0;
  bool zona_registra = false;
};

ValoriSostituti& valori() {
  static ValoriSostituti v;
  return v;
}

}  // namespace

namespace ingresso_linea {

// Line name of the next load (shell run flags).
std::string& nome_percorso() { return valori().nome_percorso; }
// Scenario name of the next load (shell run flags).
std::string& nome_treno() { return valori().nome_treno; }
// Vehicle type of the run (shell run flags).
std::string& tipo_mezzo() { return valori().tipo_mezzo; }
// 1 once a scenario has loaded completely (shell run flags).
int32_t& scenario_caricato() { return valori().scenario_caricato; }
// -1: the main loop loads a scenario (shell run flags).
int32_t& richiesta_carica_scenario() { return valori().richiesta_carica_scenario; }
// -1: the main loop restores a snapshot (shell run flags).
int32_t& richiesta_scenario_salvato() { return valori().richiesta_scenario_salvato; }
// 1: the driving loop returns (shell run flags).
int32_t& fine_ciclo_guida() { return valori().fine_ciclo_guida; }
// -1 in competition mode (shell run flags).
int32_t& modalita_gara() { return valori().modalita_gara; }
// End-of-scenario timer (shell).
double& tempo_fine_scenario() { return valori().tempo_fine_scenario; }
// Current or next station (shell).
int32_t& stazione_corrente() { return valori().stazione_corrente; }
// Train position, m (shell).
double& posizione_treno() { return valori().posizione_treno; }
// Train speed, m/s (shell).
double& velocita_treno() { return valori().velocita_treno; }
// Simulation clock (shell clock).
double& orologio() { return valori().orologio; }
// Clock split for display (shell clock).
int32_t& orologio_ore() { return valori().orologio_ore; }
int32_t& orologio_minuti() { return valori().orologio_minuti; }
int32_t& orologio_secondi() { return valori().orologio_secondi; }
// Penalty counters (shell penalties).
double& penalita_servizio() { return valori().penalita_servizio; }
double& penalita_conduzione() { return valori().penalita_conduzione; }
double& penalita_linea() { return valori().penalita_linea; }
// Cab-signal code ceilings (shell run state).
double& tetto_velocita_290() { return valori().tetto_290; }
double& tetto_velocita_280() { return valori().tetto_280; }
double& tetto_velocita_270() { return valori().tetto_270; }
// Frame statistics reset (shell frame pacing).
void azzera_statistiche_fotogrammi() {}
// Difference of two times of day across midnight (shell shared routines).
int32_t differenza_orari(int32_t a, int32_t b) {
  a %= 86400;
  b %= 86400;
  if (a - b > 43000 || b - a > 43000) {
    a = (a + 43000) % 86400;
    b = (b + 43000) % 86400;
  }
  return a > b ? a - b : 0;
}

// Waiting picture (shell window layout).
void carica_immagine_iniziale() {}
// Whole-cab redraw (shell window layout).
void disegna_una_volta() {}
// Centre message band (shell pause).
void scrivi_finestra_centro(const std::string&, int) {}
// Bottom message band (shell pause).
void scrivi_finestra_basso(const std::string&, int) {}
// Main window caption (shell controls).
void imposta_titolo_finestra(const std::string&) {}
// Menus for the current state (shell menus).
void menu_attiva() {}
// End-of-run box (shell messages).
void messaggio_fine_corsa(const std::string&) {}
// Mouse release forwarded to the vehicle (shell input dispatch).
void rilascia_mouse_form1() {}
// Station-stop evaluation timer of Form2 (shell hidden form).
void ferma_timer_fermata_treno() {}

// Train length, m (consist).
double& lunghezza_treno() { return valori().lunghezza_treno; }
// Multiple unit or goods train flag (consist).
int32_t& treno_642_selezionato() { return valori().treno_642_selezionato; }
// Braked-weight percentage (consist).
int32_t& percentuale_massa_frenata() { return valori().percentuale_massa_frenata; }
// Door mode of the consist dialog (consist).
int32_t& modalita_porte() { return valori().modalita_porte; }
// Reads the consist definition (consist).
void configurazione_treno_inizializza() {}
// Consist from the scenario (consist): only the vehicle type, the traction unit's name up to its
// variant.
void configurazione_treno_aggiorna_scenario() {
  const std::string& mezzo = stato_linea.scenario.mezzo_di_trazione;
  tipo_mezzo() = mezzo.substr(0, mezzo.find_first_of(" ("));
}

// Sand left and sand loaded (vehicle modules).
double& sabbia_residua() { return valori().sabbia_residua; }
double& sabbia_caricata() { return valori().sabbia_caricata; }

// Track counts of the view (scenery core): one track, no change registered.
int32_t numero_binari_disegno() { return 1; }
int32_t numero_binari_cambio_0() { return 2; }
int32_t posizione_cambio_binari() { return -1000000; }
int32_t lunghezza_cambio_binari() { return 0; }
// Drawing state reset by a load (scenery).
void azzera_disegno_caricamento() {}

// Train data sheet pages (documents).
void dividi_scheda_treno() {}
// Train and line document lists (documents).
void memorizza_documenti() {}
int documenti_treno_presenti() { return 0; }
// The recorder continues into the next scenario (speed recorder).
int32_t& zona_continua() { return valori().zona_continua; }
double zona_offset_carta() { return 0; }
bool zona_in_registrazione() { return valori().zona_registra; }
void zona_menu_nuova_registrazione() { valori().zona_registra = false; }
void zona_inserisci_Click() { valori().zona_registra = true; }
// Recorder samples (speed recorder): kept nowhere until the recorder file exists.
void zona_scrivi(const record_zona&) {}
// Chart offer before a run ends (speed recorder).
void visualizza_zona_prima_di_uscire(int32_t&) {}


// Start values of the values held here.
void azzera_ingressi() {
  valori() = ValoriSostituti{};
  libera_bivi();
}

}  // namespace ingresso_linea
