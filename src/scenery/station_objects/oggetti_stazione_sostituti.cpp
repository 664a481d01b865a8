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

// The throat offset tables, until they are built: the middle of each field's range whatever the
// curve class, so the near span of a station still runs close to where the wires stand.
void fnvdst_23_b1(int32_t&, double& v01, double& v23, double& v45, double&) {
  SOSTITUTO();
  v01 = 1.58, v23 = 1.78, v45 = -9.56;
}
void fnvdst_23_b2(int32_t&, double& v01, double& v23, double& v45, double&) {
  SOSTITUTO();
  v01 = 0.0, v23 = 3.6, v45 = -7.95;
}
void fnvdingresso_23_b1(int32_t&, double& v01, double& v23, double& v45, double&) {
  SOSTITUTO();
  v01 = -0.15, v23 = 3.84, v45 = -0.05;
}
void fnvdingresso_23_2b1(int32_t&, double& v01, double& v23, double& v45, double&) {
  SOSTITUTO();
  v01 = 1.86, v23 = -0.46, v45 = -9.66;
}
void fnvdingresso_23_b2(int32_t&, double& v01, double& v23, double& v45, double& v67) {
  SOSTITUTO();
  v01 = 0.0, v23 = 3.5, v45 = -0.08, v67 = 3.55;
}
void fnvdingresso_2360_b1(int32_t&, double& v01, double& v23, double& v45, double&) {
  SOSTITUTO();
  v01 = -0.07, v23 = 2.76, v45 = -3.21;
}
void fnvdingresso_2360_2b1(int32_t&, double& v01, double& v23, double& v45, double&) {
  SOSTITUTO();
  v01 = 0.69, v23 = 1.62, v45 = -7.48;
}
void fnvdingresso_2360_b2(int32_t&, double& v01, double& v23, double& v45, double&) {
  SOSTITUTO();
  v01 = -0.15, v23 = 3.51, v45 = -3.03;
}
void fnvduscita_2360_b1(int32_t&, double& v01, double& v23, double& v45, double&) {
  SOSTITUTO();
  v01 = 1.0, v23 = 3.2, v45 = -7.4;
}
