// A message box on a real display (run under Xvfb with QT_QPA_PLATFORM=xcb; skipped on any other
// platform): while it waits for its answer, asleep until the next timer is due, the program's timers
// go on firing: one that ran before it, and one a window event starts while no timer runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/boxes.h"
#include "platform/timer.h"
#include "xvfb/schermo_xvfb.h"

namespace {

using halvico_test::sotto_xvfb;

TEST(SottoXvfb, RiquadroTieneVivoIlTimerAvviatoMentreAttende) {
  if (!sotto_xvfb()) GTEST_SKIP() << "needs a real display (QT_QPA_PLATFORM=xcb under Xvfb)";
  platform::set_box_responder({});
  platform::Timer dopo("dopo"), un_colpo("un_colpo");
  int colpi_dopo = 0, colpi_un_colpo = 0;
  dopo.on_timer = [&] { ++colpi_dopo; };
  dopo.set_interval(20);
  // A timer that stops itself: after it no timer runs, and the box sleeps until an event.
  un_colpo.on_timer = [&] {
    ++colpi_un_colpo;
    un_colpo.set_enabled(false);
  };
  un_colpo.set_interval(10);
  un_colpo.set_enabled(true);
  // 100 ms into the box a window event starts the second timer; the "driver" answers No at 500 ms.
  QTimer::singleShot(100, [&] { dopo.set_enabled(true); });
  QTimer::singleShot(500, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(platform::message_box("Spostare la finestra?", platform::BoxButtons::YesNo,
                                  platform::BoxIcon::Question, 2),
            platform::kBoxNo);
  dopo.set_enabled(false);
  // 400 ms at 20 ms, with room for a loaded machine.
  EXPECT_GE(colpi_dopo, 8);
  EXPECT_EQ(colpi_un_colpo, 1);
}

}  // namespace
