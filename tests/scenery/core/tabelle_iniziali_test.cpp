/*
 * Checks the start values that the drawing code reads: depth rows, polygon buffers, point counts,
 * screen constants, fog and mountain tables. The tests read vista as the fixture leaves it; only
 * the last one calls inizializza_generale itself, after spoiling the values it expects back. The
 * depth rows tie the tables together, since the fixed y values of the bed and rail buffers are
 * copies of their screen rows. The suite is an alias of VistaTest, which gives these tests a name
 * of their own without a new fixture.
 */
#include "scenery/core/tabelle_iniziali.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scenery/core/proiezione.h"
#include "scenery/core/vista_fixture.h"
#include "line/stato_linea.h"
#include "scenery/core/stato_scenario_vista.h"
#include "base/stato_corsa.h"
#include "base/form1_controlli.h"
#include "vehicles/stato_mezzo.h"

namespace {

using TabelleIniziali = VistaTest;

TEST_F(TabelleIniziali, DepthRowsRunFromFarToNear) {
  // One array holds two halves: entries 0 to 84 are distances in tenths of a metre, entries 85 to
  // 169 the matching screen rows. Row 0 is thus 981.4 m away on screen row 192, and row 84 is 10.2
  // m away on row 382.
  const auto& r = vista.righe_profondita;
  EXPECT_EQ(r[0], 9814);
  EXPECT_EQ(r[85 + 0], 192);
  EXPECT_EQ(r[84], 102);
  EXPECT_EQ(r[85 + 84], 382);
  EXPECT_EQ(r[85 + 53], 300);
  EXPECT_EQ(r[85 + 54], 301);
  EXPECT_EQ(r[85 + 60], 319);
  EXPECT_EQ(r[85 + 61], 320);
  for (int i = 1; i < 85; ++i) {
    EXPECT_LT(r[static_cast<size_t>(i)], r[static_cast<size_t>(i - 1)]) << i;
    // Steps of at least 1 keep two depth rows from sharing a screen row.
    const int salto = r[static_cast<size_t>(85 + i)] - r[static_cast<size_t>(85 + i - 1)];
    EXPECT_GE(salto, 1) << i;
    EXPECT_LE(salto, 4) << i;
  }
}

TEST_F(TabelleIniziali, EveryDepthRowLiesWithinHalfAPixelOfTheRailLevelProjection) {
  linea_dritta(2000, 0);
  for (int i = 0; i < 85; ++i) {
    const double metri = vista.righe_profondita[static_cast<size_t>(i)] / 10.0;
    const double riga = vista.righe_profondita[static_cast<size_t>(85 + i)];
    // 1954.2857 is 3.6 times scala_schermo_y, so a change of that scale moves these rows too. At
    // 10.2 m the formula gives 381.6, stored as 382.
    EXPECT_LE(std::abs(riga - (190 + 1954.2857 / metri)), 0.5) << i;
    // 190 is the limit that the formula nears with distance, and no finite distance reaches it.
    EXPECT_NE(riga, 190);
    // Rail level, on the axis, at the row's distance from the eye.
    stato_linea.punti_linea[1000] = {metri, 0};
    // The second point lies one metre farther on the axis, so the stretch that starts at point
    // 1000 runs straight ahead.
    stato_linea.punti_linea[1001] = {metri + 1, 0};
    proietta_riquadro(1000, 0, 0, 1);
    EXPECT_LE(std::abs(vista.proiezione_y1 - riga), 0.5) << i;
  }
}

TEST_F(TabelleIniziali, FixedRowsOfThePolygonBuffers) {
  const auto& v = vista;
  // Each screen row owns a pair of points, the two ends of one horizontal line, so a filler only
  // has to set x. The 191 pairs take points 0 to 381.
  for (int m = 0; m <= 190; ++m) {
    EXPECT_EQ(v.punti_righe[static_cast<size_t>(2 * m)].y, 192 + m);
    EXPECT_EQ(v.punti_righe[static_cast<size_t>(2 * m + 1)].y, 192 + m);
  }
  for (size_t i = 382; i <= 388; ++i) EXPECT_EQ(v.punti_righe[i].y, 0) << i;

  auto riga = [&](int r) { return v.righe_profondita[static_cast<size_t>(85 + r)]; };
  EXPECT_EQ(v.punti_banchina[0].y, 192);
  EXPECT_EQ(v.punti_banchina[169].y, 192);
  EXPECT_EQ(v.punti_banchina[84].y, 382);
  EXPECT_EQ(v.punti_banchina[85].y, 382);
  for (int p = 0; p < 7; ++p)
    for (int k = 0; k < 85; ++k) {
      // A band is one outline of 170 points: down one side from far to near, then back up the
      // other. Points k and 169 - k therefore share a row, and 84 and 85 are both on the nearest
      // one.
      EXPECT_EQ(v.punti_massicciata[static_cast<size_t>(170 * p + k)].y, riga(k));
      EXPECT_EQ(v.punti_massicciata[static_cast<size_t>(170 * p + 169 - k)].y, riga(k));
    }
  for (int p = 0; p < 7; ++p)
    for (int k = 0; k < 44; ++k) {
      // The same layout with 88 points, covering only the first 44 depth rows.
      EXPECT_EQ(v.punti_massicciata_vicina[static_cast<size_t>(88 * p + k)].y, riga(k));
      EXPECT_EQ(v.punti_massicciata_vicina[static_cast<size_t>(88 * p + 87 - k)].y, riga(k));
    }
  EXPECT_EQ(v.punti_rotaie[170 * 13 + 169].y, 192);
  // Rail heads are open lines, one point per row without a way back. The 18 points here cover rows
  // 2 to 19, and the 65 of punti_testa_rotaie carry on from row 20 to 84.
  EXPECT_EQ(v.punti_testa_rotaie_lontani[18 * 5 + 0].y, riga(2));
  EXPECT_EQ(v.punti_testa_rotaie_lontani[18 * 5 + 17].y, riga(19));
  EXPECT_EQ(v.punti_testa_rotaie_lontani_bivi[18 * 3 + 17].y, riga(19));
  EXPECT_EQ(v.punti_testa_rotaie[65 * 13 + 0].y, riga(20));
  EXPECT_EQ(v.punti_testa_rotaie[65 * 13 + 64].y, riga(84));
}

TEST_F(TabelleIniziali, PointCounts) {
  const auto& v = vista;
  for (int32_t c : v.conteggi_poligoni) EXPECT_EQ(c, 4);
  for (int32_t c : v.conteggi_linee) EXPECT_EQ(c, 2);
  for (int32_t c : v.conteggi_testa_rotaie) EXPECT_EQ(c, 65);
  // The counts repeat as 8, 4, 4, so each group of three polygons uses 16 points.
  for (size_t i = 0; i < 21; ++i) EXPECT_EQ(v.conteggi_testa_stazione[i], i % 3 == 0 ? 8 : 4);
  EXPECT_EQ(v.conteggi_garitta[0], 12);
  EXPECT_EQ(v.conteggi_garitta[1], 12);
  EXPECT_EQ(v.conteggi_portale[3], 10);
  EXPECT_EQ(v.conteggi_portale[4], 12);
  EXPECT_EQ(v.conteggi_portale[5], 12);
}

TEST_F(TabelleIniziali, ScreenConstantsAndFieldOfView) {
  EXPECT_EQ(vista.centro_schermo_x, 0.75);
  EXPECT_EQ(vista.centro_schermo_y, 0.35);
  EXPECT_EQ(vista.scala_schermo_x, 400);
  // Centre times scale gives the picture's reference point: 0.75 x 400 = 300 across and 0.35 x 380
  // / 0.7 = 190 down.
  EXPECT_DOUBLE_EQ(vista.scala_schermo_y, 380 / 0.7);
  EXPECT_EQ(vista.tangente_campo_visivo, 0.68);
  EXPECT_DOUBLE_EQ(vista.angolo_campo_visivo, std::atan(0.68));
  EXPECT_EQ(vista.distanza_visibilita, 1500);
  EXPECT_EQ(stato_linea.anticipo_stazione, 1250);
  EXPECT_EQ(vista.galleria_interna, 0);
}

TEST_F(TabelleIniziali, FogProfiles) {
  const auto& p = vista.profilo_nebbia;
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[599], 0);
  // The profile rises by a tenth per entry to 30 at entry 300 and falls the same way after it:
  // entry 305 is (600 - 305) / 10 = 29.5.
  EXPECT_EQ(p[300], 30);
  EXPECT_EQ(p[250], 25);
  EXPECT_EQ(p[305], 30);  // 29.5 rounds to the even 30
  EXPECT_EQ(p[315], 28);  // 28.5 rounds to the even 28
  const auto& o = vista.ondulazione_nebbia;
  EXPECT_EQ(o[0], 31);  // sin 0.09 x 5 + 18 + cos 0.023 x 13 = 31.45
  int minimo = 99, massimo = -1;
  for (uint8_t x : o) {
    minimo = std::min<int>(minimo, x);
    massimo = std::max<int>(massimo, x);
  }
  // The two waves add at most 5 + 13 to either side of 18, so the sum stays within 0 to 36 and
  // cannot wrap in an unsigned byte.
  EXPECT_GE(minimo, 0);
  EXPECT_LE(massimo, 36);
  // Entry i is computed from i + 1, hence 101 x 0.09 = 9.09 for entry 100.
  EXPECT_EQ(o[100],
            static_cast<int>(std::nearbyint(std::sin(9.09) * 5 + 18 + std::cos(101 * 0.023) * 13)));
}

