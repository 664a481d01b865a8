// The TAF's adhesion and wheel slip on a line held in memory: the adhesion limit of each motor bogie
// with and without sand, the sand used, the sanding penalty over points, the automatic sanding after
// a slip and the penalty of two slips at once, the bogie slip tests, a train outside the line, and
// the sanding delay measured across midnight and across the tick count's wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "support/linea_memoria.h"
#include "vehicles/taf/taf.h"

namespace {

using halvico_test::treno_a;

constexpr double passo = 0.1;

// A 5 km line of adhesion 100, the 104 m unit at 1000 m with 100 s of sand, frames of 0.1 s, a
// clock stepped by hand.
class AderenzaTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(5000);
    for (auto& t : stato_linea.tratte) t.aderenza = 100;
    stato_convoglio.lunghezza_treno = 104;
    stato_convoglio.servizio_viaggiatori = 2;
    stato_mezzo.sabbia_residua = 100;
    stato_corsa.passo_tempo = passo;
    treno_a(1000);
  }
  // One frame of the step, the clock moved on by the frame.
  void fotogramma() {
    taf::calcola_aderenza_slittamento();
    orologio_.advance_ms(100);
  }
  void fotogrammi(int n) {
    for (int i = 0; i < n; ++i) fotogramma();
  }
  platform::ManualClock orologio_;
};

// The limit of the last bogie evaluated (bogie 2's, after a call) by the sanding's duration.
struct CasoLimite {
  int aderenza;
  int fotogrammi_di_sabbia;  // frames of sanding before the one checked (0: no sanding)
  double limite;
};

TEST_F(AderenzaTaf, TheLimitIsTheLevelTimes1120NewtonsAndAQuarterMoreAfterASecondOfSand) {
  const CasoLimite casi[] = {
      {100, 0, 112000},  // no sand
      {100, 1, 112000},  // sanding, 0.1 s
      {100, 9, 112000},  // 0.9 s
      {100, 11, 140000},  // 1.1 s: more than 1 s
      {60, 0, 67200},
      {60, 20, 84000},
  };
  for (const CasoLimite& k : casi) {
    for (auto& t : stato_linea.tratte) t.aderenza = static_cast<uint8_t>(k.aderenza);
    stato_mezzo.comando_sabbiere = 0;
    fotogramma();  // the last moment without sand
    stato_mezzo.comando_sabbiere = 1;
    if (k.fotogrammi_di_sabbia == 0) {
      stato_mezzo.comando_sabbiere = 0;
    } else {
      orologio_.advance_ms(static_cast<uint32_t>(k.fotogrammi_di_sabbia * 100 - 100));
    }
    taf::calcola_aderenza_slittamento();
    EXPECT_DOUBLE_EQ(stato_mezzo.limite_aderenza, k.limite) << k.aderenza << " " << k.fotogrammi_di_sabbia;
  }
}

// Sand used and driving points by the bogies that sand.
struct CasoSabbia {
  int32_t comando;
  double tempo_carrello1, tempo_carrello2;  // automatic sanding time left (s)
  double sabbia_usata, punti_conduzione;    // after one frame
  int32_t spia;                             // stato_assi element 0
};

TEST_F(AderenzaTaf, EachSandingBogieUsesASecondOfSandASecond) {
  const CasoSabbia casi[] = {
      {0, 0, 0, 0, 0, 0},
      {1, 0, 0, 2 * passo, 0, 0},                  // the driver's sanders: both bogies
      {0, 3, 0, passo, 0.5 * passo, 1},            // bogie 1 after a slip
      {0, 0, 3, passo, 0.5 * passo, 1},            // bogie 2 after a slip
      {0, 3, 3, 2 * passo, passo, 1},              // both
      {0, 0.05, 0, passo, 0, 0},                   // the last 0.05 s: sands, then runs out
  };
  for (const CasoSabbia& k : casi) {
    StatoMezzo& m = stato_mezzo;
    m.comando_sabbiere = k.comando;
    m.tempi_assi[1] = k.tempo_carrello1;
    m.tempi_assi[2] = k.tempo_carrello2;
    m.sabbia_residua = 100;
    stato_corsa.penalita_conduzione = 0;
    fotogramma();
    EXPECT_NEAR(100 - m.sabbia_residua, k.sabbia_usata, 1e-12) << k.tempo_carrello1 << " " << k.tempo_carrello2;
    EXPECT_NEAR(stato_corsa.penalita_conduzione, k.punti_conduzione, 1e-12);
    EXPECT_EQ(m.stato_assi[0], k.spia);
    EXPECT_NEAR(m.tempi_assi[1], std::max(0.0, k.tempo_carrello1 - passo), 1e-12);
  }
}

