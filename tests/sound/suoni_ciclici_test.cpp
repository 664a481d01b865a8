#include "sound/suoni_ciclici.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/clock.h"
#include "base/stato_corsa.h"
#include "sound/suoni.h"
#include "support/suoni_prova.h"
#include "support/wav.h"

namespace {

// 8-bit mono at 44100 Hz: 44100 bytes per second, one output frame moves the cursor one byte.
constexpr int32_t anticipo_44100 = 2 * 4410;  // 2 x floor(0.1 x average bytes per second)

std::vector<uint8_t> ripeti(size_t n, std::vector<uint8_t> motivo) {
  std::vector<uint8_t> d(n);
  for (size_t i = 0; i < n; ++i) d[i] = motivo[i % motivo.size()];
  return d;
}

std::vector<uint8_t> byte16(const std::vector<int16_t>& campioni) {
  std::string s = halvico_test::pcm16(campioni);
  return std::vector<uint8_t>(s.begin(), s.end());
}

int16_t campione(const std::vector<uint8_t>& d, int64_t x) {
  return int16_t(uint16_t(d[size_t(x)] | d[size_t(x) + 1] << 8));
}

class CicliciTest : public halvico_test::SuoniProva {
 protected:
  // The loop alternates 100 and 110, so that from an even start the 8-bit splice point is the
  // start + 3; the attack is all 50 and the tail all 200.
  void SetUp() override {
    SuoniProva::SetUp();
    stato_corsa.pressione_serbatoi_principali = 8;
    s.tensione_batterie = 24;
    s.intervallo_tick_ms = 15;
  }
  void carica_tromba(size_t ciclo, size_t attacco, size_t coda) {
    s.dati_tromba_centro = ripeti(ciclo, {100, 110});
    s.dati_tromba_inizio.assign(attacco, 50);
    s.dati_tromba_fine.assign(coda, 200);
    carica_8bit(s.buffer_tromba, "tromba.wav", s.dati_tromba_centro);
    s.tromba_byte_anticipo = anticipo_44100;
    s.tromba_durata_fine = coda * 1000.0 / 44100;
  }
  void carica_fischio(size_t ciclo, size_t attacco, size_t coda) {
    s.dati_fischio_centro = ripeti(ciclo, {100, 110});
    s.dati_fischio_inizio.assign(attacco, 50);
    s.dati_fischio_fine.assign(coda, 200);
    carica_8bit(s.buffer_fischio, "fischio.wav", s.dati_fischio_centro);
    carica_8bit(s.buffer_fis_bp, "fis_bp.wav", std::vector<uint8_t>(1000, 128));
    s.fischio_byte_anticipo = anticipo_44100;
    s.fischio_durata_fine = coda * 1000.0 / 44100;
  }
  // Calls the horn and whistle control `volte` times; returns the call count at which `fatto`
  // first held (0 when never).
  template <class F>
  int chiama(int volte, F fatto) {
    for (int k = 1; k <= volte; ++k) {
      suoni_tromba_fischio();
      if (fatto()) return k;
    }
    return 0;
  }

