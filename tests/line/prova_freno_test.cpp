// The brake test: requested by a line object, begun at the next stand, advanced by the brake pipe
// and the braking force, holding the dwell open while it runs.
#include <gtest/gtest.h>

#include "line/fermate.h"
#include "line/oggetti_scenario.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/linea_memoria.h"
#include "vehicles/stato_mezzo.h"

namespace {

class ProvaFreno : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(10000);
    stato_corsa.passo_tempo = 0.1;
    rilasciato();
  }
  void TearDown() override { controlli_form2().Timer_mt_fermata_treno.set_enabled(false); }

  static void rilasciato() {
    stato_corsa.pressione_condotta = 5;
    stato_mezzo.forza_frenatura = 0;
  }
  static void frenato(double condotta) {
    stato_corsa.pressione_condotta = condotta;
    stato_mezzo.forza_frenatura = 80000;
  }
  static void per(double secondi) {
    for (int i = 0; i < static_cast<int>(secondi / stato_corsa.passo_tempo + 0.5); ++i) mt_prova_freno();
  }
};

TEST_F(ProvaFreno, TheTestRunsThroughItsStatesAndGivesAFreshDwell) {
  stato_linea.stato_prova_freno = 1;
  stato_linea.attesa_prova_freno = 2.05;
  per(2);
  EXPECT_EQ(stato_linea.stato_prova_freno, 1);
  EXPECT_EQ(stato_linea.sosta_terminata, 0);
  EXPECT_EQ(stato_linea.tempo_sosta_residuo, 2);
  per(0.1);
  EXPECT_EQ(stato_linea.stato_prova_freno, 2);
  // Released: on to state 3 at once.
  per(0.1);
  EXPECT_EQ(stato_linea.stato_prova_freno, 3);
  // Applied 6 s, released a moment, applied 4.1 s more: 10.1 s in all.
  frenato(3.5);
  per(6);
  rilasciato();
  per(1);
  EXPECT_EQ(stato_linea.stato_prova_freno, 3);
  frenato(3.5);
  per(4.1);
  EXPECT_EQ(stato_linea.stato_prova_freno, 4);
  // Released for 5 s in all: 3 s, a moment applied, 2.1 s.
  rilasciato();
  per(3);
  frenato(3.5);
  per(1);
  EXPECT_EQ(stato_linea.stato_prova_freno, 4);
  rilasciato();
  per(2.1);
  EXPECT_EQ(stato_linea.stato_prova_freno, 0);
  EXPECT_EQ(stato_linea.prova_freno_eseguita, 1);
  EXPECT_GE(stato_linea.tempo_sosta_residuo, 2);
}

TEST_F(ProvaFreno, TheStateAdvancesOnlyOnItsConditions) {
  struct Caso {
    const char* nome;
    int32_t stato;
    double attesa, condotta, forza, secondi;
    int32_t atteso;
  };
  const Caso casi[] = {
      {"applied with the pipe at 4.35 bar never completes", 3, 0, 4.35, 80000, 60, 3},
      {"applied below 4.3 bar for 10.1 s completes", 3, 0, 4.2, 80000, 10.1, 4},
      {"a waiting time of 0 ends in the first frame", 1, 0, 5, 0, 0.1, 2},
      {"released but the pipe at 4.9 bar", 2, 0, 4.9, 0, 10, 2},
      {"released but still 3000 N of force", 2, 0, 5, 3000, 10, 2},
      {"released again with 6000 N of force", 4, 0, 5, 6000, 30, 4},
  };
  for (const Caso& k : casi) {
    stato_linea.stato_prova_freno = k.stato;
    stato_linea.tempo_prova_freno = 0;
    stato_linea.attesa_prova_freno = k.attesa;
    stato_corsa.pressione_condotta = k.condotta;
    stato_mezzo.forza_frenatura = k.forza;
    // one frame at a time, stopping at the first change
    for (int i = 0; i < static_cast<int>(k.secondi / 0.1 + 0.5) && stato_linea.stato_prova_freno == k.stato; ++i)
      mt_prova_freno();
    EXPECT_EQ(stato_linea.stato_prova_freno, k.atteso) << k.nome;
  }
}

TEST_F(ProvaFreno, AnObjectAsksForTheTestAtTheNextStandAndLeavingClearsIt) {
  halvico_test::metti_oggetto(40, oggetto_prova_freno, 7);
  halvico_test::treno_a(1990);
  stato_corsa.velocita_treno = 20;
  ogg_prova_freno();
  EXPECT_EQ(stato_linea.prova_freno_richiesta, 1);
  EXPECT_EQ(stato_linea.attesa_prova_freno, 7);
  EXPECT_EQ(stato_linea.stato_prova_freno, 0);
  // The next stand, in the open line, begins it.
  halvico_test::treno_a(2600);
  stato_corsa.velocita_treno = 0;
  Timer_mt_fermata_treno_Timer();
  EXPECT_EQ(stato_linea.stato_prova_freno, 1);

  // A completed test is forgotten once the train runs past the station's end.
  record_stazione& s = stato_linea.scenario.stazioni[1];
  s.tipo = 1;
  s.inizio = 2000;
  s.fine = 2500;
  stato_corsa.stazione_corrente = 1;
  stato_linea.stato_prova_freno = 0;
  stato_linea.prova_freno_eseguita = 1;
  halvico_test::treno_a(2400);
  stato_corsa.velocita_treno = 2;
  mt_prova_freno();
  EXPECT_EQ(stato_linea.prova_freno_eseguita, 1);
  halvico_test::treno_a(2501);
  mt_prova_freno();
  EXPECT_EQ(stato_linea.prova_freno_eseguita, 0);
  EXPECT_EQ(stato_linea.attesa_prova_freno, 0);
}

}  // namespace
