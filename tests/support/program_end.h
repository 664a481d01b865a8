// The program's end inside a test: end_program throws platform::ProgramEnded instead of ending the
// process, and the assertions below run a statement and check that the program ended there.
//
//   EXPECT_PROGRAM_ENDS(statement, code)                  the program ends with `code`
//   EXPECT_PROGRAM_ENDS_PRINTING(statement, code, regex)  ... and what it wrote on standard error
//                                                         (end hooks included) matches `regex`
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace halvico_test {

// Installs the tests' end handler (the test main does so before every test).
void end_program_throws();

// Runs `statement`: success when it ended the program with `code` (and, with a `pattern`, wrote
// output on standard error containing it).
::testing::AssertionResult program_ends(const std::function<void()>& statement, int code,
                                        const char* pattern = nullptr);
inline ::testing::AssertionResult program_ends(const std::function<void()>& statement, int code,
                                               const std::string& pattern) {
  return program_ends(statement, code, pattern.c_str());
}

}  // namespace halvico_test

#define EXPECT_PROGRAM_ENDS(statement, code) \
  EXPECT_TRUE(::halvico_test::program_ends([&] { statement; }, code))
#define EXPECT_PROGRAM_ENDS_PRINTING(statement, code, pattern) \
  EXPECT_TRUE(::halvico_test::program_ends([&] { statement; }, code, pattern))
