// Test entry: headless Qt and SDL, one application object for every test, and every test starting
// from the program's start state, with the program's end seen by the test instead of ending the
// process.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/application.h"
#include "stato.h"
#include "support/program_end.h"

namespace {

class AzzeraStato : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    azzera_stato();
    halvico_test::end_program_throws();
  }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  platform::init_application(argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new AzzeraStato);
  return RUN_ALL_TESTS();
}
