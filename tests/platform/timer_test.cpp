#include "platform/timer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "support/scripted_boxes.h"

namespace {

using platform::ManualClock;
using platform::Timer;
using platform::run_due_timers;

// A timer that counts its ticks.
struct Counted {
  Timer timer;
  int ticks = 0;
  explicit Counted(int interval) {
    timer.on_timer = [this] { ++ticks; };
    timer.set_interval(interval);
  }
  // The ticks counted after `ms` more milliseconds and one yield.
  int after(ManualClock& clock, uint32_t ms) {
    clock.advance_ms(ms);
    run_due_timers();
    return ticks;
  }
};

TEST(Timer, FiresOncePerPeriodWhileEnabled) {
  ManualClock clock;
  Counted t(100);
  t.timer.set_enabled(true);
  EXPECT_EQ(t.after(clock, 99), 0);
  EXPECT_EQ(t.after(clock, 1), 1);
  run_due_timers();
  EXPECT_EQ(t.ticks, 1);  // the next period starts at the tick
  EXPECT_EQ(t.after(clock, 100), 2);
  t.timer.set_enabled(false);
  EXPECT_EQ(t.after(clock, 1000), 2);
}

TEST(Timer, EnablingARunningTimerDoesNotRestartIt) {
  ManualClock clock;
  Counted t(1000);
  t.timer.set_enabled(true);
  clock.advance_ms(600);
  t.timer.set_enabled(true);  // "enable if not already"
  EXPECT_EQ(t.after(clock, 400), 1);
}

TEST(Timer, EnablingAStoppedTimerStartsAFreshPeriod) {
  ManualClock clock;
  Counted t(1000);
  t.timer.set_enabled(true);
  clock.advance_ms(600);
  t.timer.set_enabled(false);
  t.timer.set_enabled(true);  // disable then enable: the count starts again
  EXPECT_EQ(t.after(clock, 400), 0);
  EXPECT_EQ(t.after(clock, 600), 1);
}

TEST(Timer, SettingTheIntervalRestartsThePeriod) {
  ManualClock clock;
  Counted t(1000);
  t.timer.set_enabled(true);
  clock.advance_ms(900);
  t.timer.set_interval(500);
  EXPECT_EQ(t.after(clock, 499), 0);
  EXPECT_EQ(t.after(clock, 1), 1);
}

TEST(Timer, HandlerMayDisableItsOwnTimerOrChangeItsInterval) {
  ManualClock clock;
  // A one-shot timer: disables itself when it fires.
  Timer one_shot;
  int fired = 0;
  one_shot.set_interval(500);
  one_shot.on_timer = [&] {
    ++fired;
    one_shot.set_enabled(false);
  };
  one_shot.set_enabled(true);
  // A timer stepping through intervals 6000, 4000, 6000, then stopping.
  Timer stages;
  std::vector<uint32_t> times;
  stages.set_interval(6000);
  stages.on_timer = [&] {
    times.push_back(clock.ms());
    if (times.size() == 1) stages.set_interval(4000);
    else if (times.size() == 2) stages.set_interval(6000);
    else stages.set_enabled(false);
  };
  stages.set_enabled(true);
  uint32_t start = clock.ms();
  for (int i = 0; i < 20000; ++i) {
    clock.advance_ms(1);
    run_due_timers();
  }
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(one_shot.enabled());
  EXPECT_EQ(times, (std::vector<uint32_t>{start + 6000, start + 10000, start + 16000}));
  EXPECT_FALSE(stages.enabled());
}

TEST(Timer, AtMostOneTickIsPendingAfterALongBusyPeriod) {
  ManualClock clock;
  Counted t(10);
  t.timer.set_enabled(true);
  clock.advance_ms(10000);  // a thousand periods without a yield
  run_due_timers();
  run_due_timers();
  EXPECT_EQ(t.ticks, 1);
  EXPECT_EQ(t.after(clock, 9), 1);  // the period after the late tick counts from it
  EXPECT_EQ(t.after(clock, 1), 2);
}

TEST(Timer, IntervalZeroNeverFiresAndLongIntervalsWork) {
  ManualClock clock;
  Counted zero(0);
  zero.timer.set_enabled(true);
  Counted longest(2147483647);
  longest.timer.set_enabled(true);
  EXPECT_EQ(zero.after(clock, 2147483646u), 0);
  EXPECT_EQ(longest.ticks, 0);
  EXPECT_EQ(longest.after(clock, 1), 1);
  EXPECT_EQ(zero.ticks, 0);
  // A negative interval is taken as 0.
  zero.timer.set_interval(-5);
  EXPECT_EQ(zero.timer.interval(), 0);
}

TEST(Timer, TickCountWrapDoesNotStopATimer) {
  ManualClock clock(0xFFFFFF00u);
  Counted t(0x200);
  t.timer.set_enabled(true);
  clock.advance_ms(0x1FF);  // past the wrap of the 32-bit count
  run_due_timers();
  EXPECT_EQ(t.ticks, 0);
  EXPECT_EQ(t.after(clock, 1), 1);
}

TEST(Timer, TimerDestroyedByAnotherTimersHandler) {
  ManualClock clock;
  auto victim = std::make_unique<Counted>(100);
  victim->timer.set_enabled(true);
  Timer killer;
  killer.set_interval(100);
  killer.on_timer = [&] { victim.reset(); };
  killer.set_enabled(true);
  clock.advance_ms(100);
  run_due_timers();  // the killer may come first or second; either way nothing breaks
  clock.advance_ms(100);
  run_due_timers();
  EXPECT_EQ(victim, nullptr);
}

TEST(Timer, FiresWhileAScriptedModalBoxIsOpen) {
  ManualClock clock;
  halvico_test::ScriptedBoxes boxes;
  Counted pantograph(4000);
  pantograph.timer.on_timer = [&] {
    ++pantograph.ticks;
    pantograph.timer.set_enabled(false);
  };
  pantograph.timer.set_enabled(true);
  int ticks_seen_in_box = -1;
  boxes.while_open([&](const platform::BoxRecord&) {
    // The user takes five seconds to answer.
    for (int i = 0; i < 50; ++i) {
      clock.advance_ms(100);
      platform::do_events();
    }
    ticks_seen_in_box = pantograph.ticks;
  });
  boxes.answer(platform::kBoxNo);
  int answer = platform::message_box("Uscire?", platform::BoxButtons::YesNo, platform::BoxIcon::Question, 2);
  EXPECT_EQ(answer, platform::kBoxNo);
  EXPECT_EQ(ticks_seen_in_box, 1);
}

TEST(Timer, DoEventsFiresDueTimers) {
  ManualClock clock;
  Counted t(30);
  t.timer.set_enabled(true);
  clock.advance_ms(30);
  platform::do_events();
  EXPECT_EQ(t.ticks, 1);
}

}  // namespace
