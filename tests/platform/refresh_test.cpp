// What a refresh sends to the screen: the parts of a picture or form surface drawn on since the
// last refresh, in tiles of 32 x 16 pixels, and nothing when nothing was drawn; the controls over a
// part not drawn on are not painted again.
#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/qt/native.h"

namespace {

using platform::rgb;

// The paint events a widget gets, with their regions.
class PaintLog : public QObject {
 public:
  explicit PaintLog(QWidget* w) : widget_(w) { w->installEventFilter(this); }
  ~PaintLog() override {
    if (widget_) widget_->removeEventFilter(this);
  }
  std::vector<QRegion> regions;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(e)->region());
    return false;
  }

 private:
  QPointer<QWidget> widget_;  // gone with its control
};

// The controls earlier tests left shown on the main window, hidden while a test paints on the form
// and shown again after it: only the test's own controls lie over the form.
class ClearForm {
 public:
  ClearForm() {
    for (platform::Control* c : platform::form1().children())
      if (c->visible()) {
        hidden_.push_back(c);
        c->set_visible(false);
      }
  }
  ~ClearForm() {
    for (platform::Control* c : hidden_) c->set_visible(true);
  }

 private:
  std::vector<platform::Control*> hidden_;
};

// A picture on the main window, shown and painted once.
class RefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Form& f = platform::form1();
    clear = std::make_unique<ClearForm>();
    f.add(picture);
    picture.move(10, 10, 200, 100);
    picture.surface().back_color = rgb(0, 0, 80);
    picture.surface().clear();
    f.show();
    picture.refresh();
    platform::do_events();
    log = std::make_unique<PaintLog>(qt(picture.widget()));
  }
  void TearDown() override {
    log.reset();
    platform::form1().remove(picture);
    platform::form1().hide();
    platform::do_events();
    clear.reset();
  }
  // Refreshes and lets the toolkit paint: the paint events that came.
  std::vector<QRegion> refresh_and_paint() {
    log->regions.clear();
    picture.refresh();
    platform::do_events();
    return log->regions;
  }
  platform::PictureBox picture{"Picture2"};
  std::unique_ptr<PaintLog> log;
  std::unique_ptr<ClearForm> clear;
};

TEST_F(RefreshTest, OnlyTheDrawnTilesArePaintedAndNothingWhenNothingWasDrawn) {
  struct Caso {
    const char* what;
    std::vector<QPoint> pixels;  // set to a new colour before the refresh
    QRegion painted;
  };
  const Caso casi[] = {
      {"nothing", {}, QRegion()},
      {"one pixel", {{40, 20}}, QRegion(32, 16, 32, 16)},
      {"the last column and row", {{199, 99}}, QRegion(192, 96, 8, 4)},
      {"two far apart", {{1, 1}, {150, 70}},
       QRegion(0, 0, 32, 16).united(QRegion(128, 64, 32, 16))},
      // A line down three bands in the same columns: one rectangle.
      {"a line down", {{70, 5}, {70, 20}, {70, 40}}, QRegion(64, 0, 32, 48)},
      {"side by side", {{31, 3}, {32, 3}}, QRegion(0, 0, 64, 16)},
  };
  platform::Colore colore = rgb(200, 10, 10);
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.what);
    colore ^= 0x00FFFF;  // a colour unlike the last case's
    for (const QPoint& p : c.pixels) picture.surface().set_pixel(p.x(), p.y(), colore);
    const std::vector<QRegion> painted = refresh_and_paint();
    if (c.painted.isEmpty()) {
      EXPECT_TRUE(painted.empty());
      continue;
    }
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], c.painted);
  }
}

