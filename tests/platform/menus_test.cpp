/*
 * Builds a small menu bar on a main window and checks that the items and the toolkit's actions
 * behind them agree. The fixture's handlers append names to a shared log, so a test can drive the
 * toolkit's side (a menu about to show, an action triggered) and read which handlers ran and in
 * what order. Captions, ticks, visibility and enabling are set on the items and read back from the
 * actions. The final test uses an item that was never added to a bar.
 */
#include "platform/menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <array>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/forms.h"
#include "platform/qt/native.h"

namespace {

using platform::MenuItem;

// A small bar: a drop-down menu with items, a separator and a sub-menu; two commands on the bar. The
// bar is a main window's of its own (built as Form1 is), so no other test's menus are on it.
struct MenuFixture : testing::Test {
  platform::Form form_{"Form1", 803, 602, true, true};
  MenuItem opzioni_{"opzioni_", "&Opzioni"};
  MenuItem disegna_segnale_{"disegna_segnale_", "Disegna segnale"};
  MenuItem menu66{"menu66", "-"};
  MenuItem animazione_{"animazione_", "Animazione"};
  std::array<MenuItem, 3> fas;
  MenuItem continua_{"continua_", "Continua"};
  MenuItem pausa_{"pausa_", "Pausa"};
  std::vector<std::string> log;

  void SetUp() override {
    form_.realize(nullptr);
    platform::MenuBar& bar = form_.menu_bar();
    bar.add(opzioni_);
    opzioni_.add(disegna_segnale_);
    opzioni_.add(menu66);
    opzioni_.add(animazione_);
    for (int i = 0; i < 3; ++i) {
      // The loop index is captured by value, so each handler keeps its own number: fas[1] has the
      // caption "2" and logs "fas2".
      fas[i].set_caption(std::to_string(i + 1));
      animazione_.add(fas[i]);
      fas[i].on_click = [this, i] { log.push_back("fas" + std::to_string(i + 1)); };
    }
    bar.add(continua_);
    bar.add(pausa_);
    opzioni_.on_click = [this] { log.push_back("opzioni_"); };
    animazione_.on_click = [this] { log.push_back("animazione_"); };
    disegna_segnale_.on_click = [this] { log.push_back("disegna_segnale_"); };
    continua_.on_click = [this] { log.push_back("continua_"); };
  }
  QMenuBar* native() { return qt(form_.menu_bar().native()); }
};

TEST_F(MenuFixture, OpeningATopMenuRaisesItsClick) {
  ASSERT_NE(native(), nullptr);
  QMenu* menu = qt(opzioni_.action())->menu();
  ASSERT_NE(menu, nullptr);
  // Emitting the signal by hand raises the click without a popup on the screen; the sub-menu below
  // is opened the same way.
  emit menu->aboutToShow();
  QMenu* sub = qt(animazione_.action())->menu();
  ASSERT_NE(sub, nullptr);
  emit sub->aboutToShow();
  qt(fas[1].action())->trigger();
  EXPECT_EQ(log, (std::vector<std::string>{"opzioni_", "animazione_", "fas2"}));
}

TEST_F(MenuFixture, CommandsOnTheBarAndHiddenItems) {
  // Only opzioni_, continua_ and pausa_ are counted; the items under opzioni_ belong to its
  // drop-down menu.
  ASSERT_EQ(native()->actions().size(), 3);
  // The bar sits above the client area, which keeps its size.
  form_.show();
  platform::do_events();
  auto* window = static_cast<QMainWindow*>(qt(form_.widget()));
  EXPECT_EQ(window->centralWidget()->size(), QSize(803, 602));
  EXPECT_GT(window->height(), 602);
  form_.hide();
  // Nothing was added under continua_, so it has no drop-down and triggering it runs its handler
  // directly.
  EXPECT_EQ(qt(continua_.action())->menu(), nullptr);
  qt(continua_.action())->trigger();
  EXPECT_EQ(log, (std::vector<std::string>{"continua_"}));
  pausa_.set_visible(false);
  EXPECT_FALSE(qt(pausa_.action())->isVisible());
  opzioni_.set_enabled(false);
  EXPECT_FALSE(qt(opzioni_.action())->isEnabled());
  EXPECT_TRUE(qt(menu66.action())->isSeparator());
  menu66.set_visible(false);
  EXPECT_FALSE(qt(menu66.action())->isVisible());
}

TEST_F(MenuFixture, CheckMarksAreTheProgramsOwn) {
  fas[2].set_checked(true);
  EXPECT_TRUE(qt(fas[2].action())->isChecked());
  // Choosing a ticked item does not clear the tick; its handler decides.
  qt(fas[2].action())->trigger();
  // A checkable QAction flips its own tick when triggered, so both the item's state and the
  // action's are checked.
  EXPECT_TRUE(fas[2].checked());
  EXPECT_TRUE(qt(fas[2].action())->isChecked());
  // Choosing an unticked item does not tick it.
  qt(disegna_segnale_.action())->trigger();
  EXPECT_FALSE(disegna_segnale_.checked());
  EXPECT_FALSE(qt(disegna_segnale_.action())->isChecked());
  // A handler that inverts the tick.
  disegna_segnale_.on_click = [this] { disegna_segnale_.set_checked(!disegna_segnale_.checked()); };
  // The item starts unticked, so one trigger must end ticked; a second flip by the toolkit would
  // undo the handler's.
  qt(disegna_segnale_.action())->trigger();
  EXPECT_TRUE(qt(disegna_segnale_.action())->isChecked());
}

TEST_F(MenuFixture, CaptionsAreConvertedAndItemArraysGrowAtRunTime) {
  // These items are locals, destroyed at the end of the test body while opzioni_, a fixture
  // member, still exists.
  std::array<MenuItem, 3> dl_;
  MenuItem documenti_linea_("documenti_linea_", "Documenti linea");
  opzioni_.add(documenti_linea_);
  for (auto& d : dl_) documenti_linea_.add(d);
  dl_[0].set_caption("Orario \xE0");
  dl_[1].set_visible(false);
  ASSERT_NE(qt(dl_[0].action()), nullptr);
  // The single byte E0 becomes U+00E0, which is C3 A0 in UTF-8.
  EXPECT_EQ(qt(dl_[0].action())->text(), QString::fromUtf8("Orario \xC3\xA0"));
  EXPECT_FALSE(qt(dl_[1].action())->isVisible());
  // The hidden dl_[1] still counts among the menu's actions.
  EXPECT_EQ(qt(documenti_linea_.action())->menu()->actions().size(), 3);
}

TEST(Menus, ItemsWorkWithoutAWindow) {
  MenuItem item("fine_", "Fine");
  int clicks = 0;
  item.on_click = [&] { ++clicks; };
  item.set_checked(true);
  item.click();
  EXPECT_EQ(clicks, 1);
  // Without a window there is no action, so the click and the tick rest on the item alone.
  EXPECT_EQ(qt(item.action()), nullptr);
  EXPECT_TRUE(item.checked());
}

}  // namespace
