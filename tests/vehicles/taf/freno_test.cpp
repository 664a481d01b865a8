// The TAF's air brake, frame by frame on a single unit (240 t, 288 t braked, pipe and auxiliary
// reservoirs of 140, main pipe of 650): the brake valve's output and the overcharge, the equalising
// reservoir and the pipe after it, the emergency and the cab-signal venting, the two brake groups
// and the train's force with its lag, the electric brake standing in for motor bogie 1's air brake
// (measured on a monotonic clock, also across midnight), the cut-out brakes of the consist, the
// independent, hand and low-reservoir brakes, the brake-applied lamp, the penalties and the
// distributor's reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "base/stato_corsa.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/taf/taf.h"
#include "support/unita_taf_prova.h"

namespace {

constexpr double passo = 0.1;
constexpr double rendimento = 1.4 * 0.7285;

using halvico_test::condotta_a;
using halvico_test::serbatoi_principali_a;
using halvico_test::serbatoio_ausiliario_a;

// A charged unit standing with its brakes released: valve in running position, equalising
// reservoir, pipe and auxiliary reservoirs at 5 bar, main reservoirs at 8 bar and main pipe at
// 7 bar, the distributor's reference at 5 bar; frames of 0.1 s on a clock stepped by hand.
class FrenoTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::unita_taf_carica();
    stato_corsa.passo_tempo = passo;
  }
  void TearDown() override {
    controlli_configurazione().Combo3[0].clear();
    controlli_configurazione().Combo3[1].clear();
  }
  // Chooses a row of a list of the consist dialog as the dialog does while it fills its lists: with
  // no recalculation of the consist.
  static void scegli(platform::ComboBox& lista, int riga) {
    StatoConvoglio& s = stato_convoglio;
    const int32_t prima = s.configurazione_in_aggiornamento;
    s.configurazione_in_aggiornamento = -1;
    lista.set_list_index(riga);
    s.configurazione_in_aggiornamento = prima;
  }
  // One frame of the brake, the clock moved on by it.
  void fotogramma() {
    taf::calcola_freno_pneumatico();
    orologio_.advance_ms(100);
  }
  void fotogrammi(int n) {
    for (int i = 0; i < n; ++i) fotogramma();
  }
  platform::ManualClock orologio_;
};

// The valve's output from its handle, the overcharge and the main reservoirs.
struct CasoValvola {
  double leva, sovraccarico, serbatoi;
  double uscita;
};

TEST_F(FrenoTaf, TheValveCommands5BarFrom46UpLessBelowAndNeverMoreThanTheReservoirsLess01) {
  const CasoValvola casi[] = {
      {5.1, 0, 8, 5.0},
      {4.6, 0, 8, 5.0},
      {4.0, 0, 8, 4.13},             // 4.0 + 0.4 - 0.45 x 0.6
      {3.8, 0, 8, 3.84},
      {3.5, 0, 8, 3.5},              // the offset stops at 0
      {3.0, 0, 8, 3.0},
      {5.3, 0, 8, 5.0},              // filling: the overcharge comes from the next frame
      {5.3, 0.4, 8, 5.4},            // riding on top
      {4.0, 0.4, 8, 4.53},
      {3.0, 0.4, 8, 3.0 - 0.264 + 0.4},  // the offset falls to -0.66 x the overcharge
      {5.1, 0, 4, 3.9},
      {5.1, 0, 0.05, 0},
  };
  for (const CasoValvola& k : casi) {
    stato_corsa.leva_freno_continuo = k.leva;
    stato_mezzo.sovraccarico_condotta = k.sovraccarico;
    serbatoi_principali_a(k.serbatoi);
    fotogramma();
    EXPECT_NEAR(stato_mezzo.pressione_colpo_riempimento, k.uscita, 1e-12) << k.leva << " " << k.sovraccarico;
  }
}

