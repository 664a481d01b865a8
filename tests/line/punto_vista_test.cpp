// The eye on the line: position and direction from the track points, and its sideways easing onto
// the station track.
#include "line/punto_vista.h"

#include <gtest/gtest.h>

#include <cmath>

#include "line/stato_linea.h"
#include "base/stato_corsa.h"
#include "support/linea_memoria.h"

namespace {

using halvico_test::stazione;

class PuntoVistaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stato_corsa.reset();
    stato_linea.reset();
  }
  void TearDown() override {
    stato_corsa.reset();
    stato_linea.reset();
  }
  // A line of n metres: point k at (fx(k), fy(k)).
  template <class FX, class FY>
  void linea(int n, FX fx, FY fy) {
    stato_linea.punti_linea.resize(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) stato_linea.punti_linea[static_cast<size_t>(k)] = {fx(k), fy(k)};
  }
};

TEST_F(PuntoVistaTest, PlainLineEyeOnTheAxisAndRearPointBaseBehind) {
  // A bent line, so that every metre's point is its own.
  linea(
      3000, [](int k) { return k + 0.001 * k * k; }, [](int k) { return 0.5 * k; });
  stato_corsa.posizione_treno = 1234.75;
  stato_corsa.base_visuale = 10;
  calcola_punto_vista();
  const StatoCorsa& s = stato_corsa;
  EXPECT_EQ(s.posizione_treno_intera, 1234);
  EXPECT_DOUBLE_EQ(s.frazione_metro, 0.75);
  auto x = [](double k) { return k + 0.001 * k * k; };
  EXPECT_DOUBLE_EQ(s.osservatore_x, x(1234) + (x(1235) - x(1234)) * 0.75);
  EXPECT_DOUBLE_EQ(s.osservatore_y, 0.5 * 1234.75);
  // The rear point uses metre 1224 with the same fraction.
  EXPECT_DOUBLE_EQ(s.retro_x, x(1224) + (x(1225) - x(1224)) * 0.75);
  EXPECT_DOUBLE_EQ(s.retro_y, 0.5 * 1224.75);
  EXPECT_DOUBLE_EQ(s.direzione_x, s.osservatore_x - s.retro_x + 0.0000000001);
  EXPECT_DOUBLE_EQ(s.direzione_y, s.osservatore_y - s.retro_y);
  EXPECT_DOUBLE_EQ(s.tangente_direzione_vista, s.direzione_y / s.direzione_x);
  EXPECT_DOUBLE_EQ(s.angolo_direzione_vista, std::atan(s.tangente_direzione_vista));
  EXPECT_EQ(s.scostamento_visuale, 0);
}

TEST_F(PuntoVistaTest, DueWestAddsThePlainThreePointOneFourOneFive) {
  linea(
      500, [](int k) { return -1.0 * k; }, [](int k) { return 0.2 * k; });
  stato_corsa.posizione_treno = 200.5;
  stato_corsa.base_visuale = 19;  // the TAF
  calcola_punto_vista();
  const StatoCorsa& s = stato_corsa;
  EXPECT_LT(s.direzione_x, 0);
  EXPECT_NEAR(s.direzione_x, -19, 1e-9);
  EXPECT_DOUBLE_EQ(s.angolo_direzione_vista, std::atan(s.tangente_direzione_vista) + 3.1415);
}

TEST_F(PuntoVistaTest, StraightLineDirectionIsNeverExactlyZero) {
  linea(
      100, [](int) { return 5.0; }, [](int k) { return 1.0 * k; });  // due north
  stato_corsa.posizione_treno = 50;
  calcola_punto_vista();
  EXPECT_DOUBLE_EQ(stato_corsa.direzione_x, 0.0000000001);
  EXPECT_TRUE(std::isfinite(stato_corsa.angolo_direzione_vista));
}

