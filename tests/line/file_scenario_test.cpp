// Reading and writing the three files of a scenario: names, fallbacks, load errors, unsafe names,
// impossible lengths, truncated and garbage files.
#include "line/file_scenario.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>

#include "line/linea.h"
#include "line/record_codifica.h"
#include "platform/boxes.h"
#include "line/stato_linea.h"
#include "platform/files.h"
#include "support/cartella_programma.h"
#include "support/file_linea.h"
#include "support/guida_prova.h"
#include "support/program_end.h"
#include "support/temp_folder.h"

namespace {

using halvico_test::scenario_prova;

// Checks the loading and saving of a line's scenario, track points and sections against real files
// in a temporary program folder. A test writes files through scrivi_scenario or by hand, calls
// leggi_file_percorso, then looks at the returned code and at the global stato_linea. The load
// goes scenario, line length, track points, sections, and the first stage that fails gives the
// code, so a test aimed at a later stage needs good files for the earlier ones. As stato_linea is
// shared by the whole process, it is reset around each test, and again inside loops where
// leftovers would hide a result.
class FileScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    stato_linea.reset();
    platform::set_program_folder(cartella.path());
  }
  // Runs before the fixture's members are destroyed, so the program folder is switched away while
  // `cartella` still exists.
  void TearDown() override {
    stato_linea.reset();
    platform::set_program_folder("");
  }

  // The three current files of a scenario with a few sections and points set.
  void scrivi_scenario(const record_scenario& s, bool punti = true, bool tratte = true) {
    int32_t limite_punti = 0, limite_blocchi = 0;
    // A fatal assertion leaves only this helper, not the test that called it; the test would go on
    // without its files and fail at its own checks.
    ASSERT_TRUE(limiti_linea(s.lunghezza_linea, limite_punti, limite_blocchi));
    // The limits are the last valid indexes, not counts, hence the + 1: a length of 0 gives 7001
    // points (0 to 7000) and 141 sections (0 to 140).
    std::vector<record_punto_linea> p(static_cast<size_t>(limite_punti) + 1);
    // Each point carries its own index, so a shifted or misread table shows: point 7500 must come
    // back with y = 0.25 x 7500 = 1875.
    for (size_t i = 0; i < p.size(); ++i) p[i] = {static_cast<double>(i), 0.25 * static_cast<double>(i)};
    std::vector<record_tratta> t(static_cast<size_t>(limite_blocchi) + 1);
    // One object away from the first section and the first slot serves as a marker;
    // ReadsTheThreeFiles finds its p1 of 40 and the section's speed of 24 again, and other tests
    // use its kind to tell that the sections were really read.
    t[3].oggetti[2] = {1, 40, 10, 0, 3, 0};
    t[3].velocita_linea = 24;
    // The file names are built from the names inside the record. The track points carry the line's
    // name alone, while the scenario and the sections carry the line's and the scenario's, so
    // scenarios of one line written here share one track point file.
    cartella.write("scenari/" + s.nome_linea + "_" + s.nome_scenario + ".si3", codifica_scenario(s));
    if (punti) cartella.write("scenari/" + s.nome_linea + "_linea.da3", codifica_punti_linea(p));
    if (tratte) cartella.write("scenari/" + s.nome_linea + "_" + s.nome_scenario + ".da3", codifica_tratte(t));
  }

  // The test scenario changed by `cambia`, written and loaded: its result, and on an error the
  // scenario left as it was and the file kept for the box.
  void carica_cambiato(const std::function<void(record_scenario&)>& cambia, int32_t esito) {
    // With the state emptied first, a line name still empty after a refused load shows that the
    // rejected record was not copied into it. `cambia` must leave the two names alone, because the
    // load and the expected path are fixed to Linea and S1. The length is 0, so the last track
    // point is 7000, unless `cambia` alters it.
    stato_linea.reset();
    record_scenario s = scenario_prova("Linea", "S1", 0);
    cambia(s);
    scrivi_scenario(s);
    EXPECT_EQ(leggi_file_percorso("Linea", "S1"), esito);
    EXPECT_EQ(stato_linea.scenario.nome_linea, esito == 0 ? "Linea" : "");
    EXPECT_EQ(stato_linea.file_errore_caricamento, esito == 0 ? "" : percorso_file_scenario("Linea", "S1", ".si3"));
  }

  // The result of the read is dropped here, so a file that cannot be read shows up only when the
  // caller compares the bytes.
  std::string leggi(const std::string& relativo) {
    std::string b;
    platform::read_file(cartella.path() + "/" + relativo, b);
    return b;
  }

  halvico_test::TempFolder cartella;
};

TEST_F(FileScenario, ReadsTheThreeFiles) {
  // A length of 500 gives 500 + 7000 = 7500 as the last point and 7500 / 50 = 150 as the last
  // section.
  scrivi_scenario(scenario_prova("Linea", "S1", 500));
  ASSERT_EQ(leggi_file_percorso("Linea", "S1"), 0);
  EXPECT_EQ(stato_linea.limite_punti_linea, 7500);
  EXPECT_EQ(stato_linea.limite_blocchi_linea, 150);
  EXPECT_EQ(stato_linea.punti_linea[7500].y, 1875.0);
  EXPECT_EQ(stato_linea.tratte[3].oggetti[2].p1, 40);
  EXPECT_EQ(stato_linea.tratte[3].velocita_linea, 24);
  // The name is held as single bytes: E0 is the accented a of the Western Windows code page, and
  // it must come through the load unconverted. The space after it also ends the hexadecimal
  // escape, which would otherwise take in a following A as another digit.
  EXPECT_EQ(stato_linea.scenario.stazioni[1].nome, "Citt\xE0 Alta");
}

