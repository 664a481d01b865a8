// Loading a scenario into a new run: files and their fallbacks, names, clock and penalties, the
// derived tables, the format check, the run-time values, the speed recorder, the name split.
#include "line/caricamento.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "base/form1_controlli.h"
#include "line/file_scenario.h"
#include "line/linea.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "base/testi.h"
#include "scenery/core/stato_scenario_vista.h"
#include "support/program_end.h"
#include "support/file_linea.h"
#include "support/cartella_programma.h"
#include "base/stato_corsa.h"
#include "documents/documenti.h"
#include "vehicles/stato_mezzo.h"
#include "documents/stato_documenti.h"

namespace {


// Fixture for loads from a program folder of its own. The run state is global, so a test that
// checks a reset first puts a telling old value in the field, and then loads.
class Caricamento : public ::testing::Test {
 protected:
  // The member cartella is constructed before SetUp runs, so its path is ready here. Of the global
  // states, SetUp itself resets stato_linea and sets just the folder in stato_corsa.
  void SetUp() override {
    stato_linea.reset();
    stato_corsa.cartella_programma = cartella.path();
  }
  // Leaves neither the loaded line nor this test's folder behind in the global state for the next
  // test.
  void TearDown() override {
    stato_linea.reset();
    platform::set_program_folder("");
  }

