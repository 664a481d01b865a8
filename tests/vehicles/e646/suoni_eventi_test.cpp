// The E.646's event sounds: the rolling background, the blowers' and compressors' start, loop and
// run-down (a restart during the run-down goes on inside the start data), the contactor click
// pools (their own slots only), the main breaker's opening and closing sequence, the pantographs,
// the battery switch, the reverser, the slip tone and the hand-brake wheel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "support/linea_memoria.h"
#include "support/suoni_prova.h"
#include "support/wav.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/e646.h"

namespace {

bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

// Every slot the event sounds play loaded with 8-bit data at 44100 Hz (a byte a mixer frame); the
// blowers' and compressors' start data 4000 bytes, loop data 10000, run-down 20000. The family's
// folder holds the files the event sounds load while running.
class EventiE646 : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    stato_e646.reset();
    stato_e444r.reset();
    halvico_test::linea_vuota(5000);
    stato_corsa.cartella_programma = cartella.path();
    StatoSuoni& s = stato_suoni;
    int n = 0;
    for (buffer_suono* b :
         {&s.buffer_fondo, &s.buffer_chiudi_apri, &s.buffer_ce_aprichiudi2, &s.buffer_apri,
          &s.buffer_apri2, &s.buffer_ir_apertura, &s.buffer_int_on_banco, &s.buffer_int_off_banco,
          &s.buffer_pantografo1_on, &s.buffer_pantografo1_off, &s.buffer_invertitore,
          &s.buffer_invertitore_zero, &s.buffer_sl_nota, &s.buffer_sabbia, &s.buffer_dis1,
          &s.buffer_dis2, &s.buffer_dis3, &s.buffer_chiave_banco_off, &s.buffer_chiave_banco_on,
          &s.buffer_ce2, &s.buffer_batterie, &s.buffer_bipolare})
      carica_8bit(*b, std::to_string(++n).append(".wav"), std::vector<uint8_t>(4000, 128));
    for (buffer_suono* b : {&s.buffer_vm_fine, &s.buffer_compressore1_fine, &s.buffer_compressore2_fine})
      carica_8bit(*b, std::to_string(++n).append(".wav"), std::vector<uint8_t>(20000, 128));
    for (auto [ciclo, inizio, centro] :
         {std::tuple{&s.buffer_vm, &s.dati_vm_inizio, &s.dati_vm_centro},
          std::tuple{&s.buffer_compressore1, &s.dati_compressore1_inizio, &s.dati_compressore1_centro},
          std::tuple{&s.buffer_compressore2, &s.dati_compressore2_inizio, &s.dati_compressore2_centro}}) {
      inizio->assign(4000, 100);
      centro->assign(10000, 150);
      carica_8bit(*ciclo, std::to_string(++n).append(".wav"), *centro);
    }
    for (const char* nome : {"ce_com_ven", "ce_aprichiudi_1", "ce_aprichiudi_2", "bipolare_on",
                             "bipolare_off", "freno_a_mano"})
      cartella.write(std::string("646/suoni/646_") + nome + ".wav",
                     halvico_test::wav_image(1, 44100, 8, std::string(3000, '\x80')));
    // The cab drawn once: every last-drawn copy is taken.
    StatoMezzo& m = stato_mezzo;
    m.ir_chiuso_disegnato = 0;
    m.interruttore_t1_disegnato = m.interruttore_t2_disegnato = 0;
    m.spia_rec_disegnato = m.comando_rec_disegnato = 0;
    stato_e646.e646_pulsante_v_disegnato = stato_e646.e646_pulsante_c1_disegnato = 0;
    stato_e646.e646_pulsante_c2_disegnato = stato_e646.e646_pulsante_s_disegnato = 0;
    stato_corsa.passo_tempo = 0.04;
    stato_corsa.pressione_serbatoi_principali = 8;
    stato_corsa.orologio = 8 * 3600;  // no adhesion event for hours
  }
  void TearDown() override {
    stato_e646.reset();
    stato_e444r.reset();
    SuoniProva::TearDown();
  }
};

