/*
 * Checks the geometry behind the drawn view: whether a point lies in the field of view, how
 * sharply the line or a junction bends, the kilometre value at the drawing position, and the
 * offset worked out from a departure signal's lamps and object. The tests write points, junctions,
 * stations and objects straight into the global stato_linea and vista, call one function and read
 * the result from an argument, from vista or from the return value. Several functions answer
 * through reference arguments, so a variable passed in may come back changed. The station fixture
 * builds on the line fixture.
 */
#include "scenery/core/test_geometrici.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scenery/core/vista_fixture.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

class TestGeometrici : public VistaTest {
 protected:
  // The line is straight and has 3000 points; the eye is at the origin looking along the x axis,
  // so a point's polar angle is also its angle from the view direction.
  void SetUp() override {
    VistaTest::SetUp();
    linea_dritta(3000, 0);
  }
  // Puts metre 500 of the line at an angle from the view direction, 100 m from the eye.
  static void punto_ad_angolo(double angolo) {
    stato_linea.punti_linea[500] = {100 * std::cos(angolo), 100 * std::sin(angolo)};
  }
};

TEST_F(TestGeometrici, PointStraightAheadIsInside) {
  double semiangolo = vista.tangente_campo_visivo;
  test_visibile(200, semiangolo);
  EXPECT_EQ(vista.esito_visibilita, 0);
  EXPECT_EQ(vista.fuori_vista_margine1, 0);
  EXPECT_EQ(vista.fuori_vista_margine2, 0);
  EXPECT_DOUBLE_EQ(semiangolo, std::atan(0.68));
}

TEST_F(TestGeometrici, MarginsBeyondTheHalfAngle) {
  const double a = std::atan(0.68);
  struct caso {
    double oltre;
    int margine1, margine2, margine1_bivio;
  };
  // The excess is in radians. On the line the first margin lies between 0.09 and 0.15 and the
  // second between 0.15 and 0.25; on a junction the first is narrower, between 0.05 and 0.09.
  for (caso c :
       {caso{0.05, 0, 0, 0}, caso{0.09, 0, 0, 1}, caso{0.15, 1, 0, 1}, caso{0.25, 1, 1, 1}}) {
    for (int lato : {1, -1}) {
      punto_ad_angolo(lato * (a + c.oltre));
      double s = 0.68;
      test_visibile(500, s);
      EXPECT_EQ(vista.esito_visibilita, lato) << c.oltre;
      EXPECT_EQ(vista.fuori_vista_margine1, c.margine1) << c.oltre;
      EXPECT_EQ(vista.fuori_vista_margine2, c.margine2) << c.oltre;

      record_bivio& b = vista.bivi[3];
      const record_punto_linea& q = stato_linea.punti_linea[500];
      b.punti[40] = {q.x, q.y};
      s = 0.68;
      test_visibile_bivio(3, 40, s);
      EXPECT_EQ(vista.fuori_vista_margine1, c.margine1_bivio) << c.oltre;
      EXPECT_EQ(vista.fuori_vista_margine2, c.margine2) << c.oltre;
    }
  }
}

TEST_F(TestGeometrici, HalfAngleArgumentComesBackAsTheAngle) {
  double s = 0.68;
  test_visibile(200, s);
  EXPECT_DOUBLE_EQ(s, std::atan(0.68));
  // Passing the same variable again tests the narrower cone atan(atan(0.68)).
  punto_ad_angolo(0.57);
  // The second cone is about 0.538 rad wide on each side instead of 0.597, so a point at 0.57
  // falls outside it.
  test_visibile(500, s);
  EXPECT_DOUBLE_EQ(s, std::atan(std::atan(0.68)));
  EXPECT_EQ(vista.esito_visibilita, 1);
}

TEST_F(TestGeometrici, PointBehindTheEyeIsOutside) {
  stato_linea.punti_linea[500] = {-100, 1};
  double s = 0.68;
  test_visibile(500, s);
  EXPECT_NE(vista.esito_visibilita, 0);
  EXPECT_EQ(vista.fuori_vista_margine1, 1);
  EXPECT_EQ(vista.fuori_vista_margine2, 1);
}

TEST_F(TestGeometrici, NegativeViewAngleIsBroughtIntoRange) {
  guarda_da(0, 0, std::cos(-0.1), std::sin(-0.1));
  ASSERT_LT(stato_corsa.angolo_direzione_vista, 0);
  punto_ad_angolo(-0.1);
  double s = 0.68;
  test_visibile(500, s);
  // 6.283 is added, not 2 pi, and the result is written back to stato_corsa: -0.1 becomes 6.183.
  EXPECT_NEAR(stato_corsa.angolo_direzione_vista, 6.283 - 0.1, 1e-9);
  EXPECT_EQ(vista.esito_visibilita, 0);
}