TEST_F(FrenoTaf, InRunningPositionWithEverythingAtFiveBarNothingFlowsAndNothingBrakes) {
  const double condotta = stato_convoglio.aria_condotta, ausiliario = stato_convoglio.aria_serbatoio_ausiliario;
  stato_corsa.leva_freno_continuo = 5.0;
  fotogrammi(100);
  EXPECT_DOUBLE_EQ(stato_convoglio.aria_condotta, condotta);
  EXPECT_DOUBLE_EQ(stato_convoglio.aria_serbatoio_ausiliario, ausiliario);
  EXPECT_DOUBLE_EQ(stato_mezzo.pressione_barilotto, 5);
  EXPECT_EQ(stato_mezzo.forza_frenatura, 0);
  EXPECT_EQ(stato_mezzo.pressione_cilindri_1, 0);
  EXPECT_EQ(stato_taf.pressione_cilindri_2, 0);
  EXPECT_EQ(stato_taf.spia_freno_applicato, 0);
  EXPECT_DOUBLE_EQ(stato_corsa.pressione_serbatoi_principali, 8);
}

TEST_F(FrenoTaf, AtFourBarTheEqualisingReservoirFallsAtMost07ASecondTo413AndTheBrakeBuildsWithItsLag) {
  stato_corsa.leva_freno_continuo = 4.0;
  double barilotto = 5, condotta = 5;
  for (int f = 0; f < 300; ++f) {
    fotogramma();
    const double b = stato_mezzo.pressione_barilotto, c = stato_corsa.pressione_condotta;
    EXPECT_LE(b, barilotto) << f;
    EXPECT_LE(barilotto - b, 0.07 + 1e-12) << f;
    EXPECT_GE(b, 4.13 - 1e-12) << f;
    // The pipe follows from above, never faster than half a bar of difference lets it.
    EXPECT_LE(c, condotta + 1e-12) << f;
    EXPECT_LE(condotta - c, passo * 0.5 * (0.21 * 140 + 210) / 140 + 1e-12) << f;
    barilotto = b;
    condotta = c;
  }
  EXPECT_NEAR(stato_mezzo.pressione_barilotto, 4.13, 1e-12);
  EXPECT_NEAR(stato_corsa.pressione_condotta, 4.13, 1e-3);
  // The drop of 0.87 bar below the reference: the train's force, each group's cylinders.
  const double R = 5 - stato_corsa.pressione_condotta;
  EXPECT_NEAR(stato_mezzo.forza_frenatura, R * 0.7285 * 0.87 * 288000, 50);
  EXPECT_NEAR(stato_mezzo.frenatura_locomotiva, R * 3.5 / 1.4, 1e-3);
  EXPECT_NEAR(stato_taf.frenatura_carrello_2, R * 2.9 / 1.4, 1e-3);
  EXPECT_DOUBLE_EQ(stato_mezzo.pressione_cilindri_1, stato_mezzo.frenatura_locomotiva);
  EXPECT_DOUBLE_EQ(stato_taf.pressione_cilindri_2, stato_taf.frenatura_carrello_2);
  EXPECT_DOUBLE_EQ(stato_mezzo.forza_frenante_motrice, stato_mezzo.frenatura_locomotiva * rendimento * 18000 / 3.5);
  EXPECT_EQ(stato_taf.spia_freno_applicato, 1);
}

TEST_F(FrenoTaf, TheLampLightsAfterThreeSecondsOfBrakeForceAndGoesOutAtOnce) {
  stato_corsa.leva_freno_continuo = 4.0;
  int acceso = -1, forza = -1;
  for (int f = 1; f <= 100 && acceso < 0; ++f) {
    fotogramma();
    if (forza < 0 && stato_mezzo.forza_frenatura > 0) forza = f;
    if (stato_taf.spia_freno_applicato == 1) acceso = f;
  }
  ASSERT_GT(forza, 0);
  // The last frame without force was frame `forza` - 1; the lamp needs more than 3 s after it.
  EXPECT_GE(acceso - (forza - 1), 31);
  EXPECT_LE(acceso - (forza - 1), 32);
  // Released: the lamp goes out in the first frame without demand (the pipe within 0.05 bar of the
  // reference), while the train's force still dies away.
  stato_corsa.leva_freno_continuo = 5.1;
  int spento = 0;
  for (int f = 1; f <= 600 && spento == 0; ++f) {
    const bool domanda = stato_mezzo.pressione_riferimento_distributore - stato_corsa.pressione_condotta >= 0.05;
    fotogramma();
    const bool ancora = stato_mezzo.pressione_riferimento_distributore - stato_corsa.pressione_condotta >= 0.05;
    if (stato_taf.spia_freno_applicato == 0) {
      spento = f;
      EXPECT_TRUE(domanda);
      EXPECT_FALSE(ancora);
    }
  }
  EXPECT_GT(spento, 0);
  EXPECT_GT(stato_mezzo.forza_frenatura, 1000);
}