TEST_F(AderenzaTaf, WithoutSandNoBogieSandsAndTheLimitStaysPlain) {
  StatoMezzo& m = stato_mezzo;
  m.sabbia_residua = 0;
  m.comando_sabbiere = 1;
  m.tempi_assi[1] = 4;
  fotogrammi(20);
  EXPECT_DOUBLE_EQ(m.limite_aderenza, 112000);
  EXPECT_EQ(m.sabbia_residua, 0);
}

// Points zones from 990 to 1000 m: the front at 1000 m is inside (start < x), the tail 104 m behind
// is inside the zone 880..900 only when that one is there (x - 20 < end).
struct CasoScambi {
  bool zona_testa, zona_coda;
  double punti_al_secondo;
};

TEST_F(AderenzaTaf, SandingOverPointsCostsFivePointsASecondForEachBogieInAZone) {
  const CasoScambi casi[] = {{false, false, 0}, {true, false, 5}, {false, true, 5}, {true, true, 10}};
  for (const CasoScambi& k : casi) {
    stato_linea.zone_scambi = {};
    if (k.zona_testa) stato_linea.zone_scambi[0] = {990, 1000};
    if (k.zona_coda) stato_linea.zone_scambi[1] = {880, 900};
    stato_mezzo.comando_sabbiere = 1;
    stato_corsa.penalita_linea = 0;
    fotogrammi(10);
    EXPECT_NEAR(stato_corsa.penalita_linea, k.punti_al_secondo, 1e-9) << k.zona_testa << k.zona_coda;
  }
  // Not sanding, nothing.
  stato_mezzo.comando_sabbiere = 0;
  stato_corsa.penalita_linea = 0;
  fotogrammi(10);
  EXPECT_EQ(stato_corsa.penalita_linea, 0);
}

// One slip of each bogie (its effort above the limit for one frame), in the frames given.
struct CasoDoppio {
  int fotogramma_carrello1, fotogramma_carrello2;
  int32_t servizio;
  double punti_servizio;
};

TEST_F(AderenzaTaf, TwoSlipsWithinASecondCostTwentyServicePointsOnceInPassengerService) {
  const CasoDoppio casi[] = {
      {0, 0, 2, 20},   // together
      {0, 9, 2, 20},   // 0.9 s apart
      {0, 11, 2, 0},   // 1.1 s apart
      {5, 0, 2, 20},
      {0, 0, 1, 0},    // not a passenger service
  };
  for (const CasoDoppio& k : casi) {
    StatoTaf& t = stato_taf;
    stato_mezzo.tempi_assi = {};
    stato_mezzo.sabbia_residua = 0;  // no sand: the limit stays 112000 N
    stato_convoglio.servizio_viaggiatori = k.servizio;
    stato_corsa.penalita_servizio = 0;
    for (int f = 0; f < 30; ++f) {
      t.sforzo_carrello_1 = f == k.fotogramma_carrello1 ? 120000 : 0;
      t.sforzo_carrello_2 = f == k.fotogramma_carrello2 ? 120000 : 0;
      fotogramma();
      // A slip starts its bogie's 6 s of sanding.
      if (f == k.fotogramma_carrello1) {
        EXPECT_NEAR(stato_mezzo.tempi_assi[1], 6 - passo, 1e-12);
      }
    }
    EXPECT_DOUBLE_EQ(stato_corsa.penalita_servizio, k.punti_servizio)
        << k.fotogramma_carrello1 << " " << k.fotogramma_carrello2 << " " << k.servizio;
    // Once a timer has run out a new double slip counts again.
    fotogrammi(61);
    EXPECT_EQ(stato_mezzo.tempi_assi[1], 0);
    EXPECT_EQ(stato_mezzo.stato_assi[0], 0);
    EXPECT_EQ(t.doppio_slittamento_contato, 0);
  }
}

