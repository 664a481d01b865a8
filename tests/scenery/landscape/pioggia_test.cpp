// Rain: the number of streaks by intensity and the bound of their buffer, the vanishing point by
// speed, the shorter streaks near a tunnel exit or under an overpass, the streaks kept outside the
// overpass opening, the regeneration at most every 100 ms, and the drawing in the rain colour.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/linea_memoria.h"

namespace {

class Pioggia : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(5000);
    halvico_test::treno_a(1300);
    controlli_form1().Picture2.move(0, 0, 600, 434);
    platform::set_tick_source([this] { return tick_; });
    stato_paesaggio.ultimo_tick_pioggia = 0;
    tick_ = 1000;
  }
  void TearDown() override {
    platform::set_tick_source(nullptr);
    platform::set_random_source(nullptr);
  }
  // Every random number `u`, `v`, `w` in turn: the streak at (u x 600, v x 378) of length w^2 x 15.
  static void casuali(double u, double v, double w) {
    platform::set_random_source([u, v, w, i = 0]() mutable {
      const double r[3] = {u, v, w};
      return r[i++ % 3];
    });
  }
  // Point i of the streaks as (x, y).
  static std::pair<int32_t, int32_t> punto(int i) {
    const platform::Punto p = stato_paesaggio.punti_pioggia[static_cast<size_t>(i)];
    return {p.x, p.y};
  }
  static double lunghezza(int j) {
    const auto a = punto(2 * j), b = punto(2 * j + 1);
    return std::hypot(b.first - a.first, b.second - a.second);
  }
  uint32_t tick_ = 1000;
};

TEST_F(Pioggia, StreakCountFollowsTheIntensityWithinTheBuffer) {
  struct Caso {
    double intensita;
    int32_t gocce;
  };
  for (const Caso& c : {Caso{100, 1999}, Caso{60, 1199}, Caso{0.1, 1}, Caso{0.05, 0}, Caso{0, 0}, Caso{250, 2002}}) {
    SCOPED_TRACE(c.intensita);
    stato_paesaggio.numero_gocce = 0;
    stato_paesaggio.ultimo_tick_pioggia = 0;
    stato_paesaggio.intensita_pioggia = c.intensita;
    platform::Surface& im = vista_immagine();
    im.start_recording();
    disegna_pioggia();
    const std::vector<platform::DrawCall> d = im.stop_recording();
    EXPECT_EQ(stato_paesaggio.numero_gocce, c.gocce);
    int linee = 0;
    for (const platform::DrawCall& x : d) {
      EXPECT_EQ(x.pen, static_cast<platform::Colore>(vista.tavolozza[elemento::pioggia].colore));
      linee += static_cast<int>(x.counts.size());
    }
    EXPECT_EQ(linee, c.gocce);
  }
}

TEST_F(Pioggia, VanishingPointClimbsWithSpeed) {
  struct Caso {
    double velocita;
    std::pair<int32_t, int32_t> fine;  // of the streak from (60, 340) with w = 0.9 (12.15 px long)
  };
  // vy: -50,939,824 at a standstill (straight down), 6 at 30 m/s, 125 at 100 m/s
  int32_t curva = 0;
  test_curva(curva, 1300);
  ASSERT_EQ(curva, 0);
  for (const Caso& c : {Caso{0, {60, 352}}, Caso{-30, {53, 350}}, Caso{30, {53, 350}}, Caso{100, {51, 348}}}) {
    SCOPED_TRACE(c.velocita);
    stato_corsa.velocita_treno = c.velocita;
    stato_paesaggio.intensita_pioggia = 1;
    stato_paesaggio.ultimo_tick_pioggia = 0;
    casuali(0.1, 0.9, 0.9);
    disegna_pioggia();
    ASSERT_EQ(stato_paesaggio.numero_gocce, 19);
    EXPECT_EQ(punto(0), (std::pair<int32_t, int32_t>{60, 340}));
    EXPECT_EQ(punto(1), c.fine);
  }
}

TEST_F(Pioggia, ShorterStreaksNearATunnelExitOrUnderAnOverpass) {
  struct Caso {
    int32_t uscita;
    double residua;
    double massima;  // longest streak, px
  };
  // the 115 - d limit: d at most 80, 5.83 px; with d = 0 only the 15 px of w = 1
  for (const Caso& c : {Caso{0, 0, 15}, Caso{90, 0, 35 / 6.0}, Caso{0, 300, 35 / 6.0}, Caso{40, 10, 75 / 6.0}}) {
    SCOPED_TRACE(testing::Message() << c.uscita << " " << c.residua);
    stato_paesaggio.intensita_pioggia = 100;
    stato_paesaggio.ultimo_tick_pioggia = 0;
    stato_paesaggio.distanza_uscita_galleria = c.uscita;
    stato_corsa.lunghezza_residua_cavalcavia = c.residua;
    disegna_pioggia();
    double massima = 0;
    for (int j = 0; j < stato_paesaggio.numero_gocce; ++j) massima = std::max(massima, lunghezza(j));
    EXPECT_LE(massima, c.massima + 0.75);  // the end point is rounded
    EXPECT_GT(massima, c.massima - 1.5);
  }
}

TEST_F(Pioggia, StreaksOutsideTheOverpassOpeningLeaveTheView) {
  stato_paesaggio.intensita_pioggia = 1;
  stato_corsa.rettangolo_cavalcavia = {100, 200, 100, 200};
  casuali(0.1, 0.9, 0.9);  // (60, 340): outside
  disegna_pioggia();
  EXPECT_EQ(punto(0), (std::pair<int32_t, int32_t>{800, 500}));
  stato_paesaggio.ultimo_tick_pioggia = 0;
  casuali(0.25, 0.4, 0.9);  // (150, 151): inside
  disegna_pioggia();
  EXPECT_EQ(punto(0), (std::pair<int32_t, int32_t>{150, 151}));
}

TEST_F(Pioggia, NewSetAtMostEveryHundredMilliseconds) {
  struct Caso {
    uint32_t ultimo, adesso;
    bool nuovo;
  };
  for (const Caso& c : {Caso{1000, 1100, false}, Caso{1000, 1101, true}, Caso{1000, 950, false}, Caso{1000, 800, true},
                        Caso{0xFFFFFFF0u, 0x10u, true}}) {
    SCOPED_TRACE(testing::Message() << c.ultimo << " -> " << c.adesso);
    stato_paesaggio.intensita_pioggia = 1;
    stato_paesaggio.ultimo_tick_pioggia = c.ultimo;
    stato_paesaggio.punti_pioggia[0] = {-7, -7};
    tick_ = c.adesso;
    disegna_pioggia();
    EXPECT_EQ(punto(0) != (std::pair<int32_t, int32_t>{-7, -7}), c.nuovo);
    EXPECT_EQ(stato_paesaggio.ultimo_tick_pioggia, c.nuovo ? c.adesso : c.ultimo);
  }
}

}  // namespace