TEST_F(RefreshTest, WhatIsDrawnIsPaintedEvenWhenItLeftThePixelsAsTheyWere) {
  // Nothing is compared: a needle's background put back and the needle drawn where it was is
  // painted again, as any drawing is.
  picture.surface().fill_rect(40, 20, 80, 30, rgb(0, 0, 80));
  picture.surface().set_pixel(150, 90, rgb(0, 0, 80));
  const std::vector<QRegion> painted = refresh_and_paint();
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0], QRegion(32, 16, 64, 16).united(QRegion(128, 80, 32, 16)));
  // Drawn and then drawn over by a copy of the same picture: painted once, the copy's box.
  platform::Surface same(200, 100);
  same.bitblt(0, 0, 200, 100, picture.surface(), 0, 0);
  picture.surface().set_pixel(5, 5, rgb(255, 0, 0));
  picture.surface().bitblt(0, 0, 200, 100, same, 0, 0);
  const std::vector<QRegion> again = refresh_and_paint();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0], QRegion(0, 0, 200, 100));
  EXPECT_TRUE(refresh_and_paint().empty());
}

TEST_F(RefreshTest, ChangesAllOverArePaintedAsOneRectangleRoundThem) {
  picture.move(10, 10, 600, 242);
  refresh_and_paint();
  // Every other tile of the first 15 bands changed, a chequerboard: 143 pieces.
  for (int y = 0; y < 240; y += 16)
    for (int x = (y / 16) % 2 * 32; x < 600; x += 64) picture.surface().set_pixel(x + 3, y + 2, rgb(255, 255, 255));
  const std::vector<QRegion> painted = refresh_and_paint();
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0], QRegion(0, 0, 600, 240));
}

TEST_F(RefreshTest, TheWindowShowsTheSurfaceAsRefreshed) {
  picture.surface().fill_rect(50, 30, 60, 40, rgb(250, 250, 0));
  refresh_and_paint();
  const QImage shown = qt(picture.widget())->grab().toImage();
  EXPECT_EQ(shown.pixel(55, 35), qRgb(250, 250, 0));
  EXPECT_EQ(shown.pixel(5, 5), qRgb(0, 0, 80));
}

TEST_F(RefreshTest, APaintOfItsOwnLeavesWhatWasDrawnToTheNextRefresh) {
  // Drawn without a refresh, then painted by the toolkit for a reason of its own (the window
  // uncovered): the new pixel is on the screen. Drawn back as it was and refreshed: that part
  // must be painted again, though it is what the last refresh showed.
  picture.surface().set_pixel(100, 50, rgb(0, 255, 0));
  qt(picture.widget())->repaint();
  picture.surface().set_pixel(100, 50, rgb(0, 0, 80));
  const std::vector<QRegion> painted = refresh_and_paint();
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0], QRegion(96, 48, 32, 16));
}

TEST_F(RefreshTest, ANewSizeIsPaintedWholeOnce) {
  picture.set_width(120);
  QRegion painted;
  for (const QRegion& r : refresh_and_paint()) painted += r;
  EXPECT_EQ(painted, QRegion(0, 0, 120, 100));
  EXPECT_TRUE(refresh_and_paint().empty());
}

// A main window of its own: the program's may carry the controls of earlier tests, whose pictures
// cover the places these tests draw at.
class FinestraPropria {
 public:
  FinestraPropria() : form_("Form_prova", 803, 602, true, false) { form_.realize(nullptr); }
  platform::Form& form() { return form_; }

 private:
  platform::Form form_;
};

TEST(Refresh, ControlsOverAPartNotDrawnOnAreNotPaintedAgain) {
  FinestraPropria finestra;
  platform::Form& f = finestra.form();
  platform::CommandButton button("Command17");
  f.add(button);
  button.move(582, 30, 18, 22);
  f.show();
  f.refresh();
  platform::do_events();
  PaintLog log(qt(button.widget()));
  // A change far from the button: the button is not painted.
  f.surface().set_pixel(100, 500, f.surface().get_pixel(100, 500) ^ 0xFFFFFF);
  f.refresh();
  platform::do_events();
  EXPECT_TRUE(log.regions.empty());
  // A change under it: it is painted over the new form picture.
  f.surface().set_pixel(590, 40, f.surface().get_pixel(590, 40) ^ 0xFFFFFF);
  f.refresh();
  platform::do_events();
  EXPECT_FALSE(log.regions.empty());
  f.remove(button);
  f.hide();
  platform::do_events();
}

