// The TAF's fast sound tick: its 15 ms gate, the brake valve's clicks at the electric brake's steps,
// the battery hum gliding to its targets, the detents of the torque levers and of the speed lever,
// and the motor sound kept playing. The tick runs on a tick count stepped by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "platform/clock.h"
#include "sound/stato_suoni.h"
#include "support/suoni_prova.h"
#include "support/suoni_taf_prova.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/taf/taf.h"

namespace {

bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

class SuoniAggiornaTaf : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    halvico_test::carica_suoni_taf_prova(cartella);
    taf::prepara_bande_suono_motori();
    stato_corsa.leva_freno_continuo = 5.0;
    stato_taf.rubinetto_freno_seguito = 5.0;
    stato_taf.fascia_rubinetto_freno_precedente = 0;
    stato_taf.scatto_leva_velocita = stato_taf.scatto_leva_velocita_sentito = 2;
    stato_taf.tempo_accensione = 100;
    stato_suoni.tick_suoni_precedente = orologio.ms();
  }
  // `n` ticks of `ms` each; the mixer plays on with them.
  void ticks(int n, uint32_t ms = 15) {
    for (int i = 0; i < n; ++i) {
      orologio.advance_ms(ms);
      avanza(int(44100 * ms / 1000));
      taf::suoni_aggiorna();
    }
  }
  // The order in which `slot` started playing, tick by tick, over `n` ticks.
  std::vector<const buffer_suono*> avvii(int n, const std::vector<const buffer_suono*>& slot) {
    std::vector<const buffer_suono*> visti;
    for (int i = 0; i < n; ++i) {
      std::vector<bool> prima;
      for (const buffer_suono* b : slot) prima.push_back(suona(*b));
      ticks(1);
      for (size_t k = 0; k < slot.size(); ++k)
        if (!prima[k] && suona(*slot[k])) visti.push_back(slot[k]);
    }
    return visti;
  }
  platform::ManualClock orologio;
};

TEST_F(SuoniAggiornaTaf, TheBodyRunsAtMostEvery15MsOfTheTickCountWhicheverWayItMoves) {
  StatoSuoni& s = stato_suoni;
  struct {
    int32_t passo_ms;  // the tick count's step before the call (negative: back)
    bool corre;
    int32_t intervallo;
  } passi[] = {{15, true, 15}, {10, false, 15}, {4, false, 15}, {1, true, 15}, {40, true, 40},
               {-1000, true, 1000}, {14, false, 1000}};
  for (const auto& p : passi) {
    SCOPED_TRACE(p.passo_ms);
    orologio.set_ms(orologio.ms() + uint32_t(p.passo_ms));
    const int32_t rubinetto = stato_taf.fascia_rubinetto_freno_precedente;
    stato_taf.fascia_rubinetto_freno_precedente = 77;  // the body sets it whenever it runs
    taf::suoni_aggiorna();
    EXPECT_EQ(stato_taf.fascia_rubinetto_freno_precedente != 77, p.corre);
    EXPECT_EQ(s.intervallo_tick_ms, p.intervallo);
    if (!p.corre) stato_taf.fascia_rubinetto_freno_precedente = rubinetto;
  }
  // The time factor scales the step.
  stato_corsa.fattore_tempo = 2.5;
  orologio.advance_ms(17);
  taf::suoni_aggiorna();
  EXPECT_EQ(s.intervallo_tick_ms, 78);  // all 31 ms since the body last ran: 77.5, to the even 78
}

TEST_F(SuoniAggiornaTaf, TheBrakeValvesClicksFollowItsStepsOncePerStepAndNotAtTheFirstPass) {
  StatoSuoni& s = stato_suoni;
  const std::vector<const buffer_suono*> scatti = {&s.buffer_dis1, &s.buffer_dis2, &s.buffer_dis3,
                                                   &s.buffer_freno_a_mano};
  // Handle from 4.98 to 4.0 at once: the follower passes the four steps at 7 bar a second.
  stato_taf.rubinetto_freno_seguito = 4.98;
  stato_corsa.leva_freno_continuo = 4.0;
  EXPECT_EQ(avvii(20, scatti), scatti);
  EXPECT_NEAR(stato_taf.rubinetto_freno_seguito, 4.03, 1e-9);
  EXPECT_EQ(stato_taf.fascia_rubinetto_freno_precedente, 4);

  // Emergency: followed to 4.0 only, no new click.
  stato_corsa.leva_freno_continuo = 2.0;
  EXPECT_TRUE(avvii(20, scatti).empty());
  EXPECT_EQ(stato_taf.rubinetto_freno_seguito, 4.0);

  // The first pass of a run, whatever the band, is silent.
  stato_taf.fascia_rubinetto_freno_precedente = -1;
  stato_corsa.leva_freno_continuo = stato_taf.rubinetto_freno_seguito = 4.75;
  EXPECT_TRUE(avvii(3, scatti).empty());
  EXPECT_EQ(stato_taf.fascia_rubinetto_freno_precedente, 2);
}

