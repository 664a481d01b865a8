#include "scenery/core/suolo.h"

#include <gtest/gtest.h>

#include <vector>

#include "line/stato_linea.h"
#include "line/tabelle_linea.h"
#include "platform/surface.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/vista_fixture.h"
#include "base/stato_corsa.h"
#include "base/form1_controlli.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

using platform::DrawCall;

class Suolo : public VistaTest {
 protected:
  void SetUp() override {
    VistaTest::SetUp();
    linea_dritta(4000, 0);
    tratte(100);
    memorizza_suolo();  // entry 0 of every zone: green from the line's start
    vista.luce_giorno = 1;
    treno_a(1000);
  }
  void TearDown() override {
    if (vista_immagine().recording()) vista_immagine().stop_recording();
    VistaTest::TearDown();
  }
  // The train and the eye at a position, and the zone edges of its track bed (the bed's drawing
  // itself is not recorded).
  static void treno_a(double posizione) {
    stato_corsa.posizione_treno = posizione;
    guarda_da(posizione, 0, 1, 0);
    disegna_m_t_r();
  }
  static void voce(int lato, int i, uint8_t r, uint8_t g, uint8_t b, int32_t posizione) {
    // The line keeps the colour as the ground object's three values.
    stato_linea.tabelle_suolo[static_cast<size_t>(lato)][static_cast<size_t>(i)] = {r, g, b,
                                                                                    posizione};
  }
  static std::vector<DrawCall> disegna() {
    vista_immagine().start_recording();
    disegna_suolo();
    return vista_immagine().stop_recording();
  }
  // The lines drawn for one zone (zones are drawn in order 0 to 3, each ending on its last row).
  static std::vector<std::vector<DrawCall>> per_zona(const std::vector<DrawCall>& c) {
    std::vector<std::vector<DrawCall>> z(1);
    int righe = 0;
    for (const DrawCall& d : c) {
      z.back().push_back(d);
      righe += static_cast<int>(d.counts.size());
      if (righe == 191) {
        righe = 0;
        z.emplace_back();
      }
    }
    z.pop_back();
    return z;
  }
};

TEST_F(Suolo, WithoutGroundObjectsEveryZoneIsGreenInTheDaylight) {
  vista.luce_giorno = 0.5;
  std::vector<std::vector<DrawCall>> z = per_zona(disegna());
  ASSERT_EQ(z.size(), 4u);
  for (const auto& zona : z) {
    ASSERT_EQ(zona.size(), 1u);
    EXPECT_EQ(zona[0].pen, platform::rgb(0, 64, 0));
    ASSERT_EQ(zona[0].points.size(), 382u);
  }
  // The ends of each zone's farthest and nearest lines.
  const auto& v = vista;
  EXPECT_EQ(z[0][0].points[0].x, 0);
  EXPECT_EQ(z[0][0].points[1].x, v.bordi_terreno[0]);
  EXPECT_EQ(z[1][0].points[380].x, v.bordi_terreno[84]);
  EXPECT_EQ(z[1][0].points[381].x, v.punti_banchina[84].x + 1);
  EXPECT_EQ(z[2][0].points[380].x, v.punti_banchina[169 - 84].x);
  EXPECT_EQ(z[2][0].points[381].x, v.bordi_terreno[169 - 84]);
  EXPECT_EQ(z[3][0].points[380].x, v.bordi_terreno[169 - 84]);
  EXPECT_EQ(z[3][0].points[381].x, 600);
  // Screen rows between depth rows take interpolated ends: rows 282 and 285 are depth rows 45
  // and 46, rows 283 and 284 lie a third and two thirds of the way.
  const int a = v.bordi_terreno[45], b = v.bordi_terreno[46];
  const int m = z[0][0].points[2 * (283 - 192) + 1].x;
  EXPECT_TRUE((a <= m && m <= b) || (b <= m && m <= a)) << a << " " << m << " " << b;
  EXPECT_NE(a, b);
  EXPECT_EQ(z[0][0].points[2 * (285 - 192) + 1].x, b);
}

TEST_F(Suolo, EntryInForceLooks900MetresAheadAndStepsBack) {
  voce(0, 1, 200, 0, 0, 1000);
  voce(0, 2, 0, 200, 0, 2000);
  voce(0, 3, 0, 0, 200, 3000);
  treno_a(1500);
  disegna();
  EXPECT_EQ(stato_linea.indici_suolo[static_cast<size_t>(0)], 2);  // 2000 lies within 2400, 3000 beyond
  EXPECT_EQ(stato_linea.indici_suolo[static_cast<size_t>(1)], 0);
  treno_a(2100.5);
  disegna();
  EXPECT_EQ(stato_linea.indici_suolo[static_cast<size_t>(0)], 3);
  // The train moved back: the index steps back until its entry begins within 900 m.
  treno_a(50);
  disegna();
  EXPECT_EQ(stato_linea.indici_suolo[static_cast<size_t>(0)], 0);
  treno_a(100.5);
  disegna();
  EXPECT_EQ(stato_linea.indici_suolo[static_cast<size_t>(0)], 1);
}

TEST_F(Suolo, ChangePointsAheadSplitTheZoneFarToNear) {
  voce(3, 1, 200, 0, 0, 1300);
  voce(3, 2, 0, 0, 200, 1600);
  treno_a(1000);
  std::vector<std::vector<DrawCall>> z = per_zona(disegna());
  ASSERT_EQ(z.size(), 4u);
  const auto& zona = z[3];
  ASSERT_EQ(zona.size(), 3u);
  // Beyond 1600 m blue, between 1300 and 1600 m red, nearer than 1300 m green.
  EXPECT_EQ(zona[0].pen, platform::rgb(0, 0, 200));
  EXPECT_EQ(zona[1].pen, platform::rgb(200, 0, 0));
  EXPECT_EQ(zona[2].pen, platform::rgb(0, 128, 0));
  // The ground 600 m ahead lies on screen row 193, 300 m ahead on row 196 or 197.
  EXPECT_EQ(zona[0].points.back().y, 193);
  EXPECT_GE(zona[1].points.back().y, 196);
  EXPECT_LE(zona[1].points.back().y, 197);
  EXPECT_EQ(zona[2].points.back().y, 382);
}

TEST_F(Suolo, ChangeJustAheadColoursDownToTheBottomRow) {
  voce(2, 1, 200, 0, 0, 1050);
  // 10.1 m ahead, nearer than the nearest depth row: its colour reaches the bottom.
  treno_a(1050 - 10.1);
  std::vector<std::vector<DrawCall>> z = per_zona(disegna());
  ASSERT_EQ(z.size(), 4u);
  ASSERT_EQ(z[2].size(), 1u);
  EXPECT_EQ(z[2][0].pen, platform::rgb(200, 0, 0));
  EXPECT_EQ(z[2][0].counts.size(), 191u);
  // Less than 10 m ahead it counts as passed: the same colour through the final step.
  treno_a(1050 - 9.5);
  z = per_zona(disegna());
  ASSERT_EQ(z[2].size(), 1u);
  EXPECT_EQ(z[2][0].pen, platform::rgb(200, 0, 0));
}

TEST_F(Suolo, FullTableStopsAtItsLastEntry) {
  // Every entry of the last zone's table in use, all within 900 m of the train.
  for (int i = 1; i <= ultimo_suolo; ++i) voce(3, i, 0, 0, static_cast<uint8_t>(i % 256), i);
  treno_a(1000);
  disegna();
  EXPECT_EQ(stato_linea.indici_suolo[static_cast<size_t>(3)], ultimo_suolo);
}

}  // namespace
