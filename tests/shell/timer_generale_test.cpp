// The hidden form's general delay timers and the main circuit breaker's closing timer.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/timer.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

namespace {

TEST(TimerGenerale, EachItemRunsOutOnceAndReadsAsDisabledUntilEnabledAgain) {
  platform::ManualClock orologio;
  ControlliForm2& f = controlli_form2();
  EXPECT_EQ(f.Timer_generale[1].interval(), 700);
  EXPECT_EQ(f.Timer_generale[2].interval(), 400);
  for (size_t i = 1; i <= 7; ++i) EXPECT_FALSE(f.Timer_generale[i].enabled()) << i;

  f.Timer_generale[1].set_enabled(true);
  f.Timer_generale[2].set_enabled(true);
  orologio.advance_ms(399);
  platform::run_due_timers();
  EXPECT_TRUE(f.Timer_generale[2].enabled());
  orologio.advance_ms(1);
  platform::run_due_timers();
  EXPECT_FALSE(f.Timer_generale[2].enabled());
  EXPECT_TRUE(f.Timer_generale[1].enabled());
  // A pause does not hold it.
  stato_corsa.pausa = -1;
  orologio.advance_ms(300);
  platform::run_due_timers();
  EXPECT_FALSE(f.Timer_generale[1].enabled());
  stato_corsa.pausa = 0;
  orologio.advance_ms(5000);
  platform::run_due_timers();
  EXPECT_FALSE(f.Timer_generale[1].enabled());

  // An item with an interval given by its user.
  f.Timer_generale[5].set_interval(250);
  f.Timer_generale[5].set_enabled(true);
  orologio.advance_ms(250);
  platform::run_due_timers();
  EXPECT_FALSE(f.Timer_generale[5].enabled());
}

TEST(TimerIr, ClosesTheBreakerOneSecondAfterTheCommandAndKeepsRunning) {
  platform::ManualClock orologio;
  ControlliForm2& f = controlli_form2();
  // Its design-time interval (a vehicle's start of a run sets its own on the form's timer).
  EXPECT_EQ(ControlliForm2{}.Timer_ir.interval(), 1);
  EXPECT_FALSE(f.Timer_ir.enabled());
  stato_corsa.ir_chiuso = 0;
  stato_corsa.pausa = -1;  // not held by a pause
  f.Timer_ir.set_interval(1000);
  f.Timer_ir.set_enabled(true);
  orologio.advance_ms(999);
  platform::run_due_timers();
  EXPECT_EQ(stato_corsa.ir_chiuso, 0);
  orologio.advance_ms(1);
  platform::run_due_timers();
  EXPECT_EQ(stato_corsa.ir_chiuso, 1);
  EXPECT_TRUE(f.Timer_ir.enabled());
  f.Timer_ir.set_enabled(false);
  f.Timer_ir.set_interval(1);
  stato_corsa.pausa = 0;
  stato_corsa.ir_chiuso = 0;
}

}  // namespace
