// The E.444R's running sounds: the speed bands of the recordings, the points and rail-joint objects
// picked up as the train reaches their sections and played as it passes them, and the motor whine
// written ahead of the motor buffer's play cursor, its pitch following the speed.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "support/linea_memoria.h"
#include "support/suoni_prova.h"
#include "support/wav.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

using halvico_test::metti_oggetto;
using halvico_test::treno_a;
using halvico_test::wav_image;

constexpr int rate = 11025;
constexpr const char* bande[] = {"_5",  "_10", "_15",  "_20",  "_25",  "_35",  "_45",
                                 "_60", "_75", "_95", "_120", "_150", "_185", "_225"};

TEST(FasceVelocitaE444r, AnExactLimitTakesTheLowerBand) {
  struct {
    double kmh;
    const char* suffisso;
  } casi[] = {{0, "_5.wav"},       {10, "_5.wav"},    {10.01, "_10.wav"}, {15, "_10.wav"},
              {59.9, "_45.wav"},   {60.1, "_60.wav"}, {130, "_120.wav"},  {225, "_185.wav"},
              {225.1, "_225.wav"}, {400, "_225.wav"}};
  for (const auto& c : casi)
    EXPECT_EQ(comune::suffisso_fascia_velocita(c.kmh / 3.6), c.suffisso) << c.kmh << " km/h";
}

TEST(VolumeMotoriE444r, FollowsTheTractiveEffortInEitherDirection) {
  struct {
    double forza;
    int32_t volume;
  } casi[] = {{0, -9990},        {99.9, -9990},   {100, -2199},     {-100, -2199},
              {214469, -770},    {-214469, -770}, {285000, -300},   {500000, -300}};
  for (const auto& c : casi) EXPECT_EQ(e444r::volume_motori(c.forza), c.volume) << c.forza << " N";
}

// The running sounds on a line in memory, with recordings whose sizes tell which file played:
// points n and joint n at band b are (n x 1000 + band index x 10) samples long, the joint clicks
// 500 x n samples.
class SuoniMarciaE444r : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    halvico_test::linea_vuota(5000);
    stato_corsa.cartella_programma = cartella.path();
    for (int n = 1; n <= 3; ++n) {
      for (int b = 0; b < 14; ++b) {
        scrivi("scambi_" + std::to_string(n) + bande[b], campioni_registrazione(n, b));
        scrivi("rotaie_giunzioni_" + std::to_string(n) + bande[b], campioni_registrazione(n, b));
      }
      scrivi("rotaie_giunzioni_" + std::to_string(n) + "_0", 500 * n);
    }
  }
  static int campioni_registrazione(int n, int banda) { return n * 1000 + banda * 10; }
  void scrivi(const std::string& nome, int campioni) {
    cartella.write("444r/suoni/444_" + nome + ".wav",
                   wav_image(1, rate, 16, std::string(size_t(2 * campioni), '\x10')));
  }
  static int campioni_in(const buffer_suono& b) { return b ? int(b->get_caps().buffer_bytes / 2) : 0; }
  static void passo(double posizione, double kmh) {
    treno_a(posizione);
    stato_corsa.velocita_treno = kmh / 3.6;
    e444r::suoni_scambi();
    e444r::suoni_rotaie_giunzioni();
  }
};

TEST_F(SuoniMarciaE444r, TwoPointsOfASectionFillBothEntriesAndPassingBothPlaysTheSecond) {
  metti_oggetto(4, 50, 1, 0, 0, 10);
  metti_oggetto(4, 50, 2, 0, 0, 20);
  metti_oggetto(4, 50, 3, 0, 0, 30);  // no entry left: ignored
  passo(170, 60);  // section 3: nothing yet
  EXPECT_EQ(stato_mezzo.scambi_tipo, (std::array<int32_t, 2>{0, 0}));
  passo(176, 60);  // rounds to section 4
  EXPECT_EQ(stato_mezzo.scambi_tipo, (std::array<int32_t, 2>{1, 2}));
  EXPECT_EQ(stato_mezzo.scambi_posizione, (std::array<int32_t, 2>{210, 220}));
  passo(209, 60);
  EXPECT_FALSE(stato_suoni.buffer_scambi);
  passo(221, 60);  // both passed in one call: the second plays
  EXPECT_EQ(stato_mezzo.scambi_tipo, (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(campioni_in(stato_suoni.buffer_scambi), campioni_registrazione(2, 6));  // "_45"
  EXPECT_NE(stato_suoni.buffer_scambi->get_status(), 0u);
}

TEST_F(SuoniMarciaE444r, PointsPlayInTheSpeedBandAndQuietenBelow15KmH) {
  struct {
    double kmh;
    int banda;
    int32_t volume;
  } casi[] = {{225, 12, 0}, {20, 2, 0}, {15, 1, 0}, {10, 0, -926}, {1.9, 0, -9990}};
  int sezione = 2;
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.kmh << " km/h");
    metti_oggetto(sezione, 50, 1, 0, 0, 5);
    passo(sezione * 50 - 20, c.kmh);
    passo(sezione * 50 + 6, c.kmh);
    EXPECT_EQ(campioni_in(stato_suoni.buffer_scambi), campioni_registrazione(1, c.banda));
    EXPECT_EQ(stato_suoni.buffer_scambi->get_volume(), c.volume);
    sezione += 3;
  }
}