TEST(Refresh, TheFormUnderAPictureIsShownWhenThePictureGoes) {
  FinestraPropria finestra;
  platform::Form& f = finestra.form();
  platform::PictureBox picture("Picture2");
  f.add(picture);
  picture.move(0, 0, 600, 242);
  f.show();
  f.refresh();
  platform::do_events();
  QWidget* canvas = qt(picture.widget())->parentWidget();
  auto log = std::make_unique<PaintLog>(canvas);
  PaintLog log_picture(qt(picture.widget()));
  // Drawn on the form under the picture: nothing to paint, neither the form nor the picture.
  f.surface().set_pixel(300, 100, f.surface().get_pixel(300, 100) ^ 0xFFFFFF);
  f.refresh();
  platform::do_events();
  EXPECT_TRUE(log->regions.empty());
  EXPECT_TRUE(log_picture.regions.empty());
  // The picture hidden: the form is painted there.
  picture.set_visible(false);
  platform::do_events();
  QRegion painted;
  for (const QRegion& r : log->regions) painted += r;
  EXPECT_TRUE(painted.contains(QPoint(300, 100)));
  log.reset();
  f.remove(picture);
  f.hide();
  platform::do_events();
}

TEST(Refresh, AButtonOverAPictureShowsTheStylesOwnPixelsInEveryState) {
  // The program's button and one of the toolkit's own, side by side over the same picture: a
  // pattern that repeats every 100 pixels across, with colours that blend visibly at the
  // buttons' rounded corners.
  FinestraPropria finestra;
  platform::Form& f = finestra.form();
  platform::PictureBox picture("Picture2");
  f.add(picture);
  picture.move(0, 0, 200, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      picture.surface().set_pixel(x, y, rgb((x % 100) * 2 + 30, y * 4, 255 - (x % 100) * 2));
  platform::CommandButton button("Command17");
  f.add(button);
  button.move(10, 20, 60, 24);
  button.set_caption("Continua");
  f.show();
  auto* kept = qobject_cast<QPushButton*>(qt(button.widget()));
  ASSERT_NE(kept, nullptr);
  auto* own = new QPushButton(QStringLiteral("Continua"), qt(picture.widget()));
  own->setAutoDefault(false);
  own->setGeometry(110, 20, 60, 24);
  own->show();
  picture.refresh();
  f.refresh();
  platform::do_events();
  QWidget* canvas = qt(picture.widget())->parentWidget();

  struct Caso {
    const char* what;
    void (*set)(QPushButton*);
  };
  const Caso casi[] = {
      {"as made", [](QPushButton*) {}},
      {"pressed", [](QPushButton* b) { b->setDown(true); }},
      {"released", [](QPushButton* b) { b->setDown(false); }},
      {"another text", [](QPushButton* b) { b->setText(QStringLiteral("Esci")); }},
      {"disabled", [](QPushButton* b) { b->setEnabled(false); }},
      {"enabled with the focus", [](QPushButton* b) {
         b->setEnabled(true);
         b->setFocus(Qt::OtherFocusReason);
       }},
      {"wider", [](QPushButton* b) { b->resize(80, 24); }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.what);
    c.set(kept);
    c.set(own);
    platform::do_events();
    const QImage a = canvas->grab(QRect(10, 20, 80, 24)).toImage();
    const QImage b = canvas->grab(QRect(110, 20, 80, 24)).toImage();
    ASSERT_EQ(a.size(), b.size());
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) differ += a.pixel(x, y) != b.pixel(x, y);
    EXPECT_EQ(differ, 0);
  }
  delete own;
  f.remove(button);
  f.remove(picture);
  f.hide();
  platform::do_events();
}

}  // namespace
