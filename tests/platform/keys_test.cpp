#include "platform/keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/qt/native.h"

namespace {

struct KeyCase {
  int qt_key;
  int qt_modifiers;
  int vk;
  int shift;
};

TEST(Keys, QtKeysAndModifiersGiveVirtualKeysAndShiftBits) {
  const KeyCase cases[] = {
      {Qt::Key_A, 0, 65, 0},
      {Qt::Key_Z, Qt::ShiftModifier, 90, 1},
      {Qt::Key_X, Qt::ShiftModifier | Qt::ControlModifier, 88, 3},
      {Qt::Key_0, 0, 48, 0},
      {Qt::Key_9, Qt::AltModifier, 57, 4},
      {Qt::Key_F1, 0, 112, 0},
      {Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier, 123, 6},
      {Qt::Key_Escape, 0, 27, 0},
      {Qt::Key_Return, 0, 13, 0},
      {Qt::Key_Enter, Qt::KeypadModifier, 13, 0},
      {Qt::Key_Space, 0, 32, 0},
      {Qt::Key_Tab, 0, 9, 0},
      {Qt::Key_Backtab, Qt::ShiftModifier, 9, 1},
      {Qt::Key_Backspace, 0, 8, 0},
      {Qt::Key_Left, 0, 37, 0},
      {Qt::Key_Up, 0, 38, 0},
      {Qt::Key_Right, 0, 39, 0},
      {Qt::Key_Down, 0, 40, 0},
      {Qt::Key_PageUp, 0, 33, 0},
      {Qt::Key_PageDown, 0, 34, 0},
      {Qt::Key_Home, 0, 36, 0},
      {Qt::Key_End, 0, 35, 0},
      {Qt::Key_Insert, 0, 45, 0},
      {Qt::Key_Delete, 0, 46, 0},
      {Qt::Key_Shift, Qt::ShiftModifier, 16, 1},
      {Qt::Key_Control, Qt::ControlModifier, 17, 2},
      {Qt::Key_Alt, Qt::AltModifier, 18, 4},
      // Numeric keypad with Num Lock on.
      {Qt::Key_0, Qt::KeypadModifier, 96, 0},
      {Qt::Key_7, Qt::KeypadModifier, 103, 0},
      {Qt::Key_9, Qt::KeypadModifier | Qt::ShiftModifier, 105, 1},
      {Qt::Key_Asterisk, Qt::KeypadModifier, 106, 0},
      {Qt::Key_Plus, Qt::KeypadModifier, 107, 0},
      {Qt::Key_Minus, Qt::KeypadModifier, 109, 0},
      {Qt::Key_Period, Qt::KeypadModifier, 110, 0},
      {Qt::Key_Slash, Qt::KeypadModifier, 111, 0},
      // Keypad with Num Lock off: the navigation keys.
      {Qt::Key_Home, Qt::KeypadModifier, 36, 0},
      {Qt::Key_PageDown, Qt::KeypadModifier, 34, 0},
      // Punctuation, plain and shifted.
      {Qt::Key_Semicolon, 0, 186, 0},
      {Qt::Key_Colon, Qt::ShiftModifier, 186, 1},
      {Qt::Key_Equal, 0, 187, 0},
      {Qt::Key_Plus, Qt::ShiftModifier, 187, 1},
      {Qt::Key_Comma, 0, 188, 0},
      {Qt::Key_Minus, 0, 189, 0},
      {Qt::Key_Period, 0, 190, 0},
      {Qt::Key_Slash, 0, 191, 0},
      {Qt::Key_QuoteLeft, 0, 192, 0},
      {Qt::Key_BracketLeft, 0, 219, 0},
      {Qt::Key_Backslash, 0, 220, 0},
      {Qt::Key_BracketRight, 0, 221, 0},
      {Qt::Key_Apostrophe, 0, 222, 0},
      {Qt::Key_Exclam, Qt::ShiftModifier, 49, 1},
      // Keys without a code.
      {Qt::Key_unknown, 0, 0, 0},
      {Qt::Key_VolumeUp, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "qt key 0x" << std::hex << c.qt_key << " modifiers 0x" << c.qt_modifiers);
    EXPECT_EQ(platform::virtual_key_from_qt(c.qt_key, platform::keypad_from_qt(c.qt_modifiers)), c.vk);
    EXPECT_EQ(platform::shift_bits_from_qt(c.qt_modifiers), c.shift);
  }
}

TEST(Keys, MouseButtonBits) {
  EXPECT_EQ(platform::button_bits_from_qt(Qt::LeftButton), 1);
  EXPECT_EQ(platform::button_bits_from_qt(Qt::RightButton), 2);
  EXPECT_EQ(platform::button_bits_from_qt(Qt::MiddleButton), 4);
  EXPECT_EQ(platform::button_bits_from_qt(Qt::LeftButton | Qt::RightButton), 3);
  EXPECT_EQ(platform::button_bits_from_qt(Qt::NoButton), 0);
}

// Records the key events Form1 raises; the handlers Form1 had before come back afterwards (the
// program's own, when another test in this process made them).
struct KeyLog {
  std::vector<std::string> events;
  std::function<void(int, int)> old_down = platform::form1().on_key_down;
  std::function<void(int, int)> old_up = platform::form1().on_key_up;
  KeyLog() {
    auto& f = platform::form1();
    f.on_key_down = [this](int k, int s) { events.push_back("down " + std::to_string(k) + " " + std::to_string(s)); };
    f.on_key_up = [this](int k, int s) { events.push_back("up " + std::to_string(k) + " " + std::to_string(s)); };
  }
  ~KeyLog() {
    platform::form1().on_key_down = old_down;
    platform::form1().on_key_up = old_up;
  }
};

void send_key(QObject* target, QEvent::Type type, int key, Qt::KeyboardModifiers mods, bool repeat) {
  QKeyEvent e(type, key, mods, QString(), repeat);
  QCoreApplication::sendEvent(target, &e);
}

TEST(Keys, Form1GetsPressesRepeatsAndOneRelease) {
  KeyLog log;
  QWidget* w = qt(platform::form1().widget());
  ASSERT_NE(w, nullptr);
  // A held Page Down: the press, two auto-repeats (each a press and a release from the toolkit),
  // then the real release.
  send_key(w, QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, false);
  send_key(w, QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier, true);
  send_key(w, QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, true);
  send_key(w, QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier, true);
  send_key(w, QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, true);
  send_key(w, QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier, false);
  // Shift+X.
  send_key(w, QEvent::KeyPress, Qt::Key_X, Qt::ShiftModifier, false);
  send_key(w, QEvent::KeyRelease, Qt::Key_X, Qt::ShiftModifier, false);
  EXPECT_EQ(log.events, (std::vector<std::string>{"down 34 0", "down 34 0", "down 34 0", "up 34 0",
                                                  "down 88 1", "up 88 1"}));
}

TEST(Keys, Form1SeesKeysOfItsWindowBeforeTheFocusedControl) {
  KeyLog log;
  platform::Form& f = platform::form1();
  platform::TextBox box("Text4");
  f.add(box);
  f.show();
  box.set_focus();
  QWidget* w = qt(f.widget());
  w->winId();  // the window object exists from now on
  ASSERT_NE(w->windowHandle(), nullptr);
  // A key entering through the window, as one from the window system does, reaches the form once,
  // then the focused box.
  QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QCoreApplication::sendEvent(w->windowHandle(), &e);
  EXPECT_EQ(log.events, (std::vector<std::string>{"down 65 0"}));
  EXPECT_EQ(box.text(), "a");
  // A key nobody takes climbs from the box up to the window's widgets: still one KeyDown.
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QCoreApplication::sendEvent(w->windowHandle(), &f5);
  EXPECT_EQ(log.events, (std::vector<std::string>{"down 65 0", "down 116 0"}));
  f.hide();
}

}  // namespace

