// Placing the train within the line's limits, and chaining the next scenario of a series.
#include "line/posiziona_treno.h"

#include <gtest/gtest.h>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "base/testi.h"
#include "support/linea_memoria.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "documents/stato_documenti.h"
#include "documents/documenti.h"

using halvico_test::linea_vuota;
using halvico_test::metti_oggetto;

namespace {

using halvico_test::stazione;

// A 20 km line with two stations, 100 to 300 m and 9000 to 9500 m. The expected positions below
// are worked out from their ends, so changing these numbers changes nearly every case.
class PosizionaTreno : public ::testing::Test {
 protected:
  void SetUp() override {
    linea_vuota(20000);
    auto& st = stato_linea.scenario.stazioni;
    st[1].tipo = 1;
    st[1].inizio = 100;
    st[1].fine = 300;
    st[2].tipo = 1;
    st[2].inizio = 9000;
    st[2].fine = 9500;
  }
  void TearDown() override {
    // The responder is installed outside the fixture and, in the derived fixture, captures `this`.
    // It has to be removed before the object is destroyed, or a later box would call into a dead
    // test.
    platform::set_box_responder({});
    linea_vuota(0);
  }
};

// Traces the lower and upper limits. The lower one is 184 m, 116 m before station 1's end at 300,
// unless the train length plus 20 m is greater (200 + 20 = 220) or opzione_81 leaves only that
// term (100 + 20 = 120). The upper one is 64 m before the last station's end (9500 - 64 = 9436),
// or 170 m before it when testa is set (9330).
TEST_F(PosizionaTreno, LimitsOfThePlacing) {
  struct Caso {
    const char* nome;
    double richiesta, L;
    uint8_t opzione_81, testa;
    double atteso;
  };
  const Caso casi[] = {
      {"before station 1's end", 0, 100, 0, 0, 184},
      {"longer train", 0, 200, 0, 0, 220},
      {"station 1 allows the start", 0, 100, 1, 0, 120},
      {"inside", 5000, 100, 0, 0, 5000},
      {"beyond the last station", 15000, 100, 0, 0, 9436},
      {"beyond a terminus", 15000, 100, 0, 1, 9330},
  };
  // SetUp runs once for the whole table, so each row must write both flags, zeros included, or it
  // would inherit those of the row before.
  for (const Caso& c : casi) {
    stazione(1).opzione_81 = c.opzione_81;
    stazione(2).testa = c.testa;
    EXPECT_DOUBLE_EQ(posizione_consentita(c.richiesta, c.L), c.atteso) << c.nome;
  }
}

TEST_F(PosizionaTreno, TheFirstObstacleLimitsEveryPlacing) {
  metti_oggetto(40, oggetto_ostacolo, 0, 0, 0, 20);
  metti_oggetto(60, oggetto_ostacolo, 0, 0, 0, 0);  // only the first counts
  // Section 40 lies at 40 x 50 = 2000 m, and the limit falls 10 m short of that. The request for
  // 5000 m is pulled back, while 1500 m, already before the obstacle, stays as asked.
  EXPECT_DOUBLE_EQ(posizione_consentita(5000, 100), 1990);
  EXPECT_DOUBLE_EQ(posizione_consentita(1500, 100), 1500);
}

TEST_F(PosizionaTreno, CrossedLimitsLetTheUpperOneWinButNeverGoBeforeTheLine) {
  // With station 2 ending at 150 m the upper limit is 150 - 64 = 86, below the lower limit of 184.
  // The result 86 shows that the upper limit has the last word, and the next case that zero still
  // bounds it.
  stazione(2).fine = 150;  // upper limit 86, lower limit 184
  EXPECT_DOUBLE_EQ(posizione_consentita(0, 100), 86);
  stazione(2).fine = 20;  // upper limit -44
  EXPECT_DOUBLE_EQ(posizione_consentita(0, 100), 0);
}

TEST_F(PosizionaTreno, WithoutStationsOnlyTheLowerLimitApplies) {
  // With the table empty there is no last station to cap the position, so 15000 m passes unchanged
  // and only the length plus 20 m remains as a minimum.
  stato_linea.scenario.stazioni = {};
  EXPECT_DOUBLE_EQ(posizione_consentita(0, 100), 120);
  EXPECT_DOUBLE_EQ(posizione_consentita(15000, 100), 15000);
}

TEST_F(PosizionaTreno, PlacingResetsTheStopStateAndTheTimedSignals) {
  stato_corsa.orologio = 30000;
  stato_convoglio.lunghezza_treno = 100;
  StatoLinea& l = stato_linea;
  // These flags start opposite to what a standing placing must leave, except sosta_terminata,
  // which has to stay 0.
  l.treno_mosso = 1;
  l.sosta_terminata = 0;
  l.attesa_terminata = 0;
  l.fermata_effettuata = 0;
  l.partenza_senza_sosta = 1;

  posiziona_treno(5000, 0);
  EXPECT_DOUBLE_EQ(stato_corsa.posizione_treno, 5000);
  EXPECT_DOUBLE_EQ(l.posizione_partenza, 5000);
  EXPECT_EQ(l.riposizionamento_rs, -1);
  // The five timed references are set 300 s before the clock (30000 - 300 = 29700), as if their
  // timing had long been running, whereas the arrival time is the clock itself.
  for (double r : {l.riferimento_marmotta_1, l.riferimento_marmotta_2, l.riferimento_segnale_linea_1,
                   l.riferimento_segnale_linea_2, l.riferimento_marmotta_linea})
    EXPECT_DOUBLE_EQ(r, 29700);
  EXPECT_DOUBLE_EQ(l.ora_arrivo_stazione, 30000);
  EXPECT_EQ(l.partenza_senza_sosta, 0);
  EXPECT_EQ(l.sosta_terminata, 0);
  EXPECT_EQ(l.treno_mosso, 0);
  EXPECT_EQ(l.fermata_effettuata, 1);
  EXPECT_EQ(l.treno_in_partenza, 0);

  posiziona_treno(6000, 1);  // placed as running: the stop counts as made
  EXPECT_EQ(l.partenza_senza_sosta, 1);
  EXPECT_EQ(l.sosta_terminata, 1);
  EXPECT_EQ(l.attesa_terminata, 1);
  EXPECT_EQ(l.treno_in_partenza, 0);
  // A moving train counts as running even with a second argument of 0. Unlike the placing before,
  // it also sets treno_in_partenza, so that flag follows the speed and not the argument.
  stato_corsa.velocita_treno = 5;
  posiziona_treno(6000, 0);
  EXPECT_EQ(l.partenza_senza_sosta, 1);
  EXPECT_EQ(l.treno_in_partenza, 1);
}

class SerieScenari : public PosizionaTreno {
 protected:
  void SetUp() override {
    PosizionaTreno::SetUp();
    stato_corsa.nome_percorso = std::string("Linea");
    stato_corsa.nome_treno = std::string("A");
    // A non-zero mark: it stays 12 when no scenario is chained and becomes 0 when one is.
    stato_corsa.tempo_fine_scenario = 12;
    zona_menu_nuova_registrazione();  // no chart being recorded
  }
  std::vector<platform::BoxRecord> scatole;
  // Gives every later box the same answer and records it in scatole, so a test can check both how
  // many boxes appeared and what they said.
  void rispondi(int risposta) {
    platform::set_box_responder([this, risposta](const platform::BoxRecord& r) {
      scatole.push_back(r);
      return platform::BoxAnswer{risposta, {}};
    });
  }
};

TEST_F(SerieScenari, ASuccessorOfTwoCharactersEndsNoSeries) {
  stato_linea.scenario.testi_oggetti[299] = "AB";
  carica_scenario_successivo();
  EXPECT_EQ(stato_corsa.richiesta_carica_scenario, 0);
  EXPECT_EQ(stato_linea.ripresa_scenario, 0);
  EXPECT_DOUBLE_EQ(stato_corsa.tempo_fine_scenario, 12);
}

TEST_F(SerieScenari, TheSuccessorIsRequestedWithTheClockContinued) {
  // Text 299 names the successor. It is split at its last underscore, so a route name may itself
  // contain underscores: "Altra_Linea" and "B2".
  stato_linea.scenario.testi_oggetti[299] = "Altra_Linea_B2";
  carica_scenario_successivo();
  EXPECT_EQ(stato_corsa.nome_percorso, "Altra_Linea");
  EXPECT_EQ(stato_corsa.nome_treno, "B2");
  EXPECT_EQ(stato_linea.ripresa_scenario, 1);
  EXPECT_DOUBLE_EQ(stato_corsa.tempo_fine_scenario, 0);
  EXPECT_EQ(stato_corsa.richiesta_carica_scenario, -1);
  EXPECT_EQ(stato_corsa.richiesta_scenario_salvato, 0);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
}

TEST_F(SerieScenari, ASuccessorThatCouldLeaveTheScenarioFolderKeepsTheNames) {
  rispondi(platform::kBoxYes);
  for (const char* nome : {"..\\..\\x_y", "C:x_y", "a/b_c", "L_*"}) {
    stato_linea.scenario.testi_oggetti[299] = nome;
    // The names are restored for each entry, so that a change made by one cannot hide or cause a
    // failure in the next. The load request is still raised, with the old names in place.
    stato_corsa.nome_percorso = std::string("Linea");
    stato_corsa.nome_treno = std::string("A");
    carica_scenario_successivo();
    EXPECT_EQ(stato_corsa.nome_percorso, "Linea") << nome;
    EXPECT_EQ(stato_corsa.nome_treno, "A") << nome;
    EXPECT_EQ(stato_corsa.richiesta_carica_scenario, -1) << nome;
  }
  EXPECT_EQ(scatole.size(), 4u) << "each shown as a bad file name in the end-of-run box";
}

TEST_F(SerieScenari, TheRunningRecorderContinuesOnYes) {
  stato_linea.scenario.testi_oggetti[299] = "Linea_B";
  zona_inserisci_Click();
  // Installed after the recorder is started, so scatole counts only the boxes of the chaining
  // itself.
  rispondi(platform::kBoxYes);
  carica_scenario_successivo();
  ASSERT_EQ(scatole.size(), 1u);
  EXPECT_EQ(scatole[0].text, testo(560));
  EXPECT_EQ(scatole[0].title, testo(0));
  EXPECT_EQ(scatole[0].buttons, platform::BoxButtons::YesNo);
  EXPECT_EQ(scatole[0].icon, platform::BoxIcon::Question);
  EXPECT_EQ(scatole[0].default_button, platform::kBoxNo);
  EXPECT_EQ(stato_documenti.zona_continua, 1);
  EXPECT_EQ(stato_corsa.richiesta_carica_scenario, -1);
}

TEST_F(SerieScenari, NoToTheRecorderStillChainsTheNextScenario) {
  stato_linea.scenario.testi_oggetti[299] = "Linea_B";
  zona_inserisci_Click();
  rispondi(platform::kBoxNo);
  carica_scenario_successivo();
  // Only the first box is fixed here, because giving up the chart may show more after it.
  ASSERT_GE(scatole.size(), 1u);
  EXPECT_EQ(scatole[0].text, testo(560));
  // The chart is taken instead (here with neither recorder file nor paper: said, and given up).
  EXPECT_FALSE(zona_in_registrazione());
  EXPECT_EQ(stato_documenti.zona_chiusa, 1);
  EXPECT_EQ(stato_documenti.zona_continua, 0);
  EXPECT_EQ(stato_corsa.nome_treno, "B");
  EXPECT_EQ(stato_corsa.richiesta_carica_scenario, -1);
}

TEST_F(SerieScenari, WithoutARunningRecorderNothingIsAsked) {
  stato_linea.scenario.testi_oggetti[299] = "Linea_B";
  // The responder is there only to catch a box: an empty scatole then proves that the question
  // depends on a running recorder.
  rispondi(platform::kBoxYes);
  carica_scenario_successivo();
  EXPECT_TRUE(scatole.empty());
  EXPECT_EQ(stato_documenti.zona_continua, 0);
}

}  // namespace
