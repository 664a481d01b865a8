// The help menu's text window: which file each command shows and in which control, the notes of a
// scenario, names from the scenario's files kept inside the program folder, the close button and
// printing.
#include "shell/finestre_testi.h"

#include <gtest/gtest.h>

#include <string>

#include "documents/file_documenti.h"
#include "documents/stato_documenti.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/printing.h"
#include "shell/crea_controlli.h"
#include "shell/finestre.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/cartella_programma.h"
#include "support/scripted_boxes.h"
#include "support/temp_folder.h"
#include "support/testo_prova.h"

namespace {

using halvico_test::CartellaProgramma;

// Two paragraphs, the first with a bold word. The plain text expected from it has one line break
// between them and none after the last \par.
const char kRtfNote[] = "{\\rtf1\\ansi {\\b Note} del percorso\\par seconda riga\\par}";

// Prepares a laid-out window and a program folder where each help file holds a different short
// text, so the text on show tells which file was opened.
class FinestreTesti : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(cartella_.path() + "/help/testi.dat");
    crea_controlli();
    // The window laid out as at start-up: the text window's font and place.
    platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
    // Needs both the controls and the screen set above: it places the first according to the
    // second.
    sistema_finestre();
    StatoCorsa& s = stato_corsa;
    s.cartella_programma = cartella_.path();
    // The route and train names make up the name of the notes: Linea and 100 give Linea_100_note.
    s.nome_percorso = "Linea";
    s.nome_treno = "100";
    s.tipo_mezzo = "444R";
    // Prints go to a file in a temporary folder, so the tests need no printer.
    platform::set_print_to_file(pdf_.path() + "/stampa.pdf");
    cartella_.write("help/istruzioni brevi.rtf", "{\\rtf1 {\\b Istruzioni} brevi}");
    cartella_.write("help/manuale Corvalt.rtf", "{\\rtf1 Manuale}");
    cartella_.write("help/manuale Corvaltb.rtf", "{\\rtf1 Manuale del banco}");
    cartella_.write("444r/banco_tasti_444r.txt", "tasti del banco\r\n");
  }
  // The controls are shared by the tests, so a text left open is closed.
  void TearDown() override { Command20_Click(); }

  CartellaProgramma cartella_;
  halvico_test::TempFolder pdf_;
};

// The text shown (plain or rich) stands clear of the print and close buttons, from under them to
// the foot of the text area, so that no line goes under them at any scroll.
void verifica_testo_sotto_i_pulsanti(const platform::Control& testo) {
  // Passes for a button wholly to one side of the text or wholly above it. Command9 spans 633 to
  // 704 across and ends at 27 (3 + 24), so a text as wide as the window must start at 27 or lower.
  // The start-up layout puts Text1 at 25, which would fail: showing a text has to move it down.
  const ControlliForm1& f = controlli_form1();
  for (const platform::CommandButton* b : {&f.Command9, &f.Command20}) {
    const bool accanto = b->left() >= testo.left() + testo.width() || b->left() + b->width() <= testo.left();
    const bool sopra = b->top() + b->height() <= testo.top();
    EXPECT_TRUE(accanto || sopra) << b->name() << " covers " << testo.name() << " at " << testo.top();
  }
  // Moving the top down must shorten the text by as much: its foot stays at 603 (578 + 25).
  EXPECT_EQ(testo.top() + testo.height(), stato_corsa.altezza_area_testi + 25) << testo.name();
}

}  // namespace