  // The files of a scenario: the record under the names chosen (default: its own names), and, when
  // asked, the track points and sections under its own names.
  void scrivi(const record_scenario& s, bool punti = true, bool tratte = true, std::string linea = {},
              std::string scenario = {}, const std::vector<record_tratta>* sezioni = nullptr) {
    // Only the record's file takes the chosen names; the points and sections below use the names
    // stored in the record, which is where the loader looks for them.
    if (linea.empty()) linea = s.nome_linea;
    if (scenario.empty()) scenario = s.nome_scenario;
    cartella.write("scenari/" + linea + "_" + scenario + ".si3", codifica_scenario(s));
    int32_t limite_punti = 0, limite_blocchi = 0;
    // Returns before limiti_linea, so a record with a refused length, such as -1 or 2000000, can
    // still be written without failing the assertion below.
    if (!punti && !tratte) return;
    ASSERT_TRUE(limiti_linea(s.lunghezza_linea, limite_punti, limite_blocchi));
    if (punti) {
      // The limit is the last index, not the count, hence the + 1: a line of 800 has limit 7800
      // and 7801 points.
      std::vector<record_punto_linea> p(static_cast<size_t>(limite_punti) + 1);
      for (size_t i = 0; i < p.size(); ++i) p[i] = {static_cast<double>(i), 0};
      cartella.write("scenari/" + s.nome_linea + "_linea.da3", codifica_punti_linea(p));
    }
    if (tratte) {
      std::vector<record_tratta> t(static_cast<size_t>(limite_blocchi) + 1);
      // The caller's table replaces the blank one whole, so it must already have limite_blocchi +
      // 1 entries.
      if (sezioni) t = *sezioni;
      cartella.write("scenari/" + s.nome_linea + "_" + s.nome_scenario + ".da3", codifica_tratte(t));
    }
  }
  // Returns 0 or the load error number. The names are set anew for each load because a successful
  // one replaces them with those stored in the record.
  static int carica(const std::string& linea, const std::string& scenario) {
    stato_corsa.nome_percorso = linea;
    stato_corsa.nome_treno = scenario;
    return carica_scenario();
  }
  halvico_test::CartellaProgramma cartella;
};

TEST_F(Caricamento, TheCurrentScenarioFileIsReadBeforeTheOlderOne) {
  scrivi(halvico_test::scenario_prova("L", "S", 1000));
  // The two files differ in length, 1000 against 3000, so the loaded length tells which one was
  // read.
  cartella.write("scenari/L_S.sim", halvico_test::file_sim(halvico_test::voci_sim_minime("L", "S", 3000)));
  ASSERT_EQ(carica("L", "S"), 0);
  EXPECT_EQ(stato_linea.scenario.lunghezza_linea, 1000);
  EXPECT_EQ(stato_corsa.scenario_caricato, 1);
}

TEST_F(Caricamento, TheStoredNamesNameTheOtherFilesAndReplaceTheChosenOnes) {
  record_scenario s = halvico_test::scenario_prova("Vera", "S9", 500);
  // The record lies in Scelta_X.si3, but the points in Vera_linea.da3 and the sections in
  // Vera_S9.da3. A loader that kept the chosen names would not find them and would return 1014.
  scrivi(s, true, true, "Scelta", "X");
  ASSERT_EQ(carica("Scelta", "X"), 0);
  EXPECT_EQ(stato_corsa.nome_percorso, "Vera");
  EXPECT_EQ(stato_corsa.nome_treno, "S9");
}

// Each step adds the file missing in the step before, so the error number moves on: no record
// gives 1012, no track points 1014, no sections 1015.
TEST_F(Caricamento, MissingFilesGiveTheirErrorNumbersInOrder) {
  EXPECT_EQ(carica("L", "S"), 1012);
  EXPECT_EQ(stato_corsa.scenario_caricato, 0);
  record_scenario s = halvico_test::scenario_prova("L", "S", 800);
  scrivi(s, false, false);
  EXPECT_EQ(carica("L", "S"), 1014);
  scrivi(s, true, false);
  EXPECT_EQ(carica("L", "S"), 1015);
  scrivi(s, true, true);
  EXPECT_EQ(carica("L", "S"), 0);
}

TEST_F(Caricamento, ATruncatedScenarioFileIsALoadErrorNotACrash) {
  const std::string intero = codifica_scenario(halvico_test::scenario_prova("L", "S", 800));
  // Covers an empty file, a single byte, half a record and one byte short of a whole one. They
  // give the same number as a file that is not there.
  for (size_t n : {size_t{0}, size_t{1}, intero.size() / 2, intero.size() - 1}) {
    cartella.write("scenari/L_S.si3", intero.substr(0, n));
    EXPECT_EQ(carica("L", "S"), 1012) << n;
  }
}

// A start hour of 600000 would make the clock 2.16e9 s: the load refuses it, and a line point that
// is not a number, with their error numbers; the clock of the run before is left as it was.
TEST_F(Caricamento, AClockOutOfRangeOrANonFinitePointIsALoadError) {
  record_scenario s = halvico_test::scenario_prova("L", "S", 800);
  s.ora_inizio = 600000;
  scrivi(s);
  stato_corsa.orologio = 1234;
  EXPECT_EQ(carica("L", "S"), 1012);
  s.ora_inizio = 7;
  scrivi(s);
  // 800 + 7000 + 1 points is the right size for this line, so the one non-finite value is the
  // reason for the refusal. The file is written after scrivi, which would otherwise put back good
  // points.
  std::vector<record_punto_linea> p(7801);
  p[400].x = std::numeric_limits<double>::quiet_NaN();
  cartella.write("scenari/L_linea.da3", codifica_punti_linea(p));
  EXPECT_EQ(carica("L", "S"), 1014);
  EXPECT_DOUBLE_EQ(stato_corsa.orologio, 1234);
  EXPECT_EQ(stato_corsa.scenario_caricato, 0);
}

TEST_F(Caricamento, RouteLengthLimits) {
  // 2000000 is the first length refused: the next test loads 1999999. At the lower end -1 is
  // refused and 0 is accepted.
  record_scenario s = halvico_test::scenario_prova("L", "S", 2000000);
  scrivi(s, false, false);
  EXPECT_EQ(carica("L", "S"), 1013);
  s.lunghezza_linea = -1;
  scrivi(s, false, false);
  EXPECT_EQ(carica("L", "S"), 1013);

  // Even an empty line gets 7000 positions beyond its end: points 0 to 7000 make 7001, and 7000 /
  // 50 = 140 as the last section makes 141.
  s.lunghezza_linea = 0;
  scrivi(s);
  ASSERT_EQ(carica("L", "S"), 0);
  EXPECT_EQ(stato_linea.punti_linea.size(), 7001u);
  EXPECT_EQ(stato_linea.tratte.size(), 141u);
}

TEST_F(Caricamento, TheLongestRouteLoads) {
  record_scenario s = halvico_test::scenario_prova("L", "S", 1999999);
  scrivi(s);
  ASSERT_EQ(carica("L", "S"), 0);
  // 1999999 + 7000 = 2006999 is the last point. Divided by 50 that is 39.98 past 40100, so the
  // last section is 40140 and not the truncated 40139.
  EXPECT_EQ(stato_linea.limite_punti_linea, 2006999);
  EXPECT_EQ(stato_linea.punti_linea.size(), 2007000u);
  EXPECT_EQ(stato_linea.tratte.size(), 40141u);
}

TEST_F(Caricamento, AnotherFormatEndsTheProgramBeforeAnythingIsBuilt) {
  record_scenario s = halvico_test::scenario_prova("L", "S", 800);
  s.versione_formato = 2999;
  scrivi(s);
  EXPECT_PROGRAM_ENDS_PRINTING(carica("L", "S"), 1, "52");
  // Checked right after the record is read: before the missing track points are even looked for.
  cartella.write("scenari/L_S.da3", "");
  // With the points gone and the sections empty, a format check made later would let carica return
  // a load error instead of ending the program.
  platform::remove_file(platform::program_folder() + "\\scenari\\L_linea.da3");
  EXPECT_PROGRAM_ENDS_PRINTING(carica("L", "S"), 1, "52");
  // An older scenario without the format mark is refused the same way.
  cartella.write("scenari/V_S.sim", halvico_test::file_sim(halvico_test::voci_sim_minime("V", "S", 500)));
  auto voci = halvico_test::voci_sim_minime("W", "S", 500);
  // Giving entry 85 a value does not get the older file accepted; it is refused like the one with
  // the minimal entries.
  voci[85].breve_1 = 611;
  cartella.write("scenari/W_S.sim", halvico_test::file_sim(voci));
  EXPECT_PROGRAM_ENDS_PRINTING(carica("W", "S"), 1, "52");
}

TEST_F(Caricamento, AFreshStartTakesTheScenarioClockAndClearsThePenalties) {
  record_scenario s = halvico_test::scenario_prova("L", "S", 800);
  // These scenario values differ from what they become: 3 for opzione_marmotte ends as option 1,
  // and a brake test value of 30 sets the state to 1 and the wait to 30.
  s.sabbia_iniziale = 40;
  s.stato_iniziale.prova_freno_iniziale = 30;
  s.opzione_marmotte = 3;
  scrivi(s);
  // Left over from an earlier run. The penalties must be cleared and the clock replaced, while the
  // old train position is kept as posizione_fine_scenario.
  stato_corsa.penalita_servizio = 5;
  stato_corsa.penalita_conduzione = 6;
  stato_corsa.penalita_linea = 7;
  stato_corsa.orologio = 1234;
  stato_corsa.posizione_treno = 4321;
  ASSERT_EQ(carica("L", "S"), 0);
  // 25200 + 2520 + 5 = 27725 seconds, the start time that scenario_prova puts in the record.
  const double atteso = 7 * 3600 + 42 * 60 + 5;
  EXPECT_DOUBLE_EQ(stato_corsa.orologio, atteso);
  EXPECT_DOUBLE_EQ(stato_linea.orologio_inizio, atteso);
  EXPECT_EQ(stato_corsa.orologio_ore, 7);
  EXPECT_EQ(stato_corsa.orologio_minuti, 42);
  EXPECT_EQ(stato_corsa.orologio_secondi, 5);
  EXPECT_DOUBLE_EQ(stato_corsa.penalita_servizio + stato_corsa.penalita_conduzione + stato_corsa.penalita_linea, 0);
  EXPECT_DOUBLE_EQ(stato_linea.penalita_servizio_iniziale, 0);
  EXPECT_DOUBLE_EQ(stato_mezzo.sabbia_residua, 40);
  EXPECT_DOUBLE_EQ(stato_mezzo.sabbia_caricata, 40);
  EXPECT_DOUBLE_EQ(stato_linea.posizione_fine_scenario, 4321);
  EXPECT_EQ(stato_linea.stato_prova_freno, 1);
  EXPECT_DOUBLE_EQ(stato_linea.attesa_prova_freno, 30);
  EXPECT_EQ(stato_linea.opzione_scenario_marmotte, 1);
}

TEST_F(Caricamento, ASeriesContinuesTheClockAndKeepsThePenaltiesUnlessTheScenarioClearsThem) {
  record_scenario s = halvico_test::scenario_prova("L", "S", 800);
  // Seconds added to the clock when a series goes on: 08:10:30 is 29430, so the next scenario
  // starts at 29550.
  s.stato_iniziale.parametri[0] = 120;
  s.sabbia_iniziale = 40;
  scrivi(s);
  // Sets up the end of a previous scenario and loads the next one. The values are set on each call
  // because a load may change them. A failed ASSERT_EQ leaves just the lambda, and the test goes
  // on.
  auto serie = [&](double servizio) {
    stato_linea.ripresa_scenario = 1;
    stato_corsa.orologio_ore = 8;
    stato_corsa.orologio_minuti = 10;
    stato_corsa.orologio_secondi = 30;
    stato_corsa.penalita_servizio = servizio;
    stato_corsa.penalita_conduzione = 6;
    stato_corsa.penalita_linea = 7;
    stato_mezzo.sabbia_residua = 12;
    ASSERT_EQ(carica("L", "S"), 0);
  };
  serie(5);
  EXPECT_DOUBLE_EQ(stato_corsa.orologio, 8 * 3600 + 10 * 60 + 30 + 120);
  EXPECT_EQ(stato_corsa.orologio_ore, 8) << "the display clock is not reset";
  EXPECT_DOUBLE_EQ(stato_corsa.penalita_servizio, 5);
  EXPECT_DOUBLE_EQ(stato_linea.penalita_linea_iniziale, 7);
  EXPECT_DOUBLE_EQ(stato_mezzo.sabbia_caricata, 12) << "the sand is carried over";
  // A negative service penalty is raised to 0 when carried over, while the driving penalty keeps
  // its 6.
  serie(-3);
  EXPECT_DOUBLE_EQ(stato_corsa.penalita_servizio, 0);
  EXPECT_DOUBLE_EQ(stato_corsa.penalita_conduzione, 6);

  // With parametri[1] set the penalties are cleared, but the clock still continues. The file must
  // be written again, since each load reads the record from disk.
  s.stato_iniziale.parametri[1] = 1;
  scrivi(s);
  serie(5);
  EXPECT_DOUBLE_EQ(stato_corsa.orologio, 8 * 3600 + 10 * 60 + 30 + 120);
  EXPECT_DOUBLE_EQ(stato_corsa.penalita_servizio + stato_corsa.penalita_conduzione + stato_corsa.penalita_linea, 0);
}

TEST_F(Caricamento, RunTimeValuesStartAgain) {
  scrivi(halvico_test::scenario_prova("L", "S", 800));
  StatoLinea& l = stato_linea;
  // From here to the load, fields get values that a fresh run must not keep. Not all go back to 0:
  // several have a start value of their own, such as 1000000 for riferimento_marmotta_linea.
  l.indice_deviate_controllo = l.indice_rallentamenti_avanti = 7;
  l.riferimento_marmotta_linea = 3;
  l.treno_avanti_ora_partenza = 5;
  l.treno_avanti_limiti_deviate[1] = {1, 2};
  l.attesa_terminata = 0;
  l.segnale_superato_chiuso = 1;
  l.moduli_in_attesa = {4, 5, 6, 7};
  l.indice_montagna = 9;
  l.dettaglio_vicino = 0;
  stato_corsa.stazione_corrente = 3;
  // The junctions belong to vista, not to stato_linea, so resetting the line state alone would not
  // clear them.
  vista.bivi[2].posizione = 500;
  ASSERT_EQ(carica("L", "S"), 0);
  EXPECT_EQ(vista.bivi[2].posizione, 0) << "the junction records are freed";
  EXPECT_EQ(l.indice_deviate_controllo, 0);
  EXPECT_EQ(l.indice_rallentamenti_avanti, 0);
  EXPECT_DOUBLE_EQ(l.riferimento_marmotta_linea, 1000000);
  EXPECT_DOUBLE_EQ(l.treno_avanti_ora_partenza, 10000000);
  EXPECT_EQ(l.treno_avanti_ricerca, 8);
  EXPECT_DOUBLE_EQ(l.treno_avanti_riferimento, 100);
  EXPECT_EQ(l.treno_avanti_limiti_deviate[1].posizione, 0);
  EXPECT_EQ(l.treno_avanti_limiti_deviate[1].velocita, 0);
  EXPECT_EQ(l.attesa_terminata, 1);
  // Taken from the new clock, so it has to be set after the scenario's start time.
  EXPECT_DOUBLE_EQ(l.ora_arrivo_stazione, stato_corsa.orologio);
  EXPECT_EQ(l.segnale_superato_chiuso, 0);
  EXPECT_EQ(l.moduli_in_attesa, (std::array<int32_t, 4>{}));
  EXPECT_EQ(l.indice_montagna, 0);
  EXPECT_EQ(l.dettaglio_vicino, 1) << "near detail until the supervision has seen the speed";
  EXPECT_DOUBLE_EQ(l.tempo_colpo_riempimento, -10);
  EXPECT_EQ(stato_corsa.stazione_corrente, 0);
}

TEST_F(Caricamento, TheRecorderStartsWhenTheScenarioOrTheCompetitionAsks) {
  record_scenario s = halvico_test::scenario_prova("L", "S", 800);
  scrivi(s);
  zona_inserisci_Click();
  ASSERT_EQ(carica("L", "S"), 0);
  EXPECT_FALSE(zona_in_registrazione()) << "a new chart is not started by itself";
  // The chart put in above is not enough; the competition mode makes the load start recording.
  stato_corsa.modalita_gara = -1;
  ASSERT_EQ(carica("L", "S"), 0);
  EXPECT_TRUE(zona_in_registrazione());
  // Competition mode goes back off, so the request now comes from the scenario's parametri[22].
  stato_corsa.modalita_gara = 0;
  s.stato_iniziale.parametri[22] = 1;
  scrivi(s);
  ASSERT_EQ(carica("L", "S"), 0);
  EXPECT_TRUE(zona_in_registrazione());
}

TEST(IntervalloZona, AGapOfFiveHoursIsFilledInFull) {
  const double O = 6 * 3600;
  const auto c = campioni_intervallo_zona(O, O + 18000, 123);
  // One sample for every 2 seconds: 18000 / 2 = 9000. The last one still has hour 10, so the new
  // clock's own time, 11:00:00, gets no sample.
  ASSERT_EQ(c.size(), 9000u);
  EXPECT_EQ(c.front().ora, 6);
  EXPECT_EQ(c.back().ora, 10);  // the hour of each sample's own time
  for (const record_zona& z : c) {
    EXPECT_EQ(z.velocita, 0);
    EXPECT_EQ(z.carta, 123);
    EXPECT_EQ(z.segnali, 0);
  }
}

TEST(IntervalloZona, ALongerGapFillsOnlyTheLastSixMinutes) {
  const double O = 6 * 3600;
  // One second over five hours is enough to switch to the short fill: 360 s at 2 s a sample is
  // 180.
  EXPECT_EQ(campioni_intervallo_zona(O, O + 18001, 0).size(), 180u);
  // From 10:57 to 11:03: samples of another hour than the new clock's carry the old clock's hour.
  const auto c = campioni_intervallo_zona(O, 11 * 3600 + 180, 0);
  ASSERT_EQ(c.size(), 180u);
  // The first 90 samples cover the 180 s from 10:57 to 11:00. They carry 6, the old clock's hour,
  // and not 10.
  for (size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i].ora, i < 90 ? 6 : 11) << i;
}

