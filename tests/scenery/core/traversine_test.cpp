#include "scenery/core/traversine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/vista_fixture.h"
#include "base/stato_corsa.h"
#include "base/form1_controlli.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/stations/stato_stazioni_vista.h"

namespace {

using platform::DrawCall;

constexpr platform::Colore traversina = platform::rgb(2, 2, 2);
constexpr platform::Colore sfumata = platform::rgb(3, 3, 3);

class Traversine : public VistaTest {
 protected:
  void SetUp() override {
    VistaTest::SetUp();
    linea_dritta(4000, 0);
    tratte(100);
    vista.tavolozza[elemento::traversine].colore = rgb_i(2, 2, 2);
    vista.tavolozza[elemento::traversine_sfumate].colore = rgb_i(3, 3, 3);
    treno_a(100);
  }
  void TearDown() override {
    if (vista_immagine().recording()) vista_immagine().stop_recording();
    VistaTest::TearDown();
  }
  static void treno_a(double posizione) {
    stato_corsa.posizione_treno = posizione;
    stato_corsa.posizione_treno_intera = static_cast<int32_t>(std::floor(posizione));
    guarda_da(posizione, 0, 1, 0);
  }
  static record_stazione& stazione() {
    stato_corsa.stazione_corrente = 1;
    return stato_linea.scenario.stazioni[1];
  }
  static std::vector<DrawCall> disegna(bool ventitre = false) {
    vista_immagine().start_recording();
    if (ventitre)
      traversine_vicine23();
    else
      traversine_vicine();
    return vista_immagine().stop_recording();
  }
  // Corner i (0 far-left, 1 far-right, 2 near-right, 3 near-left) of sleeper q.
  static const record_punto& angolo(int q, int i) {
    return vista.punti_traversine_vicine[static_cast<size_t>(4 * q + i)];
  }
  // The screen x of the axis on a row d metres ahead whose point was moved s mm sideways: the
  // projection of the moved point less s at the row's scale.
  static double asse(double s, double d) {
    return 300 + 480 * std::tan(s / (1000 * d)) - s * 0.445 / d;
  }
  static int quadrilateri(const std::vector<DrawCall>& c) {
    for (const DrawCall& d : c)
      if (d.pen == traversina) return static_cast<int>(d.counts.size());
    return 0;
  }
  static int bande(const std::vector<DrawCall>& c) {
    int n = 0;
    for (const DrawCall& d : c) n += d.pen == sfumata && d.points.size() == 88;
    return n;
  }
};

TEST_F(Traversine, PlainDoubleTrack) {
  std::vector<DrawCall> c = disegna();
  EXPECT_EQ(quadrilateri(c), 52);
  EXPECT_EQ(bande(c), 2);
  // Pass by pass (123 m down to 110 m), the whole metre first, then the half metre: the running
  // track (sleeper 2k) and the second track (2k + 1).
  for (int passo = 0; passo < 14; ++passo) {
    for (int mezza = 0; mezza < 2; ++mezza) {
      const double d = 23 - passo - 0.5 * mezza;  // distance from the eye
      // The scale of the half row is taken a hair nearer (0.50000001 m behind the whole metre).
      const double m = 0.445 / (mezza ? d - 0.00000001 : d + 1e-8);
      const int q = 4 * passo + 2 * mezza;
      EXPECT_EQ(angolo(q, 0).x, platform::round_i32(300 - 1290 * m)) << d;
      EXPECT_EQ(angolo(q, 1).x, platform::round_i32(300 + 1290 * m)) << d;
      EXPECT_EQ(angolo(q, 2).x, platform::round_i32(300 + 1330 * m)) << d;
      EXPECT_EQ(angolo(q, 3).x, platform::round_i32(300 - 1330 * m)) << d;
      EXPECT_EQ(angolo(q + 1, 0).x, platform::round_i32(300 + 2980 * m)) << d;
      EXPECT_EQ(angolo(q + 1, 1).x, platform::round_i32(300 + 5650 * m)) << d;
      EXPECT_EQ(angolo(q + 1, 2).x, platform::round_i32(300 + 5750 * m)) << d;
      EXPECT_EQ(angolo(q + 1, 3).x, platform::round_i32(300 + 3060 * m)) << d;
      // Depth: 3 pixels nearer than 13 m, 2 nearer than 15 m, 1 nearer than 17 m, else none.
      const int profondita = d < 13 ? 3 : d < 15 ? 2 : d < 17 ? 1 : 0;
      EXPECT_EQ(angolo(q, 0).y, platform::round_i32(190 + 1954.2857142857 / d)) << d;
      EXPECT_EQ(angolo(q, 1).y, angolo(q, 0).y);
      EXPECT_EQ(angolo(q, 3).y - angolo(q, 0).y, profondita) << d;
      EXPECT_EQ(angolo(q, 2).y, angolo(q, 3).y);
    }
  }
  // The pass of 110 m is stored (sleepers 52 to 55) but not drawn.
  const DrawCall* d = nullptr;
  for (const DrawCall& x : c)
    if (x.pen == traversina) d = &x;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->points[0].x, angolo(0, 0).x);
  int ultimo_y = 0;
  for (const auto& p : d->points) ultimo_y = std::max(ultimo_y, p.y);
  EXPECT_EQ(ultimo_y, angolo(51, 3).y);
  EXPECT_GT(angolo(52, 3).y, angolo(51, 3).y);
  EXPECT_EQ(vista.metro_vicino, 109);
}

