// The E.444R's pneumatic brake: the brake valve's output, the pipe and auxiliary reservoirs
// settling, emergency and cab-signal venting, the filling stroke, the distributor's targets, the
// independent brake and its curves, a standing train on a gradient, wheel lock and its penalty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "base/stato_corsa.h"
#include "stato.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

StatoMezzo& m = stato_mezzo;
StatoCorsa& c = stato_corsa;
StatoConvoglio& s = stato_convoglio;

void serbatoi_a(double p) {
  m.aria_serbatoi_principali = (p + 1) * m.volume_serbatoi_principali;
  c.pressione_serbatoi_principali = p;
}
void condotta_a(double p) {
  s.aria_condotta = (p + 1) * s.volume_condotta;
  c.pressione_condotta = p;
}
void ausiliari_a(double p) {
  s.aria_serbatoio_ausiliario = (p + 1) * s.volume_serbatoio_ausiliario;
  s.pressione_serbatoio_ausiliario = p;
}
void condotta_principale_a(double p) {
  s.aria_condotta_principale = (p + 1) * s.volume_condotta_principale;
  m.pressione_condotta_principale = p;
}

// The adhesion level of every section of the line.
void aderenza(int livello) {
  for (record_tratta& t : stato_linea.tratte) t.aderenza = static_cast<uint8_t>(livello);
}

// A locomotive with a train of 400 t braked (70 t of it the locomotive's), half of it on block
// brakes, its pipe and reservoirs charged to 5 bar in running position, main reservoirs at 9 bar,
// main pipe at 7 bar; the pipe's volume `volume`. Each case of a table starts from the start state.
void treno_carico(double volume = 100, double passo = 0.1) {
  azzera_stato();
  c.passo_tempo = passo;
  c.orologio = 36000;
  m.volume_serbatoi_principali = 570;
  serbatoi_a(9);
  s.volume_condotta = volume;
  s.volume_serbatoio_ausiliario = volume;
  s.volume_condotta_principale = 630;
  condotta_principale_a(7);
  condotta_a(5);
  ausiliari_a(5);
  m.pressione_barilotto = 5;
  m.pressione_riferimento_distributore = 5;
  c.leva_freno_continuo = 5;
  stato_linea.tempo_colpo_riempimento = -10;
  s.massa_frenata = 400000;
  s.massa_frenata_locomotiva = 70000;
  s.quota_massa_frenata_ceppi = 0.5;
  s.rapidita_freno_convoglio = 50 * 0.008 * 0.7;
  s.rapidita_freno_locomotiva = 50;
  stato_linea.tratte.assign(10, record_tratta{});
  aderenza(100);
}

// `n` steps of the brake, the clock running with them.
void passi(int n) {
  for (int i = 0; i < n; ++i) {
    e444r::calcola_freno_pneumatico();
    c.orologio += c.passo_tempo;
  }
}

// ----------------------------------------------------------------------------- brake valve, pipe

TEST(FrenoValvola, OutputFollowsHandleOverchargeAndMainReservoirs) {
  const struct {
    double leva, sovraccarico, serbatoi, uscita;
  } casi[] = {
      {4.0, 0.0, 9, 4.0},
      {4.0, 0.4, 9, 4.22},   // 0.4 + 4.0 - (4.6 - 4.0) x 0.3
      {3.5, 0.4, 9, 3.636},  // 0.66 x 0.4 taken back, less than 0.3 x 1.1
      {5.0, 0.0, 5.05, 4.95},
      {5.0, 0.0, 9, 5.0},
      {2.8, 0.0, 9, 2.8},
      {4.0, 0.0, 0.05, 0.0},  // empty main reservoirs: never below 0
  };
  for (const auto& k : casi) {
    treno_carico();
    c.leva_freno_continuo = k.leva;
    m.sovraccarico_condotta = k.sovraccarico;
    serbatoi_a(k.serbatoi);
    e444r::calcola_freno_pneumatico();
    EXPECT_NEAR(m.pressione_colpo_riempimento, k.uscita, 1e-9) << k.leva << " " << k.sovraccarico;
  }
}

