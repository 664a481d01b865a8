// Stand-ins of the routines of this vehicle that are not built yet: they do nothing, and its
// handlers do nothing. The start of a run only places the train, sets the cab's height and reads the
// cab layout.
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/caricamento.h"
#include "platform/controls.h"
#include "sostituti.h"
#include "vehicles/avvio_comune.h"
#include "vehicles/sfondi_cabina.h"
#include "vehicles/taf/taf.h"

namespace taf {
void inizializza_mezzo() {
  SOSTITUTO();
  colloca_treno_in_partenza();
  stato_corsa.altezza_cabina = 287;
  carica_posizioni_cabina(stato_corsa.cartella_programma + voci().cartella + "cabina_TAF.txt");
}
void stabilizza_mezzo() { SOSTITUTO(); }
void prepara_partenza() { SOSTITUTO(); }
void muovi_comandi() { SOSTITUTO(); }
void gestisci_mouse_premuto(int16_t&, int16_t&, float&, float&) { SOSTITUTO(); }
void gestisci_mouse_rilasciato(int16_t&, int16_t&, float&, float&) { SOSTITUTO(); }
// shows the other-controls panel when hidden, hides it when shown
void mostra_altri_comandi() { SOSTITUTO(); }
}  // namespace taf
