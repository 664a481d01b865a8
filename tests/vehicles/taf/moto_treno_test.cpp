// The TAF's motion, frame by frame on a line held in memory with a charged single unit: the
// reverser's sign on the effort, the mean gradient under the train (also at the line's ends), a
// standing train held by its brakes or rolling off on a gradient, the running resistance, the stop
// at exactly 0 with the station-stop evaluation and the scoring of the braking, the coupling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "base/stato_corsa.h"
#include "base/form1_controlli.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "support/linea_memoria.h"
#include "vehicles/taf/taf.h"
#include "support/unita_taf_prova.h"

namespace {

constexpr double passo = 0.1;
constexpr double massa = 240000;

// A 5 km level line of adhesion 100 (101 sections of 50 m), the charged unit standing at 1000 m
// with its brakes released, frames of 0.1 s on a clock stepped by hand.
class MotoTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(5000);
    for (auto& t : stato_linea.tratte) {
      t.aderenza = 100;
      t.pendenza = 100;
    }
    halvico_test::unita_taf_carica();
    halvico_test::treno_a(1000);
    stato_corsa.passo_tempo = passo;
  }
  // One frame of the motion, the clock moved on by it.
  void fotogramma() {
    taf::calcola_moto_treno();
    orologio_.advance_ms(100);
  }
  platform::ManualClock orologio_;
};

// The sections' gradients (per mille) under a train of `lunghezza` m with its front at `fronte`
// (from the last section's middle when `dalla_fine`; negative sections count from the last, -1).
struct CasoPendenza {
  const char* nome;
  double fronte, lunghezza;
  bool dalla_fine;
  std::vector<std::pair<int, int>> pendenze;  // section, per mille
  double media;
};

TEST_F(MotoTaf, TheGradientIsTheMeanOverTheSectionsUnderTheTrainKeptInsideTheLine) {
  const CasoPendenza casi[] = {
      {"three sections under 104 m", 1000, 104, false, {{18, 3}, {19, 6}, {20, 9}, {21, 30}, {17, 30}}, 6},
      {"a short train on one section", 1010, 30, false, {{20, 4}, {19, 30}}, 4},
      {"a short train across two", 990, 30, false, {{19, 2}, {20, 4}}, 3},
      {"at the line's start the tail reads section 0", 30, 104, false, {{0, 2}, {1, 4}, {2, 30}}, 3},
      {"a halfway front rounds to even", 1025, 20, false, {{20, 5}, {21, 30}}, 5},
      {"far past the line's end: the last section", 100000, 104, true, {{-1, -7}, {-2, 30}}, -7},
      {"the front past the end: the last two", 30, 104, true, {{-3, 2}, {-2, 4}, {-1, 6}}, 5},
  };
  for (const CasoPendenza& k : casi) {
    SetUp();
    const int ultima = static_cast<int>(stato_linea.tratte.size()) - 1;
    stato_convoglio.lunghezza_treno = k.lunghezza;
    for (const auto& [sezione, per_mille] : k.pendenze) {
      const int i = sezione < 0 ? ultima + 1 + sezione : sezione;
      stato_linea.tratte.at(static_cast<size_t>(i)).pendenza = static_cast<uint8_t>(100 - per_mille);
    }
    halvico_test::treno_a(k.dalla_fine ? ultima * 50.0 + k.fronte : k.fronte);
    stato_mezzo.volantino_freno_a_mano = 1;  // held, so that nothing moves
    taf::calcola_moto_treno();
    EXPECT_NEAR(stato_mezzo.forza_pendenza, massa * k.media * 9.81 / 1000, 1e-6) << k.nome;
  }
}

// A unit standing with its brakes released: it rolls off once the gradient's force passes the
// standing resistance m / 150 (0.68 per mille).
struct CasoPartenza {
  std::vector<int> pendenze;  // sections 18, 19, 20
  int verso;                   // -1 backwards, 0 stays, +1 forwards
};

