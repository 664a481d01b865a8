// Stand-ins for what the loader, the derived tables and the placing of the train take from
// subsystems that are not built yet. Each keeps the name and role of the real routine or value and
// goes when its owner lands.
#include "line/ingressi_caricamento.h"
#include "shell/form1_controlli.h"

namespace {

// Values held here until their owners exist.
struct ValoriSostituti {
  int32_t treno_642_selezionato = 0, modalita_porte = 0;
  double sabbia_residua = 0, sabbia_caricata = 0;
  int32_t zona_continua = 0;
};

ValoriSostituti& valori() {
  static ValoriSostituti v;
  return v;
}

}  // namespace

namespace ingresso_linea {

// Mouse release forwarded to the vehicle (the shell's input dispatch).
void rilascia_mouse_form1() {}

// Multiple unit or goods train flag (consist).
int32_t& treno_642_selezionato() { return valori().treno_642_selezionato; }
// Door mode of the consist dialog (consist).
int32_t& modalita_porte() { return valori().modalita_porte; }
// Consist from the scenario (consist): only the vehicle type, the traction unit's name up to its
// variant (the run's vehicle type is the shell's).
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
// Restarts the recorder (speed recorder): only its two menu items.
void zona_inserisci_Click() {
  controlli_form1().zona_estrai.set_enabled(true);
  controlli_form1().zona_inserisci.set_enabled(false);
}
// Recorder samples (speed recorder): kept nowhere until the recorder file exists.
void zona_scrivi(const record_zona&) {}

// Start values of the values held here.
void azzera_sostituti() { valori() = ValoriSostituti{}; }

}  // namespace ingresso_linea