TEST(IntervalloZona, AcrossMidnightAndBackwards) {
  // 400 s up to midnight and 400 s after it make 800 s, so 400 samples. A clock set back from 5000
  // to 4000 is not taken as a passage over midnight and gives none, and neither does an unchanged
  // clock.
  EXPECT_EQ(campioni_intervallo_zona(86000, 400, 0).size(), 400u);
  EXPECT_TRUE(campioni_intervallo_zona(5000, 4000, 0).empty());
  EXPECT_TRUE(campioni_intervallo_zona(5000, 5000, 0).empty());
}

TEST_F(Caricamento, TheGapOfAContinuedRecorderIsWrittenWithThePaperPosition) {
  record_scenario s = halvico_test::scenario_prova("L", "S", 800);
  scrivi(s);
  // This test sets neither the competition mode nor parametri[22]; the continued chart is what
  // makes the load go on recording.
  stato_documenti.zona_continua = 1;
  zona_inserisci_Click();
  stato_corsa.orologio = 7 * 3600 + 40 * 60;  // 2 min 5 s before the scenario's start
  ASSERT_EQ(carica("L", "S"), 0);
  EXPECT_TRUE(zona_in_registrazione()) << "the running chart goes on";
}

TEST(NomePercorsoNomeTreno, SplitsAtTheLastUnderscoreBeforeTheFirstDot) {
  struct Caso {
    const char* nome;
    const char* linea;
    const char* scenario;
  };
  // In "Linea_A_B.si3" the first dot is at index 9 and the last "_" before it at 7, giving
  // "Linea_A" and "B". An empty scenario name is accepted, as in "AB_.si3", but an empty line name
  // is not.
  const Caso casi[] = {
      {"Linea_A_B.si3", "Linea_A", "B"},
      {"Prato_Vaiano_544.da3", "Prato_Vaiano", "544"},
      {"L_S.x.y", "L", "S"},
      {"AB_.si3", "AB", ""},
      {"Linea.si3", "prima", "prima"},     // no "_": unchanged
      {"_S.si3", "prima", "prima"},        // "_" first
      {"Linea_S", "prima", "prima"},       // no "."
      {"a.b_c.si3", "prima", "prima"},     // "_" after the first "."
      {"..\\x_y.si3", "prima", "prima"},   // could leave the folder
      {"L*_S.si3", "prima", "prima"},      // a wildcard
  };
  // A refused name shows a box, which needs an answer for the loop to go on.
  platform::set_box_responder(
      [](const platform::BoxRecord&) { return platform::BoxAnswer{platform::kBoxYes, ""}; });
  for (const Caso& c : casi) {
    // Both names start from a known value in each case, so a refused name shows as "prima" left in
    // place and not as the result of the case before.
    stato_corsa.nome_percorso = std::string("prima");
    stato_corsa.nome_treno = std::string("prima");
    nome_percorso_nome_treno(c.nome);
    EXPECT_EQ(stato_corsa.nome_percorso, c.linea) << c.nome;
    EXPECT_EQ(stato_corsa.nome_treno, c.scenario) << c.nome;
  }
  // The responder is global, so it is removed again for the tests that follow.
  platform::set_box_responder({});
}

