// Stand-in for the timer implementation while it is not in the library: weak definitions that the
// library's own take over as soon as it provides them. Only the members the sound tests use.
#include "platform/clock.h"
#include "platform/timer.h"

namespace platform {

__attribute__((weak)) Timer::Timer(std::string name) : name_(std::move(name)) {}
__attribute__((weak)) Timer::~Timer() {}

__attribute__((weak)) void Timer::set_interval(int32_t ms) {
  interval_ = ms < 0 ? 0 : ms;
  started_ = tick_count();
}

__attribute__((weak)) void Timer::set_enabled(bool on) {
  if (on && !enabled_) started_ = tick_count();
  enabled_ = on;
}

__attribute__((weak)) void Timer::poll(uint32_t now) {
  if (!enabled_ || interval_ <= 0) return;
  if (int32_t(now - started_) < interval_) return;
  started_ = now;
  if (on_timer) on_timer();
}

}  // namespace platform