TEST_F(Traversine, SingleTrackLiesOnTheFirst) {
  int32_t sezione = 0;
  binari_numero(sezione, 1, 0);
  disegna();
  for (int q = 0; q < 56; q += 2)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(angolo(q + 1, i).x, angolo(q, i).x) << q << " " << i;
}

TEST_F(Traversine, ThroatMovesTheFirstTrack) {
  record_stazione& s = stazione();
  s.inizio = 1000;
  s.fine = 1300;
  s.variante_gola = 1;
  s.opzione_80 = 1;
  // The first pass is 40 m into the zone: -2500 x F(40, 80) = -1250 mm.
  treno_a(1017);
  disegna();
  const double m = 0.445 / 23;
  EXPECT_NEAR(angolo(0, 2).x, asse(-1250, 23) + m * (-1250 + 1330), 0.5 + 1e-9);
  EXPECT_NEAR(angolo(0, 3).x, asse(-1250, 23) + m * (-1250 - 1330), 0.5 + 1e-9);
  // More than 80 m from both ends: -2500 mm.
  treno_a(1077);
  disegna();
  EXPECT_NEAR(angolo(0, 2).x, asse(-2500, 23) + m * (-2500 + 1330), 0.5 + 1e-9);
  EXPECT_NEAR(angolo(0, 3).x, asse(-2500, 23) + m * (-2500 - 1330), 0.5 + 1e-9);
  // Variant 1 turns on the extra tracks: four tracks a row, 104 sleepers, four bands.
  std::vector<DrawCall> c = disegna();
  EXPECT_EQ(quadrilateri(c), 104);
  EXPECT_EQ(bande(c), 4);
  // With opzione_80 = 0 the first track stays on the axis through the throat.
  s.opzione_80 = 0;
  disegna();
  EXPECT_EQ(angolo(0, 2).x, platform::round_i32(300 + 1330 * 0.445 / 23));
}

TEST_F(Traversine, ExtraTrackSwingsOutAndBackBeforeTheZone) {
  record_stazione& s = stazione();
  s.inizio = 2000;
  s.fine = 2300;
  // offset_binario_a keeps the value of the last row drawn: the half metre of U + 10, U + 9.5.
  struct caso {
    double prima;  // metres before inizio of the last row
    double e;
  };
  auto F = [](double x) { return std::pow(x / 50, 2 - 2 * x / 50); };
  const caso casi[] = {
      {200.5, 0},               // before the window
      {175.5, 4450 * F(24.5)},  // rising
      {149.5, 0},               // the middle 50 m write nothing
      {125.5, 0},
      {100.5, 0},
      {99.5, 4450 * F(49.5)},  // falling from 4450
      {75.5, 4450 * F(25.5)},
      {50.5, 4450 * F(0.5)},
      {49.5, 0},  // past the window
  };
  for (const caso& k : casi) {
    treno_a(2000 - k.prima - 9.5);
    disegna();
    EXPECT_NEAR(vista.offset_binario_a, k.e, 1e-6) << k.prima;
  }
  // After the zone: 4450 just past fine + 50, 0 at fine + 100, rising again towards fine + 200.
  treno_a(2300 + 50.5 - 9.5);
  disegna();
  EXPECT_NEAR(vista.offset_binario_a, 4450 * F(49.5), 1e-6);
  treno_a(2300 + 120.5 - 9.5);
  disegna();
  EXPECT_NEAR(vista.offset_binario_a, 0, 1e-9);
  treno_a(2300 + 199.5 - 9.5);
  disegna();
  EXPECT_NEAR(vista.offset_binario_a, 4450 * F(49.5), 1e-6);
}

TEST_F(Traversine, ExtraTracksWaitUntilTheZoneIsNear) {
  record_stazione& s = stazione();
  s.inizio = 2000;
  s.fine = 2300;
  s.opzione_78 = 1;
  treno_a(1700);  // the zone starts 300 m ahead
  std::vector<DrawCall> c = disegna();
  EXPECT_EQ(bande(c), 4);
  EXPECT_EQ(quadrilateri(c), 52);
  treno_a(1781);  // U > inizio - 220
  c = disegna();
  EXPECT_EQ(quadrilateri(c), 104);
}