TEST(FrenoValvola, RunningPositionSettlesEveryTrainAtFiveBar) {
  for (double volume : {40.0, 100.0, 400.0}) {
    treno_carico(volume);
    // From empty, main reservoirs full.
    condotta_a(0);
    ausiliari_a(0);
    m.pressione_barilotto = 0;
    m.pressione_riferimento_distributore = 0;
    for (int i = 0; i < 3000; ++i) {
      serbatoi_a(9);
      passi(1);
    }
    EXPECT_NEAR(m.pressione_barilotto, 5.0, 1e-9) << volume;
    EXPECT_NEAR(c.pressione_condotta, 5.0, 0.01) << volume;
    EXPECT_NEAR(s.pressione_serbatoio_ausiliario, 5.0, 0.01) << volume;
    // The brakes released: the distributor's reference came up with the main pipe.
    EXPECT_DOUBLE_EQ(m.pressione_riferimento_distributore, 5.0);
    EXPECT_LT(m.forza_frenatura, 1.0) << volume;
    EXPECT_NEAR(m.pressione_cilindri_1, 0, 1e-6) << volume;
  }
}

TEST(FrenoValvola, EmergencyVentsAtMost234UnitsASecondWhateverTheTrain) {
  for (double volume : {40.0, 100.0, 400.0}) {
    treno_carico(volume);
    c.leva_freno_continuo = 2.8;
    const double condotta = s.aria_condotta, ausiliari = s.aria_serbatoio_ausiliario;
    passi(1);
    EXPECT_NEAR(condotta - s.aria_condotta, 234 * 0.1, 1e-9) << volume;
    EXPECT_NEAR(ausiliari - s.aria_serbatoio_ausiliario, 234 * 0.1, 1e-9) << volume;
    // The equalising reservoir follows the valve's output at 0.7 bar/s down to 2.8 bar.
    passi(9);
    EXPECT_NEAR(m.pressione_barilotto, 5.0 - 0.7, 1e-9) << volume;
    passi(300);
    EXPECT_NEAR(m.pressione_barilotto, 2.8, 1e-9) << volume;
    EXPECT_LT(c.pressione_condotta, 0.01) << volume;
    EXPECT_LT(s.pressione_serbatoio_ausiliario, 0.01) << volume;
  }
}

TEST(FrenoValvola, CabSignalOrderVentsThePipeUntilFeedAndVentingBalance) {
  treno_carico();
  stato_linea.frenatura_rs = 1;
  double prima = 0;
  for (int i = 0; i < 600; ++i) {
    serbatoi_a(9);
    if (i == 590) prima = c.pressione_condotta;
    passi(1);
  }
  EXPECT_GT(c.pressione_condotta, 0.1);
  EXPECT_LT(c.pressione_condotta, 3.0);
  EXPECT_NEAR(c.pressione_condotta, prima, 0.01);  // settled
  // The brakes applied in full.
  EXPECT_GT(m.forza_frenatura, 0.7285 * 400000 * 1.4 * 0.9);
  // In the emergency position the valve stops feeding and the pipe empties.
  c.leva_freno_continuo = 2.8;
  passi(300);
  EXPECT_LT(c.pressione_condotta, 0.01);
}

TEST(FrenoValvola, FillingStrokeChargesTheAuxiliaryReservoirsToFourTenthsAboveTheEqualisingOne) {
  // A small train, so the auxiliary reservoirs settle well within the stroke.
  treno_carico(10);
  condotta_a(3.1);
  ausiliari_a(3.1);
  m.pressione_barilotto = 3.1;
  c.leva_freno_continuo = 5.3;
  passi(1);
  ASSERT_GT(stato_linea.tempo_colpo_riempimento, 14);  // a 15 s stroke
  for (int i = 0; i < 100; ++i) {
    serbatoi_a(9);
    passi(1);
  }
  ASSERT_GT(stato_linea.tempo_colpo_riempimento, 0);
  // The equalising reservoir at 5.4 bar during the stroke, the auxiliary reservoirs 0.4 above it.
  EXPECT_NEAR(m.pressione_barilotto, 5.4, 1e-9);
  EXPECT_NEAR(s.pressione_serbatoio_ausiliario, 5.8, 0.005);
}