namespace {

TEST(Keys, EveryCodeWithAKeyMapsBackToItself) {
  int codes = 0;
  for (int vk = 1; vk < 256; ++vk) {
    bool keypad = false;
    int qt_key = platform::qt_key_from_virtual_key(vk, &keypad);
    if (qt_key == 0) continue;
    ++codes;
    EXPECT_EQ(platform::virtual_key_from_qt(qt_key, keypad), vk) << "code " << vk;
  }
  EXPECT_GT(codes, 100);
  for (int shift = 0; shift < 8; ++shift)
    EXPECT_EQ(platform::shift_bits_from_qt(platform::qt_modifiers_from_shift_bits(shift)), shift);
}

TEST(Keys, ScriptedKeysTakeTheWindowsRoad) {
  KeyLog log;
  platform::Form& f = platform::form1();
  f.send_key(platform::VK_PRIOR, 0, true);
  f.send_key(platform::VK_PRIOR, 0, false, true);  // an auto-repeat release: dropped
  f.send_key(platform::VK_PRIOR, 0, true, true);
  f.send_key(platform::VK_PRIOR, 0, false);
  f.send_key(105, platform::kShiftMask, true);  // keypad 9 with Shift
  f.send_key(platform::VK_F1 + 4, platform::kCtrlMask | platform::kAltMask, true);
  EXPECT_EQ(log.events, (std::vector<std::string>{"down 33 0", "down 33 0", "up 33 0", "down 105 1",
                                                  "down 116 6"}));
}

}  // namespace