TEST_F(SuoniAggiornaTaf, TheBatteryHumGlidesToTheVoltagesTargetsAndStopsWhenTheUnitIsOff) {
  StatoSuoni& s = stato_suoni;
  StatoTaf& t = stato_taf;
  const double base = t.fondo_batterie_frequenza;
  ASSERT_EQ(base, 11025);
  t.interruttore_bipolare = 1;
  s.tensione_batterie = 26;
  t.ronzio_volume = t.ronzio_volume_obiettivo = -500;
  t.ronzio_frequenza = t.ronzio_frequenza_obiettivo = base;
  ticks(1);
  ASSERT_TRUE(suona(s.buffer_vm));
  EXPECT_EQ(s.buffer_vm->get_volume(), -500);
  EXPECT_EQ(s.buffer_vm->get_frequency(), 11025u);

  struct {
    const char* descrizione;
    double tensione;
    int32_t bipolare;
    double accensione;
    int ticks;
    double volume, frequenza;
  } passi[] = {
      // 26 V to 20 V: towards -900 at 200 a second, to 0.92 of the base at 800 Hz a second
      {"10 ticks at 20 V", 20, 1, 100, 10, -530, base - 120},
      {"100 more", 20, 1, 100, 100, -830, 0.92 * base},
      // in the first 5 s after switching on, 400 a second
      {"just switched on", 20, 1, 1, 5, -860, 0.92 * base},
      // switched off: towards -5000, 1200 a second while more than 500 away, then 200 a second
      {"switched off", 20, 0, 100, 10, -1040, 0.92 * base - 120},
      {"fading", 20, 0, 100, 188, -4424, 0.92 * base - 198 * 12},
      // -4514 after five more ticks, where it stops; then 3 a tick within 500 of the target
      {"below -4500", 20, 0, 100, 30, -4514 - 25 * 3, 0.7 * base},
  };
  for (const auto& p : passi) {
    SCOPED_TRACE(p.descrizione);
    s.tensione_batterie = p.tensione;
    t.interruttore_bipolare = p.bipolare;
    t.tempo_accensione = p.accensione;
    ticks(p.ticks);
    EXPECT_NEAR(t.ronzio_volume, p.volume, 1e-6);
    EXPECT_NEAR(t.ronzio_frequenza, p.frequenza, 1e-6);
  }
  EXPECT_FALSE(suona(s.buffer_vm));
  // Switched on again: it plays at once at the values it has reached.
  t.interruttore_bipolare = 1;
  ticks(1);
  EXPECT_TRUE(suona(s.buffer_vm));
}

TEST_F(SuoniAggiornaTaf, TheTorqueLeversClickAtTheirTwoDetentsOnTheWayDownAndUpAndTheSpeedLeverAtEachStep) {
  StatoSuoni& s = stato_suoni;
  StatoTaf& t = stato_taf;
  struct {
    double& leva;
    double& seguita;
    double& precedente;
    const buffer_suono& a;
    const buffer_suono& b;
  } leve[] = {{t.leva_coppia_manuale, t.leva_coppia_manuale_seguita, t.leva_coppia_manuale_seguita_precedente,
               s.buffer_lcm_a, s.buffer_lcm_b},
              {t.leva_coppia_automatica, t.leva_coppia_automatica_seguita,
               t.leva_coppia_automatica_seguita_precedente, s.buffer_lca_a, s.buffer_lca_b}};
  for (auto& l : leve) {
    // Pulled from 1.0 to 0: the follower (held at 0.2 at most) falls to 0.03.
    l.leva = 1.0;
    l.seguita = l.precedente = 0.2;
    ticks(1);
    l.leva = 0;
    EXPECT_EQ(avvii(20, {&l.a, &l.b}), (std::vector<const buffer_suono*>{&l.b, &l.a}));
    EXPECT_NEAR(l.seguita, 0.03, 1e-9);
    ticks(20);
    // Pushed up to 1.0: 0.06 first, then 0.16.
    l.leva = 1.0;
    EXPECT_EQ(avvii(20, {&l.a, &l.b}), (std::vector<const buffer_suono*>{&l.a, &l.b}));
    EXPECT_EQ(l.seguita, 0.2);
  }

  t.scatto_leva_velocita = 3;
  EXPECT_EQ(avvii(1, {&s.buffer_lv, &s.buffer_lv_neutra}), (std::vector<const buffer_suono*>{&s.buffer_lv}));
  t.scatto_leva_velocita = 2;
  EXPECT_EQ(avvii(1, {&s.buffer_lv, &s.buffer_lv_neutra}),
            (std::vector<const buffer_suono*>{&s.buffer_lv_neutra}));
  EXPECT_TRUE(avvii(3, {&s.buffer_lv, &s.buffer_lv_neutra}).empty());
}

TEST_F(SuoniAggiornaTaf, TheMotorSoundIsKeptPlayingLoopingAt500BelowFull) {
  StatoSuoni& s = stato_suoni;
  ticks(1);
  EXPECT_EQ(s.buffer_motori->get_status(), platform::kSoundPlaying | platform::kSoundLooping);
  EXPECT_EQ(s.buffer_motori->get_volume(), -500);
  s.buffer_motori->stop();
  s.buffer_motori->set_volume(0);
  ticks(1);
  EXPECT_EQ(s.buffer_motori->get_volume(), -500);
  EXPECT_NE(s.buffer_motori->get_status(), 0u);
}

}  // namespace
