// Platform code only: program code called back from inside the toolkit (an event, a signal).
//
// An exception leaving such code (a test's ProgramEnded) must not unwind through the toolkit's own
// frames. It is kept, the rest of the toolkit's work runs without calling the program again, and it
// is thrown once the toolkit has returned to the platform (rethrow_pending).
#pragma once

#include <exception>
#include <utility>

namespace platform {

// Keeps `e` as the exception to throw (the first one kept wins).
void keep_pending(std::exception_ptr e);
// True while an exception waits to be thrown.
bool exception_pending();
// Throws the kept exception, if any, and forgets it.
void rethrow_pending();

// Runs `f` as called back by the toolkit.
template <class F>
void from_toolkit(F&& f) noexcept {
  if (exception_pending()) return;
  try {
    std::forward<F>(f)();
  } catch (...) {
    keep_pending(std::current_exception());
  }
}

}  // namespace platform
