/*
 * Checks the projection of line metres, junction points and plan points to picture coordinates
 * against formulas worked out independently. Each projection leaves its results in the shared
 * vista state: the point itself, a companion 1 m to the side and 1 m lower, and the scales taken
 * from the distance between the two. Those leftovers matter to later calls, since the fast variant
 * reuses the x term of the projection before it.
 */
#include "scenery/core/proiezione.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scenery/core/vista_fixture.h"
#include "line/stato_linea.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

class Proiezione : public VistaTest {
 protected:
  void SetUp() override {
    VistaTest::SetUp();
    // The eye stands at metre 100 of a straight line, so a metre's distance ahead is its number
    // minus 100.
    linea_dritta(3000, 100);
  }
};

TEST_F(Proiezione, PointOnTheLineOfSightProjectsToTheCentreColumnAtAnyDistance) {
  for (int metro : {110, 200, 600, 1500}) {
    proietta_riquadro(metro, 0, 0, 1);
    EXPECT_DOUBLE_EQ(vista.proiezione_x1, 300) << metro;
    const double d = metro - 100;
    // The eye is 3 m high: at metre 200 the rail level lies 3 * 1.2 / 100 * 380 / 0.7, about 19.5
    // rows, below the horizon row 190.
    EXPECT_NEAR(vista.proiezione_y1, 190 + 3 * 1.2 / d * 380 / 0.7, 1e-9) << metro;
  }
}

TEST_F(Proiezione, HeightOfTheEyeProjectsOntoTheHorizonRow) {
  for (int metro : {120, 400, 2500}) {
    // At eye height the vertical term is zero, so neither distance nor lateral offset moves the
    // point off row 190.
    proietta_riquadro(metro, 1.7, 3, 1);
    EXPECT_NEAR(vista.proiezione_y1, 190, 1e-9) << metro;
  }
  proietta_riquadro(300, 0, 5, 1);
  EXPECT_LT(vista.proiezione_y1, 190);
  proietta_riquadro(300, 0, 1, 1);
  EXPECT_GT(vista.proiezione_y1, 190);
}

TEST_F(Proiezione, LateralPointFollowsThePixelFormulaAndItsCompanion) {
  proietta_riquadro(200, 1.5, 0.5, 1);
  // The point lies 100 m ahead and 1.5 m to the right; the companion 2.5 m right, 1 m lower.
  auto atteso = [](double q, double h, double guardia, double& x, double& y) {
    const double lat = q * (10 + 1e-10);
    const double fr = 100 * (10 + 1e-10) + guardia;
    // The ratio of lateral to forward distance serves directly as the angle, without an
    // arctangent: 1.5 / 100 = 0.015 puts x near 307.2. The point and its companion differ in the
    // tiny guard added to the divisor.
    double a = lat / fr;
    x = 300 + 480 * std::tan(a);
    y = 190 + 1.2 * (380 / 0.7) * (3 - h) / (std::cos(a) * std::sqrt(100.0 * 100 + q * q));
  };
  double x1, y1, x2, y2;
  atteso(1.5, 0.5, 1e-13, x1, y1);
  atteso(2.5, -0.5, 1e-12, x2, y2);
  EXPECT_NEAR(vista.proiezione_x1, x1, 1e-9);
  EXPECT_NEAR(vista.proiezione_y1, y1, 1e-9);
  EXPECT_NEAR(vista.proiezione_x2, x2, 1e-9);
  EXPECT_NEAR(vista.proiezione_y2, y2, 1e-9);
  EXPECT_GT(vista.proiezione_x1, 300);
  EXPECT_NEAR(vista.proiezione_scala_x, x2 - x1, 1e-9);
  EXPECT_NEAR(vista.proiezione_scala_y, y2 - y1, 1e-9);
  EXPECT_NEAR(vista.proiezione_scala_y_ridotta, (y2 - y1) / 1.35, 1e-9);
  // Work values belong to the companion point.
  EXPECT_NEAR(vista.distanza_proiezione, std::sqrt(100.0 * 100 + 2.5 * 2.5), 1e-9);
  EXPECT_NEAR(vista.proiezione_x * 400 + 300, x2, 1e-9);
}

TEST_F(Proiezione, ScaleIsPositiveOnEitherSide) {
  proietta_riquadro(150, -2, 0, -1);
  EXPECT_LT(vista.proiezione_x1, 300);
  // The last argument gives the companion's side. With -1 it falls further left, yet the scale
  // must stay positive.
  EXPECT_LT(vista.proiezione_x2, vista.proiezione_x1);
  EXPECT_GT(vista.proiezione_scala_x, 0);
  const double sinistra = vista.proiezione_scala_x;
  proietta_riquadro(150, 2, 0, 1);
  EXPECT_NEAR(vista.proiezione_scala_x, sinistra, 1e-9);
}

