// The TAF's synthesised traction sound: the speed bands and the two band voices' hand-over, the
// converter's note and its change of pitch above 60 km/h, the loudness with the effort, a slip and
// the main breaker, and the block written ahead of the motor buffer's play cursor, also after the
// cursor has overtaken it. What is written is read back from the buffer and measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "platform/clock.h"
#include "sound/stato_suoni.h"
#include "support/suoni_file.h"
#include "support/suoni_prova.h"
#include "support/wav.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/taf/taf.h"

namespace {

using halvico_test::SuonoFile;

struct Voci {
  double wa, qa, wb, qb;
  int32_t fascia;
};

Voci voci_a(double kmh) {
  stato_corsa.velocita_treno = kmh / 3.6;
  Voci v{};
  taf::suoni_fascia_velocita(v.wa, v.qa, v.wb, v.qb, v.fascia);
  return v;
}

TEST(FasceSuonoMotoriTaf, TheVoicesGlideWithTheSpeedAndHandOverAtEachBand) {
  stato_taf.reset();
  taf::prepara_bande_suono_motori();
  struct {
    double kmh;
    Voci attese;
  } casi[] = {
      {0.49, {0, 0, 0, 0, 0}},
      {-0.49, {0, 0, 0, 0, 0}},
      // Band 0 alone: voice B has no band below it.
      {0.5, {0, 454, 0, 0, 0}},
      // At 5 km/h voice B plays band 5 in full; voice A, band 4 carried on past its end, is out.
      {5, {0, 536.7, 1, 468.6, 5}},
      {-5, {0, 536.7, 1, 468.6, 5}},
      // Exactly at band 5's threshold: the new voice at 0, the old one half way out.
      {4.772, {0.5, 521, 0, 454, 5}},
      {30, {0, 803.3, 1, 641.0, 11}},
      // Above 65.7 km/h the band stays 12 and voice A keeps rising along its line.
      {100, {1, 1718.6, 0, 2462.0, 12}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.kmh << " km/h");
    const Voci v = voci_a(c.kmh);
    EXPECT_EQ(v.fascia, c.attese.fascia);
    EXPECT_NEAR(v.wa, c.attese.wa, 1e-9);
    EXPECT_NEAR(v.qa, c.attese.qa, 0.1);
    EXPECT_NEAR(v.wb, c.attese.wb, 1e-9);
    EXPECT_NEAR(v.qb, c.attese.qb, 0.1);
  }
}

// 16-bit mono motor buffers at 44100 Hz, 2 s long: one output frame of the mixer is 2 bytes.
class SuoniMotoriTaf : public halvico_test::SuoniProva {
 protected:
  static constexpr int rate = 44100;
  void SetUp() override {
    SuoniProva::SetUp();
    stato_corsa.cartella_programma = cartella.path();
    cartella.write("m.wav", halvico_test::wav_image(1, rate, 16, std::string(size_t(2 * rate * 2), '\0')));
    comune::carica_motori(cartella.path() + "\\m.wav");
    stato_suoni.buffer_motori->play(true);
    taf::prepara_bande_suono_motori();
    StatoTaf& t = stato_taf;
    StatoCorsa& c = stato_corsa;
    t.carrello_1_abilitato = 1;
    t.fattore_slittamento_suono = 1;
    c.ir_chiuso = 1;
    c.stadio_servizi_ausiliari = 4;
    stato_mezzo.invertitore = 1;
    t.invertitore_suono_motori = 1;
    t.ora_cambio_invertitore = orologio.time_of_day() - 10;
    stato_suoni.intervallo_tick_ms = 15;
  }
  // One sound tick of 15 ms: the mixer plays on, the synthesis writes.
  void tick() {
    avanza(rate * 15 / 1000);
    orologio.advance_ms(15);
    taf::suoni_motori();
  }
  // The whole buffer as samples.
  static SuonoFile buffer() {
    SuonoFile f;
    f.formato.samples_per_second = rate;
    const std::vector<uint8_t> b = contenuto(stato_suoni.buffer_motori);
    for (size_t i = 0; i + 1 < b.size(); i += 2) f.campioni.push_back(int16_t(uint16_t(b[i] | (b[i + 1] << 8))));
    return f;
  }
  // Running at kmh with the effort of bogie 1 (N) for `ticks` ticks, the whole buffer written anew.
  void in_marcia(double kmh, double sforzo, int ticks = 200) {
    stato_corsa.velocita_treno = kmh / 3.6;
    stato_corsa.forza_trazione = 2 * sforzo;
    stato_taf.sforzo_carrello_1 = sforzo;
    for (int i = 0; i < ticks; ++i) tick();
  }
  platform::ManualClock orologio;
};

TEST_F(SuoniMotoriTaf, TheBandVoiceSoundsAtItsBandsFrequencyWithItsLowerOctaveAndNeverClips) {
  stato_corsa.stadio_servizi_ausiliari = 1;  // the converter's note off: the band voices alone
  struct {
    double kmh, sforzo;
    double fondamentale;  // the sounding voice's fundamental (Hz)
    double ottava_bassa;  // its lower octave's level against the fundamental's (dB), or none
  } casi[] = {{5, 140000, 468.6, -100}, {30, 60000, 641.0, 2}, {50, 120000, 787.7, -5}};
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.kmh << " km/h");
    in_marcia(c.kmh, c.sforzo);
    const SuonoFile f = buffer();
    EXPECT_NEAR(halvico_test::piu_forte(f, 0, f.campioni.size(), 0.75 * c.fondamentale, 2500), c.fondamentale, 2);
    const double fondamentale = halvico_test::livello_tono(f, c.fondamentale, 0.5);
    const double ottava = halvico_test::livello_tono(f, c.fondamentale / 2, 0.5);
    if (c.ottava_bassa > -100)
      EXPECT_NEAR(ottava - fondamentale, c.ottava_bassa, 1.5);
    else
      EXPECT_LT(ottava, fondamentale - 30);
    int massimo = 0;
    for (int16_t x : f.campioni) massimo = std::max(massimo, std::abs(int(x)));
    EXPECT_GT(massimo, 1000);
    EXPECT_LT(massimo, 30000);
  }
}

