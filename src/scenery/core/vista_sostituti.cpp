// Stand-ins of the scenery core's routines that are not built yet: the junctions draw nothing and
// no pole lies inside a junction's span.
#include "scenery/core/bivi.h"
#include "sostituti.h"

void disegna_bivio_m_t_r_massicciata() { SOSTITUTO(); }
void disegna_bivio_m_t_r_traversine() { SOSTITUTO(); }
void disegna_bivio_m_t_r_rotaie() { SOSTITUTO(); }
bool bivio_no_paloneb(int32_t) {
  SOSTITUTO();
  return false;
}
void disegna_bivio_paloni() { SOSTITUTO(); }
void cavalcavia_ridisegna_rotaie_sopra() { SOSTITUTO(); }
void disegna_bivio(int32_t&, int32_t&) { SOSTITUTO(); }
