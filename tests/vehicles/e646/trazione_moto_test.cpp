// The E.646's motor current and relay tests, its wheel slip and relays, the traction step with its
// combination transitions, the train's motion and the rheostat's heating, with the clock stepped by
// hand and the relays' random choice fixed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "stato.h"
#include "support/linea_memoria.h"
#include "support/scripted_boxes.h"
#include "vehicles/e646/e646.h"

namespace {

using halvico_test::linea_vuota;
using halvico_test::treno_a;

// The locomotive on a 5 km level line at 3600 V, batteries on, breaker closed, air charged, frames
// of 0.02 s; every relay choice draws 0.8 (group 1 first).
class TrazioneE646 : public ::testing::Test {
 protected:
  void SetUp() override {
    linea_vuota(5000);
    for (auto& t : stato_linea.tratte) {
      t.pendenza = 100;
      t.aderenza = 100;
    }
    stato_linea.tensione_pantografo = 3600;
    StatoMezzo& m = stato_mezzo;
    m.interruttore_batterie = 1;
    m.interruttore_t1 = 1;
    m.invertitore = 1;
    stato_corsa.ir_chiuso = 1;
    stato_corsa.pressione_serbatoi_principali = 8;
    stato_corsa.pressione_condotta = 5;
    stato_corsa.passo_tempo = 0.02;
    stato_convoglio.massa_treno = 400000;
    stato_convoglio.lunghezza_treno = 150;
    // The brake released with its air charged: pipe, auxiliary reservoirs and main pipe at 5 bar,
    // the handle in running position.
    StatoConvoglio& s = stato_convoglio;
    s.volume_condotta = s.volume_serbatoio_ausiliario = s.volume_condotta_principale = 300;
    s.aria_condotta = s.aria_serbatoio_ausiliario = s.aria_condotta_principale = 6 * 300;
    s.pressione_serbatoio_ausiliario = 5;
    m.pressione_condotta_principale = m.pressione_riferimento_distributore = m.pressione_barilotto = 5;
    m.volume_serbatoi_principali = 610;
    m.aria_serbatoi_principali = 9 * 610;
    stato_corsa.leva_freno_continuo = 5.1;
    platform::set_random_source([] { return 0.8; });
    for (int k : {60, 82, 412, 414}) imposta_testo(k, "testo " + std::to_string(k));
  }
  void TearDown() override { platform::set_random_source({}); }
  // The train's brake applied in emergency with a braked mass that makes its full force `forza`
  // (N), already reached.
  static void freno_applicato(double forza) {
    StatoConvoglio& s = stato_convoglio;
    stato_corsa.leva_freno_continuo = 2.73;
    s.massa_frenata = forza / (1.4 * 0.7285);
    s.aria_serbatoio_ausiliario = 4.5 * s.volume_serbatoio_ausiliario;
    s.pressione_serbatoio_ausiliario = 3.5;
    stato_mezzo.frenatura_dischi = forza;
  }
  static void tacca(int32_t n) {
    stato_mezzo.posizione_combinatore = n;
    stato_e646.indice_reostato = n;
  }
};

TEST_F(TrazioneE646, AtAStandstillTheCurrentIsTheVoltageOverTheRheostat) {
  tacca(1);
  e646::calcola_corrente_motori();
  EXPECT_NEAR(stato_mezzo.corrente_motori, 3600 / 18.8375, 1e-9);
  EXPECT_EQ(stato_corsa.ir_chiuso, 1);
  // The reverser in neutral: no speed term whatever the speed.
  stato_mezzo.invertitore = 0;
  stato_corsa.velocita_treno = 20;
  e646::calcola_corrente_motori();
  EXPECT_NEAR(stato_mezzo.corrente_motori, 3600 / 18.8375, 1e-9);
}

TEST_F(TrazioneE646, OnAnEconomyNotchAtAStandstillTheCurrentIsClampedAndTheSeriesRelayOpens) {
  tacca(32);
  e646::calcola_corrente_motori();
  EXPECT_EQ(stato_mezzo.corrente_motori, 2200);
  EXPECT_EQ(stato_corsa.ir_chiuso, 0);
  EXPECT_EQ(stato_e646.spia_rmx_123, 1);
}

// The speed term of the current over the combinations: the series branch alone takes three
// quarters of it under an exclusion and divides a negative term by 1.2 |v| + 1; every other branch
// keeps the term as the voltage correction leaves it, whatever the exclusion.
TEST_F(TrazioneE646, OnlyTheSeriesBranchSoftensANegativeSpeedTerm) {
  constexpr double V = 3600;
  const StatoE646& e = stato_e646;
  const struct {
    const char* nome;
    int32_t tacca;
    double a, p;
    bool serie;
  } rami[] = {{"series", 10, 5.055, 2.5, true},
              {"series-parallel", 38, 1.58, 2.8, false},
              {"parallel", 44, 0.87, 2.95, false},
              {"super-parallel", 56, 0.52, 3.2, false}};
  for (const auto& r : rami)
    for (int32_t esclusione : {0, 1})
      for (int32_t invertitore : {1, -1})
        for (double v : {5.0, -5.0}) {
          azzera_stato();
          SetUp();
          tacca(r.tacca);
          stato_e646.esclusione_motori = esclusione;
          stato_mezzo.invertitore = invertitore;
          stato_corsa.velocita_treno = v;
          e646::calcola_corrente_motori();
          // The parallel branch under an exclusion takes the super-parallel constants.
          const bool come_super = r.tacca == 44 && esclusione > 0;
          const double a = come_super ? 0.52 : r.a, p = come_super ? 3.2 : r.p;
          double E = invertitore * v * 1.1750819672131148 * a * std::pow(3000 / V, 0.76);
          const bool negativo = E < 0;
          if (r.serie && esclusione > 0) E *= 0.75;
          if (r.serie && negativo) E /= 1.2 * std::fabs(v) + 1;
          // Field factor 1: the weakening term is 0.
          const double R = e.resistenze_avviamento[static_cast<size_t>(r.tacca)];
          double I = V / (R + 0.5 + 0.15 * R * E + 0.0013 * (E < 0 ? -1 : 1) * std::pow(std::fabs(E), p));
          if (I < -10 || I > 2200) I = 2200;
          EXPECT_NEAR(stato_mezzo.corrente_motori, I, 1e-9)
              << r.nome << " exclusion " << esclusione << " reverser " << invertitore << " v " << v;
        }
  // In parallel, running backwards at 5 m/s against the reverser: about 1573 A.
  azzera_stato();
  SetUp();
  tacca(44);
  stato_corsa.velocita_treno = -5;
  e646::calcola_corrente_motori();
  EXPECT_NEAR(stato_mezzo.corrente_motori, 1573, 1);
}

TEST_F(TrazioneE646, RunningAgainstTheReverserInSeriesEndsTheRunAboutThreeSecondsLater) {
  halvico_test::ScriptedBoxes scatole;
  tacca(10);
  stato_mezzo.trazione_inserita = 1;
  stato_corsa.velocita_treno = -75 / 3.6;
  e646::calcola_corrente_motori();
  EXPECT_EQ(stato_corsa.ir_chiuso, 0);
  EXPECT_EQ(stato_e646.tempo_marcia_contraria, 1.0);
  int fotogrammi = 0;
  while (scatole.shown().empty() && fotogrammi < 1000) {
    e646::aggiorna_trazione();
    ++fotogrammi;
  }
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text.substr(0, 9), "testo 414");
  EXPECT_NEAR(fotogrammi * 0.02, 3.0, 0.03);
}

