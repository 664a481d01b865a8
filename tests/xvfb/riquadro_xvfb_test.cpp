// A message box on a real display (run under Xvfb with QT_QPA_PLATFORM=xcb; skipped on any other
// platform): while it waits for its answer, asleep until the next timer is due, the program's timers
// go on firing: one that ran before it, and one a window event starts while no timer runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <functional>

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
  // 100 ms into the box, once the first timer has stopped itself, a window event starts the
  // second; the "driver" answers No once the box is up and that timer has fired eight times, or
  // half a minute of real time has gone. Each looks again every 50 ms, by a window event too.
  QObject contesto;  // takes the events still due with it when the test ends
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::function<void()> avvia_dopo = [&] {
    if (colpi_un_colpo == 0 && std::chrono::steady_clock::now() < limite) {
      QTimer::singleShot(50, &contesto, avvia_dopo);
      return;
    }
    dopo.set_enabled(true);
  };
  std::function<void()> rispondi = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || (colpi_dopo < 8 && std::chrono::steady_clock::now() < limite)) {
      QTimer::singleShot(50, &contesto, rispondi);
      return;
    }
    box->button(QMessageBox::No)->click();
  };
  QTimer::singleShot(100, &contesto, avvia_dopo);
  QTimer::singleShot(500, &contesto, rispondi);
  EXPECT_EQ(platform::message_box("Spostare la finestra?", platform::BoxButtons::YesNo,
                                  platform::BoxIcon::Question, 2),
            platform::kBoxNo);
  dopo.set_enabled(false);
  EXPECT_GE(colpi_dopo, 8) << "the timer started during the box fired fewer than eight times";
  EXPECT_EQ(colpi_un_colpo, 1);
}

}  // namespace
