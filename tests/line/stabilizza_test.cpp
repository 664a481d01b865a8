// The scenario stabilisation: the replay loops and what they scan, the sounds near the line's
// start, the permissions behind the train, the default pole type and the reset of per-run state.
#include "line/stabilizza.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "line/ingressi_mondo.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"
#include "shell/stato_corsa.h"
#include "support/linea_memoria.h"

namespace {

using halvico_test::metti_oggetto;

class Stabilizza : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(20000);
    azzera_vicini();
    platform::set_program_folder(HALVICO_PROGRAM_DIR);  // the base colour table
  }
  void TearDown() override {
    halvico_test::linea_vuota(0);
    azzera_vicini();
    platform::set_program_folder("");
  }
  static int conta(const std::string& nome) {
    const auto& r = registro_sostituti();
    return static_cast<int>(std::count(r.begin(), r.end(), nome));
  }
  static int conta_prefisso(const std::string& prefisso) {
    int n = 0;
    for (const auto& v : registro_sostituti()) n += v.rfind(prefisso, 0) == 0;
    return n;
  }
  static void stabilizza_a(double P) {
    azzera_vicini();
    stato_corsa.posizione_treno = P;
    scenario_stabilizza();
    EXPECT_EQ(stato_corsa.posizione_treno, P);
  }
};

TEST_F(Stabilizza, SectionZeroSoundsAreQueuedUpToOneKilometreFromTheStart) {
  struct Caso {
    double P;
    int suoni;
  };
  for (const Caso k : {Caso{0, 1}, Caso{1000, 1}, Caso{1001, 0}, Caso{5000, 0}}) {
    stabilizza_a(k.P);
    EXPECT_EQ(conta("ogg_suono@0"), k.suoni) << k.P;
    EXPECT_EQ(conta_prefisso("ogg_suono@"), k.suoni) << k.P;
    EXPECT_EQ(conta("svuota_suoni_scenario"), 1);
    EXPECT_EQ(vicini().ultimo_blocco_suoni, 0);
  }
}

TEST_F(Stabilizza, AtTheStartEachForwardReplayRunsOnceAndPermissionsAreScannedAtZeroOnly) {
  metti_oggetto(0, oggetto_zona_suono_fondo);
  stabilizza_a(0);
  EXPECT_EQ(conta_prefisso("ogg_nebbia_neve_pioggia@"), 1);
  EXPECT_EQ(conta("ogg_nebbia_neve_pioggia@0"), 1);
  EXPECT_EQ(conta_prefisso("ogg_consenso_supero_segnale_chiuso@"), 1);
  EXPECT_EQ(conta("ogg_consenso_supero_segnale_chiuso@0"), 1);
  EXPECT_EQ(conta("suoni_fondo(0,0)"), 1);
}

TEST_F(Stabilizza, TheWeatherReplayWalksTheLineInFiftyMetreStepsUpToTheTrain) {
  stabilizza_a(1230);
  EXPECT_EQ(conta_prefisso("ogg_nebbia_neve_pioggia@"), 25);  // 0, 50, ..., 1200
  EXPECT_EQ(conta("ogg_nebbia_neve_pioggia@1200"), 1);
  stabilizza_a(1250);
  EXPECT_EQ(conta("ogg_nebbia_neve_pioggia@1250"), 1) << "a step that reaches the train exactly runs";
}

TEST_F(Stabilizza, PermissionsAreLookedForOnlyWithinFiveHundredMetresBehind) {
  stabilizza_a(3000);
  EXPECT_EQ(conta_prefisso("ogg_consenso_supero_segnale_chiuso@"), 26);  // 3000 down to 2500 step 20
  EXPECT_EQ(conta("ogg_consenso_supero_segnale_chiuso@2500"), 1);
  EXPECT_EQ(conta("ogg_consenso_supero_segnale_chiuso@2000"), 0) << "1,000 m behind is not taken";
  stabilizza_a(130);
  EXPECT_EQ(conta_prefisso("ogg_consenso_supero_segnale_chiuso@"), 7);  // 130 down to 10: none below 0
}

TEST_F(Stabilizza, APermissionAtTheStopIsEffectiveAtOnceOnlyForAStandingStart) {
  for (const double v0 : {0.0, 30.0}) {
    azzera_vicini();
    stato_linea.consenso_supero_segnale = 0;
    stato_linea.scenario.stato_iniziale.velocita_iniziale = v0;
    stato_corsa.posizione_treno = 2000;
    vicini().consenso_supero_alla_fermata = 1;
    scenario_stabilizza();
    EXPECT_EQ(stato_linea.consenso_supero_segnale, v0 == 0 ? 1 : 0) << v0;
  }
}

