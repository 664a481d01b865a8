// The E.646's pneumatic brake with its own figures: the valve's output, emergency and cab-signal
// venting, the independent brake's level, force and air, the high-speed step, a standing train's
// holding and the lock adhesion, and the penalty for running with the auxiliary reservoirs empty.
#include <gtest/gtest.h>

#include <cmath>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "vehicles/comune/controlli_guida.h"
#include "stato.h"
#include "vehicles/e646/e646.h"

namespace {

StatoMezzo& m = stato_mezzo;
StatoCorsa& c = stato_corsa;
StatoConvoglio& s = stato_convoglio;

// Pressures (bar) of the main reservoirs, the brake pipe and the auxiliary reservoirs, with the
// air that goes with them.
void aria(double serbatoi, double condotta, double ausiliari) {
  m.aria_serbatoi_principali = (serbatoi + 1) * m.volume_serbatoi_principali;
  c.pressione_serbatoi_principali = serbatoi;
  s.aria_condotta = (condotta + 1) * s.volume_condotta;
  c.pressione_condotta = condotta;
  s.aria_serbatoio_ausiliario = (ausiliari + 1) * s.volume_serbatoio_ausiliario;
  s.pressione_serbatoio_ausiliario = ausiliari;
}

// The E.646 with a 400 t braked train in running position: main reservoirs at 9 bar, pipe and
// auxiliary reservoirs at 5, main pipe at 7, steps of 0.1 s, a level line of adhesion 100.
void carico() {
  azzera_stato();
  c.passo_tempo = 0.1;
  c.orologio = 36000;
  m.volume_serbatoi_principali = 610;
  s.volume_condotta = s.volume_serbatoio_ausiliario = 100;
  s.volume_condotta_principale = 630;
  s.aria_condotta_principale = 8 * 630;
  m.pressione_condotta_principale = 7;
  aria(9, 5, 5);
  m.pressione_barilotto = m.pressione_riferimento_distributore = 5;
  c.leva_freno_continuo = 5;
  stato_linea.tempo_colpo_riempimento = -10;
  s.massa_frenata = 400000;
  s.massa_frenata_locomotiva = 120000;
  s.rapidita_freno_convoglio = 0.28;
  s.rapidita_freno_locomotiva = 50;
  stato_linea.tratte.assign(10, record_tratta{});
  for (record_tratta& t : stato_linea.tratte) t.aderenza = 100;
}

void passi(int n) {
  for (int i = 0; i < n; ++i) {
    e646::calcola_freno_pneumatico();
    c.orologio += c.passo_tempo;
  }
}

TEST(FrenoE646, TheValveCommandsThePressureOfItsHandleLessWhatItTakesBackOfAnOvercharge) {
  const struct {
    double leva, sovraccarico, uscita;
  } casi[] = {{3.5, 0.4, 3.636}, {4.0, 0.4, 4.22}, {5.0, 0, 5.0}, {4.8, 0.4, 5.2}};
  for (const auto& k : casi) {
    carico();
    c.leva_freno_continuo = k.leva;
    m.sovraccarico_condotta = k.sovraccarico;
    e646::calcola_freno_pneumatico();
    EXPECT_NEAR(m.pressione_colpo_riempimento, k.uscita, 1e-9) << k.leva;
  }
}

TEST(FrenoE646, EmergencyAtTwoPointEightFiveAndTheCabSignalVentThePipe) {
  // Handle exactly at 2.85: the emergency position vents 195 x min(p, 1.2) a second.
  carico();
  c.leva_freno_continuo = 2.85;
  e646::calcola_freno_pneumatico();
  EXPECT_NEAR(s.aria_condotta, 6 * 100 - 1.2 * 0.1 * 195, 1e-9);
  EXPECT_NEAR(s.aria_serbatoio_ausiliario, 6 * 100 - 1.2 * 0.1 * 195, 1e-9);
  // A cab-signal application in emergency: vented at 65 x min(p, 4) a second, at most 0.3 of the
  // pipe's volume a step, and 30 x p a second more.
  carico();
  c.leva_freno_continuo = 2.8;
  stato_linea.frenatura_rs = 1;
  c.passo_tempo = 1;
  e646::calcola_freno_pneumatico();
  const double dopo_sfiato = 600 - 0.3 * 100;
  EXPECT_NEAR(s.aria_condotta, dopo_sfiato - 30 * (dopo_sfiato / 100 - 1), 1e-9);
}

TEST(FrenoE646, TheIndependentBrakeTakesItsLevelForceAndAirAsTheE646Does) {
  // Handle at 1.0: the level settles at 0.53, the force is 145 kN of it at a standstill's factor.
  carico();
  m.leva_freno_moderabile = 1.0;
  passi(400);
  EXPECT_NEAR(m.livello_freno_moderabile, 0.53, 1e-3);
  const double k = coefficiente_freno_velocita(0);
  EXPECT_NEAR(m.forza_frenante_motrice, k * 145000 * m.livello_freno_moderabile, 1e-6);
  // The cylinders at 0.53: 8 bar per unit up to 4 bar, then on to 7.4 at full level.
  EXPECT_NEAR(stato_e646.pressione_moderabile_precedente, 4 + (0.53 - 0.5) * 3.4 / 0.5, 1e-2);
  // Past full the level rises by two increments a step and stops just short of what the main
  // reservoirs can feed (0.99 of it).
  carico();
  m.leva_freno_moderabile = 1.05;
  e646::calcola_freno_pneumatico();
  EXPECT_NEAR(m.livello_freno_moderabile, 2 * 0.3 * 0.1 * 0.25, 1e-12);
  passi(2000);
  EXPECT_NEAR(m.livello_freno_moderabile, 0.99, 2e-3);
  EXPECT_LE(m.livello_freno_moderabile, 1.0);
  // Its air: 30 units of the main reservoirs per bar of cylinder demand.
  carico();
  m.leva_freno_moderabile = 1.0;
  stato_e646.pressione_moderabile_precedente = 0;
  const double prima = m.aria_serbatoi_principali;
  e646::calcola_freno_pneumatico();
  EXPECT_NEAR(prima - m.aria_serbatoi_principali, 30 * stato_e646.pressione_moderabile_precedente, 1e-9);
}

TEST(FrenoE646, TheHighSpeedStepComesOnAboveSixteenAndGoesBelowFifteenMetresASecond) {
  const struct {
    double velocita;
    int32_t prima, dopo;
  } casi[] = {{16.01, 0, -1}, {16.0, 0, 0}, {15.5, -1, -1}, {14.99, -1, 0}, {60, -1, -1}};
  for (const auto& k : casi) {
    carico();
    c.velocita_treno = k.velocita;
    m.freno_alta_velocita = k.prima;
    e646::calcola_freno_pneumatico();
    EXPECT_EQ(m.freno_alta_velocita, k.dopo) << k.velocita;
  }
}

TEST(FrenoE646, AStandingTrainSlidesOnlyWhenItsWheelsCannotHoldTheGradient) {
  // The independent brake full at a standstill, a pull of 300 kN down the gradient: adhesion 100
  // holds 312.5 kN, 80 holds 250 kN and the train slides back at 1 mm/s.
  const struct {
    int aderenza;
    double velocita;
  } casi[] = {{100, 0}, {80, -0.001}};
  for (const auto& k : casi) {
    carico();
    for (record_tratta& t : stato_linea.tratte) t.aderenza = static_cast<uint8_t>(k.aderenza);
    m.forza_pendenza = -300000;
    m.livello_freno_moderabile = m.leva_freno_moderabile = 1.0;
    e646::calcola_freno_pneumatico();
    EXPECT_EQ(c.velocita_treno, k.velocita) << k.aderenza;
  }
}

TEST(FrenoE646, LockedWheelsAreJudgedAgainstThreeThousandTimesTheAdhesion) {
  // Independent brake full at 2 m/s on adhesion 50: 150 kN of grip, 145 kN x 1.75 of brake.
  carico();
  for (record_tratta& t : stato_linea.tratte) t.aderenza = 50;
  c.velocita_treno = 2;
  m.livello_freno_moderabile = 1.0;
  m.leva_freno_moderabile = 1.0;
  e646::calcola_freno_pneumatico();
  EXPECT_EQ(m.pattinamento, 1);
  // On adhesion 100 the same brake holds.
  carico();
  c.velocita_treno = 2;
  m.livello_freno_moderabile = 1.0;
  m.leva_freno_moderabile = 1.0;
  e646::calcola_freno_pneumatico();
  EXPECT_EQ(m.pattinamento, 0);
}

TEST(FrenoE646, RunningWithTheAuxiliaryReservoirsEmptyCostsFivePointsEveryFiveSeconds) {
  carico();
  s.servizio_viaggiatori = 2;
  stato_linea.ultimo_controllo_condotta = c.orologio;
  c.velocita_treno = 5;
  c.leva_freno_continuo = 2.73;
  aria(9, 2, 2);
  passi(110);  // 11 s
  EXPECT_EQ(c.penalita_servizio, 10);
  EXPECT_EQ(c.penalita_conduzione, 10);
}

}  // namespace