TEST_F(TabelleIniziali, MountainOutlines) {
  const auto& t = vista.tabelle_montagne;
  EXPECT_EQ(t[1][5].a, 470);
  EXPECT_EQ(t[1][12].c, 275);
  EXPECT_EQ(t[2][8].c, 55);
  EXPECT_EQ(t[3][4].b, -145);
  EXPECT_EQ(t[4][1].a, -140);
  EXPECT_EQ(t[0][1].a, 0);  // the working table starts empty

  const auto& g = vista.tabelle_montagne_graduate;
  EXPECT_EQ(g[0][0][9].c, 1.0);
  EXPECT_EQ(g[0][0][10].c, 47);
  EXPECT_EQ(g[0][0][9].b, 24);
  // Values built from fractional factors get a tolerance, as the products need not be exact in
  // binary.
  EXPECT_NEAR(g[4][4][9].c, 155.52, 1e-9);
  EXPECT_NEAR(g[4][4][10].c, 155.52, 1e-9);
  EXPECT_EQ(g[4][4][9].b, 30);
  EXPECT_EQ(g[3][0][10].c, 1.0);
  EXPECT_EQ(g[0][2][10].c, 49);
  EXPECT_NEAR(g[2][3][11].c, 250, 1e-9);
  EXPECT_NEAR(g[2][3][14].c, 400 * 0.17 * 1.62, 1e-9);
  EXPECT_EQ(g[2][3][12].a, -360);
  EXPECT_EQ(g[2][3][17].a, 0);
  EXPECT_EQ(g[1][1][5].b, 150);
  // The size factors stay in the general point buffer until a drawer reuses it.
  EXPECT_EQ(vista.punti[4].x, 1600);
  EXPECT_EQ(vista.punti[2].y, 400);
}

