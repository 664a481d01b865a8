// The application: one UI thread, the event loop, yielding, the screen and the end of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Creates the toolkit's application object once (later calls do nothing).
void init_application(int& argc, char** argv);

// Runs the program: starts the event loop and calls `load` from it at once (the main window's Load
// handler, which runs the start-up and the main loop and ends the program itself). Returns the exit
// code should `load` ever return and the event loop end.
int run_application(const std::function<void()>& load);

// Yields once to the event loop: pending window events are handled, objects the toolkit deletes
// later are freed (when the yield comes from the program's own loop, not from inside a handler) and
// due timers fire.
void do_events();

// The tick count by which the last yield (do_events) had read the window's events: a yield hands
// out what the window system has given, then passes the due timers, and this is the tick count as
// it started handing them out. Every key that went down or up before it has reached its handlers
// since, bar one the window system itself still held back; a key delivered later went down or up
// after it, however long the program stood still after that tick (during or after the handing out,
// before the timers' pass). None before the first yield since reset_registries.
std::optional<uint32_t> keys_read_tick();

// Yields as do_events does, but first blocks, without using the processor, until a window event
// arrives, the next timer of the scheduler is due or `max_ms` have passed, whichever comes first.
// While the tick count is replaced (a test steps time by hand) it never blocks: it is do_events.
void wait_for_events(int max_ms);

// Registers a function that end_program runs before the process ends (in registration order).
void add_end_hook(std::function<void()> hook);

// Ends the program at once with the given exit code, as the system's End does: runs the end hooks,
// then the end handler if one is installed, then ends the process.
[[noreturn]] void end_program(int code = 0);

// Replaces the end of the process (tests): `handler` gets the exit code after the end hooks ran and
// normally throws ProgramEnded, so that the caller sees the end where it happened. A handler that
// returns does not stop the end: the process ends as without one. An empty function restores the
// real end.
using EndHandler = std::function<void(int code)>;
void set_end_handler(EndHandler handler);

// The program ended with `code` (thrown by a test's end handler; nothing in the program catches it
// except run_application, which carries it out of the event loop).
class ProgramEnded {
 public:
  explicit ProgramEnded(int code) : code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// Platform code only: true once the process is ending. Windows are then left to the operating
// system instead of being taken down one by one while the toolkit's own globals go away.
bool program_ending();

// Whether another instance of the program runs from the same program folder. The first call takes
// a lock file in the program folder and holds it until the process ends; a later call repeats the
// first answer.
bool another_instance_running();

// The lock behind another_instance_running, for one folder.
class InstanceLock {
 public:
  InstanceLock();
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  // Takes the lock of `folder`; false when another holder has it.
  bool acquire(const std::string& folder);
  void release();

 private:
  struct Impl;
  Impl* d;
};

// Gives up the lock another_instance_running took (the next call takes it again).
void release_instance_lock();

// Puts back every registry of the platform as at program start: the instance lock is given up, the
// clock, random, date and screen sources are the real ones again, every timer is stopped, every
// serial port is closed and no device is given for a port number, no box responder, end hook or end
// handler is installed, the program has not begun to end, the log of boxes shown is empty, boxes
// have the program title, the forms made so far are back as they were made and no yield has read
// the keys.
void reset_registries();

// The screen.
struct ScreenInfo {
  int width_pixels = 0;
  int height_pixels = 0;
  int bits_per_pixel = 0;
};
ScreenInfo screen_info();
// Replacement source for tests; an empty function restores the real screen.
void set_screen_source(std::function<ScreenInfo()> source);

// Twips per pixel, horizontal and vertical (the system's 96 dots per inch).
constexpr int kTwipsPerPixel = 15;
inline int screen_width_twips() { return screen_info().width_pixels * kTwipsPerPixel; }

}  // namespace platform
