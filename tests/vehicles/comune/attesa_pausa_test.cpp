// The pause wait of the driving loops: asleep between window events and due timers, it runs the
// family's own step each time it wakes, goes on once the run is resumed and gives the loop back
// when it is asked to leave.
#include "vehicles/comune/attesa_pausa.h"

#include <gtest/gtest.h>

#include "base/stato_corsa.h"
#include "platform/application.h"
#include "platform/forms.h"
#include "platform/timer.h"

namespace {

int g_giri = 0;
void giro() { ++g_giri; }

class AttesaPausa : public ::testing::Test {
 protected:
  void SetUp() override {
    g_giri = 0;
    StatoCorsa& s = stato_corsa;
    // The window where the run left it: no move to confirm.
    s.posizione_finestra_alto = platform::form1().top() * platform::kTwipsPerPixel;
    s.posizione_finestra_sinistra = platform::form1().left() * platform::kTwipsPerPixel;
    s.pausa = -1;
  }
};

TEST_F(AttesaPausa, SleepsUntilATimerResumesTheRun) {
  platform::Timer ripresa("ripresa");
  ripresa.set_interval(400);
  ripresa.on_timer = [&] {
    ripresa.set_enabled(false);
    stato_corsa.pausa = 0;
  };
  ripresa.set_enabled(true);
  EXPECT_TRUE(comune::attesa_pausa(giro));
  EXPECT_EQ(stato_corsa.pausa, 0);
  // Woken by the timer or by its own bound of 100 ms, not spinning: a handful of passes in 0.4 s.
  EXPECT_GE(g_giri, 1);
  EXPECT_LE(g_giri, 12);
}

TEST_F(AttesaPausa, GivesTheLoopBackWhenAskedToLeaveWithoutTheFamilysStep) {
  platform::Timer uscita("uscita");
  uscita.set_interval(150);
  uscita.on_timer = [&] {
    uscita.set_enabled(false);
    stato_corsa.fine_ciclo_guida = 1;
  };
  uscita.set_enabled(true);
  EXPECT_FALSE(comune::attesa_pausa(giro));
  EXPECT_EQ(stato_corsa.pausa, -1) << "the run stays paused";
  const int giri = g_giri;
  // Leaving is tested before the family's step of the pass that saw it.
  stato_corsa.fine_ciclo_guida = 1;
  EXPECT_FALSE(comune::attesa_pausa(giro));
  EXPECT_EQ(g_giri, giri);
}

TEST_F(AttesaPausa, ARunNotPausedGoesOnAtOnce) {
  stato_corsa.pausa = 0;
  EXPECT_TRUE(comune::attesa_pausa(nullptr));
  EXPECT_EQ(g_giri, 0);
}

}  // namespace