TEST_F(FinestreTesti, NoteDelloScenario) {
  struct Caso {
    bool rtf, txt;
    bool rich_visibile;
    const char* testo;
  };
  // When both files exist the rich one wins; the plain one is used only without it. With neither,
  // an empty plain text opens and no error is expected.
  const Caso casi[] = {
      {true, true, true, "Note del percorso\r\nseconda riga"},
      {false, true, false, "note semplici\r\nriga 2"},
      {false, false, false, ""},
  };
  ControlliForm1& f = controlli_form1();
  for (const Caso& c : casi) {
    // Removes the whole folder, so that the notes of the row before are not found again.
    cartella_.remove("scenari");
    if (c.rtf) cartella_.write("scenari/Linea_100_note.rtf", kRtfNote);
    if (c.txt) cartella_.write("scenari/Linea_100_note.txt", "note semplici\r\nriga 2");
    // Emptied so that the path checked below can only come from this command.
    stato_corsa.file_testo_visualizzato.clear();
    note_percorso_Click();
    EXPECT_EQ(f.RichTextBox1.visible(), c.rich_visibile);
    // Exactly one of the two text controls is shown, never both.
    EXPECT_EQ(f.Text1.visible(), !c.rich_visibile);
    EXPECT_TRUE(f.Command9.visible());
    EXPECT_TRUE(f.Command20.visible());
    EXPECT_FALSE(f.Picture2.visible());
    if (c.rich_visibile) {
      EXPECT_TRUE(f.RichTextBox1.rich());
      EXPECT_EQ(f.RichTextBox1.text(), c.testo);
      EXPECT_EQ(stato_corsa.file_testo_visualizzato, cartella_.path() + "\\scenari\\Linea_100_note.rtf");
      verifica_testo_sotto_i_pulsanti(f.RichTextBox1);
    } else {
      EXPECT_EQ(f.Text1.text(), c.testo);
      EXPECT_EQ(f.Text1.font_name(), "Courier New");
      EXPECT_EQ(f.Text1.back_color(), 0xFFFFFFu);
      verifica_testo_sotto_i_pulsanti(f.Text1);
    }
    // Closing must hide whichever control was in use and bring the view back, which also readies
    // the next row.
    Command20_Click();
    EXPECT_FALSE(f.RichTextBox1.visible());
    EXPECT_FALSE(f.Text1.visible());
    EXPECT_TRUE(f.Picture2.visible());
  }
}

// Notes larger than a document may be are said with their file, and the view stays; notes of the
// largest size are shown.
TEST_F(FinestreTesti, NoteTroppoGrandiSonoDetteEGliAltriRestano) {
  halvico_test::ScriptedBoxes boxes;
  ControlliForm1& f = controlli_form1();
  for (const char* forma : {"_note.rtf", "_note.txt"}) {
    cartella_.remove("scenari");
    // One byte over the limit is the smallest size that must be refused.
    cartella_.write(std::string("scenari/Linea_100") + forma, halvico_test::righe_di_testo(dimensione_massima_documento + 1));
    // Closes any text first, so that the view found visible below was not replaced by the refused
    // notes.
    Command20_Click();
    note_percorso_Click();
    ASSERT_EQ(boxes.shown().size(), 1u) << forma;
    // The box gives the path with a forward slash before the file name, while
    // file_testo_visualizzato uses backslashes; the two are not interchangeable in a comparison.
    EXPECT_EQ(boxes.shown()[0].text, " 13 " + testo(590) + "\r\n" + cartella_.path() + "/scenari/Linea_100" + forma);
    EXPECT_TRUE(f.Picture2.visible()) << forma;
    EXPECT_FALSE(f.Text1.visible()) << forma;
    EXPECT_FALSE(f.RichTextBox1.visible()) << forma;
    platform::clear_shown_boxes();
  }
  // The limit itself is allowed. The last turn of the loop removed the rich notes, so this plain
  // file is the one opened.
  cartella_.write("scenari/Linea_100_note.txt", halvico_test::righe_di_testo(dimensione_massima_documento));
  note_percorso_Click();
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(f.Text1.text().size(), dimensione_massima_documento);
}

