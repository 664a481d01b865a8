// The clock step and the frame pacing.
#include "vehicles/comune/orologio.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "base/stato_corsa.h"

namespace {

class OrologioTest : public ::testing::Test {
 protected:
  void SetUp() override { stato_corsa.reset(); }
  void TearDown() override { stato_corsa.reset(); }
};

TEST_F(OrologioTest, ClockDisplayRoundsHalvesToEvenAndWrapsTheHour) {
  struct Caso {
    double orologio;
    int ore, minuti, secondi;
  };
  const Caso casi[] = {
      {3599.5, 1, 0, 0},      // 3600 after rounding half to even
      {3598.5, 0, 59, 58},    // 3598
      {86400 + 61, 0, 1, 1},  // past midnight
      {23 * 3600 + 59 * 60 + 59.4, 23, 59, 59},
      {0, 0, 0, 0},
      // Before the day's midnight: a time of the day before, never a negative figure.
      {-1, 23, 59, 59},
      {-58671.553, 7, 42, 8},
      {-86400, 0, 0, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.orologio);
    platform::ManualClock clock(5000);
    stato_corsa.tick_precedente = 5000;
    stato_corsa.orologio = c.orologio;
    aggiorna_orologio();
    EXPECT_EQ(stato_corsa.orologio_ore, c.ore);
    EXPECT_EQ(stato_corsa.orologio_minuti, c.minuti);
    EXPECT_EQ(stato_corsa.orologio_secondi, c.secondi);
    EXPECT_DOUBLE_EQ(stato_corsa.orologio, c.orologio);  // never wrapped
  }
}

TEST_F(OrologioTest, StepFollowsTheTickAndIsZeroWhenTheCounterGoesBack) {
  platform::ManualClock clock(0x7FFFFF00u);
  stato_corsa.tick_precedente = static_cast<int32_t>(0x7FFFFF00u);
  stato_corsa.orologio = 1000;
  clock.advance_ms(40);
  aggiorna_orologio();
  EXPECT_DOUBLE_EQ(stato_corsa.passo_tempo, 0.04);
  EXPECT_DOUBLE_EQ(stato_corsa.passo_tempo_suoni, 0.04);
  EXPECT_DOUBLE_EQ(stato_corsa.orologio, 1000.04);
  // The signed 32-bit counter wraps to a negative value: a zero step for this frame.
  clock.advance_ms(0x200);
  aggiorna_orologio();
  EXPECT_DOUBLE_EQ(stato_corsa.passo_tempo, 0);
  EXPECT_DOUBLE_EQ(stato_corsa.passo_tempo_suoni, 0);
  EXPECT_DOUBLE_EQ(stato_corsa.orologio, 1000.04);
  EXPECT_LT(stato_corsa.tick_precedente, 0);
  // Then normal steps again.
  clock.advance_ms(25);
  aggiorna_orologio();
  EXPECT_DOUBLE_EQ(stato_corsa.passo_tempo, 0.025);
  EXPECT_DOUBLE_EQ(stato_corsa.fattore_tempo, 1.0);
}

// A frame of up to half a second steps the run by its whole time; a longer one (a stall) by half a
// second, and the clock with it, while the frame statistics take the whole stall.
TEST_F(OrologioTest, ALongFrameStepsTheRunByHalfASecond) {
  struct Caso {
    uint32_t ms;
    double passo;
  };
  for (const Caso& c : {Caso{300, 0.3}, Caso{500, 0.5}, Caso{501, 0.5}, Caso{2000, 0.5},
                        Caso{1800000, 0.5}, Caso{0x7FFFF000u, 0.5}}) {
    SCOPED_TRACE(c.ms);
    platform::ManualClock clock(1000);
    stato_corsa.tick_precedente = 1000;
    stato_corsa.orologio = 3600;
    clock.advance_ms(c.ms);
    aggiorna_orologio();
    EXPECT_DOUBLE_EQ(stato_corsa.passo_tempo, c.passo);
    EXPECT_DOUBLE_EQ(stato_corsa.passo_tempo_suoni, c.ms / 1000.0);
    EXPECT_DOUBLE_EQ(stato_corsa.orologio, 3600 + c.passo);
    EXPECT_DOUBLE_EQ(stato_corsa.tick_precedente, static_cast<int32_t>(1000 + c.ms));
  }
}

// Runs frames of `ms` milliseconds each through the clock step and the pacing.
void fotogrammi(platform::ManualClock& clock, int n, uint32_t ms) {
  for (int i = 0; i < n; ++i) {
    clock.advance_ms(ms);
    aggiorna_orologio();
    limita_fotogrammi();
  }
}

TEST_F(OrologioTest, PacingSettlesAtZeroWaitWhenTheTargetIsAboveTheMachine) {
  platform::ManualClock clock(1000);
  stato_corsa.tick_precedente = 1000;
  stato_corsa.cicli_attesa_fotogramma = 50000;
  stato_corsa.fotogrammi_richiesti = 1000;
  fotogrammi(clock, 200, 20);  // the machine makes 50 frames a second
  EXPECT_DOUBLE_EQ(stato_corsa.cicli_attesa_fotogramma, 0);
  EXPECT_NEAR(stato_corsa.fotogrammi_al_secondo, 50, 1);
}

TEST_F(OrologioTest, PacingWaitGrowsWhenFramesComeFasterThanTheTarget) {
  platform::ManualClock clock(1000);
  stato_corsa.tick_precedente = 1000;
  stato_corsa.fotogrammi_richiesti = 10;
  fotogrammi(clock, 8, 40);  // 0.32 s: one window of 8 frames against 3 wanted
  // (8 - 10 x 0.3) x (0.04 x 25000)
  EXPECT_NEAR(stato_corsa.cicli_attesa_fotogramma, 5 * 1000, 1e-6);
  EXPECT_EQ(stato_corsa.fotogrammi_finestra, 8);
}

TEST_F(OrologioTest, PacingWaitIsCappedAndCountRestartsAfterAStall) {
  platform::ManualClock clock(1000);
  stato_corsa.tick_precedente = 1000;
  stato_corsa.fotogrammi_richiesti = 10;
  stato_corsa.cicli_attesa_fotogramma = 9999000;
  stato_corsa.contatore_fotogrammi_finestra = 1000;
  fotogrammi(clock, 1, 400);
  EXPECT_DOUBLE_EQ(stato_corsa.cicli_attesa_fotogramma, 10000000);
  // A 30 s stall: the one-second count starts again instead of catching up.
  stato_corsa.cicli_attesa_fotogramma = 0;
  fotogrammi(clock, 1, 30000);
  EXPECT_DOUBLE_EQ(stato_corsa.tempo_conteggio_fotogrammi, 0);
}

}  // namespace