TEST_F(FileScenario, NamesAreResolvedWithoutRegardToCase) {
  scrivi_scenario(scenario_prova("Linea", "S1", 0));
  // Only the scenario file is looked for with the differing case here. The other two are named
  // from the record just read, which holds Linea and S1 exactly as they were written.
  EXPECT_EQ(leggi_file_percorso("LINEA", "s1"), 0);
}

TEST_F(FileScenario, WritingAgainGivesTheSameBytes) {
  scrivi_scenario(scenario_prova("Linea", "S1", 321));
  const std::string si3 = leggi("scenari/Linea_S1.si3");
  const std::string punti = leggi("scenari/Linea_linea.da3");
  const std::string tratte = leggi("scenari/Linea_S1.da3");
  ASSERT_EQ(leggi_file_percorso("Linea", "S1"), 0);
  // The whole folder goes, so the bytes compared below can only come from the new write, and
  // scrivi_file_percorso has to manage without an existing scenari folder.
  std::filesystem::remove_all(cartella.path() + "/scenari");
  ASSERT_TRUE(scrivi_file_percorso());
  EXPECT_EQ(leggi("scenari/Linea_S1.si3"), si3);
  EXPECT_EQ(leggi("scenari/Linea_linea.da3"), punti);
  EXPECT_EQ(leggi("scenari/Linea_S1.da3"), tratte);
}

// Each step supplies one more file, and the error moves on by one stage: nothing present, then the
// scenario alone, then the scenario with its track points.
TEST_F(FileScenario, MissingFilesGiveTheirLoadErrors) {
  EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_scenario);
  scrivi_scenario(scenario_prova("Linea", "S1", 0), false, false);
  EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_punti);
  scrivi_scenario(scenario_prova("Linea", "S1", 0), true, false);
  EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_tratte);
}

TEST_F(FileScenario, StoredNamesNameTheTrackPointAndSectionFiles) {
  // The chosen names find the scenario file; the names inside it find the other two.
  scrivi_scenario(scenario_prova("Altra", "B", 0));
  // After the rename only the scenario file answers to Scelta and A; the track points remain
  // Altra_linea.da3 and the sections Altra_B.da3. A load that used the chosen names for those two
  // would stop at the track points.
  std::filesystem::rename(cartella.path() + "/scenari/Altra_B.si3", cartella.path() + "/scenari/Scelta_A.si3");
  ASSERT_EQ(leggi_file_percorso("Scelta", "A"), 0);
  EXPECT_EQ(stato_linea.scenario.nome_linea, "Altra");
  EXPECT_EQ(stato_linea.tratte[3].oggetti[2].tipo, 1);
}

TEST_F(FileScenario, CurrentScenarioFileIsPreferredToTheOlderOne) {
  // The two forms get different lengths, 200 and 900, so the length held after the load tells
  // which file was read.
  scrivi_scenario(scenario_prova("Linea", "S1", 200));
  cartella.write("scenari/Linea_S1.sim",
                 halvico_test::file_sim(halvico_test::voci_sim_minime("Linea", "S1", 900)));
  // Starts at the opposite of the expected answer, so the check below fails if the call leaves the
  // flag untouched. The next test does the same with false.
  bool vecchia = true;
  ASSERT_EQ(leggi_file_scenario("Linea", "S1", &vecchia), 0);
  EXPECT_FALSE(vecchia);
  EXPECT_EQ(stato_linea.scenario.lunghezza_linea, 200);
}

TEST_F(FileScenario, OlderFilesAreReadWhenTheCurrentOnesAreMissing) {
  auto voci = halvico_test::voci_sim_minime("Vecchia", "V", 10);
  cartella.write("scenari/Vecchia_V.sim", halvico_test::file_sim(voci));
  // The length of 10 makes 7010 the last point, so the arrays hold 7011 entries; the mark in the
  // last one shows that the table was read to its end.
  std::vector<double> x(7011), y(7011);
  x[7010] = 7010;
  y[5] = -3;
  cartella.write("scenari/Vecchia_linea.dat", halvico_test::file_linea_dat(x, y));
  // 7010 / 50 is 140.2 and the last section used is 140, hence 141 entries. The older form gives a
  // section one kind of object, and it has to arrive in slot 0 of the current section.
  std::vector<halvico_test::tratta_dat> t(141);
  t[140].tipo = 14;
  t[140].velocita = 20;
  cartella.write("scenari/Vecchia_V.dat", halvico_test::file_oggetti_dat(t));
  bool vecchia = false;
  ASSERT_EQ(leggi_file_scenario("Vecchia", "V", &vecchia), 0);
  EXPECT_TRUE(vecchia);
  // The stages are called one by one here instead of through leggi_file_percorso, so the order is
  // the test's to keep: the tables are sized from the scenario's length before the points and the
  // sections are read into them.
  ASSERT_TRUE(dimensiona_linea());
  ASSERT_EQ(leggi_file_punti(), 0);
  ASSERT_EQ(leggi_file_tratte(), 0);
  EXPECT_EQ(stato_linea.scenario.versione_formato, 3000);
  EXPECT_EQ(stato_linea.punti_linea[7010].x, 7010);
  EXPECT_EQ(stato_linea.punti_linea[5].y, -3);
  EXPECT_EQ(stato_linea.tratte[140].oggetti[0].tipo, 14);
  EXPECT_EQ(stato_linea.tratte[140].velocita_linea, 20);
  EXPECT_EQ(stato_linea.tratte[140].tensione_linea, 136);
}

