// The TAF's brake air through its sound tick: the application and release sounds started by the
// flow between the brake pipe and the equalising reservoir (the pass that starts one does nothing
// more with it), their volumes by the flow, none without main-reservoir air; the emergency venting
// by the pipe's pressure, quieter when the repeater caused it, with the acknowledgement tone after
// it; the repeater's initial discharge by the reference pressure; the volume ramp.
#include <gtest/gtest.h>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "sound/stato_suoni.h"
#include "support/suoni_prova.h"
#include "support/suoni_taf_prova.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/taf/taf.h"

namespace {

bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

class AriaFrenoTaf : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    halvico_test::carica_suoni_taf_prova(cartella);
    StatoCorsa& c = stato_corsa;
    c.pressione_serbatoi_principali = 8;
    c.leva_freno_continuo = 5.0;
    c.pressione_condotta = stato_mezzo.pressione_barilotto = 5.0;
    stato_convoglio.pressione_serbatoio_ausiliario = 5.0;
    stato_taf.rubinetto_freno_seguito = 5.0;
    stato_suoni.tick_suoni_precedente = orologio.ms();
  }
  void tick() {
    orologio.advance_ms(15);
    stato_corsa.orologio += 0.016;  // the run's clock, a little ahead of the tick count
    taf::suoni_aggiorna();
  }
  platform::ManualClock orologio;
};

TEST_F(AriaFrenoTaf, TheApplicationAndReleaseStartQuietAndRiseFromTheNextPassWithTheFlow) {
  StatoSuoni& s = stato_suoni;
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  struct {
    const char* descrizione;
    double condotta, barilotto, ausiliario, colpo, serbatoi;
    const buffer_suono* suono;  // nullptr: none
    double secondo;             // its volume at the second pass
  } casi[] = {
      {"no main-reservoir air", 5.0, 4.5, 5.0, 0, 0.2, nullptr, 0},
      // The handle to 4.5 bar: the equalising reservoir is down, the pipe still full.
      {"strong application", 5.0, 4.5, 5.0, 0, 8, &s.buffer_freno, -7000 + 7010 * 0.03},
      // The pipe near the reservoir, the auxiliary reservoirs 0.06 bar above: the volume of that
      // flow, reached at most 30 dB a second from -7000.
      {"light application", 4.56, 4.5, 4.56, 0, 8, &s.buffer_freno, -7000 + 45},
      {"strong release", 4.5, 5.0, 5.0, 0, 8, &s.buffer_sfreno, -7000 + 7010 * 0.045},
      {"filling stroke", 4.98, 5.0, 5.0, 1, 8, &s.buffer_sfreno, -7000 + 7010 * 0.045},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.descrizione);
    s.stato_suono_freno = 0;
    comune::ferma(s.buffer_freno);
    comune::ferma(s.buffer_sfreno);
    c.pressione_condotta = k.condotta;
    m.pressione_barilotto = k.barilotto;
    stato_convoglio.pressione_serbatoio_ausiliario = k.ausiliario;
    stato_linea.tempo_colpo_riempimento = k.colpo;
    c.pressione_serbatoi_principali = k.serbatoi;
    tick();
    if (!k.suono) {
      EXPECT_FALSE(suona(s.buffer_freno) || suona(s.buffer_sfreno));
      EXPECT_EQ(s.stato_suono_freno, 0);
      continue;
    }
    EXPECT_TRUE(suona(*k.suono));
    EXPECT_EQ((*k.suono)->get_volume(), -7000);
    EXPECT_EQ(s.stato_suono_freno, 1);
    tick();
    EXPECT_NEAR((*k.suono)->get_volume(), k.secondo, 0.5);
  }
  // The pipe has met the reservoir: the sound stops.
  c.pressione_condotta = m.pressione_barilotto = 5.0;
  stato_convoglio.pressione_serbatoio_ausiliario = 5.0;
  stato_linea.tempo_colpo_riempimento = 0;
  tick();
  EXPECT_FALSE(suona(s.buffer_sfreno));
  EXPECT_EQ(s.stato_suono_freno, 0);
}