  StatoSuoni& s = stato_suoni;
};

// --- start and half-buffer restore -----------------------------------------------------------

TEST_F(CicliciTest, HornStartWritesTheAttackAtTheEndAndPlaysLoopingFromThere) {
  carica_tromba(20000, 12000, 300);
  s.comando_tromba = 1;
  suoni_tromba_fischio();
  EXPECT_EQ(s.tromba_avviata, 1);
  EXPECT_EQ(s.tempo_tromba, 15);
  EXPECT_EQ(cursore(s.buffer_tromba), 8000u);
  EXPECT_EQ(s.buffer_tromba->get_status(), platform::kSoundPlaying | platform::kSoundLooping);
  auto b = contenuto(s.buffer_tromba);
  EXPECT_EQ(b[7999], 110);
  for (size_t i = 8000; i < 20000; ++i) ASSERT_EQ(b[i], 50) << i;
  // The cursor lies before the middle: timer 1 waits for it.
  EXPECT_TRUE(s.Timer_tromba1.enabled());
  EXPECT_FALSE(s.Timer_tromba2.enabled());
  EXPECT_FALSE(s.Timer_tromba3.enabled());
  EXPECT_EQ(s.Timer_tromba1.interval(), 30);
}

TEST_F(CicliciTest, ShortAttackHasTheFirstHalfRestoredAtOnce) {
  carica_tromba(20000, 3000, 300);
  s.buffer_tromba->write(0, std::vector<uint8_t>(9000, 200).data(), 9000);  // an old tail
  s.comando_tromba = 1;
  suoni_tromba_fischio();
  EXPECT_EQ(cursore(s.buffer_tromba), 17000u);
  EXPECT_FALSE(s.Timer_tromba1.enabled());
  EXPECT_TRUE(s.Timer_tromba2.enabled());
  auto b = contenuto(s.buffer_tromba);
  for (size_t i = 0; i < 10000; ++i) ASSERT_EQ(b[i], s.dati_tromba_centro[i]) << i;
}

// Every machine's pair of restore timers puts its loop back, one half at a time, each while the
// cursor plays the other half.
TEST_F(CicliciTest, RestoreTimersRewriteEachHalfWhileTheCursorIsInTheOther) {
  struct Macchina {
    const char* nome;
    buffer_suono StatoSuoni::*buffer;
    dati_suono StatoSuoni::*inizio;
    dati_suono StatoSuoni::*centro;
    platform::Timer StatoSuoni::*timer1;
    platform::Timer StatoSuoni::*timer2;
    void (*evento1)();
    void (*evento2)();
    int intervallo;
  };
  const Macchina macchine[] = {
      {"tromba", &StatoSuoni::buffer_tromba, &StatoSuoni::dati_tromba_inizio,
       &StatoSuoni::dati_tromba_centro, &StatoSuoni::Timer_tromba1, &StatoSuoni::Timer_tromba2,
       Timer_tromba1_Timer, Timer_tromba2_Timer, 30},
      {"fischio", &StatoSuoni::buffer_fischio, &StatoSuoni::dati_fischio_inizio,
       &StatoSuoni::dati_fischio_centro, &StatoSuoni::Timer_fischio1, &StatoSuoni::Timer_fischio2,
       Timer_fischio1_Timer, Timer_fischio2_Timer, 10},
      {"cpa", &StatoSuoni::buffer_cpa, &StatoSuoni::dati_cpa_inizio, &StatoSuoni::dati_cpa_centro,
       &StatoSuoni::Timer_cpa1, &StatoSuoni::Timer_cpa2, Timer_cpa1_Timer, Timer_cpa2_Timer, 30},
      {"compressore1", &StatoSuoni::buffer_compressore1, &StatoSuoni::dati_compressore1_inizio,
       &StatoSuoni::dati_compressore1_centro, &StatoSuoni::Timer_compressori11,
       &StatoSuoni::Timer_compressori12, Timer_compressori11_Timer, Timer_compressori12_Timer, 30},
      {"compressore2", &StatoSuoni::buffer_compressore2, &StatoSuoni::dati_compressore2_inizio,
       &StatoSuoni::dati_compressore2_centro, &StatoSuoni::Timer_compressori21,
       &StatoSuoni::Timer_compressori22, Timer_compressori21_Timer, Timer_compressori22_Timer, 30},
      {"vm", &StatoSuoni::buffer_vm, &StatoSuoni::dati_vm_inizio, &StatoSuoni::dati_vm_centro,
       &StatoSuoni::Timer_vm1, &StatoSuoni::Timer_vm2, Timer_vm1_Timer, Timer_vm2_Timer, 30},
      {"galleria", &StatoSuoni::buffer_galleria, &StatoSuoni::dati_galleria_i,
       &StatoSuoni::dati_galleria, &StatoSuoni::Timer_gall_1, &StatoSuoni::Timer_gall_2,
       Timer_gall_1_Timer, Timer_gall_2_Timer, 30},
  };
  for (const auto& m : macchine) {
    SCOPED_TRACE(m.nome);
    buffer_suono& buffer = s.*(m.buffer);
    dati_suono& centro = s.*(m.centro);
    platform::Timer& t1 = s.*(m.timer1);
    platform::Timer& t2 = s.*(m.timer2);
    EXPECT_EQ(t1.interval(), m.intervallo);
    EXPECT_EQ(t2.interval(), m.intervallo);
    centro = ripeti(4000, {1, 2, 3, 4, 5, 6, 7});
    s.*(m.inizio) = std::vector<uint8_t>(2500, 50);
    carica_8bit(buffer, std::string(m.nome) + ".wav", centro);
    suoni_ciclo_avvia(buffer, s.*(m.inizio), centro, t1, nullptr);
    buffer->write(0, std::vector<uint8_t>(1500, 0xEE).data(), 1500);  // an old tail
    EXPECT_EQ(cursore(buffer), 1500u);
    EXPECT_TRUE(t1.enabled());

    avanza(500);  // cursor at H = 2000: not yet beyond it
    m.evento1();
    EXPECT_TRUE(t1.enabled());
    EXPECT_EQ(contenuto(buffer)[0], 0xEE);

    avanza(1);
    m.evento1();
    EXPECT_FALSE(t1.enabled());
    EXPECT_TRUE(t2.enabled());
    auto b = contenuto(buffer);
    for (size_t i = 0; i < 2000; ++i) ASSERT_EQ(b[i], centro[i]) << i;
    EXPECT_EQ(b[2000], 50);  // the attack's half stays while the cursor plays in it

    m.evento2();  // cursor still in the second half
    EXPECT_TRUE(t2.enabled());
    avanza(1999);  // 4000: wrapped to byte 0
    ASSERT_EQ(cursore(buffer), 0u);
    m.evento2();
    EXPECT_FALSE(t2.enabled());
    EXPECT_EQ(contenuto(buffer), centro);
    buffer.reset();
  }
}

TEST_F(CicliciTest, TimersOnEmptySlotsStopThemselves) {
  std::vector<std::pair<platform::Timer*, void (*)()>> eventi = {
      {&s.Timer_tromba1, Timer_tromba1_Timer},
      {&s.Timer_tromba2, Timer_tromba2_Timer},
      {&s.Timer_tromba3, Timer_tromba3_Timer},
      {&s.Timer_fischio1, Timer_fischio1_Timer},
      {&s.Timer_fischio2, Timer_fischio2_Timer},
      {&s.Timer_fischio3, Timer_fischio3_Timer},
      {&s.Timer_cpa1, Timer_cpa1_Timer},
      {&s.Timer_cpa2, Timer_cpa2_Timer},
      {&s.Timer_cpa3, Timer_cpa3_Timer},
      {&s.Timer_vm1, Timer_vm1_Timer},
      {&s.Timer_vm2, Timer_vm2_Timer},
      {&s.Timer_gall_1, Timer_gall_1_Timer},
      {&s.Timer_gall_2, Timer_gall_2_Timer},
      {&s.Timer_compressori11, Timer_compressori11_Timer},
      {&s.Timer_compressori12, Timer_compressori12_Timer},
      {&s.Timer_compressori21, Timer_compressori21_Timer},
      {&s.Timer_compressori22, Timer_compressori22_Timer}};
  for (auto& [timer, evento] : eventi) {
    timer->set_enabled(true);
    evento();
    EXPECT_FALSE(timer->enabled()) << timer->name();
  }
}

// --- horn and whistle timings ----------------------------------------------------------------

TEST_F(CicliciTest, HornTapSoundsUntil100msThenItsTail) {
  carica_tromba(20000, 12000, 300);
  s.comando_tromba = 1;
  suoni_tromba_fischio();  // 15 ms
  s.comando_tromba = 0;    // key let go after 50 ms
  const int k = chiama(20, [&] { return s.tromba_avviata == 0; });
  EXPECT_EQ(k, 6);  // the 7th call: 105 ms > 100
  EXPECT_EQ(s.tempo_tromba, 105);
  EXPECT_TRUE(s.Timer_tromba3.enabled());
  EXPECT_FALSE(s.Timer_tromba1.enabled());
  EXPECT_FALSE(s.Timer_tromba2.enabled());
  // The buffer plays on through the tail until timer 3 stops it.
  EXPECT_NE(s.buffer_tromba->get_status(), 0u);
  Timer_tromba3_Timer();
  EXPECT_EQ(s.buffer_tromba->get_status(), 0u);
  EXPECT_FALSE(s.Timer_tromba3.enabled());
}

TEST_F(CicliciTest, WhistleNeeds200ms) {
  carica_fischio(20000, 12000, 300);
  s.fischio_attivo = 1;
  suoni_tromba_fischio();
  EXPECT_EQ(s.fischio_avviato, 1);
  s.fischio_attivo = 0;
  const int k = chiama(30, [&] { return s.fischio_avviato == 0; });
  EXPECT_EQ(k, 13);  // 14 calls: 210 ms > 200
  EXPECT_EQ(s.tempo_fischio, 210);
  EXPECT_TRUE(s.Timer_fischio3.enabled());
  EXPECT_FALSE(s.Timer_fischio1.enabled());
  EXPECT_FALSE(s.Timer_fischio2.enabled());
}

TEST_F(CicliciTest, HornStartNeedsAirAndBattery) {
  struct Caso {
    double bar, volt;
    bool parte;
  };
  const Caso casi[] = {{8, 24, true},   {4, 24, false},  {4.01, 24, true},
                       {8, 16, false},  {8, 16.01, true}, {8, 15, false}, {0, 0, false}};
  carica_tromba(20000, 12000, 300);
  for (const auto& c : casi) {
    s.tromba_avviata = 0;
    s.buffer_tromba->stop();
    s.Timer_tromba1.set_enabled(false);
    stato_corsa.pressione_serbatoi_principali = c.bar;
    s.tensione_batterie = c.volt;
    s.comando_tromba = 2;
    suoni_tromba_fischio();
    EXPECT_EQ(s.tromba_avviata, c.parte ? 1 : 0) << c.bar << " bar, " << c.volt << " V";
    EXPECT_EQ(s.buffer_tromba->get_status() != 0, c.parte) << c.bar << " bar, " << c.volt << " V";
  }
}

TEST_F(CicliciTest, HeldHornKeepsSoundingAt15VoltsAndIsReleasedBelow14) {
  carica_tromba(20000, 12000, 300);
  s.comando_tromba = 1;
  suoni_tromba_fischio();
  s.tensione_batterie = 15;
  EXPECT_EQ(chiama(70, [&] { return s.tromba_avviata == 0; }), 0);  // over a second
  s.tensione_batterie = 14;
  EXPECT_EQ(chiama(1, [&] { return s.tromba_avviata == 0; }), 0);
  s.tensione_batterie = 13.9;
  EXPECT_EQ(chiama(1, [&] { return s.tromba_avviata == 0; }), 1);
  EXPECT_TRUE(s.Timer_tromba3.enabled());
}

TEST_F(CicliciTest, WhistleAttenuationsFollowTheReservoirPressure) {
  struct Caso {
    double bar;
    int32_t fischio, fis_bp;
  };
  const Caso casi[] = {{8, 0, 0},       {4, 0, 0},        {3.5, 2000, 1140}, {3, 4000, 360},
                       {2.9, 9000, 480}, {3.3, 2800, 300}, {3.9, 400, 3420},  {3.95, 200, 9000},
                       {0, 9000, 9000}};
  carica_fischio(20000, 12000, 300);
  for (const auto& c : casi) {
    SCOPED_TRACE(c.bar);
    s.fischio_avviato = 0;
    s.buffer_fischio->stop();
    s.buffer_fis_bp->stop();
    stato_corsa.pressione_serbatoi_principali = c.bar;
    s.fischio_attivo = 1;
    suoni_tromba_fischio();
    EXPECT_EQ(s.attenuazione_fischio, c.fischio);
    EXPECT_EQ(s.attenuazione_fis_bp, c.fis_bp);
    EXPECT_EQ(s.buffer_fischio->get_volume(), -c.fischio);
    EXPECT_NE(s.buffer_fischio->get_status(), 0u);
    if (c.fis_bp > 0) {
      EXPECT_EQ(s.buffer_fis_bp->get_volume(), -std::min(c.fis_bp, 10000));
      EXPECT_EQ(s.buffer_fis_bp->get_status(), platform::kSoundPlaying | platform::kSoundLooping);
    } else {
      EXPECT_EQ(s.buffer_fis_bp->get_status(), 0u);
    }
  }
}

TEST_F(CicliciTest, WhistleStopTimerAlsoStopsTheAirRelease) {
  carica_fischio(20000, 12000, 300);
  stato_corsa.pressione_serbatoi_principali = 3;
  s.fischio_attivo = 1;
  suoni_tromba_fischio();
  s.fischio_attivo = 0;
  chiama(20, [&] { return s.fischio_avviato == 0; });
  ASSERT_TRUE(s.Timer_fischio3.enabled());
  EXPECT_NE(s.buffer_fis_bp->get_status(), 0u);
  Timer_fischio3_Timer();
  EXPECT_EQ(s.buffer_fischio->get_status(), 0u);
  EXPECT_EQ(s.buffer_fis_bp->get_status(), 0u);
  EXPECT_FALSE(s.Timer_fischio3.enabled());
}

// --- the tail --------------------------------------------------------------------------------

// The horn's lead shrinks for short blasts: the tail lands 2 x floor(lead / 8) bytes nearer the
// cursor below 200 ms, 2 x floor(lead / 6) below 400 ms.
TEST_F(CicliciTest, HornTailLandsAtTheLeadShortenedByTheBlastLength) {
  struct Caso {
    int32_t tempo;
    int64_t anticipo;
  };
  const Caso casi[] = {{150, 8820 - 2204}, {199, 8820 - 2204}, {200, 8820 - 2940},
                       {300, 8820 - 2940}, {400, 8820},        {500, 8820}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.tempo);
    carica_tromba(20000, 12000, 300);
    s.tromba_avviata = 0;
    s.comando_tromba = 1;
    s.intervallo_tick_ms = 15;
    suoni_tromba_fischio();
    avanza(1000);  // cursor 9000
    s.comando_tromba = 0;
    s.intervallo_tick_ms = c.tempo - 15;
    suoni_tromba_fischio();
    ASSERT_EQ(s.tromba_avviata, 0);
    const int64_t m = 20000 - 2;
    const size_t inizio = size_t((9000 + c.anticipo) % m + 3);  // even start: the crest is 3 on
    auto b = contenuto(s.buffer_tromba);
    EXPECT_NE(b[inizio - 1], 200);
    for (size_t i = inizio; i < inizio + 299; ++i) ASSERT_EQ(b[i], 200) << i;
    // The byte count is the tail's upper bound: its last byte is not written.
    EXPECT_NE(b[inizio + 299], 200);
    EXPECT_EQ(s.Timer_tromba3.interval(), 5);  // R(300 bytes / 44.1 x 2 / 3) = R(4.54)
  }
}