TEST_F(FileScenario, ImpossibleLengthsAreRefusedBeforeAnyTableIsBuilt) {
  // The values sit on both sides of the accepted range. -1 is refused although adding 7000 would
  // still give a usable point count, 2000000 is the first length too long (1999999 loads in
  // LongestAcceptedLineLoads), and the largest integer would overflow if 7000 were added before
  // the check.
  for (int32_t lunghezza : {-1, -7001, std::numeric_limits<int32_t>::min(), 2000000,
                            std::numeric_limits<int32_t>::max()}) {
    record_scenario s = scenario_prova("Linea", "S1", 0);
    s.lunghezza_linea = lunghezza;
    // Only the scenario file is written. The length error therefore has to come before the search
    // for track points, which would otherwise answer with errore_file_punti.
    cartella.write("scenari/Linea_S1.si3", codifica_scenario(s));
    EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_lunghezza_linea) << lunghezza;
    EXPECT_TRUE(stato_linea.tratte.empty());
    EXPECT_TRUE(stato_linea.punti_linea.empty());
    EXPECT_EQ(stato_linea.scenario.nome_linea, "");  // the state keeps what it held
  }
  // The older form must pass through the same length check, although its record is read in another
  // way.
  auto voci = halvico_test::voci_sim_minime("Linea", "S2", -5);
  cartella.write("scenari/Linea_S2.sim", halvico_test::file_sim(voci));
  EXPECT_EQ(leggi_file_percorso("Linea", "S2"), errore_lunghezza_linea);
}

// A record whose start time is out of range or whose start state holds a number that is not finite
// is refused with the scenario error, and the state keeps what it held.
TEST_F(FileScenario, ClockOutOfRangeAndNonFiniteStartValuesAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Caso {
    const char* nome;
    std::function<void(record_scenario&)> cambia;
    int32_t esito;
  };
  // The limits are tried on both sides where they matter: 23:59:59 loads and hour 24 does not; an
  // offset of -86400 s, exactly 24 x 3600, loads and 86401 does not. The last two cases put the
  // bad number in the final reading and in parameter 250, so a check that stops before the end of
  // the start state is caught.
  const Caso casi[] = {
      {"last second of the day", [](record_scenario& s) { s.ora_inizio = 23, s.minuti_inizio = 59, s.secondi_inizio = 59; }, 0},
      {"hour 24", [](record_scenario& s) { s.ora_inizio = 24; }, errore_file_scenario},
      {"hour 600000", [](record_scenario& s) { s.ora_inizio = 600000; }, errore_file_scenario},
      {"hour -1", [](record_scenario& s) { s.ora_inizio = -1; }, errore_file_scenario},
      {"minute 60", [](record_scenario& s) { s.minuti_inizio = 60; }, errore_file_scenario},
      {"second -1", [](record_scenario& s) { s.secondi_inizio = -1; }, errore_file_scenario},
      {"series offset of a day", [](record_scenario& s) { s.stato_iniziale.parametri[0] = -86400; }, 0},
      {"series offset beyond a day", [](record_scenario& s) { s.stato_iniziale.parametri[0] = 86401; }, errore_file_scenario},
      {"speed NaN", [=](record_scenario& s) { s.stato_iniziale.velocita_iniziale = nan; }, errore_file_scenario},
      {"position infinite", [=](record_scenario& s) { s.stato_iniziale.posizione_iniziale = -inf; }, errore_file_scenario},
      {"last reading NaN", [=](record_scenario& s) { s.stato_iniziale.divieto_tacche_alte = nan; }, errore_file_scenario},
      {"last parameter infinite", [=](record_scenario& s) { s.stato_iniziale.parametri[250] = inf; }, errore_file_scenario},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    stato_linea.reset();
    record_scenario s = scenario_prova("Linea", "S1", 0);
    c.cambia(s);
    // All three files are written for each case, so a result of 0 means that the whole load went
    // through and an error can only come from the changed value.
    scrivi_scenario(s);
    EXPECT_EQ(leggi_file_percorso("Linea", "S1"), c.esito);
    EXPECT_EQ(stato_linea.scenario.nome_linea, c.esito == 0 ? "Linea" : "");
  }
}

