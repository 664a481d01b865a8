// Stand-ins of the stations' pole walks that are not built yet: until they are, a station shows the
// plain line's poles, wires and lineside objects, then the repeated departure signal.
#include "scenery/core/paloni.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "sostituti.h"

void disegna_stazione24_paloni_oggetti() {
  SOSTITUTO();
  disegna_paloni_oggetti();
  ripeti_segnale_stazione();
}
void disegna_stazione2360_paloni_oggetti() {
  SOSTITUTO();
  disegna_paloni_oggetti();
  ripeti_segnale_stazione();
}
void disegna_stazionebu2_paloni_oggetti() {
  SOSTITUTO();
  disegna_paloni_oggetti();
  ripeti_segnale_stazione();
}
void disegna_stazionebu260_paloni_oggetti() {
  SOSTITUTO();
  disegna_paloni_oggetti();
  ripeti_segnale_stazione();
}
void disegna_stazionebu1_paloni_oggetti() {
  SOSTITUTO();
  disegna_paloni_oggetti();
  ripeti_segnale_stazione();
}