TEST_F(Traversine, SingleTrackLineUnfoldsBeforeTheStationAndFoldsAfter) {
  int32_t sezione = 0;
  binari_numero(sezione, 1, 0);
  record_stazione& s = stazione();
  s.inizio = 2000;
  s.fine = 2300;
  auto F = [](double x) { return std::pow(x / 50, 2 - 2 * x / 50); };
  // The last row is U + 9.5 - 0.00000001: here 20.5 m before inizio - 150.
  treno_a(1820.5);
  disegna();
  EXPECT_NEAR(vista.fattore_secondo_binario, F(20.5 + 0.00000001), 1e-6);
  treno_a(2000 - 150 - 60 - 9.5);
  disegna();
  EXPECT_EQ(vista.fattore_secondo_binario, 1);
  // Inside the stretch from inizio - 150 to fine + 50 the second track is always there.
  treno_a(2000 - 9.5);
  disegna();
  EXPECT_EQ(vista.fattore_secondo_binario, 0);
  treno_a(2370.5);  // last row 29.5 m past fine + 50
  disegna();
  EXPECT_NEAR(vista.fattore_secondo_binario, F(29.5 - 0.00000001), 1e-6);
  // The extra-track offset is never used on a single-track line.
  EXPECT_EQ(vista.offset_binario_a, 0);
}

TEST_F(Traversine, ThroatOffsetsNeverApplyWithOpzione83) {
  record_stazione& s = stazione();
  s.inizio = 1000;
  s.fine = 1300;
  s.variante_gola = 1;
  s.opzione_80 = 1;
  s.opzione_83 = 1;
  treno_a(1077);
  disegna();
  EXPECT_EQ(angolo(0, 2).x, platform::round_i32(300 + 1330 * 0.445 / 23));
  EXPECT_EQ(vista.scostamento_binario1, 0);
  EXPECT_EQ(vista.scostamento_binario2, 0);
}

TEST_F(Traversine, ExtraTrackWindowAroundTheReferenceNeedsTheLastPassInsideTheZone) {
  record_stazione& s = stazione();
  s.inizio = 1000;
  s.fine = 1300;
  s.riferimento = 1150;
  s.opzione_85 = 1;
  // The first call after start: metro_vicino is 0, so the test of the previous pass fails.
  treno_a(1100);
  EXPECT_EQ(quadrilateri(disegna()), 52);
  EXPECT_EQ(vista.metro_vicino, 1109);
  // Now the previous call's metre lies inside the zone: four tracks.
  std::vector<DrawCall> c = disegna();
  EXPECT_EQ(quadrilateri(c), 104);
  EXPECT_EQ(bande(c), 4);
}

TEST_F(Traversine, SingleTrackStationDrawsTheSecondTrackOnTheFirst) {
  record_stazione& s = stazione();
  s.inizio = 1000;
  s.fine = 1300;
  stato_stazioni_vista.traversine_bu_attive = 1;
  treno_a(1100);  // inside the zone: the second track in place
  disegna(true);
  for (int q = 0; q < 56; q += 2)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(angolo(q + 1, i).x, angolo(q, i).x);
  EXPECT_EQ(stato_stazioni_vista.traversine_bu_attive, 0);
  // The flag is clear: the next call draws the second track by its factor.
  disegna(true);
  EXPECT_EQ(angolo(1, 0).x, platform::round_i32(300 + 2980 * 0.445 / 23));
}

TEST_F(Traversine, StationMemberAtTheLineStartReadsNoMetreBeforeIt) {
  // A curving line whose first metres bend: the curve class at the start is taken as straight.
  auto& p = stato_linea.punti_linea;
  for (int i = 0; i < 4000; ++i)
    p[static_cast<size_t>(i)] = {300 * std::sin(i / 300.0), 300 - 300 * std::cos(i / 300.0)};
  record_stazione& s = stazione();
  s.inizio = 0;
  s.fine = 300;
  s.primo_binario = 1;
  s.variante_gola = 3;
  stato_corsa.scostamento_visuale = -10;
  treno_a(0.3);
  guarda_da(p[0].x, p[0].y, 1, 0);
  disegna(true);
  const auto primo = vista.punti_traversine_vicine;
  // At the start the curve class is taken as straight, so the eye's sideways offset, which only
  // enters through the curve term, changes nothing.
  stato_corsa.scostamento_visuale = 0;
  disegna(true);
  for (size_t i = 0; i < 56 * 4; ++i)
    EXPECT_EQ(vista.punti_traversine_vicine[i].x, primo[i].x) << i;
}

}  // namespace