// A start state a train cannot start from is refused with the scenario error naming the file: a
// start speed below 0 or above 400 km/h, a reverser other than -1, 0, +1, a cab-signal key other
// than 0, 1, 2, a start position beyond the line's last point (route length 0: point 7000).
TEST_F(FileScenario, StartStatesOutOfRangeAreRefusedNamingTheFile) {
  struct Caso {
    const char* nome;
    std::function<void(record_stato_iniziale&)> cambia;
    int32_t esito;
  };
  // Both ends of the speed range belong to it: 0 to 400 loads, -0.001 and 400.5 do not. The
  // position has only an upper limit here, 7000 for a route length of 0; a position of -1e300
  // still loads, and the next test shows it brought to 0 with a note.
  const Caso casi[] = {
      {"speed 400 km/h", [](record_stato_iniziale& i) { i.velocita_iniziale = 400; }, 0},
      {"speed -500 km/h", [](record_stato_iniziale& i) { i.velocita_iniziale = -500; }, errore_file_scenario},
      {"speed just below 0", [](record_stato_iniziale& i) { i.velocita_iniziale = -0.001; }, errore_file_scenario},
      {"speed 400.5 km/h", [](record_stato_iniziale& i) { i.velocita_iniziale = 400.5; }, errore_file_scenario},
      {"speed 1e300", [](record_stato_iniziale& i) { i.velocita_iniziale = 1e300; }, errore_file_scenario},
      {"reverser back", [](record_stato_iniziale& i) { i.comando_invertitore = -1; }, 0},
      {"reverser forward", [](record_stato_iniziale& i) { i.comando_invertitore = 1; }, 0},
      {"reverser 2", [](record_stato_iniziale& i) { i.comando_invertitore = 2; }, errore_file_scenario},
      {"reverser INT_MIN", [](record_stato_iniziale& i) { i.comando_invertitore = INT32_MIN; }, errore_file_scenario},
      {"key at its passing position", [](record_stato_iniziale& i) { i.chiave_rs = 2; }, 0},
      {"key INT_MAX", [](record_stato_iniziale& i) { i.chiave_rs = INT32_MAX; }, errore_file_scenario},
      {"key -1", [](record_stato_iniziale& i) { i.chiave_rs = -1; }, errore_file_scenario},
      {"position at the last point", [](record_stato_iniziale& i) { i.posizione_iniziale = 7000; }, 0},
      {"position far behind the start", [](record_stato_iniziale& i) { i.posizione_iniziale = -1e300; }, 0},
      {"position past the last point", [](record_stato_iniziale& i) { i.posizione_iniziale = 7000.5; }, errore_file_scenario},
      {"position 1e300", [](record_stato_iniziale& i) { i.posizione_iniziale = 1e300; }, errore_file_scenario},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The cases change only the start state, so this wrapper hands that part of the record to
    // them. Capturing `c` by reference holds because carica_cambiato calls the function before it
    // returns.
    carica_cambiato([&c](record_scenario& s) { c.cambia(s.stato_iniziale); }, c.esito);
  }
}

