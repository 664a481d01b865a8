// Printing of documents from the print panel, to a PDF file: where a picture goes on the page, the
// document on show, a group and all groups as jobs with one document a page, the answers No, a
// document missing from the group, and a printer that fails.
#include <gtest/gtest.h>

#include <QWidget>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/printing.h"
#include "platform/qt/native.h"
#include "shell/input.h"
#include "documents/prova_documenti.h"

namespace {

class StampaDocumenti : public prova_documenti::FinestraDocumenti {
 protected:
  // The PDF file's pages.
  int pagine_pdf() const {
    std::string byte;
    if (!platform::read_file(pdf(), byte)) return 0;
    int n = 0;
    for (size_t p = byte.find("/Type /Page"); p != std::string::npos; p = byte.find("/Type /Page", p + 1))
      n += byte.compare(p, 12, "/Type /Pages") != 0;
    return n;
  }
  void mostra(int gruppo, int indice) {
    StatoDocumenti& d = stato_documenti;
    d.gruppo_documenti = gruppo;
    (gruppo == 0 ? d.indice_documento_treno : gruppo == 1 ? d.indice_documento_linea : d.indice_documento_mezzo) = indice;
    menu_attiva_documenti_treno();
    menu_attiva_documenti_gruppo(1);
    menu_attiva_documenti_gruppo(2);
    platform::MenuItem& voce = gruppo == 0 ? controlli_form1().d_[static_cast<size_t>(indice)]
                               : gruppo == 1 ? controlli_form1().dl_[static_cast<size_t>(indice)]
                                             : controlli_form1().dmdt_[static_cast<size_t>(indice)];
    voce.click();
  }
  // Yes to the question of a print button, clicked with the panel open.
  void stampa_con(platform::CommandButton& pulsante) {
    controlli_form1().Command1.click();
    riquadri_.answer(platform::kBoxYes);
    pulsante.click();
  }
};

}  // namespace

