// Time and chance: the millisecond tick count, the seconds since midnight and uniform random numbers.
// All three can be replaced, so that a test steps time by hand and fixes the random sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Milliseconds since an arbitrary start, 32 bits, wrapping (the system reads it as a signed value).
uint32_t tick_count();

// Seconds from the tick count, never wrapping and never going back (waits that must not end at
// midnight or at the tick count's wrap measure with it).
double monotonic_seconds();

// Seconds since midnight of the host's local day, with sub-second resolution.
double seconds_since_midnight();

// A uniform random number in [0, 1).
double random_uniform();

// Today's date in the short form dd/mm/yyyy.
std::string short_date();

// Waits about as long as reading the real tick count `reads` times would take, sleeping instead of
// reading: the thread gives its core up meanwhile and no event is served. While the tick count is
// replaced (a test steps time by hand) it returns at once, handing the wait to the replacement wait
// when one is set (a stepped clock counts it as the time it would take).
void wait_tick_reads(int64_t reads);

// What one reading of the real tick count takes, in nanoseconds, measured once on first use.
double tick_read_nanoseconds();

// Whether the tick count comes from a replacement source.
bool tick_source_replaced();

// Replacement sources; an empty function restores the real one.
void set_tick_source(std::function<uint32_t()> source);
void set_time_of_day_source(std::function<double()> source);
void set_random_source(std::function<double()> source);
void set_date_source(std::function<std::string()> source);
// What a wait of `reads` readings does while the tick count is replaced; empty: nothing.
void set_tick_wait_source(std::function<void(int64_t reads)> source);

// A clock stepped by hand. install() routes the tick count and the time of day to it until the
// object is destroyed.
class ManualClock {
 public:
  ManualClock(uint32_t start_ms = 1000, double start_time_of_day = 8 * 3600.0);
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;
  void advance_ms(uint32_t ms);
  void set_ms(uint32_t ms) { ms_ = ms; }
  uint32_t ms() const { return ms_; }
  double time_of_day() const { return time_of_day_; }

 private:
  uint32_t ms_;
  double time_of_day_;
};

}  // namespace platform