TEST_F(FrenoTaf, FillingOverchargesThePipeByFourTenthsWhichGoesIn180SecondsOfRunningPosition) {
  StatoMezzo& m = stato_mezzo;
  stato_corsa.leva_freno_continuo = 5.3;
  fotogramma();
  EXPECT_DOUBLE_EQ(m.sovraccarico_condotta, 0.4);
  fotogrammi(100);
  EXPECT_GT(stato_corsa.pressione_condotta, 5.3);
  // In another position it stays.
  stato_corsa.leva_freno_continuo = 4.0;
  fotogrammi(10);
  EXPECT_DOUBLE_EQ(m.sovraccarico_condotta, 0.4);
  // In running position: 0.4 / 180 bar a second.
  stato_corsa.leva_freno_continuo = 5.1;
  fotogrammi(900);
  EXPECT_NEAR(m.sovraccarico_condotta, 0.2, 1e-9);
  fotogrammi(899);
  EXPECT_GT(m.sovraccarico_condotta, 0);
  fotogrammi(2);
  EXPECT_EQ(m.sovraccarico_condotta, 0);
  // The overcharge gone, the pipe is drawn back to the valve's 5 bar.
  fotogrammi(600);
  EXPECT_NEAR(stato_corsa.pressione_condotta, 5.0, 0.01);
}

// The emergency position: the pipe and the auxiliary reservoirs vent at a rate set by the pipe's
// pressure, on at most 1.2 bar of each.
struct CasoEmergenza {
  double condotta;
  double k;
};

TEST_F(FrenoTaf, InTheEmergencyPositionThePipeVentsFasterAbove32AndAbove25Bar) {
  const CasoEmergenza casi[] = {{5.0, -127.5}, {3.21, -127.5}, {3.2, -85}, {2.51, -85}, {2.5, -51}, {1.0, -51}};
  stato_corsa.leva_freno_continuo = 2.85;
  for (const CasoEmergenza& k : casi) {
    condotta_a(k.condotta);
    serbatoio_ausiliario_a(4.0);
    const double condotta = stato_convoglio.aria_condotta, ausiliario = stato_convoglio.aria_serbatoio_ausiliario;
    fotogramma();
    EXPECT_NEAR(stato_convoglio.aria_condotta - condotta, k.k * passo * std::min(k.condotta, 1.2), 1e-9) << k.condotta;
    EXPECT_NEAR(stato_convoglio.aria_serbatoio_ausiliario - ausiliario, k.k * passo * 1.2, 1e-9) << k.condotta;
  }
}

TEST_F(FrenoTaf, TheCabSignalBrakeVentsThePipeWhileTheValveStillFeedsItAndTheBrakeApplies) {
  stato_linea.frenatura_rs = 1;
  const double condotta = stato_convoglio.aria_condotta;
  fotogramma();
  // Vented by 65 x dt x 4 (at most 0.3 of the pipe's volume); fed again from 8 bar, as the pipe
  // stands below the equalising reservoir, the more the higher the handle.
  const double rifornimento = (8 - (5 - 26.0 / 140)) * passo * 15 * std::pow(5.1 / 5, 1.5);
  EXPECT_NEAR(stato_convoglio.aria_condotta - condotta, -26 + rifornimento, 1e-9);
  fotogrammi(100);
  EXPECT_LT(stato_corsa.pressione_condotta, 1.5);
  EXPECT_GT(stato_mezzo.forza_frenatura, 100000);
  // In the emergency position the equalising reservoir empties too.
  stato_corsa.leva_freno_continuo = 2.8;
  fotogrammi(100);
  EXPECT_LT(stato_corsa.pressione_condotta, 0.01);
  EXPECT_LT(stato_mezzo.pressione_barilotto, 0.01);
}