TEST_F(AriaFrenoTaf, TheEmergencyVentingFollowsThePipeFadesBelowAbout0027BarAndStopsBelow002) {
  StatoSuoni& s = stato_suoni;
  StatoCorsa& c = stato_corsa;
  // A run starts in state 2: the handle in emergency is not heard until it has been in service.
  s.stato_suono_freno = 2;
  c.leva_freno_continuo = 2.0;
  tick();
  EXPECT_FALSE(suona(s.buffer_rapida));
  c.leva_freno_continuo = 5.0;
  tick();
  EXPECT_EQ(s.stato_suono_freno, 0);
  c.leva_freno_continuo = 2.0;
  struct {
    double condotta;
    int32_t stato, volume;
    bool suona;
  } passi[] = {{4.0, 2, 0, true},        {0.999, 2, -3, true},       {0.05, 2, -1858, true},
               {0.028, 2, -2958, true},  // below about 0.027 bar it has faded: state 3, but above
               {0.026, 2, -8000, true},  // 0.02 bar it goes on unheard at -8000 in state 2
               {0.015, 3, -8000, false}, {0.03, 2, -8000, true}};
  for (const auto& p : passi) {
    SCOPED_TRACE(p.condotta);
    c.pressione_condotta = p.condotta;
    tick();
    EXPECT_EQ(s.stato_suono_freno, p.stato);
    EXPECT_EQ(suona(s.buffer_rapida), p.suona);
    EXPECT_NEAR(s.buffer_rapida->get_volume(), p.volume, 1);
  }
}

TEST_F(AriaFrenoTaf, ARepeaterEmergencyIs700QuieterAndItsTonePlays03SecondsAfterIt) {
  StatoSuoni& s = stato_suoni;
  StatoLinea& l = stato_linea;
  stato_corsa.orologio = 1000;
  l.frenatura_rs = 1;
  l.attesa_riconoscimento_rs = 1;
  tick();
  EXPECT_TRUE(suona(s.buffer_rapida));
  EXPECT_EQ(s.buffer_rapida->get_volume(), -700);
  int passi = 1;
  while (!suona(s.buffer_rs) && passi < 100) {
    tick();
    ++passi;
  }
  EXPECT_EQ(passi, 20);  // more than 0.3 s of the run's clock after the emergency: 19 ticks on
  EXPECT_EQ(s.buffer_rs->get_status(), platform::kSoundPlaying | platform::kSoundLooping);
  l.attesa_riconoscimento_rs = 0;
  tick();
  EXPECT_FALSE(suona(s.buffer_rs));
  EXPECT_EQ(s.suono_rs_avviato, 0);
}

TEST_F(AriaFrenoTaf, TheInitialDischargeIsLouderTheFullerTheReference) {
  StatoSuoni& s = stato_suoni;
  StatoCorsa& c = stato_corsa;
  struct {
    double leva, condotta;
    int32_t volume;
  } casi[] = {{5.0, 5.0, -300}, {5.0, 4.0, -500}, {2.0, 0.0, -2500}};
  for (const auto& k : casi) {
    SCOPED_TRACE(k.condotta);
    comune::ferma(s.buffer_rsins);
    c.leva_freno_continuo = k.leva;
    c.pressione_condotta = k.condotta;
    stato_mezzo.pressione_barilotto = stato_convoglio.pressione_serbatoio_ausiliario = k.condotta;
    c.scarica_iniziale_rs = 1;
    tick();
    EXPECT_TRUE(suona(s.buffer_rsins));
    EXPECT_EQ(s.buffer_rsins->get_volume(), k.volume);
    EXPECT_EQ(c.scarica_iniziale_rs, 2);
  }
}

TEST(RampaVolumeTaf, AVolumeAboveMinus4500MovesAtMost30DbASecond) {
  struct {
    double volume, precedente;
    int32_t ms;
    double atteso;
  } casi[] = {{-1000, -3000, 15, -2955}, {-5000, -3000, 15, -5000}, {-3000, -1000, 15, -1045},
              {-1000, -3000, 0, -1000},  {100, -10, 15, 0},          {-2990, -3000, 15, -2990}};
  for (const auto& c : casi) {
    double v = c.volume, p = c.precedente;
    int32_t ms = c.ms;
    comune::suoni_rampa_volume(v, p, ms);
    EXPECT_DOUBLE_EQ(v, c.atteso) << c.volume << " from " << c.precedente;
  }
}

}  // namespace
