// Stand-ins of the routines of this vehicle that are not built yet.
#include "sostituti.h"
#include "vehicles/e646/e646.h"

namespace e646 {
void ridisegna_cabina_completa() { SOSTITUTO(); }
// the repeater's state and lamps
void aggiorna_stato_rs(int32_t&) { SOSTITUTO(); }
void disegna_spie_rs() { SOSTITUTO(); }
}  // namespace e646
