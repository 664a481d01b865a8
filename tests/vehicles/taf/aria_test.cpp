// The TAF's air: the governor's thresholds and compressor 2, switch CD against the safety valve, the
// main pipe, the air users, the suspensions lamp; the pantograph reservoir fed from the main
// reservoirs, the auxiliary compressor of the first raise, the two small cylinders; air added to the
// brake pipe below atmosphere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "sound/stato_suoni.h"
#include "vehicles/taf/taf.h"

namespace {

constexpr double passo = 0.2;

// Main reservoirs of 1000 at `p` bar, two compressors of 55, a 104 m train whose main pipe (volume
// 100) stands at 7 bar, auxiliary services complete, frames of 0.2 s.
void serbatoi_a(double p) {
  StatoMezzo& m = stato_mezzo;
  m.volume_serbatoi_principali = 1000;
  m.aria_serbatoi_principali = (p + 1) * 1000;
  stato_corsa.pressione_serbatoi_principali = p;
}

class AriaTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    StatoMezzo& m = stato_mezzo;
    StatoConvoglio& s = stato_convoglio;
    serbatoi_a(8.5);
    m.portata_compressori = 55;
    s.lunghezza_treno = 104;
    s.volume_condotta_principale = 100;
    s.aria_condotta_principale = 800;
    m.pressione_condotta_principale = 7;
    m.consumo_condotta_principale = 50 * 0.01 / 50;
    stato_corsa.stadio_servizi_ausiliari = 4;
    stato_corsa.passo_tempo = passo;
  }
};

// The governor in one step from pressure `p`.
struct CasoRegolatore {
  double p;
  int32_t stadio, cd, richiesta, in_moto_prima;
  int32_t compressore1, compressore2, richiesta_dopo;
};

TEST_F(AriaTaf, TheGovernorStartsBelowEightAndStopsAboveNineBar) {
  const CasoRegolatore casi[] = {
      {8.0, 4, 0, 0, 0, 0, 0, 0},    // exactly 8: no start
      {7.99, 4, 0, 0, 0, 1, 0, 0},   // compressor 1 alone
      {7.99, 4, 0, 1, 0, 1, 1, 1},   // asked with the desk key: both
      {9.0, 4, 0, 1, 1, 1, 1, 1},    // exactly 9: running on
      {9.01, 4, 0, 1, 1, 0, 0, 0},   // above 9: both stop, the request is spent
      {7.0, 3, 0, 1, 0, 0, 0, 1},    // below stage 4 nothing runs
      {7.0, 3, 1, 1, 1, 0, 0, 1},    // not even with CD
      {9.5, 4, 1, 0, 0, 1, 1, 0},    // CD at stage 4 runs both whatever the pressure
  };
  for (const CasoRegolatore& k : casi) {
    StatoMezzo& m = stato_mezzo;
    serbatoi_a(k.p);
    stato_corsa.stadio_servizi_ausiliari = k.stadio;
    m.interruttore_cd = k.cd;
    stato_taf.richiesta_compressore = k.richiesta;
    m.compressore1_in_moto = m.compressore2_in_moto = k.in_moto_prima;
    taf::calcola_serbatoi_principali();
    EXPECT_EQ(m.compressore1_in_moto, k.compressore1) << k.p << " stage " << k.stadio;
    EXPECT_EQ(m.compressore2_in_moto, k.compressore2) << k.p << " stage " << k.stadio;
    EXPECT_EQ(stato_taf.richiesta_compressore, k.richiesta_dopo) << k.p;
  }
}

TEST_F(AriaTaf, EachCompressorDeliversHalfItsRatingSlowingWithThePressure) {
  StatoMezzo& m = stato_mezzo;
  stato_convoglio.volume_condotta_principale = 1e9;  // the main pipe takes nothing measurable
  m.pressione_condotta_principale = 7;
  stato_convoglio.aria_condotta_principale = 8e9;
  serbatoi_a(7.5);
  stato_taf.richiesta_compressore = 1;
  taf::calcola_serbatoi_principali();
  const double resa = 55 * 0.5 * passo * 50 / (7.5 + 50);
  EXPECT_NEAR(m.aria_serbatoi_principali, 8.5 * 1000 + 2 * resa, 1e-9);
  EXPECT_NEAR(stato_corsa.pressione_serbatoi_principali, 7.5 + 2 * resa / 1000, 1e-12);
}

