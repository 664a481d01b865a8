// Timers as the system uses them: an interval in milliseconds and an Enabled flag that means
// "running". Ticks are delivered on the UI thread only while the program yields (do_events) or a
// modal box is open; at most one tick is pending per timer, ticks do not queue up.
//   - enabling a stopped timer starts a fresh period; enabling a running one changes nothing;
//   - setting the interval of a running timer starts a fresh period with the new interval;
//   - a handler may disable its own timer or change its interval;
//   - intervals up to 2^31 - 1 ms; an interval of 0 keeps the timer from firing.
// Time comes from platform::tick_count(), so a test with a ManualClock steps timers by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class Timer {
 public:
  explicit Timer(std::string name = {});
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& name() const { return name_; }

  int32_t interval() const { return interval_; }
  void set_interval(int32_t ms);

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);

  // The Timer event.
  std::function<void()> on_timer;

  // Milliseconds from `now` to the end of the current period (0 when due), -1 when it cannot fire.
  int64_t ms_left(uint32_t now) const;

 private:
  friend void run_due_timers();
  // Called by the scheduler: fires the event when a period has passed at `now`.
  void poll(uint32_t now);

  std::string name_;
  int32_t interval_ = 0;
  bool enabled_ = false;
  uint32_t started_ = 0;  // tick count at the start of the current period
};

// Fires every due timer once (the scheduler behind do_events and modal boxes).
void run_due_timers();

// Milliseconds until the first running timer is due (0 when one is due already), or -1 when no
// timer runs.
int32_t ms_to_next_timer();
// Sets the function called whenever a timer starts a fresh period (enabled, or its interval set while
// it runs), so that a wait asleep until the next due timer can look again; returns the one it
// replaces. An empty function: none.
std::function<void()> set_timer_schedule_listener(std::function<void()> listener);
// Stops every timer, as at program start (reset_registries).
void stop_timers();

}  // namespace platform
