// The cab-signal code ceilings by braked-weight percentage.
#include "line/tetti_velocita.h"

#include <gtest/gtest.h>

#include "line/stato_linea.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"

namespace {

// The limits are inclusive: 135, 130 and 125 still get the higher row, 134, 129 and 124 the next
// one down. Zero and negative percentages fall through to the last row.
TEST(TettiVelocita, TheFirstRowWhoseConditionHoldsApplies) {
  struct Caso {
    int32_t percentuale;
    double v290, v280, v270, v180;
  };
  const Caso casi[] = {
      {150, 250, 230, 180, 115}, {135, 250, 230, 180, 115}, {134, 250, 225, 175, 110},
      {130, 250, 225, 175, 110}, {129, 245, 220, 170, 110}, {125, 245, 220, 170, 110},
      {124, 230, 200, 160, 100}, {0, 230, 200, 160, 100},   {-5, 230, 200, 160, 100},
  };
  for (const Caso& c : casi) {
    stato_convoglio.percentuale_massa_frenata = c.percentuale;
    inizializza_tetti_velocita();
    // The table is in km/h and the ceilings are kept in m/s, so 250 becomes about 69.4.
    EXPECT_DOUBLE_EQ(stato_corsa.tetto_velocita_290, c.v290 / 3.6) << c.percentuale;
    EXPECT_DOUBLE_EQ(stato_corsa.tetto_velocita_280, c.v280 / 3.6) << c.percentuale;
    EXPECT_DOUBLE_EQ(stato_corsa.tetto_velocita_270, c.v270 / 3.6) << c.percentuale;
    EXPECT_DOUBLE_EQ(stato_linea.tetto_velocita_180, c.v180 / 3.6) << c.percentuale;
  }
  // Clears the line state, which the loop left holding its last 180 ceiling.
  stato_linea.reset();
}

}  // namespace
