#include "platform/boxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/timer.h"
#include "support/scripted_boxes.h"

namespace {

using namespace platform;

TEST(Boxes, ResponderSeesEachBoxAndItsAnswerIsRecorded) {
  halvico_test::ScriptedBoxes boxes;
  boxes.answer(kBoxYes);
  boxes.answer_text("120");
  int a = message_box("Vuoi davvero uscire?", BoxButtons::YesNo, BoxIcon::Question, 2, std::string("Halvico"));
  std::string t = input_box("Ora di partenza", std::string("Orario"), "08:00");
  int b = message_box("Fine corsa", BoxButtons::Ok, BoxIcon::Information);
  EXPECT_EQ(a, kBoxYes);
  EXPECT_EQ(t, "120");
  EXPECT_EQ(b, kBoxOk);
  const auto& shown = boxes.shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].kind, BoxKind::Message);
  EXPECT_EQ(shown[0].title, "Halvico");
  EXPECT_EQ(shown[0].text, "Vuoi davvero uscire?");
  EXPECT_EQ(shown[0].buttons, BoxButtons::YesNo);
  EXPECT_EQ(shown[0].icon, BoxIcon::Question);
  EXPECT_EQ(shown[0].default_button, kBoxNo);
  EXPECT_EQ(shown[0].answer, kBoxYes);
  EXPECT_EQ(shown[1].kind, BoxKind::Input);
  EXPECT_EQ(shown[1].title, "Orario");
  EXPECT_EQ(shown[1].default_text, "08:00");
  EXPECT_EQ(shown[1].answer_text, "120");
  EXPECT_EQ(shown[2].icon, BoxIcon::Information);
}

TEST(Boxes, DefaultTitleAndDefaultButtons) {
  halvico_test::ScriptedBoxes boxes;
  set_default_box_title("Halvico");
  // With no answer scripted, each box takes its default button.
  EXPECT_EQ(message_box("?", BoxButtons::YesNo, BoxIcon::Question, 2), kBoxNo);
  EXPECT_EQ(message_box("?", BoxButtons::YesNo, BoxIcon::Question, 1), kBoxYes);
  EXPECT_EQ(message_box("!"), kBoxOk);
  EXPECT_EQ(boxes.shown()[2].title, "Halvico");
  EXPECT_EQ(boxes.shown()[2].default_button, kBoxOk);
}

TEST(Boxes, AnAnswerTheBoxCannotGiveIsItsDefault) {
  halvico_test::ScriptedBoxes boxes;
  boxes.answer(kBoxYes);  // an OK box has no Yes
  boxes.answer(kBoxOk);   // a Yes/No box has no OK
  EXPECT_EQ(message_box("x"), kBoxOk);
  EXPECT_EQ(message_box("y", BoxButtons::YesNo, BoxIcon::None, 2), kBoxNo);
}

TEST(Boxes, WindowsTextsPassUnchanged) {
  halvico_test::ScriptedBoxes boxes;
  message_box("Velocit\xE0 superata\r\nContinuare?", BoxButtons::YesNo, BoxIcon::None, 1,
              std::string("  Linea  Prato\xB0  Treno 544"));
  EXPECT_EQ(boxes.shown()[0].text, "Velocit\xE0 superata\r\nContinuare?");
  EXPECT_EQ(boxes.shown()[0].title, "  Linea  Prato\xB0  Treno 544");
}

TEST(Boxes, HeadlessBoxWithoutResponderTakesItsDefault) {
  // Tests run on the offscreen platform: no screen, nobody to answer.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) GTEST_SKIP() << "needs the offscreen platform";
  set_box_responder({});
  clear_shown_boxes();
  EXPECT_EQ(message_box("?", BoxButtons::YesNo, BoxIcon::Question, 2), kBoxNo);
  EXPECT_EQ(input_box("Nome", std::nullopt, "abc"), "abc");
  EXPECT_EQ(shown_boxes().size(), 2u);
}

// A real box on a real screen (run the tests under a display server to exercise it): the program's
// timers keep firing while the box waits for the user.
TEST(Boxes, RealBoxKeepsTimersFiring) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
      QGuiApplication::platformName() == QLatin1String("minimal"))
    GTEST_SKIP() << "needs a screen";
  set_box_responder({});
  Timer t;
  int ticks = 0;
  t.on_timer = [&] { ++ticks; };
  t.set_interval(20);
  t.set_enabled(true);
  // The "user" answers No after 400 ms.
  QTimer::singleShot(400, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(message_box("Uscire?", BoxButtons::YesNo, BoxIcon::Question, 2), kBoxNo);
  EXPECT_GE(ticks, 5);
}

}  // namespace