// Start values and table rows the run can go on with are limited to what their users take; one
// note names the fields and the scenario file. Values inside their ranges load as they stand.
TEST_F(FileScenario, StartValuesAndTablesOutOfRangeAreLimitedWithANoteNamingTheFile) {
  struct Caso {
    const char* nome;
    std::function<void(record_scenario&)> cambia;
    std::function<bool(const record_scenario&)> atteso;
    const char* nota;  // the field named in the note; nullptr: no note
  };
  // A case with a named field expects the value to be brought to the nearest end of its range and
  // one note; a case with nullptr expects the value unchanged and no note, so a limit that is too
  // narrow is caught as well. With a length of 0, limits tied to the line end at 7000.
  const Caso casi[] = {
      {"switch bytes of 255",
       [](record_scenario& s) {
         // 255 and 2 both become 1: a switch byte is brought to 0 or 1, not merely kept within a
         // byte. The three fields share one note under a common name.
         s.stato_iniziale.interruttore_t1 = 255;
         s.stato_iniziale.ir_chiuso = 255;
         s.stato_iniziale.volantino_freno_a_mano = 2;
       },
       [](const record_scenario& s) {
         return s.stato_iniziale.interruttore_t1 == 1 && s.stato_iniziale.ir_chiuso == 1 &&
                s.stato_iniziale.volantino_freno_a_mano == 1;
       },
       "interruttori"},
      {"switches on", [](record_scenario& s) { s.stato_iniziale.trazione_inserita = 1; },
       [](const record_scenario& s) { return s.stato_iniziale.trazione_inserita == 1; }, nullptr},
      {"battery charge 255 %", [](record_scenario& s) { s.stato_iniziale.carica_batterie = 255; },
       [](const record_scenario& s) { return s.stato_iniziale.carica_batterie == 100; }, "carica_batterie"},
      {"pressures 1e300 and -5",
       [](record_scenario& s) {
         // One pressure is too high and the other too low, so both ends are seen in one load:
         // 1e300 becomes 10 and -5 becomes 0. Together they still give a single note.
         s.stato_iniziale.pressione_serbatoi_principali = 1e300;
         s.stato_iniziale.pressione_condotta = -5;
       },
       [](const record_scenario& s) {
         return s.stato_iniziale.pressione_serbatoi_principali == 10 && s.stato_iniziale.pressione_condotta == 0;
       },
       "pressioni"},
      {"pressures of a real train", [](record_scenario& s) { s.stato_iniziale.pressione_serbatoi_principali = 8; },
       [](const record_scenario& s) { return s.stato_iniziale.pressione_serbatoi_principali == 8; }, nullptr},
      {"settling 1e300 s", [](record_scenario& s) { s.stato_iniziale.tempo_assestamento = 1e300; },
       [](const record_scenario& s) { return s.stato_iniziale.tempo_assestamento == 300; }, "tempo_assestamento"},
      {"combination -1e300", [](record_scenario& s) { s.stato_iniziale.combinazione_richiesta = -1e300; },
       [](const record_scenario& s) { return s.stato_iniziale.combinazione_richiesta == 0; },
       "combinazione_richiesta"},
      {"kilometre rows at INT_MIN and INT_MAX",
       [](record_scenario& s) { s.progressive[1] = {INT32_MAX, INT32_MIN, 1}; },
       [](const record_scenario& s) {
         // The two columns have separate ranges. The position is held to the line, so the largest
         // integer becomes 7000, while the kilometre value may be negative and stops at
         // -100000000.
         return s.progressive[1].posizione == 7000 && s.progressive[1].progressiva == -100000000;
       },
       "progressive"},
      {"cab-signal stretch at INT_MIN and INT_MAX", [](record_scenario& s) { s.tratti_rs[0] = {INT32_MIN, INT32_MAX, 4}; },
       [](const record_scenario& s) { return s.tratti_rs[0].inizio == 0 && s.tratti_rs[0].fine == 7000; },
       "tratti_rs"},
      {"cab-signal stretch on the line", [](record_scenario& s) { s.tratti_rs[0] = {100, 6000, 4}; },
       [](const record_scenario& s) { return s.tratti_rs[0].inizio == 100 && s.tratti_rs[0].fine == 6000; },
       nullptr},
      {"start position far behind the start", [](record_scenario& s) { s.stato_iniziale.posizione_iniziale = -1e300; },
       [](const record_scenario& s) { return s.stato_iniziale.posizione_iniziale == 0; }, "posizione_iniziale"},
      {"sand INT_MIN", [](record_scenario& s) { s.sabbia_iniziale = INT32_MIN; },
       [](const record_scenario& s) { return s.sabbia_iniziale == 0; }, "sabbia_iniziale"},
      {"sand of a real train", [](record_scenario& s) { s.sabbia_iniziale = 600; },
       [](const record_scenario& s) { return s.sabbia_iniziale == 600; }, nullptr},
      {"code merge distance INT_MIN", [](record_scenario& s) { s.stato_iniziale.valore_172 = INT32_MIN; },
       [](const record_scenario& s) { return s.stato_iniziale.valore_172 == 0; }, "valore_172"},
      {"code merge distance INT_MAX", [](record_scenario& s) { s.stato_iniziale.valore_172 = INT32_MAX; },
       [](const record_scenario& s) { return s.stato_iniziale.valore_172 == 7000; }, "valore_172"},
      {"code merge distance of the older files", [](record_scenario& s) { s.stato_iniziale.valore_172 = 2200; },
       [](const record_scenario& s) { return s.stato_iniziale.valore_172 == 2200; }, nullptr},
      {"TAF start values 1e300",
       [](record_scenario& s) {
         // These eight parameters do not share one ceiling: index 12 stops at 140, index 20 at 4
         // and the other six at 1. On the low side, in the next case, all eight stop at 0.
         for (size_t k : {5, 6, 11, 12, 13, 17, 20, 21}) s.stato_iniziale.parametri[k] = 1e300;
       },
       [](const record_scenario& s) {
         const auto& p = s.stato_iniziale.parametri;
         return p[5] == 1 && p[6] == 1 && p[11] == 1 && p[12] == 140 && p[13] == 1 && p[17] == 1 && p[20] == 4 &&
                p[21] == 1;
       },
       "parametri"},
      {"TAF start values -1e300",
       [](record_scenario& s) {
         for (size_t k : {5, 6, 11, 12, 13, 17, 20, 21}) s.stato_iniziale.parametri[k] = -1e300;
       },
       [](const record_scenario& s) {
         const auto& p = s.stato_iniziale.parametri;
         return p[5] == 0 && p[6] == 0 && p[11] == 0 && p[12] == 0 && p[13] == 0 && p[17] == 0 && p[20] == 0 &&
                p[21] == 0;
       },
       "parametri"},
      {"TAF start values of a real unit",
       [](record_scenario& s) {
         auto& p = s.stato_iniziale.parametri;
         p[5] = p[13] = p[17] = 1;
         p[12] = 80;
         p[20] = 2;
         // A fraction has to survive as it is: index 21 is limited to 0 to 1, not rounded to a
         // switch value.
         p[21] = 0.35;
       },
       [](const record_scenario& s) {
         const auto& p = s.stato_iniziale.parametri;
         return p[12] == 80 && p[20] == 2 && p[21] == 0.35;
       },
       nullptr},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    stato_linea.reset();
    record_scenario s = scenario_prova("Linea", "S1", 0);
    c.cambia(s);
    scrivi_scenario(s);
    // Clearing just before the load makes the count below belong to this case alone.
    platform::clear_logged_notes();
    ASSERT_EQ(leggi_file_percorso("Linea", "S1"), 0);
    EXPECT_TRUE(c.atteso(stato_linea.scenario));
    const std::vector<std::string>& note = platform::logged_notes();
    // This has to be a fatal check, because note[0] is read next and would not exist if no note
    // had been logged. It also proves that several limited fields do not produce several notes.
    ASSERT_EQ(note.size(), c.nota ? 1u : 0u);
    if (c.nota) {
      EXPECT_NE(note[0].find(c.nota), std::string::npos) << note[0];
      EXPECT_NE(note[0].find("Linea_S1.si3"), std::string::npos) << note[0];
    }
  }
  // The notes are kept for the whole process, so the last case's note is removed before other
  // tests count theirs.
  platform::clear_logged_notes();
}

// A station's throat is none or one of its four variants: a station with another is refused, naming
// the scenario file, as its other fields are.
TEST_F(FileScenario, ThroatVariantsBeyondTheFourAreRefused) {
  struct Caso {
    uint8_t variante;
    int32_t esito;
  };
  // 4 and 5 are the two sides of the limit, 0 stands for no throat, and 255 is the largest value
  // the byte can hold.
  for (const Caso& c : {Caso{0, 0}, Caso{2, 0}, Caso{4, 0}, Caso{5, errore_file_scenario},
                        Caso{255, errore_file_scenario}}) {
    // Without the cast the byte would be printed as a character, and a failing case could not be
    // told from the trace.
    SCOPED_TRACE(static_cast<int>(c.variante));
    carica_cambiato([&c](record_scenario& s) { s.stazioni[2].variante_gola = c.variante; }, c.esito);
  }
}

