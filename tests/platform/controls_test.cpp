#include "platform/controls.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/qt/native.h"
#include "support/temp_folder.h"

namespace {

using platform::ComboBox;

// A combo box with three rows and a log of its Click events.
struct ComboFixture : testing::Test {
  ComboBox combo{"Combo_rotabili_tipo"};
  std::vector<std::string> clicks;  // the text at each Click
  void SetUp() override {
    combo.add_item("Vettura");
    combo.add_item("Carro");
    combo.add_item("Locomotiva");
    combo.on_click = [this] { clicks.push_back(combo.text()); };
  }
};

TEST_F(ComboFixture, ListIndexFromCodeRaisesClickAtOnceUnlessAlreadySelected) {
  combo.set_list_index(1);
  ASSERT_EQ(clicks, (std::vector<std::string>{"Carro"}));  // synchronous, text already set
  combo.set_list_index(1);
  EXPECT_EQ(clicks.size(), 1u);  // the same row: no Click
  combo.set_list_index(2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Carro", "Locomotiva"}));
  EXPECT_EQ(combo.list_index(), 2);
}

TEST_F(ComboFixture, ClickHandlersCascade) {
  // A handler that sets another list from code: the second Click runs inside the first.
  ComboBox second("Combo_rotabili");
  second.add_item("A");
  second.add_item("B");
  std::vector<std::string> order;
  second.on_click = [&] { order.push_back("second " + second.text()); };
  combo.on_click = [&] {
    order.push_back("first begins");
    second.set_list_index(combo.list_index() == 0 ? 0 : 1);
    order.push_back("first ends");
  };
  combo.set_list_index(0);
  combo.set_list_index(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first begins", "second A", "first ends", "first begins",
                                             "second B", "first ends"}));
}

TEST_F(ComboFixture, NoSelectionAndOutOfRangeIndexes) {
  combo.set_list_index(0);
  combo.set_list_index(-1);
  EXPECT_EQ(combo.list_index(), -1);
  EXPECT_EQ(combo.text(), "");
  EXPECT_EQ(clicks.size(), 1u);  // clearing the selection is no Click
  combo.set_list_index(3);
  combo.set_list_index(-2);
  EXPECT_EQ(combo.list_index(), -1);  // ignored
  EXPECT_EQ(combo.list(7), "");
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ComboFixture, TextIsIndependentOfTheRows) {
  combo.set_list_index(0);
  combo.set_text("Dischi");
  EXPECT_EQ(combo.text(), "Dischi");
  EXPECT_EQ(combo.list_index(), 0);
  EXPECT_EQ(combo.list(0), "Vettura");
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ComboFixture, ClearAddAndRemoveKeepTheSelectionRight) {
  combo.set_list_index(1);
  combo.add_item("Prima", 0);  // inserted before the selected row
  EXPECT_EQ(combo.list_index(), 2);
  EXPECT_EQ(combo.list(2), "Carro");
  combo.remove_item(0);
  EXPECT_EQ(combo.list_index(), 1);
  combo.remove_item(1);  // the selected row goes
  EXPECT_EQ(combo.list_index(), -1);
  EXPECT_EQ(combo.list_count(), 2);
  combo.clear();
  EXPECT_EQ(combo.list_count(), 0);
  EXPECT_EQ(combo.list_index(), -1);
  EXPECT_EQ(combo.text(), "");
}

TEST_F(ComboFixture, WidgetFollowsTheModelAndUserChoiceIsAClick) {
  platform::Form& f = platform::form1();
  f.add(combo);
  auto* w = qobject_cast<QComboBox*>(qt(combo.widget()));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->count(), 3);
  combo.set_list_index(2);
  EXPECT_EQ(w->currentIndex(), 2);
  EXPECT_EQ(clicks.size(), 1u);  // the widget following does not Click again
  // The user picks row 0 in the drop-down.
  emit w->activated(0);
  EXPECT_EQ(combo.list_index(), 0);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Locomotiva", "Vettura"}));
  f.remove(combo);
  EXPECT_EQ(combo.widget(), nullptr);
}