namespace {

// The tick each key going down in the main window carries to its handler; the handler the window
// had comes back afterwards.
struct KeyTicks {
  platform::Form& f = platform::form1();
  std::vector<uint32_t> ticks;
  std::function<void(int, int)> old_down = f.on_key_down;
  QWidget* w = qt(f.widget());
  KeyTicks() {
    f.on_key_down = [this](int, int) { ticks.push_back(platform::key_event_tick()); };
    if (w != nullptr) w->winId();
  }
  ~KeyTicks() { f.on_key_down = old_down; }
};

// A key's time as its handlers see it: the window system's stamp taken onto the tick count (the
// least delay seen taken as none), the time a synthetic key was given, or now; never later than
// now. Outside a key's delivery, the tick count now.
TEST(Keys, AKeyCarriesTheTimeItHappenedOnTheTickCount) {
  platform::ManualClock clock(5000);
  KeyTicks keys;
  platform::Form& f = keys.f;
  std::vector<uint32_t>& ticks = keys.ticks;
  QWidget* w = keys.w;
  ASSERT_NE(w, nullptr);
  const auto stamped = [&](quint64 stamp) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
    e.setTimestamp(stamp);
    QCoreApplication::sendEvent(w->windowHandle(), &e);
  };
  const struct {
    uint32_t advance_ms;           // the tick count moves on by this before the key is delivered
    quint64 stamp;                 // the window system's time of the key (0: none)
    std::optional<uint32_t> sent;  // a synthetic key's own time
    uint32_t tick;                 // the key's time as its handlers see it
  } cases[] = {
      {0, 100000, {}, 5000},    // the first key sets the window system's clock against ours
      {100, 100040, {}, 5040},  // delivered 60 ms after it happened
      {300, 100390, {}, 5390}, {100, 100500, {}, 5500},  // on time again
      {100, 100640, {}, 5600},  // sooner than any before: the clocks' offset is this one's
      {100, 100720, {}, 5680}, {100, 0, {}, 5800},  // no time: now
      {100, 94940, {}, 5900},                       // 6 s late: a clock was set back, and it is now
      {0, 0, 5700u, 5700},                          // a synthetic key at the time it was given
      {100, 0, 9999u, 6000},                        // never later than now
  };
  for (const auto& c : cases) {
    clock.advance_ms(c.advance_ms);
    ticks.clear();
    if (c.sent)
      f.send_key('B', 0, true, false, c.sent);
    else
      stamped(c.stamp);
    ASSERT_EQ(ticks.size(), 1u) << c.stamp;
    EXPECT_EQ(ticks[0], c.tick) << "stamp " << c.stamp << " at " << clock.ms();
  }
  EXPECT_EQ(platform::key_event_tick(), clock.ms());
}