// ----------------------------------------------------------------------------- distributor

TEST(FrenoDistributore, TargetsFollowTheDropBelowTheReferenceAndTheMainPipe) {
  const struct {
    double ausiliari, riferimento, condotta_principale, applicazione;
  } casi[] = {
      {5.0, 5.0, 7, 0.0},   {4.97, 5.0, 7, 0.0},  // below 0.05 bar nothing
      {4.0, 5.0, 7, 1.0},   {3.6, 5.0, 7, 1.4},   {3.0, 5.0, 7, 1.4},  // full at 1.4 bar
      {3.6, 5.0, 2.0, 0.7},  // 2 bar of main pipe: half
      {5.0, 4.0, 7, 0.0},   // a reference below the reservoirs is no drop
  };
  for (const auto& k : casi) {
    // Pipe, equalising reservoir and handle at the auxiliary reservoirs' pressure: no flow.
    treno_carico(100, 1.0);
    condotta_a(k.ausiliari);
    ausiliari_a(k.ausiliari);
    m.pressione_barilotto = k.ausiliari;
    c.leva_freno_continuo = k.ausiliari;
    m.pressione_riferimento_distributore = k.riferimento;
    condotta_principale_a(k.condotta_principale);
    s.rapidita_freno_locomotiva = 100;  // one second reaches the target
    m.ricalcola_freni = -1;
    passi(1);
    const double forza = 400000 * 0.7285 * k.applicazione;
    EXPECT_NEAR(m.frenatura_dischi, 0.5 * forza, 1e-6) << k.ausiliari << " " << k.condotta_principale;
    EXPECT_NEAR(m.frenatura_ceppi, 0.5 * forza, 1e-6) << k.ausiliari << " " << k.condotta_principale;
    EXPECT_NEAR(m.frenatura_locomotiva, k.applicazione, 1e-9) << k.ausiliari;
    EXPECT_NEAR(m.riempimento_cilindri, 0.7285 * k.applicazione, 1e-9) << k.ausiliari;
    EXPECT_EQ(m.ricalcola_freni, 0);
    EXPECT_NEAR(s.pressione_serbatoio_ausiliario, k.ausiliari, 1e-12);
  }
}

TEST(FrenoDistributore, ALocomotiveBrakeRateOfZeroHoldsTheLocomotivesBrake) {
  treno_carico();
  s.rapidita_freno_locomotiva = 0;
  m.frenatura_locomotiva = 0.3;
  c.leva_freno_continuo = 3.5;
  passi(100);
  EXPECT_DOUBLE_EQ(m.frenatura_locomotiva, 0.3);
  EXPECT_GT(m.frenatura_dischi, 0);  // while the train's brake applies
}

// ----------------------------------------------------------------------------- independent brake

TEST(FrenoModerabile, PiecewiseCurve) {
  const struct {
    double x, y;
  } casi[] = {{0, 0}, {0.25, 1.775}, {4 / 7.1, 4.0}, {0.5, 3.55}, {1.0, 7.4}};
  for (const auto& k : casi)
    EXPECT_NEAR(calcola_curva_spezzata(k.x, 7.4, 7.1, 4.0, 4 / 7.1), k.y, 1e-9) << k.x;
}