TEST_F(StampaDocumenti, WhereAPictureGoesOnTheA4Page) {
  struct Caso {
    double w, h;
    double x, y, larghezza, altezza;
  };
  const Caso casi[] = {
      {800, 400, 10, 10, 190, 85},    // wider than A4 in proportion
      {300, 900, 10, 10, 79, 277},    // taller
      {500, 500, 10, 10, 190, 190},   // square
      {210, 297, 10, 10, 190, 277},   // A4 itself
      {2000, 100, 10, 10, 190, 9.5},   // a strip the rule leaves no height: its own proportion
  };
  for (const Caso& c : casi) {
    const rettangolo_stampa r = rettangolo_stampa_immagine(c.w, c.h);
    EXPECT_DOUBLE_EQ(r.x, c.x) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(r.y, c.y);
    EXPECT_NEAR(r.larghezza, c.larghezza, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(r.altezza, c.altezza, 1e-9) << c.w << "x" << c.h;
  }
}

TEST_F(StampaDocumenti, TheDocumentOnShow) {
  ControlliForm1& f = controlli_form1();
  testo_documento("Linea_100_orario", "Orario\r\n07.44 Prato");
  immagine_documento("Linea_100_pianta", 800, 400);
  prova_documenti::elenca(0, {"orario", "pianta"});

  // No: the panel closes, nothing is printed.
  mostra(0, 0);
  f.Command1.click();
  EXPECT_TRUE(f.Picture11.visible());
  riquadri_.answer(platform::kBoxNo);
  f.Command6.click();
  EXPECT_FALSE(f.Picture11.visible());
  EXPECT_TRUE(platform::printed_documents().empty());
  ASSERT_FALSE(riquadri_.shown().empty());
  EXPECT_EQ(riquadri_.shown().back().text, testo(196));
  EXPECT_EQ(riquadri_.shown().back().default_button, platform::kBoxNo);

  // Yes on a text: one empty line first, then the text, in the fixed-pitch face at 10 points.
  stampa_con(f.Command6);
  EXPECT_FALSE(f.Picture11.visible());
  ASSERT_EQ(platform::printed_documents().size(), 1u);
  const platform::PrintedDocument& t = platform::printed_documents()[0];
  EXPECT_EQ(t.text, "\r\nOrario\r\n07.44 Prato");
  EXPECT_EQ(t.pages, 1);
  EXPECT_EQ(t.font_family, "Liberation Mono");
  EXPECT_EQ(t.font_points, 10);
  EXPECT_FALSE(t.bold);
  EXPECT_EQ(t.colour, 0u);
  EXPECT_TRUE(t.pictures.empty());
  EXPECT_EQ(pagine_pdf(), 1);
  EXPECT_TRUE(f.Text1.visible());  // the viewer stays as it was

  // Yes on a picture: scaled into the page.
  mostra(0, 1);
  stampa_con(f.Command6);
  ASSERT_EQ(platform::printed_documents().size(), 2u);
  const platform::PrintedDocument& p = platform::printed_documents()[1];
  ASSERT_EQ(p.pictures.size(), 1u);
  EXPECT_EQ(p.pages, 1);
  EXPECT_DOUBLE_EQ(p.pictures[0].left, 10);
  EXPECT_DOUBLE_EQ(p.pictures[0].top, 10);
  EXPECT_DOUBLE_EQ(p.pictures[0].width, 190);
  EXPECT_DOUBLE_EQ(p.pictures[0].height, 85);
  EXPECT_EQ(p.pictures[0].pixel_width, 800);
}

// The print panel opened by the viewer's print button, or by the print menu, is the window on top
// at its place, over a text document as over a picture.
TEST_F(StampaDocumenti, ThePrintPanelComesOverEveryKindOfDocument) {
  ControlliForm1& f = controlli_form1();
  testo_documento("Linea_100_orario", "Orario\r\n07.44 Prato");
  immagine_documento("Linea_100_pianta", 800, 400);
  prova_documenti::elenca(0, {"orario", "pianta"});
  // The control shown on top at the middle of the panel is the panel or one of its buttons.
  const auto in_cima = [&] {
    QWidget* pannello = platform::qt(f.Picture11.widget());
    QWidget* finestra = pannello->window();
    QWidget* sopra = finestra->childAt(pannello->mapTo(finestra, pannello->rect().center()));
    return sopra == pannello || pannello->isAncestorOf(sopra);
  };
  struct Caso {
    int indice;
    bool testo, dal_menu;
  };
  for (const Caso& c : {Caso{0, true, false}, Caso{1, false, false}, Caso{0, true, true}}) {
    SCOPED_TRACE(c.indice);
    mostra(0, c.indice);
    ASSERT_EQ(f.Text1.visible(), c.testo);
    if (c.dal_menu)
      f.stampa_.click();
    else
      f.Command1.click();
    ASSERT_TRUE(f.Picture11.visible());
    EXPECT_TRUE(in_cima());
    f.Command8.click();
  }
}

TEST_F(StampaDocumenti, AGroupIsOneJobADocumentAPage) {
  ControlliForm1& f = controlli_form1();
  testo_documento("Linea_100_a", "primo");
  immagine_documento("Linea_100_b", 300, 900);
  testo_documento("Linea_100_c", "terzo");
  prova_documenti::elenca(0, {"a", "b", "c"});
  mostra(0, 1);
  stampa_con(f.Command7);
  EXPECT_EQ(riquadri_.shown().back().text, testo(194));
  ASSERT_EQ(platform::printed_documents().size(), 1u);
  const platform::PrintedDocument& j = platform::printed_documents()[0];
  EXPECT_EQ(j.pages, 3);
  EXPECT_EQ(j.text, "\r\nprimo\r\n\r\nterzo");
  ASSERT_EQ(j.pictures.size(), 1u);
  EXPECT_EQ(j.pictures[0].page, 1);
  EXPECT_DOUBLE_EQ(j.pictures[0].width, 79);
  EXPECT_EQ(pagine_pdf(), 3);
  // The document in hand is shown again.
  EXPECT_TRUE(f.Picture14.visible());
  EXPECT_FALSE(f.Text1.visible());
  EXPECT_TRUE(f.d_[1].checked());
}

TEST_F(StampaDocumenti, AllGroupsTrainThenLineThenVehicle) {
  ControlliForm1& f = controlli_form1();
  StatoDocumenti& d = stato_documenti;
  testo_documento("Linea_100_scheda", "scheda");
  testo_documento("Linea_100_avviso", "avviso");
  testo_documento("Linea_100_dmdtmotrice", "motrice");
  prova_documenti::elenca(0, {"scheda", "avviso"});
  prova_documenti::elenca(2, {"motrice"});
  mostra(2, 0);
  stampa_con(f.Command16);
  ASSERT_EQ(platform::printed_documents().size(), 1u);
  EXPECT_EQ(platform::printed_documents()[0].text, "\r\nscheda\r\n\r\navviso\r\n\r\nmotrice");
  EXPECT_EQ(platform::printed_documents()[0].pages, 3);  // the empty line group adds no page
  EXPECT_EQ(pagine_pdf(), 3);
  // Back to the train document in hand.
  EXPECT_EQ(d.gruppo_documenti, 0);
  EXPECT_EQ(f.Text1.text(), "scheda");

  // No: nothing printed, the panel closed.
  f.Command1.click();
  riquadri_.answer(platform::kBoxNo);
  f.Command16.click();
  EXPECT_FALSE(f.Picture11.visible());
  EXPECT_EQ(platform::printed_documents().size(), 1u);
}

TEST_F(StampaDocumenti, ADocumentGoneFromTheGroupIsSaidAndTheRestPrinted) {
  ControlliForm1& f = controlli_form1();
  testo_documento("Linea_100_a", "primo");
  testo_documento("Linea_100_c", "terzo");
  prova_documenti::elenca(0, {"a", "sparito", "c"});
  mostra(0, 0);
  stampa_con(f.Command7);
  ASSERT_EQ(platform::printed_documents().size(), 1u);
  EXPECT_EQ(platform::printed_documents()[0].pages, 2);
  EXPECT_EQ(platform::printed_documents()[0].text, "\r\nprimo\r\n\r\nterzo");
  // Said with the document's name.
  bool detto = false;
  for (const platform::BoxRecord& b : riquadri_.shown())
    detto |= b.text == " 13 " + testo(78) + "\r\n" + stato_corsa.cartella_programma + "/scenari/Linea_100_sparito";
  EXPECT_TRUE(detto);
}

TEST_F(StampaDocumenti, APrinterThatFailsIsSaid) {
  ControlliForm1& f = controlli_form1();
  testo_documento("Linea_100_a", "primo");
  prova_documenti::elenca(0, {"a"});
  mostra(0, 0);
  const std::string pdf = cartella_.path() + "/cartella/che/non/esiste/stampa.pdf";
  platform::set_print_to_file(pdf);
  riquadri_.answer(platform::kBoxYes);
  f.Command6.click();
  ASSERT_FALSE(riquadri_.shown().empty());
  EXPECT_EQ(riquadri_.shown().back().text, testo(195) + "\r\n" + pdf);
  ASSERT_EQ(platform::printed_documents().size(), 1u);
  EXPECT_EQ(platform::printed_documents()[0].pages, 0);
}

TEST_F(StampaDocumenti, ThePanelClosesAloneFirst) {
  ControlliForm1& f = controlli_form1();
  immagine_documento("Linea_100_a", 40, 30);
  prova_documenti::elenca(0, {"a"});
  mostra(0, 0);
  f.Command1.click();
  chiudi_finestre();
  EXPECT_FALSE(f.Picture11.visible());
  EXPECT_TRUE(f.Picture12.visible());
  EXPECT_TRUE(f.Picture14.visible());
  f.Command1.click();
  f.Command8.click();
  EXPECT_FALSE(f.Picture11.visible());
  EXPECT_TRUE(f.Picture14.visible());
}
