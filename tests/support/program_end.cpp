/*
 * Turns the program's end into an exception, so that a test can check the exit code and the
 * output. The handler must be installed before program_ends runs, since only the thrown
 * ProgramEnded is taken as an end.
 */
#include "support/program_end.h"

#include <optional>
#include <string>

#include "platform/application.h"

namespace halvico_test {

void end_program_throws() {
  platform::set_end_handler([](int code) { throw platform::ProgramEnded(code); });
}

::testing::AssertionResult program_ends(const std::function<void()>& statement, int code,
                                        const char* pattern) {
  std::optional<int> ended;
  if (pattern != nullptr) ::testing::internal::CaptureStderr();
  try {
    statement();
  } catch (const platform::ProgramEnded& e) {
    ended = e.code();
  } catch (...) {
    // Any other exception passes on to the caller, but the capture is closed first because gtest
    // allows only one stderr capture at a time.
    if (pattern != nullptr) ::testing::internal::GetCapturedStderr();
    throw;
  }
  std::string output = pattern != nullptr ? ::testing::internal::GetCapturedStderr() : std::string();
  if (!ended) return ::testing::AssertionFailure() << "the program did not end; output:\n" << output;
  if (*ended != code)
    return ::testing::AssertionFailure() << "the program ended with " << *ended << " instead of " << code
                                         << "; output:\n" << output;
  // A partial match accepts the pattern anywhere in the output.
  if (pattern != nullptr &&
      !::testing::internal::RE::PartialMatch(output.c_str(), ::testing::internal::RE(pattern)))
    return ::testing::AssertionFailure() << "the output does not contain \"" << pattern << "\":\n" << output;
  return ::testing::AssertionSuccess();
}

}  // namespace halvico_test
