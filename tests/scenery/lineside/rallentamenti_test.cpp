// The slowdown boards through the per-section dispatcher: which boards stand by side and distance,
// the warning board's number, the striped board's stripes, the tunnel forms and the step aside at
// a kilometre post's position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/segnaletica_fixture.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

namespace {

using platform::DrawCall;
using platform::Primitive;

constexpr int32_t kSezione = 22;
constexpr int32_t kInizio = 50 * kSezione;  // s, the section start

class Rallentamenti : public SegnaleticaTest {
 protected:
  // The train at `p`, the walk at the section start (neither on a kilometre post's position).
  static void treno(double p) {
    VistaTest::treno(p);
    vista.posizione_disegno = kInizio;
    vista.distanza_oggetto = kInizio - p;
  }
  static void metti(uint8_t tipo, int16_t p1, int16_t p2, uint8_t p5 = 0) {
    record_oggetto_linea& o = stato_linea.tratte[kSezione].oggetti[0];
    o.tipo = tipo;
    o.p1 = p1;
    o.p2 = p2;
    o.p5 = p5;
  }
  static std::vector<DrawCall> dispaccia() { return dispaccia_sezione(kSezione); }
  // Boards drawn, told by what each kind draws once per board: the end board one lamp, the start
  // board two, the warning board its number, the striped board its pole and board.
  static long tavole(uint8_t tipo, const std::vector<DrawCall>& c) {
    switch (tipo) {
      case oggetto_fine_rallentamento: return conta(c, Primitive::Ellipse);
      case oggetto_inizio_rallentamento: return conta(c, Primitive::Ellipse) / 2;
      case oggetto_tabella_avviso: return conta(c, Primitive::DrawText);
      default: return conta(c, Primitive::Rectangle) / 2;
    }
  }
};

struct CasoLati {
  const char* nome;
  uint8_t tipo;
  int16_t p2;
  uint8_t p5;
  double prima;  // metres of the train before the section start
  int tavole;
};

class LatiRallentamento : public Rallentamenti, public ::testing::WithParamInterface<CasoLati> {};

TEST_P(LatiRallentamento, BoardsBySideAndDistance) {
  const CasoLati& c = GetParam();
  metti(c.tipo, 60, c.p2, c.p5);
  treno(kInizio - c.prima);
  EXPECT_EQ(tavole(c.tipo, dispaccia()), c.tavole);
}

// The boards stand 47 (end), 50 (start), 43 (warning, striped) metres before the section start;
// the left board goes 4 m before it, the right one 9, 9, 8 and 10 m before it.
INSTANTIATE_TEST_SUITE_P(
    Rallentamenti, LatiRallentamento,
    ::testing::Values(CasoLati{"end_left_only", oggetto_fine_rallentamento, 0, 0, 100, 1},
                      CasoLati{"end_both", oggetto_fine_rallentamento, 1, 0, 100, 2},
                      CasoLati{"end_right_at_9_5", oggetto_fine_rallentamento, 1, 0, 56.5, 2},
                      CasoLati{"end_right_gone_at_9", oggetto_fine_rallentamento, 1, 0, 56, 1},
                      CasoLati{"end_left_at_4_5", oggetto_fine_rallentamento, 1, 0, 51.5, 1},
                      CasoLati{"end_left_gone_at_4", oggetto_fine_rallentamento, 1, 0, 51, 0},
                      CasoLati{"start_left_only", oggetto_inizio_rallentamento, 0, 0, 100, 1},
                      CasoLati{"start_right_at_9_5", oggetto_inizio_rallentamento, 1, 0, 59.5, 2},
                      CasoLati{"start_right_gone_at_9", oggetto_inizio_rallentamento, 1, 0, 59, 1},
                      CasoLati{"start_left_gone_at_4", oggetto_inizio_rallentamento, 1, 0, 54, 0},
                      CasoLati{"warning_left_only", oggetto_tabella_avviso, 0, 0, 100, 1},
                      CasoLati{"warning_right_at_8_5", oggetto_tabella_avviso, 1, 0, 51.5, 2},
                      CasoLati{"warning_right_gone_at_8", oggetto_tabella_avviso, 1, 0, 51, 1},
                      CasoLati{"warning_left_gone_at_4", oggetto_tabella_avviso, 1, 0, 47, 0},
                      CasoLati{"warning_beyond_270", oggetto_tabella_avviso, 1, 0, 270, 0},
                      CasoLati{"striped_left_only", oggetto_tabelle, 0, 0, 100, 1},
                      CasoLati{"striped_right_at_10_5", oggetto_tabelle, 1, 0, 53.5, 2},
                      CasoLati{"striped_right_gone_at_10", oggetto_tabelle, 1, 0, 53, 1},
                      CasoLati{"striped_left_gone_at_4", oggetto_tabelle, 1, 0, 47, 0},
                      CasoLati{"striped_odd_extra_byte", oggetto_tabelle, 1, 3, 100, 0},
                      CasoLati{"striped_even_extra_byte", oggetto_tabelle, 1, 2, 100, 2}),
    [](const auto& i) { return std::string(i.param.nome); });

struct CasoNumero {
  int16_t p1, p2;
  std::vector<std::string> testi;
};

class NumeroAvviso : public Rallentamenti, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(NumeroAvviso, TheLeftBoardShowsP1AndTheRightOneP2) {
  metti(oggetto_tabella_avviso, GetParam().p1, GetParam().p2);
  treno(kInizio - 80);
  EXPECT_EQ(testi(dispaccia()), GetParam().testi);
}

INSTANTIATE_TEST_SUITE_P(
    Rallentamenti, NumeroAvviso,
    ::testing::Values(CasoNumero{60, 0, {"60"}}, CasoNumero{60, 120, {"60", "120"}},
                      CasoNumero{1234, 5, {"123", "5"}}));

struct CasoStrisce {
  int16_t p1;
  double prima;
  int strisce;
};

class Strisce : public Rallentamenti, public ::testing::WithParamInterface<CasoStrisce> {};

TEST_P(Strisce, StripesByP1WhenNearEnough) {
  const CasoStrisce& c = GetParam();
  vista.tavolozza[elemento::rallentamento_tavole_strisce].colore = rgb_i(250, 200, 0);
  metti(oggetto_tabelle, c.p1, 0);
  treno(kInizio - c.prima);
  const auto chiamate = dispaccia();
  int strisce = 0;
  for (const DrawCall& d : chiamate)
    if (d.primitive == Primitive::Polygon) strisce += static_cast<int>(d.counts.size());
  EXPECT_EQ(strisce, c.strisce);
}

// 20 m from the board the rows are about 30 px a metre; 200 m from it about 3.
INSTANTIATE_TEST_SUITE_P(Rallentamenti, Strisce,
                         ::testing::Values(CasoStrisce{1, 63, 1}, CasoStrisce{3, 63, 3},
                                           CasoStrisce{4, 63, 4}, CasoStrisce{0, 63, 2},
                                           CasoStrisce{2, 63, 2}, CasoStrisce{7, 63, 2},
                                           CasoStrisce{4, 243, 0}));

struct CasoGalleria {
  const char* nome;
  uint8_t tipo;
  int rettangoli_aperto;    // with the pole
  double abbassamento;      // metres lower in a tunnel
};

class TavolaGalleria : public Rallentamenti,
                       public ::testing::WithParamInterface<CasoGalleria> {};

TEST_P(TavolaGalleria, InATunnelNoPoleAndHangingLower) {
  const CasoGalleria& c = GetParam();
  metti(c.tipo, 60, 0);
  treno(kInizio - 70);
  const auto aperto = dispaccia();
  galleria(kSezione, kSezione);
  const auto chiuso = dispaccia();
  EXPECT_EQ(conta(aperto, Primitive::Rectangle), c.rettangoli_aperto);
  EXPECT_EQ(conta(chiuso, Primitive::Rectangle), c.rettangoli_aperto - 1);
  // The board: the first shape after the pole in the open, the first shape in a tunnel.
  auto board = [](const std::vector<DrawCall>& v, size_t i) { return v[i].points[0].y; };
  const size_t dopo_palo = 1;
  const int32_t salto = board(chiuso, 0) - board(aperto, dopo_palo);
  const int32_t k = c.tipo == oggetto_fine_rallentamento ? 47 : c.tipo == oggetto_inizio_rallentamento ? 50 : 43;
  proietta_riquadro(kInizio - k, 1.5, 8, -1);
  EXPECT_NEAR(salto, c.abbassamento * vista.proiezione_scala_y, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Rallentamenti, TavolaGalleria,
    ::testing::Values(CasoGalleria{"end", oggetto_fine_rallentamento, 3, 0.7},
                      CasoGalleria{"start", oggetto_inizio_rallentamento, 3, 0.7},
                      CasoGalleria{"warning", oggetto_tabella_avviso, 2, 0.7},
                      CasoGalleria{"striped", oggetto_tabelle, 2, 0}),
    [](const auto& i) { return std::string(i.param.nome); });

struct CasoCippo {
  const char* nome;
  uint8_t tipo;
  int16_t p2;
  double spostamento_sinistra, spostamento_destra;  // metres towards the right of the view
};

class PassoDiCippo : public Rallentamenti, public ::testing::WithParamInterface<CasoCippo> {};

TEST_P(PassoDiCippo, AtAKilometrePostThePlateStepsAside) {
  const CasoCippo& c = GetParam();
  metti(c.tipo, 60, 1);
  treno(kInizio - 100);
  vista.posizione_disegno = kInizio;  // chainage 1100: no post here
  const auto lontano = dispaccia();
  vista.posizione_disegno = kInizio - 50;  // chainage 1050: a post's position
  const auto cippo = dispaccia();
  const int k = c.tipo == oggetto_fine_rallentamento ? 47 : 50;
  // The frames: the second rectangle of each board (pole, frame, face).
  proietta_riquadro(kInizio - k, 1.5, 8, -1);
  EXPECT_NEAR(cippo[1].points[1].x - lontano[1].points[1].x,
              c.spostamento_sinistra * vista.proiezione_scala_x, 1.0);
  proietta_riquadro(kInizio - k, 2.35, 8, 1);
  const size_t destra = lontano.size() / 2 + 1;
  EXPECT_NEAR(cippo[destra].points[1].x - lontano[destra].points[1].x,
              c.spostamento_destra * vista.proiezione_scala_x, 1.0);
  galleria(kSezione, kSezione);
  const auto chiuso = dispaccia();
  vista.posizione_disegno = kInizio;
  const auto chiuso_lontano = dispaccia();
  EXPECT_EQ(chiuso[0].points[1].x, chiuso_lontano[0].points[1].x);
}

INSTANTIATE_TEST_SUITE_P(
    Rallentamenti, PassoDiCippo,
    ::testing::Values(CasoCippo{"end_towards_the_track", oggetto_fine_rallentamento, 1, 0.37, -0.2},
                      CasoCippo{"start_away_from_it", oggetto_inizio_rallentamento, 1, -0.27, 0.2}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Rallentamenti, ABandFortyRowsThickIsFilledTwentyEightRowsThick) {
  auto& p = vista.punti;
  p[0] = {100, 50};
  p[1] = {130, 60};
  p[2] = {130, 100};
  p[3] = {100, 90};
  auto& s = vista_immagine();
  s.start_recording();
  disegna_tavola_strisce(1);
  const auto chiamate = s.stop_recording();
  ASSERT_EQ(chiamate.size(), 1u);
  ASSERT_EQ(chiamate[0].counts, std::vector<int32_t>{4 * 28});
  const auto& q = chiamate[0].points;
  EXPECT_EQ(q.front().y, 50);
  EXPECT_EQ(q[q.size() - 4].y, 50 + 27);  // the last row's left point
  EXPECT_EQ(q.back().y, 60 + 28);
}

struct CasoGialla {
  int32_t larghezza;
  int linee;
  int32_t prima_colonna, ultima_colonna;  // from the left edge
};

class StrisciaGialla : public Rallentamenti, public ::testing::WithParamInterface<CasoGialla> {};

TEST_P(StrisciaGialla, TheMiddleThirdInVerticalLines) {
  const CasoGialla& c = GetParam();
  stato_segnaletica.rettangolo_testo = {100, 40, 100 + c.larghezza, 80};
  auto& s = vista_immagine();
  s.start_recording();
  disegna_tavola_striscia_gialla();
  const auto chiamate = s.stop_recording();
  if (c.linee == 0) {
    EXPECT_TRUE(chiamate.empty());
    return;
  }
  ASSERT_EQ(chiamate.size(), 1u);
  const auto& q = chiamate[0].points;
  ASSERT_EQ(static_cast<int>(chiamate[0].counts.size()), c.linee);
  EXPECT_EQ(q.front().x, 100 + c.prima_colonna);
  EXPECT_EQ(q.back().x, 100 + c.ultima_colonna);
  EXPECT_EQ(q.front().y, 41);
  EXPECT_EQ(q[1].y, 79);
}

// A board wider than the count table is filled as far as the table reaches.
INSTANTIATE_TEST_SUITE_P(Rallentamenti, StrisciaGialla,
                         ::testing::Values(CasoGialla{3, 0, 0, 0}, CasoGialla{4, 1, 2, 2},
                                           CasoGialla{30, 10, 10, 19},
                                           CasoGialla{3000, 400, 990, 1390}));

}  // namespace
