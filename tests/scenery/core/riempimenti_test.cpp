#include "scenery/core/riempimenti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/surface.h"
#include "scenery/core/vista_fixture.h"
#include "base/form1_controlli.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

using platform::DrawCall;

class Riempimenti : public VistaTest {
 protected:
  void SetUp() override {
    VistaTest::SetUp();
    vista_immagine().start_recording();
  }
  void TearDown() override {
    if (vista_immagine().recording()) vista_immagine().stop_recording();
    VistaTest::TearDown();
  }
  static std::vector<DrawCall> chiamate() { return vista_immagine().stop_recording(); }

  // Band edges: left x = 100 + 3r, right x = 500 - 5r at depth row r.
  static void fascia(record_punto* punti, int n, int s0, int b) {
    for (int r = 0; r < n / 2; ++r) {
      punti[b * n + s0 + r].x = 100 + 3 * r;
      punti[(b + 1) * n + s0 - 1 - r].x = 500 - 5 * r;
    }
  }
};

TEST_F(Riempimenti, BandOfAllDepthRowsDrawsOneLineForEveryScreenRow) {
  fascia(vista.punti_banchina.data(), 170, 0, 0);
  riempi_fasce(170, vista.punti_banchina.data(), 1, 0);
  std::vector<DrawCall> c = chiamate();
  ASSERT_EQ(c.size(), 2u);
  const DrawCall& linee = c[0];
  EXPECT_EQ(linee.primitive, platform::Primitive::Polyline);
  ASSERT_EQ(linee.counts.size(), 191u);
  ASSERT_EQ(linee.points.size(), 382u);
  for (int j = 0; j < 191; ++j) {
    EXPECT_EQ(linee.counts[static_cast<size_t>(j)], 2);
    EXPECT_EQ(linee.points[static_cast<size_t>(2 * j)].y, 192 + j);
    EXPECT_EQ(linee.points[static_cast<size_t>(2 * j + 1)].y, 192 + j);
  }
  // The depth rows themselves, one past each edge point.
  EXPECT_EQ(linee.points[0].x, 101);
  EXPECT_EQ(linee.points[1].x, 501);
  EXPECT_EQ(linee.points[2 * 190].x, 100 + 3 * 84 + 1);
  EXPECT_EQ(linee.points[2 * 190 + 1].x, 500 - 5 * 84 + 1);
  // The band's outline last, as given.
  EXPECT_EQ(c[1].primitive, platform::Primitive::Polyline);
  ASSERT_EQ(c[1].points.size(), 170u);
  EXPECT_EQ(c[1].points[169].x, 500);
  EXPECT_EQ(c[1].points[84].y, 382);
  EXPECT_EQ(vista.riga, 85);
}

TEST_F(Riempimenti, RowsBetweenDepthRowsAreInterpolated) {
  fascia(vista.punti_banchina.data(), 170, 0, 0);
  riempi_fasce(170, vista.punti_banchina.data(), 1, 0);
  std::vector<DrawCall> c = chiamate();
  ASSERT_FALSE(c.empty());
  const auto& p = c[0].points;
  struct caso {
    int riga, sinistra, destra;
  };
  for (caso k :
       {caso{193, 103, 498},                                            // two rows apart: halves
        caso{283, 237, 274}, caso{284, 238, 273},                       // three rows apart
        caso{316, 279, 205}, caso{317, 280, 204}, caso{318, 280, 202},  // four
        caso{300, 100 + 3 * 53 + 1, 500 - 5 * 53 + 1},
        caso{301, 100 + 3 * 54 + 1, 500 - 5 * 54 + 1}}) {  // one row apart: no line between
    const size_t j = static_cast<size_t>(k.riga - 192);
    EXPECT_EQ(p[2 * j].y, k.riga);
    EXPECT_EQ(p[2 * j].x, k.sinistra) << k.riga;
    EXPECT_EQ(p[2 * j + 1].x, k.destra) << k.riga;
  }
}

TEST_F(Riempimenti, NearBandsOfFortyFourRows) {
  fascia(vista.punti_massicciata_vicina.data(), 88, 0, 0);
  fascia(vista.punti_massicciata_vicina.data(), 88, 0, 1);
  riempi_fasce(88, vista.punti_massicciata_vicina.data(), 2, 0);
  std::vector<DrawCall> c = chiamate();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].counts.size(), 87u);  // screen rows 192 to 278
  EXPECT_EQ(c[2].counts.size(), 87u);
  EXPECT_EQ(c[3].points.size(), 88u);
  EXPECT_EQ(c[3].points[0].x, 100);  // the second band's outline starts at point 88
}

