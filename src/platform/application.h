// The application: one UI thread, the event loop, yielding, and the end of the program.
#pragma once

#include <functional>

namespace platform {

// Creates the toolkit's application object once (later calls do nothing).
void init_application(int& argc, char** argv);

// Runs the program: calls `load` from the event loop (the main window's Load handler, which runs
// the start-up and the main loop and ends the program itself). Returns the exit code should `load`
// ever return.
int run_application(const std::function<void()>& load);

// Yields once to the event loop: pending window events are handled and due timers fire.
void do_events();

// Ends the program at once with the given exit code, as the system's End does.
[[noreturn]] void end_program(int code = 0);

}  // namespace platform