// Rows added while the widget exists go into it one by one: the widget shows the same rows and
// the same selection as the model, and a list without a selection gets none from an added row.
TEST_F(ComboFixture, RowsAddedToAShownListReachTheWidget) {
  platform::Form& f = platform::form1();
  ComboBox vuota("Combo_642");
  f.add(vuota);
  f.add(combo);
  auto* w = qobject_cast<QComboBox*>(qt(combo.widget()));
  auto* wv = qobject_cast<QComboBox*>(qt(vuota.widget()));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(wv, nullptr);
  vuota.add_item("(ALE + SP)");
  vuota.add_item("(ALE + R + SP)");
  EXPECT_EQ(wv->count(), 2);
  EXPECT_EQ(wv->currentIndex(), -1);
  combo.set_list_index(1);
  combo.add_item("Prima", 0);
  combo.add_item("Mezzo", 2);
  combo.add_item("Ultima");
  std::vector<std::string> righe;
  for (int i = 0; i < w->count(); ++i) righe.push_back(w->itemText(i).toStdString());
  EXPECT_EQ(righe, (std::vector<std::string>{"Prima", "Vettura", "Mezzo", "Carro", "Locomotiva", "Ultima"}));
  EXPECT_EQ(combo.list_index(), 3);
  EXPECT_EQ(w->currentIndex(), 3);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Carro"}));  // adding rows is no Click
  f.remove(combo);
  f.remove(vuota);
}

// A file list box over a folder of scenario-like files, with a log of its events.
struct FileListFixture : testing::Test {
  halvico_test::TempFolder cartella;
  platform::FileListBox lista{"File1"};
  std::vector<std::string> eventi;  // "click <name>" / "dbl <name>"
  void SetUp() override {
    for (const char* nome : {"Rassegna_2117.si3", "Prato_Vaiano_544.SI3", "Vecchia_1.sim",
                             "Rassegna_2117.da3", "Rassegna_2117_note.txt", "senza_estensione"})
      cartella.write(std::string("scenari/") + nome, "x");
    cartella.write("scenari/sotto.si3/dentro.si3", "x");  // a folder is not listed
    lista.on_click = [this] { eventi.push_back("click " + lista.file_name()); };
    lista.on_dbl_click = [this] { eventi.push_back("dbl " + lista.file_name()); };
  }
};

// The pattern's parts each add their names, regardless of case; the folder is a path as the system
// writes it, resolved without regard to case.
TEST_F(FileListFixture, ListsTheNamesMatchingAnyPartOfThePatternSorted) {
  lista.set_pattern("*.sim;*.si3");
  lista.set_path(cartella.path() + "\\SCENARI");
  std::vector<std::string> nomi;
  for (int i = 0; i < lista.list_count(); ++i) nomi.push_back(lista.list(i));
  EXPECT_EQ(nomi, (std::vector<std::string>{"Prato_Vaiano_544.SI3", "Rassegna_2117.si3", "Vecchia_1.sim"}));
  EXPECT_EQ(lista.list_index(), -1);
  EXPECT_EQ(lista.file_name(), "");
  EXPECT_EQ(lista.list(3), "");
  // A name matching two parts is listed once; a missing folder lists nothing.
  lista.set_pattern("*.si3;Rassegna*");
  EXPECT_EQ(lista.list_count(), 4);
  lista.set_path(cartella.path() + "\\manca");
  EXPECT_EQ(lista.list_count(), 0);
  EXPECT_TRUE(eventi.empty());
}