// Keys the window system stamps with the machine's clock, which the real tick count is: the first
// key of a run keeps its own time, and so does a key that waited while the program stood still,
// as long as the program went without reading its events; one later still than that (and a few
// seconds) means that a clock was set back, and it is now.
TEST(Keys, AKeyReadAfterTheProgramStoodStillKeepsItsTime) {
  platform::ManualClock clock(5000);
  KeyTicks keys;
  std::vector<uint32_t>& ticks = keys.ticks;
  QWidget* w = keys.w;
  ASSERT_NE(w, nullptr);
  const struct {
    uint32_t advance_ms;  // the tick count moves on by this before the key is delivered
    bool read;            // the program reads its events (a yield) before the tick count moves on
    quint64 stamp;        // the window system's time of the key
    uint32_t tick;        // the key's time as its handlers see it
  } cases[] = {
      {0, false, 4990, 4990},      // the first key of the run, 10 ms late
      {0, true, 4995, 4995},       // the keys read at 5000
      {30000, false, 12000, 12000},  // the program stood still 30 s: pressed 23 s before it ran
      {0, false, 34000, 34000},
      {100, true, 20000, 35100},   // read at 35000: 15 s late is a clock set back
      {100, false, 20050, 35150},  // the window system's clock since, 50 ms late
  };
  for (const auto& c : cases) {
    if (c.read) platform::do_events();
    clock.advance_ms(c.advance_ms);
    ticks.clear();
    QKeyEvent e(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
    e.setTimestamp(c.stamp);
    QCoreApplication::sendEvent(w->windowHandle(), &e);
    ASSERT_EQ(ticks.size(), 1u) << c.stamp;
    EXPECT_EQ(ticks[0], c.tick) << "stamp " << c.stamp << " at " << clock.ms();
  }
}

// The window stops taking the keys: each key it gave down and not up is let go then, once, in the
// order the keys went down, at the time of the key being given (when a key's handler opened a box)
// or now. Its own release, wherever it goes later, is not given again; a key pressed afterwards
// goes down and up as ever.
TEST(Keys, KeysHeldWhenTheWindowStopsTakingThemAreLetGoThenAndOnce) {
  platform::ManualClock clock(5000);
  platform::set_box_responder([](const platform::BoxRecord&) { return platform::BoxAnswer{}; });
  platform::Form& f = platform::form1();
  std::vector<std::string> events;
  const std::function<void(int, int)> old_down = f.on_key_down, old_up = f.on_key_up;
  const auto log = [&](const char* what, int k, int s) {
    events.push_back(std::string(what) + " " + std::to_string(k) + " " + std::to_string(s) +
                     " at " + std::to_string(platform::key_event_tick()));
  };
  f.on_key_down = [&](int k, int s) {
    log("down", k, s);
    if (k == 'Q') platform::message_box("?");  // Q's handler asks something
  };
  f.on_key_up = [&](int k, int s) { log("up", k, s); };
  f.show();
  QWidget another;
  another.resize(200, 100);
  QMenu menu;
  menu.addAction(QStringLiteral("Continua"));
  const struct {
    const char* name;
    std::function<void()> stop_taking;
    std::vector<std::string> released;  // after the two keys held went down
  } cases[] = {
      {"another window made the active one",
       [&] {
         another.show();
         another.activateWindow();
         QCoreApplication::processEvents();
       },
       {"up 65 0 at 5100", "up 66 1 at 5100"}},
      {"a drop-down menu opened", [&] { menu.popup(QPoint(10, 10)); },
       {"up 65 0 at 5100", "up 66 1 at 5100"}},
      {"a box asked", [] { platform::message_box("?"); }, {"up 65 0 at 5100", "up 66 1 at 5100"}},
      {"a box asked by a key's handler, the key given at 5050",
       [&] { f.send_key('Q', 0, true, false, 5050u); },
       {"down 81 0 at 5050", "up 65 0 at 5050", "up 66 1 at 5050", "up 81 0 at 5050"}},
      {"the program's run stops taking them", [] { platform::release_held_keys(); },
       {"up 65 0 at 5100", "up 66 1 at 5100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The main window the active one, its keys going down.
    clock.set_ms(5000);
    f.set_focus();
    QCoreApplication::processEvents();
    events.clear();
    f.send_key('A', 0, true);
    f.send_key('B', platform::kShiftMask, true);
    f.send_key('B', platform::kShiftMask, true, true);  // repeating
    clock.advance_ms(100);
    c.stop_taking();
    std::vector<std::string> expected = {"down 65 0 at 5000", "down 66 1 at 5000",
                                         "down 66 1 at 5000"};
    expected.insert(expected.end(), c.released.begin(), c.released.end());
    EXPECT_EQ(events, expected);
    // The keys let go where the window does not see them, or in it once it has the keys again:
    // nothing more; then a key pressed and let go in it.
    menu.hide();
    another.hide();
    f.set_focus();
    QCoreApplication::processEvents();
    events.clear();
    f.send_key('A', 0, false);
    f.send_key('B', platform::kShiftMask, false);
    f.send_key('Q', 0, false);
    f.send_key('C', 0, true);
    f.send_key('C', 0, false);
    EXPECT_EQ(events, (std::vector<std::string>{"down 67 0 at 5100", "up 67 0 at 5100"}));
  }
  f.hide();
  f.on_key_down = old_down;
  f.on_key_up = old_up;
}

}  // namespace
