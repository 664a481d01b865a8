// The scenery reads the shell's clock, train position and viewpoint through its accessors.
#include <gtest/gtest.h>


#include "line/punto_vista.h"
#include "base/stato_corsa.h"

namespace {

TEST(IngressiVistaShellTest, TheSceneryReadsTheViewpointOfTheShell) {
  // The state is one object shared by the whole program, so it is cleared before and after to keep
  // other tests' values out and these from staying.
  stato_corsa.reset();
  stato_corsa.posizione_treno = 1500.25;
  stato_corsa.orologio = 30000.5;
  calcola_punto_vista();
  // The whole-metre position is computed from 1500.25, while the exact position and the clock must
  // come through untouched.
  EXPECT_EQ(stato_corsa.posizione_treno_intera, 1500);
  EXPECT_EQ(stato_corsa.posizione_treno, 1500.25);
  EXPECT_EQ(stato_corsa.orologio, 30000.5);
  // Written through the accessors, the shell's own values change.
  stato_corsa.osservatore_x = 12.5;
  stato_corsa.osservatore_y = -3;
  stato_corsa.retro_x = 2.5;
  stato_corsa.retro_y = -4;
  stato_corsa.direzione_x = 10;
  stato_corsa.direzione_y = 1;
  stato_corsa.tangente_direzione_vista = 0.1;
  stato_corsa.angolo_direzione_vista = 0.0997;
  stato_corsa.scostamento_visuale = -6.8;
  // Exact comparisons are right here: each value is stored and read back with no arithmetic
  // between. A field narrowed to single precision would fail on 0.1.
  EXPECT_EQ(stato_corsa.osservatore_x, 12.5);
  EXPECT_EQ(stato_corsa.osservatore_y, -3);
  EXPECT_EQ(stato_corsa.retro_x, 2.5);
  EXPECT_EQ(stato_corsa.retro_y, -4);
  EXPECT_EQ(stato_corsa.direzione_x, 10);
  EXPECT_EQ(stato_corsa.direzione_y, 1);
  EXPECT_EQ(stato_corsa.tangente_direzione_vista, 0.1);
  EXPECT_EQ(stato_corsa.angolo_direzione_vista, 0.0997);
  EXPECT_EQ(stato_corsa.scostamento_visuale, -6.8);
  stato_corsa.reset();
}

}  // namespace