TEST_F(EventiE646, TheBackgroundFollowsTheSpeedAndTheZoneCodes) {
  StatoSuoni& s = stato_suoni;
  s.fondo_frequenza = 44100;
  struct {
    double v;
    std::array<int32_t, 3> codici;
    int32_t volume;
    uint32_t frequenza;
  } casi[] = {{12, {1, 5, 5}, -6200, 18522},  // 0.42 x the base
              {0, {1, 5, 5}, -9900, 13230},
              {40, {1, 5, 5}, -1250, 30870},
              {12, {1, 7, 3}, -1946, 16405}};  // louder by the second code, lower by the third
  for (const auto& c : casi) {
    stato_corsa.velocita_treno = c.v;
    s.suono_fondo_codici = c.codici;
    e646::suoni_eventi();
    EXPECT_EQ(s.buffer_fondo->get_volume(), c.volume) << c.v;
    EXPECT_EQ(s.buffer_fondo->get_frequency(), c.frequenza) << c.v;
    EXPECT_EQ(s.buffer_fondo->get_status(), platform::kSoundPlaying | platform::kSoundLooping);
  }
}

TEST_F(EventiE646, TheBreakerOpeningIsLouderWithTheCurrentItBreaks) {
  struct {
    double corrente;
    int32_t tacca, volume;
  } casi[] = {{600, 40, -100}, {600, 30, -400}, {400, 53, 0}, {300, 44, -300}, {100, 10, -600},
              {260, 33, -400}};
  for (const auto& c : casi) {
    stato_mezzo.corrente_linea_disegnata = c.corrente;
    stato_mezzo.posizione_combinatore = c.tacca;
    stato_mezzo.ir_chiuso_disegnato = 1;
    stato_corsa.ir_chiuso = 0;
    e646::suoni_eventi();
    EXPECT_TRUE(suona(stato_suoni.buffer_ir_apertura));
    EXPECT_EQ(stato_suoni.buffer_ir_apertura->get_volume(), c.volume) << c.corrente << " A, " << c.tacca;
    stato_suoni.buffer_ir_apertura->stop();
  }
}

TEST_F(EventiE646, TheClosingClickMovesTheBreakerSequenceOnAndTheClosedBreakerEndsIt) {
  StatoE646& e = stato_e646;
  StatoSuoni& s = stato_suoni;
  e.stato_chiusura_ir = 1;
  e646::suoni_eventi();
  EXPECT_EQ(e.stato_chiusura_ir, 2);
  EXPECT_TRUE(suona(s.buffer_ce_aprichiudi2));
  EXPECT_EQ(s.buffer_ce_aprichiudi2->get_volume(), 0);
  e646::suoni_eventi();
  EXPECT_EQ(e.stato_chiusura_ir, 2);
  // The control movement closes the breaker; the cab still shows it open.
  stato_corsa.ir_chiuso = 1;
  e646::suoni_eventi();
  EXPECT_EQ(e.stato_chiusura_ir, 0);
  EXPECT_TRUE(suona(s.buffer_chiudi_apri));
  // While the breaker's copy is being redrawn nothing moves.
  stato_mezzo.ir_chiuso_disegnato = -1;
  e.stato_chiusura_ir = 1;
  e646::suoni_eventi();
  EXPECT_EQ(e.stato_chiusura_ir, 1);
}

TEST_F(EventiE646, ClicksOverlapInThePoolsOwnSlotsAndTheEighthIsDropped) {
  StatoSuoni& s = stato_suoni;
  // The hand-brake wheel turning: its loop must survive the clicks.
  stato_mezzo.volantino_freno_a_mano_disegnato = 0.5;
  stato_mezzo.volantino_freno_a_mano = 0.6;
  e646::suoni_eventi();
  ASSERT_EQ(s.buffer_freno_a_mano->get_status(), platform::kSoundPlaying | platform::kSoundLooping);
  const platform::SoundBuffer* volantino = s.buffer_freno_a_mano.get();
  for (int i = 0; i < 7; ++i) e646::suoni_ce_aprichiudi_1(-300);
  buffer_suono* pool[] = {&s.buffer_chiudi_apri, &s.buffer_dis1, &s.buffer_dis2, &s.buffer_dis3,
                          &s.buffer_chiave_banco_off, &s.buffer_chiave_banco_on, &s.buffer_ce2};
  for (buffer_suono* b : pool) {
    EXPECT_EQ((*b)->get_status(), platform::kSoundPlaying);
    EXPECT_EQ((*b)->get_volume(), -300);
  }
  // All seven busy: the eighth click is dropped; the wheel, the battery and the battery switch
  // slots are left alone.
  const platform::SoundBuffer* batterie = s.buffer_batterie.get();
  e646::suoni_ce_aprichiudi_1(0);
  for (buffer_suono* b : pool) EXPECT_EQ((*b)->get_volume(), -300);
  EXPECT_EQ(s.buffer_freno_a_mano.get(), volantino);
  EXPECT_EQ(s.buffer_freno_a_mano->get_status(), platform::kSoundPlaying | platform::kSoundLooping);
  EXPECT_EQ(s.buffer_batterie.get(), batterie);
  EXPECT_FALSE(suona(s.buffer_batterie));
  EXPECT_FALSE(suona(s.buffer_bipolare));
  // The second pool's own recording is free.
  e646::suoni_ce_aprichiudi_2(0);
  EXPECT_EQ(s.buffer_ce_aprichiudi2->get_status(), platform::kSoundPlaying);
  // One slot free again: the next click takes it.
  avanza(1);
  s.buffer_dis2->stop();
  e646::suoni_ce_aprichiudi_2(-700);
  EXPECT_EQ(s.buffer_dis2->get_status(), platform::kSoundPlaying);
  EXPECT_EQ(s.buffer_dis2->get_volume(), -700);
}