TEST_F(CicliciTest, TailNearTheEndWrapsToTheStartOfTheBuffer) {
  carica_tromba(4000, 1000, 600);
  s.tromba_byte_anticipo = 0;
  s.comando_tromba = 1;
  suoni_tromba_fischio();   // cursor 3000
  avanza(900);              // 3900
  s.comando_tromba = 0;
  s.intervallo_tick_ms = 500;
  suoni_tromba_fischio();   // splice at 3903, 599 bytes: 97 at the end, 502 from byte 0
  auto b = contenuto(s.buffer_tromba);
  for (size_t i = 3903; i < 4000; ++i) ASSERT_EQ(b[i], 200) << i;
  for (size_t i = 0; i < 502; ++i) ASSERT_EQ(b[i], 200) << i;
  EXPECT_NE(b[502], 200);
}

TEST_F(CicliciTest, RestartDuringTheTailBeginsAgainFromTheAttack) {
  carica_tromba(20000, 12000, 300);
  s.comando_tromba = 1;
  suoni_tromba_fischio();
  s.comando_tromba = 0;
  chiama(10, [&] { return s.tromba_avviata == 0; });
  ASSERT_TRUE(s.Timer_tromba3.enabled());
  avanza(3000);
  s.comando_tromba = 1;
  suoni_tromba_fischio();
  EXPECT_FALSE(s.Timer_tromba3.enabled());
  EXPECT_TRUE(s.Timer_tromba1.enabled());
  EXPECT_EQ(cursore(s.buffer_tromba), 8000u);
  EXPECT_EQ(s.tromba_avviata, 1);
}

