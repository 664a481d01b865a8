// Stand-ins for what the loader, the derived tables and the placing of the train take from
// subsystems that are not built yet. Each keeps the name and role of the real routine or value and
// goes when its owner lands.
#include "line/ingressi_caricamento.h"
#include "shell/form1_controlli.h"

namespace {

// Values held here until their owners exist.
struct ValoriSostituti {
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

// Sand left (vehicle modules).
double& sabbia_residua() { return valori().sabbia_residua; }
// Sand loaded at the start of the run (vehicle modules).
double& sabbia_caricata() { return valori().sabbia_caricata; }

// Tracks drawn (scenery core): one.
int32_t numero_binari_disegno() { return 1; }
// Tracks beyond the last track-count change (scenery core): two, so no zone is moved back.
int32_t numero_binari_cambio_0() { return 2; }
// Position of the last track-count change (scenery core): none, far behind the line's start.
int32_t posizione_cambio_binari() { return -1000000; }
// Length class of that change (scenery core): short.
int32_t lunghezza_cambio_binari() { return 0; }
// Drawing state reset by a load (scenery).
void azzera_disegno_caricamento() {}

// Train data sheet pages (documents).
void dividi_scheda_treno() {}
// Train and line document lists (documents).
void memorizza_documenti() {}
// Train documents listed (documents): none.
int documenti_treno_presenti() { return 0; }
// The recorder continues into the next scenario (speed recorder).
int32_t& zona_continua() { return valori().zona_continua; }
// Paper offset of the chart (speed recorder): none.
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
