// The E.646's running sounds: the rail joints clicked axle by axle below their zone's speed and
// played as the band's recording at or above it, the points, the queues forgotten when the train
// is moved back, a recording missing from the folder that stays silent, and the motor tone written
// ahead of the motor buffer's cursor with its harmonics and its pitch following the speed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "sound/suoni_linea.h"
#include "support/linea_memoria.h"
#include "support/suoni_file.h"
#include "support/suoni_prova.h"
#include "support/wav.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e646/e646.h"

namespace {

// The recordings' rate, and the file endings of the speed bands from the lowest.
constexpr int rate = 11025;
const std::vector<std::string> bande = {"_5",  "_10", "_15",  "_20",  "_25",  "_35",  "_45",
                                        "_60", "_75", "_95", "_120", "_150", "_185", "_225"};

using halvico_test::wav_image;
using halvico_test::treno_a;
using halvico_test::metti_oggetto;

// Recordings whose sizes tell which file played: points n and joint n at band b are
// (n x 1000 + band index x 10) samples long, the single joint click 500 x n samples. Number 3 has
// no recordings at all.
class SuoniMarciaE646 : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    stato_e646.reset();
    halvico_test::linea_vuota(5000);
    stato_corsa.cartella_programma = cartella.path();
    for (const std::string n : {"1", "2"}) {
      const int k = std::stoi(n);
      for (const char* tipo : {"scambi_", "rotaie_giunzioni_"})
        for (size_t b = 0; b < bande.size(); ++b) scrivi(tipo + n + bande[b], registrazione(k, int(b)));
      scrivi("rotaie_giunzioni_" + n + "_0", 500 * k);
    }
  }
  void TearDown() override {
    stato_e646.reset();
    SuoniProva::TearDown();
  }
  // Points and joint n at band b: n x 1000 + band index x 10 samples.
  static int registrazione(int n, int banda) { return n * 1000 + banda * 10; }
  // A recording of the family of `campioni` 16-bit samples.
  void scrivi(const std::string& nome, int campioni) {
    const std::string pcm(size_t(2 * campioni), '\x10');
    cartella.write("646/suoni/646_" + nome + ".wav", wav_image(1, rate, 16, pcm));
  }
  static int campioni_in(const buffer_suono& b) {
    return b ? int(b->get_caps().buffer_bytes) / 2 : 0;
  }
  // The train at `posizione` (m) at `kmh`, and one pass of the points and rail-joint sounds.
  static void passo(double posizione, double kmh) {
    stato_corsa.velocita_treno = kmh / 3.6;
    treno_a(posizione);
    e646::suoni_scambi();
    e646::suoni_rotaie_giunzioni();
  }
};