// The electric brake stands in for motor bogie 1's air brake: released while the electric brake
// acts, and for 5 s after it while the valve stands above 4.8 bar. The wait is measured on the
// monotonic clock, whatever the time of day does meanwhile.
struct CasoFrenaturaElettrica {
  const char* nome;
  double leva;
  double ora_del_giorno;
  int fotogrammi_rilasciato;  // frames after the electric brake with group 1 still released
};

TEST_F(FrenoTaf, TheElectricBrakeKeepsBogie1ReleasedAndFiveSecondsAfterItAboveFourEightBar) {
  const CasoFrenaturaElettrica casi[] = {
      {"valve at 4.9", 4.9, 8 * 3600.0, 49},
      {"valve at 4.9 across midnight and the tick count's wrap", 4.9, 86399.0, 49},
      {"valve at 4.7", 4.7, 8 * 3600.0, 0},
  };
  for (const CasoFrenaturaElettrica& k : casi) {
    platform::ManualClock orologio(0xFFFFF000u, k.ora_del_giorno);
    SetUp();
    StatoTaf& t = stato_taf;
    StatoMezzo& m = stato_mezzo;
    m.frenatura_locomotiva = t.frenatura_carrello_2 = 0;
    t.velocita_alta_taf = 1;
    stato_corsa.leva_freno_continuo = k.leva;
    // The pipe held 1 bar below the reference: the distributor asks for 1 bar.
    const auto passo_freno = [&] {
      condotta_a(4.0);
      taf::calcola_freno_pneumatico();
      orologio.advance_ms(100);
    };
    for (int f = 0; f < 20; ++f) passo_freno();
    EXPECT_EQ(m.frenatura_locomotiva, 0) << k.nome;
    EXPECT_GT(t.frenatura_carrello_2, 0.5) << k.nome;
    EXPECT_DOUBLE_EQ(t.massa_frenata_efficace, 288000 - 36000) << k.nome;
    t.velocita_alta_taf = 0;
    int rilasciato = 0;
    for (int f = 0; f < 100 && m.frenatura_locomotiva == 0; ++f) {
      passo_freno();
      if (m.frenatura_locomotiva == 0) ++rilasciato;
    }
    EXPECT_EQ(rilasciato, k.fotogrammi_rilasciato) << k.nome;
    EXPECT_GT(m.frenatura_locomotiva, 0) << k.nome;
    EXPECT_DOUBLE_EQ(t.massa_frenata_efficace, 288000) << k.nome;
  }
}

TEST_F(FrenoTaf, TheElectricBrakeTakesOnlyTheMotorBogiesThatRunAndAreNotCutOut) {
  const struct {
    int32_t abilitato1, abilitato2;
    int esclusi_motrici;
    double massa;
  } casi[] = {{1, 1, 0, 252000}, {0, 1, 0, 270000}, {1, 0, 0, 270000}, {1, 1, 1, 270000}, {1, 1, 2, 288000}};
  platform::ComboBox& motrici = controlli_configurazione().Combo3[0];
  for (const char* r : {"0", "1", "2"}) motrici.add_item(r);
  for (const auto& k : casi) {
    scegli(motrici, k.esclusi_motrici);
    stato_taf.carrello_1_abilitato = k.abilitato1;
    stato_taf.carrello_2_abilitato = k.abilitato2;
    stato_taf.velocita_alta_taf = 1;
    fotogramma();
    EXPECT_DOUBLE_EQ(stato_taf.massa_frenata_efficace, k.massa) << k.abilitato1 << k.abilitato2 << k.esclusi_motrici;
  }
  // Not with the pipe at 2.3 bar or below (2.0 bar refilling by less than 0.1 bar in the frame).
  scegli(motrici, 0);
  stato_taf.carrello_1_abilitato = stato_taf.carrello_2_abilitato = 1;
  condotta_a(2.0);
  fotogramma();
  EXPECT_DOUBLE_EQ(stato_taf.massa_frenata_efficace, 288000);
}