TEST_F(TrazioneE646, ASmallNegativeCurrentGivesASmallNegativeEffort) {
  stato_mezzo.corrente_motori = -5;
  stato_mezzo.limite_aderenza = 300000;
  e646::calcola_moto_treno();
  EXPECT_TRUE(std::isfinite(stato_corsa.forza_trazione));
  EXPECT_LT(stato_corsa.forza_trazione, 0);
}

struct caso_slittamento {
  double forza, limite;
  int32_t livello;
};

class SlittamentoE646 : public TrazioneE646, public ::testing::WithParamInterface<caso_slittamento> {};

TEST_P(SlittamentoE646, TheLevelGrowsATenthOfTheLimitAStep) {
  const caso_slittamento& k = GetParam();
  stato_corsa.forza_trazione = k.forza;
  stato_mezzo.limite_aderenza = k.limite;
  EXPECT_EQ(e646::test_slittamento(), k.livello) << k.forza << " " << k.limite;
}

INSTANTIATE_TEST_SUITE_P(Livelli, SlittamentoE646,
                         ::testing::Values(caso_slittamento{125000, 100000, 3}, caso_slittamento{100001, 100000, 1},
                                           caso_slittamento{95000, 100000, 0}, caso_slittamento{-125000, 100000, 3},
                                           // No adhesion at all: the highest level, never a division.
                                           caso_slittamento{1000, 0, 11}, caso_slittamento{1000, -5, 11},
                                           caso_slittamento{0, 0, 0}));

