// Stand-ins of the routines of this vehicle that are not built yet. Until its driving loop exists
// the vehicle runs the shell's empty loop, and its handlers do nothing.
#include "sostituti.h"
#include "vehicles/ciclo_guida_vuoto.h"
#include "vehicles/e646/e646.h"

namespace e646 {
void ciclo_guida() {
  SOSTITUTO();
  ciclo_guida_vuoto();
}
void ridisegna_cabina_completa() { SOSTITUTO(); }
void gestisci_input(evento_input, int16_t, int16_t, float, float) { SOSTITUTO(); }
// the cab layout reader of the start of a run
void carica_posizioni_cabina(const std::string&) { SOSTITUTO(); }
// the repeater's state and lamps
void aggiorna_stato_rs(int32_t&) { SOSTITUTO(); }
void disegna_spie_rs() { SOSTITUTO(); }
}  // namespace e646