TEST(PuntoCoda, EightBitsSplicesAtTheCrestAfterTheNextTrough) {
  // Triangle of period 20: troughs at 0, 20, 40 ..., crests at 10, 30, 50 ...
  std::vector<uint8_t> d(402);
  for (size_t i = 0; i < d.size(); ++i) {
    const int f = int(i % 20);
    d[i] = uint8_t(f <= 10 ? 20 * f : 20 * (20 - f));
  }
  struct Caso {
    int64_t cursore, anticipo, atteso;
  };
  const Caso casi[] = {{3, 0, 10},   {13, 0, 30},  {10, 0, 30}, {0, 0, 10},
                       {0, 393, 10}, {395, 0, 10}, {385, 0, 390}, {5, 800, 10}};
  for (const auto& c : casi) {
    EXPECT_EQ(suoni_punto_coda(d, c.cursore, c.anticipo, 8), c.atteso)
        << c.cursore << " + " << c.anticipo;
  }
}

TEST(PuntoCoda, SixteenBitsSplicesOneSampleBeforeTheCrestOfTheNextPositiveHalfWave) {
  // 400 samples of a sine of period 40: crests at samples 10, 50, 90 ...
  const auto d = byte16(halvico_test::sine16(400, 40, 10000));
  EXPECT_EQ(suoni_punto_coda(d, 0, 0, 16), 98);    // first rising point <= 0 is sample 30
  EXPECT_EQ(suoni_punto_coda(d, 60, 0, 16), 98);   // from sample 30: 31 rises, crest 50
  EXPECT_EQ(suoni_punto_coda(d, 100, 0, 16), 178); // from the crest at 50: crest 90
  // Whatever the cursor, the tail begins one sample before a non-negative crest.
  const int64_t m = int64_t(d.size()) - 2;
  std::mt19937 caso(7);
  for (int k = 0; k < 500; ++k) {
    const int64_t c = int64_t(caso() % 2000) * 2;
    const int64_t r = suoni_punto_coda(d, c, anticipo_44100, 16);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, m);
    const int64_t cresta = (r + 2) % m;
    ASSERT_GE(campione(d, cresta), 0) << c;
    ASSERT_GT(campione(d, cresta), campione(d, (cresta + 2) % m)) << c;
  }
}

