// Stand-ins of the lineside drawers that are not built yet: they draw nothing.
#include "scenery/lineside/segnaletica.h"
#include "sostituti.h"

void disegna_segnale_protezione_propria_pl(int32_t&, int32_t&, int16_t, int32_t, int32_t, int16_t) {
  SOSTITUTO();
}
