// Waiting without spinning: the sleep that stands for reading the tick count and the yield that
// blocks until an event or the next timer.
#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>
#include <ctime>

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/timer.h"

namespace {

using platform::ManualClock;
using platform::Timer;

// Wall time and the processor time of this thread over a stretch of a test, in milliseconds.
class Stopwatch {
 public:
  Stopwatch() : wall_(std::chrono::steady_clock::now()), cpu_(thread_cpu_ms()) {}
  double wall_ms() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_)
        .count();
  }
  double cpu_ms() const { return thread_cpu_ms() - cpu_; }

 private:
  static double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }
  std::chrono::steady_clock::time_point wall_;
  double cpu_;
};

TEST(Waits, TimeLeftOfATimer) {
  ManualClock clock(1000);
  struct Caso {
    int32_t interval;
    bool enabled;
    uint32_t advance;
    int64_t left;
  };
  const Caso casi[] = {
      {100, true, 0, 100},
      {100, true, 30, 70},
      {100, true, 100, 0},
      {100, true, 250, 0},   // overdue counts as due
      {100, false, 0, -1},   // stopped
      {0, true, 0, -1},      // interval 0 never fires
  };
  for (const Caso& c : casi) {
    Timer t;
    t.set_interval(c.interval);
    t.set_enabled(c.enabled);
    clock.advance_ms(c.advance);
    EXPECT_EQ(t.ms_left(clock.ms()), c.left) << c.interval << " " << c.advance;
  }
  Timer t;
  t.set_interval(100);
  t.set_enabled(true);
  EXPECT_EQ(t.ms_left(clock.ms() - 50), 150);  // a clock set back waits longer
}

TEST(Waits, NextTimerIsTheEarliestRunningOne) {
  // Timers of other code may run as well: they can only bring the next one nearer.
  ManualClock clock;
  Timer slow, fast, stopped;
  slow.set_interval(100);
  slow.set_enabled(true);
  fast.set_interval(30);
  fast.set_enabled(true);
  stopped.set_interval(10);  // never enabled
  const int32_t next = platform::ms_to_next_timer();
  EXPECT_GE(next, 0);
  EXPECT_LE(next, 30);
  clock.advance_ms(30);
  EXPECT_EQ(platform::ms_to_next_timer(), 0);
}

TEST(Waits, WithAHandSteppedClockNothingSleepsOrAdvances) {
  ManualClock clock(5000);
  Timer due, later;
  int ticks = 0;
  due.on_timer = [&] { ++ticks; };
  due.set_interval(10);
  due.set_enabled(true);
  later.set_interval(3600 * 1000);
  later.set_enabled(true);
  clock.advance_ms(10);
  const Stopwatch watch;
  platform::wait_tick_reads(int64_t{1} << 50);  // days, were it slept
  platform::wait_for_events(3600 * 1000);       // serves the due timer and returns
  EXPECT_EQ(ticks, 1);
  platform::wait_for_events(3600 * 1000);  // nothing due: returns all the same
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(clock.ms(), 5010u);
  EXPECT_LT(watch.wall_ms(), 5000.0);
}

TEST(Waits, TickReadWaitSleepsAsLongAsTheReads) {
  const double ns = platform::tick_read_nanoseconds();
  ASSERT_GT(ns, 0.0);
  const Stopwatch watch;
  platform::wait_tick_reads(static_cast<int64_t>(50e6 / ns));  // 50 ms worth of reads
  EXPECT_GE(watch.wall_ms(), 49.0);
  EXPECT_LT(watch.cpu_ms(), watch.wall_ms() / 2);  // asleep, not reading
  const Stopwatch none;
  platform::wait_tick_reads(0);
  platform::wait_tick_reads(-5);
  EXPECT_LT(none.wall_ms(), 5000.0);
}

TEST(Waits, WaitForEventsSleepsUntilTheNextTimerIsDue) {
  Timer t;
  int ticks = 0;
  t.on_timer = [&] { ++ticks; };
  t.set_interval(60);
  t.set_enabled(true);
  const Stopwatch watch;
  int calls = 0;
  while (ticks == 0) {  // the timer's handler ends the loop
    platform::wait_for_events(10000);
    ++calls;
  }
  EXPECT_GE(watch.wall_ms(), 59.0);
  EXPECT_LT(watch.wall_ms(), 5000.0);  // the timer ended the wait, not the 10 s
  EXPECT_LT(calls, 20);                 // a yield that did not block would make thousands
}

TEST(Waits, WaitForEventsWakesForAWindowEvent) {
  bool arrived = false;
  QTimer::singleShot(40, [&] { arrived = true; });
  const Stopwatch watch;
  int calls = 0;
  while (!arrived) {  // the toolkit's timer ends the loop
    platform::wait_for_events(10000);
    ++calls;
  }
  EXPECT_LT(watch.wall_ms(), 5000.0);
  EXPECT_LT(calls, 20);
}

TEST(Waits, WaitForEventsBlocksForItsLimitAndReturns) {
  // Nothing pending and no timer: each call sleeps its 50 ms and returns, so a few calls fill
  // 300 ms (one that waited for an event would never return here). How few is not asserted: a
  // loaded machine may keep the thread waiting well past its limit.
  int calls = 0;
  const Stopwatch watch;
  while (watch.wall_ms() < 300) {
    platform::wait_for_events(50);
    ++calls;
  }
  EXPECT_LT(calls, 40);  // a yield that did not block would make thousands
  EXPECT_LT(watch.cpu_ms(), watch.wall_ms() / 2);  // asleep, not spinning
}

}  // namespace
