// Time and chance: the millisecond tick count, the seconds since midnight and uniform random numbers.
// All three can be replaced, so that a test steps time by hand and fixes the random sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Milliseconds since an arbitrary start, 32 bits, wrapping (the system reads it as a signed value).
uint32_t tick_count();

// Seconds since midnight of the host's local day, with sub-second resolution.
double seconds_since_midnight();

// A uniform random number in [0, 1).
double random_uniform();

// Today's date in the short form dd/mm/yyyy.
std::string short_date();

// Replacement sources; an empty function restores the real one.
void set_tick_source(std::function<uint32_t()> source);
void set_time_of_day_source(std::function<double()> source);
void set_random_source(std::function<double()> source);
void set_date_source(std::function<std::string()> source);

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
