// Stand-ins of the lineside drawers that are not built yet: they draw nothing.
#include "scenery/lineside/segnaletica.h"
#include "sostituti.h"

void disegna_cartello_tratto_neutro(int32_t, int32_t, int32_t, int32_t) { SOSTITUTO(); }
void disegna_indicatori_vmax(int32_t&, int32_t, int32_t&) { SOSTITUTO(); }
void disegna_cartello_indicatore(int32_t&, const std::string&) { SOSTITUTO(); }
void disegna_abbassamento_archetti(int32_t&, int32_t&) { SOSTITUTO(); }
void disegna_segnale_protezione_pl_senza_barriere(int32_t&, int32_t&) { SOSTITUTO(); }
void disegna_segnale_attenzione_pl_senza_barriere(int32_t&, int32_t&) { SOSTITUTO(); }
void disegna_tabella_fermata(int32_t&, int32_t, int32_t&) { SOSTITUTO(); }
void disegna_marmotta_linea(int32_t&, int32_t, int32_t) { SOSTITUTO(); }
void disegna_segnale_protezione_propria_pl(int32_t&, int32_t&, int16_t, int32_t, int32_t, int16_t) {
  SOSTITUTO();
}