TEST_F(SuoniMarciaE646, BelowTheZoneSpeedEachAxleClicksQuieterAndLowered) {
  // A zone of 40 km/h passed at 39: the first axle at once at full volume, then the five others of
  // the three bogies 2.85, 2.35, 2.85, 2.35 and 2.85 m apart; the second source (a zone reached
  // while the first is busy) follows the first four axles.
  struct {
    int sorgente;
    std::vector<double> assi;
    std::vector<int32_t> attenuazioni;
    double taglio;
  } casi[] = {{0, {2.85, 5.2, 8.05, 10.4, 13.25}, {300, 700, 1100, 1500, 2000}, 22},
              {1, {2.6, 8.5, 11.1}, {400, 1000, 1400}, 20}};
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << "source " << c.sorgente + 1);
    stato_e646.reset();
    stato_mezzo.scambi_ricerca = 0;
    stato_mezzo.tipo_rotaie = stato_mezzo.tipo_rotaie_successivo_tipo = 0;
    if (c.sorgente == 1) {
      stato_mezzo.tipo_rotaie = 2;
      stato_mezzo.tipo_rotaie_zona_inizio = 1100;
      stato_mezzo.tipo_rotaie_zona_velocita = 40;
    }
    halvico_test::linea_vuota(5000);
    const double x0 = 1000;
    metti_oggetto(20, 51, 1, 40, 0, 0);
    passo(x0 - 10, 39);
    passo(x0, 39);
    const buffer_suono& b = c.sorgente == 0 ? stato_suoni.buffer_giunzioni1 : stato_suoni.buffer_giunzioni2;
    ASSERT_TRUE(b);
    EXPECT_EQ(campioni_in(b), 500);
    EXPECT_EQ(b->get_volume(), 0);
    const double v = 39 / 3.6;
    for (size_t a = 0; a < c.assi.size(); ++a) {
      passo(x0 + c.assi[a] - 0.01, 39);
      EXPECT_EQ(b->get_volume(), a == 0 ? 0 : -c.attenuazioni[a - 1]) << "before axle " << a + 2;
      passo(x0 + c.assi[a] + 0.01, 39);
      EXPECT_EQ(b->get_volume(), -c.attenuazioni[a]) << "axle " << a + 2;
      EXPECT_EQ(b->get_frequency(), uint32_t(std::nearbyint((1 - v / 340) * rate)));
      EXPECT_NE(b->get_status(), 0u);
    }
    passo(x0 + c.taglio - 0.5, 39);
    EXPECT_NE(b->get_status(), 0u);
    passo(x0 + c.taglio + 0.5, 39);
    EXPECT_EQ(b->get_status(), 0u);
    EXPECT_EQ(c.sorgente == 0 ? stato_mezzo.tipo_rotaie : stato_mezzo.tipo_rotaie_successivo_tipo, 0);
    EXPECT_EQ(c.sorgente == 0 ? stato_e646.giunzioni_attive_1 : stato_e646.giunzioni_attive_2, 0);
  }
}

TEST_F(SuoniMarciaE646, AtTheZoneSpeedTheBandRecordingPlaysOnceAndUsesTheZoneUp) {
  metti_oggetto(20, 51, 2, 40, 0, 0);
  passo(990, 40);
  passo(1000, 40);
  // 40 km/h lies in the band of 35.
  EXPECT_EQ(campioni_in(stato_suoni.buffer_giunzioni1), registrazione(2, 5));
  EXPECT_EQ(stato_e646.giunzioni_banda_1, 1);
  avanza(100000);
  passo(1001, 40);
  EXPECT_EQ(stato_e646.giunzioni_attive_1, 0);
  EXPECT_EQ(stato_mezzo.tipo_rotaie, 0);
}

