// The scenario stabilisation: the replay loops and what they scan, the sounds near the line's
// start, the permissions behind the train, the default pole type and the reset of per-run state.
#include "line/stabilizza.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"
#include "base/stato_corsa.h"
#include "support/linea_memoria.h"
#include "sound/stato_suoni.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/landscape/paesaggio.h"
#include "sound/suoni.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

using halvico_test::metti_oggetto;

// Runs scenario_stabilizza() against a line held in memory and checks what it leaves in the global
// line, run, sound, landscape and view state. A test places objects or dirties globals, sets the
// train's position, makes the call and compares the globals afterwards. Nothing is passed or
// returned, so everything the call depends on must be written first. These globals outlive each
// fixture object, which is why SetUp builds a new 20,000 m line and TearDown puts back an empty
// one and clears the folder.
class Stabilizza : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(20000);
    platform::set_program_folder(HALVICO_PROGRAM_DIR);
    stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;  // the base colour table
  }
  void TearDown() override {
    halvico_test::linea_vuota(0);
    platform::set_program_folder("");
  }
  // The position is compared exactly, without tolerance: whatever the replay does with it, the
  // caller must get back the same double, even 1e300.
  static void stabilizza_a(double P) {
    stato_corsa.posizione_treno = P;
    scenario_stabilizza();
    EXPECT_EQ(stato_corsa.posizione_treno, P);
  }
};

TEST_F(Stabilizza, TheScenarioSoundQueueIsEmptiedWhereverTheTrainStands) {
  for (const double P : {0.0, 1000.0, 1001.0, 5000.0}) {
    // Both values are dirtied again on each pass, since the previous call has cleared them and a
    // later position would otherwise pass without any work done.
    stato_suoni.suoni_scenario[3].numero = 7;
    stato_suoni.ultimo_blocco_suoni = 12;
    stabilizza_a(P);
    EXPECT_EQ(stato_suoni.suoni_scenario[3].numero, 0) << P;
    EXPECT_EQ(stato_suoni.ultimo_blocco_suoni, 0) << P;
  }
}

TEST_F(Stabilizza, APermissionAtTheStopIsEffectiveAtOnceOnlyForAStandingStart) {
  for (const double v0 : {0.0, 30.0}) {
    // The first pass leaves this at 1, so without the reset the 30 case would fail on a leftover.
    stato_linea.consenso_supero_segnale = 0;
    stato_linea.scenario.stato_iniziale.velocita_iniziale = v0;
    stato_corsa.posizione_treno = 2000;
    stato_linea.consenso_supero_alla_fermata = 1;
    scenario_stabilizza();
    EXPECT_EQ(stato_linea.consenso_supero_segnale, v0 == 0 ? 1 : 0) << v0;
  }
}

TEST_F(Stabilizza, ALineWithNoPoleObjectInSectionOneGetsPoleTypeOneFromFiftyMetres) {
  stabilizza_a(500);
  bool trovato = false;
  // The slot is not fixed, so the whole table is searched; position and type must match in the
  // same slot.
  for (size_t i = 0; i < stato_linea.paloni_posizioni.size(); ++i)
    trovato |= stato_linea.paloni_posizioni[i] == 50 && stato_linea.paloni_tipi[i] == 1;
  EXPECT_TRUE(trovato);

  halvico_test::linea_vuota(20000);
  // Section 1 begins at 1 * 50 = 50 m, the same place as the default, so type 3 must replace type
  // 1 there rather than join it.
  metti_oggetto(1, oggetto_tipo_palo, 3);
  stabilizza_a(500);
  trovato = false;
  for (size_t i = 0; i < stato_linea.paloni_posizioni.size(); ++i) {
    EXPECT_FALSE(stato_linea.paloni_tipi[i] == 1 && stato_linea.paloni_posizioni[i] == 50);
    trovato |= stato_linea.paloni_posizioni[i] == 50 && stato_linea.paloni_tipi[i] == 3;
  }
  EXPECT_TRUE(trovato);
}

TEST_F(Stabilizza, TheLastTrackCountMarkerUpTo1500MetresAheadSetsTheViewsTrackCount) {
  metti_oggetto(150, oggetto_numero_binari, 2, 0);  // 7,500 m, behind
  metti_oggetto(229, oggetto_numero_binari, 1, 2);  // 11,450 m: within 1,500 m ahead
  metti_oggetto(231, oggetto_numero_binari, 2, 0);  // 11,550 m: beyond
  // The reach ends at 10,000 + 1,500 = 11,500 m, which lies between the last two markers.
  stabilizza_a(10000);
  EXPECT_EQ(vista.posizione_cambio_binari, 229 * 50);
  EXPECT_EQ(vista.numero_binari_cambio, (std::array<int32_t, 2>{1, 2}));
  EXPECT_EQ(vista.lunghezza_cambio_binari, 2);

  halvico_test::linea_vuota(20000);
  stabilizza_a(10000);
  EXPECT_EQ(vista.posizione_cambio_binari, 0) << "no marker: the start values";
  EXPECT_EQ(vista.numero_binari_cambio, (std::array<int32_t, 2>{2, 2}));
  EXPECT_EQ(vista.lunghezza_cambio_binari, 1);
}