TEST(FrenoModerabile, LevelIsLimitedByTheHandleAndByTheMainReservoirs) {
  const struct {
    double leva, serbatoi, livello_massimo, primo_passo;
  } casi[] = {
      {1.0, 9, 0.6, 0.25 * 0.3 * 0.1},         // normal range: at most 0.6
      {0.5, 9, 0.3, 0.25 * 0.3 * 0.1},
      {1.08, 9, 0.99, 2 * 0.25 * 0.3 * 0.1},   // past full: what 7.4 bar allow, twice the rate
  };
  for (const auto& k : casi) {
    treno_carico();
    m.leva_freno_moderabile = k.leva;
    passi(1);
    EXPECT_NEAR(m.livello_freno_moderabile, k.primo_passo, 1e-12) << k.leva;
    for (int i = 0; i < 2000; ++i) {
      serbatoi_a(k.serbatoi);
      passi(1);
    }
    EXPECT_NEAR(m.livello_freno_moderabile, k.livello_massimo, 1e-9) << k.leva;
    // The locomotive's brake force is the independent brake's, at rest.
    EXPECT_NEAR(m.forza_frenante_motrice, 3.6 * 132000 * k.livello_massimo, 1e-3) << k.leva;
  }
}

TEST(FrenoModerabile, ThreeBarOfMainReservoirsGiveAboutThreeBarInTheCylinders) {
  treno_carico();
  m.leva_freno_moderabile = 1.08;
  for (int i = 0; i < 2000; ++i) {
    serbatoi_a(3);
    passi(1);
  }
  EXPECT_NEAR(m.pressione_cilindri_1, 3.0, 0.1);
  EXPECT_LT(m.pressione_cilindri_1, 3.0);
}

// ----------------------------------------------------------------------------- standing train

TEST(FrenoFermo, AStandingTrainOnAGradientHoldsOrStartsToSlide) {
  // Hand brake on (108 kN at rest), a slippery rail (adhesion 30: the wheels hold 75 kN), 5 kN of
  // resistance.
  const struct {
    double pendenza, dischi;
    int trazione_inserita;
    double velocita;
  } casi[] = {
      {-50000, 0, 0, 0.0},       // held
      {100000, 0, 0, 0.001},     // the wheels slide: forwards
      {-100000, 0, 0, -0.001},   // backwards
      {100000, 50000, 0, 0.0},   // the train's brake holds it
      {100000, 0, 1, 0.0},       // with traction on the brake leaves the speed alone
  };
  for (const auto& k : casi) {
    treno_carico();
    aderenza(30);
    s.quota_massa_frenata_ceppi = 0;
    s.rapidita_freno_convoglio = 0;
    m.frenatura_dischi = k.dischi;
    m.volantino_freno_a_mano = 1;
    m.forza_pendenza = k.pendenza;
    m.forza_resistenza = 5000;
    stato_mezzo.trazione_inserita = k.trazione_inserita;
    c.velocita_treno = 0;
    passi(1);
    EXPECT_EQ(c.velocita_treno, k.velocita) << k.pendenza << " " << k.dischi;
    if (k.velocita != 0 || k.trazione_inserita != 0) {
      EXPECT_NEAR(std::fabs(m.forza_risultante), 20000, 1e-6) << k.pendenza;
    }
  }
}

// ----------------------------------------------------------------------------- wheel lock

TEST(FrenoPattinamento, LockPenaltyIsChargedAtMostOncePerClockSecond) {
  const struct {
    double passo;
    int passi, addebiti;
  } casi[] = {{0.25, 20, 4}, {0.5, 10, 4}, {2.0, 3, 3}};
  for (const auto& k : casi) {
    treno_carico(100, k.passo);
    m.pattinamento_assi[3] = 1;
    passi(k.passi);
    EXPECT_DOUBLE_EQ(c.penalita_conduzione, 1000.0 * k.addebiti) << k.passo;
    m.pattinamento_assi[3] = 0;
    passi(k.passi);
    EXPECT_DOUBLE_EQ(c.penalita_conduzione, 1000.0 * k.addebiti) << k.passo;
  }
}