TEST_F(TestGeometrici, BackwardClassification) {
  double esito = 9;
  // The sign is opposite to that of test_visibile: y = 20 gives -1 here, while a point at a
  // positive angle gives 1 there.
  coordinata_visibile(-10, 20, esito);  // behind, well to the side
  EXPECT_EQ(esito, -1);
  coordinata_visibile(-10, -20, esito);
  EXPECT_EQ(esito, 1);
  coordinata_visibile(-100, 10, esito);  // nearly straight behind
  EXPECT_EQ(esito, 0);
  EXPECT_NEAR(vista.proiezione_frontale, 1000, 1e-6);
  EXPECT_NEAR(vista.proiezione_laterale, -100, 1e-6);
}

// A circle of radius r turning left (or right) from the origin along the x axis, one point a metre.
void arco(double raggio, int lato) {
  auto& p = stato_linea.punti_linea;
  for (size_t i = 0; i < p.size(); ++i) {
    const double t = static_cast<double>(i) / raggio;
    p[i] = {raggio * std::sin(t), lato * raggio * (1 - std::cos(t))};
  }
}

TEST_F(TestGeometrici, CurveClassByRadius) {
  struct caso {
    double raggio;
    int classe;
  };
  // The class grows as the radius shrinks, from 1 at 10000 m to 37 at 150 m; the mirrored arc must
  // give the same class with a minus sign.
  for (caso c : {caso{10000, 1}, caso{6000, 2}, caso{3000, 3}, caso{1000, 8}, caso{600, 16},
                 caso{400, 23}, caso{300, 30}, caso{150, 37}}) {
    arco(c.raggio, 1);
    int32_t classe = -99;
    test_curva(classe, 100);
    EXPECT_EQ(classe, c.classe) << c.raggio;
    arco(c.raggio, -1);
    test_curva(classe, 100);
    EXPECT_EQ(classe, -c.classe) << c.raggio;
  }
}

TEST_F(TestGeometrici, StraightLineAndLineEndsGiveClassZero) {
  int32_t classe = 5;
  test_curva(classe, 100);
  EXPECT_EQ(classe, 0);
  arco(300, 1);
  classe = 5;
  // The class needs a neighbour on both sides, so at either end 0 is written over the 5.
  test_curva(classe, 0);  // no metre behind the first
  EXPECT_EQ(classe, 0);
  classe = 5;
  test_curva(classe, 2999);  // no metre ahead of the last
  EXPECT_EQ(classe, 0);
}

TEST_F(TestGeometrici, JunctionCurveClassEndsAt23AndPointZeroLeavesTheClass) {
  record_bivio& b = vista.bivi[0];
  for (size_t k = 0; k < b.punti.size(); ++k) {
    const double t = static_cast<double>(k) / 150;
    b.punti[k] = {150 * std::sin(t), 150 * (1 - std::cos(t))};
  }
  int32_t classe = 77;
  // Point 0 of a junction has nothing behind it and, unlike the line's first metre, leaves the
  // argument untouched. The arguments are class, point, junction, while test_visibile_bivio takes
  // the junction first.
  test_curva_bivio(classe, 0, 0);
  EXPECT_EQ(classe, 77);
  test_curva_bivio(classe, 10, 0);
  EXPECT_EQ(classe, 23);
}

TEST_F(TestGeometrici, TurningThroughTheVerticalKeepsItsSignOnlyOnAJunction) {
  // A left turn whose heading passes 90 degrees: the slope behind is large and positive, the slope
  // ahead large and negative.
  const double r = 300;
  auto punto = [&](double gradi) {
    const double t = gradi * 3.14159265358979 / 180;
    return record_punto_piano{r * std::sin(t), r * (1 - std::cos(t))};
  };
  const double passo = 180 / (3.14159265358979 * r);  // one metre of arc in degrees
  record_bivio& b = vista.bivi[4];
  // The points either side of 20 give slopes of about 600 behind and -600 ahead.
  b.punti[19] = punto(90 - passo);
  b.punti[20] = punto(90);
  b.punti[21] = punto(90 + passo);
  int32_t classe = 0;
  test_curva_bivio(classe, 20, 4);
  EXPECT_EQ(classe, 23);
  auto& p = stato_linea.punti_linea;
  p[19] = {b.punti[19].x, b.punti[19].y};
  p[20] = {b.punti[20].x, b.punti[20].y};
  p[21] = {b.punti[21].x, b.punti[21].y};
  test_curva(classe, 20);
  EXPECT_EQ(classe, -30);
}