TEST(PuntoCoda, CrestAtByteZeroWrapsToTheEndOfTheLoop) {
  // Eight samples in the search (the ninth lies beyond m): the crest is sample 0.
  const auto d = byte16({100, 60, 0, -60, -100, -60, 0, 60, 7});
  EXPECT_EQ(suoni_punto_coda(d, 8, 0, 16), 14);
}

TEST(PuntoCoda, OddPositionsStayInsideTheLoop) {
  const auto d = byte16(halvico_test::sine16(101, 25, 8000));  // m = 200
  for (int64_t c = 0; c < 400; ++c) {
    const int32_t r = suoni_punto_coda(d, c, 3, 16);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 200);
  }
  const std::vector<uint8_t> dispari(203, 0);  // m odd
  for (int64_t c = 0; c < 203; ++c) {
    const int32_t r = suoni_punto_coda(dispari, c, 0, 16);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 201);
  }
}

// Silence, a constant level or a wave that never crosses zero has no matching point: the search
// gives up after one round and the tail goes at the start point.
TEST(PuntoCoda, NoMatchSplicesAtTheStartPoint) {
  const std::vector<uint8_t> silenzio8(5000, 128);
  EXPECT_EQ(suoni_punto_coda(silenzio8, 1234, 100, 8), 1334);
  const std::vector<uint8_t> silenzio16(8000, 0);
  EXPECT_EQ(suoni_punto_coda(silenzio16, 4000, 8820, 16), (4000 + 8820) % 7998);
  std::vector<int16_t> positivo(2000);
  for (size_t i = 0; i < positivo.size(); ++i)
    positivo[i] = int16_t(1000 + 500 * std::sin(i * 0.1));
  EXPECT_EQ(suoni_punto_coda(byte16(positivo), 20, 0, 16), 20);
  // Too short to search at all.
  EXPECT_EQ(suoni_punto_coda({1, 2}, 5, 5, 8), 0);
  EXPECT_EQ(suoni_punto_coda({}, 5, 5, 16), 0);
}