TEST_F(SuoniMarciaE646, AThirdPointsObjectIsIgnoredAndMovingBackForgetsTheQueues) {
  metti_oggetto(4, 50, 1, 0, 0, 10);
  metti_oggetto(4, 50, 2, 0, 0, 20);
  metti_oggetto(4, 50, 1, 0, 0, 30);
  metti_oggetto(4, 51, 1, 0, 0, 40);
  passo(176, 80);
  EXPECT_EQ(stato_mezzo.scambi_tipo, (std::array<int32_t, 2>{1, 2}));
  EXPECT_EQ(stato_mezzo.scambi_posizione, (std::array<int32_t, 2>{210, 220}));
  EXPECT_EQ(stato_mezzo.tipo_rotaie, 1);
  // More than 150 m back: everything queued lies too far ahead and is forgotten.
  passo(40, 80);
  EXPECT_EQ(stato_mezzo.scambi_tipo, (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(stato_mezzo.tipo_rotaie, 0);
}

TEST_F(SuoniMarciaE646, PointsPlayInTheirBand) {
  metti_oggetto(4, 50, 2, 0, 0, 10);
  passo(176, 96);
  passo(211, 96);
  EXPECT_EQ(campioni_in(stato_suoni.buffer_scambi), registrazione(2, 9));  // "_95"
  EXPECT_NE(stato_suoni.buffer_scambi->get_status(), 0u);
  EXPECT_EQ(stato_suoni.buffer_scambi->get_volume(), 0);
}

TEST_F(SuoniMarciaE646, ARecordingMissingFromTheFolderStaysSilentAndTheRunGoesOn) {
  metti_oggetto(4, 50, 3, 0, 0, 10);   // points 3: no file
  metti_oggetto(4, 51, 3, 40, 0, 20);  // joint 3: no click file
  metti_oggetto(6, 51, 3, 0, 0, 0);    // joint 3: no band recording
  passo(176, 30);
  passo(221, 30);
  EXPECT_FALSE(stato_suoni.buffer_scambi);
  EXPECT_EQ(stato_mezzo.tipo_rotaie, 0);
  EXPECT_EQ(stato_e646.giunzioni_attive_1, 0);
  passo(276, 30);
  passo(301, 30);
  EXPECT_EQ(stato_mezzo.tipo_rotaie, 0);
  EXPECT_EQ(stato_e646.giunzioni_attive_1, 0);
  // The next joint that has its files plays.
  metti_oggetto(8, 51, 1, 0, 0, 0);
  passo(376, 30);
  passo(401, 30);
  EXPECT_EQ(campioni_in(stato_suoni.buffer_giunzioni1), registrazione(1, 4));
}

TEST_F(SuoniMarciaE646, TheScenarioLoadListsEveryMissingPointsAndJointRecording) {
  stato_linea.scenario.mezzo_di_trazione = "646";
  metti_oggetto(4, 50, 1, 0, 0, 10);
  metti_oggetto(5, 50, 3, 0, 0, 10);   // no recordings
  metti_oggetto(6, 51, 2, 40, 0, 0);
  metti_oggetto(7, 51, 3, 40, 0, 0);   // no recordings, no click
  metti_oggetto(8, 50, 3, 0, 0, 10);   // listed once
  std::vector<std::string> attesi;
  const std::string c = cartella.path() + "\\646\\suoni\\646_";
  for (const char* nome : {"scambi_3", "rotaie_giunzioni_3"})
    for (const std::string& b : bande) attesi.push_back(c + nome + b + ".wav");
  attesi.push_back(c + "rotaie_giunzioni_3_0.wav");
  EXPECT_EQ(suoni_scenario_mancanti(), attesi);
}

// --------------------------------------------------------------------------- motor tone

class MotoriE646 : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    stato_e646.reset();
  }
  void TearDown() override {
    stato_e646.reset();
    SuoniProva::TearDown();
  }
  // A one-second 16-bit motor buffer at `frequenza` Hz through the loader's motor step.
  void carica(int frequenza) {
    comune::carica_motori(
        scrivi_wav("motori.wav", 1, frequenza, 16, std::string(size_t(2 * frequenza), '\0')));
  }
  // One call with the writer at 0 and the cursor at `cursore`, at v m/s.
  static void scrivi(double v, uint32_t cursore = 0) {
    stato_e646.posizione_scrittura_motori = 0;
    stato_suoni.buffer_motori->set_current_position(cursore);
    stato_corsa.velocita_treno = v;
    e646::suoni_motori();
  }
  static halvico_test::SuonoFile suono() {
    halvico_test::SuonoFile f;
    f.formato = stato_suoni.buffer_motori->get_format();
    const std::vector<uint8_t> b = contenuto(stato_suoni.buffer_motori);
    for (size_t k = 0; k + 1 < b.size(); k += 2) f.campioni.push_back(int16_t(uint16_t(b[k] | b[k + 1] << 8)));
    return f;
  }
};

