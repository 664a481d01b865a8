#include "scenery/core/massicciata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/core/vista_fixture.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "base/form1_controlli.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

using platform::DrawCall;

constexpr platform::Colore grigio(int k) { return platform::rgb(k, k, k); }

struct CasoFattore {
  int oltre;   // track count beyond the change point
  int P;       // change point, m
  int classe;  // transition class
  double p;    // position asked
  double f;    // second-track factor
  int binari;  // numero_binari_disegno
};

class Binari : public VistaTest {
 protected:
  static void marcatore(int P, int oltre, int classe) {
    int32_t sezione = P / 50;
    binari_numero(sezione, oltre, classe);
  }
};

TEST_F(Binari, SecondTrackFactorAlongTransitions) {
  const CasoFattore casi[] = {
      // The settled state, no marker: counts 2 and 2, change point 0, class 1.
      {0, 0, 1, 0, 1, 2},
      {0, 0, 1, 50, std::pow(0.5, 1), 2},
      {0, 0, 1, 100, 0, 2},
      {0, 0, 1, 5000, 0, 2},
      // Two tracks become one at 1000 m, short transition.
      {1, 1000, 0, 949, 0, 2},
      {1, 1000, 0, 975, 0.5, 2},
      {1, 1000, 0, 999, std::pow(0.98, 0.04), 2},
      {1, 1000, 0, 1000, 1, 1},
      {1, 1000, 0, 3000, 1, 1},
      // The same with class 1: the fold starts 100 m before and lasts 98 m.
      {1, 1000, 1, 899, 0, 2},
      {1, 1000, 1, 900, 0, 2},
      {1, 1000, 1, 998, std::pow(0.98, 0.04), 2},
      {1, 1000, 1, 999, 1, 2},
      // One track becomes two at 1000 m.
      {2, 1000, 0, 999, 1, 1},
      {2, 1000, 0, 1000, 1, 2},
      {2, 1000, 0, 1025, 0.5, 2},
      {2, 1000, 0, 1050, 0, 2},
      {2, 1000, 2, 1100, 0, 2},
      {2, 1000, 2, 1000 + 100 - 49 * 3 - 1, 1, 1},
  };
  for (const CasoFattore& c : casi) {
    vista.reset();
    if (c.oltre != 0) marcatore(c.P, c.oltre, c.classe);
    EXPECT_NEAR(binari12_calcola(c.p), c.f, 1e-12) << c.oltre << " " << c.P << " " << c.p;
    EXPECT_EQ(vista.numero_binari_disegno, c.binari) << c.P << " " << c.p;
  }
  EXPECT_NEAR(std::pow(0.98, 0.04), 0.99919, 1e-5);
}

TEST_F(Binari, MarkerRecordsChangePointCountsAndClass) {
  marcatore(5200, 1, 3);
  EXPECT_EQ(vista.posizione_cambio_binari, 5200);
  EXPECT_EQ(vista.numero_binari_cambio[0], 1);
  EXPECT_EQ(vista.numero_binari_cambio[1], 2);
  EXPECT_EQ(vista.lunghezza_cambio_binari, 3);
  marcatore(800, 2, 0);
  EXPECT_EQ(vista.numero_binari_cambio[1], 1);
  // Any count other than 1 gives a single track before the marker.
  marcatore(800, 3, 0);
  EXPECT_EQ(vista.numero_binari_cambio[1], 1);
}

TEST_F(Binari, PoleAndOverheadLineCounts) {
  marcatore(1000, 1, 0);
  binari12_calcola(955);  // factor 0.1 ^ 1.8 = 0.016
  EXPECT_EQ(vista.binari_paloni_disegno, 2);
  binari12_calcola(980);  // factor 0.6 ^ 0.8 = 0.66
  EXPECT_EQ(vista.binari_paloni_disegno, 1);
  // The overhead line keeps two tracks until 75 m before the change point.
  binari12_calcola(924.9);
  EXPECT_EQ(vista.numero_binari_linea_aerea, 2);
  binari12_calcola(925);
  EXPECT_EQ(vista.numero_binari_linea_aerea, 1);
  marcatore(1000, 2, 1);
  binari12_calcola(1074.9);
  EXPECT_EQ(vista.numero_binari_linea_aerea, 1);
  binari12_calcola(1075);
  EXPECT_EQ(vista.numero_binari_linea_aerea, 2);
}

