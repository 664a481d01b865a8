// Stand-ins of the stations' pole walks that are not built yet: until they are, a station shows the
// plain line's poles, wires and lineside objects, then the repeated departure signal.
#include "scenery/core/paloni.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "sostituti.h"

void disegna_stazione760_paloni_oggetti() {
  SOSTITUTO();
  disegna_paloni_oggetti();
  ripeti_segnale_stazione();
}
void disegna_stazione460_paloni_oggetti() {
  SOSTITUTO();
  disegna_paloni_oggetti();
  ripeti_segnale_stazione();
}
void disegna_stazione23_paloni_oggetti() {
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

// Throat offset tables: until they are built, the near-span laterals stay as the walk set them.
void fnvdstb1(int32_t&, double&, double&, double&, double&) { SOSTITUTO(); }
void fnvdstb2(int32_t&, double&, double&, double&, double&) { SOSTITUTO(); }
void fnvdingressob1(int32_t&, double&, double&, double&, double&) { SOSTITUTO(); }
void fnvdingressob2(int32_t&, double&, double&, double&, double&) { SOSTITUTO(); }
void fnvdingresso2b1(int32_t&, double&, double&, double&, double&) { SOSTITUTO(); }
void fnvdingresso2b2(int32_t&, double&, double&, double&, double&) { SOSTITUTO(); }
double fn301(int32_t&) {
  SOSTITUTO();
  return 0;
}
double fn302(int32_t&) {
  SOSTITUTO();
  return 0;
}
double fn401(int32_t&) {
  SOSTITUTO();
  return 0;
}
double fn402(int32_t&) {
  SOSTITUTO();
  return 0;
}