TEST_F(AriaTaf, SwitchCdKeepsBothRunningAndTheSafetyValveHoldsThePressureAtACostOfAPointASecond) {
  StatoMezzo& m = stato_mezzo;
  m.interruttore_cd = 1;
  serbatoi_a(9.0);
  double massima = 0, minima_dopo_apertura = 100, aperta_s = 0;
  for (int f = 0; f < 600; ++f) {
    taf::calcola_serbatoi_principali();
    const double p = stato_corsa.pressione_serbatoi_principali;
    massima = std::max(massima, p);
    if (m.valvola_sicurezza_aperta == 1) {
      aperta_s += passo;
      minima_dopo_apertura = std::min(minima_dopo_apertura, p);
    }
    ASSERT_EQ(m.compressore1_in_moto, 1);
    ASSERT_EQ(m.compressore2_in_moto, 1);
  }
  EXPECT_GT(aperta_s, 0);
  EXPECT_LT(massima, 9.62);
  EXPECT_GT(minima_dopo_apertura, 9.2);
  EXPECT_NEAR(stato_corsa.penalita_conduzione, aperta_s, 1e-9);
  // Without CD the compressors stop above 9 bar and the valve closes below 9.2 bar.
  m.interruttore_cd = 0;
  for (int f = 0; f < 600 && m.valvola_sicurezza_aperta == 1; ++f) taf::calcola_serbatoi_principali();
  EXPECT_EQ(m.valvola_sicurezza_aperta, 0);
  EXPECT_EQ(m.compressore1_in_moto, 0);
  EXPECT_LT(stato_corsa.pressione_serbatoi_principali, 9.2);
}

TEST_F(AriaTaf, TheMainPipeIsFedTowardsSevenBarAndUsedAlongTheTrain) {
  StatoMezzo& m = stato_mezzo;
  StatoConvoglio& s = stato_convoglio;
  s.aria_condotta_principale = 600;  // 5 bar
  m.pressione_condotta_principale = 5;
  taf::calcola_serbatoi_principali();
  const double q = (7 - 5) * passo * 100 * 0.2;
  const double uso = 104 * passo * m.consumo_condotta_principale;
  EXPECT_NEAR(s.aria_condotta_principale, 600 + q - uso, 1e-9);
  EXPECT_NEAR(m.aria_serbatoi_principali, 9500 - q, 1e-9);
  EXPECT_NEAR(m.pressione_condotta_principale, (600 + q - uso) / 100 - 1, 1e-12);
  // Reservoirs below the pipe feed nothing; an empty pipe uses nothing.
  serbatoi_a(4);
  s.aria_condotta_principale = 100;
  m.pressione_condotta_principale = 0;
  taf::calcola_serbatoi_principali();
  EXPECT_DOUBLE_EQ(s.aria_condotta_principale, 100 + (4 - 0) * passo * 100 * 0.2);
}

// The air users by command and battery: horn, whistle, sanders (also the anti-slip sanding).
struct CasoUtenti {
  int32_t tromba, fischio, sabbiere, antislittante, batterie;
  int utenti;
};

TEST_F(AriaTaf, HornAndSandersNeedTheBatteryTheWhistleAndTheAntiSlipSandDoNot) {
  const CasoUtenti casi[] = {
      {1, 0, 0, 0, 1, 1}, {1, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 1}, {0, 0, 1, 0, 1, 1},
      {0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 0, 1}, {2, 1, 1, 1, 1, 3},
  };
  for (const CasoUtenti& k : casi) {
    StatoMezzo& m = stato_mezzo;
    serbatoi_a(8.5);
    stato_corsa.stadio_servizi_ausiliari = 0;
    m.pressione_condotta_principale = 7;
    stato_convoglio.aria_condotta_principale = 800;
    m.consumo_condotta_principale = 0;
    stato_suoni.comando_tromba = k.tromba;
    m.comando_fischio = k.fischio;
    m.comando_sabbiere = k.sabbiere;
    m.stato_assi[0] = k.antislittante;
    m.interruttore_batterie = k.batterie;
    taf::calcola_serbatoi_principali();
    EXPECT_NEAR(m.aria_serbatoi_principali, 9500 - k.utenti * 5 * passo, 1e-9)
        << k.tromba << k.fischio << k.sabbiere << k.antislittante << k.batterie;
  }
}

TEST_F(AriaTaf, TheSuspensionsLampLightsAboveFivePointSevenAndGoesOutBelowFivePointThree) {
  const double pressioni[] = {5.6, 5.71, 5.5, 5.31, 5.29, 5.5};
  const int32_t spia[] = {0, 1, 1, 1, 0, 0};
  stato_corsa.stadio_servizi_ausiliari = 0;
  stato_mezzo.consumo_condotta_principale = 0;
  for (size_t i = 0; i < std::size(pressioni); ++i) {
    serbatoi_a(pressioni[i]);
    stato_mezzo.pressione_condotta_principale = 7;
    taf::calcola_serbatoi_principali();
    EXPECT_EQ(stato_taf.spia_sospensioni, spia[i]) << pressioni[i];
  }
}