TEST_F(TrazioneE646, TheNearLimitTimerRestartsEachTimeItPassesThirtySeconds) {
  stato_corsa.forza_trazione = 95000;
  stato_mezzo.limite_aderenza = 100000;
  stato_mezzo.tempo_slittamento_1 = 30.01;
  EXPECT_EQ(e646::test_slittamento(), 1);
  EXPECT_NEAR(stato_mezzo.tempo_slittamento_1, 0.02 + 5000 * 20 * 0.02 / 100000, 1e-12);
  stato_corsa.forza_trazione = 80000;
  EXPECT_EQ(e646::test_slittamento(), 0);
  EXPECT_NEAR(stato_mezzo.tempo_slittamento_1, 0.04, 1e-12);
}

// A series slip beyond the limit: the first trip in its frame changes nothing, the effort is 40 %
// from the next; the relays close again once the excess has decayed.
TEST_F(TrazioneE646, TheFirstTripCutsTheSeriesEffortToFortyPercentFromTheNextFrame) {
  platform::ManualClock orologio;
  StatoMezzo& m = stato_mezzo;
  stato_mezzo.trazione_inserita = 1;
  m.corrente_linea = 500;
  m.limite_aderenza = 100000;
  stato_corsa.forza_trazione = 200000;
  m.stato_assi[0] = 0;
  e646::calcola_caratteristica(0);
  EXPECT_EQ(m.stato_assi[1], 1);
  EXPECT_EQ(stato_e646.rele_scattato, 1);
  EXPECT_EQ(stato_corsa.forza_trazione, 200000);
  m.stato_assi[0] = 1;
  e646::calcola_caratteristica(0);
  EXPECT_DOUBLE_EQ(stato_corsa.forza_trazione, 80000);
  EXPECT_GT(m.grandezze_assi[0], 0);
  EXPECT_NEAR(stato_e646.velocita_slittamento_suono, m.grandezze_assi[0] * 0.00014, 1e-12);
  // No effort: the excess decays and the relays close.
  stato_corsa.forza_trazione = 0;
  for (int i = 0; i < 2000 && m.stato_assi[1] == 1; ++i) e646::calcola_caratteristica(0);
  EXPECT_EQ(m.stato_assi[1], 0);
  EXPECT_EQ(m.grandezze_assi[0], 0);
  EXPECT_EQ(m.corrente_linea_disegnata, -10);
}

struct caso_taglio {
  int32_t indice, esclusione;
  std::array<int32_t, 6> rele;
  double minimo;  // the least fraction of the entry effort
};

class TaglioForzaE646 : public TrazioneE646, public ::testing::WithParamInterface<caso_taglio> {};