TEST_F(TabelleIniziali, StationHeadValuesAndStartValuesOfTheOtherSubsystems) {
  EXPECT_EQ(vista.valori_testa_stazione[0], 46.2);
  EXPECT_EQ(vista.valori_testa_stazione[3], 17);
  EXPECT_EQ(vista.valori_testa_stazione[6], 0.23);
  ControlliForm1& f = controlli_form1();
  // Every value is first set to something other than the expected one, so the checks below pass
  // only if the call writes it.
  stato_corsa.fotogrammi_richiesti = 0;
  stato_mezzo.cabina_completa = 0;
  stato_corsa.banco_in_uso = -1;
  stato_linea.anticipo_stazione = 0;
  f.v_rigoroso.set_checked(true);
  f.v_tollerante.set_checked(false);
  f.treno_.set_enabled(true);
  f.apri_.set_enabled(false);
  f.banco_di_guida_.set_visible(true);
  f.menu66.set_visible(true);
  inizializza_generale();
  EXPECT_EQ(stato_corsa.fotogrammi_richiesti, 70);
  EXPECT_EQ(stato_mezzo.cabina_completa, -1);
  EXPECT_EQ(stato_corsa.banco_in_uso, 0);
  EXPECT_EQ(stato_linea.anticipo_stazione, 1250);
  EXPECT_TRUE(f.v_tollerante.checked());
  EXPECT_FALSE(f.v_rigoroso.checked());
  EXPECT_FALSE(f.treno_.enabled());
  EXPECT_TRUE(f.apri_.enabled());
  EXPECT_FALSE(f.banco_di_guida_.visible());
  EXPECT_FALSE(f.menu66.visible());
}

}  // namespace