TEST_F(FileListFixture, SelectionClickAndDoubleClick) {
  lista.set_pattern("*.sim;*.si3");
  lista.set_path(cartella.path() + "\\scenari");
  lista.set_list_index(1);
  lista.set_list_index(1);  // already selected: no Click
  lista.set_list_index(7);  // outside: ignored
  EXPECT_EQ(lista.file_name(), "Rassegna_2117.si3");
  lista.user_click(1);  // a user's click repeats the Click
  lista.user_double_click(2);
  lista.user_double_click(5);  // no such row
  EXPECT_EQ(eventi, (std::vector<std::string>{"click Rassegna_2117.si3", "click Rassegna_2117.si3",
                                              "click Vecchia_1.sim", "dbl Vecchia_1.sim"}));
  // A file made later appears when the list is read again, the selection kept by name.
  cartella.write("scenari/Alfa_1.si3", "x");
  lista.refresh_list();
  EXPECT_EQ(lista.list(0), "Alfa_1.si3");
  EXPECT_EQ(lista.file_name(), "Vecchia_1.sim");
  // A new pattern reads the folder again and clears the selection.
  lista.set_pattern("*.da3");
  EXPECT_EQ(lista.list_count(), 1);
  EXPECT_EQ(lista.file_name(), "");
}

TEST_F(FileListFixture, WidgetFollowsTheListAndTheUsersChoice) {
  platform::Form& f = platform::form1();
  lista.set_pattern("*.sim;*.si3");
  lista.set_path(cartella.path() + "\\scenari");
  f.add(lista);
  auto* w = qobject_cast<QListWidget*>(qt(lista.widget()));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->count(), 3);
  EXPECT_EQ(w->item(2)->text().toStdString(), "Vecchia_1.sim");
  lista.set_list_index(0);
  EXPECT_EQ(w->currentRow(), 0);
  // The user moves to row 1 and double-clicks it.
  w->setCurrentRow(1);
  emit w->itemDoubleClicked(w->item(1));
  EXPECT_EQ(eventi, (std::vector<std::string>{"click Prato_Vaiano_544.SI3", "click Rassegna_2117.si3",
                                              "dbl Rassegna_2117.si3"}));
  lista.set_pattern("*.da3");
  EXPECT_EQ(w->count(), 1);
  EXPECT_EQ(w->currentRow(), -1);
  f.remove(lista);
  EXPECT_EQ(lista.widget(), nullptr);
}

TEST(Controls, CheckBoxValueFromCodeAndUserRaisesClickOnChange) {
  platform::CheckBox check("Check_condotta_principale");
  int clicks = 0;
  check.on_click = [&] { ++clicks; };
  check.set_value(1);
  check.set_value(1);
  EXPECT_EQ(clicks, 1);
  platform::form1().add(check);
  auto* w = qobject_cast<QCheckBox*>(qt(check.widget()));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isChecked());
  w->click();  // the user clears it
  EXPECT_EQ(check.value(), 0);
  EXPECT_EQ(clicks, 2);
}

TEST(Controls, OptionButtonsOfOneContainerFormAGroup) {
  platform::Frame frame("Frame4");
  std::vector<std::unique_ptr<platform::OptionButton>> options;
  std::vector<int> clicks(3, 0);
  for (int i = 0; i < 3; ++i) {
    options.push_back(std::make_unique<platform::OptionButton>("Option1"));
    frame.add(*options.back());
    options.back()->on_click = [&clicks, i] { ++clicks[i]; };
  }
  platform::OptionButton elsewhere("Option2");  // another container: not in the group
  platform::form1().add(elsewhere);
  elsewhere.set_value(true);
  options[0]->set_value(true);
  options[2]->set_value(true);
  EXPECT_FALSE(options[0]->value());
  EXPECT_TRUE(options[2]->value());
  EXPECT_TRUE(elsewhere.value());
  EXPECT_EQ(clicks, (std::vector<int>{1, 0, 1}));
  options[2]->set_value(true);  // already on: no Click
  EXPECT_EQ(clicks[2], 1);
}

TEST(Controls, TextBoxChangeAndMultiLineText) {
  platform::TextBox text("Text1");
  text.set_multi_line(true);
  text.set_locked(true);
  int changes = 0;
  text.on_change = [&] { ++changes; };
  platform::form1().add(text);
  text.set_text("riga uno\r\nriga due \xE0");
  text.set_text("riga uno\r\nriga due \xE0");
  EXPECT_EQ(changes, 1);
  auto* w = qobject_cast<QPlainTextEdit*>(qt(text.widget()));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->toPlainText(), QString::fromUtf8("riga uno\nriga due \xC3\xA0"));
  EXPECT_TRUE(w->isReadOnly());
  // Switching the style remakes the widget under the same parent.
  text.set_multi_line(false);
  auto* line = qobject_cast<QLineEdit*>(qt(text.widget()));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(text.text(), "riga uno\r\nriga due \xE0");
}