// The running program's start-up refuses the demo scenario with a throat variant of 255 in the
// box of the load error, naming the scenario's file.
TEST(FileScenarioAvvio, AThroatVariantOf255StopsTheStartUpNamingTheScenario) {
  halvico_test::CartellaProgramma cartella;
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_544.si3",
                                         [](record_scenario& s) { s.stazioni[1].variante_gola = 255; }));
  // The pattern keeps 1012 and the file name inside one pair of brackets, because [^]]* cannot
  // cross a closing bracket; the number in one box and the name in another would not match. The
  // program also has to end with code 1.
  EXPECT_PROGRAM_ENDS_PRINTING(halvico_test::esegui_scrivendo_scatole(), 1,
                               "BOX\\[[^]]*1012[^]]*Prato_Vaiano_544.si3");
}

// The consist window offers door options 0 to 5, services 0 to 2 and a main pipe 0 or 1: a
// scenario asking for another is refused, naming its file.
TEST_F(FileScenario, DoorServiceAndMainPipeOptionsBeyondTheChoicesAreRefused) {
  struct Caso {
    const char* nome;
    std::function<void(record_scenario&)> cambia;
    int32_t esito;
  };
  // Every option has its highest accepted value next to a refused one: 5 against 6 for the doors,
  // 2 and 1 against 255 for the service and the main pipe. The accepted cases keep the check from
  // being tightened by mistake.
  const Caso casi[] = {
      {"door option 5", [](record_scenario& s) { s.opzione_porte = 5; }, 0},
      {"door option 6", [](record_scenario& s) { s.opzione_porte = 6; }, errore_file_scenario},
      {"door option 255", [](record_scenario& s) { s.opzione_porte = 255; }, errore_file_scenario},
      {"service 2", [](record_scenario& s) { s.servizio_scenario = 2; }, 0},
      {"service 255", [](record_scenario& s) { s.servizio_scenario = 255; }, errore_file_scenario},
      {"main pipe 1", [](record_scenario& s) { s.condotta_principale = 1; }, 0},
      {"main pipe 255", [](record_scenario& s) { s.condotta_principale = 255; }, errore_file_scenario},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    carica_cambiato(c.cambia, c.esito);
  }
}

// An object of a kind the run does not know (255) stays in its section and does nothing; a note
// counts such objects and names the sections file.
TEST_F(FileScenario, ObjectsOfUnknownKindsAreKeptAndNotedNamingTheFile) {
  record_scenario s = scenario_prova("Linea", "S1", 0);
  scrivi_scenario(s);
  ASSERT_EQ(leggi_file_percorso("Linea", "S1"), 0);
  // Starting from the loaded sections keeps the table at the size this length needs, so the
  // rewritten file is not refused for its size and only the two changed objects differ.
  std::vector<record_tratta> t = stato_linea.tratte;
  t[5].oggetti[0] = {255, 1, 2, 3, 4, 5};
  t[6].oggetti[14] = {200, 0, 0, 0, 0, 0};
  cartella.write("scenari/Linea_S1.da3", codifica_tratte(t));
  // The second load must find nothing left over from the first: the kind 255 seen below can then
  // only come from the file, and the notes only from this load.
  stato_linea.reset();
  platform::clear_logged_notes();
  ASSERT_EQ(leggi_file_percorso("Linea", "S1"), 0);
  EXPECT_EQ(stato_linea.tratte[5].oggetti[0].tipo, 255);
  ASSERT_EQ(platform::logged_notes().size(), 1u);
  // Two unknown objects, in sections 5 and 6, give one note with the count 2, not one note each.
  EXPECT_NE(platform::logged_notes()[0].find("sconosciuto, senza effetto: 2:"), std::string::npos);
  EXPECT_NE(platform::logged_notes()[0].find("Linea_S1.da3"), std::string::npos);
  platform::clear_logged_notes();
}

// Every load error keeps the file it stopped at, for the error box: the scenario, the track points
// or the sections, in the form that was read; an unsafe name keeps none.
TEST_F(FileScenario, LoadErrorsKeepTheFileTheyStoppedAt) {
  // The steps build on one another without a reset: files stay in the folder and the stored path
  // stays in the state, so each load has to replace the path left by the one before.
  EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_scenario);
  EXPECT_EQ(stato_linea.file_errore_caricamento, percorso_file_scenario("Linea", "S1", ".si3"));
  scrivi_scenario(scenario_prova("Linea", "S1", 0), false, false);
  EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_punti);
  EXPECT_EQ(stato_linea.file_errore_caricamento, percorso_file_punti("Linea", ".da3"));
  std::vector<double> x(7001, 1.0), y(7001, 2.0);
  // The current form of the track points is still missing, so the older file is read and the path
  // kept must end in .dat. Just before, with neither form present, it was the .da3 name.
  y[9] = 2e9;  // beyond a million kilometres
  cartella.write("scenari/Linea_linea.dat", halvico_test::file_linea_dat(x, y));
  EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_punti);
  EXPECT_EQ(stato_linea.file_errore_caricamento, percorso_file_punti("Linea", ".dat"));
  // The bad .dat file is still there, but the .da3 file now written takes precedence, so the load
  // gets past the track points and stops at the missing sections.
  scrivi_scenario(scenario_prova("Linea", "S1", 0), true, false);
  EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_tratte);
  EXPECT_EQ(stato_linea.file_errore_caricamento, percorso_file_scenario("Linea", "S1", ".da3"));
  // The name is rejected before a path is made from it, so the path kept by the previous error
  // must be cleared and not shown for this one.
  EXPECT_EQ(leggi_file_percorso("Linea/..", "S1"), errore_file_scenario);
  EXPECT_EQ(stato_linea.file_errore_caricamento, "");
  scrivi_scenario(scenario_prova("Linea", "S1", 0));
  EXPECT_EQ(leggi_file_percorso("Linea", "S1"), 0);
  EXPECT_EQ(stato_linea.file_errore_caricamento, "");
}

