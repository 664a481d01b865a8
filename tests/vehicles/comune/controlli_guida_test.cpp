// The shared driving checks: overcharged brake pipe, train heating left off, tractive-effort jerks
// and the speed factor of the brake forces.
#include "vehicles/comune/controlli_guida.h"

#include <gtest/gtest.h>

#include <vector>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "base/stato_corsa.h"

namespace {

// Each check works on the global stato_corsa, stato_linea and stato_convoglio, so a test sets the
// fields it needs, calls the check once per simulated frame and reads the penalty or time fields
// back. The fixture clears this state on both sides of a test, since nothing else separates one
// from the next.
class ControlliGuida : public ::testing::Test {
 protected:
  void SetUp() override {
    stato_corsa.reset();
    stato_linea.reset();
    // Passenger service: the heating and jerk tests rely on 2 for service points to be given, and
    // override it with 1 to show that they stop.
    stato_convoglio.servizio_viaggiatori = 2;
  }
  void TearDown() override {
    stato_corsa.reset();
    stato_linea.reset();
    stato_convoglio.servizio_viaggiatori = 0;
  }
  // Runs a check in frames of `passo` seconds for `secondi`, noting the times at which `contatore`
  // grew.
  static std::vector<double> tempi_punti(void (*controllo)(), const double& contatore, double secondi,
                                         double passo = 0.125) {
    // contatore refers to a field of the global state, so reading it again after the check shows
    // what that frame added. The state is not reset here: a second call carries on from the times
    // gathered by the first, while the returned times start again from 0.
    std::vector<double> tempi;
    stato_corsa.passo_tempo = passo;
    double t = 0;
    for (int i = 0; t < secondi - 1e-9; ++i) {
      const double prima = contatore;
      controllo();
      // Multiplying instead of adding up keeps the frame times free of accumulated rounding, so
      // tests can compare them exactly.
      t = (i + 1) * passo;
      if (contatore > prima) tempi.push_back(t);
    }
    return tempi;
  }
};

// The limit is strict: frame 1120 brings the time to exactly 140 s and gives nothing, frame 1121
// gives the point at 140.125 s. A fourth point would fall at 200.5 s, beyond the 185 s run.
TEST_F(ControlliGuida, RunningOverchargedGivesPointsJustAfter140ThenEvery20Seconds) {
  stato_corsa.velocita_treno = 31 / 3.6;
  stato_corsa.pressione_condotta = 5.1;
  stato_corsa.leva_freno_continuo = 5.3;
  const auto tempi = tempi_punti(controllo_sovraccarica_condotta, stato_corsa.penalita_conduzione, 185);
  ASSERT_EQ(tempi.size(), 3u);
  // Frames of 1/8 s (exact in binary).
  EXPECT_EQ(tempi[0], 140.125);
  EXPECT_EQ(tempi[1], 160.25);  // from 120 s the time must again pass 140 s
  EXPECT_EQ(tempi[2], 180.375);
}

TEST_F(ControlliGuida, MovingTheHandleBackResetsTheOverchargeTimeAndAStandingTrainNeverGathersAny) {
  stato_corsa.velocita_treno = 31 / 3.6;
  stato_corsa.pressione_condotta = 5.1;
  stato_corsa.leva_freno_continuo = 5.3;
  tempi_punti(controllo_sovraccarica_condotta, stato_corsa.penalita_conduzione, 100);
  stato_corsa.leva_freno_continuo = 5.2;  // exactly 5.2: neither grows nor resets
  // This single call still uses the 0.125 s step left by tempi_punti, so a growing time would show
  // as 100.125.
  controllo_sovraccarica_condotta();
  EXPECT_EQ(stato_corsa.tempo_sovraccarico_condotta, 100);
  stato_corsa.leva_freno_continuo = 5.0;
  controllo_sovraccarica_condotta();
  EXPECT_EQ(stato_corsa.tempo_sovraccarico_condotta, 0);
  stato_corsa.leva_freno_continuo = 5.3;
  // The full 140.125 s is needed again, which shows that nothing of the earlier 100 s survived.
  EXPECT_EQ(tempi_punti(controllo_sovraccarica_condotta, stato_corsa.penalita_conduzione, 145)[0], 140.125);

  // After this reset no speed is set, so the train stands while the pipe and handle remain
  // overcharged.
  stato_corsa.reset();
  stato_corsa.pressione_condotta = 5.1;
  stato_corsa.leva_freno_continuo = 5.3;
  EXPECT_TRUE(tempi_punti(controllo_sovraccarica_condotta, stato_corsa.penalita_conduzione, 400).empty());
  EXPECT_EQ(stato_corsa.tempo_sovraccarico_condotta, 0);
}

TEST_F(ControlliGuida, HeatingOffInPassengerServiceCostsAPointEveryFiveSecondsAfterFiveMinutes) {
  const auto tempi = tempi_punti(controllo_rec_spento, stato_corsa.penalita_servizio, 312);
  ASSERT_EQ(tempi.size(), 2u);
  // The time reaches its 300 s ceiling at 300 s; each point needs more than 5 s there.
  EXPECT_EQ(tempi[0], 305.0);
  // The wait restarts from zero after a point: 41 frames of 1/8 s make 5.125 s, the first count
  // above 5. The first wait already includes the frame that reached 300 s, hence 305.0 and not
  // 305.125.
  EXPECT_EQ(tempi[1], 310.125);
}

TEST_F(ControlliGuida, HeatingOffWithoutPassengersCostsNothing) {
  stato_convoglio.servizio_viaggiatori = 1;
  EXPECT_TRUE(tempi_punti(controllo_rec_spento, stato_corsa.penalita_servizio, 400).empty());
  // Service class 1 stops the points but not the timing, which still climbs and stays at its
  // ceiling for the last 100 s.
  EXPECT_EQ(stato_corsa.tempo_impianti_spenti, 300);
}

TEST_F(ControlliGuida, SwitchingTheHeatingOnWindsTheTimeBackAtTwiceTheSpeed) {
  struct Caso {
    void (*controllo)();
    void (*accendi)();
  };
  const Caso casi[] = {
      {controllo_rec_spento, [] { stato_corsa.tensione_linea_indicata = 3000, stato_corsa.spia_rec = 1; }},
      {controllo_rec_spento_taf, [] { stato_corsa.stadio_servizi_ausiliari = 2; }},
  };
  for (const Caso& k : casi) {
    stato_corsa.reset();
    stato_convoglio.servizio_viaggiatori = 1;
    tempi_punti(k.controllo, stato_corsa.penalita_servizio, 300);
    EXPECT_NEAR(stato_corsa.tempo_impianti_spenti, 300, 1e-6);
    k.accendi();
    tempi_punti(k.controllo, stato_corsa.penalita_servizio, 60);
    // 60 s with the heating on take off 120 s: 300 - 2 x 60 = 180.
    EXPECT_NEAR(stato_corsa.tempo_impianti_spenti, 180, 1e-6);
  }
}

TEST_F(ControlliGuida, HeatingSupplyCountsOnOnlyWithVoltageAndLampOrTheAuxiliaryStage) {
  struct Caso {
    double tensione;
    int32_t spia, stadio;
    bool acceso_444, acceso_taf;
  };
  // Every row goes through both checks, so it also shows that each ignores the other's inputs: in
  // the first, voltage and lamp do not help the TAF at stage 0; in the last, stage 4 suffices
  // without line voltage.
  const Caso casi[] = {{3000, 1, 0, true, false}, {1000, 1, 1, false, false}, {3000, 0, 2, false, true},
                       {0, 0, 4, false, true}};
  for (const Caso& k : casi) {
    for (int taf = 0; taf < 2; ++taf) {
      stato_corsa.reset();
      stato_corsa.tempo_impianti_spenti = 100;
      stato_corsa.passo_tempo = 1;
      stato_corsa.tensione_linea_indicata = k.tensione;
      stato_corsa.spia_rec = k.spia;
      stato_corsa.stadio_servizi_ausiliari = k.stadio;
      taf ? controllo_rec_spento_taf() : controllo_rec_spento();
      const bool acceso = taf ? k.acceso_taf : k.acceso_444;
      // One frame of 1 s from 100: two seconds back when supplied, one forward when not.
      EXPECT_EQ(stato_corsa.tempo_impianti_spenti, acceso ? 98 : 101) << k.tensione << " " << taf;
    }
  }
}

TEST_F(ControlliGuida, AtTheFirstStationLongBeforeDepartureAndAtTheTerminusNothingCounts) {
  // The departure, in seconds of the day like orologio: 8:00. Twenty minutes before it the
  // gathered 50 s are wiped; ten minutes before it, counting has begun again.
  stato_linea.scenario.stazioni[1].valore_64 = 8 * 3600;
  stato_corsa.stazione_corrente = 1;
  stato_corsa.orologio = 8 * 3600 - 20 * 60;
  stato_corsa.tempo_impianti_spenti = 50;
  stato_corsa.passo_tempo = 1;
  controllo_rec_spento();
  EXPECT_EQ(stato_corsa.tempo_impianti_spenti, 0);
  stato_corsa.orologio = 8 * 3600 - 10 * 60;
  controllo_rec_spento();
  EXPECT_EQ(stato_corsa.tempo_impianti_spenti, 1);
  stato_linea.arrivo_capolinea = 1;
  controllo_rec_spento();
  // The terminus freezes the time at 1, whereas the long wait at the first station clears it.
  EXPECT_EQ(stato_corsa.tempo_impianti_spenti, 1);
}

// Samples a steady tractive effort until scoring resumes, then eight more steady samples and one
// that jumps by `aumento`: the newest sample is the oldest of the ten plus the rise.
void strappo(double aumento, double passo = 0.2) {
  stato_corsa.velocita_treno = 10;
  stato_corsa.passo_tempo = passo;
  stato_corsa.forza_trazione = 0;
  controllo_strappi_trazione(1);
  // Twenty samples outlast the 12 suppressed at the start and leave a history of steady zeros. The
  // clock is advanced by hand because the check does not move it.
  for (int i = 0; i < 20; ++i) {
    stato_corsa.orologio += passo;
    controllo_strappi_trazione(0);
  }
  stato_corsa.orologio += passo;
  stato_corsa.forza_trazione = -aumento;  // the sign does not matter
  controllo_strappi_trazione(0);
}

TEST_F(ControlliGuida, ARiseOfTractiveEffortScoresByTheFirstMatchingRow) {
  struct Caso {
    double aumento, servizio, conduzione;
  };
  // Row limits are exclusive: 150000 N scores nothing, one more newton reaches the first row.
  // Above 225000 the score no longer grows.
  const Caso casi[] = {{150000, 0, 0},     {150001, 25, 5},    {175001, 50, 10},
                       {200001, 75, 15},   {225001, 100, 20},  {500000, 100, 20}};
  for (const Caso& k : casi) {
    stato_corsa.reset();
    strappo(k.aumento);
    EXPECT_EQ(stato_corsa.penalita_servizio, k.servizio) << k.aumento;
    EXPECT_EQ(stato_corsa.penalita_conduzione, k.conduzione) << k.aumento;
    // The same rise is not scored twice.
    stato_corsa.orologio += 0.2;
    // The ten samples still run from 0 to the new effort here, so the rise would match its row
    // again if it were not held back.
    controllo_strappi_trazione(0);
    EXPECT_EQ(stato_corsa.penalita_conduzione, k.conduzione) << k.aumento;
  }
}

TEST_F(ControlliGuida, JerksCostServicePointsOnlyInPassengerService) {
  stato_convoglio.servizio_viaggiatori = 1;
  strappo(300000);
  EXPECT_EQ(stato_corsa.penalita_servizio, 0);
  EXPECT_EQ(stato_corsa.penalita_conduzione, 20);
}

TEST_F(ControlliGuida, SlowFramesStandingTrainsAndTheStartOfARunScoreNoJerk) {
  // Nine gaps of 0.35 s make 3.15 s; at the usual 0.2 s they make 1.8 s.
  strappo(300000, 0.35);  // ten samples span more than 2.7 s
  EXPECT_EQ(stato_corsa.penalita_conduzione, 0);

  stato_corsa.reset();
  stato_corsa.passo_tempo = 0.2;
  controllo_strappi_trazione(1);
  for (int i = 1; i <= 9; ++i) {  // within the 12 suppressed samples
    stato_corsa.orologio += 0.2;
    stato_corsa.velocita_treno = 10;
    stato_corsa.forza_trazione = 300000.0 * i / 9;
    controllo_strappi_trazione(0);
  }
  EXPECT_EQ(stato_corsa.penalita_conduzione, 0);
  // Nine of the 12 suppressed samples are used up, so even a 300000 rise went unscored.
  EXPECT_EQ(stato_corsa.campioni_attesa_strappi, 3);

  // The same size of jerk on a moving train must score, otherwise the zero for the standing train
  // would prove nothing.
  stato_corsa.reset();
  strappo(300000);
  const double dopo = stato_corsa.penalita_conduzione;
  stato_corsa.reset();
  stato_corsa.velocita_treno = 0;
  stato_corsa.passo_tempo = 0.2;
  for (int i = 0; i < 30; ++i) {
    stato_corsa.orologio += 0.2;
    // Ten samples of this ramp span nine steps, a rise of 270000, enough for the top row if the
    // train moved.
    stato_corsa.forza_trazione = i * 30000.0;
    controllo_strappi_trazione(0);
  }
  EXPECT_EQ(stato_corsa.penalita_conduzione, 0);
  EXPECT_GT(dopo, 0);
}

TEST_F(ControlliGuida, SamplesAreTakenEveryFifthOfASecondUnlessForced) {
  stato_corsa.passo_tempo = 0.05;
  stato_corsa.forza_trazione = 1000;
  // Three frames add up to 0.15 s, short of the 0.2 s interval; the fourth completes it.
  for (int i = 0; i < 3; ++i) controllo_strappi_trazione(0);
  EXPECT_EQ(stato_corsa.storia_forza_trazione[0], 0);
  controllo_strappi_trazione(0);
  EXPECT_EQ(stato_corsa.storia_forza_trazione[0], 1000);
  stato_corsa.forza_trazione = 2000;
  // The forced sample does not wait for the interval; it enters at index 0 and pushes the previous
  // one to index 1.
  controllo_strappi_trazione(1);
  EXPECT_EQ(stato_corsa.storia_forza_trazione[0], 2000);
  EXPECT_EQ(stato_corsa.storia_forza_trazione[1], 1000);
}

TEST(CoefficienteFrenoVelocita, FollowsTheSpeedTable) {
  struct Caso {
    double v, atteso;
  };
  // The sign of the speed is ignored. Between 1 and 10 the factor falls in a straight line: at 5
  // it is 1.75 - 4 x 0.061111 = 1.505556.
  const Caso casi[] = {{0, 3.6},      {0.00009, 3.6}, {-0.00005, 3.6},           {0.5, 1.75},
                       {1, 1.75},     {5, 1.75 - 4 * 0.061111}, {-5, 1.75 - 4 * 0.061111},
                       {10, 1.2},     {9.9999, 1.75 - 8.9999 * 0.061111}, {30, 1.1}};
  for (const Caso& k : casi) EXPECT_NEAR(coefficiente_freno_velocita(k.v), k.atteso, 1e-9) << k.v;
  // The sloping stretch must meet the next one without a step: at 10 it would give 1.75 - 9 x
  // 0.061111 = 1.200001, against 1.2.
  EXPECT_NEAR(coefficiente_freno_velocita(10), coefficiente_freno_velocita(9.99999), 1e-3);
}

}  // namespace