// The pantograph reservoir (volume 8) and its cylinders, the battery on at 24 V.
class SerbatoioPantografoTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    StatoMezzo& m = stato_mezzo;
    m.volume_serbatoio_pantografo = 8;
    pantografo_a(3);
    m.cilindro_pantografo1 = {0.2, 0.2, 0.3, 0.005, 0.6};
    m.cilindro_ir = {0.05, 0.05, 0.5, 0.005, 6.0};
    m.interruttore_batterie = 1;
    m.chiave_banco = 1;
    m.tensione_circuito_batterie = 24;
    stato_suoni.tensione_batterie = 24;
    stato_corsa.pressione_serbatoi_principali = 0;
    stato_corsa.passo_tempo = passo;
  }
  static void pantografo_a(double p) {
    stato_mezzo.aria_serbatoio_pantografo = (p + 1) * 8;
    stato_mezzo.pressione_serbatoio_pantografo = p;
  }
};

TEST_F(SerbatoioPantografoTaf, MainReservoirsAboveSixBarFillAnEmptierOneToSixBarInOnePass) {
  StatoMezzo& m = stato_mezzo;
  stato_corsa.pressione_serbatoi_principali = 8;
  taf::calcola_compressore_pa();
  // The pressure shows it from the next pass; the air is 7 x 8 less the leak at the old 3 bar.
  EXPECT_DOUBLE_EQ(m.pressione_serbatoio_pantografo, 3);
  EXPECT_NEAR(m.aria_serbatoio_pantografo, 56 - passo * 3 * 0.002, 1e-12);
  taf::calcola_compressore_pa();
  EXPECT_NEAR(m.pressione_serbatoio_pantografo, 6, 1e-3);
  // Main reservoirs at 4 bar fill it to theirs.
  pantografo_a(1);
  stato_corsa.pressione_serbatoi_principali = 4;
  taf::calcola_compressore_pa();
  EXPECT_NEAR(m.aria_serbatoio_pantografo, 40 - passo * 1 * 0.002, 1e-12);
}

TEST_F(SerbatoioPantografoTaf, AFirstRaiseRunsTheCompressorForFourMinutesOrToFiveAndAHalfBar) {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  t.interruttore_primo_alzamento = 1;
  taf::calcola_compressore_pa();
  EXPECT_EQ(t.interruttore_primo_alzamento, 0) << "the request is spent";
  EXPECT_DOUBLE_EQ(t.tempo_compressore_ausiliario, 240 - passo);
  EXPECT_EQ(stato_suoni.compressore_ausiliario_in_moto, 0) << "it runs from the next pass";
  const double aria = m.aria_serbatoio_pantografo;
  taf::calcola_compressore_pa();
  EXPECT_EQ(stato_suoni.compressore_ausiliario_in_moto, 1);
  EXPECT_GT(m.aria_serbatoio_pantografo, aria);
  // It stops above 5.5 bar.
  int passi = 0;
  while (t.tempo_compressore_ausiliario > 0 && passi < 5000) {
    taf::calcola_compressore_pa();
    ++passi;
  }
  EXPECT_GT(m.pressione_serbatoio_pantografo, 5.5);
  EXPECT_LT(m.pressione_serbatoio_pantografo, 5.6);
  EXPECT_LT(passi * passo, 240);
  // A request with the battery off, or with the desk key out, starts nothing.
  for (int caso = 0; caso < 2; ++caso) {
    pantografo_a(2);
    m.interruttore_batterie = caso == 0 ? 0 : 1;
    m.chiave_banco = caso == 0 ? 1 : 0;
    t.interruttore_primo_alzamento = 1;
    taf::calcola_compressore_pa();
    EXPECT_EQ(t.tempo_compressore_ausiliario, 0) << caso;
  }
  // The battery off stops a running compressor and clears a pending request.
  m.chiave_banco = 1;
  m.interruttore_batterie = 1;
  pantografo_a(2);
  t.interruttore_primo_alzamento = 1;
  taf::calcola_compressore_pa();
  m.interruttore_batterie = 0;
  t.interruttore_primo_alzamento = 1;
  taf::calcola_compressore_pa();
  EXPECT_EQ(t.tempo_compressore_ausiliario, 0);
  EXPECT_EQ(t.interruttore_primo_alzamento, 0);
}