TEST_F(SuoniMarciaE444r, AfterMovingBackTheNextSectionIsReadAgainAndFarEntriesAreDropped) {
  metti_oggetto(5, 50, 1, 0, 0, 0);
  passo(200, 30);  // section 4
  passo(240, 30);  // section 5 picked up: points at 250
  EXPECT_EQ(stato_mezzo.scambi_tipo[0], 1);
  // Back to section 2: the points lie more than 150 m ahead and are dropped.
  passo(99, 30);
  EXPECT_EQ(stato_mezzo.scambi_tipo[0], 0);
  EXPECT_EQ(stato_mezzo.scambi_posizione[0], 0);
  EXPECT_EQ(stato_mezzo.scambi_ricerca, 2);
  // Forward again: section 3, 4, 5 are each read when reached, so the points come back.
  metti_oggetto(3, 50, 2, 0, 0, 20);
  passo(150, 30);
  EXPECT_EQ(stato_mezzo.scambi_tipo[0], 2);
  EXPECT_EQ(stato_mezzo.scambi_posizione[0], 170);
  passo(151, 30);
  passo(240, 30);  // the points at 170 play, those of section 5 wait in the second entry
  EXPECT_EQ(stato_mezzo.scambi_tipo, (std::array<int32_t, 2>{0, 1}));
  EXPECT_EQ(stato_mezzo.scambi_posizione[1], 250);
}

TEST_F(SuoniMarciaE444r, BelowItsSpeedAJointClicksAtEachAxleQuieterAndLower) {
  struct {
    int canale;
    double assi[3];
  } casi[] = {{0, {2.6, 9.0, 11.6}}, {1, {2.6, 8.5, 11.1}}};
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << "channel " << c.canale + 1);
    stato_suoni.canali_giunzioni = {};
    stato_mezzo.scambi_ricerca = 0;
    stato_mezzo.tipo_rotaie = stato_mezzo.tipo_rotaie_successivo_tipo = 0;
    // Channel 1 busy with a joint still ahead when channel 2 is tried.
    if (c.canale == 1) {
      stato_mezzo.tipo_rotaie = 3;
      stato_mezzo.tipo_rotaie_zona_inizio = 1100;
      stato_mezzo.tipo_rotaie_zona_velocita = 80;
    }
    const double x0 = 1000;
    halvico_test::linea_vuota(5000);
    metti_oggetto(20, 51, 2, 80, 0, 0);  // joint 2 at 1000 m, clicks below 80 km/h
    passo(x0 - 10, 50);
    passo(x0, 50);
    const buffer_suono& b = c.canale == 0 ? stato_suoni.buffer_giunzioni1 : stato_suoni.buffer_giunzioni2;
    ASSERT_TRUE(b);
    EXPECT_EQ(campioni_in(b), 1000);  // the single click of joint 2
    EXPECT_EQ(b->get_volume(), 0);
    const double v = 50 / 3.6;
    const int attenuazioni[3] = {400, 1000, 1400};
    for (int a = 0; a < 3; ++a) {
      passo(x0 + c.assi[a] - 0.01, 50);
      EXPECT_EQ(b->get_volume(), a == 0 ? 0 : -attenuazioni[a - 1]) << "before axle " << a + 2;
      passo(x0 + c.assi[a] + 0.01, 50);
      EXPECT_EQ(b->get_volume(), -attenuazioni[a]) << "axle " << a + 2;
      EXPECT_EQ(b->get_frequency(), uint32_t(std::nearbyint((1 - v / 340) * rate)));
      EXPECT_NE(b->get_status(), 0u);
    }
    // Past 20 m the click stops and the channel frees its entry.
    passo(x0 + 20.5, 50);
    EXPECT_EQ(b->get_status(), 0u);
    EXPECT_EQ(stato_suoni.canali_giunzioni[size_t(c.canale)].attivo, 0);
    EXPECT_EQ(c.canale == 0 ? stato_mezzo.tipo_rotaie : stato_mezzo.tipo_rotaie_successivo_tipo, 0);
  }
}