TEST(FrenoPattinamento, BrakesBeyondTheAdhesionLockTheWheels) {
  treno_carico();
  m.leva_freno_moderabile = 1.08;
  for (int i = 0; i < 2000; ++i) {
    serbatoi_a(9);
    passi(1);
  }
  // Rolling at 1 m/s on a slippery rail: 1.75 x 132 kN x 0.99 are more than adhesion 30 takes
  // (72 kN).
  aderenza(30);
  c.velocita_treno = 1;
  passi(1);
  EXPECT_EQ(m.pattinamento, 1);
  EXPECT_NEAR(m.forza_freno_moderabile, 30 * 2400, 1e-6);  // what the rails take
  // A rail of adhesion 200 takes it, even at the lower grip of locked wheels.
  aderenza(200);
  passi(1);
  EXPECT_EQ(m.pattinamento, 0);
}

}  // namespace

// ----------------------------------------------------------------------------- driving penalties

TEST(FrenoPenalita, RunningWithTheAuxiliaryReservoirsExhaustedCostsFivePointsEveryFiveSeconds) {
  const struct {
    int servizio;
    double velocita, conduzione, servizio_punti;
  } casi[] = {{2, 10, 15, 15}, {1, 10, 15, 0}, {2, 0.05, 0, 0}};
  for (const auto& k : casi) {
    treno_carico(100, 0.5);
    s.servizio_viaggiatori = k.servizio;
    c.velocita_treno = k.velocita;
    c.leva_freno_continuo = 2.8;  // the reservoirs vented below 2.8 bar within the first step
    ausiliari_a(2.5);
    passi(23);  // 11 s: checked at 0, 5.5 and 11 s
    EXPECT_DOUBLE_EQ(c.penalita_conduzione, k.conduzione) << k.servizio << " " << k.velocita;
    EXPECT_DOUBLE_EQ(c.penalita_servizio, k.servizio_punti) << k.servizio << " " << k.velocita;
  }
}

TEST(FrenoPenalita, ABrakeJerkInPassengerServiceCostsByItsSizeAndTheTrainsLength) {
  // The hand brake thrown on at 5 m/s: a jump of 1.5056 x 30 kN in the locomotive's brake force.
  const double salto = (1.75 - 4 * 0.061111) * 30000;
  const struct {
    int trazione_inserita;
    double punti;
  } casi[] = {{0, salto * 0.001 * (10 / 10.0 + 1)}, {1, 0.0}};  // with traction on: below 80 kN
  for (const auto& k : casi) {
    treno_carico();
    s.servizio_viaggiatori = 2;
    s.numero_rotabili = 10;
    stato_mezzo.trazione_inserita = k.trazione_inserita;
    c.velocita_treno = 5;
    passi(1);
    const double prima = c.penalita_servizio;
    m.volantino_freno_a_mano = 1;
    passi(1);
    EXPECT_NEAR(c.penalita_servizio - prima, k.punti, 1e-9) << k.trazione_inserita;
    EXPECT_NEAR(m.forza_freno_moderabile_precedente, salto, 1e-6);
  }
}

TEST(FrenoValvola, AfterTheFillingStrokeAnOverchargedPipeComesBackToTheOverchargeLevel) {
  treno_carico(100);
  condotta_a(3.1);
  ausiliari_a(3.1);
  m.pressione_barilotto = 3.1;
  c.leva_freno_continuo = 5.3;
  double massimo = 0;
  for (int i = 0; i < 150; ++i) {  // the 15 s stroke
    serbatoi_a(9);
    passi(1);
    massimo = std::max(massimo, c.pressione_condotta);
  }
  EXPECT_GT(massimo, 5.4);
  EXPECT_NEAR(m.sovraccarico_condotta, 0.4, 1e-9);
  // Back in running position: the pipe is drawn down to the valve's output, 5 bar and what is
  // left of the overcharge, never below it.
  c.leva_freno_continuo = 5.1;
  double minimo = 10;
  for (int i = 0; i < 600; ++i) {
    serbatoi_a(9);
    passi(1);
    minimo = std::min(minimo, c.pressione_condotta);
  }
  EXPECT_NEAR(c.pressione_condotta, 5.0 + m.sovraccarico_condotta, 0.02);
  EXPECT_GT(minimo, 5.0);
}
