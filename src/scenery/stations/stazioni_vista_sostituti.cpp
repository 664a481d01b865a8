// Stand-ins of the stations' track beds that are not built yet: until they are, a station shows the
// plain line's track bed, so that the view keeps its track through the stations.
#include "scenery/core/massicciata.h"
#include "scenery/stations/stazioni_vista.h"
#include "sostituti.h"

void disegna_stazione7_m_t_r() {
  SOSTITUTO();
  disegna_m_t_r();
}
void disegna_stazione24_m_t_r() {
  SOSTITUTO();
  disegna_m_t_r();
}
void disegna_stazione460_m_t_r() {
  SOSTITUTO();
  disegna_m_t_r();
}
void disegna_stazione23_m_t_r() {
  SOSTITUTO();
  disegna_m_t_r();
}
void disegna_stazionebu2_m_t_r() {
  SOSTITUTO();
  disegna_m_t_r();
}
void disegna_stazionebu1_m_t_r() {
  SOSTITUTO();
  disegna_m_t_r();
}
