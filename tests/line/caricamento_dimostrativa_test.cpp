// The demo line Prato_Vaiano, scenario 544, loaded as at start-up: its derived tables.
#include <gtest/gtest.h>

#include <vector>

#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"

namespace {

class CaricamentoDimostrativo : public ::testing::Test {
 protected:
  void SetUp() override {
    stato_linea.reset();
    platform::set_program_folder(HALVICO_PROGRAM_DIR);
    stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
    stato_corsa.nome_percorso = std::string("Prato_Vaiano");
    stato_corsa.nome_treno = std::string("544");
    ASSERT_EQ(carica_scenario(), 0);
    L = stato_convoglio.lunghezza_treno;
    ASSERT_GT(L, 100) << "the consist is taken from the scenario";
  }
  // CLng of a position plus the train length.
  int32_t piu_treno(double x) const { return platform::round_i32(x + L); }
  double L = 0;
  void TearDown() override {
    stato_linea.reset();
    platform::set_program_folder("");
  }
};

TEST_F(CaricamentoDimostrativo, TheWorksSlowdownRunsFromItsStartToOneTrainLengthBeyondItsEnd) {
  const auto& t = stato_linea.velocita_rallentamenti;
  EXPECT_EQ(t[1].inizio, 10250);
  EXPECT_EQ(t[1].fine, piu_treno(10652));
  EXPECT_EQ(t[1].velocita, 60 / 5);
  EXPECT_EQ(t[2].inizio, 0);
}

TEST_F(CaricamentoDimostrativo, EveryStationHasItsDepartureZoneInLineOrder) {
  const auto& t = stato_linea.velocita_deviate;
  const auto& st = stato_linea.scenario.stazioni;
  // Every signal shows a clear aspect at 40 with no speed class, so no approach zone is announced;
  // each station's departure over its turnouts is at 30 km/h.
  EXPECT_EQ(t[1].inizio, st[1].inizio) << "no departure signal before the first station: from its start";
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(t[static_cast<size_t>(i)].inizio, st[static_cast<size_t>(i)].fine - 49) << i;
  for (int i = 1; i <= 4; ++i) {
    const auto& z = t[static_cast<size_t>(i)];
    EXPECT_EQ(z.fine, piu_treno(st[static_cast<size_t>(i)].fine + 172)) << i;
    EXPECT_EQ(z.velocita, 30 / 5) << i;
    EXPECT_LT(z.inizio, z.fine) << i;
  }
  EXPECT_EQ(t[5].inizio, 0);
}

TEST_F(CaricamentoDimostrativo, OneTunnelAndTheGroundColoursOfTheFourZones) {
  EXPECT_EQ(stato_linea.numero_montagne, 1);
  EXPECT_EQ(stato_linea.inizi_montagne[1], 9200);
  EXPECT_EQ(stato_linea.posizioni_montagne[1], 9950);
  // The far zones olive from the start on, one colour all along (the panoramas' foot); the near
  // zones the station's khaki, then fields, dry ground, a meadow on the right and scree.
  const auto& g = stato_linea.tabelle_suolo;
  for (size_t lontana : {size_t{0}, size_t{3}}) {
    EXPECT_EQ(g[lontana][1].posizione, 50);
    EXPECT_EQ(g[lontana][1].tipo, 120);
    EXPECT_EQ(g[lontana][1].valore, 120);
    EXPECT_EQ(g[lontana][1].valore2, 88);
    EXPECT_EQ(g[lontana][2].posizione, 0);
  }
  // Near zones: the change points, left then right.
  const std::vector<std::vector<int32_t>> vicine = {{50, 1200, 5300, 8900}, {50, 1200, 5300, 8600, 8900}};
  for (size_t z = 0; z < vicine.size(); ++z)
    for (size_t i = 0; i < vicine[z].size(); ++i) EXPECT_EQ(g[z + 1][i + 1].posizione, vicine[z][i]) << z + 1;
  EXPECT_EQ(g[1][4].tipo, 132);   // scree
  EXPECT_EQ(g[2][4].valore, 120);  // meadow
}

TEST_F(CaricamentoDimostrativo, TheRunStartsAtTheScenarioTimeWithItsCeilings) {
  const auto& s = stato_linea.scenario;
  EXPECT_DOUBLE_EQ(stato_corsa.orologio, s.ora_inizio * 3600.0 + s.minuti_inizio * 60 + s.secondi_inizio);
  EXPECT_EQ(stato_corsa.scenario_caricato, 1);
  EXPECT_EQ(stato_corsa.tipo_mezzo, "444R");
  EXPECT_EQ(stato_corsa.tipo_mezzo, "444R");
  EXPECT_GT(stato_convoglio.percentuale_massa_frenata, 0);
  EXPECT_GT(stato_corsa.tetto_velocita_290, stato_corsa.tetto_velocita_270);
  EXPECT_GT(stato_corsa.tetto_velocita_270, stato_linea.tetto_velocita_180);
}

}  // namespace
