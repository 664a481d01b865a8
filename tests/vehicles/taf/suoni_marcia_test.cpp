// The TAF's track sounds from its own files: the points in the speed band of the passage, quieter
// below 15 km/h; the rail joints on their two sources, played from a band file at or above the
// joint's speed and below it as hits at the leading car's four axles, the first source's and the
// second's quieter repeats and their different cut; a number without its files silent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "support/linea_memoria.h"
#include "support/suoni_prova.h"
#include "support/suoni_taf_prova.h"
#include "vehicles/taf/taf.h"

namespace {

using halvico_test::metti_oggetto;

class SuoniMarciaTaf : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    halvico_test::linea_vuota(5000);
    halvico_test::carica_suoni_taf_prova(cartella);
  }
  static void passo(double posizione, double kmh) {
    halvico_test::treno_a(posizione);
    stato_corsa.velocita_treno = kmh / 3.6;
    taf::suoni_scambi();
    taf::suoni_rotaie_giunzioni();
  }
  // The bytes of the file a slot holds: 2000 + 100 x the band's index for a band file.
  static int byte_in(const buffer_suono& b) { return b ? int(b->get_caps().buffer_bytes) : 0; }
  static int banda(int k) { return 2000 + 100 * k; }
};

TEST_F(SuoniMarciaTaf, PointsPlayTheirSpeedBandsFileAndQuietenBelow15KmH) {
  struct {
    double kmh;
    int banda;
    int32_t volume;
  } casi[] = {{62, 7, 0}, {8, 0, -1296}, {1, 0, -9990}, {230, 13, 0}};
  int sezione = 2;
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.kmh << " km/h");
    metti_oggetto(sezione, 50, 2, 0, 0, 5);
    passo(sezione * 50 - 20, c.kmh);
    passo(sezione * 50 + 6, c.kmh);
    EXPECT_EQ(byte_in(stato_suoni.buffer_scambi), banda(c.banda));
    EXPECT_NE(stato_suoni.buffer_scambi->get_status(), 0u);
    EXPECT_EQ(stato_suoni.buffer_scambi->get_volume(), c.volume);
    sezione += 3;
  }
}

TEST_F(SuoniMarciaTaf, BelowItsSpeedAJointHitsAtTheLeadingCarsAxlesEachSourceWithItsOwnRepeatsAndCut) {
  struct {
    int sorgente;
    int attenuazioni[3];
    double fine;
  } casi[] = {{0, {300, 1600, 1700}, 20}, {1, {400, 1000, 1400}, 30}};
  const double assi[3] = {2.55, 17.7, 20.25};
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << "source " << c.sorgente + 1);
    stato_suoni.canali_giunzioni = {};
    StatoMezzo& m = stato_mezzo;
    m.scambi_ricerca = 0;
    m.tipo_rotaie = m.tipo_rotaie_successivo_tipo = 0;
    if (c.sorgente == 1) {  // source 1 taken by a joint still ahead
      m.tipo_rotaie = 2;
      m.tipo_rotaie_zona_inizio = 1100;
      m.tipo_rotaie_zona_velocita = 80;
    }
    halvico_test::linea_vuota(5000);
    const double x0 = 1000;
    metti_oggetto(20, 51, 1, 20, 0, 0);  // joint 1 at 1000 m, hits below 20 km/h
    passo(x0 - 10, 10);
    passo(x0, 10);
    const buffer_suono& b = c.sorgente == 0 ? stato_suoni.buffer_giunzioni1 : stato_suoni.buffer_giunzioni2;
    ASSERT_EQ(byte_in(b), 1000);  // the "_0" hit
    EXPECT_EQ(b->get_volume(), 0);
    for (int a = 0; a < 3; ++a) {
      SCOPED_TRACE(testing::Message() << "axle " << a + 2);
      passo(x0 + assi[a] + 0.01, 10);
      EXPECT_EQ(b->get_volume(), -c.attenuazioni[a]);
      EXPECT_EQ(b->get_frequency(), uint32_t(std::nearbyint((1 - 10 / 3.6 / 340) * 11025)));
      if (a < 2 || c.fine > assi[2]) {
        EXPECT_NE(b->get_status(), 0u);
      }
    }
    passo(x0 + c.fine + 0.01, 10);
    EXPECT_EQ(b->get_status(), 0u);
    passo(x0 + c.fine + 1, 10);
    EXPECT_EQ(stato_suoni.canali_giunzioni[size_t(c.sorgente)].attivo, 0);
  }
}

TEST_F(SuoniMarciaTaf, AtOrAboveItsSpeedAJointPlaysItsBandFileOnce) {
  metti_oggetto(20, 51, 2, 20, 0, 0);
  passo(990, 30);
  passo(1000, 30);
  EXPECT_EQ(byte_in(stato_suoni.buffer_giunzioni1), banda(4));  // "_25"
  EXPECT_EQ(stato_suoni.canali_giunzioni[0].registrazione, 1);
  EXPECT_NE(stato_suoni.buffer_giunzioni1->get_status(), 0u);
}

TEST_F(SuoniMarciaTaf, APointsOrJointNumberWithoutItsFileIsSilentAndTheRunGoesOn) {
  // Number 7 has no files: the points pass unheard, the joint frees its source at once.
  metti_oggetto(4, 50, 7, 0, 0, 10);
  metti_oggetto(6, 51, 7, 20, 0, 0);
  metti_oggetto(8, 51, 1, 20, 0, 0);
  for (double x = 150; x < 420; x += 1) passo(x, 10);
  EXPECT_FALSE(stato_suoni.buffer_scambi);
  EXPECT_EQ(stato_mezzo.scambi_tipo, (std::array<int32_t, 2>{0, 0}));
  // The next joint, of a number that has its files, takes source 1 and is heard.
  EXPECT_EQ(stato_suoni.canali_giunzioni[0].attivo, 1);
  EXPECT_EQ(byte_in(stato_suoni.buffer_giunzioni1), 1000);
  EXPECT_TRUE(stato_suoni.buffer_giunzioni2);
}

}  // namespace