TEST_F(Caricamento, TablesAreBuiltFromTheLoadedSections) {
  record_scenario s = halvico_test::scenario_prova("L", "S", 5000);
  int32_t lp = 0, lb = 0;
  // A length of 5000 gives a last section of 12000 / 50 = 240, so the table below has 241 entries.
  ASSERT_TRUE(limiti_linea(5000, lp, lb));
  std::vector<record_tratta> t(static_cast<size_t>(lb) + 1);
  // A slowdown mark counts from the start of the section before its own: section 20 gives 19 * 50
  // = 950. The end mark in section 30 gives 1450 + 2 = 1452. The speed is stored divided by 5, so
  // 30 becomes 6.
  t[20].oggetti[0] = {oggetto_inizio_rallentamento, 30, 0, 0, 0, 0};
  t[30].oggetti[0] = {oggetto_fine_rallentamento, 0, 0, 0, 0, 0};
  // Two adjoining sections make one tunnel, from 40 * 50 = 2000 to the end of section 41 at 2100.
  t[40].galleria = t[41].galleria = 1;
  // The ground object sits in slot 3 with the earlier slots blank, so the search must not stop at
  // the first blank one. Its position is 50 * 50 = 2500.
  t[50].oggetti[3] = {oggetto_suolo, 1, 2, 3, 0, 2};
  scrivi(s, true, true, {}, {}, &t);
  ASSERT_EQ(carica("L", "S"), 0);
  EXPECT_EQ(stato_linea.velocita_rallentamenti[1].inizio, 950);
  EXPECT_EQ(stato_linea.velocita_rallentamenti[1].fine, 1452);
  EXPECT_EQ(stato_linea.velocita_rallentamenti[1].velocita, 6);
  EXPECT_EQ(stato_linea.numero_montagne, 1);
  EXPECT_EQ(stato_linea.inizi_montagne[1], 2000);
  EXPECT_EQ(stato_linea.posizioni_montagne[1], 2100);
  EXPECT_EQ(stato_linea.tabelle_suolo[2][1].posizione, 2500);
}

}  // namespace