TEST_F(Stabilizza, ALineWithNoPoleObjectInSectionOneGetsPoleTypeOneFromFiftyMetres) {
  stabilizza_a(500);
  bool trovato = false;
  for (size_t i = 0; i < stato_linea.paloni_posizioni.size(); ++i)
    trovato |= stato_linea.paloni_posizioni[i] == 50 && stato_linea.paloni_tipi[i] == 1;
  EXPECT_TRUE(trovato);

  halvico_test::linea_vuota(20000);
  metti_oggetto(1, oggetto_tipo_palo, 3);
  stabilizza_a(500);
  trovato = false;
  for (size_t i = 0; i < stato_linea.paloni_posizioni.size(); ++i) {
    EXPECT_FALSE(stato_linea.paloni_tipi[i] == 1 && stato_linea.paloni_posizioni[i] == 50);
    trovato |= stato_linea.paloni_posizioni[i] == 50 && stato_linea.paloni_tipi[i] == 3;
  }
  EXPECT_TRUE(trovato);
}

TEST_F(Stabilizza, BridgesFromOneKilometreAheadToTenBehindTrackCountsUpTo1500Ahead) {
  metti_oggetto(150, oggetto_ponte);         // 7,500 m: 2,500 m behind
  metti_oggetto(230, oggetto_attraversamento);  // 11,500 m: 1,500 m ahead, beyond the 1,000 m
  metti_oggetto(219, oggetto_ponte);         // 10,950 m
  metti_oggetto(1, oggetto_ponte);           // at 50 m: too far behind
  metti_oggetto(229, oggetto_numero_binari, 1, 2);
  metti_oggetto(231, oggetto_numero_binari, 2, 0);
  stabilizza_a(10000);
  EXPECT_EQ(conta("disegna_ponte_memorizza_dati(150,0)"), 1);
  EXPECT_EQ(conta("disegna_ponte_memorizza_dati(219,0)"), 1);
  EXPECT_EQ(conta_prefisso("disegna_ponte_memorizza_dati"), 2);
  EXPECT_EQ(conta_prefisso("disegna_fiume_strada_ferrovia_memorizza_dati"), 0);
  EXPECT_EQ(conta("binari_numero(229,1,2)"), 1);
  EXPECT_EQ(conta_prefisso("binari_numero"), 1);
}

TEST_F(Stabilizza, WeatherTargetsTakeEffectAndPerRunStateIsCleared) {
  vicini().luce_meteo = 0.2;
  stato_linea.ripresa_scenario = 1;
  stato_corsa.tempo_impianti_spenti = 120;
  vicini().stato_aggancio = 3;
  vicini().immagini_in_uso[4] = 7;
  metti_oggetto(30, oggetto_posto_immagine, 0, 0, 0, 0, 9);
  stato_corsa.posizione_treno = 4000;
  scenario_stabilizza();
  EXPECT_EQ(vicini().luce_meteo, 1.0);
  EXPECT_EQ(stato_linea.ripresa_scenario, 0);
  EXPECT_EQ(stato_corsa.tempo_impianti_spenti, 0);
  EXPECT_EQ(vicini().stato_aggancio, 0);
  EXPECT_EQ(vicini().immagini_in_uso[4], 0);
  EXPECT_EQ(stato_linea.tratte[30].oggetti[0].p5, 0);
  EXPECT_EQ(conta("disegna_immagine_aggiorna(2,20,0,0,0,0)"), 1);
  EXPECT_EQ(conta("ponte_fiume_strada_ferrovia_varie"), 11);
  EXPECT_EQ(conta("ferma_timer_aggancio_taglio"), 1);
}

TEST_F(Stabilizza, ARunThatStartsMovingHasNoStopPending) {
  stato_linea.fermata_effettuata = 1;
  stato_linea.sosta_terminata = 0;
  stato_corsa.velocita_treno = 0;
  stabilizza_a(3000);
  EXPECT_EQ(stato_linea.fermata_effettuata, 1);
  stato_corsa.velocita_treno = 20;
  stabilizza_a(3000);
  EXPECT_EQ(stato_linea.fermata_effettuata, 0);
  EXPECT_EQ(stato_linea.sosta_terminata, 1);
  stato_corsa.velocita_treno = 0;
}

TEST_F(Stabilizza, ATrainAtTheVeryEndOfTheLineReplaysInsideTheSections) {
  const double fine = (static_cast<double>(stato_linea.tratte.size()) - 1) * 50 + 20;
  metti_oggetto(static_cast<int32_t>(stato_linea.tratte.size()) - 1, oggetto_ponte);
  stabilizza_a(fine);
  EXPECT_EQ(conta_prefisso("disegna_ponte_memorizza_dati"), 1);
}

}  // namespace
