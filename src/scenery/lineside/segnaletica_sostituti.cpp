// Stand-ins of the lineside drawers that are not built yet: they draw nothing.
#include "scenery/lineside/segnaletica.h"
#include "sostituti.h"

void disegna_cippo(int32_t&, int32_t&) { SOSTITUTO(); }
void disegna_pl_mtr() { SOSTITUTO(); }
void disegna_rallentamento_fine(int32_t&, int32_t) { SOSTITUTO(); }
void disegna_rallentamento_inizio(int32_t&, int32_t) { SOSTITUTO(); }
void disegna_rallentamento_avviso(int32_t&, int32_t, int32_t&) { SOSTITUTO(); }
void disegna_tavole_rallentamento(int32_t&, int32_t, int32_t&) { SOSTITUTO(); }
void disegna_garitta(int32_t&) { SOSTITUTO(); }
void disegna_pl(int32_t&, int32_t&) { SOSTITUTO(); }
void disegna_cartello_cfs(int32_t&, int32_t, int32_t&) { SOSTITUTO(); }
void disegna_cartello_tip(int32_t&, int32_t&) { SOSTITUTO(); }
void disegna_segnale_protezione_propria_pl(int32_t&, int32_t&, int16_t, int32_t, int32_t, int16_t) {
  SOSTITUTO();
}
