#include "platform/timer.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/clock.h"

namespace platform {
namespace {

// Every live timer, in creation order. A slot is emptied when its timer goes away during a pass and
// compacted once no pass is running.
struct Entry {
  Timer* timer;
  bool busy;  // its handler is running: a nested pass (a box in the handler) does not re-enter it
};

std::vector<Entry>& registry() {
  static std::vector<Entry> entries;
  return entries;
}

std::function<void()> g_schedule_listener;

void schedule_changed() {
  if (g_schedule_listener) g_schedule_listener();
}

int g_passes = 0;  // passes of run_due_timers in progress (nested through boxes and yields)

Entry* find(Timer* t) {
  for (auto& e : registry())
    if (e.timer == t) return &e;
  return nullptr;
}

}  // namespace

Timer::Timer(std::string name) : name_(std::move(name)) { registry().push_back({this, false}); }

Timer::~Timer() {
  auto& r = registry();
  if (g_passes > 0) {
    if (Entry* e = find(this)) e->timer = nullptr;
  } else {
    r.erase(std::remove_if(r.begin(), r.end(), [this](const Entry& e) { return e.timer == this; }),
            r.end());
  }
}

void Timer::set_interval(int32_t ms) {
  interval_ = ms < 0 ? 0 : ms;
  if (!enabled_) return;
  started_ = tick_count();
  schedule_changed();
}

void Timer::set_enabled(bool on) {
  const bool starts = on && !enabled_;
  if (starts) started_ = tick_count();
  enabled_ = on;
  if (starts) schedule_changed();
}

int64_t Timer::ms_left(uint32_t now) const {
  if (!enabled_ || interval_ <= 0) return -1;
  const int32_t elapsed = static_cast<int32_t>(now - started_);
  return std::max<int64_t>(int64_t{interval_} - elapsed, 0);
}

void Timer::poll(uint32_t now) {
  if (!enabled_ || interval_ <= 0) return;
  // Signed difference: the 32-bit tick count may wrap; a clock set back simply waits.
  int32_t elapsed = static_cast<int32_t>(now - started_);
  if (elapsed < interval_) return;
  // The next period starts now, however late this tick is: ticks never queue up.
  started_ = now;
  if (on_timer) on_timer();
}

int32_t ms_to_next_timer() {
  const uint32_t now = tick_count();
  int32_t next = -1;
  for (const Entry& e : registry()) {
    if (e.timer == nullptr || e.busy) continue;
    const int64_t left = e.timer->ms_left(now);
    if (left >= 0 && (next < 0 || left < next))
      next = static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX));
  }
  return next;
}

void run_due_timers() {
  auto& r = registry();
  // The pass ends the same way when a handler throws (a test's end of the program): the handler's
  // timer is free again and the registry is compacted once no pass runs.
  struct Pass {
    std::vector<Entry>& r;
    size_t current = SIZE_MAX;
    explicit Pass(std::vector<Entry>& entries) : r(entries) { ++g_passes; }
    ~Pass() {
      if (current < r.size()) r[current].busy = false;
      if (--g_passes == 0)
        r.erase(std::remove_if(r.begin(), r.end(), [](const Entry& e) { return e.timer == nullptr; }),
                r.end());
    }
  } pass(r);
  // Timers made during the pass are looked at from the next pass on. The time is read once per
  // pass: a timer that comes due while an earlier handler runs fires at the next pass.
  const size_t count = r.size();
  const uint32_t now = tick_count();
  for (size_t i = 0; i < count && i < r.size(); ++i) {
    Timer* t = r[i].timer;
    if (t == nullptr || r[i].busy) continue;
    r[i].busy = true;
    pass.current = i;
    t->poll(now);
    // The vector may have grown during the handler; index again.
    if (i < r.size()) r[i].busy = false;
    pass.current = SIZE_MAX;
  }
}

std::function<void()> set_timer_schedule_listener(std::function<void()> listener) {
  return std::exchange(g_schedule_listener, std::move(listener));
}

void stop_timers() {
  for (auto& e : registry())
    if (e.timer != nullptr) e.timer->set_enabled(false);
}

}  // namespace platform