// Track points that are not finite positions, or lie beyond a million kilometres (where the view
// could not take their differences), give the track point error, in both forms of the file.
TEST_F(FileScenario, NonFiniteTrackPointsAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 1.000001e9 m lies just above the limit of 1e9 m. The values of 1e308 are finite, so a test for
  // finiteness alone would let them through, yet the difference between 1e308 and -1e308 overflows
  // to infinity.
  for (double cattivo : {nan, inf, -inf, 1e308, -1e308, 1.000001e9}) {
    SCOPED_TRACE(cattivo);
    stato_linea.reset();
    scrivi_scenario(scenario_prova("Linea", "S1", 0));
    std::vector<record_punto_linea> p(7001);
    // The bad number goes into y of the last point here and into x of point 3 in the older form
    // below, so both coordinates and the end of the table are covered.
    p[7000].y = cattivo;
    cartella.write("scenari/Linea_linea.da3", codifica_punti_linea(p));
    EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_punti);

    // The older file is read only when the current one is missing, so the .da3 file has to go
    // before the .dat file can be tried.
    std::filesystem::remove(cartella.path() + "/scenari/Linea_linea.da3");
    std::vector<double> x(7001, 1.0), y(7001, 2.0);
    x[3] = cattivo;
    cartella.write("scenari/Linea_linea.dat", halvico_test::file_linea_dat(x, y));
    EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_punti);
    std::filesystem::remove(cartella.path() + "/scenari/Linea_linea.dat");
  }
}

TEST_F(FileScenario, TrackPointsWithinAMillionKilometresLoad) {
  scrivi_scenario(scenario_prova("Linea", "S1", 0));
  std::vector<record_punto_linea> p(7001);
  // The limit itself is allowed on both sides: exactly -1e9 and 1e9 load, while 1.000001e9 is
  // refused in the test above.
  p[7000] = {-1e9, 1e9};
  cartella.write("scenari/Linea_linea.da3", codifica_punti_linea(p));
  ASSERT_EQ(leggi_file_percorso("Linea", "S1"), 0);
  EXPECT_EQ(stato_linea.punti_linea[7000].x, -1e9);
}

TEST_F(FileScenario, LongestAcceptedLineLoads) {
  scrivi_scenario(scenario_prova("Lunga", "L", 1999999));
  ASSERT_EQ(leggi_file_percorso("Lunga", "L"), 0);
  // The last point is 1999999 + 7000 = 2006999, which with point 0 makes 2007000. Divided by 50
  // that is 40139.98 and the last section is 40140, so there are 40141 sections.
  EXPECT_EQ(stato_linea.punti_linea.size(), 2007000u);
  EXPECT_EQ(stato_linea.tratte.size(), 40141u);
}

// The list covers the ways a name can leave its folder or stand for more than one file: parent
// folders, both kinds of separator, drive letters, wildcards and control characters. The tests
// below use it for names checked directly and for line and scenario names stored inside a record.
const char* const nomi_pericolosi[] = {"..", "../x", "a/b", "a\\b", "..\\..\\etc", "C:", "c:x", "*", "Linea*",
                                       "S?", "x\n", "\x01"};

TEST_F(FileScenario, UnsafeNamesAreRefused) {
  EXPECT_TRUE(nome_file_sicuro("Prato_Vaiano"));
  EXPECT_TRUE(nome_file_sicuro("544"));
  // Accented bytes, spaces, brackets and single dots are allowed, so the check must not refuse
  // every dot just because the name \"..\" is refused. An empty name passes too.
  EXPECT_TRUE(nome_file_sicuro("Citt\xE0 alta (bis).v2"));
  EXPECT_TRUE(nome_file_sicuro(""));
  for (const char* nome : nomi_pericolosi) EXPECT_FALSE(nome_file_sicuro(nome)) << nome;
}

TEST_F(FileScenario, UnsafeChosenNamesGiveTheScenarioError) {
  scrivi_scenario(scenario_prova("Linea", "S1", 0));
  // This file lies where scenari/../fuori_S1.si3 leads, and its record names a line whose other
  // files exist. If the chosen name were not checked, the load would succeed and return 0 instead
  // of an error.
  cartella.write("fuori_S1.si3", codifica_scenario(scenario_prova("Linea", "S1", 0)));
  EXPECT_EQ(leggi_file_percorso("..\\fuori", "S1"), errore_file_scenario);
  EXPECT_EQ(leggi_file_percorso("../fuori", "S1"), errore_file_scenario);
  EXPECT_EQ(leggi_file_percorso("Lin*", "S1"), errore_file_scenario);
  EXPECT_EQ(leggi_file_percorso("Linea", "S?"), errore_file_scenario);
}