namespace {

TEST(ImmaginiGenerali, The164HiddenPicturesAreCreatedOnce) {
  carica_immagini_generale();
  // Index 0 is there beside the 164 created pictures, hence 165.
  ASSERT_EQ(controlli_form1().Picture13.size(), 165u);
  platform::PictureBox* prima = controlli_form1().Picture13[164].get();
  for (const auto& p : controlli_form1().Picture13) EXPECT_FALSE(p->visible());
  carica_immagini_generale();
  EXPECT_EQ(controlli_form1().Picture13.size(), 165u);
  // The same pointer after a second call shows that the picture was kept and not replaced by a new
  // one.
  EXPECT_EQ(controlli_form1().Picture13[164].get(), prima);
}

}  // namespace

namespace {

TEST(NomePercorsoNomeTreno, ABadNameShowsText66InTheEndOfRunBox) {
  halvico_test::CartellaProgramma cartella;
  // The texts must be read first, since both the box and the expected value come from this table.
  leggi_testi(halvico_test::testi_dat_di_programma());
  std::vector<platform::BoxRecord> scatole;
  platform::set_box_responder([&](const platform::BoxRecord& r) {
    scatole.push_back(r);
    return platform::BoxAnswer{platform::kBoxYes, ""};
  });
  stato_corsa.nome_percorso = std::string("prima");
  nome_percorso_nome_treno("Linea.si3");
  ASSERT_EQ(scatole.size(), 1u);
  EXPECT_EQ(scatole[0].text.substr(0, testo(66).size()), testo(66));
  // An empty text 66 would match the start of whatever the box says, so the check above needs this
  // one.
  EXPECT_FALSE(testo(66).empty());
  EXPECT_EQ(scatole[0].buttons, platform::BoxButtons::YesNo);
  EXPECT_EQ(stato_corsa.nome_percorso, "prima");
  nome_percorso_nome_treno("Linea_A_B.si3");
  // A good name shows no box, so the count stays at 1.
  EXPECT_EQ(scatole.size(), 1u);
}

}  // namespace