TEST_F(TestGeometrici, KilometricPosition) {
  auto& t = stato_linea.scenario.progressive;
  t[0] = {0, 1000, 0};
  t[3] = {5000, 20000, 1};
  vista.posizione_disegno = 3000;
  calcola_progressiva();
  EXPECT_EQ(vista.progressiva_chilometrica, 4000);
  EXPECT_EQ(vista.progressiva_decrescente, 0);
  vista.posizione_disegno = 6000;
  calcola_progressiva();
  // A decreasing entry subtracts the drawing position itself: 20000 - 6000 = 14000. Its first
  // field, 5000, only decides from where the entry applies.
  EXPECT_EQ(vista.progressiva_chilometrica, 14000);
  EXPECT_EQ(vista.progressiva_decrescente, 1);
  vista.posizione_disegno = 0;  // entry 0 is not below it
  calcola_progressiva();
  EXPECT_EQ(vista.progressiva_chilometrica, 0);
  EXPECT_EQ(vista.progressiva_decrescente, 0);

  t[0] = {100, 5000, 0};
  vista.posizione_disegno = 50;
  calcola_progressiva();
  EXPECT_EQ(vista.progressiva_chilometrica, 50);
}

class SegnalePartenza : public TestGeometrici {
 protected:
  void SetUp() override {
    TestGeometrici::SetUp();
    // With the reference at 1000 m, the object of track n is looked for in section 1000 / 50 + n,
    // so track 3 uses section 23.
    stato_linea.scenario.stazioni[1].riferimento = 1000;
    stato_corsa.stazione_corrente = 1;
    tratte(40);
  }
  static void luci(int binario, int a, int b, int c, int d) {
    stato_linea.scenario.stazioni[1].segnali_partenza[static_cast<size_t>(binario - 1)].luci = {
        static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c),
        static_cast<uint8_t>(d)};
  }
  static void oggetto110(int sezione, int16_t p1, int16_t p2, int16_t p3, int16_t p4) {
    auto& o = stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[5];
    o.tipo = 110;
    o.p1 = p1;
    o.p2 = p2;
    o.p3 = p3;
    o.p4 = p4;
  }
};

TEST_F(SegnalePartenza, LampBytes) {
  // -10 comes back when no lamp byte is set and the track's section holds no object of type 110.
  EXPECT_EQ(scostamento_segnale_partenza(2), -10);
  luci(2, 1, 1, 1, 0);
  EXPECT_LT(std::abs(scostamento_segnale_partenza(2)), 1e-15);
  luci(2, 1, 0, 0, 0);
  EXPECT_EQ(scostamento_segnale_partenza(2), -1);
  luci(2, 0, 0, 0, 1);
  // The sum starts at -3.15, the first three lamps together bring it to 0 and the fourth adds
  // 0.75. The fourth alone gives -2.4, and a sum below -1 is raised to -1.
  EXPECT_EQ(scostamento_segnale_partenza(2), -1);
  luci(2, 1, 1, 1, 1);
  EXPECT_NEAR(scostamento_segnale_partenza(2), 0.75, 1e-12);
}

TEST_F(SegnalePartenza, DigitsOfTheDepartureSignalObject) {
  luci(3, 1, 1, 1, 0);
  // Each call rewrites all four values, so no digit carries over from the case before.
  oggetto110(23, 0, 1, 0, 0);  // section R(1000 / 50 + 3)
  EXPECT_NEAR(scostamento_segnale_partenza(3), 0.73, 1e-12);
  oggetto110(23, 2001, 0, 0, 0);  // units and floor(|p1| / 2000) mod 14 = 1
  EXPECT_NEAR(scostamento_segnale_partenza(3), 0.94, 1e-12);
  oggetto110(23, 0, 0, 0, 1000);
  EXPECT_NEAR(scostamento_segnale_partenza(3), 0.47, 1e-12);
  oggetto110(23, 0, -61, 0, 0);  // |p2|: 1 -> 0.73, floor(61/20) mod 3 = 0, floor(61/60) mod 4 = 1
  EXPECT_NEAR(scostamento_segnale_partenza(3), 0.73 + 0.35, 1e-12);
  oggetto110(23, -5, 0, 0, 0);  // a negative remainder adds nothing
  EXPECT_LT(std::abs(scostamento_segnale_partenza(3)), 1e-15);
  // The object of another track's section does not count.
  EXPECT_EQ(scostamento_segnale_partenza(4), -10);
  // Track 2 has no lamp lit here; the object alone is enough to give a sum instead of -10.
  oggetto110(22, 0, 0, 3000, 0);
  EXPECT_EQ(scostamento_segnale_partenza(2), -1);  // -3.15 + 0.47 raised to -1
}

}  // namespace
