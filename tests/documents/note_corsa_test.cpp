// The scenario's notes in RTF as large as a rich-text document may be, in one paragraph, opened from
// the Informazioni menu of the running program: they show whole, laid out by the rich-text window in
// short paragraphs, with the caret at their start selecting nothing; notes one byte larger are refused with their box, and the view stays.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/testi.h"
#include "documents/file_documenti.h"
#include "platform/boxes.h"
#include "platform/qt/native.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/scripted_boxes.h"

TEST(NoteCorsa, NotesOfOneParagraphAtTheLimitShowAndOneByteMoreIsRefused) {
  halvico_test::CartellaProgramma cartella;
  const std::string intestazione = "{\\rtf1\\ansi {\\b Note} ";
  std::string corpo;
  while (corpo.size() < dimensione_massima_documento_rtf) corpo += "del percorso ";
  corpo.resize(dimensione_massima_documento_rtf - intestazione.size() - 1);
  const std::string note = intestazione + corpo + "}";
  ASSERT_EQ(note.size(), dimensione_massima_documento_rtf);
  const std::string file_note = "scenari/Prato_Vaiano_544_note.rtf";
  cartella.write(file_note, note);
  halvico_test::ScriptedBoxes riquadri;
  halvico_test::ProgrammaProva programma;

  bool mostrate = false, intere = false;
  qsizetype paragrafo_piu_lungo = 0;
  int paragrafi = 0;
  std::vector<std::string> riquadri_rifiuto;
  bool vista_dopo_rifiuto = false, note_dopo_rifiuto = true;
  bool selezione = true;
  // The notes opened on a frame of the drive; the run waits while they show, so the user looks at
  // them a moment later (the window shown, with the focus), closes them and opens them again grown
  // by one byte.
  int fotogrammi = 0, sguardi = 0;
  bool aperte = false, finito = false;
  halvico_test::UtenteProva utente(10, [&] {
    if (!aperte || finito || ++sguardi < 2) return;
    ControlliForm1& f = controlli_form1();
    // The window's caret selects nothing (a selection of the whole would have the toolkit lay all of
    // it out at once to show it when the window takes the focus).
    if (auto* w = qobject_cast<QTextEdit*>(platform::qt(f.RichTextBox1.widget())))
      selezione = w->textCursor().hasSelection();
    f.Command20.click();
    // The notes grown by one byte while the program runs.
    cartella.write(file_note, note + " ");
    platform::clear_shown_boxes();
    f.informazioni_.click();
    f.note_percorso.click();
    for (const platform::BoxRecord& r : riquadri.shown()) riquadri_rifiuto.push_back(r.text);
    vista_dopo_rifiuto = f.Picture2.visible();
    note_dopo_rifiuto = f.RichTextBox1.visible();
    f.continua_.click();
    finito = true;
  });
  programma.guida([&] {
    ControlliForm1& f = controlli_form1();
    if (++fotogrammi < 5 || aperte) return !finito;
    f.informazioni_.click();
    f.note_percorso.click();
    aperte = true;
    mostrate = f.RichTextBox1.visible() && f.RichTextBox1.rich();
    intere = f.RichTextBox1.text() == "Note " + corpo;
    if (auto* w = qobject_cast<QTextEdit*>(platform::qt(f.RichTextBox1.widget()))) {
      paragrafi = w->document()->blockCount();
      for (QTextBlock b = w->document()->begin(); b.isValid(); b = b.next())
        paragrafo_piu_lungo = std::max<qsizetype>(paragrafo_piu_lungo, b.length() - 1);
    }
    return true;
  });
  EXPECT_TRUE(finito);
  EXPECT_TRUE(mostrate);
  EXPECT_TRUE(intere);
  EXPECT_LE(paragrafo_piu_lungo, 2048);
  EXPECT_GE(paragrafi, static_cast<int>(dimensione_massima_documento_rtf / 2048));
  EXPECT_FALSE(selezione);
  EXPECT_EQ(riquadri_rifiuto, std::vector<std::string>{" 13 " + testo(590) + "\r\n" + cartella.path() +
                                                       "/scenari/Prato_Vaiano_544_note.rtf"});
  EXPECT_TRUE(vista_dopo_rifiuto);
  EXPECT_FALSE(note_dopo_rifiuto);
}