class Massicciata : public VistaTest {
 protected:
  void SetUp() override {
    VistaTest::SetUp();
    linea_dritta(3000, 1000);
    stato_corsa.posizione_treno = 1000;
    stato_corsa.posizione_treno_intera = 1000;
    tratte(70);
    auto& t = vista.tavolozza;
    t[elemento::massicciata].colore = rgb_i(1, 1, 1);
    t[elemento::traversine].colore = rgb_i(2, 2, 2);
    t[elemento::traversine_sfumate].colore = rgb_i(3, 3, 3);
    t[elemento::rotaie].colore = rgb_i(4, 4, 4);
    t[elemento::rotaie_parte_superiore].colore = rgb_i(5, 5, 5);
    t[elemento::rotaie_parte_superiore].colore_senza_fari = rgb_i(6, 6, 6);
  }
  void TearDown() override {
    if (vista_immagine().recording()) vista_immagine().stop_recording();
    VistaTest::TearDown();
  }
  static std::vector<DrawCall> disegna() {
    vista_immagine().start_recording();
    disegna_m_t_r();
    return vista_immagine().stop_recording();
  }
  static double scala(int r) { return 4.45 / vista.righe_profondita[static_cast<size_t>(r)]; }
  static int32_t x(double asse, double k, int r) {
    return platform::round_i32(asse + k * scala(r));
  }
};

TEST_F(Massicciata, RowsOfTheNearestDepthRowOnAStraight) {
  std::vector<DrawCall> c = disegna();
  // The rails are consumed by their fill: the outline of rail 0 as computed is the fill's first
  // polyline.
  std::vector<platform::Punto> rotaia0;
  for (const DrawCall& d : c) {
    if (d.pen == grigio(4) && d.points.size() == 170) {
      rotaia0 = d.points;
      break;
    }
  }
  EXPECT_EQ(vista.punti_banchina[84].x, 216);             // -1930
  EXPECT_EQ(vista.punti_banchina[169 - 84].x, 587);       // +6580
  EXPECT_EQ(vista.bordi_terreno[84], -264);               // -12930
  EXPECT_EQ(vista.bordi_terreno[169 - 84], 1067);         // +17580
  EXPECT_EQ(vista.bordi_fascia_laterale[84], 59);         // -5530
  EXPECT_EQ(vista.bordi_fascia_laterale[169 - 84], 744);  // +10180 with two tracks
  ASSERT_EQ(rotaia0.size(), 170u);
  EXPECT_EQ(rotaia0[84].x, 262);                        // -860
  EXPECT_EQ(rotaia0[169 - 84].x, 271);                  // -670
  EXPECT_EQ(rotaia0[0].x, 300);                         // 981.4 m away the rail is a single column
  EXPECT_EQ(vista.punti_testa_rotaie[64].x, 334);       // rail top 0, +780
  EXPECT_EQ(vista.punti_testa_rotaie[65 + 64].x, 266);  // rail top 1, -780
  EXPECT_EQ(vista.punti_massicciata[170 + 84].x, 430);  // second track's sleepers, +2980
  // The drawing position of the last row.
  EXPECT_EQ(vista.posizione_disegno, 1010);
  EXPECT_NEAR(vista.frazione_metro, 0.2, 1e-9);
}

TEST_F(Massicciata, LayersInOrderWithTheirColours) {
  std::vector<DrawCall> c = disegna();
  // Ground: four zones of one colour each (no ground changes) in the daylight of the test (0).
  ASSERT_GE(c.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c[static_cast<size_t>(i)].primitive, platform::Primitive::Polyline);
    EXPECT_EQ(c[static_cast<size_t>(i)].counts.size(), 191u);
  }
  std::vector<platform::Colore> penne;
  for (size_t i = 4; i < c.size(); ++i)
    if (penne.empty() || penne.back() != c[i].pen) penne.push_back(c[i].pen);
  const std::vector<platform::Colore> attese = {grigio(1), grigio(3), grigio(4), grigio(5),
                                                grigio(6)};
  EXPECT_EQ(penne, attese);
  // Ballast: one band (lines, outline); sleepers: two bands.
  EXPECT_EQ(c[4].counts.size(), 191u);
  EXPECT_EQ(c[5].points.size(), 170u);
  EXPECT_EQ(c[6].pen, grigio(3));
  EXPECT_EQ(c[9].points.size(), 170u);
  // Rail tops: four polylines of 65 points, then 72 dots.
  size_t testa = 0;
  while (testa < c.size() && c[testa].pen != grigio(5)) ++testa;
  ASSERT_LT(testa, c.size());
  EXPECT_EQ(c[testa].counts, std::vector<int32_t>(4, 65));
  EXPECT_EQ(c.size() - testa - 1, 72u);
  EXPECT_EQ(c.back().primitive, platform::Primitive::SetPixel);
  EXPECT_EQ(c.back().points[0].y, vista.righe_profondita[85 + 19]);
}