TEST_F(Stabilizza, WeatherTargetsTakeEffectAndPerRunStateIsCleared) {
  stato_paesaggio.luce_meteo = 0.2;
  stato_linea.ripresa_scenario = 1;
  stato_corsa.tempo_impianti_spenti = 120;
  stato_paesaggio.stato_aggancio = 3;
  stato_paesaggio.immagini_in_uso[4] = 7;
  metti_oggetto(30, oggetto_posto_immagine, 0, 0, 0, 0, 9);
  stato_corsa.posizione_treno = 4000;
  scenario_stabilizza();
  EXPECT_EQ(stato_paesaggio.luce_meteo, 1.0);
  EXPECT_EQ(stato_linea.ripresa_scenario, 0);
  EXPECT_EQ(stato_corsa.tempo_impianti_spenti, 0);
  EXPECT_EQ(stato_paesaggio.stato_aggancio, 0);
  EXPECT_EQ(stato_paesaggio.immagini_in_uso[4], 0);
  // The reset also writes into the line's own objects: section 30 starts at 1,500 m, 2,500 m
  // behind the train, and its p5 of 9 is still cleared.
  EXPECT_EQ(stato_linea.tratte[30].oggetti[0].p5, 0);
}

TEST_F(Stabilizza, ARunThatStartsMovingHasNoStopPending) {
  stato_linea.fermata_effettuata = 1;
  stato_linea.sosta_terminata = 0;
  stato_corsa.velocita_treno = 0;
  stabilizza_a(3000);
  EXPECT_EQ(stato_linea.fermata_effettuata, 1);
  // Only the current speed differs from the first call; the position is the same.
  stato_corsa.velocita_treno = 20;
  stabilizza_a(3000);
  EXPECT_EQ(stato_linea.fermata_effettuata, 0);
  EXPECT_EQ(stato_linea.sosta_terminata, 1);
  stato_corsa.velocita_treno = 0;
}

TEST_F(Stabilizza, ATrainAtTheVeryEndOfTheLineReplaysInsideTheSections) {
  const int32_t ultima = static_cast<int32_t>(stato_linea.tratte.size()) - 1;
  metti_oggetto(ultima, oggetto_numero_binari, 1, 0);
  // The train is 20 m into the last section, so a look-ahead of 1,500 m would reach index ultima +
  // 30, well outside tratte.
  stabilizza_a(ultima * 50.0 + 20);
  EXPECT_EQ(vista.posizione_cambio_binari, ultima * 50);
  EXPECT_EQ(vista.numero_binari_cambio[0], 1);
}

// The walks over the line end for any start position, however far on either side: beyond the
// line's end the train finds what it finds just past the end (here the fog of the last fog object
// and the track count of the last change), before the line's start nothing of it.
TEST_F(Stabilizza, FarPositionsEndTheWalksWithWhatTheLineHolds) {
  const auto ultima = static_cast<int32_t>(stato_linea.tratte.size()) - 1;
  metti_oggetto(100, oggetto_nebbia, 120, 0, 200, 210, 220);
  metti_oggetto(ultima - 2, oggetto_numero_binari, 1, 3);
  struct Caso {
    double posizione;
    int32_t nebbia;
    int32_t binari;
  };
  // Converting a double that does not fit the integer type is undefined in C++, so a position has
  // to be limited while it is still a double.
  const Caso casi[] = {
      {(ultima + 5) * 50.0, 120, 1},  // just past the end: the reference
      {1e6, 120, 1},
      {9.3e18, 120, 1},  // beyond the 64-bit integers
      {1e300, 120, 1},
      {-50, 0, 2},
      {-1e300, 0, 2},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.posizione);
    // Neither expected value is -1, so a call that leaves the fog target untouched fails in every
    // case.
    stato_paesaggio.visibilita_nebbia_obiettivo = -1;
    stabilizza_a(c.posizione);
    EXPECT_EQ(stato_paesaggio.visibilita_nebbia_obiettivo, c.nebbia);
    EXPECT_EQ(vista.numero_binari_cambio[0], c.binari);
  }
}

}  // namespace