TEST_F(AderenzaTaf, AnEffortAtTheLimitSlipsOnlyAfterTenSecondsNearItAndTheBrakeCountsAgainstIt) {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  m.sabbia_residua = 0;
  // Effort exactly at the limit: the timer fills at three times real time, a slip passing 30 s.
  t.sforzo_carrello_1 = 112000;
  fotogramma();
  EXPECT_EQ(m.stato_assi[1], 0);
  EXPECT_NEAR(m.tempo_slittamento_1, 3 * passo, 1e-9);
  int fotogrammi_senza = 1;
  while (m.stato_assi[1] == 0 && fotogrammi_senza < 200) {
    fotogramma();
    ++fotogrammi_senza;
  }
  // 30 s of timer at 0.3 s a frame: the slip comes in the frame that finds it above 30, after 10 s.
  EXPECT_GE(fotogrammi_senza, 100);
  EXPECT_LE(fotogrammi_senza, 102);
  EXPECT_NEAR(m.tempi_assi[1], 6 - passo, 1e-12);
  // At 90 % or below the timer keeps its value; the brake force on the bogie's axles is taken off
  // the effort.
  m.tempo_slittamento_1 = 7;
  t.sforzo_carrello_1 = 0.9 * 112000;
  fotogramma();
  EXPECT_EQ(m.tempo_slittamento_1, 7);
  t.sforzo_carrello_2 = 130000;
  t.forza_frenante_carrello2 = 20000;
  fotogramma();
  EXPECT_EQ(m.stato_assi[2], 0);
  t.forza_frenante_carrello2 = 0;
  fotogramma();
  EXPECT_EQ(m.stato_assi[2], 1);
}

TEST_F(AderenzaTaf, OutsideTheLineTheSectionIsLevelWithAdhesionOneHundred) {
  for (auto& t : stato_linea.tratte) t.aderenza = 50;
  for (double posizione : {-200.0, -30.0, 5000.0 + 7000 + 500, 1e9}) {
    treno_a(posizione);
    fotogramma();
    EXPECT_DOUBLE_EQ(stato_mezzo.limite_aderenza, 112000) << posizione;
  }
  // A few metres before the start still read section 0.
  for (double posizione : {-20.0, 2500.0}) {
    treno_a(posizione);
    fotogramma();
    EXPECT_DOUBLE_EQ(stato_mezzo.limite_aderenza, 56000) << posizione;
  }
}

TEST(AderenzaOrologioTaf, TheSecondOfSandingIsMeasuredAcrossMidnightAndTheTickCountsWrap) {
  halvico_test::linea_vuota(2000);
  for (auto& t : stato_linea.tratte) t.aderenza = 100;
  stato_mezzo.sabbia_residua = 100;
  stato_corsa.passo_tempo = 0.1;
  treno_a(500);
  // 0.3 s before midnight and before the tick count wraps.
  platform::ManualClock orologio(0xFFFFFF00u, 86399.7);
  taf::calcola_aderenza_slittamento();
  stato_mezzo.comando_sabbiere = 1;
  for (int f = 1; f <= 12; ++f) {
    orologio.advance_ms(100);
    taf::calcola_aderenza_slittamento();
    if (f != 10) {
      EXPECT_DOUBLE_EQ(stato_mezzo.limite_aderenza, f < 10 ? 112000 : 140000) << f;
    }
  }
}

}  // namespace