// A read-only text of any shape reaches the toolkit as paragraphs of at most 2048 characters and
// 256 lines, each laid out whole: its lines joined, a longer line cut (after a blank near the cut
// when it has one), and every character shown in its order. An editable box keeps a paragraph a line.
TEST(Controls, AReadOnlyTextBoxGivesTheToolkitShortParagraphsWhateverTheTextsShape) {
  platform::TextBox text("Text1");
  text.set_multi_line(true);
  text.set_locked(true);
  text.set_scroll_bars(2);
  platform::form1().add(text);
  constexpr size_t n = size_t{1} << 20;
  std::string parole;
  while (parole.size() < n) parole += "parola ";
  std::string righe;
  while (righe.size() < n) righe += "Riga di un documento\r\n";
  struct Caso {
    const char* nome;
    std::string testo;
  };
  const Caso casi[] = {
      {"one line without blanks", std::string(n, 'x')},
      {"one line of words", parole.substr(0, n)},
      {"short lines", righe.substr(0, n)},
      {"empty lines", std::string(n, '\n')},
      {"empty CR LF lines", [&] {
         std::string t;
         for (size_t i = 0; i < n / 2; ++i) t += "\r\n";
         return t;
       }()},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    text.set_text(c.testo);
    auto* w = qobject_cast<QPlainTextEdit*>(qt(text.widget()));
    ASSERT_NE(w, nullptr);
    const QTextDocument* d = w->document();
    qsizetype piu_lungo = 0;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) piu_lungo = std::max<qsizetype>(piu_lungo, b.length() - 1);
    EXPECT_LE(piu_lungo, 2048);
    const auto fini_riga = std::count(c.testo.begin(), c.testo.end(), '\n') +
                           std::count(c.testo.begin(), c.testo.end(), '\r');
    EXPECT_LE(d->blockCount(), static_cast<int>(n / (2048 - 256) + static_cast<size_t>(fini_riga) / 256) + 2);
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
      ASSERT_LE(b.text().count(QChar(QChar::LineSeparator)), 256) << b.blockNumber();
    // Every character in its order, line ends as line ends.
    QString atteso = QString::fromLatin1(c.testo);
    atteso.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    EXPECT_EQ(w->toPlainText().remove(QLatin1Char('\n')), atteso);
    // Lines shorter than a paragraph are shown as they are, none cut.
    if (c.testo.find("xxxx") == std::string::npos && c.testo.find("parola") == std::string::npos) {
      QString righe_attese = QString::fromLatin1(c.testo);
      righe_attese.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      EXPECT_EQ(w->toPlainText(), righe_attese);
    }
    EXPECT_EQ(text.text(), c.testo);
  }
  // A line of words is cut after a blank, so that the cut reads as the line's wrap.
  text.set_text(parole.substr(0, 10000));
  auto* w = qobject_cast<QPlainTextEdit*>(qt(text.widget()));
  ASSERT_NE(w, nullptr);
  EXPECT_GT(w->document()->blockCount(), 1);
  for (QTextBlock b = w->document()->begin(); b.next().isValid(); b = b.next())
    EXPECT_TRUE(b.text().endsWith(QLatin1Char(' '))) << b.blockNumber();
  // Editable, the box holds a paragraph a line, as typed.
  text.set_locked(false);
  text.set_text("uno\r\ndue");
  EXPECT_EQ(w->document()->blockCount(), 2);
  EXPECT_EQ(w->toPlainText(), QStringLiteral("uno\ndue"));
}