TEST_F(MotoriE646, HarmonicWeightsAndAmplitudeFollowTheSpeed) {
  carica(22050);
  struct {
    double kmh;
    double ampiezza, quarta, seconda;
  } casi[] = {{0, 0, 0, 0},          {2.5, 0.4, 0, 0},       {16, 0.8, 0.4, 0},
              {13.5, 0.8, 0.2, 0},   {19, 0.8, 0.2, 0},      {43, 0.8, 0, 0.125},
              {35.5, 0.8, 0, 0.125}, {56, 0.8, 0, 0.125},    {63, 0.8, 0, 0.125},
              {50, 0.8, 0, 0},       {80, 0.8, 0, 0}};
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.kmh << " km/h");
    scrivi(c.kmh / 3.6);
    const StatoE646& e = stato_e646;
    EXPECT_NEAR(e.ampiezza_motori, c.ampiezza, 1e-9);
    EXPECT_NEAR(e.peso_quarta_armonica, c.quarta, 1e-9);
    EXPECT_NEAR(e.peso_seconda_armonica, c.seconda, 1e-9);
    const double s = c.kmh / 3.6;
    EXPECT_NEAR(e.pesi_armoniche[0], std::max(0.0, 1 - s / 60), 1e-12);
    EXPECT_NEAR(e.pesi_armoniche[3], std::max(0.0, 1 - s / 15), 1e-12);
  }
  // At a standstill the tone is silent.
  scrivi(0);
  for (int16_t x : suono().campioni) ASSERT_EQ(x, 0);
}

TEST_F(MotoriE646, TheWriterKeepsItsLeadAndCatchesUpWhenOvertaken) {
  carica(22050);  // S = 44100 bytes, lead 2 x 6615 = 13230
  StatoE646& e = stato_e646;
  stato_corsa.velocita_treno = 10;
  struct {
    uint32_t cursore;
    int32_t scrittura, scrittura_dopo;
  } casi[] = {{0, 0, 13230},
              {1000, 13230, 14230},
              {20000, 14230, 14230 + 5770 + 13230},
              {100, 40000, (40000 + 35280) % 44100}};  // at most 80 % of the buffer
  for (const auto& c : casi) {
    stato_suoni.buffer_motori->set_current_position(c.cursore);
    e.posizione_scrittura_motori = c.scrittura;
    e646::suoni_motori();
    EXPECT_EQ(e.posizione_scrittura_motori, c.scrittura_dopo) << c.cursore << " " << c.scrittura;
  }
}

TEST_F(MotoriE646, TheFundamentalRisesAbout18HzPerMetreASecondWhateverTheRate) {
  for (int frequenza : {11025, 22050}) {
    carica(frequenza);
    for (double v : {5.0, 10.0, 20.0, 30.0}) {
      SCOPED_TRACE(testing::Message() << frequenza << " Hz, " << v << " m/s");
      scrivi(v, 0);
      const halvico_test::SuonoFile f = suono();
      const double atteso = v * 11025 / (96 * 2 * M_PI);
      EXPECT_NEAR(halvico_test::piu_forte(f, 0, f.campione(0.25), 40, 800), atteso, 2.0);
      // Loud, never clipped.
      int16_t picco = 0;
      for (size_t i = 0; i < f.campione(0.25); ++i) picco = std::max<int16_t>(picco, int16_t(std::abs(f.campioni[i])));
      EXPECT_GT(picco, 10000);
      EXPECT_LT(picco, 32767);
    }
  }
}

TEST_F(MotoriE646, AtTheGearResonanceThePeakStaysInsideTheSampleRange) {
  carica(22050);
  // 16 km/h: four odd harmonics nearly whole and the fourth at 0.4.
  scrivi(16 / 3.6);
  const halvico_test::SuonoFile f = suono();
  int picco = 0;
  for (size_t i = 0; i < f.campione(0.25); ++i) picco = std::max(picco, std::abs(int(f.campioni[i])));
  EXPECT_LE(picco, 32767);
  EXPECT_GT(picco, 20000);
  // Between the samples no wrap: neighbouring samples never jump by half the range.
  for (size_t i = 1; i < f.campione(0.25); ++i)
    ASSERT_LT(std::abs(int(f.campioni[i]) - int(f.campioni[i - 1])), 16384) << i;
}

}  // namespace