TEST_F(FinestreTesti, NomiDegliScenariNonEsconoDallaCartella) {
  // A note file outside "\scenari\" that a name with a path in it would reach.
  cartella_.write("Linea_100_note.txt", "fuori dalla cartella");
  cartella_.write("scenari/x/Linea_100_note.txt", "in una sottocartella");
  ControlliForm1& f = controlli_form1();
  // The names climb out with either slash, go down and up again, enter a subfolder, name a drive
  // or hold wildcards. From scenari, x\..\..\Linea comes out in the program folder, where the
  // first file above waits.
  const char* nomi[] = {"..\\Linea", "../Linea", "x\\..\\..\\Linea", "x/Linea", "C:Linea", "Lin*", "Line?"};
  for (const char* nome : nomi) {
    stato_corsa.nome_percorso = nome;
    note_percorso_Click();
    EXPECT_TRUE(f.Text1.visible()) << nome;
    // A refused name looks just like missing notes: an empty plain text. Either planted text
    // appearing here would mean that its file was reached.
    EXPECT_EQ(f.Text1.text(), "") << nome;
    EXPECT_FALSE(f.RichTextBox1.visible()) << nome;
  }
}

TEST_F(FinestreTesti, FileDiAiutoEComandiDaTastiera) {
  struct Caso {
    void (*comando)();
    int32_t banco;
    bool rich;
    const char* testo;
    int32_t manuale;
  };
  cartella_.write("444r/tasti_444r.txt", "tasti della 444R\r\n");
  // A bench in use (-1) picks the other manual and the other key list. The keyboard rows come
  // after the manual's on purpose: their 0 shows that manuale_visualizzato is cleared again when
  // something else is opened, and the printing question depends on the manual being told apart.
  const Caso casi[] = {
      {istruzioni_brevi_programma__Click, 0, true, "Istruzioni brevi", 0},
      {istruzioni_programma__Click, 0, true, "Manuale", -1},
      {istruzioni_programma__Click, -1, true, "Manuale del banco", -1},
      {comandi_tastiera__Click, 0, false, "tasti della 444R\r\n", 0},
      {comandi_tastiera__Click, -1, false, "tasti del banco\r\n", 0},
  };
  ControlliForm1& f = controlli_form1();
  for (const Caso& c : casi) {
    stato_corsa.banco_in_uso = c.banco;
    c.comando();
    EXPECT_EQ(f.RichTextBox1.visible(), c.rich) << c.testo;
    EXPECT_EQ(f.Text1.visible(), !c.rich) << c.testo;
    EXPECT_EQ(c.rich ? f.RichTextBox1.text() : f.Text1.text(), c.testo);
    EXPECT_EQ(stato_corsa.manuale_visualizzato, c.manuale) << c.testo;
    if (c.rich)
      verifica_testo_sotto_i_pulsanti(f.RichTextBox1);
    else
      verifica_testo_sotto_i_pulsanti(f.Text1);
    // The view's scroll buttons would lie over the text, so they are hidden while it is open.
    EXPECT_FALSE(f.Command17[0].visible());
    EXPECT_FALSE(f.Command17[1].visible());
  }
  // The bold word of the short instructions keeps its format.
  istruzioni_brevi_programma__Click();
  // Stops the test here when there is no paragraph, since the next line indexes the first one.
  ASSERT_FALSE(f.RichTextBox1.document().paragraphs.empty());
  EXPECT_TRUE(f.RichTextBox1.document().paragraphs[0].runs[0].bold);
}

// The reason is written in the text window itself: the missing file's name in one case, a mention
// of RTF in the other, so the user never faces an empty page.
TEST_F(FinestreTesti, FileMancanteODanneggiatoDiceCheCosaManca) {
  cartella_.remove("help/manuale Corvalt.rtf");
  cartella_.write("help/istruzioni brevi.rtf", "non e' RTF");
  ControlliForm1& f = controlli_form1();
  istruzioni_programma__Click();
  EXPECT_TRUE(f.RichTextBox1.visible());
  EXPECT_NE(f.RichTextBox1.text().find("manuale Corvalt.rtf"), std::string::npos);
  istruzioni_brevi_programma__Click();
  EXPECT_NE(f.RichTextBox1.text().find("RTF"), std::string::npos);
  // A train type with no key list of its own; the plain window must still say something.
  stato_corsa.tipo_mezzo = "XYZ";
  comandi_tastiera__Click();
  EXPECT_TRUE(f.Text1.visible());
  EXPECT_FALSE(f.Text1.text().empty());
}