TEST_F(SuoniMarciaE444r, AtOrAboveItsSpeedAJointPlaysTheRecordingOfItsBand) {
  metti_oggetto(20, 51, 1, 0, 0, 0);  // speed 0: always the recording
  passo(990, 5);
  passo(1000, 5);
  EXPECT_EQ(campioni_in(stato_suoni.buffer_giunzioni1), campioni_registrazione(1, 0));
  EXPECT_EQ(stato_suoni.canali_giunzioni[0].registrazione, 1);
  EXPECT_EQ(stato_suoni.buffer_giunzioni1->get_volume(), 0);
  passo(1000.5, 4);
  EXPECT_EQ(stato_suoni.buffer_giunzioni1->get_volume(), -278);  // round((4 - 5) / 3.6 x 1000)
  passo(1001, 1);
  EXPECT_EQ(stato_suoni.buffer_giunzioni1->get_volume(), -9990);
  // When the recording has played out the channel is free again.
  avanza(100000);
  passo(1002, 1);
  EXPECT_EQ(stato_suoni.canali_giunzioni[0].attivo, 0);
  EXPECT_EQ(stato_mezzo.tipo_rotaie, 0);
}

TEST_F(SuoniMarciaE444r, AThirdJointWaitsUntilTheNextJointObjectIsPickedUp) {
  metti_oggetto(20, 51, 1, 0, 0, 0);
  metti_oggetto(20, 51, 2, 0, 0, 10);
  metti_oggetto(20, 51, 3, 0, 0, 20);
  passo(980, 60);
  EXPECT_EQ(stato_mezzo.tipo_rotaie, 1);
  EXPECT_EQ(stato_mezzo.tipo_rotaie_successivo_tipo, 2);
  EXPECT_EQ(stato_mezzo.tipo_rotaie_in_attesa_tipo, 3);
  EXPECT_EQ(stato_mezzo.tipo_rotaie_in_attesa_inizio, 1020);
  // Channel 1 plays and frees its entry; the waiting joint stays where it is...
  passo(1000, 60);
  avanza(100000);
  passo(1001, 60);
  EXPECT_EQ(stato_mezzo.tipo_rotaie, 0);
  EXPECT_EQ(stato_mezzo.tipo_rotaie_in_attesa_tipo, 3);
  // ... until the next joint object is picked up: it moves to channel 1, the new one to the next
  // free place.
  metti_oggetto(21, 51, 1, 0, 0, 40);
  passo(1040, 60);
  EXPECT_EQ(stato_mezzo.tipo_rotaie, 3);
  EXPECT_EQ(stato_mezzo.tipo_rotaie_zona_inizio, 1020);
  EXPECT_EQ(stato_mezzo.tipo_rotaie_in_attesa_tipo, 1);
}

TEST_F(SuoniMarciaE444r, ASquealZoneIsRecordedForTheSquealSound) {
  metti_oggetto(10, 52, 4, 200, 30, 15, 60);
  passo(480, 40);
  EXPECT_EQ(stato_mezzo.stridio_numero, 4);
  EXPECT_EQ(stato_mezzo.stridio_zona, (std::array<int32_t, 2>{515, 200}));
  EXPECT_DOUBLE_EQ(stato_mezzo.stridio_velocita[0], 60 / 3.6);
  EXPECT_DOUBLE_EQ(stato_mezzo.stridio_velocita[1], 30 / 3.6);
}

// --------------------------------------------------------------------------- motor whine

class MotoriE444r : public halvico_test::SuoniProva {
 protected:
  // A motor buffer of `n` samples (one second when not given) at `frequenza` Hz, as the loader
  // leaves it.
  void carica_motori(int frequenza, int n = 0) {
    StatoSuoni& s = stato_suoni;
    if (n == 0) n = frequenza;
    const std::string p = scrivi_wav("motori.wav", 1, frequenza, 16, std::string(size_t(2 * n), '\0'));
    suoni_carica_wav(s.buffer_motori, p, 0);
    s.motori_byte_buffer = 2 * n;
    s.motori_byte_anticipo = 2 * int32_t(0.15 * 2 * frequenza);
    s.motori_frequenza = frequenza;
    s.dati_motori.assign(size_t(s.motori_byte_buffer), 0);
  }
  static std::vector<double> campioni(int da, int n) {
    std::vector<uint8_t> b = contenuto(stato_suoni.buffer_motori);
    std::vector<double> c;
    for (int i = 0; i < n; ++i) {
      const size_t k = size_t(2 * ((da + i) % int(b.size() / 2)));
      c.push_back(int16_t(uint16_t(b[k] | (b[k + 1] << 8))));
    }
    return c;
  }
};

