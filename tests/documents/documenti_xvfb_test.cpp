// The documents in the program's real window (run under Xvfb with QT_QPA_PLATFORM=xcb; skipped on
// any other platform): on the demo line the documents menu opens the train data sheet's first page
// as text, the print panel opens over it and prints it, the document keys page through the groups to the station plan and the line diagram with
// their scroll bars on the screen, and printing all groups gives a PDF file; on the review line the
// written order handed over at the closed signal is on the screen. With HALVICO_SCHERMATE set to a
// folder, the window is saved there at each step (and the PDF file with it).
#include <gtest/gtest.h>

#include <QAction>
#include <QPixmap>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "documents/prova_documenti.h"
#include "documents/stato_documenti.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/printing.h"
#include "platform/qt/native.h"
#include "platform/timer.h"
#include "shell/input.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/temp_folder.h"

namespace {

bool in_finestra_reale() {
  const char* p = std::getenv("QT_QPA_PLATFORM");
  return p != nullptr && std::string(p) == "xcb";
}

// Shown on the screen: its widget visible in an exposed window.
bool sullo_schermo(const platform::Control& c) {
  const QWidget* w = platform::qt(c.widget());
  const QWindow* finestra = w != nullptr ? w->window()->windowHandle() : nullptr;
  return w != nullptr && w->isVisible() && finestra != nullptr && finestra->isExposed();
}

// On the screen and on top at its middle: what the window shows there is the control or one of
// its own.
bool in_cima(const platform::Control& c) {
  QWidget* w = platform::qt(c.widget());
  if (!sullo_schermo(c)) return false;
  QWidget* finestra = w->window();
  QWidget* sopra = finestra->childAt(w->mapTo(finestra, w->rect().center()));
  return sopra == w || w->isAncestorOf(sopra);
}

std::string cartella_schermate() {
  const char* dove = std::getenv("HALVICO_SCHERMATE");
  return dove != nullptr ? dove : "";
}

// The main window saved as <name>.png in the screenshot folder, when there is one.
void fotografa(const char* nome) {
  const std::string dove = cartella_schermate();
  if (dove.empty()) return;
  QWidget* finestra = platform::qt(platform::form1().widget());
  finestra->grab().toImage().save(QString::fromStdString(dove + "/" + nome + ".png"));
}

void fine_programma() {
  stato_corsa.fine_ciclo_guida = 1;
  stato_corsa.tipo_mezzo.clear();
}

}  // namespace