// Printing works from the notes on show and leaves them open.
TEST_F(FinestreTesti, StampaDelTesto) {
  ControlliForm1& f = controlli_form1();
  cartella_.write("scenari/Linea_100_note.txt", "prima\r\nseconda");
  note_percorso_Click();
  EXPECT_TRUE(f.Command9.enabled());
  EXPECT_TRUE(f.stampa_.enabled());
  Command9_Click();
  ASSERT_EQ(platform::printed_documents().size(), 1u);
  // Three empty lines, then the text line by line.
  EXPECT_EQ(platform::printed_documents()[0].text, "\r\n\r\n\r\nprima\r\nseconda");
  EXPECT_EQ(platform::printed_documents()[0].pages, 1);
  EXPECT_TRUE(f.Text1.visible());
}

TEST_F(FinestreTesti, StampaDelManualeChiedePrima) {
  halvico_test::ScriptedBoxes boxes;
  ControlliForm1& f = controlli_form1();
  istruzioni_programma__Click();
  // The answer has to be ready before the click, because the box is answered inside it.
  boxes.answer(platform::kBoxNo);
  Command9_Click();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, testo(192));
  // No is the default button, so a hasty Enter does not print the whole manual.
  EXPECT_EQ(boxes.shown()[0].default_button, platform::kBoxNo);
  EXPECT_EQ(boxes.shown()[0].icon, platform::BoxIcon::Question);
  EXPECT_TRUE(platform::printed_documents().empty());
  // Refusing only gives up the print: the manual stays open and can be printed by the next click.
  EXPECT_TRUE(f.RichTextBox1.visible());
  // Yes prints the whole file, loaded again.
  boxes.answer(platform::kBoxYes);
  Command9_Click();
  ASSERT_EQ(platform::printed_documents().size(), 1u);
  EXPECT_EQ(platform::printed_documents()[0].text, "Manuale");
  // Other RTF texts print without a question.
  istruzioni_brevi_programma__Click();
  Command9_Click();
  // Still two boxes, both from the manual, while the printed documents have gone from one to two.
  EXPECT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(platform::printed_documents().size(), 2u);
}

TEST_F(FinestreTesti, SenzaStampanteNienteStampa) {
  // An empty path turns off printing to a file, so only the machine's real printers are left to
  // count.
  platform::set_print_to_file("");
  if (platform::printer_count() > 0) GTEST_SKIP() << "this machine has a printer";
  ControlliForm1& f = controlli_form1();
  istruzioni_brevi_programma__Click();
  // The button and the menu item are disabled together, already when the text opens, not at the
  // click.
  EXPECT_FALSE(f.Command9.enabled());
  EXPECT_FALSE(f.stampa_.enabled());
  // The set-up dialog's error is ignored.
  imposta_stampante_Click();
}

TEST_F(FinestreTesti, VoceStampaConDocumentoApertoMostraLaScelta) {
  ControlliForm1& f = controlli_form1();
  // An open document changes what the print item does: it shows a choice in Picture11 and prints
  // nothing yet.
  stato_documenti.documento_aperto = -1;
  stampa__Click();
  EXPECT_TRUE(f.Picture11.visible());
  EXPECT_TRUE(platform::printed_documents().empty());
  // Put away by hand, because closing the text window is all that the teardown does.
  f.Picture11.set_visible(false);
}

// The title and the body both come from the loaded texts, so the box follows the language file.
TEST_F(FinestreTesti, InformazioniSulProgramma) {
  halvico_test::ScriptedBoxes boxes;
  informazioni_programma__Click();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, testo(0));
  EXPECT_EQ(boxes.shown()[0].text, testo(50));
  EXPECT_EQ(boxes.shown()[0].icon, platform::BoxIcon::None);
}