TEST_F(MotoriE444r, BlockSizesFollowTheCursorAndWrapAtTheEnd) {
  carica_motori(22050);  // S = 44100, A = 13230
  StatoSuoni& s = stato_suoni;
  stato_corsa.velocita_treno = 10;
  struct {
    uint32_t cursore;         // play cursor before the call
    int32_t scrittura;        // W before the call
    int32_t scrittura_dopo;   // W after
  } casi[] = {
      {0, 0, 13230},           // first call: A bytes at 0
      {0, 13230, 13230},       // exactly A ahead, the cursor still: nothing to write
      {0, 13230, 13230},       // and again: no block written afresh ahead of a still cursor
      {1000, 13230, 14230},    // the cursor moved 1000 bytes: 1000 more
      {20000, 14230, 33230},   // overtaken: |P - W| + A = 5770 + 13230
      {40000, 35000, 35000 + 13230 + 5000 - 44100},  // wraps past the end
      {100, 40000, (40000 + 35280) % 44100},         // overtaken far: at most 0.8 S = 35280
  };
  for (const auto& c : casi) {
    s.buffer_motori->set_current_position(c.cursore);
    s.motori_posizione_scrittura = c.scrittura;
    e444r::suoni_motori();
    EXPECT_EQ(s.motori_posizione_scrittura, c.scrittura_dopo) << "cursor " << c.cursore << " W " << c.scrittura;
  }
  // 0.8 of a 44106-byte buffer is 35284.8: 35285 bytes, made even.
  carica_motori(22050, 22053);
  s.buffer_motori->set_current_position(100);
  s.motori_posizione_scrittura = 40000;
  e444r::suoni_motori();
  EXPECT_EQ(s.motori_posizione_scrittura, 40000 + 35286 - 44106);
}

TEST_F(MotoriE444r, SilenceBelow2MetresASecondFullWaveFrom3) {
  carica_motori(22050);
  struct {
    double v;
    double picco_min, picco_max;
  } casi[] = {{-1.9, 0, 0}, {1.99, 0, 0}, {2.5, 0.25 * 32700 * 0.8, 0.25 * 32700},
              {3, 0.5 * 32700 * 0.8, 0.5 * 32700}, {-5, 0.5 * 32700 * 0.8, 0.5 * 32700}};
  for (const auto& c : casi) {
    stato_suoni.motori_posizione_scrittura = 0;
    stato_suoni.buffer_motori->set_current_position(0);
    stato_corsa.velocita_treno = c.v;
    e444r::suoni_motori();
    double picco = 0;
    for (double x : campioni(0, 13230 / 2)) picco = std::max(picco, std::fabs(x));
    EXPECT_GE(picco, c.picco_min) << c.v << " m/s";
    EXPECT_LE(picco, c.picco_max) << c.v << " m/s";
  }
}

// The strongest frequency between 2 and 600 Hz of a block, by a 1 Hz-step DFT.
double frequenza_dominante(const std::vector<double>& x, double frequenza) {
  double migliore = 0, potenza_migliore = -1;
  for (double f = 2; f <= 600; f += 1) {
    std::complex<double> somma = 0;
    for (size_t i = 0; i < x.size(); ++i)
      somma += x[i] * std::polar(1.0, -2 * M_PI * f * double(i) / frequenza);
    if (std::norm(somma) > potenza_migliore) {
      potenza_migliore = std::norm(somma);
      migliore = f;
    }
  }
  return migliore;
}

TEST_F(MotoriE444r, TheHumRisesWithSpeedWhateverTheFileRate) {
  for (int frequenza : {11025, 22050}) {
    carica_motori(frequenza);
    double precedente = 0;
    for (double v : {5.0, 10.0, 20.0, 28.0, 40.0}) {
      SCOPED_TRACE(testing::Message() << frequenza << " Hz, " << v << " m/s");
      stato_suoni.motori_posizione_scrittura = 0;
      stato_suoni.buffer_motori->set_current_position(0);
      stato_corsa.velocita_treno = v;
      e444r::suoni_motori();
      const double f = frequenza_dominante(campioni(0, int(0.185 * frequenza)), frequenza);
      EXPECT_NEAR(f, v * 11025 / (300 * 2 * M_PI), 4.0 + 0.02 * f);  // about 5.85 Hz per m/s
      EXPECT_GT(f, precedente);
      precedente = f;
    }
  }
}

}  // namespace