// Any loop, any cursor: the splice point lies inside the loop (the sanitizer build watches the
// reads).
TEST(PuntoCoda, RandomLoopsAndCursorsStayInside) {
  std::mt19937 caso(99);
  for (int k = 0; k < 3000; ++k) {
    std::vector<uint8_t> d(caso() % 300);
    const bool piatto = caso() % 4 == 0;
    for (auto& b : d) b = piatto ? 77 : uint8_t(caso());
    const int64_t c = int64_t(caso());
    const int64_t a = int64_t(caso() % 100000);
    const int bit = caso() % 2 ? 16 : 8;
    const int32_t r = suoni_punto_coda(d, c, a, bit);
    const int64_t m = int64_t(d.size()) - 2;
    ASSERT_GE(r, 0);
    if (m > 0) {
      ASSERT_LT(r, m);
    } else {
      ASSERT_EQ(r, 0);
    }
  }
}

TEST_F(CicliciTest, SilentLoopReleaseDoesNotHang) {
  s.dati_tromba_centro.assign(8000, 0);
  s.dati_tromba_inizio.assign(1000, 0);
  s.dati_tromba_fine.assign(500, 0);
  suoni_carica_wav(s.buffer_tromba, scrivi_wav("muto.wav", 1, 22050, 16, std::string(8000, '\0')),
                   0);
  s.tromba_byte_anticipo = 4410;
  s.tromba_durata_fine = 500 * 1000.0 / 44100;
  s.comando_tromba = 1;
  suoni_tromba_fischio();
  s.comando_tromba = 0;
  EXPECT_EQ(chiama(10, [&] { return s.tromba_avviata == 0; }), 6);
  EXPECT_TRUE(s.Timer_tromba3.enabled());
}