TEST(SottoXvfb, DocumentiDellaLineaDimostrativaNellaFinestra) {
  if (!in_finestra_reale()) GTEST_SKIP() << "needs a real display (QT_QPA_PLATFORM=xcb under Xvfb)";
  halvico_test::CartellaProgramma cartella;
  halvico_test::TempFolder stampe;
  const std::string pdf = stampe.path() + "/documenti.pdf";
  platform::set_print_to_file(pdf);
  platform::clear_printed_documents();
  halvico_test::ProgrammaProva programma(/*tempo_reale=*/true);
  ControlliForm1& f = controlli_form1();
  int passo = 0, attese = 0;
  std::string guasto;
  bool testo_pagina = false, piano_con_barre = false, schema_con_barra = false;
  bool pannello_sul_testo = false, pannello_sulla_figura = false;
  halvico_test::UtenteProva utente(40, [&] {
    const StatoCorsa& s = stato_corsa;
    const StatoDocumenti& d = stato_documenti;
    if (++attese > 2000) {
      guasto = "stuck at step " + std::to_string(passo);
      fine_programma();
      return;
    }
    switch (passo) {
      case 0:  // the run is going in its window: the documents menu, its first train document
        if (s.tipo_mezzo != "444R" || s.pausa != 0 || !sullo_schermo(f.Picture2)) return;
        f.documenti_.click();
        platform::qt(f.d_[0].action())->trigger();
        ++passo;
        return;
      case 1:  // the sheet's first page as text; its print panel
        if (!sullo_schermo(f.Text1) || !sullo_schermo(f.Picture12)) return;
        testo_pagina = f.Text1.text().find("Pagina 1 di 3") != std::string::npos;
        fotografa("documenti_scheda");
        f.Command1.click();
        ++passo;
        return;
      case 2:  // the panel over the text, then the page on show printed
        if (!sullo_schermo(f.Picture11)) return;
        pannello_sul_testo = in_cima(f.Picture11);
        fotografa("documenti_stampa_testo");
        f.Command6.click();
        ++passo;
        return;
      case 3:  // the keys on to the station plan (paused: every press counts)
        if (d.gruppo_documenti != 1 || d.indice_documento_linea != 1) {
          prova_documenti::premi_comando_documento(4);
          return;
        }
        if (!sullo_schermo(f.Picture14)) return;
        piano_con_barre = sullo_schermo(f.HScroll1) && sullo_schermo(f.VScroll1);
        fotografa("documenti_piano");
        prova_documenti::premi_comando_documento(4);
        ++passo;
        return;
      case 4:  // the line diagram
        if (d.indice_documento_linea != 2 || !sullo_schermo(f.Picture14)) return;
        schema_con_barra = sullo_schermo(f.HScroll1) && !f.VScroll1.visible();
        f.HScroll1.set_value(f.HScroll1.max() / 2);
        fotografa("documenti_schema");
        f.Command1.click();
        ++passo;
        return;
      case 5:  // the print panel, then every document of the three groups
        if (!sullo_schermo(f.Picture11)) return;
        pannello_sulla_figura = in_cima(f.Picture11);
        fotografa("documenti_stampa");
        f.Command16.click();
        ++passo;
        return;
      default:
        fine_programma();
        return;
    }
  });
  programma.esegui();
  chiudi_finestre();  // the viewer left open when the run ended
  ASSERT_TRUE(guasto.empty()) << guasto;
  EXPECT_TRUE(testo_pagina);
  EXPECT_TRUE(piano_con_barre);
  EXPECT_TRUE(schema_con_barra);
  EXPECT_TRUE(pannello_sul_testo);
  EXPECT_TRUE(pannello_sulla_figura);
  // The page on show alone, then all groups.
  ASSERT_EQ(platform::printed_documents().size(), 2u);
  EXPECT_EQ(platform::printed_documents()[0].pages, 1);
  EXPECT_NE(platform::printed_documents()[0].text.find("Pagina 1 di 3"), std::string::npos);
  EXPECT_EQ(platform::printed_documents().back().pages, 8);
  std::string byte;
  ASSERT_TRUE(platform::read_file(pdf, byte));
  EXPECT_EQ(byte.compare(0, 5, "%PDF-"), 0);
  if (!cartella_schermate().empty())
    std::filesystem::copy_file(pdf, cartella_schermate() + "/documenti.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  platform::set_print_to_file("");
}

TEST(SottoXvfb, OrdineDiRassegnaNellaFinestra) {
  if (!in_finestra_reale()) GTEST_SKIP() << "needs a real display (QT_QPA_PLATFORM=xcb under Xvfb)";
  halvico_test::CartellaProgramma cartella;
  prova_documenti::rassegna_da(cartella, 35450, 30);
  halvico_test::ProgrammaProva programma;
  ControlliForm1& f = controlli_form1();
  bool mostrato = false;
  std::string titolo;
  int fotogrammi = 0, da = 0;
  programma.guida([&] {
    if (fotogrammi++ == 0) halvico_test::locomotiva_in_linea();
    prova_documenti::verso_il_segnale_chiuso(da, 200);
    if (sullo_schermo(f.Text1) && sullo_schermo(f.Picture12) &&
        f.Text1.text().find("PRESCRIZIONE DI MOVIMENTO N. 15") != std::string::npos) {
      mostrato = true;
      titolo = f.Label1.caption();
      fotografa("documenti_ordine");
    }
    return !mostrato && fotogrammi < 25 * 120 && !halvico_test::fine_corsa_mostrata();
  });
  chiudi_finestre();
  EXPECT_TRUE(mostrato);
  EXPECT_EQ(titolo, "  Prescrizione di movimento n 15   ");
}