TEST_F(MotoTaf, AReleasedUnitRollsOffAGradientSteeperThan068PerMille) {
  const CasoPartenza casi[] = {
      {{0, 1, 1}, 0},    // 0.67 per mille
      {{1, 1, 1}, 1},
      {{-1, -1, 0}, 0},
      {{-1, -1, -1}, -1},
      {{5, 5, 5}, 1},
  };
  for (const CasoPartenza& k : casi) {
    SetUp();
    for (int i = 0; i < 3; ++i)
      stato_linea.tratte[static_cast<size_t>(18 + i)].pendenza = static_cast<uint8_t>(100 - k.pendenze[static_cast<size_t>(i)]);
    fotogramma();
    const double v = stato_corsa.velocita_treno;
    EXPECT_EQ(v > 0 ? 1 : v < 0 ? -1 : 0, k.verso) << k.pendenze[0] << k.pendenze[1] << k.pendenze[2];
    if (k.verso == 0) {
      EXPECT_EQ(stato_mezzo.accelerazione_treno, 0);
      EXPECT_DOUBLE_EQ(stato_corsa.posizione_treno, 1000);
      EXPECT_DOUBLE_EQ(stato_mezzo.forza_resistenza, massa / 150);
    } else {
      // Standing, the resistance opposes the gradient's push.
      const double spinta = stato_mezzo.forza_pendenza;
      EXPECT_NEAR(stato_mezzo.accelerazione_treno, (spinta - k.verso * massa / 150) / massa, 1e-12);
      EXPECT_NEAR(stato_corsa.posizione_treno, 1000 + v * passo / 2, 1e-12);
    }
  }
}

TEST_F(MotoTaf, TheBrakesHoldAStandingUnitOnAGradientItsTractionCannotOvercome) {
  for (auto& t : stato_linea.tratte) t.pendenza = 90;  // 10 per mille
  stato_mezzo.volantino_freno_a_mano = 1;
  for (int f = 0; f < 20; ++f) fotogramma();
  EXPECT_EQ(stato_corsa.velocita_treno, 0);
  EXPECT_EQ(stato_mezzo.accelerazione_treno, 0);
  EXPECT_DOUBLE_EQ(stato_corsa.posizione_treno, 1000);
  // The hand brake off: it rolls once the train's force has died away below the gradient's push.
  stato_mezzo.volantino_freno_a_mano = 0;
  int f = 0;
  while (stato_corsa.velocita_treno == 0 && f < 100) {
    fotogramma();
    ++f;
  }
  EXPECT_GT(stato_corsa.velocita_treno, 0);
  EXPECT_LT(stato_mezzo.forza_frenatura + massa / 150, stato_mezzo.forza_pendenza);
  EXPECT_LT(f, 20);
}

TEST_F(MotoTaf, RunningTheResistanceGrowsWithSpeedAndOpposesTheMotion) {
  const double velocita[] = {10, -10, 0.5};
  for (double v : velocita) {
    SetUp();
    stato_corsa.velocita_treno = v;
    fotogramma();
    EXPECT_DOUBLE_EQ(stato_mezzo.forza_resistenza, std::fabs(v) * massa / 2000 + massa / 200) << v;
    EXPECT_NEAR(stato_mezzo.accelerazione_treno, -std::copysign(stato_mezzo.forza_resistenza, v) / massa, 1e-12) << v;
    EXPECT_NEAR(stato_corsa.posizione_treno, 1000 + (stato_corsa.velocita_treno + v) * passo / 2, 1e-12) << v;
  }
}

// The bogies' effort in the reverser's direction.
struct CasoInvertitore {
  int32_t invertitore;
  double sforzo, forza;
};

TEST_F(MotoTaf, TheReverserGivesTheEffortItsDirectionAndTurnsTheElectricBrakeToo) {
  const CasoInvertitore casi[] = {
      {1, 50000, 50000}, {0, 50000, 0}, {-1, 50000, -50000}, {-1, -30000, 30000}, {1, -30000, -30000},
  };
  for (const CasoInvertitore& k : casi) {
    SetUp();
    stato_corsa.velocita_treno = 5;
    stato_mezzo.invertitore = k.invertitore;
    stato_corsa.forza_trazione = k.sforzo;
    fotogramma();
    EXPECT_DOUBLE_EQ(stato_corsa.forza_trazione, k.forza) << k.invertitore << " " << k.sforzo;
    EXPECT_NEAR(stato_mezzo.accelerazione_treno, (k.forza - stato_mezzo.forza_resistenza) / massa, 1e-12)
        << k.invertitore << " " << k.sforzo;
  }
}