TEST_F(Massicciata, SingleTrackLiesOnTheFirst) {
  int32_t sezione = 0;
  binari_numero(sezione, 1, 0);  // single track from the line's start
  disegna();
  for (int r = 0; r < 85; ++r) {
    const size_t a = static_cast<size_t>(r), b = static_cast<size_t>(169 - r);
    EXPECT_EQ(vista.punti_rotaie[2 * 170 + a].x, vista.punti_rotaie[a].x) << r;
    EXPECT_EQ(vista.punti_rotaie[3 * 170 + b].x, vista.punti_rotaie[170 + b].x) << r;
    EXPECT_EQ(vista.punti_massicciata[170 + a].x, vista.punti_massicciata[a].x) << r;
    EXPECT_EQ(vista.punti_massicciata[170 + b].x, vista.punti_massicciata[b].x) << r;
    EXPECT_EQ(vista.punti_banchina[b].x, x(300, 1980, r)) << r;
    EXPECT_EQ(vista.bordi_fascia_laterale[b], x(300, 6580, r)) << r;
    if (r >= 20) {
      const size_t k = static_cast<size_t>(r - 20);
      EXPECT_EQ(vista.punti_testa_rotaie[2 * 65 + k].x, vista.punti_testa_rotaie[65 + k].x);
      EXPECT_EQ(vista.punti_testa_rotaie[3 * 65 + k].x, vista.punti_testa_rotaie[k].x);
    }
  }
  // The second rail-top pair is a whole pixel off only where 4440 and 4460 mm differ: never at
  // these scales.
}

TEST_F(Massicciata, FarRowsOutsideTheViewAreLaidOffThePicture) {
  // The line runs along x to metre 1100, then turns sharply: metres beyond lie far to one side.
  for (const int verso : {1, -1}) {
    auto& p = stato_linea.punti_linea;
    for (int i = 1101; i < 3000; ++i) p[static_cast<size_t>(i)] = {1100, verso * (i - 1100.0)};
    disegna();
    int spostate = 0;
    for (int r = 0; r < 10; ++r) {
      const double d = vista.righe_profondita[static_cast<size_t>(r)];
      const int32_t m = platform::round_i32(1000 + d / 10);
      double semiangolo = 0.6;
      test_visibile(m, semiangolo);
      const int esito = vista.esito_visibilita;
      if (esito == 0) continue;
      ++spostate;
      const double asse = esito == 1 ? -100 : 1000;
      EXPECT_EQ(vista.punti_banchina[static_cast<size_t>(r)].x, x(asse, -1930, r)) << r;
      EXPECT_EQ(vista.punti_rotaie[static_cast<size_t>(169 - r)].x, x(asse, -670, r)) << r;
      // A line turning left is laid off the left border, one turning right off the right one.
      EXPECT_EQ(asse, verso == 1 ? -100 : 1000) << r;
    }
    EXPECT_GE(spostate, 5) << verso;
  }
}

TEST_F(Massicciata, NearRowsAreNeverMoved) {
  // The line turns square to the left 5 m ahead: every row from 10 on lies far outside the view,
  // and still keeps the x of its own projection.
  auto& p = stato_linea.punti_linea;
  for (int i = 1006; i < 3000; ++i) p[static_cast<size_t>(i)] = {1005, i - 1005.0};
  disegna();
  for (int r = 10; r < 85; ++r) {
    const double q = 1000 + vista.righe_profondita[static_cast<size_t>(r)] / 10.0;
    const double Y = q - 1005;  // plan point (1005, Y), the eye at (1000, 0) looking along x
    const double asse = (0.75 + std::tan(-Y * 10 / (5 * 10 + 1e-9)) * 1.2) * 400;
    EXPECT_NEAR(vista.punti_banchina[static_cast<size_t>(r)].x, asse - 1930 * scala(r), 1.0) << r;
  }
  EXPECT_EQ(vista.esito_visibilita, 0);
}

TEST_F(Massicciata, SlowTrainKeepsTheFarBandsAndDrawsSingleSleepers) {
  disegna();
  std::vector<int32_t> al_passo;
  for (const auto& q : vista.punti_massicciata) al_passo.push_back(q.x);
  stato_linea.dettaglio_vicino = 1;
  stato_corsa.posizione_treno = 1000.4;
  std::vector<DrawCall> c = disegna();
  for (size_t i = 0; i < al_passo.size(); ++i)
    ASSERT_EQ(vista.punti_massicciata[i].x, al_passo[i]) << i;
  EXPECT_EQ(vista.punti_massicciata_vicina[0].x, x(300, -1290, 0));
  EXPECT_EQ(vista.punti_massicciata_vicina[87 - 43].x, x(300 + 0, 1290, 43));
  EXPECT_EQ(vista.punti_massicciata_vicina[88 + 43].x, x(300, 2980, 43));
  int quadrilateri = 0, bande_lontane = 0;
  for (const DrawCall& d : c) {
    if (d.pen == grigio(2)) quadrilateri += static_cast<int>(d.counts.size());
    if (d.pen == grigio(3) && d.points.size() == 88) ++bande_lontane;
  }
  EXPECT_EQ(quadrilateri, 52);
  EXPECT_EQ(bande_lontane, 2);
}

}  // namespace
