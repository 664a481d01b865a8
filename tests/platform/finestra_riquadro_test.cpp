// A frame made a dialog stands in a window of its own over the main window, titled and filled with
// its background, placed from the main window's client area, and passes the keys its fields do not
// take to the main window; the standard buttons of the toolkit's boxes read in Italian.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/qt/buttons.h"
#include "platform/qt/native.h"

namespace {

TEST(FinestraRiquadro, AFrameMadeADialogStandsInAWindowOfItsOwnOverTheForm) {
  platform::Form& f = platform::form1();
  platform::Frame riquadro("Frame5");
  platform::TextBox ore("Text2");
  riquadro.set_caption("Imposta orario");
  riquadro.set_dialog(true);
  riquadro.set_back_color(0xF0F0F0);
  riquadro.set_visible(false);
  f.add(riquadro);
  riquadro.add(ore);
  riquadro.move(250, 310, 300, 140);
  ore.move(30, 48, 100, 24);
  f.show();
  riquadro.set_visible(true);
  platform::do_events();

  QWidget* finestra = qt(riquadro.widget());
  ASSERT_NE(finestra, nullptr);
  EXPECT_TRUE(finestra->isWindow());
  EXPECT_TRUE(finestra->isVisible());
  EXPECT_EQ(finestra->windowTitle().toStdString(), "Imposta orario");
  EXPECT_TRUE(finestra->autoFillBackground());
  EXPECT_EQ(finestra->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));
  // Placed from the main window's client area, the size the frame gives.
  QWidget* area = static_cast<QMainWindow*>(qt(f.widget()))->centralWidget();
  EXPECT_EQ(finestra->geometry().topLeft(), area->mapToGlobal(QPoint(250, 310)));
  EXPECT_EQ(finestra->size(), QSize(300, 140));
  // Its field stays inside it.
  EXPECT_EQ(qt(ore.widget())->window(), finestra);

  // A key the dialog does not take goes to the main window's key handler.
  std::vector<int> tasti;
  f.on_key_down = [&](int k, int) { tasti.push_back(k); };
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(finestra, &esc);
  EXPECT_EQ(tasti, std::vector<int>{platform::VK_ESCAPE});
  f.on_key_down = nullptr;

  // An ordinary frame stays a child of the window.
  riquadro.set_dialog(false);
  EXPECT_FALSE(qt(riquadro.widget())->isWindow());
  f.remove(riquadro);
  f.hide();
}

TEST(FinestraRiquadro, TheStandardButtonsReadInItalian) {
  QMessageBox box;
  for (QMessageBox::StandardButton b :
       {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Retry,
        QMessageBox::Ignore})
    box.addButton(b);
  platform::italian_buttons(box);
  std::vector<std::string> testi;
  for (QAbstractButton* b : box.buttons()) testi.push_back(b->text().toStdString());
  std::sort(testi.begin(), testi.end());
  EXPECT_EQ(testi,
            (std::vector<std::string>{"Annulla", "Ignora", "No", "OK", "Riprova", "S\xC3\xAC"}));
}

}  // namespace
