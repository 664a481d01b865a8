// The E.444R's sound tick and event sounds: the 15 ms gate of the tick, the brake air of service
// and emergency applications with the repeater's warning, the volume ramp, the rolling background,
// the pantographs, the master controller's clicks and the cab's switch noises.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/suoni_prova.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzo.h"

namespace {

// A slot with no buffer counts as silent, so the tests can ask about it without a check of their
// own. Any nonzero status means that it is playing.
bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

class SuoniE444r : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    // In unsigned 8-bit sound 128 is the middle level, so the buffers hold silence. The tests look
    // only at status, volume, frequency and cursor, and one length serves for all slots.
    const std::vector<uint8_t> dati(8000, 128);
    StatoSuoni& s = stato_suoni;
    // The counter gives each slot its own file name, from 1.wav to 23.wav.
    int n = 0;
    for (buffer_suono* b :
         {&s.buffer_freno, &s.buffer_sfreno, &s.buffer_rapida, &s.buffer_rs, &s.buffer_rsins,
          &s.buffer_fondo, &s.buffer_pantografo1_on, &s.buffer_pantografo1_off, &s.buffer_chiudi,
          &s.buffer_chiudi_apri, &s.buffer_apri, &s.buffer_apri2, &s.buffer_apri_a,
          &s.buffer_dis1, &s.buffer_dis2, &s.buffer_dis3, &s.buffer_int_on_banco,
          &s.buffer_int_off_banco, &s.buffer_chiave_banco_on, &s.buffer_chiave_banco_off,
          &s.buffer_vm, &s.buffer_vm_fine, &s.buffer_gs})
      carica_8bit(*b, std::to_string(++n).append(".wav"), dati);
    stato_corsa.fattore_tempo = 1;
    // Eight bar is well above the 0.3 bar under which the brake air is silent. The 15 ms below is
    // the tick length that enters the volume sums, so changing it changes the expected volumes.
    stato_corsa.pressione_serbatoi_principali = 8;
    stato_suoni.intervallo_tick_ms = 15;
  }

  // The brake air with the distributor's chamber at pb and the pipe and auxiliary reservoirs at pc.
  static void aria(double pc, double pb, double leva = 5.0) {
    stato_corsa.pressione_condotta = pc;
    stato_convoglio.pressione_serbatoio_ausiliario = pc;
    stato_mezzo.pressione_barilotto = pb;
    stato_corsa.leva_freno_continuo = leva;
    e444r::suoni_aria_freno();
  }
};

TEST_F(SuoniE444r, TwoFastTicksFourteenMillisecondsApartActOnce) {
  uint32_t ora = 100000;
  // The clock reads the local variable by reference, so raising ora moves the time without any
  // waiting.
  platform::set_tick_source([&] { return ora; });
  stato_corsa.fattore_tempo = 2;
  e444r::suoni_aggiorna();
  EXPECT_EQ(stato_suoni.tick_suoni_precedente, 100000u);
  ora += 14;
  e444r::suoni_aggiorna();
  // A tick refused by the gate still stores the plain 14 ms, not multiplied by the time factor of
  // 2, and leaves the time of the last acting tick alone. That is why the next one measures 20 ms
  // and not 6.
  EXPECT_EQ(stato_suoni.intervallo_tick_ms, 14);
  EXPECT_EQ(stato_suoni.tick_suoni_precedente, 100000u);
  ora += 6;  // 20 ms after the acting tick: acts, the interval scaled by the time factor
  e444r::suoni_aggiorna();
  EXPECT_EQ(stato_suoni.intervallo_tick_ms, 40);
  EXPECT_EQ(stato_suoni.tick_suoni_precedente, 100020u);
  // The source must be taken away before the test ends, because the lambda refers to a local
  // variable that is about to disappear.
  platform::set_tick_source({});
}