TEST_F(Riempimenti, RailBodiesCloseIn) {
  // Rail 0 widens from nothing far away to 8 pixels at the nearest row; rail 1 is 3 pixels wide,
  // rail 2 one pixel.
  for (int r = 0; r < 85; ++r) {
    vista.punti_rotaie[static_cast<size_t>(r)].x = 300 - r / 21;
    vista.punti_rotaie[static_cast<size_t>(169 - r)].x = 300 + r / 21;
    vista.punti_rotaie[static_cast<size_t>(170 + r)].x = 100;
    vista.punti_rotaie[static_cast<size_t>(170 + 169 - r)].x = 103;
    vista.punti_rotaie[static_cast<size_t>(340 + r)].x = 200;
    vista.punti_rotaie[static_cast<size_t>(340 + 169 - r)].x = 201;
  }
  riempi_rotaie(3);
  std::vector<DrawCall> c = chiamate();
  // Rail 0 closes in four passes: rows 21 to 41 move once, 42 to 62 twice, 63 to 83 three times
  // and row 84 four times; rail 1 once, every row; rail 2 not at all. Each rail: its outline as
  // given with each segment swept by its farther row's moves, then (when any) the lines of the
  // moves a segment's nearer row made alone: rows 20, 41, 62 and 83 on each side, and the four of
  // row 84's own segment.
  ASSERT_EQ(c.size(), 2u + 2u + 1u);
  for (size_t k : {0u, 2u, 4u}) {
    EXPECT_EQ(c[k].primitive, platform::Primitive::SweptPolyline);
    ASSERT_EQ(c[k].points.size(), 170u);
    ASSERT_EQ(c[k].counts.size(), 169u);
  }
  EXPECT_EQ(c[0].points[84].x, 296);  // the outline as given
  const std::vector<std::pair<int, int>> spostamenti = {{0, 0},  {20, 0}, {21, 1},  {41, 1},
                                                        {42, 2}, {63, 3}, {83, 3},  {84, 0},
                                                        {85, -3}, {105, -3}, {147, -1}, {148, 0}, {168, 0}};
  for (const auto& [segmento, atteso] : spostamenti)
    EXPECT_EQ(c[0].counts[static_cast<size_t>(segmento)], atteso) << segmento;
  EXPECT_EQ(c[1].primitive, platform::Primitive::Polyline);
  EXPECT_EQ(c[1].counts, std::vector<int32_t>(2 * 4 + 4, 2));
  // Row 20 to 21 on the left: 300 to 300 + 1; the last line, row 84 across: 300 to 300.
  EXPECT_EQ(c[1].points[0].x, 300);
  EXPECT_EQ(c[1].points[1].x, 300);
  EXPECT_EQ(c[1].points[23].x, 300);
  EXPECT_EQ(c[1].points[22].x, 300);
  for (int32_t s : c[2].counts) EXPECT_EQ(s == 0 || s == 1 || s == -1, true);
  EXPECT_EQ(c[2].counts[0], 1);
  EXPECT_EQ(c[2].counts[168], -1);
  EXPECT_EQ(c[3].counts, std::vector<int32_t>{2});  // rail 1's row 84 across
  EXPECT_EQ(std::count(c[4].counts.begin(), c[4].counts.end(), 0), 169);
  // The sides are consumed as before.
  EXPECT_EQ(vista.punti_rotaie[84].x, 300);
  EXPECT_EQ(vista.punti_rotaie[85].x, 300);
  EXPECT_EQ(vista.punti_rotaie[20].x, 300);
  EXPECT_EQ(vista.punti_rotaie[170].x, 101);
  EXPECT_EQ(vista.punti_rotaie[170 + 169].x, 102);
  EXPECT_EQ(vista.punti_rotaie[340].x, 200);
}