TEST_F(FileScenario, UnsafeStoredLineNameGivesTheTrackPointError) {
  // A track point file outside "\scenari\" that the stored name points at is never read.
  cartella.write("x_linea.da3", std::string(16 * 7001, '\0'));
  for (const char* nome : nomi_pericolosi) {
    record_scenario s = scenario_prova(nome, "S1", 0);
    cartella.write("scenari/Linea_S1.si3", codifica_scenario(s));
    // Emptying the state each time keeps one name's result from depending on the load before it.
    stato_linea.reset();
    EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_punti) << nome;
  }
  record_scenario s = scenario_prova("..\\x", "S1", 0);
  cartella.write("scenari/Linea_S1.si3", codifica_scenario(s));
  EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_punti);
}

TEST_F(FileScenario, UnsafeStoredScenarioNameGivesTheSectionError) {
  // The stored line name stays Linea, so the track points load and the error can only come from
  // the scenario name, which is first needed for the sections file.
  scrivi_scenario(scenario_prova("Linea", "S1", 0));  // the line's track points exist
  for (const char* nome : nomi_pericolosi) {
    record_scenario s = scenario_prova("Linea", nome, 0);
    cartella.write("scenari/Linea_S1.si3", codifica_scenario(s));
    EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_tratte) << nome;
  }
}

TEST_F(FileScenario, WritingRefusesUnsafeNames) {
  // The record is put straight into the state, since a load would refuse this name. The tables are
  // then sized so that the refusal to write can only be due to the name and not to missing tables.
  stato_linea.scenario = scenario_prova("../fuori", "S1", 0);
  ASSERT_TRUE(dimensiona_linea());
  EXPECT_FALSE(scrivi_file_percorso());
  EXPECT_FALSE(std::filesystem::exists(cartella.path() + "/fuori_S1.si3"));
}

// The files are damaged from the last one read to the first. Those already damaged stay so, and
// each new error must therefore come from the earlier stage: the track points are reported
// although the sections are empty by then.
TEST_F(FileScenario, TruncatedFilesGiveTheirLoadErrors) {
  scrivi_scenario(scenario_prova("Linea", "S1", 0));
  const std::string si3 = leggi("scenari/Linea_S1.si3");
  const std::string punti = leggi("scenari/Linea_linea.da3");
  const std::string tratte = leggi("scenari/Linea_S1.da3");

  cartella.write("scenari/Linea_S1.da3", tratte.substr(0, tratte.size() - 1));
  EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_tratte);
  cartella.write("scenari/Linea_S1.da3", "");
  EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_tratte);

  // Eight bytes are one number, so the last point keeps its x and loses its y; a file that ends
  // inside a point must be refused, not filled up.
  cartella.write("scenari/Linea_linea.da3", punti.substr(0, punti.size() - 8));
  EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_punti);

  // The cuts run from an empty file to one that lacks a single byte, so the start, the middle and
  // the very end of the record are all tried.
  for (size_t n : {size_t{0}, size_t{1}, size_t{76}, si3.size() / 2, si3.size() - 1}) {
    cartella.write("scenari/Linea_S1.si3", si3.substr(0, n));
    EXPECT_EQ(leggi_file_percorso("Linea", "S1"), errore_file_scenario) << n;
  }
}

TEST_F(FileScenario, GarbageFilesNeverCrash) {
  // The fixed seed gives the same bytes on every run, so a failing round can be repeated.
  std::mt19937 caso(544);
  for (int prova = 0; prova < 40; ++prova) {
    // The first twenty rounds write 0 to 63 bytes, the other twenty 29000 to 30999, so both very
    // short and long inputs reach the reader.
    const size_t n = prova < 20 ? caso() % 64 : 29000 + caso() % 2000;
    std::string b(n, '\0');
    for (auto& c : b) c = static_cast<char>(caso());
    cartella.write("scenari/G_S.si3", b);
    cartella.write("scenari/G_linea.da3", b);
    cartella.write("scenari/G_S.da3", b);
    stato_linea.reset();
    const int32_t e = leggi_file_percorso("G", "S");
    // Any of the four load errors will do, but not 0: random bytes must never count as a loaded
    // scenario.
    EXPECT_TRUE(e == errore_file_scenario || e == errore_lunghezza_linea || e == errore_file_punti ||
                e == errore_file_tratte)
        << e;
  }
}

TEST_F(FileScenario, GarbageOlderFilesNeverCrash) {
  std::mt19937 caso(11);
  for (int prova = 0; prova < 30; ++prova) {
    // Here the scenario file is well formed, with a length from 0 to 2999, so that the random
    // bytes really reach the readers of the older track points and sections; a random scenario
    // file would stop the load earlier.
    auto voci = halvico_test::voci_sim_minime("V", "S", static_cast<int32_t>(caso() % 3000));
    cartella.write("scenari/V_S.sim", halvico_test::file_sim(voci));
    std::string b(caso() % 300000, '\0');
    // About one byte in seven is forced to 5 and the others come from a second draw, so that value
    // turns up far more often than by pure chance.
    for (auto& c : b) c = static_cast<char>(caso() % 7 == 0 ? 5 : caso());
    cartella.write("scenari/V_linea.dat", b);
    cartella.write("scenari/V_S.dat", b);
    stato_linea.reset();
    const int32_t e = leggi_file_percorso("V", "S");
    // The length is always valid, so neither the scenario error nor the length error is accepted.
    // The sections error is left out as well: once the track points have loaded, random bytes in
    // the older sections file must still give 0.
    EXPECT_TRUE(e == 0 || e == errore_file_punti) << e;
  }
}

}  // namespace