TEST_F(SuoniE444r, ServiceAirStartsByTheDifferenceAndFadesOutBelowItsLimit) {
  struct {
    const char* caso;
    double serbatoi, pc, pb;
    bool freno, sfreno;
    int32_t volume;  // of the sound that plays
  } casi[] = {
      {"application, d 0.2", 8, 4.8, 4.6, true, false, -6790},   // -7000 + 7010 x 15 x 2 / 1000
      {"release, d -0.2", 8, 4.4, 4.6, false, true, -6685},      // -7000 + 7010 x 15 x 3 / 1000
      {"main reservoirs below 0.3 bar", 0.2, 4.8, 4.6, false, false, 0},
      {"difference under 0.01", 8, 4.608, 4.6, false, false, 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    StatoSuoni& s = stato_suoni;
    s.buffer_freno->stop();
    s.buffer_sfreno->stop();
    s.stato_suono_freno = 0;
    // State and both volumes go back to zero so that each row is judged as a new sound. Left over,
    // they would make it the continuation of the row before.
    s.volume_suono_freno = s.volume_suono_freno_precedente = 0;
    stato_corsa.pressione_serbatoi_principali = c.serbatoi;
    aria(c.pc, c.pb);
    EXPECT_EQ(suona(s.buffer_freno), c.freno);
    EXPECT_EQ(suona(s.buffer_sfreno), c.sfreno);
    if (c.freno) {
      EXPECT_EQ(s.buffer_freno->get_volume(), c.volume);
    }
    if (c.sfreno) {
      EXPECT_EQ(s.buffer_sfreno->get_volume(), c.volume);
    }
    EXPECT_EQ(s.stato_suono_freno, c.freno || c.sfreno ? 1 : 0);
  }
}

// The limit of -4000 is met at a difference of 1000 / 187250 = 0.00534. The two pressures tried,
// 0.0054 and 0.0052 above the chamber, lie just either side of it.
TEST_F(SuoniE444r, AnApplicationStopsWhenTheDifferenceFallsBelowAboutFiveThousandths) {
  StatoSuoni& s = stato_suoni;
  aria(4.8, 4.6);
  ASSERT_TRUE(suona(s.buffer_freno));
  aria(4.6054, 4.6);  // 0.0054 x 187250 - 5000 = -3988: still heard
  EXPECT_TRUE(suona(s.buffer_freno));
  aria(4.6052, 4.6);  // -4026: below -4000
  EXPECT_FALSE(suona(s.buffer_freno));
  EXPECT_EQ(s.stato_suono_freno, 0);
}

TEST_F(SuoniE444r, RepeaterEmergencyIsQuieterAndItsWarningWaitsThreeTenthsOfASecond) {
  StatoSuoni& s = stato_suoni;
  StatoLinea& l = stato_linea;
  // By the handle: full volume.
  stato_corsa.orologio = 100;
  aria(2.0, 2.0, 2.8);
  EXPECT_TRUE(suona(s.buffer_rapida));
  EXPECT_EQ(s.buffer_rapida->get_volume(), 0);
  EXPECT_EQ(s.stato_suono_freno, 2);
  // Back to service: the exhaust stops.
  aria(5.0, 5.0, 5.0);
  EXPECT_FALSE(suona(s.buffer_rapida));

  // By the repeater, with the acknowledgement asked at the same moment.
  l.frenatura_rs = 1;
  l.attesa_riconoscimento_rs = 1;
  aria(2.0, 2.0, 5.0);
  // The same pressures gave volume 0 by the handle; only the repeater's braking flag makes the
  // exhaust 7 dB quieter.
  EXPECT_EQ(s.buffer_rapida->get_volume(), -700);
  EXPECT_FALSE(suona(s.buffer_rs));
  // At 0.2 s the warning is still held back, and at 0.4 s it plays, so these two steps enclose the
  // three tenths.
  stato_corsa.orologio = 100.2;
  aria(2.0, 2.0, 5.0);
  EXPECT_FALSE(suona(s.buffer_rs));
  stato_corsa.orologio = 100.4;
  aria(2.0, 2.0, 5.0);
  EXPECT_TRUE(suona(s.buffer_rs));
  EXPECT_EQ(s.suono_rs_avviato, 1);
  // Once the acknowledgement is no longer awaited, the next call both stops the warning and clears
  // its flag.
  l.attesa_riconoscimento_rs = 0;
  aria(2.0, 2.0, 5.0);
  EXPECT_FALSE(suona(s.buffer_rs));
  EXPECT_EQ(s.suono_rs_avviato, 0);
}

TEST_F(SuoniE444r, EmergencyExhaustFadesWithThePipeAndFallsSilentBelowItsLimit) {
  StatoSuoni& s = stato_suoni;
  // The 2.5 is 3 less the pressure of 0.5 bar, so the exhaust gets quieter as the pipe empties.
  aria(0.5, 0.5, 2.8);  // 22973 - 2.5^0.2 x 20000 = -1049.5
  EXPECT_EQ(s.buffer_rapida->get_volume(), -1049);
  // Below 0.05 bar a steeper straight line is added. The curve has reached -1858 there, and the
  // 0.03 bar still missing takes off another 1500.
  aria(0.02, 0.02, 2.8);  // -1858 - 0.03 x 50000 = -3358: below -3000
  // The state becomes 3 and not 0, so an emergency whose air has run out stays distinct from
  // having no brake sound at all.
  EXPECT_EQ(s.stato_suono_freno, 3);
  EXPECT_FALSE(suona(s.buffer_rapida));
}

TEST_F(SuoniE444r, InitialDischargeOfTheRepeaterPlaysOnceAndWaitsForItsTimer) {
  stato_corsa.scarica_iniziale_rs = 1;
  aria(5.0, 5.0);
  EXPECT_TRUE(suona(stato_suoni.buffer_rsins));
  EXPECT_EQ(stato_suoni.buffer_rsins->get_volume(), -300);
  EXPECT_EQ(stato_corsa.scarica_iniziale_rs, 2);
  EXPECT_TRUE(controlli_form2().Timer_rs_scarica_iniziale.enabled());
}

TEST(RampaVolumeE444r, LimitsTheChangeToThreeHundredthsOfADecibelPerMillisecondAboveMinus4500) {
  // Volumes are in hundredths of a decibel, so 10 ms allow a change of 30 and 100 ms one of 300:
  // from -3000 towards -4400 the result is -3300. A target of -5000 is taken at once, and an
  // interval of 0 sets no limit.
  struct {
    double volume, precedente;
    int32_t intervallo;
    double atteso;
  } casi[] = {
      {-1000, 0, 10, -30},      {0, -1000, 10, -970},   {-5000, 0, 10, -5000},
      {-100, -120, 10, -100},   {-1000, 0, 0, -1000},   {0, -10, 10, 0},
      {-4400, -3000, 100, -3300},
  };
  for (const auto& c : casi) {
    // The function changes the volume in place, so each row needs variables of its own and the
    // result is read back from v.
    double v = c.volume, p = c.precedente;
    int32_t t = c.intervallo;
    e444r::suoni_rampa_volume(v, p, t);
    EXPECT_DOUBLE_EQ(v, c.atteso) << c.volume << " after " << c.precedente << " in " << c.intervallo;
  }
}

TEST_F(SuoniE444r, BackgroundFollowsTheSpeedAndStartsAtThirtyPerCentOfItsPitch) {
  StatoSuoni& s = stato_suoni;
  s.fondo_frequenza = 22050;
  s.suono_fondo_codici = {1, 5, 5};
  // The pitch is a share of the file's own 22050 Hz: 30 per cent at rest gives 6615, and 45 per
  // cent at speed 15 gives 9922.5, cut to 9922. At rest the sound keeps running, almost inaudible,
  // instead of stopping.
  struct {
    double v;
    int32_t volume;
    uint32_t frequenza;
  } casi[] = {{0, -9900, 6615}, {15, -2000, 9922}, {75, -200, 22050}};
  for (const auto& c : casi) {
    stato_corsa.velocita_treno = c.v;
    e444r::suoni_eventi();
    EXPECT_EQ(s.buffer_fondo->get_volume(), c.volume) << c.v;
    EXPECT_EQ(s.buffer_fondo->get_frequency(), c.frequenza) << c.v;
    EXPECT_TRUE(suona(s.buffer_fondo));
  }
}

TEST_F(SuoniE444r, LoweringAPantographIsHeardOnlyWithAirInItsCylinder) {
  StatoMezzo& m = stato_mezzo;
  m.cilindro_pantografo1.volume = 1;
  struct {
    double bar;
    bool sentito;
    int32_t volume;
  } casi[] = {{0.5, false, 0}, {1.0, true, -2000}, {5.0, true, 0}};
  for (const auto& c : casi) {
    stato_suoni.buffer_pantografo1_off->stop();
    // With a cylinder volume of 1, the air content equals the absolute pressure. The added 1 is
    // the atmosphere, so the column holds the pressure above it.
    m.cilindro_pantografo1.aria = c.bar + 1;
    m.movimento_pantografo1 = 2;
    e444r::suoni_eventi();
    // The request to lower is used up even when nothing is heard; otherwise the silent 0.5 bar
    // case would leave it pending for the next call.
    EXPECT_EQ(m.movimento_pantografo1, 0);
    EXPECT_EQ(suona(stato_suoni.buffer_pantografo1_off), c.sentito) << c.bar;
    if (c.sentito) {
      EXPECT_EQ(stato_suoni.buffer_pantografo1_off->get_volume(), c.volume) << c.bar;
    }
  }
}

TEST_F(SuoniE444r, NotchClicksFollowTheStepAndWaitForTheDisconnector) {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  // The first two rows reach the same notch, 12, but only the single step from 11 clicks; a jump
  // of two from 10 stays silent.
  struct {
    int32_t da, a;
    buffer_suono* atteso;  // nullptr: nothing
    int32_t volume;
  } casi[] = {
      {11, 12, &s.buffer_chiudi_apri, -200},
      {10, 12, nullptr, 0},
      {3, 4, &s.buffer_chiudi, -800},
      {50, 51, &s.buffer_chiudi, -1000},
      {20, 19, &s.buffer_apri2, -400},  // the first alternating click after the start
  };
  for (const auto& c : casi) {
    // The click of the row before may still be playing and would be taken for a new one, so every
    // filled slot is stopped first.
    for (buffer_suono* b : s.slot_suoni())
      if (*b) (*b)->stop();
    m.posizione_combinatore_precedente = c.da;
    m.posizione_combinatore = c.a;
    e444r::suoni_eventi();
    // Comparing addresses checks all four click sounds at once: the expected one must play and the
    // other three must be silent. With nullptr, none may play.
    for (buffer_suono* b : {&s.buffer_chiudi, &s.buffer_chiudi_apri, &s.buffer_apri, &s.buffer_apri2})
      EXPECT_EQ(suona(*b), b == c.atteso) << c.da << " -> " << c.a;
    if (c.atteso != nullptr) {
      EXPECT_EQ((*c.atteso)->get_volume(), c.volume) << c.da << " -> " << c.a;
    }
  }

  // To 0 by the line current last shown.
  m.posizione_combinatore_precedente = 5;
  m.posizione_combinatore = 0;
  m.corrente_linea_disegnata = 600;
  e444r::suoni_eventi();
  EXPECT_TRUE(suona(s.buffer_apri_a));
  EXPECT_EQ(s.buffer_apri_a->get_volume(), -100);

  // A disconnector click plays, and no notch click while it lasts.
  s.buffer_chiudi->stop();
  // The step from 3 to 4 that follows is the one that played buffer_chiudi in the table, so its
  // silence here is due to the disconnector alone. The request 2 becomes 10 once its sound has
  // started.
  stato_e444r.stato_suono_disinserzione = 2;
  m.posizione_combinatore_precedente = 3;
  m.posizione_combinatore = 4;
  e444r::suoni_eventi();
  EXPECT_TRUE(suona(s.buffer_dis2));
  EXPECT_EQ(stato_e444r.stato_suono_disinserzione, 10);
  EXPECT_FALSE(suona(s.buffer_chiudi));
}

TEST_F(SuoniE444r, CabSwitchNoisesAreSilentAtTheDeskUnlessAsked) {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  ControlliForm1& f = controlli_form1();
  struct {
    int32_t banco;
    bool menu, sentito;
  } casi[] = {{0, false, true}, {1, false, false}, {1, true, true}};
  for (const auto& c : casi) {
    s.buffer_int_on_banco->stop();
    stato_corsa.banco_in_uso = c.banco;
    f.riproduci_rumori_interruttori_banco_.set_checked(c.menu);
    // A switch is heard when its state differs from its drawn copy, so both are set again in every
    // row.
    m.interruttore_t1 = 1;
    m.interruttore_t1_disegnato = 0;
    e444r::suoni_eventi();
    EXPECT_EQ(suona(s.buffer_int_on_banco), c.sentito) << c.banco << " " << c.menu;
  }
  f.riproduci_rumori_interruttori_banco_.set_checked(false);

  // The desk key turned on plays the recording named "off"; a pending redraw (-1) plays nothing.
  stato_corsa.banco_in_uso = 0;
  // The drawn copy now matches the switch, which keeps its noise out of the key's check.
  m.interruttore_t1_disegnato = 1;
  m.chiave_banco = 1;
  m.chiave_banco_disegnato = 0;
  e444r::suoni_eventi();
  EXPECT_TRUE(suona(s.buffer_chiave_banco_off));
  EXPECT_FALSE(suona(s.buffer_chiave_banco_on));
  s.buffer_chiave_banco_off->stop();
  m.chiave_banco_disegnato = -1;
  e444r::suoni_eventi();
  EXPECT_FALSE(suona(s.buffer_chiave_banco_off));
}

TEST_F(SuoniE444r, BlowersStartOutOfNeutralAndRunDownAfterFourSecondsInNeutral) {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  // The attack is shorter than the 8000-byte buffer and is placed so as to finish at its end:
  // playing starts at 8000 - 2000 = 6000, and the buffer then wraps round to its beginning.
  s.dati_vm_inizio.assign(2000, 100);
  s.dati_vm_centro.assign(8000, 150);
  stato_corsa.stadio_servizi_ausiliari = 3;
  // Each call counts half a second. Eight calls in neutral make exactly 4.0 s, which is not yet
  // past the limit; the ninth makes 4.5 s and stops the blowers.
  stato_corsa.passo_tempo = 0.5;
  m.invertitore = 1;
  e444r::suoni_eventi();
  EXPECT_EQ(m.ventilazione_motori, 1);
  EXPECT_TRUE(suona(s.buffer_vm));
  EXPECT_TRUE(s.Timer_vm1.enabled());
  EXPECT_EQ(halvico_test::SuoniProva::cursore(s.buffer_vm), 6000u);  // the attack ends at the end
  // In neutral the time counts only once the loop is restored (both timers idle).
  s.Timer_vm1.set_enabled(false);
  m.invertitore = 0;
  for (int i = 0; i < 8; ++i) e444r::suoni_eventi();  // 4.0 s: not yet
  EXPECT_EQ(m.ventilazione_motori, 1);
  e444r::suoni_eventi();
  EXPECT_EQ(m.ventilazione_motori, 0);
  EXPECT_FALSE(suona(s.buffer_vm));
  // The run-down plays from a buffer of its own, so the loop can stop in the same call that starts
  // it.
  EXPECT_TRUE(suona(s.buffer_vm_fine));
}

}  // namespace
