// Roads and railways under the line: the distance windows, the lane line's colour with distance,
// what a railway track draws by mode and distance (sleepers with their gap, thick rails, poles,
// the contact wire over or under the poles), and the shape loops kept within their buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/segnaletica_fixture.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/disegni_vista.h"

namespace {

using halvico_test::registra;
using platform::DrawCall;
using platform::Primitive;

// Records the draw calls of the lane line, the reservation and the railway track at a chosen
// distance ahead of the train, and checks their presence, colours, order and point positions. The
// fixture places the train at 1000 m and gives each part its own palette colour; small helpers
// turn a distance into a metre on the line and return the recorded calls. The parameterised suites
// run these helpers over tables of distances and modes. Expected positions come from projecting
// again, which overwrites the scale and origin in the shared view state, so tests project after
// recording and read the result at once.
constexpr double kTreno = 1000;

class Attraversamenti : public SegnaleticaTest {
 protected:
  void SetUp() override {
    SegnaleticaTest::SetUp();  // the eye at kTreno
    stato_corsa.posizione_treno = kTreno;
    stato_corsa.posizione_treno_intera = static_cast<int32_t>(kTreno);
    // parti() recognises sleepers and poles by these colours, and ColoreRiga works from the white
    // and asphalt greys. The same numbers are written out there, so a change here has to be
    // repeated in those places.
    auto& t = vista.tavolozza;
    t[elemento::strada_riga_bianca].colore = rgb_i(255, 255, 255);
    t[elemento::strada_asfalto].colore = rgb_i(55, 55, 55);
    t[elemento::strada_spartitraffico].colore = rgb_i(200, 200, 190);
    t[elemento::massicciata].colore = rgb_i(140, 130, 120);
    t[elemento::traversine].colore = rgb_i(90, 60, 40);
    t[elemento::rotaie].colore = rgb_i(100, 80, 70);
    t[elemento::palone1_struttura].colore = rgb_i(160, 160, 170);
    t[elemento::linea_aerea].colore = rgb_i(20, 20, 20);
  }
  static std::vector<DrawCall> riga(double d, int32_t tratteggiata) {
    // The cast drops any fraction, so distances are effectively whole metres.
    int32_t metro = static_cast<int32_t>(kTreno + d);
    double livello = 2.5;
    return registra([&] { strada_riga(metro, livello, tratteggiata); });
  }
  static std::vector<DrawCall> spartitraffico(double d) {
    int32_t metro = static_cast<int32_t>(kTreno + d);
    double livello = 2.5;
    return registra([&] { strada_spartitraffico(metro, livello); });
  }
  static std::vector<DrawCall> ferrovia(double d, int32_t modo) {
    return registra([&] { strada_ferrovia(static_cast<int32_t>(kTreno + d), modo); });
  }
  // Applies the same fading function to the unfaded colour, so d must be the distance at which the
  // part was drawn or the pens will not match.
  static platform::Colore sfumato(int r, int g, int b, double d, double fattore = 1) {
    return static_cast<platform::Colore>(sfuma_colore_distanza(rgb_i(r, g, b), d, 0, fattore));
  }
  // The parts of a railway track in drawing order: B ballast, S sleepers, R2 / R4 rails (lines),
  // W contact wire, P poles and arms.
  static std::string parti(const std::vector<DrawCall>& c, double d) {
    std::string s;
    for (const DrawCall& x : c) {
      if (!s.empty()) s += ' ';
      // The wire is told from the rails by its single line, so this test has to come before the
      // one for rails, which are recorded as 2 or 4 lines in one call.
      if (x.primitive == Primitive::Polyline && x.counts.size() == 1) s += "W";
      else if (x.primitive == Primitive::Polyline) s += 'R', s += std::to_string(x.counts.size());
      else if (x.pen == sfumato(90, 60, 40, d)) s += "S";
      else if (x.pen == sfumato(160, 160, 170, d)) s += "P";
      else s += "B";
    }
    return s;
  }
};

struct CasoFinestra {
  const char* nome;
  char tipo;  // 'r' lane line, 's' reservation, 'f' railway
  double d;
  bool disegnato;
};

class Finestre : public Attraversamenti, public ::testing::WithParamInterface<CasoFinestra> {};

TEST_P(Finestre, DrawnOnlyWithinTheirDistances) {
  const CasoFinestra& c = GetParam();
  // The lane line is tried dashed and the railway in mode 0, which has neither poles nor wire.
  const auto chiamate = c.tipo == 'r'   ? riga(c.d, 1)
                        : c.tipo == 's' ? spartitraffico(c.d)
                                        : ferrovia(c.d, 0);
  EXPECT_EQ(!chiamate.empty(), c.disegnato);
}

// Both ends of a window are inclusive: the railway is drawn at 14 and 300 m but not at 13 or 301
// m. The reservation has no case at 14 m, so its near limit is checked only from outside.
INSTANTIATE_TEST_SUITE_P(
    Attraversamenti, Finestre,
    ::testing::Values(CasoFinestra{"line_13", 'r', 13, false}, CasoFinestra{"line_14", 'r', 14, true},
                      CasoFinestra{"line_180", 'r', 180, true},
                      CasoFinestra{"line_181", 'r', 181, false},
                      CasoFinestra{"reservation_13", 's', 13, false},
                      CasoFinestra{"reservation_170", 's', 170, true},
                      CasoFinestra{"reservation_171", 's', 171, false},
                      CasoFinestra{"railway_13", 'f', 13, false},
                      CasoFinestra{"railway_14", 'f', 14, true},
                      CasoFinestra{"railway_300", 'f', 300, true},
                      CasoFinestra{"railway_301", 'f', 301, false}),
    [](const auto& i) { return std::string(i.param.nome); });

struct CasoColore {
  double d;
  int grigio;  // the line's colour before fading: white up to 50 m, asphalt from 200 m
};

class ColoreRiga : public Attraversamenti, public ::testing::WithParamInterface<CasoColore> {};

TEST_P(ColoreRiga, TheLaneLineFadesIntoTheAsphalt) {
  const CasoColore& c = GetParam();
  for (int32_t tratteggiata : {0, 1}) {
    const auto chiamate = riga(c.d, tratteggiata);
    ASSERT_EQ(chiamate.size(), 1u);
    EXPECT_EQ(chiamate[0].pen, sfumato(c.grigio, c.grigio, c.grigio, c.d));
  }
}

// Between 50 and 200 m the grey falls linearly from 255 to 55. At 125 m, halfway, it is 155; at
// 170 m it is 255 - 200 * 120 / 150 = 95. The table stops short of 200 m because the line is no
// longer drawn beyond 180 m.
INSTANTIATE_TEST_SUITE_P(Attraversamenti, ColoreRiga,
                         ::testing::Values(CasoColore{20, 255}, CasoColore{50, 255},
                                           CasoColore{125, 155}, CasoColore{170, 95}));

TEST_F(Attraversamenti, AContinuousLineCrossesTheViewDashesStepFourMetres) {
  const auto continua = riga(40, 0);
  ASSERT_EQ(continua[0].points.size(), 4u);
  EXPECT_EQ(continua[0].points[0].x, 0);
  EXPECT_EQ(continua[0].points[1].x, 600);
  const auto tratti = riga(40, 1);
  const auto& q = tratti[0].points;
  // Projects the line's own metre again to obtain the pixels per metre there, from which the dash
  // length on screen follows.
  proietta_riquadro(static_cast<int32_t>(kTreno + 40), 2, 4.2, -1);
  const double sx = vista.proiezione_scala_x;
  // From 600 px at 4 m per dash, both directions overlapping at u = 0.
  EXPECT_NEAR(static_cast<double>(tratti[0].counts.size()), 600 / (4 * sx) + 2, 2);
  EXPECT_GT(q[4].x, 0 - 4 * sx);
  // The last point must come within one dash step of the right edge, so the dashes cannot stop
  // early and leave a gap there.
  EXPECT_GT(q.back().x, 600 - 4 * sx);
}

// The parts string lists the calls in drawing order, and later parts cover earlier ones. That is
// why W before P means the wire passes behind the poles, and P before W in front of them.
struct CasoFerrovia {
  const char* nome;
  int32_t modo;
  double d;
  const char* parti;
};

class Ferrovia : public Attraversamenti, public ::testing::WithParamInterface<CasoFerrovia> {};

TEST_P(Ferrovia, PartsByModeAndDistance) {
  const CasoFerrovia& c = GetParam();
  EXPECT_EQ(parti(ferrovia(c.d, c.modo), c.d), c.parti);
}

// The cases bracket the changes of detail: four rail lines at 30 m but two at 40 m, sleepers at 60
// m but none at 100 m, and the wire at 30 m but not at 60 m. Poles are still there at 250 m.
INSTANTIATE_TEST_SUITE_P(
    Attraversamenti, Ferrovia,
    ::testing::Values(CasoFerrovia{"plain_near", 0, 30, "B S R4"},
                      CasoFerrovia{"plain_40", 0, 40, "B S R2"},
                      CasoFerrovia{"plain_far", 0, 100, "B R2"},
                      CasoFerrovia{"near_side_poles_wire_under", 1, 30, "B S R4 W P"},
                      CasoFerrovia{"far_side_poles_wire_over", 2, 30, "B S R4 P W"},
                      CasoFerrovia{"no_wire_from_60", 2, 60, "B S R2 P"},
                      CasoFerrovia{"poles_far", 1, 250, "B R2 P"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Attraversamenti, SleepersLeaveTenMetresFreeRightOfTheReferenceColumn) {
  const double d = 30;
  const auto chiamate = ferrovia(d, 0);
  ASSERT_EQ(chiamate.size(), 3u);
  // The sleepers' far ends lie 3 m nearer than the track's nominal distance, so the projection is
  // taken at 27 m instead of 30 m.
  proietta_riquadro(static_cast<int32_t>(kTreno + d - 3), 2, 4.2, -1);
  const double sx = vista.proiezione_scala_x;
  // The free gap runs from 5.75 m left of the projected x1 to 4.25 m right of it. At 20 px per
  // metre that is from 115 px left to 85 px right.
  const double xC = vista.proiezione_x1 - 5.75 * sx;
  const auto& q = chiamate[1].points;
  int sinistra = 0, destra = 0;
  for (size_t i = 2; i < q.size(); i += 4) {  // each sleeper's far end
    // The limits are rounded to whole pixels like the recorded points; comparing with the
    // unrounded values could reject a sleeper lying exactly on the edge.
    EXPECT_TRUE(q[i].x <= platform::round_i32(xC) || q[i].x >= platform::round_i32(xC + 10 * sx))
        << q[i].x;
    (q[i].x <= platform::round_i32(xC) ? sinistra : destra)++;
  }
  // Both counts must be positive, otherwise sleepers on one side alone would satisfy the loop.
  EXPECT_GT(sinistra, 0);
  EXPECT_GT(destra, 0);
}

TEST_F(Attraversamenti, TheArmsPointTowardsTheMiddleOnTheNearSideAndAwayOnTheFarSide) {
  for (int32_t modo : {1, 2}) {
    const auto chiamate = ferrovia(30, modo);
    // The index follows the drawing order: B S R4 W P puts the poles at 4 in mode 1, and B S R4 P
    // W puts them at 3 in mode 2.
    const DrawCall& pali = chiamate[modo == 1 ? 4 : 3];
    // The first pole stands left of the middle: its arm's tip (point 4) against its root (5).
    const int32_t verso = pali.points[4].x - pali.points[5].x;
    EXPECT_TRUE(modo == 1 ? verso > 0 : verso < 0) << modo;
  }
}

struct CasoBuffer {
  const char* nome;
  double scala;  // of the screen's horizontal scale
  char tipo;
};

class Buffer : public Attraversamenti, public ::testing::WithParamInterface<CasoBuffer> {};

TEST_P(Buffer, ShapeLoopsStayWithinTheBufferAndEndWithoutAScale) {
  const CasoBuffer& c = GetParam();
  // Scaling must happen before recording. At 0.01, a 20 px dash step shrinks to 0.2 px and 600 px
  // would need some 3000 shapes, far over the limit; at 0 the step never advances, so a loop
  // waiting to reach the edge would not end.
  vista.scala_schermo_x *= c.scala;
  const auto chiamate = c.tipo == 'r' ? riga(100, 1)
                        : c.tipo == 's' ? spartitraffico(100)
                                        : ferrovia(30, 2);
  // Something must be drawn even with no scale, or the checks in the loop would pass without
  // testing a single shape.
  ASSERT_FALSE(chiamate.empty());
  for (const DrawCall& x : chiamate) {
    if (x.primitive != Primitive::Polygon) continue;
    EXPECT_LE(x.counts.size(), 243u);
    if (c.scala == 0) {
      EXPECT_LE(x.counts.size(), 4u);  // one shape (or pole and arm) each way
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Attraversamenti, Buffer,
                         ::testing::Values(CasoBuffer{"dashes_tiny_scale", 0.01, 'r'},
                                           CasoBuffer{"posts_tiny_scale", 0.01, 's'},
                                           CasoBuffer{"railway_tiny_scale", 0.01, 'f'},
                                           CasoBuffer{"dashes_no_scale", 0, 'r'},
                                           CasoBuffer{"posts_no_scale", 0, 's'},
                                           CasoBuffer{"railway_no_scale", 0, 'f'}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