TEST(Controls, ScrollBarKeepsItsValueInRange) {
  platform::ScrollBar bar(true, "VScroll1");
  std::vector<int> changes;
  bar.on_change = [&] { changes.push_back(bar.value()); };
  bar.set_max(1000);
  bar.set_value(1500);
  EXPECT_EQ(bar.value(), 1000);
  bar.set_value(-3);
  EXPECT_EQ(bar.value(), 0);
  bar.set_value(400);
  bar.set_max(300);  // the value follows the new maximum
  EXPECT_EQ(bar.value(), 300);
  EXPECT_EQ(changes, (std::vector<int>{1000, 0, 400, 300}));
  platform::form1().add(bar);
  auto* w = qobject_cast<QScrollBar*>(qt(bar.widget()));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->maximum(), 300);
  EXPECT_EQ(w->value(), 300);
  // The user clicks the bar: Change; dragging the thumb: Scroll.
  int scrolls = 0;
  bar.on_scroll = [&] { ++scrolls; };
  w->setValue(100);
  EXPECT_EQ(bar.value(), 100);
  EXPECT_EQ(changes.back(), 100);
  w->setSliderDown(true);
  w->setValue(120);
  EXPECT_EQ(scrolls, 1);
  EXPECT_EQ(changes.back(), 100);
  w->setSliderDown(false);
  EXPECT_EQ(changes.back(), 120);
}

TEST(Controls, PropertiesReachTheWidgetAndContainersNest) {
  platform::Form& f = platform::form1();
  platform::Frame frame("Frame6");
  platform::CommandButton button("Command5");
  platform::Label label("Label1");
  frame.add(button);  // before the frame is on the form: no widget yet
  EXPECT_EQ(qt(button.widget()), nullptr);
  f.add(frame);
  ASSERT_NE(qt(button.widget()), nullptr);
  EXPECT_EQ(qt(button.widget())->parentWidget(), qt(frame.widget()));
  button.move(10, 20, 71, 24);
  button.set_caption("Annulla");
  button.set_enabled(false);
  EXPECT_EQ(qt(button.widget())->geometry(), QRect(10, 20, 71, 24));
  EXPECT_EQ(qobject_cast<QPushButton*>(qt(button.widget()))->text(), QStringLiteral("Annulla"));
  EXPECT_FALSE(qt(button.widget())->isEnabled());
  int clicks = 0;
  button.on_click = [&] { ++clicks; };
  button.set_enabled(true);
  qobject_cast<QPushButton*>(qt(button.widget()))->click();
  button.click();
  EXPECT_EQ(clicks, 2);
  // An auto-sized label takes its caption's size.
  f.add(label);
  label.set_font_name("arial");
  label.set_font_size(10);
  label.set_auto_size(true);
  label.set_caption("Velocit\xE0");
  int short_width = label.width();
  label.set_caption("Velocit\xE0 massima consentita");
  EXPECT_GT(short_width, 10);
  EXPECT_GT(label.width(), short_width);
  EXPECT_EQ(qobject_cast<QLabel*>(qt(label.widget()))->text(), QString::fromUtf8("Velocit\xC3\xA0 massima consentita"));
  // A control going away leaves its container.
  {
    platform::Label gone("Label2");
    frame.add(gone);
    EXPECT_EQ(frame.children().size(), 2u);
  }
  EXPECT_EQ(frame.children().size(), 1u);
}

TEST(Controls, PictureSurfaceFollowsTheControlSize) {
  platform::PictureBox picture("Picture2");
  picture.move(0, -136, 600, 378);
  EXPECT_EQ(picture.surface().width(), 600);
  EXPECT_EQ(picture.surface().height(), 378);
  picture.set_height(242);
  EXPECT_EQ(picture.surface().height(), 242);
  EXPECT_FALSE(picture.load_picture("/nonexistent/folder/view.bmp"));
  EXPECT_EQ(picture.width(), 600);
}

// A small bitmap written by the toolkit: 3 x 2 pixels, the top-left one red.
std::string write_bitmap(const halvico_test::TempFolder& dir, const char* name) {
  QImage img(3, 2, QImage::Format_RGB32);
  img.fill(QColor(0, 0, 255));
  img.setPixel(0, 0, qRgb(255, 0, 0));
  std::string path = dir.path() + "/" + name;
  EXPECT_TRUE(img.save(QString::fromStdString(path), "BMP"));
  return path;
}