TEST(IntervalloFine, TwoThirdsOfTheTailRoundedButNeverBelowOneMillisecond) {
  struct Caso {
    double ms;
    int32_t atteso;
  };
  const Caso casi[] = {{1500, 1000}, {13.605, 9}, {3.75, 2}, {2.25, 2}, {1.5, 1},
                       {0.75, 1},    {0.5, 1},    {0, 1}};
  for (const auto& c : casi) EXPECT_EQ(suoni_intervallo_fine(c.ms), c.atteso) << c.ms;
}

// --- first-raise compressor ------------------------------------------------------------------

TEST_F(CicliciTest, FirstRaiseCompressorRunsAtLeastOneSecondAndPuffsWhileExhausting) {
  s.dati_cpa_centro = ripeti(20000, {100, 110});
  s.dati_cpa_inizio.assign(5000, 50);
  s.dati_cpa_fine.assign(300, 200);
  carica_8bit(s.buffer_cpa, "cpa.wav", s.dati_cpa_centro);
  carica_8bit(s.buffer_cpa_sfiato, "sfiato.wav", std::vector<uint8_t>(100, 150));
  s.cpa_byte_anticipo = anticipo_44100;
  s.cpa_durata_fine = 300 * 1000.0 / 44100;

  s.compressore_ausiliario_in_moto = 1;
  suoni_compressore_primo_alzamento();
  EXPECT_EQ(s.suono_compressore_ausiliario, 1);
  EXPECT_EQ(cursore(s.buffer_cpa), 15000u);
  EXPECT_TRUE(s.Timer_cpa1.enabled());  // no cursor check for this machine
  EXPECT_FALSE(s.Timer_cpa3.enabled());
  EXPECT_EQ(s.buffer_cpa_sfiato->get_status(), 0u);

  // Exhaust: the puff plays once from the start, and again once it has ended.
  s.compressore_ausiliario_in_moto = 2;
  avanza(30);
  suoni_compressore_primo_alzamento();
  EXPECT_EQ(s.buffer_cpa_sfiato->get_status(), platform::kSoundPlaying);
  avanza(100);
  EXPECT_EQ(s.buffer_cpa_sfiato->get_status(), 0u);
  suoni_compressore_primo_alzamento();
  EXPECT_EQ(s.buffer_cpa_sfiato->get_status(), platform::kSoundPlaying);
  EXPECT_EQ(cursore(s.buffer_cpa_sfiato), 0u);

  // Switched off early: it sounds on until more than a second has passed.
  s.compressore_ausiliario_in_moto = 0;
  int chiamate = 0;
  while (s.suono_compressore_ausiliario == 1 && chiamate < 200) {
    suoni_compressore_primo_alzamento();
    ++chiamate;
  }
  EXPECT_EQ(s.durata_suono_compressore_ausiliario, 1005);
  EXPECT_TRUE(s.Timer_cpa3.enabled());
  EXPECT_FALSE(s.Timer_cpa1.enabled());
  EXPECT_FALSE(s.Timer_cpa2.enabled());
  Timer_cpa3_Timer();
  EXPECT_EQ(s.buffer_cpa->get_status(), 0u);
}

