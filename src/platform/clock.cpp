/*
 * Answers questions about ticks, time of day, date and chance from the host, unless a replacement
 * function is set. Each of those four readers tests its own global function first and falls back
 * to the host when it is empty. The monotonic seconds are built on the replaceable tick count and
 * so follow a stepped clock, while the cost of a tick read is measured on the real one.
 * ManualClock works by installing itself over two of these sources.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <random>
#include <thread>

namespace platform {
namespace {

std::function<uint32_t()> g_tick;
std::function<double()> g_time_of_day;
std::function<double()> g_random;
std::function<std::string()> g_date;
std::function<void(int64_t)> g_tick_wait;

std::mt19937& generator() {
  static std::mt19937 gen(std::random_device{}());
  return gen;
}

uint32_t real_tick_count() {
  using namespace std::chrono;
  // Cut to 32 bits on return, so the count wraps to 0 after 4294967295 ms, about 49.7 days.
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<uint32_t>(ms);
}

}  // namespace

uint32_t tick_count() {
  if (g_tick) return g_tick();
  return real_tick_count();
}

double monotonic_seconds() {
  // The 32-bit tick count unwrapped: every reading adds the ticks since the one before.
  static uint32_t last = tick_count();
  static uint64_t total = 0;
  const uint32_t now = tick_count();
  // Unsigned subtraction gives the right step across a wrap: from 4294967290 to 4 it is 10 ms. At
  // least one call per full turn of the counter is needed, or that turn is lost.
  total += static_cast<uint32_t>(now - last);
  last = now;
  return static_cast<double>(total) / 1000.0;
}

double seconds_since_midnight() {
  if (g_time_of_day) return g_time_of_day();
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  double frac = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000 / 1e6;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + frac;
}

double random_uniform() {
  if (g_random) return g_random();
  std::uniform_real_distribution<double> dist(0.0, 1.0);
  return dist(generator());
}

std::string short_date() {
  if (g_date) return g_date();
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%d/%m/%Y", &local);
  return buf;
}

double tick_read_nanoseconds() {
  static const double ns = [] {
    // The shortest of a few runs: a run the thread lost its core in says nothing of the read.
    using namespace std::chrono;
    constexpr int kReads = 20000;
    double best = 0;
    for (int run = 0; run < 5; ++run) {
      // Volatile, so that the compiler cannot drop the loop whose cost is being measured.
      volatile uint32_t reading = 0;
      const auto start = steady_clock::now();
      for (int i = 0; i < kReads; ++i) reading = real_tick_count();
      (void)reading;
      const auto took = duration_cast<nanoseconds>(steady_clock::now() - start).count();
      const double per_read = static_cast<double>(took) / kReads;
      if (run == 0 || per_read < best) best = per_read;
    }
    return best > 0 ? best : 1.0;
  }();
  return ns;
}

void wait_tick_reads(int64_t reads) {
  if (reads <= 0) return;
  if (tick_source_replaced()) {
    if (g_tick_wait) g_tick_wait(reads);
    return;
  }
  // With a read costing 25 ns, 1000 reads become a sleep of 25000 ns.
  const double ns = static_cast<double>(reads) * tick_read_nanoseconds();
  std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<int64_t>(ns)));
}

bool tick_source_replaced() { return static_cast<bool>(g_tick); }

void set_tick_source(std::function<uint32_t()> source) { g_tick = std::move(source); }
void set_time_of_day_source(std::function<double()> source) { g_time_of_day = std::move(source); }
void set_random_source(std::function<double()> source) { g_random = std::move(source); }
void set_date_source(std::function<std::string()> source) { g_date = std::move(source); }
void set_tick_wait_source(std::function<void(int64_t)> source) { g_tick_wait = std::move(source); }

ManualClock::ManualClock(uint32_t start_ms, double start_time_of_day)
    : ms_(start_ms), time_of_day_(start_time_of_day) {
  // The sources hold `this`, so the destructor must take them out. Only one ManualClock can be in
  // force at a time, since a second one replaces the first one's sources.
  set_tick_source([this] { return ms_; });
  set_time_of_day_source([this] { return time_of_day_; });
}

ManualClock::~ManualClock() {
  set_tick_source({});
  set_time_of_day_source({});
}

void ManualClock::advance_ms(uint32_t ms) {
  ms_ += ms;  // wraps like the real counter
  time_of_day_ += ms / 1000.0;
  // From 86399.5 a step of 1000 ms gives 86400.5 and then 0.5. One day is taken off per call, so a
  // single step is to stay within a day.
  if (time_of_day_ >= 86400.0) time_of_day_ -= 86400.0;
}

}  // namespace platform