// The cut-out brakes of the consist dialog, with the brake applied (pipe held at 4 bar).
struct CasoEsclusi {
  int motrici, altri;
  bool gruppo1, gruppo2, frenante_motrice, frenante_carrello2;
};

TEST_F(FrenoTaf, CutOutBrakesOfTheConsistLeaveTheirGroupsUnbraked) {
  const CasoEsclusi casi[] = {
      {0, 0, true, true, true, true},
      {1, 0, false, true, false, true},
      {2, 0, false, true, false, false},
      {0, 1, true, true, true, true},
      {0, 2, true, false, true, true},
  };
  ControlliConfigurazione& cc = controlli_configurazione();
  for (const char* r : {"0", "1", "2"}) cc.Combo3[0].add_item(r);
  for (const char* r : {"0", "1", "2", "3"}) cc.Combo3[1].add_item(r);
  for (const CasoEsclusi& k : casi) {
    SetUp();
    stato_mezzo.frenatura_locomotiva = stato_taf.frenatura_carrello_2 = 0;
    scegli(cc.Combo3[0], k.motrici);
    scegli(cc.Combo3[1], k.altri);
    for (int f = 0; f < 50; ++f) {
      condotta_a(4.0);
      fotogramma();
    }
    const std::string caso = std::to_string(k.motrici) + " " + std::to_string(k.altri);
    EXPECT_EQ(stato_mezzo.pressione_cilindri_1 > 1, k.gruppo1) << caso;
    EXPECT_EQ(stato_taf.pressione_cilindri_2 > 1, k.gruppo2) << caso;
    EXPECT_EQ(stato_mezzo.forza_frenante_motrice > 1000, k.frenante_motrice) << caso;
    EXPECT_EQ(stato_taf.forza_frenante_carrello2 > 1000, k.frenante_carrello2) << caso;
  }
}

// The independent brake, as far as the main reservoirs feed it: its level, each group's cylinders
// (the gauge at most 0.97 of the reservoirs), its force beyond the automatic brake's and the part
// on motor bogie 1's axles.
struct CasoModerabile {
  double maniglia, serbatoi;
  double livello, cilindri_1, cilindri_2, motrice;
  std::optional<double> forza;  // none: low reservoirs apply the automatic brake as well
};

TEST_F(FrenoTaf, TheIndependentBrakeRisesAt014ASecondToWhatTheHandleAndTheReservoirsAllow) {
  // Group 1 gives 18358.2 N per 3.5 bar, group 2 42835.8 N per 2.9 bar.
  const double g1 = rendimento * 18000 / 3.5, g2 = rendimento * 42000 / 2.9;
  const CasoModerabile casi[] = {
      {1.08, 8, 1.0, 5.0, 4.85, 5 * g1, 5 * g1 + 4.85 * g2},
      {0.54, 8, 0.5, 2.5, 2.425, 2.5 * g1, 2.5 * g1 + 2.425 * g2},
      {0.08, 8, 0, 0, 0, 0, 0},                // its first 8 % do nothing
      {1.0, 4, 0.8, 3.88, 3.88, 4 * g1, {}},   // 4 bar feed four fifths; the gauges show 0.97 x 4
  };
  for (const CasoModerabile& k : casi) {
    SetUp();
    serbatoi_principali_a(k.serbatoi, 1e9);
    StatoMezzo& m = stato_mezzo;
    StatoTaf& t = stato_taf;
    m.livello_freno_moderabile = m.livello_freno_moderabile_rapido = 0;
    t.pressione_moderabile_carrello_2 = t.forza_moderabile_consumata = 0;
    m.leva_freno_moderabile = k.maniglia;
    fotogramma();
    // The first step: 0.14 a second, or the whole difference a second when it is smaller.
    EXPECT_NEAR(m.livello_freno_moderabile, std::min(k.livello, 0.14) * passo, 1e-12) << k.maniglia;
    fotogrammi(600);
    EXPECT_NEAR(m.livello_freno_moderabile, k.livello, 1e-6) << k.maniglia;
    EXPECT_NEAR(m.pressione_cilindri_1, k.cilindri_1, 1e-5) << k.maniglia;
    EXPECT_NEAR(t.pressione_cilindri_2, k.cilindri_2, 1e-5) << k.maniglia;
    EXPECT_NEAR(m.forza_frenante_motrice, k.motrice, 0.1) << k.maniglia;
    if (k.forza) {
      EXPECT_NEAR(m.forza_freno_moderabile, *k.forza, 0.1) << k.maniglia;
    }
  }
}