TEST_P(TaglioForzaE646, TheEffortNeverFallsBelowItsShare) {
  const caso_taglio& k = GetParam();
  StatoMezzo& m = stato_mezzo;
  stato_e646.esclusione_motori = k.esclusione;
  stato_mezzo.trazione_inserita = 1;
  m.corrente_linea = 1000;
  m.limite_aderenza = 400000;
  m.grandezze_assi[0] = 50000;
  int32_t n = 0;
  for (int g = 0; g < 6; ++g) n += m.stato_assi[static_cast<size_t>(g + 1)] = k.rele[static_cast<size_t>(g)];
  m.stato_assi[0] = n;
  stato_corsa.forza_trazione = 300000;
  e646::calcola_caratteristica(k.indice);
  EXPECT_NEAR(stato_corsa.forza_trazione, 300000 * k.minimo, 1e-6) << k.indice;
}

INSTANTIATE_TEST_SUITE_P(
    Combinazioni, TaglioForzaE646,
    ::testing::Values(caso_taglio{3, 0, {1, 1, 1, 1, 1, 1}, 0.4}, caso_taglio{3, 0, {1, 0, 0, 0, 0, 0}, 0.85},
                      caso_taglio{6, 1, {0, 0, 1, 1, 1, 1}, 0.2}, caso_taglio{2, 0, {0, 1, 0, 0, 0, 0}, 0.6},
                      caso_taglio{2, 0, {1, 0, 1, 0, 0, 0}, 0.6}, caso_taglio{1, 0, {0, 1, 0, 0, 0, 0}, 0.4},
                      caso_taglio{1, 0, {1, 0, 1, 0, 0, 0}, 0.4}, caso_taglio{4, 1, {0, 0, 1, 0, 0, 0}, 0.4}));

TEST_F(TrazioneE646, AnUpwardTransitionWithATrippedRelayAndFieldStepThreeCostsOneHundredAndTwenty) {
  platform::ManualClock orologio;
  StatoE646& e = stato_e646;
  tacca(33);
  stato_mezzo.stato_assi[0] = 1;
  e.passo_indebolimento = 3;
  e646::aggiorna_trazione();
  EXPECT_EQ(e.e646_combinazione_obiettivo, 1);
  EXPECT_EQ(e.suono_transizione_richiesto, 1);
  EXPECT_EQ(e.indice_reostato, 2);
  EXPECT_DOUBLE_EQ(stato_corsa.penalita_conduzione, 120);
  // Without the transition sound it completes only after more than 4 s of the clock.
  orologio.advance_ms(4000);
  e646::aggiorna_trazione();
  EXPECT_EQ(e.e646_combinazione, 0);
  orologio.advance_ms(1);
  e646::aggiorna_trazione();
  EXPECT_EQ(e.e646_combinazione, 1);
  EXPECT_EQ(e.suono_transizione_richiesto, 0);
}

struct caso_indice {
  int32_t combinazione, obiettivo, indice;
  double ohm;
};

class IndiceReostatoE646 : public TrazioneE646, public ::testing::WithParamInterface<caso_indice> {};

TEST_P(IndiceReostatoE646, TheRheostatIndexDuringATransition) {
  const caso_indice& k = GetParam();
  platform::ManualClock orologio;
  StatoE646& e = stato_e646;
  tacca(40);
  e.e646_combinazione = k.combinazione;
  e.e646_combinazione_obiettivo = k.obiettivo;
  e.ora_inizio_transizione = platform::monotonic_seconds();
  e646::aggiorna_trazione();
  EXPECT_EQ(e.indice_reostato, k.indice);
  EXPECT_DOUBLE_EQ(e.resistenze_avviamento[static_cast<size_t>(e.indice_reostato)], k.ohm);
}

INSTANTIATE_TEST_SUITE_P(Transizioni, IndiceReostatoE646,
                         ::testing::Values(caso_indice{0, 1, 2, 12.3375}, caso_indice{2, 1, 4, 7.0875},
                                           caso_indice{1, 0, 15, 3.6075}));