// The rail bodies paint what drawing the whole outline again at every pass paints: rails of
// uneven widths, one wider at mid depth than near, one crossing the picture's edge, one that ends
// in a far point.
TEST_F(Riempimenti, RailBodiesPaintTheWholeOutlinesPixels) {
  chiamate();
  controlli_form1().Picture2.move(0, 0, 600, 434);
  platform::Surface& s = vista_immagine();
  auto rotaie = [] {
    auto& p = vista.punti_rotaie;
    for (int r = 0; r < 85; ++r) {
      const int32_t y = 192 + 2 * r + (r > 60 ? r - 60 : 0);
      auto metti = [&](int j, int32_t sx, int32_t dx) {
        p[static_cast<size_t>(170 * j + r)] = {sx, y};
        p[static_cast<size_t>(170 * j + 169 - r)] = {dx, y};
      };
      metti(0, 300 - r / 7 - (r % 5), 301 + r / 6 + (r % 3));
      metti(1, 120 - r / 3, 120 + r / 2 - (r > 40 ? (r - 40) / 2 : 0));
      metti(2, -20 + r / 9, 5 + r / 4);
      metti(3, 450 - r * r / 200, 452 + r * r / 150);
    }
    p[170 * 3] = {100000, -50000};
  };
  const platform::Colore fondo = platform::rgb(10, 20, 30), penna = platform::rgb(200, 180, 160);
  auto pulisci = [&] {
    s.fill_rect(0, 0, s.width(), s.height(), fondo);
    s.fore_color = penna;
  };
  pulisci();
  rotaie();
  riempi_rotaie(4);
  std::vector<platform::Colore> nuovo;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) nuovo.push_back(s.get_pixel(x, y));
  // The reference: the whole outline drawn at every pass.
  pulisci();
  rotaie();
  for (int j = 0; j < 4; ++j) {
    record_punto* rotaia = vista.punti_rotaie.data() + 170 * j;
    s.polyline(rotaia, 170);
    const int64_t w = std::min<int64_t>((int64_t{rotaia[169 - 84].x} - rotaia[84].x) / 2 - 1, 1000);
    for (int64_t passo = 0; passo <= w; ++passo) {
      for (int r = 84; r >= 0; --r) {
        if (rotaia[r].x >= rotaia[169 - r].x) break;
        ++rotaia[r].x;
        --rotaia[169 - r].x;
      }
      s.polyline(rotaia, 170);
    }
  }
  int dipinti = 0;
  size_t k = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x, ++k) {
      const platform::Colore atteso = s.get_pixel(x, y);
      ASSERT_EQ(nuovo[k], atteso) << x << ", " << y;
      if (atteso == penna) ++dipinti;
    }
  EXPECT_GT(dipinti, 2000);
}

TEST_F(Riempimenti, QuadrilateralOfOneRowIsItsOutlineAndOneLine) {
  record_punto q[8] = {{10, 50}, {20, 50}, {20, 50}, {10, 50}, {0, 60},
                       {5, 60},  {5, 58},  {0, 58}};  // the second's bottom lies above its top
  riempi_quadrilateri(q, 2);
  std::vector<DrawCall> c = chiamate();
  ASSERT_EQ(c.size(), 1u);
  ASSERT_EQ(c[0].counts, std::vector<int32_t>{6});
  const auto& p = c[0].points;
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[4].x, 10);
  EXPECT_EQ(p[5].x, 20);
  EXPECT_EQ(p[5].y, 50);
  EXPECT_EQ(vista.riga, 0);
}

TEST_F(Riempimenti, QuadrilateralIsFilledWithAZigZag) {
  record_punto q[4] = {{0, 100}, {10, 100}, {14, 104}, {-4, 104}};
  riempi_quadrilateri(q, 1);
  std::vector<DrawCall> c = chiamate();
  ASSERT_EQ(c.size(), 1u);
  ASSERT_EQ(c[0].counts, std::vector<int32_t>{14});
  const std::vector<std::pair<int, int>> attesi = {
      {0, 100},  {10, 100}, {14, 104}, {-4, 104}, {0, 100},  {10, 100}, {11, 101},
      {-1, 101}, {-2, 102}, {12, 102}, {13, 103}, {-3, 103}, {-4, 104}, {14, 104}};
  for (size_t i = 0; i < attesi.size(); ++i) {
    EXPECT_EQ(c[0].points[i].x, attesi[i].first) << i;
    EXPECT_EQ(c[0].points[i].y, attesi[i].second) << i;
  }
}

TEST_F(Riempimenti, NothingIsDrawnWhenTheQuadrilateralsDoNotFitTheBuffer) {
  std::vector<record_punto> q;
  for (int i = 0; i < 163; ++i) {
    const record_punto a{i, 10}, b{i + 1, 10};
    q.insert(q.end(), {a, b, b, a});  // flat: six points each
  }
  riempi_quadrilateri(q.data(), 162);  // 972 points: exactly the buffer
  std::vector<DrawCall> c = chiamate();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].counts.size(), 162u);

  vista_immagine().start_recording();
  vista.conteggi_punti_linee.back() = 12345;
  riempi_quadrilateri(q.data(), 163);  // one more would pass the end: nothing of the call
  EXPECT_TRUE(chiamate().empty());
  EXPECT_EQ(vista.conteggi_punti_linee.back(), 12345);

  // Tall ones stop at the same limit as before: 40 of ten rows fill 960 points, the 41st passes.
  std::vector<record_punto> alti;
  for (int i = 0; i < 41; ++i) alti.insert(alti.end(), {{0, 0}, {9, 0}, {9, 9}, {0, 9}});
  vista_immagine().start_recording();
  riempi_quadrilateri(alti.data(), 40);
  EXPECT_EQ(chiamate().size(), 1u);
  vista_immagine().start_recording();
  riempi_quadrilateri(alti.data(), 41);
  EXPECT_TRUE(chiamate().empty());
}

}  // namespace
