/*
 * Looks up a row of speeds by braked-weight percentage and stores them, converted from km/h, in
 * the run and line state.
 */
#include "line/tetti_velocita.h"

#include "line/stato_linea.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"

void inizializza_tetti_velocita() {
  struct riga {
    int da;  // lowest percentage of the row
    double v290, v280, v270, v180;  // km/h
  };
  // Rows must stay in descending order, since the first match wins: 132 takes the second row,
  // where 225 km/h becomes 62.5 m/s. The last row catches every remaining value.
  static constexpr riga righe[] = {
      {135, 250, 230, 180, 115},
      {130, 250, 225, 175, 110},
      {125, 245, 220, 170, 110},
      {-2147483647, 230, 200, 160, 100},
  };
  const int p = stato_convoglio.percentuale_massa_frenata;
  for (const riga& r : righe) {
    if (p < r.da) continue;
    stato_corsa.tetto_velocita_290 = r.v290 / 3.6;
    stato_corsa.tetto_velocita_280 = r.v280 / 3.6;
    stato_corsa.tetto_velocita_270 = r.v270 / 3.6;
    stato_linea.tetto_velocita_180 = r.v180 / 3.6;
    return;
  }
}
