// Stand-ins of the lineside drawers that are not built yet: they draw nothing.
#include "scenery/lineside/segnaletica.h"
#include "sostituti.h"

void disegna_oggetto(int32_t&) { SOSTITUTO(); }
void disegna_tavola(int32_t&) { SOSTITUTO(); }
void disegna_cippo(int32_t&, int32_t&) { SOSTITUTO(); }
void disegna_cartello_tratto_neutro(int32_t, int32_t, int32_t, int32_t) { SOSTITUTO(); }
void disegna_pl_mtr() { SOSTITUTO(); }