TEST_F(FrenoTaf, TheIndependentBrakeTakesItsAirFromTheMainReservoirsAsItsForceRises) {
  StatoMezzo& m = stato_mezzo;
  m.leva_freno_moderabile = 1.08;
  const double aria = m.aria_serbatoi_principali;
  fotogrammi(300);
  EXPECT_NEAR(aria - m.aria_serbatoi_principali, m.forza_freno_moderabile * 0.002, 1e-6);
  // Releasing costs nothing.
  const double dopo = m.aria_serbatoi_principali;
  m.leva_freno_moderabile = 0;
  fotogrammi(300);
  EXPECT_DOUBLE_EQ(m.aria_serbatoi_principali, dopo);
  EXPECT_EQ(m.forza_freno_moderabile, 0);
}

TEST_F(FrenoTaf, LowMainReservoirsBrakeTheTrainWhateverTheValvesSay) {
  const double casi[] = {5.0, 4.0, 3.0, 1.0};
  for (double p : casi) {
    SetUp();
    stato_mezzo.forza_frenatura = 0;
    serbatoi_principali_a(p, 1e9);
    fotogramma();
    const double quota = (5 - p) / 5;
    EXPECT_NEAR(stato_mezzo.forza_frenatura, quota * rendimento * 288000, 1) << p;
    EXPECT_GE(stato_mezzo.forza_frenante_motrice, quota * rendimento * 18000 - 1e-6) << p;
    EXPECT_GE(stato_taf.forza_frenante_carrello2, quota * rendimento * 18000 - 1e-6) << p;
  }
}

TEST_F(FrenoTaf, TheHandBrakeHoldsTheTrainAndCostsAirWhenTurnedBack) {
  StatoMezzo& m = stato_mezzo;
  m.volantino_freno_a_mano = 0.04;
  fotogramma();
  EXPECT_EQ(m.forza_frenatura, 0);
  m.volantino_freno_a_mano = 1.0;
  const double aria = m.aria_serbatoi_principali;
  fotogramma();
  EXPECT_NEAR(m.forza_frenatura, rendimento * 288000 / 2.2, 1e-6);
  EXPECT_NEAR(m.forza_frenante_motrice, rendimento * 18000 / 2.2, 1e-6);
  EXPECT_DOUBLE_EQ(m.aria_serbatoi_principali, aria);
  EXPECT_DOUBLE_EQ(m.volantino_freno_a_mano_disegnato, 1.0);
  m.volantino_freno_a_mano = 0.6;
  fotogramma();
  EXPECT_NEAR(aria - m.aria_serbatoi_principali, 0.4 * 550, 1e-6);
}

// Running with the auxiliary reservoirs low, checked every 5 s of the clock.
struct CasoAusiliari {
  double ausiliario, velocita;
  int32_t servizio;
  double conduzione, servizio_punti;
};

TEST_F(FrenoTaf, RunningWithTheAuxiliaryReservoirsBelow28BarCostsFivePointsEveryFiveSeconds) {
  const CasoAusiliari casi[] = {
      {2.6, 1, 2, 5, 5}, {2.6, 1, 1, 5, 0}, {2.9, 1, 2, 0, 0}, {2.6, 0.1, 2, 0, 0}, {2.6, -1, 2, 5, 5},
  };
  for (const CasoAusiliari& k : casi) {
    SetUp();
    StatoCorsa& c = stato_corsa;
    c.penalita_conduzione = c.penalita_servizio = 0;
    stato_linea.ultimo_controllo_condotta = 0;
    c.orologio = 5.1;
    c.velocita_treno = k.velocita;
    stato_convoglio.servizio_viaggiatori = k.servizio;
    serbatoio_ausiliario_a(k.ausiliario);
    fotogramma();
    EXPECT_DOUBLE_EQ(c.penalita_conduzione, k.conduzione) << k.ausiliario << " " << k.velocita << " " << k.servizio;
    EXPECT_DOUBLE_EQ(c.penalita_servizio, k.servizio_punti) << k.ausiliario << " " << k.velocita;
    // Not again within 5 s.
    c.orologio = 10.0;
    serbatoio_ausiliario_a(k.ausiliario);
    fotogramma();
    EXPECT_DOUBLE_EQ(c.penalita_conduzione, k.conduzione) << k.ausiliario << " " << k.velocita;
  }
}

