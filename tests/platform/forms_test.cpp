#include "platform/forms.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <QCoreApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/qt/native.h"

namespace {

using platform::form1;
using platform::form5;

TEST(Forms, MainWindowHasAFixedClientOf803By602) {
  platform::Form& f = form1();
  ASSERT_NE(qt(f.widget()), nullptr);
  f.show();
  platform::do_events();
  auto* window = static_cast<QMainWindow*>(qt(f.widget()));
  EXPECT_EQ(window->centralWidget()->size(), QSize(803, 602));
  EXPECT_EQ(f.width(), 803);
  EXPECT_EQ(f.height(), 602);
  EXPECT_EQ(f.surface().width(), 803);
  EXPECT_EQ(f.surface().height(), 602);
  // Fixed: the window cannot be made larger or smaller.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  f.hide();
}

TEST(Forms, MainWindowPositionIsReadableAndSettable) {
  platform::Form& f = form1();
  f.show();
  f.move(40, 30);
  platform::do_events();
  EXPECT_EQ(f.left(), 40);
  EXPECT_EQ(f.top(), 30);
  EXPECT_EQ(qt(f.widget())->pos(), QPoint(40, 30));
  f.hide();
}

TEST(Forms, CloseRequestCanBeCancelled) {
  platform::Form& f = form1();
  int asked = 0;
  f.on_query_unload = [&](int& cancel) {
    ++asked;
    cancel = 1;  // the main window's close is always cancelled
  };
  f.show();
  qt(f.widget())->close();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(f.visible());
  EXPECT_TRUE(qt(f.widget())->isVisible());
  f.on_query_unload = nullptr;
  f.hide();
}

TEST(Forms, SecondWindowClosedByTheUserHidesAndRaisesItsEvent) {
  platform::Form& f = form5();
  int unloads = 0;
  f.on_query_unload = [&](int&) { ++unloads; };
  f.show();
  ASSERT_TRUE(qt(f.widget())->isVisible());
  qt(f.widget())->close();
  EXPECT_EQ(unloads, 1);
  EXPECT_FALSE(f.visible());
  EXPECT_FALSE(qt(f.widget())->isVisible());
  // It can be shown again.
  f.show();
  EXPECT_TRUE(qt(f.widget())->isVisible());
  f.hide();
}

TEST(Forms, HiddenFormCarriesPicturesWithoutShowing) {
  platform::PictureBox zona("Zona");
  platform::form2().add(zona);
  zona.move(0, 0, 300, 200);
  EXPECT_FALSE(platform::form2().visible());
  EXPECT_EQ(zona.surface().width(), 300);
}

TEST(Forms, MouseEventsCarryButtonShiftAndPixels) {
  platform::Form& f = form1();
  platform::PictureBox panel("Picture_comandi");
  f.add(panel);
  panel.move(597, 0, 200, 300);
  std::vector<std::string> log;
  auto record = [&log](const char* what) {
    return [&log, what](int b, int s, float x, float y) {
      log.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                    std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    };
  };
  f.on_mouse_down = record("form down");
  f.on_mouse_up = record("form up");
  panel.on_mouse_down = record("panel down");
  panel.on_mouse_move = record("panel move");
  QWidget* canvas = qt(f.widget())->findChild<QWidget*>();
  ASSERT_NE(canvas, nullptr);
  // A right press with Ctrl on the cab, a left release; a move with the left button held on the panel.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(120, 450), QPointF(120, 450), Qt::RightButton,
                    Qt::RightButton, Qt::ControlModifier);
  QCoreApplication::sendEvent(static_cast<QMainWindow*>(qt(f.widget()))->centralWidget(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(121, 451), QPointF(121, 451), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(static_cast<QMainWindow*>(qt(f.widget()))->centralWidget(), &release);
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 25), QPointF(10, 25), Qt::NoButton, Qt::LeftButton,
                   Qt::ShiftModifier);
  QCoreApplication::sendEvent(qt(panel.widget()), &move);
  EXPECT_EQ(log, (std::vector<std::string>{"form down 2 2 120,450", "form up 1 0 121,451",
                                           "panel move 1 1 10,25"}));
  f.on_mouse_down = nullptr;
  f.on_mouse_up = nullptr;
}

}  // namespace

namespace {

TEST(Forms, SecondWindowSurfaceFollowsItsClientSize) {
  platform::Form& f = platform::form5();
  f.show();
  f.set_width(400);
  f.set_height(300);
  platform::do_events();
  EXPECT_EQ(f.surface().width(), 400);
  EXPECT_EQ(f.surface().height(), 300);
  // The user makes the window larger.
  qt(f.widget())->resize(500, 350);
  platform::do_events();
  EXPECT_EQ(f.width(), 500);
  EXPECT_EQ(f.height(), 350);
  EXPECT_EQ(f.surface().width(), 500);
  EXPECT_EQ(f.surface().height(), 350);
  f.hide();
}

TEST(Forms, MainWindowTakesTheFocusBackFromAControl) {
  platform::Form& f = platform::form1();
  platform::CommandButton scroll("Command17");
  f.add(scroll);
  f.show();
  // Windows other tests left shown may hold the activation: the main window takes it first.
  qt(f.widget())->activateWindow();
  QApplication::setActiveWindow(qt(f.widget()));
  platform::do_events();
  scroll.set_focus();
  platform::do_events();
  EXPECT_TRUE(scroll.has_focus());
  f.set_focus();
  platform::do_events();
  EXPECT_FALSE(scroll.has_focus());
  EXPECT_TRUE(static_cast<QMainWindow*>(qt(f.widget()))->centralWidget()->hasFocus());
  f.hide();
}

}  // namespace

namespace {

platform::Label g_label("Label33");
platform::MenuItem g_menu("treno_", "Treno");

// The process ends normally with windows still open and controls kept as globals: a process of its
// own (the test program again, running this test alone) shows them and ends, and its clean end is
// the check. Here they would stay on the main window for every test after this one.
TEST(Forms, WindowsLeftOpenWhenTheProcessEnds) {
  EXPECT_EXIT(
      {
        platform::form1().add(g_label);
        platform::form1().menu_bar().add(g_menu);
        platform::form1().show();
        platform::form5().show();
        platform::do_events();
        std::exit(qt(g_label.widget())->isVisible() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
