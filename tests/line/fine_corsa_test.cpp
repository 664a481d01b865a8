// The end of a scenario: the five seconds after the end is armed, the next scenario of a series,
// the final message over the paused view and the result file of a competition run.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "line/fine_corsa.h"
#include "line/gara.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "scenery/core/stato_scenario_vista.h"
#include "base/form1_controlli.h"
#include "shell/crea_controlli.h"
#include "line/informazioni.h"
#include "shell/menu.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/cartella_programma.h"

namespace {

// Each test drives the end-of-run code through the global stato_corsa and stato_linea, then reads
// results from the same globals, the form controls, the recorded drawing and the result file.
// SetUp has to load the texts before a test calls testo(), and it fixes the date, names, arrival
// time and penalties that the expected rows are built from.
class FineCorsa : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(cartella_.path() + "/help/testi.dat");
    crea_controlli();
    controlli_form1().Picture2.move(0, 0, 600, 297);
    platform::set_date_source([] { return std::string("14/12/2026"); });
    StatoCorsa& c = stato_corsa;
    // The fractions show that values are cut, not rounded: 10.7 is displayed as 10 and 3.2 as 3.
    c.penalita_servizio = 10.7;
    c.penalita_conduzione = 3.2;
    c.penalita_linea = 100.0;
    c.arrivo_ore = 9;
    c.arrivo_minuti = 5;
    c.arrivo_secondi = 3;
    c.nome_percorso = "Prato_Vaiano";
    c.nome_treno = "544";
    // A scroll other than zero proves that the message rows move with the view: row 0 is expected
    // at y 40 and row 4 at y 120.
    c.scorrimento_cabina = 40;
    stato_linea.scenario.nome_linea = "Prato_Vaiano";
    stato_linea.scenario.nome_scenario = "544";
  }
  void TearDown() override {
    // The date source is global to the process, so the fixed date must not outlive the test.
    platform::set_date_source({});
    menu_attiva();
  }
  // The final message's rows on the view by row number.
  static std::map<int, std::string> messaggio() {
    platform::Surface& s = vista_immagine();
    s.start_recording();
    scrivi_messaggio_finale();
    std::map<int, std::string> m;
    for (const platform::DrawCall& d : s.stop_recording()) {
      // Row texts are recognised by their left edge at x 10; other drawing is ignored.
      if (d.primitive != platform::Primitive::DrawText || d.points[0].x != 10) continue;
      EXPECT_EQ(d.points[1].x, 510);
      EXPECT_EQ(d.points[1].y - d.points[0].y, 20);
      m[(d.points[0].y - stato_corsa.scorrimento_cabina) / 20] = d.text;
    }
    return m;
  }
  bool file_punteggio() const { return cartella_.exists("punteggio.txt"); }

  // gtest builds a new fixture for each test, so the folder exists before SetUp asks for its path
  // and lasts until after TearDown.
  halvico_test::CartellaProgramma cartella_;
};

TEST_F(FineCorsa, FiveSecondsAfterTheEndIsArmedTheFinalMessage) {
  StatoCorsa& c = stato_corsa;
  c.passo_tempo = 0.25;
  fine_scenario();
  EXPECT_EQ(c.tempo_fine_scenario, 0) << "not armed: nothing";
  c.tempo_fine_scenario = 1.0;
  // A nonzero stop time shows that the first armed call already clears it.
  stato_linea.tempo_sosta_residuo = 30;
  int fotogrammi = 0;
  // The final message ends the loop by setting pausa to -1. The limit of 100 keeps a missing
  // message from hanging the test.
  while (c.pausa == 0 && fotogrammi < 100) {
    fine_scenario();
    ++fotogrammi;
    EXPECT_EQ(stato_linea.tempo_sosta_residuo, 0);
  }
  // The timer starts at 1.0, so 20 steps of 0.25 bring it to exactly 6.0 without ending the run,
  // and call 21 ends it. A step of 0.25 is exact in binary, so no rounding shifts the count.
  EXPECT_EQ(fotogrammi, 21) << "the first frame past 5.0 s";
  EXPECT_EQ(c.richiesta_carica_scenario, -1) << "the scenario loads again after the resume";
  EXPECT_FALSE(file_punteggio()) << "no file outside competition mode";
}

TEST_F(FineCorsa, TheFinalMessageRowsAndTheClearedOptions) {
  StatoCorsa& c = stato_corsa;
  c.mostra_fps = c.mostra_penalita = c.mostra_pendenza = c.mostra_progressiva = 1;
  c.mostra_tetto_velocita = c.mostra_velocita_avanti = 1;
  controlli_form1().RichTextBox1.set_visible(true);
  controlli_form1().stampa_.set_enabled(true);
  c.manuale_visualizzato = 1;
  const auto righe = messaggio();
  // Numbers are not padded, so five minutes reads 5 and not 05. Without competition mode there is
  // no row 5.
  EXPECT_EQ(righe, (std::map<int, std::string>{{0, testo(98) + "  9 : 5 : 3  " + testo(136)},
                                               {1, testo(100) + "  10"},
                                               {2, testo(102) + "  3"},
                                               {3, testo(172) + "  100"},
                                               {4, testo(106) + "  113"}}));
  EXPECT_EQ(c.totale_penalita, 113);
  EXPECT_EQ(c.mostra_fps + c.mostra_penalita + c.mostra_pendenza + c.mostra_tetto_velocita +
                c.mostra_velocita_avanti + c.mostra_progressiva,
            0);
  EXPECT_EQ(c.pausa, -1);
  EXPECT_FALSE(controlli_form1().RichTextBox1.visible());
  EXPECT_FALSE(controlli_form1().stampa_.enabled());
  EXPECT_TRUE(controlli_form1().Picture2.visible());
  EXPECT_EQ(c.manuale_visualizzato, 0);
  EXPECT_FALSE(file_punteggio());
}