TEST_F(PuntoVistaTest, StationOnTheFirstTrackShiftsTheEyeAndEasesAtBothEnds) {
  linea(
      5000, [](int k) { return 1.0 * k; }, [](int) { return 0.0; });  // due east
  stato_corsa.stazione_corrente = 3;
  record_stazione& st = stazione(3);
  st.inizio = 1000;
  st.fine = 2000;
  st.variante_gola = 1;
  st.primo_binario = 1;
  struct Caso {
    double posizione;
    double scostamento;  // of the eye, m (negative: to the left of the direction of travel)
  };
  const Caso casi[] = {
      {999.5, 0},     {1000.0, 0},          {1025.0, -6.8 * 0.5}, {1050.0, -6.8}, {1500.0, -6.8},
      {1950.0, -6.8}, {1975.0, -6.8 * 0.5}, {2000.0, 0},          {2100.0, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.posizione);
    stato_corsa.posizione_treno = c.posizione;
    stato_corsa.base_visuale = 0;  // the rear point at the eye, to read the eye's own offset
    calcola_punto_vista();
    EXPECT_NEAR(stato_corsa.scostamento_visuale, c.scostamento, 1e-12);
    // On a line due east the offset shows as y = -q.
    EXPECT_NEAR(stato_corsa.osservatore_y, -c.scostamento, 1e-12);
    EXPECT_DOUBLE_EQ(stato_corsa.osservatore_x, c.posizione);
  }
  // The easing factor between: (d/L)^(2 - 2d/L).
  EXPECT_NEAR(scostamento_stazione(1010, 10, 990), -6.8 * std::pow(0.2, 1.6), 1e-12);
  EXPECT_NEAR(scostamento_stazione(1990, 990, 10), -6.8 * std::pow(0.2, 1.6), 1e-12);
}

TEST_F(PuntoVistaTest, OffsetsByThroatVariantTrackAndOption) {
  stato_corsa.stazione_corrente = 1;
  record_stazione& st = stazione(1);
  st.inizio = 1000;
  st.fine = 3000;
  struct Caso {
    int variante, primo, opzione_80;
    double atteso;  // at the middle of the station
  };
  const Caso casi[] = {
      {1, 1, 0, -6.8}, {2, 1, 0, -6.8}, {3, 1, 0, -10},  {4, 1, 0, -10},
      {1, 0, 1, -2.5}, {2, 0, 1, -2.5}, {3, 0, 1, -2.5}, {4, 0, 1, -2.5},
      {1, 0, 0, 0},    {3, 0, 0, 0},    {0, 1, 1, 0},    {5, 1, 1, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.variante << "/" << c.primo << "/" << c.opzione_80);
    st.variante_gola = static_cast<uint8_t>(c.variante);
    st.primo_binario = static_cast<uint8_t>(c.primo);
    st.opzione_80 = static_cast<uint8_t>(c.opzione_80);
    EXPECT_DOUBLE_EQ(scostamento_stazione(2000, 1000, 1000), c.atteso);
  }
  // Easing lengths: variant 3 on the first track reaches its full offset 65 m inside.
  st.variante_gola = 3;
  st.primo_binario = 1;
  EXPECT_DOUBLE_EQ(scostamento_stazione(1065, 65, 1935), -10);
  EXPECT_GT(scostamento_stazione(1064, 64, 1936), -10);
  // No current station: on the axis.
  stato_corsa.stazione_corrente = 0;
  EXPECT_EQ(scostamento_stazione(2000, 1000, 1000), 0);
}

TEST_F(PuntoVistaTest, LongThroatsStartFiftyMetresBeforeTheStation) {
  stato_corsa.stazione_corrente = 2;
  record_stazione& st = stazione(2);
  st.inizio = 1000;
  st.fine = 3000;
  st.primo_binario = 1;
  st.variante_gola = 2;
  // 30 m before the start: d1 = -30 + 50 = 20 of L = 120.
  EXPECT_NEAR(scostamento_stazione(970, -30, 2030), -6.8 * std::pow(20.0 / 120, 2 - 40.0 / 120),
              1e-12);
  EXPECT_DOUBLE_EQ(stato_corsa.distanza_inizio_stazione, 20);
  EXPECT_EQ(scostamento_stazione(950, -50, 2050), 0);  // the edge of the widened zone
  // Full offset from L - 50 m inside.
  EXPECT_DOUBLE_EQ(scostamento_stazione(1070, 70, 1930), -6.8);
  // The short throat of variant 1 does nothing before the start.
  st.variante_gola = 1;
  EXPECT_EQ(scostamento_stazione(970, -30, 2030), 0);
}

TEST_F(PuntoVistaTest, PositionsBeyondTheTrackPointsStaySound) {
  linea(
      20, [](int k) { return 1.0 * k; }, [](int) { return 0.0; });
  for (double p : {0.0, 3.0, 19.5, 250.0}) {
    SCOPED_TRACE(p);
    stato_corsa.posizione_treno = p;
    calcola_punto_vista();
    EXPECT_TRUE(std::isfinite(stato_corsa.osservatore_x));
    EXPECT_TRUE(std::isfinite(stato_corsa.angolo_direzione_vista));
  }
  stato_linea.punti_linea.clear();
  stato_corsa.posizione_treno = 10;
  calcola_punto_vista();
  EXPECT_EQ(stato_corsa.osservatore_x, 0);
  EXPECT_DOUBLE_EQ(stato_corsa.direzione_x, 0.0000000001);
}

}  // namespace
