#include "platform/application.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTimer>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/timer.h"
#include "platform/qt/native.h"
#include "support/program_end.h"
#include "support/temp_folder.h"

namespace {

TEST(Application, LockFileDetectsASecondInstanceInTheSameFolderOnly) {
  halvico_test::TempFolder one;
  halvico_test::TempFolder two;
  platform::InstanceLock first;
  platform::InstanceLock second;
  platform::InstanceLock elsewhere;
  ASSERT_TRUE(first.acquire(one.path()));
  EXPECT_FALSE(second.acquire(one.path()));
  EXPECT_TRUE(elsewhere.acquire(two.path()));
  first.release();
  EXPECT_TRUE(second.acquire(one.path()));  // free again once the first has gone
}

TEST(Application, AnotherInstanceRunningUsesTheProgramFolder) {
  halvico_test::TempFolder dir;
  platform::set_program_folder(dir.path());
  platform::InstanceLock running;
  ASSERT_TRUE(running.acquire(dir.path()));
  EXPECT_TRUE(platform::another_instance_running());
  EXPECT_TRUE(platform::another_instance_running());  // the first answer stands
}

TEST(Application, FirstInstanceTakesTheLock) {
  halvico_test::TempFolder dir;
  platform::set_program_folder(dir.path());
  EXPECT_FALSE(platform::another_instance_running());
  platform::InstanceLock second;
  EXPECT_FALSE(second.acquire(dir.path()));
}

// A lock file that no live instance holds is taken over whatever it is: the program starts and then
// holds a lock of its own, which keeps a second instance out. A folder in its place that holds
// something is moved aside with what it holds.
TEST(Application, DamagedLockIsTakenOver) {
  const std::vector<std::string> casi = {"garbage", "empty", "long garbage", "dead process", "empty folder",
                                         "folder with a file", "named pipe", "link to the zero device"};
  for (const std::string& caso : casi) {
    SCOPED_TRACE(caso);
    halvico_test::TempFolder dir;
    const std::string lock = dir.path() + "/halvico.lck";
    if (caso == "garbage") dir.write("halvico.lck", "\xFF\xFE garbage\n\n\n");
    if (caso == "empty") dir.write("halvico.lck", "");
    if (caso == "long garbage") dir.write("halvico.lck", std::string(1 << 20, 'x'));
    if (caso == "dead process") dir.write("halvico.lck", "2147483646\nhalvico\n\n");
    if (caso == "empty folder") std::filesystem::create_directory(lock);
    if (caso == "folder with a file") dir.write("halvico.lck/nota.txt", "da tenere");
    if (caso == "named pipe") {
      ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
    }
    if (caso == "link to the zero device") std::filesystem::create_symlink("/dev/zero", lock);

    platform::set_program_folder(dir.path());
    platform::reset_registries();
    EXPECT_FALSE(platform::another_instance_running());
    EXPECT_TRUE(std::filesystem::is_regular_file(lock));
    platform::InstanceLock second;
    EXPECT_FALSE(second.acquire(dir.path()));
    if (caso == "folder with a file") {
      std::string kept;
      EXPECT_TRUE(platform::read_file(dir.path() + "/halvico.lck.old1/nota.txt", kept));
      EXPECT_EQ(kept, "da tenere");
    }
    platform::reset_registries();
  }
}

TEST(Application, EndProgramRunsTheEndHooksThenTheEndHandler) {
  std::vector<std::string> steps;
  platform::add_end_hook([&] { steps.push_back("suoni rilasciati"); });
  platform::add_end_hook([&] { steps.push_back("file chiusi"); });
  EXPECT_PROGRAM_ENDS(platform::end_program(3), 3);
  EXPECT_EQ(steps, (std::vector<std::string>{"suoni rilasciati", "file chiusi"}));
  // The program went on (a test): a second end runs the hooks again.
  EXPECT_PROGRAM_ENDS(platform::end_program(1), 1);
  EXPECT_EQ(steps.size(), 4u);
}

TEST(Application, ResetRemovesTheEndHooks) {
  int runs = 0;
  platform::add_end_hook([&] { ++runs; });
  platform::reset_registries();
  halvico_test::end_program_throws();  // the reset removed the tests' handler too
  EXPECT_PROGRAM_ENDS(platform::end_program(0), 0);
  EXPECT_EQ(runs, 0);
}

TEST(Application, LoadRunsFromTheEventLoopAndEndsTheProgram) {
  int ticks = 0;
  bool returned = false;
  EXPECT_PROGRAM_ENDS(
      {
        platform::run_application([&] {
          // Inside the running loop: timers fire while the load handler yields.
          platform::ManualClock clock;
          platform::Timer t;
          t.on_timer = [&] { ++ticks; };
          t.set_interval(10);
          t.set_enabled(true);
          for (int i = 0; i < 5; ++i) {
            clock.advance_ms(10);
            platform::do_events();
          }
          platform::end_program(ticks);
        });
        returned = true;  // never reached: the load handler ends the program
      },
      5);
  EXPECT_EQ(ticks, 5);
  EXPECT_FALSE(returned);
}

// Controls and menu items kept as globals, as the shell keeps them: they outlive the forms at the end.
platform::PictureBox g_picture("Picture2");
platform::MenuItem g_menu("file_", "File");
platform::MenuItem g_item("fine_", "Fine");

// The one test that lets the program really end: the process goes, with its windows shown, also
// when an end handler returns instead of throwing.
TEST(Application, ProgramEndsCleanlyWithItsWindowsShown) {
  EXPECT_EXIT(
      {
        platform::set_end_handler([](int code) { std::fprintf(stderr, "handler %d\n", code); });
        platform::run_application([] {
          platform::form1().add(g_picture);
          platform::form1().menu_bar().add(g_menu);
          g_menu.add(g_item);
          platform::form1().show();
          platform::form5().show();
          platform::do_events();
          g_item.on_click = [] { platform::end_program(0); };
          // The program ends from inside a menu command, as Quit does.
          qt(g_item.action())->trigger();
        });
        std::exit(2);
      },
      testing::ExitedWithCode(0), "handler 0");
}

TEST(Application, DoEventsFreesObjectsDeletedLaterWithoutReturningToTheTopLoop) {
  // The program's own code, one call down, as the load handler's loops are: no toolkit loop ever
  // returns here, and one yield frees the object.
  bool freed_at_once = false;
  [&] {
    bool freed = false;
    auto* o = new QObject;
    QObject::connect(o, &QObject::destroyed, [&] { freed = true; });
    o->deleteLater();
    platform::do_events();
    freed_at_once = freed;
  }();
  EXPECT_TRUE(freed_at_once);

  // Deleted later from inside a handler: a yield there leaves it (its handler may be running),
  // the program's next yield frees it.
  bool freed = false, freed_inside_handler = true, ran = false;
  QTimer::singleShot(0, [&] {
    auto* o = new QObject;
    QObject::connect(o, &QObject::destroyed, [&] { freed = true; });
    o->deleteLater();
    platform::do_events();
    freed_inside_handler = freed;
    ran = true;
  });
  while (!ran) platform::do_events();
  EXPECT_FALSE(freed_inside_handler);
  platform::do_events();
  EXPECT_TRUE(freed);
}

TEST(Application, ScreenQueriesCanBeReplaced) {
  platform::set_screen_source([] { return platform::ScreenInfo{640, 480, 24}; });
  EXPECT_EQ(platform::screen_info().width_pixels, 640);
  EXPECT_EQ(platform::screen_width_twips(), 9600);
  EXPECT_EQ(platform::screen_info().bits_per_pixel, 24);
  platform::set_screen_source({});
  EXPECT_GT(platform::screen_info().width_pixels, 0);
  EXPECT_GT(platform::screen_info().bits_per_pixel, 0);
}

}  // namespace