TEST_F(FineCorsa, ACompetitionBelowTenThousandPointsWritesTheResultFile) {
  StatoCorsa& c = stato_corsa;
  c.modalita_gara = -1;
  // Each penalty is cut before the addition: 9000 + 899 + 100 = 9999. Adding first would give
  // 10000.9 and miss the limit.
  c.penalita_servizio = 9000.9;
  c.penalita_conduzione = 899.5;
  c.penalita_linea = 100.5;  // 9999 in all
  stato_linea.distanza_percorsa = 12345.9;
  const auto righe = messaggio();
  EXPECT_EQ(righe.at(5), testo(112));
  EXPECT_EQ(c.modalita_gara, 0);
  ControlliForm1& f = controlli_form1();
  EXPECT_FALSE(f.treno_.enabled());
  EXPECT_FALSE(f.file_.enabled());
  EXPECT_FALSE(f.opzioni_.enabled());
  // The score code takes the distance with its fraction, 12345.9, although the file row shows
  // 12345.
  EXPECT_EQ(c.codice_risultato_punteggio, gara_cifra_risultato(gara_cifra_punteggio(9999, 12345.9)));
  EXPECT_EQ(c.codice_risultato_scenario, gara_cifra_risultato(gara_valore_controllo_nomi()));
  ASSERT_TRUE(file_punteggio());
  // Rows start with a space and end in CR LF, and the first also has a space before its line end.
  // The two codes are joined without a separator, score first.
  const std::string atteso = " " + testo(0) + " 3.00 \r\n" +
                             " " + testo(126) + " 14/12/2026\r\n" +
                             " " + testo(128) + " 544\r\n" +
                             " " + testo(130) + " Prato_Vaiano\r\n" +
                             " " + testo(132) + " 9 : 5 : 3\r\n" +
                             " " + testo(100) + " 9000\r\n" +
                             " " + testo(102) + " 899\r\n" +
                             " " + testo(172) + " 100\r\n" +
                             " " + testo(106) + " 9999\r\n" +
                             " " + testo(104) + " 12345\r\n" +
                             " " + testo(110) + " " + std::to_string(c.codice_risultato_punteggio) +
                             std::to_string(c.codice_risultato_scenario) + "\r\n" +
                             "\r\n";
  EXPECT_EQ(cartella_.read("punteggio.txt"), atteso);
  // Eleven text rows and one empty row make 12; the last line end does not count as another row.
  EXPECT_EQ(platform::split_lines(atteso).size(), 12u);
}

TEST_F(FineCorsa, TenThousandPointsEndNoCompetition) {
  StatoCorsa& c = stato_corsa;
  c.modalita_gara = -1;
  // The other penalties stay as SetUp left them, so the total is 10000 + 3 + 100 = 10103.
  c.penalita_servizio = 10000;
  const auto righe = messaggio();
  EXPECT_EQ(righe.count(5), 0u);
  EXPECT_EQ(righe.at(4), testo(106) + "  10103");
  EXPECT_FALSE(file_punteggio());
  EXPECT_EQ(c.modalita_gara, -1) << "the competition mode stays on";
}

TEST_F(FineCorsa, AnOlderResultFileIsReplaced) {
  // The old content is much longer than a new result, so writing over it without truncating would
  // leave a tail of x.
  cartella_.write("punteggio.txt", std::string(5000, 'x'));
  stato_corsa.modalita_gara = -1;
  messaggio();
  const std::string scritto = cartella_.read("punteggio.txt");
  EXPECT_EQ(scritto.substr(0, 1 + testo(0).size()), " " + testo(0));
  EXPECT_EQ(scritto.find('x' + std::string(20, 'x')), std::string::npos);
}

TEST_F(FineCorsa, AScenarioOfASeriesStartsTheNextOneInsteadOfTheMessage) {
  StatoCorsa& c = stato_corsa;
  // Entry 299 names the next scenario as line and train. The line name has an underscore of its
  // own, yet the train must come out as 545.
  stato_linea.scenario.testi_oggetti[299] = "Prato_Vaiano_545";
  c.passo_tempo = 1.0;
  c.tempo_fine_scenario = 1.0;
  // Five steps of 1.0 take the timer from 1.0 to 6.0, which is still not the end; the sixth call
  // switches scenario and disarms the timer.
  for (int i = 0; i < 5; ++i) fine_scenario();
  EXPECT_EQ(c.tempo_fine_scenario, 6.0);
  EXPECT_EQ(c.fine_ciclo_guida, 0);
  fine_scenario();
  EXPECT_EQ(c.tempo_fine_scenario, 0);
  EXPECT_EQ(c.fine_ciclo_guida, 1);
  EXPECT_EQ(c.nome_treno, "545");
  EXPECT_EQ(c.richiesta_carica_scenario, -1);
  EXPECT_EQ(c.pausa, 0) << "no final message";
}

}  // namespace