TEST_F(MotoTaf, ASpeedThatWouldChangeSignStopsTheUnitAtExactlyZeroAndScoresTheStop) {
  for (double v : {0.05, -0.05}) {
    SetUp();
    StatoCorsa& c = stato_corsa;
    controlli_form2().Timer_mt_fermata_treno.set_enabled(false);
    c.penalita_servizio = 0;
    stato_mezzo.eccesso_decelerazione = 0;
    stato_mezzo.volantino_freno_a_mano = 1;
    c.velocita_treno = v;
    fotogramma();
    EXPECT_EQ(c.velocita_treno, 0) << v;
    EXPECT_NEAR(c.posizione_treno, 1000 + v * passo / 2, 1e-12) << v;
    EXPECT_TRUE(controlli_form2().Timer_mt_fermata_treno.enabled()) << v;
    // The hand brake's 1.02 x 288000 / 2.2 N on 240 t: 0.556 m/s2, 15.6 above 0.4.
    const double b = 1.4 * 0.7285 * 288000 / 2.2 / massa;
    EXPECT_NEAR(stato_mezzo.eccesso_decelerazione, (b - 0.4) * 100, 1e-9) << v;
    EXPECT_NEAR(c.penalita_servizio, (b - 0.4) * 100, 1e-9) << v;
    // Standing: no second evaluation.
    fotogramma();
    EXPECT_NEAR(c.penalita_servizio, (b - 0.4) * 100, 1e-9) << v;
  }
}

// The braking of a stop, scored.
struct CasoValutazione {
  const char* nome;
  double decelerazione;  // the train's brake force / its mass (m/s2)
  double moderabile;     // N
  double trazione;       // N
  int32_t servizio, fase_taglio;
  double eccesso, punti;
};

TEST_F(MotoTaf, TheStopsBrakingCostsPointsAboveFourTenthsAndForTheIndependentBrakeInPassengerService) {
  const CasoValutazione casi[] = {
      {"0.6 m/s2 in passenger service", 0.6, 0, 0, 2, 0, 20, 20},
      {"0.6 m/s2 in another service", 0.6, 0, 0, 1, 0, 20, 0},
      {"0.4 m/s2", 0.4, 0, 0, 2, 0, 0, 0},
      {"during a cut of the train", 0.6, 0, 0, 2, 3, 0, 0},
      {"the independent brake held", 0, 3000, 0, 2, 0, 0, 3000 * (5 / 5.0 + 1) / 3000},
      {"its 500 N are nothing", 0, 500, 0, 2, 0, 0, 0},
      {"not in another service", 0, 3000, 0, 1, 0, 0, 0},
      {"with traction: 50 back, not below before", 0.6, 3000, 10000, 2, 0, 20, 20},
  };
  for (const CasoValutazione& k : casi) {
    SetUp();
    StatoCorsa& c = stato_corsa;
    stato_convoglio.numero_rotabili = 5;
    stato_convoglio.servizio_viaggiatori = k.servizio;
    stato_linea.fase_taglio = k.fase_taglio;
    stato_mezzo.forza_frenatura = k.decelerazione * massa;
    stato_mezzo.forza_freno_moderabile = k.moderabile;
    c.forza_trazione = k.trazione;
    c.penalita_servizio = 0;
    stato_mezzo.eccesso_decelerazione = 0;
    taf::valuta_frenatura();
    EXPECT_NEAR(stato_mezzo.eccesso_decelerazione, k.eccesso, 1e-9) << k.nome;
    EXPECT_NEAR(c.penalita_servizio, k.punti, 1e-9) << k.nome;
  }
}

TEST_F(MotoTaf, AtACouplingTheCouplingsForceDrivesAndDampsAndAUnitHeldThereStands) {
  // Pushed back at 1 m/s by 20000 N: the push, and its damping of 4 x the force x the speed.
  stato_paesaggio.forza_aggancio = -20000;
  stato_corsa.velocita_treno = 1;
  fotogramma();
  const double resistenza = 1 * massa / 2000 + massa / 200;
  EXPECT_NEAR(stato_mezzo.accelerazione_treno, (-20000 - 20000 * 1 * 4 - resistenza) / massa, 1e-9);
  // Held at the coupling point in this frame: standing.
  stato_paesaggio.treno_fermo_aggancio = 1;
  fotogramma();
  EXPECT_EQ(stato_corsa.velocita_treno, 0);
}

}  // namespace
