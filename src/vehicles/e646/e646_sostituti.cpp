// Stand-ins of the routines of this vehicle that are not built yet.
#include "sostituti.h"
#include "vehicles/e646/e646.h"

namespace e646 {
void gestisci_input(evento_input, int16_t, int16_t, float, float) { SOSTITUTO(); }
}  // namespace e646
