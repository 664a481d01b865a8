// The documents of the demo line in the running program: the scenario load lists them in the menu,
// the next-document key opens the first and steps through the three groups while the train runs,
// one document a frame, the previous-document key steps back, and printing all groups gives a PDF
// file with each document on its own page; a one-line document at the size limit shows, one byte
// more is refused.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/prova_documenti.h"
#include "documents/documenti.h"
#include "documents/file_documenti.h"
#include "documents/stato_documenti.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/printing.h"
#include "platform/qt/native.h"
#include "shell/input.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/scripted_boxes.h"
#include "support/temp_folder.h"

namespace {

using prova_documenti::premi_comando_documento;

std::pair<int, int> documento_corrente() {
  const StatoDocumenti& d = stato_documenti;
  const int g = d.gruppo_documenti;
  return {g, g == 0 ? d.indice_documento_treno : g == 1 ? d.indice_documento_linea : d.indice_documento_mezzo};
}

// What the viewer showed of one document.
struct visto {
  std::pair<int, int> documento;
  std::string titolo;
  bool testo = false, orizzontale = false, verticale = false;
  unsigned sfondo = 0;
  std::string contenuto;
};

}  // namespace

// A scenario with as many train documents as the list holds starts and lists them all; one more,
// two hundred slowdown notices or a train data sheet of two hundred pages fill the list, the rest
// dropped with one warning (the sheet's pages left out said by a box of their own), and the run
// starts all the same.
TEST(DocumentiCorsa, ATrainListFullAtTheStartDropsTheRestWithOneWarning) {
  struct Caso {
    const char* nome;
    const char* prefisso;  // documents named it and a number, or the sheet
    int quanti;
    int avvisi_lista, avvisi_scheda;
  };
  const Caso casi[] = {
      {"60 documents", "Foglio ", 60, 0, 0},
      {"61 documents", "Foglio ", 61, 1, 0},
      {"200 slowdown notices", "rallentamenti ", 200, 1, 0},
      {"a sheet of 200 pages", "", 200, 0, 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    halvico_test::CartellaProgramma cartella;
    for (const char* nome : {"rallentamenti", "scheda_treno", "scheda_treno n1", "scheda_treno n2", "scheda_treno n3"})
      cartella.remove(std::string("scenari/Prato_Vaiano_544_") + nome + ".txt");
    if (std::string(c.prefisso).empty()) {
      std::string scheda;
      for (int i = 1; i <= c.quanti; ++i) scheda += "Pagina " + std::to_string(i) + "\r\n" + std::string(19, '.') + "\r\n";
      cartella.write("scenari/Prato_Vaiano_544_scheda_treno.txt", scheda.substr(0, scheda.size() - 21));
    }
    for (int i = 1; i <= c.quanti && *c.prefisso != '\0'; ++i)
      cartella.write("scenari/Prato_Vaiano_544_" + std::string(c.prefisso) + std::to_string(1000 + i) + ".txt",
                     "Rallentamento al km " + std::to_string(i) + "\r\n");
    halvico_test::ProgrammaProva programma;
    int fotogrammi = 0, elencati = 0;
    programma.guida([&] {
      elencati = documenti_treno_presenti();
      return ++fotogrammi < 5;
    });
    EXPECT_EQ(fotogrammi, 5) << "the run went on";
    EXPECT_EQ(elencati, 60);
    int avvisi_lista = 0, avvisi_scheda = 0;
    for (const platform::BoxRecord& r : platform::shown_boxes()) {
      EXPECT_EQ(r.text.find(" 606 "), std::string::npos) << r.text;
      avvisi_lista += r.text.rfind(" 600 ", 0) == 0 ? 1 : 0;
      avvisi_scheda += r.text.rfind(testo(586), 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(avvisi_lista, c.avvisi_lista);
    EXPECT_EQ(avvisi_scheda, c.avvisi_scheda);
  }
}

TEST(DocumentiCorsa, TheDemoLinesDocumentsThroughTheMenuTheKeysAndThePrinter) {
  halvico_test::CartellaProgramma cartella;
  halvico_test::TempFolder stampe;
  const std::string pdf = stampe.path() + "/documenti.pdf";
  platform::set_print_to_file(pdf);
  platform::clear_printed_documents();
  halvico_test::ProgrammaProva programma;

  std::vector<std::string> treno, didascalie_treno, linea, mezzo;
  bool menu_abilitato = false;
  std::vector<visto> visti;
  std::pair<int, int> dopo_precedente{-1, -1};
  int fase = 0, attese = 0, corsa_in_pausa = 0;
  programma.guida([&] {
    ControlliForm1& f = controlli_form1();
    const StatoDocumenti& d = stato_documenti;
    if (stato_corsa.pausa != 0) ++corsa_in_pausa;
    if (++attese > 200) return false;  // a step that never comes
    switch (fase) {
      case 0:  // as loaded: the lists and the menu
        for (size_t i = 0; i < d.documenti_treno.size() && !d.documenti_treno[i].empty(); ++i) {
          treno.push_back(d.documenti_treno[i]);
          didascalie_treno.push_back(f.d_[i].caption());
        }
        for (size_t i = 0; i < d.documenti_linea.size() && !d.documenti_linea[i].empty(); ++i)
          linea.push_back(f.dl_[i].caption());
        for (size_t i = 0; i < d.documenti_mezzo.size() && !d.documenti_mezzo[i].empty(); ++i)
          mezzo.push_back(f.dmdt_[i].caption());
        menu_abilitato = f.documenti_treno_.enabled() && f.documenti_linea_.enabled() &&
                         f.Documenti_mezzo_di_trazione_.enabled();
        premi_comando_documento(4);
        fase = 1;
        attese = 0;
        return true;
      case 1: {  // each document as it is shown, then the next key, until back at the first
        const bool nuovo = f.Picture12.visible() && (visti.empty() || documento_corrente() != visti.back().documento);
        if (!nuovo) {
          if (attese % 5 == 0) premi_comando_documento(4);
          return true;
        }
        visto v{documento_corrente(), f.Label1.caption(), f.Text1.visible(), f.HScroll1.visible(),
                f.VScroll1.visible(), f.Text1.back_color(), f.Text1.visible() ? f.Text1.text() : ""};
        visti.push_back(v);
        attese = 0;
        if (visti.size() > 1 && v.documento == visti.front().documento) {
          premi_comando_documento(3);
          fase = 2;
          return true;
        }
        premi_comando_documento(4);
        return true;
      }
      case 2:  // previous from the first train document
        if (documento_corrente() == visti.front().documento) {
          if (attese % 5 == 0) premi_comando_documento(3);
          return true;
        }
        dopo_precedente = documento_corrente();
        // Printing every document of the three groups.
        f.Command1.click();
        f.Command16.click();
        fase = 3;
        return true;
      default:
        return false;
    }
  });

  chiudi_finestre();  // the viewer left open when the run ended
  EXPECT_TRUE(menu_abilitato);
  EXPECT_EQ(treno, (std::vector<std::string>{"scheda_treno n1", "scheda_treno n2", "scheda_treno n3", "rallentamenti"}));
  EXPECT_EQ(didascalie_treno[0], "scheda_treno    N\xB0 1");
  EXPECT_EQ(linea, (std::vector<std::string>{"Fascicolo della linea", "Piano della stazione di La Briglia",
                                             "Schema della linea"}));
  EXPECT_EQ(mezzo.size(), 1u);  // the one vehicle of the train that has a document

  // Every document once, in the order of the groups, and back to the first.
  const std::vector<std::pair<int, int>> ordine{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {0, 0}};
  std::vector<std::pair<int, int>> percorso;
  for (const visto& v : visti) percorso.push_back(v.documento);
  EXPECT_EQ(percorso, ordine);
  ASSERT_EQ(visti.size(), ordine.size());
  // The sheet's first page as text, without its separator.
  EXPECT_TRUE(visti[0].testo);
  EXPECT_EQ(visti[0].titolo, "  Scheda_treno    N\xB0 1  ");
  EXPECT_NE(visti[0].contenuto.find("Pagina 1 di 3"), std::string::npos);
  EXPECT_EQ(visti[0].contenuto.find("............."), std::string::npos);
  EXPECT_NE(visti[2].contenuto.find("PRESCRIZIONI E AVVERTENZE"), std::string::npos);
  // The slowdown notice on its pale yellow ground.
  EXPECT_EQ(visti[3].sfondo, 0x40F0F0u);
  EXPECT_EQ(visti[0].sfondo, 0xFFFFFFu);
  // The station plan scrolls both ways, the line diagram across only.
  EXPECT_FALSE(visti[5].testo);
  EXPECT_TRUE(visti[5].orizzontale && visti[5].verticale);
  EXPECT_FALSE(visti[6].testo);
  EXPECT_TRUE(visti[6].orizzontale);
  EXPECT_FALSE(visti[6].verticale);
  EXPECT_EQ(visti[6].titolo, "  Schema della linea  ");
  // The train ran on while the documents were paged.
  EXPECT_EQ(corsa_in_pausa, 0);
  EXPECT_EQ(dopo_precedente, (std::pair<int, int>{2, 0}));

  // One job of eight pages: every document on its own.
  ASSERT_FALSE(platform::printed_documents().empty());
  const platform::PrintedDocument& stampa = platform::printed_documents().back();
  EXPECT_EQ(stampa.pages, 8);
  EXPECT_EQ(stampa.pictures.size(), 2u);
  for (const char* parola : {"Pagina 1 di 3", "ORARIO", "PRESCRIZIONI E AVVERTENZE", "AVVISO DEI RALLENTAMENTI",
                             "FASCICOLO DELLA LINEA", "SCHEDA TECNICA DEL MEZZO DI TRAZIONE"})
    EXPECT_NE(stampa.text.find(parola), std::string::npos) << parola;
  std::string byte;
  ASSERT_TRUE(platform::read_file(pdf, byte));
  EXPECT_EQ(byte.compare(0, 5, "%PDF-"), 0);
  platform::set_print_to_file("");
}

// A text document of one line as long as a document may be, without a blank to wrap it at, opened
// from the Documenti menu as the vehicle's sheet, shows whole; the text window gives the toolkit
// paragraphs of at most 2048 characters, so that it lays this one out as cheaply as one of short
// lines. A train document one byte longer is refused with its box, and the view stays.
TEST(DocumentiCorsa, AOneLineDocumentAtTheLimitShowsAndOneByteMoreIsRefused) {
  halvico_test::CartellaProgramma cartella;
  const std::string riga(dimensione_massima_documento, 'x');
  cartella.write("scenari/Prato_Vaiano_544_dmdtLocomotiva E444R.txt", riga);
  cartella.write("scenari/Prato_Vaiano_544_troppo lungo.txt", riga + "x");
  halvico_test::ScriptedBoxes riquadri;
  halvico_test::ProgrammaProva programma;

  bool scheda_mostrata = false, testo_intero = false;
  int paragrafi = 0;
  qsizetype paragrafo_piu_lungo = 0;
  std::vector<std::string> riquadri_rifiuto;
  bool vista_dopo_rifiuto = false, visualizzatore_dopo_rifiuto = true;
  int fotogrammi = 0;
  programma.guida([&] {
    ControlliForm1& f = controlli_form1();
    if (++fotogrammi < 5) return true;
    // The vehicle's sheet, from the menu.
    f.documenti_.click();
    f.dmdt_[0].click();
    scheda_mostrata = f.Picture12.visible() && f.Text1.visible();
    testo_intero = f.Text1.text() == riga;
    if (auto* w = qobject_cast<QPlainTextEdit*>(platform::qt(f.Text1.widget()))) {
      paragrafi = w->document()->blockCount();
      for (QTextBlock b = w->document()->begin(); b.isValid(); b = b.next())
        paragrafo_piu_lungo = std::max<qsizetype>(paragrafo_piu_lungo, b.length() - 1);
    }
    // The train document one byte too long.
    platform::clear_shown_boxes();
    for (size_t i = 0; i < f.d_.size(); ++i)
      if (f.d_[i].caption() == "troppo lungo") f.d_[i].click();
    for (const platform::BoxRecord& r : riquadri.shown()) riquadri_rifiuto.push_back(r.text);
    vista_dopo_rifiuto = f.Picture2.visible();
    visualizzatore_dopo_rifiuto = f.Picture12.visible();
    f.continua_.click();
    return false;
  });
  EXPECT_TRUE(scheda_mostrata);
  EXPECT_TRUE(testo_intero);
  EXPECT_LE(paragrafo_piu_lungo, 2048);
  EXPECT_GE(paragrafi, static_cast<int>(dimensione_massima_documento / 2048));
  EXPECT_EQ(riquadri_rifiuto, std::vector<std::string>{" 13 " + testo(590) + "\r\n" + cartella.path() +
                                                       "/scenari/Prato_Vaiano_544_troppo lungo.txt"});
  EXPECT_TRUE(vista_dopo_rifiuto);
  EXPECT_FALSE(visualizzatore_dopo_rifiuto);
}