TEST_F(TrazioneE646, FieldStepFiveOffTheEconomyNotchesReturnsToZeroInFiveSteps) {
  StatoE646& e = stato_e646;
  tacca(20);
  e.passo_indebolimento = 5;
  int fotogrammi = 0;
  while (e.passo_indebolimento > 0 && fotogrammi < 1000) {
    e646::aggiorna_trazione();
    ++fotogrammi;
  }
  EXPECT_EQ(e.passo_indebolimento, 0);
  EXPECT_NEAR(fotogrammi * 0.02, 4.0, 0.1);
}

TEST_F(TrazioneE646, TheLineCurrentRisesAtTwoThousandAmperesASecondWithoutOvershoot) {
  StatoMezzo& m = stato_mezzo;
  tacca(2);
  stato_corsa.velocita_treno = 0;
  stato_linea.tensione_pantografo = 3600;
  e646::aggiorna_trazione();
  const double I = m.corrente_motori;
  ASSERT_GT(I, 0);
  for (int i = 0; i < 100; ++i) {
    e646::aggiorna_trazione();
    ASSERT_LE(m.corrente_linea, m.corrente_motori);
  }
  EXPECT_DOUBLE_EQ(m.corrente_linea, m.corrente_motori);
}

TEST_F(TrazioneE646, ALowBrakePipeCutsTractionUntilTheNotchIsZeroAndThePipeRecharged) {
  StatoE646& e = stato_e646;
  tacca(5);
  stato_corsa.pressione_condotta = 3.4;
  e646::aggiorna_trazione();  // the pipe's cut comes last in the step: it acts from the next frame
  EXPECT_EQ(e.trazione_interrotta, 1);
  e646::aggiorna_trazione();
  EXPECT_EQ(stato_mezzo.corrente_motori, 0);
  stato_corsa.pressione_condotta = 5;
  e646::aggiorna_trazione();
  EXPECT_EQ(e.taglio_trazione_condotta, -1);
  tacca(0);
  e646::aggiorna_trazione();
  EXPECT_EQ(e.taglio_trazione_condotta, 0);
  tacca(1);
  e646::aggiorna_trazione();
  EXPECT_EQ(e.trazione_interrotta, 0);
  EXPECT_GT(stato_mezzo.corrente_motori, 0);
}

// --- motion

TEST_F(TrazioneE646, AHardStopInPassengerServiceCostsItsExcessAndRecordsIt) {
  stato_convoglio.servizio_viaggiatori = 2;
  stato_corsa.velocita_treno = 0.001;
  freno_applicato(0.5 * stato_convoglio.massa_treno);
  e646::calcola_moto_treno();
  EXPECT_EQ(stato_corsa.velocita_treno, 0);
  EXPECT_NEAR(stato_corsa.penalita_servizio, 10, 1e-9);
  EXPECT_NEAR(stato_mezzo.eccesso_decelerazione, 10, 1e-9);
}

// A train braked to a stop on block brakes, its last frame leaving it slower than the brakes'
// holding speed (0.1 mm/s), stops in that frame: its braking, 0.3 m/s2 with the blocks' rolling
// factor, costs nothing, where the holding factor of a standing train's blocks would make it
// 0.62 m/s2 and 22 points.
TEST_F(TrazioneE646, ATrainBrakedToUnderTheHoldingSpeedStopsJudgedByTheForceItRolledWith) {
  StatoConvoglio& s = stato_convoglio;
  s.servizio_viaggiatori = 2;
  // Emergency, the blocks' force already at its full value F: 1.75 x 0.7 x F is 0.3 m/s2.
  const double F = 0.3 * s.massa_treno / (1.75 * 0.7);
  freno_applicato(F);
  stato_mezzo.frenatura_dischi = 0;
  stato_mezzo.frenatura_ceppi = F;
  s.quota_massa_frenata_ceppi = 1;
  // Slowed by the brake and the running resistance, it is at 0.05 mm/s after one frame.
  const double dt = stato_corsa.passo_tempo;
  const double a = 0.3 + 0.01 + 500 / s.massa_treno;
  stato_corsa.velocita_treno = (0.00005 + dt * a) / (1 - dt / 1000);
  for (int n = 0; n < 3 && stato_corsa.velocita_treno != 0; ++n) e646::calcola_moto_treno();
  EXPECT_EQ(stato_corsa.velocita_treno, 0);
  EXPECT_EQ(stato_corsa.penalita_servizio, 0);
  EXPECT_EQ(stato_mezzo.eccesso_decelerazione, 0);
}