TEST_F(SuoniMotoriTaf, AtAStandstillOnlyTheConverterNoteSoundsAt605HzOnceTheReverserHasRestedHalfASecond) {
  StatoTaf& t = stato_taf;
  // The reverser just moved: the note waits 0.5 s.
  stato_mezzo.invertitore = 0;
  tick();
  stato_mezzo.invertitore = 1;
  int ticks = 0;
  while (t.suono_motori_taf[1] == 0 && ticks < 100) {
    tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 35);  // the reverser's own tick, then 34 ticks of 15 ms: 0.51 s
  EXPECT_DOUBLE_EQ(t.suono_motori_taf[1], 0.025);
  in_marcia(0, 0, 400);  // the note's pitch reaches 605 Hz from 0 at 120 Hz a second
  EXPECT_EQ(t.frequenza_voce_c, 605);
  EXPECT_EQ(t.suono_motori_taf[0], 0);
  const SuonoFile f = buffer();
  // The note: its fundamental, its second harmonic strongest.
  EXPECT_NEAR(halvico_test::piu_forte(f, 0, f.campioni.size(), 300, 2500), 1210, 2);
  EXPECT_NEAR(halvico_test::piu_forte(f, 0, f.campioni.size(), 300, 900), 605, 2);

  // No traction in the direction of travel, or the services not up, or the bogie cut out: silent.
  struct {
    int invertitore;
    double kmh;
    int stadio, carrello;
  } muti[] = {{0, 0, 4, 1}, {-1, 10, 4, 1}, {1, -10, 4, 1}, {1, 0, 1, 1}, {1, 0, 4, 0}};
  for (const auto& m : muti) {
    stato_mezzo.invertitore = m.invertitore;
    t.invertitore_suono_motori = m.invertitore;
    stato_corsa.velocita_treno = m.kmh / 3.6;
    stato_corsa.stadio_servizi_ausiliari = m.stadio;
    t.carrello_1_abilitato = m.carrello;
    t.suono_motori_taf[1] = 0.025;
    tick();
    EXPECT_EQ(t.suono_motori_taf[1], 0);
  }
}