TEST_F(CicliciTest, PauseSilencesTheHornAndItsTimers) {
  carica_tromba(20000, 12000, 300);
  s.comando_tromba = 1;
  suoni_tromba_fischio();
  s.Timer_cpa1.set_enabled(true);
  suoni_pausa();
  EXPECT_EQ(s.buffer_tromba->get_status(), 0u);
  EXPECT_FALSE(s.Timer_tromba1.enabled());
  EXPECT_TRUE(s.Timer_cpa1.enabled());
}

// --- the whole scheme in time --------------------------------------------------------------------

// A held horn on a hand-stepped clock: the control runs every 15 ms, due timers fire every 5 ms and
// the mixer plays 44.1 frames per ms. The restore timers replace the attack with the loop within
// the first pass; after the release the tail plays and timer 3 stops the buffer.
TEST_F(CicliciTest, HeldHornInTimeRestoresTheLoopAndStopsAfterTheTail) {
  platform::ManualClock orologio(0);
  // One second of loop; a 30000-byte attack; a 4410-byte (100 ms) tail.
  s.dati_tromba_centro.resize(44100);
  for (size_t i = 0; i < 44100; ++i)
    s.dati_tromba_centro[i] = uint8_t(128 + 60 * std::sin(i * 0.02));
  s.dati_tromba_inizio.assign(30000, 20);
  s.dati_tromba_fine.assign(4410, 240);
  carica_8bit(s.buffer_tromba, "tromba.wav", s.dati_tromba_centro);
  s.tromba_byte_anticipo = anticipo_44100;
  s.tromba_durata_fine = 100;

  int64_t frame = 0;
  int rilascio = -1, fermo = -1;
  s.comando_tromba = 1;
  for (int ms = 0; ms <= 3000; ms += 5) {
    orologio.set_ms(uint32_t(ms));
    platform::run_due_timers();
    if (ms % 15 == 0) {
      if (ms == 2505) s.comando_tromba = 0;
      suoni_tromba_fischio();
      if (rilascio < 0 && s.comando_tromba == 0 && s.tromba_avviata == 0) {
        rilascio = ms;
        EXPECT_EQ(s.Timer_tromba3.interval(), 67);
      }
    }
    // Long before the release the whole buffer holds the loop: no attack is left.
    if (rilascio < 0 && ms == 2400) {
      EXPECT_EQ(contenuto(s.buffer_tromba), s.dati_tromba_centro);
    }
    if (fermo < 0 && s.buffer_tromba->get_status() == 0) fermo = ms;
    const int64_t fino = int64_t(ms + 5) * 441 / 10;
    avanza(int(fino - frame));
    frame = fino;
  }
  EXPECT_EQ(rilascio, 2505);
  // Timer 3 fires 67 ms after the release (within one polling step).
  EXPECT_GE(fermo, rilascio + 67);
  EXPECT_LE(fermo, rilascio + 67 + 5);
  EXPECT_FALSE(s.Timer_tromba3.enabled());
  EXPECT_FALSE(s.Timer_tromba1.enabled());
  EXPECT_FALSE(s.Timer_tromba2.enabled());
}

}  // namespace
