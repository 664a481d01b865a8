// The rich-text box gives the toolkit few short paragraphs whatever the shape of its text, keeping
// each character's format, and keeps what it was given whole.
#include "platform/rich_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <algorithm>
#include <string>

#include "platform/forms.h"
#include "platform/qt/native.h"
#include "support/temp_folder.h"

namespace {

// A character's format as a letter: bold, italic and coloured each a bit.
QChar formato(bool grassetto, bool corsivo, bool colorato) {
  return QChar(u'a' + (grassetto ? 1 : 0) + (corsivo ? 2 : 0) + (colorato ? 4 : 0));
}

// The text of a box's content without its line and paragraph ends, and the format of each of its
// characters: as given (`doc`) and as the toolkit holds it (`d`).
void testo_e_formati(const platform::RtfDocument& doc, bool rich, QString& testo, QString& formati) {
  for (const platform::RtfParagraph& p : doc.paragraphs)
    for (const platform::RtfRun& r : p.runs)
      for (QChar c : QString::fromStdString(r.text)) {
        if (c == QChar::LineSeparator) continue;
        testo += c;
        formati += rich ? formato(r.bold, r.italic, r.has_colour) : formato(false, false, false);
      }
}
void testo_e_formati(const QTextDocument& d, QString& testo, QString& formati) {
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
    for (auto f = b.begin(); !f.atEnd(); ++f) {
      const QTextCharFormat cf = f.fragment().charFormat();
      const QChar codice = formato(cf.font().bold(), cf.font().italic(), cf.hasProperty(QTextFormat::ForegroundBrush));
      for (QChar c : f.fragment().text()) {
        if (c == QChar::LineSeparator) continue;
        testo += c;
        formati += codice;
      }
    }
}

}  // namespace

TEST(RiquadroRtf, GivesTheToolkitShortParagraphsWhateverTheTextsShape) {
  halvico_test::TempFolder cartella;
  platform::RichTextBox box("RichTextBox1");
  platform::form1().add(box);
  box.move(0, 0, 800, 560);
  const bool form_visibile = platform::form1().visible();
  platform::form1().show();
  constexpr size_t n = size_t{1} << 20;
  const std::string intestazione = "{\\rtf1\\ansi{\\colortbl;\\red200\\green0\\blue0;}";
  std::string parole = intestazione;
  for (int i = 0; parole.size() < n; ++i)
    parole += i % 3 == 0 ? "{\\b grassetto} " : i % 3 == 1 ? "{\\i\\cf1 corsivo} " : "parola ";
  std::string senza_spazi = intestazione;
  for (int i = 0; senza_spazi.size() < n; ++i) senza_spazi += i % 2 == 0 ? "{\\b xxxxxxxxxx}" : "yyyyyyyyyyy";
  std::string righe = intestazione;
  while (righe.size() < n) righe += "r\\b s\\b0\\line ";
  std::string paragrafi_brevi = intestazione;
  for (int i = 0; paragrafi_brevi.size() < n; ++i) paragrafi_brevi += i % 2 == 0 ? "Riga\\par " : "{\\b Riga}\\par ";
  std::string righe_semplici;
  while (righe_semplici.size() < n) righe_semplici += "Riga di un documento\r\n";
  struct Caso {
    const char* nome;
    std::string testo;
    bool rtf;
    bool un_paragrafo = true;
  };
  const Caso casi[] = {
      {"RTF, one paragraph of words in format runs", parole + "}", true},
      {"RTF, one paragraph without a blank", senza_spazi + "}", true},
      {"RTF, one paragraph of broken lines", righe + "}", true},
      {"RTF, short paragraphs", paragrafi_brevi + "}", true, false},
      {"plain, one line", std::string(n, 'x'), false},
      {"plain, short lines", righe_semplici.substr(0, n), false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    if (c.rtf) {
      cartella.write("nota.rtf", c.testo);
      ASSERT_TRUE(box.load_file(cartella.path() + "/nota.rtf"));
      if (c.un_paragrafo) {
        ASSERT_EQ(box.document().paragraphs.size(), 1u);  // the box keeps the paragraph whole
      }
    } else {
      box.set_text(c.testo);
      EXPECT_EQ(box.text(), c.testo);
    }
    auto* w = qobject_cast<QTextEdit*>(platform::qt(box.widget()));
    ASSERT_NE(w, nullptr);
    const QTextDocument* d = w->document();
    // Held before anything lays the text out.
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
      ASSERT_LE(b.length() - 1, 2048) << b.blockNumber();
      ASSERT_LE(b.text().count(QChar(QChar::LineSeparator)), 256) << b.blockNumber();
    }
    // Short paragraphs joined, as long lines are cut: the toolkit holds few paragraphs, each of many
    // characters or many lines.
    EXPECT_LE(d->blockCount(), d->characterCount() / 256 + 1);
    // Every character in its order and its format.
    QString atteso, formati_attesi, visto, formati_visti;
    testo_e_formati(box.document(), box.rich(), atteso, formati_attesi);
    testo_e_formati(*d, visto, formati_visti);
    EXPECT_EQ(visto, atteso);
    EXPECT_EQ(formati_visti, formati_attesi);
    EXPECT_GT(atteso.size(), static_cast<qsizetype>(n / 8));
    // The caret at the start of the new content, selecting nothing; the box taking focus has the
    // toolkit lay out the content's first lines, not the whole of it.
    EXPECT_EQ(w->textCursor().position(), 0);
    EXPECT_FALSE(w->textCursor().hasSelection());
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(w, &focus);
    qsizetype impaginati = 0;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
      if (b.layout()->lineCount() > 0) impaginati += b.length();
    EXPECT_LE(impaginati, 65536);
  }
  // A paragraph of words is cut after a blank, so that the cut reads as the line's wrap; the plain
  // text read back and printed is the paragraph whole.
  cartella.write("nota.rtf", parole.substr(0, 10000) + "}");
  ASSERT_TRUE(box.load_file(cartella.path() + "/nota.rtf"));
  auto* w = qobject_cast<QTextEdit*>(platform::qt(box.widget()));
  ASSERT_NE(w, nullptr);
  EXPECT_GT(w->document()->blockCount(), 1);
  for (QTextBlock b = w->document()->begin(); b.next().isValid(); b = b.next())
    EXPECT_TRUE(b.text().endsWith(QLatin1Char(' '))) << b.blockNumber();
  EXPECT_EQ(box.text().find("\r\n"), std::string::npos);
  platform::form1().remove(box);
  platform::form1().set_visible(form_visibile);
}