TEST_F(EventiE646, BlowersStoppedTwoSecondsAfterStartingRunDownFromAsFarAsTheyHadCome) {
  StatoSuoni& s = stato_suoni;
  StatoE646& e = stato_e646;
  e.e646_pulsante_v = 1;
  e.ausiliari_alimentati = 1;
  e646::suoni_eventi();
  ASSERT_EQ(stato_mezzo.ventilazione_motori, 1);
  EXPECT_EQ(cursore(s.buffer_vm), 6000u);  // the start data at loop length - start length
  EXPECT_TRUE(s.Timer_vm1.enabled());
  avanza(1000);  // 1000 bytes of the start data played
  stato_corsa.passo_tempo = 1;
  e646::suoni_eventi();
  e.e646_pulsante_v = 0;
  e646::suoni_eventi();
  EXPECT_EQ(stato_mezzo.ventilazione_motori, 0);
  EXPECT_FALSE(suona(s.buffer_vm));
  EXPECT_FALSE(s.Timer_vm1.enabled());
  EXPECT_TRUE(suona(s.buffer_vm_fine));
  EXPECT_EQ(cursore(s.buffer_vm_fine), 20000u - 4 * 1000);
}

TEST_F(EventiE646, ACompressorRestartedDuringItsRunDownGoesOnInsideItsStartData) {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  m.compressore1_in_moto = 1;
  e646::suoni_eventi();
  EXPECT_FALSE(suona(s.buffer_batterie)) << "no contactor click from silence";
  stato_corsa.passo_tempo = 5;
  e646::suoni_eventi();
  m.compressore1_in_moto = 0;
  e646::suoni_eventi();
  ASSERT_TRUE(suona(s.buffer_compressore1_fine));
  EXPECT_EQ(cursore(s.buffer_compressore1_fine), 0u);
  EXPECT_EQ(s.buffer_compressore1_fine->get_volume(), 0);
  struct {
    int avanti;
    uint32_t posizione;
  } casi[] = {{18000, 6000 + 1000},  // 2000 run-down bytes left: 1000 into the start data
              {2000, 9799}};        // 18000 left: held 201 bytes before the buffer's end
  for (const auto& c : casi) {
    SCOPED_TRACE(c.avanti);
    if (!suona(s.buffer_compressore1_fine)) {
      m.compressore1_in_moto = 1;
      e646::suoni_eventi();
      m.compressore1_in_moto = 0;
      e646::suoni_eventi();
    }
    avanza(c.avanti);
    m.compressore1_in_moto = 1;
    e646::suoni_eventi();
    EXPECT_EQ(cursore(s.buffer_compressore1), c.posizione);
    EXPECT_FALSE(suona(s.buffer_compressore1_fine));
    EXPECT_TRUE(suona(s.buffer_batterie)) << "the contactor click";
    EXPECT_EQ(s.buffer_batterie->get_volume(), 0);
    s.buffer_batterie->stop();
    m.compressore1_in_moto = 0;
    e646::suoni_eventi();
  }
  // Compressor 2 clicks at -400, and stopping it leaves compressor 1's sequencing alone.
  m.compressore1_in_moto = 1;
  e646::suoni_eventi();
  ASSERT_TRUE(s.Timer_compressori11.enabled());
  m.compressore2_in_moto = 1;
  e646::suoni_eventi();
  m.compressore2_in_moto = 0;
  e646::suoni_eventi();
  avanza(100);
  m.compressore2_in_moto = 1;
  e646::suoni_eventi();
  EXPECT_EQ(s.buffer_batterie->get_volume(), -400);
  m.compressore2_in_moto = 0;
  e646::suoni_eventi();
  EXPECT_TRUE(s.Timer_compressori11.enabled());
  EXPECT_FALSE(s.Timer_compressori21.enabled());
}