TEST_F(FrenoTaf, TheIndependentBrakeHeldWhileRunningCostsAPointASecond) {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  c.velocita_treno = 5;
  m.leva_freno_moderabile = 0.2;
  fotogrammi(10);
  EXPECT_EQ(c.penalita_conduzione, 0);
  m.leva_freno_moderabile = 0.5;
  fotogrammi(100);
  EXPECT_NEAR(c.penalita_conduzione, 10, 1e-9);
  // In passenger service once its force passes 1000 N.
  EXPECT_GT(c.penalita_servizio, 8);
  EXPECT_LE(c.penalita_servizio, 10);
  c.velocita_treno = 1.0;
  const double prima = c.penalita_conduzione;
  fotogrammi(10);
  EXPECT_DOUBLE_EQ(c.penalita_conduzione, prima);
}

// The distributor's reference from the auxiliary reservoirs and the main pipe.
struct CasoRiferimento {
  double riferimento, ausiliario, condotta_principale, consumo;
  double atteso;
};

TEST_F(FrenoTaf, TheDistributorsReferenceFollowsUpToFiveBarAndFallsSlowlyWithBothBelowTwo) {
  const CasoRiferimento casi[] = {
      {4.0, 4.5, 3.0, 0, 4.5},
      {4.0, 3.0, 6.0, 0, 5.0},
      {5.0, 4.0, 7.0, 0, 5.0},
      {4.8, 4.0, 4.0, 0, 4.8},        // above both: kept
      {5.0, 1.5, 1.0, 1, 4.98},       // both below 2 bar: 0.2 x the main pipe's use a second
      {1.51, 1.5, 1.0, 1, 1.5},       // not below them
  };
  for (const CasoRiferimento& k : casi) {
    stato_mezzo.pressione_riferimento_distributore = k.riferimento;
    stato_convoglio.pressione_serbatoio_ausiliario = k.ausiliario;
    stato_mezzo.pressione_condotta_principale = k.condotta_principale;
    stato_mezzo.consumo_condotta_principale = k.consumo;
    aggiorna_riferimento_distributore();
    EXPECT_NEAR(stato_mezzo.pressione_riferimento_distributore, k.atteso, 1e-12) << k.riferimento << " " << k.ausiliario;
  }
}

TEST_F(FrenoTaf, AfterTheConsistDialogTheTrainsForceStartsAgainFromItsDemand) {
  StatoMezzo& m = stato_mezzo;
  for (int f = 0; f < 5; ++f) {
    condotta_a(4.0);
    fotogramma();
  }
  m.ricalcola_freni = -1;
  condotta_a(4.0);
  fotogramma();
  EXPECT_EQ(m.ricalcola_freni, 0);
  const double R = 5 - stato_corsa.pressione_condotta;
  EXPECT_NEAR(m.forza_frenatura, R * 0.7285 * 0.87 * 288000, 1e-6);
}

TEST_F(FrenoTaf, ARestoredRunTakesBogie2sIndependentPressureFromBogie1sOnce) {
  StatoMezzo& m = stato_mezzo;
  m.leva_freno_moderabile = 1.08;
  m.livello_freno_moderabile = 0.6;
  m.ripristino_circuito_pendente[1] = 1;
  fotogramma();
  EXPECT_EQ(m.ripristino_circuito_pendente[1], 0);
  EXPECT_DOUBLE_EQ(stato_taf.pressione_moderabile_carrello_2, 5 * m.livello_freno_moderabile);
  EXPECT_DOUBLE_EQ(stato_taf.pressione_cilindri_2, 5 * m.livello_freno_moderabile);
}

}  // namespace