TEST_F(SerbatoioPantografoTaf, AFirstRaiseRequestDuringTheStartUpHoldsItTwentySecondsAndStartsNoCompressor) {
  StatoTaf& t = stato_taf;
  t.avviamento_in_corso = 1;
  t.interruttore_primo_alzamento = 1;
  taf::calcola_compressore_pa();
  EXPECT_DOUBLE_EQ(t.tempo_attesa_avviamento, 20);
  EXPECT_EQ(t.tempo_compressore_ausiliario, 0);
  EXPECT_EQ(t.interruttore_primo_alzamento, 0);
}

TEST_F(SerbatoioPantografoTaf, TheAuxiliaryCompressorsGainFollowsTheBatteryVoltageAndTheReservoir) {
  StatoMezzo& m = stato_mezzo;
  stato_taf.tempo_compressore_ausiliario = 100;
  stato_suoni.cpa_frequenza = 22050;
  m.tensione_circuito_batterie = 25;
  stato_suoni.tensione_batterie = 25;
  const double aria = m.aria_serbatoio_pantografo;
  taf::calcola_compressore_pa();
  // Gain: dt x 1.5 / (3 + 1.3) x ((25 - 22) / 15 + 1); then the leak at the pressure with the gain.
  const double guadagno = passo * 1.5 / 4.3 * 1.2;
  const double p = (aria + guadagno) / 8 - 1;
  EXPECT_NEAR(m.pressione_serbatoio_pantografo, p, 1e-12);
  EXPECT_NEAR(m.aria_serbatoio_pantografo, aria + guadagno - passo * p * 0.002, 1e-12);
}

// A cylinder's step by its command: filling from the reservoir at 5 bar, or exhausting.
struct CasoCilindro {
  int32_t t1, chiusura_ir, ir_chiuso, batterie;
  bool pantografo_riempie, ir_riempie;
};

TEST_F(SerbatoioPantografoTaf, TheCylindersFillOnlyWithTheirCommandAndTheBatteryOtherwiseTheyExhaust) {
  const CasoCilindro casi[] = {
      {1, 1, 0, 1, true, true},   {0, 1, 0, 1, false, true}, {1, 1, 1, 1, true, false},
      {1, 1, 0, 0, false, false}, {0, 0, 0, 1, false, false},
  };
  for (const CasoCilindro& k : casi) {
    StatoMezzo& m = stato_mezzo;
    pantografo_a(5);
    stato_corsa.pressione_serbatoi_principali = 0;
    m.cilindro_pantografo1.aria = 0.2 * 3;  // 2 bar
    m.cilindro_ir.aria = 0.05 * 3;
    m.interruttore_t1 = k.t1;
    m.comando_chiusura_ir = k.chiusura_ir;
    stato_corsa.ir_chiuso = k.ir_chiuso;
    m.interruttore_batterie = k.batterie;
    m.chiave_banco = 0;
    taf::calcola_compressore_pa();
    const double p1 = 0.6 + (k.pantografo_riempie ? (5 - 2) * passo * 0.3 : -passo * 2 * 0.6) - passo * 2 * 0.005;
    const double pir = 0.15 + (k.ir_riempie ? (5 - 2) * passo * 0.5 : -passo * 2 * 6.0) - passo * 2 * 0.005;
    EXPECT_NEAR(m.cilindro_pantografo1.aria, p1, 1e-12) << k.t1 << k.chiusura_ir << k.ir_chiuso << k.batterie;
    // An exhausted cylinder stops at 0 bar.
    EXPECT_NEAR(m.cilindro_ir.aria, std::max(0.05, pir), 1e-12) << k.t1 << k.chiusura_ir << k.ir_chiuso << k.batterie;
  }
}

TEST(AriaCondottaTaf, AirTakenBelowAtmosphereLeavesThePressureAtZeroButKeepsTheLowerQuantity) {
  StatoConvoglio& s = stato_convoglio;
  s.volume_condotta = 140;
  s.aria_condotta = 6 * 140;
  double q = -800;
  taf::aggiungi_aria_condotta(q);
  EXPECT_DOUBLE_EQ(s.aria_condotta, 40);
  EXPECT_EQ(stato_corsa.pressione_condotta, 0);
  q = 100;
  taf::aggiungi_aria_condotta(q);
  EXPECT_EQ(stato_corsa.pressione_condotta, 0) << "the air below atmosphere is kept";
  q = 420;
  taf::aggiungi_aria_condotta(q);
  EXPECT_DOUBLE_EQ(stato_corsa.pressione_condotta, 3);
  s.volume_serbatoio_ausiliario = 100;
  s.aria_serbatoio_ausiliario = 600;
  q = -50;
  taf::aggiungi_aria_serbatoio_ausiliario(q);
  EXPECT_DOUBLE_EQ(s.pressione_serbatoio_ausiliario, 4.5);
}

}  // namespace