TEST_F(EventiE646, APantographLoweredWithLittleAirIsSilent) {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  struct {
    double bar;
    bool suona;
    int32_t volume;
  } casi[] = {{0.5, false, 0}, {0.61, true, -2195}, {1, true, -2000}, {6, true, 0}};
  for (const auto& c : casi) {
    m.cilindro_pantografo1 = {1.0, c.bar + 1, 0, 0, 0};
    m.movimento_pantografo1 = 2;
    e646::suoni_eventi();
    EXPECT_EQ(m.movimento_pantografo1, 0);
    EXPECT_EQ(suona(s.buffer_pantografo1_off), c.suona) << c.bar;
    if (c.suona) {
      EXPECT_EQ(s.buffer_pantografo1_off->get_volume(), c.volume) << c.bar;
    }
    s.buffer_pantografo1_off->stop();
  }
  // While the switch's copy is being redrawn the movement waits.
  m.interruttore_t1_disegnato = -1;
  m.movimento_pantografo1 = 1;
  e646::suoni_eventi();
  EXPECT_EQ(m.movimento_pantografo1, 1);
  EXPECT_FALSE(suona(s.buffer_pantografo1_on));
}

TEST_F(EventiE646, SwitchesClickOnChangeAndTheReverserAndBatterySwitchNotAtTheStart) {
  StatoSuoni& s = stato_suoni;
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  // First pass: the reverser and the battery switch are taken as they stand.
  m.invertitore = 1;
  e.interruttore_bipolare = 1;
  e646::suoni_eventi();
  EXPECT_FALSE(suona(s.buffer_invertitore));
  EXPECT_FALSE(suona(s.buffer_bipolare));
  m.invertitore = 0;
  e.interruttore_bipolare = 0;
  e646::suoni_eventi();
  EXPECT_TRUE(suona(s.buffer_invertitore_zero));
  EXPECT_TRUE(suona(s.buffer_bipolare));
  EXPECT_EQ(s.buffer_bipolare->get_caps().buffer_bytes, 3000u) << "the file of the switch's side";
  // Push-button C2 on clicks whatever C1 does; the headlights at -700.
  e.e646_pulsante_c2 = 1;
  e646::suoni_eventi();
  EXPECT_TRUE(suona(s.buffer_int_on_banco));
  EXPECT_EQ(s.buffer_int_on_banco->get_volume(), 0);
  s.buffer_int_on_banco->stop();
  e.e646_pulsante_c2_disegnato = 1;
  m.interruttore_fari_alti_disegnato = 1;
  e646::suoni_eventi();
  EXPECT_TRUE(suona(s.buffer_int_off_banco));
  EXPECT_EQ(s.buffer_int_off_banco->get_volume(), -700);
}

TEST_F(EventiE646, TheSlipToneNeedsTheBlowersAndTheSandTheAir) {
  StatoSuoni& s = stato_suoni;
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  e.e646_pulsante_v = 1;
  m.pattinamento_assi[3] = 1;
  e646::suoni_eventi();
  EXPECT_FALSE(suona(s.buffer_sl_nota)) << "blowers not yet running";
  e.ausiliari_alimentati = 1;
  e646::suoni_eventi();
  EXPECT_TRUE(suona(s.buffer_sl_nota));
  m.pattinamento_assi[3] = 0;
  e646::suoni_eventi();
  EXPECT_FALSE(suona(s.buffer_sl_nota));
  // The sanders by the driver's command, with air and batteries.
  m.interruttore_batterie = 1;
  m.comando_sabbiere = 1;
  e646::suoni_eventi();
  EXPECT_TRUE(suona(s.buffer_sabbia));
  stato_corsa.pressione_serbatoi_principali = 3.9;
  e646::suoni_eventi();
  EXPECT_FALSE(suona(s.buffer_sabbia));
}

}  // namespace