TEST_F(Proiezione, FastVariantRepeatsThePreviousXAndComputesRowsWithoutCosine) {
  proietta_riquadro(180, 3, 0, 1);
  const double x_precedente = vista.proiezione_x2;  // the x term left behind is the companion's
  proietta_riquadro_rapido(400, 0, 0, 1);
  EXPECT_DOUBLE_EQ(vista.proiezione_x1, x_precedente);
  EXPECT_DOUBLE_EQ(vista.proiezione_x2, x_precedente);
  EXPECT_EQ(vista.proiezione_scala_x, 0);
  EXPECT_NEAR(vista.proiezione_y1, 190 + 1.2 * (380 / 0.7) * 3 / 300, 1e-9);
  // The companion is 1 m aside and 1 m lower, hence the 4 m below the eye and the slightly longer
  // distance.
  const double d2 = std::sqrt(300.0 * 300 + 1);
  EXPECT_NEAR(vista.proiezione_y2, 190 + 1.2 * (380 / 0.7) * 4 / d2, 1e-9);
}

TEST_F(Proiezione, JunctionPointsUseTheAngleAndTheirOwnDirection) {
  record_bivio& b = vista.bivi[2];
  b.posizione = 150;
  b.lato = 0;
  for (int k = 0; k <= 1400; ++k) b.punti[static_cast<size_t>(k)] = {150.0 + k, 0.0};
  proietta_riquadro_bivio(250, 4, 0, 1, 2);
  const double a = 4 * (10 + 1e-10) / (150 * (10 + 1e-10) + 1e-13);
  // The angle itself is scaled here: 4 / 150 of 480 pixels gives about 312.8.
  EXPECT_NEAR(vista.proiezione_x1, 300 + 480 * a, 1e-9);
  proietta_riquadro(250, 4, 0, 1);
  EXPECT_GT(vista.proiezione_x1, 300 + 480 * a);  // the line projection takes the tangent
}

TEST_F(Proiezione, BackwardJunctionIsShiftedByItsBend) {
  record_bivio& b = vista.bivi[1];
  b.posizione = 300;
  b.lato = 1;
  for (int k = 0; k <= 1400; ++k) b.punti[static_cast<size_t>(k)] = {300.0 - k, 2.0};
  vista.posizione_disegno = 250;
  proietta_riquadro_bivio(250, 0, 0, 1, 1);
  const double senza = vista.proiezione_x1;
  const double scala = vista.proiezione_scala_x;
  vista.curvatura_bivi[1] = 5;
  proietta_riquadro_bivio(250, 0, 0, 1, 1);
  // The line point at 250 lies 2 m from the junction's point 50.
  EXPECT_NEAR(vista.proiezione_x1 - senza, scala * 2 * 5 * 0.0006, 1e-9);
  // Both points move by the same amount, so their distance, the scale, is unchanged.
  EXPECT_NEAR(vista.proiezione_scala_x, scala, 1e-12);
}

TEST_F(Proiezione, PlanPointTransforms) {
  double tx = 0, ty = 0;
  trasforma_coordinate(tx, ty, 300, 0, 1);
  EXPECT_NEAR(tx, 0, 1e-12);
  EXPECT_NEAR(ty, 2 * 1.2 / 200, 1e-12);
  EXPECT_NEAR(vista.distanza_proiezione, 200, 1e-12);

  trasforma_coordinate(tx, ty, 200, -50, 0);  // to the right
  const double a = vista.angolo;
  EXPECT_NEAR(tx, std::tan(a) * 1.2, 1e-12);
  double tx2 = 0, ty2 = 0;
  trasforma_coordinate2(tx2, ty2, 200, -50, 0);
  // This variant leaves out the tangent in x; the row is the same.
  EXPECT_NEAR(tx2, a * 1.2, 1e-12);
  EXPECT_NEAR(ty2, ty, 1e-12);
  EXPECT_GT(a, 0);
}

TEST_F(Proiezione, IntersectionOfTwoLines) {
  double x = 0, y = 0;
  intersezione_rette(0, 0, 2, 2, 0, 2, 2, 0, x, y);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  // A vertical first line takes the slope over 1e-6 and still gives a point.
  intersezione_rette(0, 0, 0, 1, -1, 1, 1, 1, x, y);
  // The slope becomes 1 / 1e-6, so height 1 is reached at x = 1e-6.
  EXPECT_NEAR(x, 1e-6, 1e-12);
  EXPECT_NEAR(y, 1, 1e-9);
}

TEST_F(Proiezione, MetresOutsideTheLineAreNotReadOutOfBounds) {
  proietta_riquadro(-5, 0, 0, 1);  // taken as metre 0, 100 m behind the eye
  EXPECT_TRUE(std::isfinite(vista.proiezione_x1));
  proietta_riquadro(5000, 0, 0, 1);  // taken as the last chord of the line
  EXPECT_DOUBLE_EQ(vista.proiezione_x1, 300);
  // The last chord starts at point 2998, which is 2898 m from the eye; the 1 is the companion's
  // offset.
  EXPECT_NEAR(vista.distanza_proiezione, std::sqrt(2898.0 * 2898 + 1), 1e-9);
  proietta_riquadro_rapido(1 << 30, 0, 0, 1);
  EXPECT_TRUE(std::isfinite(vista.proiezione_y1));
  stato_linea.punti_linea.clear();
  proietta_riquadro(10, 0, 0, 1);
  EXPECT_TRUE(std::isfinite(vista.proiezione_y1));
}

}  // namespace