TEST(Controls, PictureLoadTakesThePictureSizeWithAutoSize) {
  halvico_test::TempFolder dir;
  std::string file = write_bitmap(dir, "comandi.bmp");
  platform::PictureBox panel("Picture_comandi");
  panel.set_auto_size(true);
  ASSERT_TRUE(panel.load_picture(dir.path() + "\\COMANDI.BMP"));
  EXPECT_EQ(panel.width(), 3);
  EXPECT_EQ(panel.height(), 2);
  EXPECT_EQ(panel.surface().get_pixel(0, 0), platform::rgb(255, 0, 0));
  EXPECT_EQ(panel.surface().get_pixel(2, 1), platform::rgb(0, 0, 255));
  // Without AutoSize the control keeps its size and the picture sits at the top left.
  platform::PictureBox fixed("Picture3");
  fixed.move(0, 0, 10, 10);
  fixed.surface().back_color = platform::rgb(0, 255, 0);
  ASSERT_TRUE(fixed.load_picture(file));
  EXPECT_EQ(fixed.width(), 10);
  EXPECT_EQ(fixed.surface().get_pixel(0, 0), platform::rgb(255, 0, 0));
  EXPECT_EQ(fixed.surface().get_pixel(5, 5), platform::rgb(0, 255, 0));
}

TEST(Controls, ImageLoadsPictureFilesAndKeepsTheOldOneOnFailure) {
  halvico_test::TempFolder dir;
  write_bitmap(dir, "attesa.bmp");
  platform::Image image("Image2");
  ASSERT_TRUE(image.load_picture(dir.path() + "\\Attesa.bmp"));
  EXPECT_EQ(image.width(), 3);
  EXPECT_EQ(image.height(), 2);
  dir.write("rotto.bmp", "BM not a bitmap");
  EXPECT_FALSE(image.load_picture(dir.path() + "\\rotto.bmp"));
  EXPECT_FALSE(image.load_picture(dir.path() + "\\mancante.jpg"));
  EXPECT_TRUE(image.has_picture());
  EXPECT_EQ(image.picture_width(), 3);
}

}  // namespace

namespace {

TEST(Controls, ScriptedMouseReachesControlsAsTheUsersDoes) {
  platform::Form& f = platform::form1();
  platform::CommandButton button("Command17");
  platform::PictureBox panel("Picture_comandi");
  f.add(button);
  f.add(panel);
  button.move(582, 30, 18, 22);
  panel.move(597, 0, 200, 300);
  int clicks = 0;
  button.on_click = [&] { ++clicks; };
  std::vector<std::string> log;
  panel.on_mouse_down = [&](int b, int s, float x, float y) {
    log.push_back("down " + std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(int(x)) + "," +
                  std::to_string(int(y)));
  };
  panel.on_mouse_up = [&](int b, int, float, float) { log.push_back("up " + std::to_string(b)); };
  panel.on_mouse_move = [&](int b, int, float, float y) {
    log.push_back("move " + std::to_string(b) + " " + std::to_string(int(y)));
  };
  button.send_mouse(platform::Control::MouseAction::Down, platform::kLeftButton, 0, 5, 5);
  button.send_mouse(platform::Control::MouseAction::Up, platform::kLeftButton, 0, 5, 5);
  EXPECT_EQ(clicks, 1);  // a press and a release on a button are its Click
  panel.send_mouse(platform::Control::MouseAction::Down, platform::kRightButton, platform::kShiftMask, 12, 40);
  panel.send_mouse(platform::Control::MouseAction::Move, platform::kRightButton, 0, 12, 60);
  panel.send_mouse(platform::Control::MouseAction::Up, platform::kRightButton, 0, 12, 60);
  EXPECT_EQ(log, (std::vector<std::string>{"down 2 1 12,40", "move 2 60", "up 2"}));
  // Without a widget the events are raised directly.
  platform::PictureBox alone("Picture13");
  int downs = 0;
  alone.on_mouse_down = [&](int, int, float, float) { ++downs; };
  alone.send_mouse(platform::Control::MouseAction::Down, 1, 0, 0, 0);
  EXPECT_EQ(downs, 1);
}

}  // namespace