TEST_F(TrazioneE646, AStandingTrainHeldByItsBrakesDoesNotMove) {
  for (auto& t : stato_linea.tratte) t.pendenza = 90;  // 10 per mille up
  treno_a(1000);
  freno_applicato(100000);
  e646::calcola_moto_treno();
  EXPECT_EQ(stato_mezzo.accelerazione_treno, 0);
  EXPECT_EQ(stato_corsa.posizione_treno, 1000);
  EXPECT_EQ(stato_corsa.velocita_treno, 0);
}

struct caso_esclusione {
  int32_t combinazione;
  double fattore;
};

class EsclusioneMotoE646 : public TrazioneE646, public ::testing::WithParamInterface<caso_esclusione> {};

TEST_P(EsclusioneMotoE646, AnExcludedGroupTakesItsShareOfTheEffort) {
  const caso_esclusione& k = GetParam();
  for (auto& t : stato_linea.tratte) t.aderenza = 255;  // no cap by the adhesion
  stato_mezzo.corrente_motori = 800;
  stato_e646.e646_combinazione = k.combinazione;
  e646::calcola_moto_treno();
  const double intera = stato_corsa.forza_trazione;
  stato_e646.esclusione_motori = 2;
  e646::calcola_moto_treno();
  EXPECT_NEAR(stato_corsa.forza_trazione, intera * k.fattore, 1e-6);
  EXPECT_NEAR(intera, std::pow(800, 1.3) * 62 * 1.1750819672131148, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Combinazioni, EsclusioneMotoE646,
                         ::testing::Values(caso_esclusione{0, 0.75}, caso_esclusione{1, 0.5},
                                           caso_esclusione{2, 0.75}));

TEST_F(TrazioneE646, PastTheEndOfTheLineTheGradientReadsTheLastSections) {
  stato_linea.tratte.back().pendenza = 88;  // 12 per mille in the last section only
  treno_a(900000);
  stato_corsa.velocita_treno = 10;
  e646::calcola_moto_treno();
  EXPECT_NEAR(stato_mezzo.forza_pendenza, stato_convoglio.massa_treno * 12 * 9.81 / 1000, 1e-6);
  treno_a(-500);
  e646::calcola_moto_treno();
  EXPECT_TRUE(std::isfinite(stato_mezzo.forza_pendenza));
}

// --- rheostat

TEST_F(TrazioneE646, TheRheostatHeatsOnItsNotchesCostsPointsAndEndsTheRunAboveEightHundred) {
  halvico_test::ScriptedBoxes scatole;
  StatoE646& e = stato_e646;
  tacca(32);  // economy notch: both cool, never below 20
  stato_mezzo.corrente_motori = 1000;
  e646::calcola_temperatura_reostato();
  EXPECT_EQ(e.temperatura_reostato[2], 20 + 950 * 0.02 * 0.02 * 0);
  EXPECT_EQ(e.temperatura_reostato[4], 20);
  tacca(10);
  e.temperatura_reostato[2] = 500;
  e.temperatura_reostato[4] = 600;
  e646::calcola_temperatura_reostato();
  EXPECT_NEAR(stato_corsa.penalita_conduzione, 0.5 * 0.02 + 0.02, 1e-12);
  e.temperatura_reostato[4] = 801;
  e646::calcola_temperatura_reostato();
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text.substr(0, 8), "testo 82");
}

}  // namespace