TEST_F(SuoniMotoriTaf, TheConverterNoteGlidesDownAbove60KmhAndBackOnlyAtOrBelow59) {
  StatoTaf& t = stato_taf;
  t.frequenza_voce_c = 605;
  struct {
    double kmh;
    int ticks;
    double frequenza;
  } passi[] = {{59.9, 10, 605},
               {60.1, 72, 605 - 72 * 1.8},
               {60.1, 1, 474},  // 1.1 s in all
               {59.2, 20, 474},
               {58.9, 10, 474 + 18}};
  for (const auto& p : passi) {
    SCOPED_TRACE(testing::Message() << p.kmh << " km/h");
    stato_corsa.velocita_treno = p.kmh / 3.6;
    for (int i = 0; i < p.ticks; ++i) tick();
    EXPECT_NEAR(t.frequenza_voce_c, p.frequenza, 1e-9);
  }
}

TEST_F(SuoniMotoriTaf, OpeningTheBreakerSilencesItWithinAFewSamplesAndASlipLowersIt) {
  in_marcia(40, 100000);
  StatoTaf& t = stato_taf;
  EXPECT_GT(t.ampiezza_motori, 0.1);
  // A slip: a tenth of the loudness after 0.45 s, back 0.45 s after the slip timer ends.
  stato_mezzo.tempi_assi[1] = 2;
  for (int i = 0; i < 29; ++i) tick();
  EXPECT_GT(t.fattore_slittamento_suono, 0.1);
  tick();
  EXPECT_NEAR(t.fattore_slittamento_suono, 0.1, 1e-9);
  stato_mezzo.tempi_assi[1] = 0;
  for (int i = 0; i < 30; ++i) tick();
  EXPECT_NEAR(t.fattore_slittamento_suono, 1, 1e-9);

  // The breaker opens: the next block falls to nothing within five samples.
  const int64_t w = stato_suoni.motori_posizione_scrittura;
  stato_corsa.ir_chiuso = 0;
  tick();
  const SuonoFile f = buffer();
  const size_t da = size_t(w / 2);
  int dopo = 0;
  for (size_t i = da + 5; i < da + 600; ++i) dopo = std::max(dopo, std::abs(int(f.campioni[i % f.campioni.size()])));
  EXPECT_EQ(dopo, 0);
}

TEST_F(SuoniMotoriTaf, TheBlockReachesTheLeadAheadOfTheCursorAndAfterAnUnderrunTheGapIsWrittenToo) {
  StatoSuoni& s = stato_suoni;
  const int64_t S = s.motori_byte_buffer, L = s.motori_byte_anticipo;
  ASSERT_EQ(L, 2 * 13230);
  s.motori_posizione_scrittura = 0;
  taf::suoni_motori();
  EXPECT_EQ(s.motori_posizione_scrittura, L);
  // The cursor has not moved: nothing more to write.
  taf::suoni_motori();
  EXPECT_EQ(s.motori_posizione_scrittura, L);
  // 15 ms played: as much written.
  avanza(661);
  taf::suoni_motori();
  EXPECT_EQ(s.motori_posizione_scrittura, L + 2 * 661);
  // The ticks stop for longer than the lead: the cursor overtakes the writer by 1001 frames.
  avanza(int(L / 2) + 1001);
  const int64_t w = s.motori_posizione_scrittura;
  const int64_t p = SuoniProva::cursore(s.buffer_motori);
  ASSERT_EQ(p - w, 2002);
  taf::suoni_motori();
  EXPECT_EQ(s.motori_posizione_scrittura, w + 2002 + L);
  // At most 0.8 of the buffer, and round the buffer's end.
  EXPECT_LT(w + 2002 + L, S);
}

}  // namespace
