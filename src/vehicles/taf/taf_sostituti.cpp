// Stand-ins of the routines of this vehicle that are not built yet. Until its driving loop exists
// the vehicle runs the shell's empty loop, and its handlers do nothing.
#include "sostituti.h"
#include "vehicles/ciclo_guida_vuoto.h"
#include "vehicles/taf/taf.h"

namespace taf {
void ciclo_guida() {
  SOSTITUTO();
  ciclo_guida_vuoto();
}
void ridisegna_cabina_completa() { SOSTITUTO(); }
void gestisci_mouse_premuto(int16_t&, int16_t&, float&, float&) { SOSTITUTO(); }
void gestisci_mouse_rilasciato(int16_t&, int16_t&, float&, float&) { SOSTITUTO(); }
// shows the other-controls panel when hidden, hides it when shown
void mostra_altri_comandi() { SOSTITUTO(); }
}  // namespace taf
