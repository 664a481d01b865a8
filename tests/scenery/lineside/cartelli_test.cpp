// The signs drawn by the lineside subsystem: the level-crossing yellow and kilometre signs, the
// cab-signalling board and the boards on poles, checked through the view picture's recording mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/surface.h"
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

// Base fixture for these signs: it starts the train at 1000, so section 22, which begins at 1100,
// lies 100 m ahead unless a test moves the train.
class Cartelli : public SegnaleticaTest {
 protected:
  void SetUp() override {
    SegnaleticaTest::SetUp();
    treno(1000);
  }
};

// --- level-crossing signs

TEST(TestoProgressivaPl, KilometreAndMetresInThreeDigits) {
  // The text starts with a space and metres are padded with zeros to three digits, so 7 becomes
  // 007. Three digits is a minimum width: 1234 is kept whole, not cut or carried into the
  // kilometres.
  EXPECT_EQ(testo_progressiva_pl(23, 7), " 23+007");
  EXPECT_EQ(testo_progressiva_pl(0, 45), " 0+045");
  EXPECT_EQ(testo_progressiva_pl(8, 1234), " 8+1234");
}

// One train position with the two side parameters of the object: p1 governs the left-hand sign and
// p2 the right-hand one. cartelli is the number of signs expected.
struct CasoGiallo {
  const char* nome;
  int16_t p1, p2;
  double treno;
  int cartelli;
};

class CartelloGiallo : public Cartelli, public ::testing::WithParamInterface<CasoGiallo> {};

// Draws straight from slot 0, bypassing the section dispatcher, and counts signs by their
// lettering. Each sign must give one text and two rectangles, so the "both" case expects two texts
// and four rectangles.
TEST_P(CartelloGiallo, SignsBySideAndDistance) {
  const CasoGiallo& c = GetParam();
  treno(c.treno);
  record_oggetto_linea& o = slot(22, 0);  // b = 1100
  o.tipo = oggetto_tabella_pl_58;
  o.p1 = c.p1;
  o.p2 = c.p2;
  int32_t sezione = 22, s = 0;
  const auto chiamate = registra([&] { disegna_cartello_giallo_pl(sezione, s); });
  EXPECT_EQ(static_cast<int>(testi(chiamate).size()), c.cartelli);
  EXPECT_EQ(conta(chiamate, Primitive::Rectangle), 2 * c.cartelli);  // post and board
  for (const std::string& t : testi(chiamate)) EXPECT_EQ(t, "PL");
}

// A p1 of 2 draws nothing, so a non-zero value is not enough to show a sign. The right-hand sign
// lasts until 15 m before the section start, limit included: with the start at 1100 it is drawn at
// 1085 and gone at 1085.5, while the left-hand one remains.
INSTANTIATE_TEST_SUITE_P(Cartelli, CartelloGiallo,
                         ::testing::Values(CasoGiallo{"none", 0, 0, 1000, 0},
                                           CasoGiallo{"p1_2", 2, 0, 1000, 0},
                                           CasoGiallo{"left", 1, 0, 1000, 1},
                                           CasoGiallo{"both", 1, 1, 1000, 2},
                                           CasoGiallo{"right_at_b_15", 1, 1, 1085, 2},
                                           CasoGiallo{"right_within_15", 1, 1, 1085.5, 1}),
                         [](const ::testing::TestParamInfo<CasoGiallo>& i) {
                           return std::string(i.param.nome);
                         });

// Records the same sign twice from the same train position, first in the open and then in a
// tunnel, so differences between the two recordings come from the tunnel alone.
TEST_F(Cartelli, InATunnelTheYellowSignHasNoPostAndStandsNearerAndLower) {
  vista.tavolozza[elemento::cartello_giallo_pl_fondo].colore_galleria = rgb_i(200, 160, 20);
  vista.tavolozza[elemento::cartello_giallo_pl_bordo].colore = rgb_i(30, 30, 30);
  record_oggetto_linea& o = slot(22, 0);
  o.tipo = oggetto_tabella_pl_58;
  o.p1 = 1;
  int32_t sezione = 22, s = 0;
  const auto aperto = registra([&] { disegna_cartello_giallo_pl(sezione, s); });
  // The tunnel must be set after the open recording, because both calls read the same shared
  // state.
  galleria(22, 22);
  const auto chiuso = registra([&] { disegna_cartello_giallo_pl(sezione, s); });
  ASSERT_EQ(conta(aperto, Primitive::Rectangle), 2);
  ASSERT_EQ(conta(chiuso, Primitive::Rectangle), 1);
  const DrawCall& tavola = chiuso[0];
  // In the tunnel the outline takes the fill colour, although a separate border colour is set
  // above.
  EXPECT_EQ(tavola.pen, tavola.brush);
  // 1 m nearer the track (to the right for the left-hand sign) and 1/3 m lower.
  EXPECT_GT(tavola.points[0].x, aperto[1].points[0].x);
  // Screen y grows downwards, so a larger y means a lower board. The open recording is read at
  // index 1 because its post comes first; the tunnel one has no post and starts with the board.
  EXPECT_GT(tavola.points[0].y, aperto[1].points[0].y);
}

// Checks the text order as well as the text: the heading precedes the kilometre on each sign, and
// the pair appears twice while both signs are in view.
TEST_F(Cartelli, TheKilometreSignShowsPlKmOverTheKilometre) {
  record_oggetto_linea& o = slot(22, 0);
  o.tipo = oggetto_tabella_pl_59;
  o.p1 = 23;
  o.p2 = 7;
  o.p5 = 1;
  int32_t sezione = 22, s = 0;
  const auto chiamate = registra([&] { disegna_cartello_progressiva_pl(sezione, s); });
  EXPECT_EQ(testi(chiamate), (std::vector<std::string>{"PL Km", " 23+007", "PL Km", " 23+007"}));
  // At 1086 the section start is 14 m away, inside the 15 m at which the right-hand sign is
  // dropped, so one heading and one kilometre remain.
  treno(1086);
  const auto vicino = registra([&] { disegna_cartello_progressiva_pl(sezione, s); });
  EXPECT_EQ(testi(vicino).size(), 2u);  // the right-hand sign has gone
}

// With the train at 0 the sign is some 1100 m away and its scaled lettering would round to
// nothing. The picture keeps the last font size set, so it can be read after drawing without a
// recording.
TEST_F(Cartelli, AFarSignStillHasAFontOfOnePoint) {
  treno(0);
  record_oggetto_linea& o = slot(22, 0);
  o.tipo = oggetto_tabella_pl_58;
  o.p1 = 1;
  int32_t sezione = 22, s = 0;
  disegna_cartello_giallo_pl(sezione, s);
  EXPECT_EQ(vista_immagine().font_size, 1);
}

// --- cab-signalling board

struct CasoRs {
  // In the cases below, codes 0 to 3 carry COD and 4 and 5 carry NC; odd codes add the hatches,
  // and 2 and 3 add the bar. sx is the scale handed over through the anchor, which decides how the
  // bar is drawn.
  int16_t p1;
  double sx;
  const char* testo;
  bool tratteggi;
  int barra;  // 0 none, 1 a line, 2 a filled polygon
};

class CartelloRs : public Cartelli, public ::testing::WithParamInterface<CasoRs> {};

// Covers the board hung from a signal: the anchor is filled in by hand and the board is drawn
// directly from slot 1, so the whole result depends on the code and the scale.
TEST_P(CartelloRs, LetteringHatchesAndBar) {
  const CasoRs& c = GetParam();
  record_oggetto_linea& o = slot(22, 1);
  o.tipo = oggetto_tabella_pl_61;
  o.p1 = c.p1;
  // The anchor holds y first and then x, as the corner checks at the end show: x is 300 and y is
  // 200.
  stato_segnaletica.ancora_segnale = {200, 300, c.sx};
  int32_t sezione = 22, s = 1;
  const auto chiamate = registra([&] { disegna_cartello_rs(sezione, s); });
  EXPECT_EQ(testi(chiamate), std::vector<std::string>{c.testo});
  EXPECT_EQ(conta(chiamate, Primitive::Rectangle), 0);  // hanging: no post
  // The hatches are recognised as the one call made of six separate figures.
  const bool tratteggi = std::any_of(chiamate.begin(), chiamate.end(),
                                     [](const DrawCall& d) { return d.counts.size() == 6; });
  EXPECT_EQ(tratteggi, c.tratteggi);
  // The hatches are recorded as a polygon call too, so they are taken off before counting. Code 3
  // at scale 30 gives four polygon calls: diamond, field, hatches and bar, hence 3 after the
  // subtraction.
  const long poligoni = conta(chiamate, Primitive::Polygon) - (c.tratteggi ? 1 : 0);
  EXPECT_EQ(poligoni, c.barra == 2 ? 3 : 2);  // diamond, field, and the filled bar
  EXPECT_EQ(conta(chiamate, Primitive::Polyline), c.barra == 1 ? 1 : 0);
  // The diamond's top corner at the anchor.
  EXPECT_EQ(chiamate[0].points[0].x, 300);
  EXPECT_EQ(chiamate[0].points[0].y, 200);
}

// The bar depends on scale as well as code: code 2 has none at 11 and a single line at 20 and
// 21.4, while code 3 at 30 has a filled polygon. Codes 4 and 5 have no bar even at 30.
INSTANTIATE_TEST_SUITE_P(Cartelli, CartelloRs,
                         ::testing::Values(CasoRs{0, 20, "COD", false, 0},
                                           CasoRs{1, 20, "COD", true, 0},
                                           CasoRs{2, 20, "COD", false, 1},
                                           CasoRs{3, 30, "COD", true, 2},
                                           CasoRs{2, 11, "COD", false, 0},
                                           CasoRs{2, 21.4, "COD", false, 1},
                                           CasoRs{4, 30, "NC", false, 0},
                                           CasoRs{5, 30, "NC", true, 0}));

// Pairs an anchor scale with the border width expected, in pixels.
struct CasoBordo {
  double sx;
  int larghezza;
};

class BordoRs : public Cartelli, public ::testing::WithParamInterface<CasoBordo> {};

TEST_P(BordoRs, TheBorderBandNarrowsWithTheScale) {
  record_oggetto_linea& o = slot(22, 0);
  o.tipo = oggetto_tabella_pl_61;
  stato_segnaletica.ancora_segnale = {200, 300, GetParam().sx};
  int32_t sezione = 22, s = 0;
  const auto chiamate = registra([&] { disegna_cartello_rs(sezione, s); });
  ASSERT_GE(chiamate.size(), 2u);
  // The diamond's top corner sits on the anchor at y 200, so the drop from there to the field's
  // top corner is the border width: 204 at scale 30 means 4 pixels.
  EXPECT_EQ(chiamate[1].points[0].y - 200, GetParam().larghezza);  // the field's top corner
}

// The band stays at 2 pixels from scale 8 up to 20, so small boards keep a visible border, and
// then grows to 4 at 30 and 5 at 40.
INSTANTIATE_TEST_SUITE_P(Cartelli, BordoRs,
                         ::testing::Values(CasoBordo{8, 2}, CasoBordo{10.9, 2}, CasoBordo{11, 2},
                                           CasoBordo{12, 2}, CasoBordo{14.5, 2},
                                           CasoBordo{20, 2}, CasoBordo{30, 4},
                                           CasoBordo{40, 5}));

// Goes through the section dispatcher, unlike the tests above, because the rule under test is that
// an anchor from an earlier section must not be reused when this one has no signal.
TEST_F(Cartelli, WithoutASignalInTheSectionTheBoardStandsOnItsPost) {
  record_oggetto_linea& o = slot(22, 0);
  o.tipo = oggetto_tabella_pl_61;
  stato_segnaletica.ancora_segnale = {200, 300, 20};  // left by an earlier section
  int32_t sezione = 22;
  const auto chiamate = registra([&] { disegna_oggetto(sezione); });
  ASSERT_EQ(conta(chiamate, Primitive::Rectangle), 1);  // the post
  EXPECT_EQ(testi(chiamate), std::vector<std::string>{"COD"});
  // An x of 300 here would mean that the board was still hanging from the stale anchor.
  EXPECT_NE(chiamate[1].points[0].x, 300);
}

TEST_F(Cartelli, InATunnelTheBoardOnItsOwnHasNoPost) {
  galleria(22, 22);
  record_oggetto_linea& o = slot(22, 0);
  o.tipo = oggetto_tabella_pl_61;
  o.p1 = 4;
  int32_t sezione = 22, s = 0;
  const auto chiamate = registra([&] { disegna_cartello_rs(sezione, s); });
  EXPECT_EQ(conta(chiamate, Primitive::Rectangle), 0);
  EXPECT_EQ(testi(chiamate), std::vector<std::string>{"NC"});
}

// At a scale of 2 the lettering would shrink below one point; the font size must stop at 1.
TEST_F(Cartelli, AFarCabBoardHasAFontOfOnePoint) {
  record_oggetto_linea& o = slot(22, 0);
  o.tipo = oggetto_tabella_pl_61;
  stato_segnaletica.ancora_segnale = {200, 300, 2};
  int32_t sezione = 22, s = 0;
  disegna_cartello_rs(sezione, s);
  EXPECT_EQ(vista_immagine().font_size, 1);
}

// --- boards on poles

class Tavole : public Cartelli {
 protected:
  // Sets up the state left by a pole just drawn. The position 1100 is the start of section 22, and
  // the last pole's record gives x, y, width and height for the first mast (x 400) and then for
  // the second (x 150).
  void SetUp() override {
    Cartelli::SetUp();
    vista.posizione_disegno = 1100;
    vista.tipo_palo_disegno = 1;  // a catenary pole: no posts of their own
    record_palo_disegnato& u = vista.ultimo_palo;
    u = {400, 100, 12, 60, 150, 100, 12, 60};
  }
  // Fills in the type and code only, so a test that needs p2 or p3 sets them on the slot
  // afterwards.
  static void tavola(int i, int16_t p1) {
    record_oggetto_linea& o = slot(22, i);
    o.tipo = oggetto_tabella_dat;
    o.p1 = p1;
  }
  static std::vector<DrawCall> disegna() {
    int32_t sezione = 22;
    return registra([&] { disegna_tavola(sezione); });
  }
  // The stripe fills, one poly-polyline per board.
  static std::vector<DrawCall> strisce(const std::vector<DrawCall>& c) {
    std::vector<DrawCall> s;
    for (const DrawCall& d : c)
      if (d.primitive == Primitive::Polyline) s.push_back(d);
    return s;
  }
};

// In the cases below the tens digit picks the masts and the slant, and the units digit the
// stripes: 62 is the second mast with two slanted stripes, 83 both masts with three. Units 3, 7
// and 9 all give three stripes.
struct CasoTavola {
  int16_t p1;
  bool secondo, primo;  // a board on the second (left) and on the first (right) mast
  int strisce;
  bool oblique;
};

class TavolePerCodice : public Tavole, public ::testing::WithParamInterface<CasoTavola> {};

TEST_P(TavolePerCodice, MastsStripesAndSlant) {
  const CasoTavola& c = GetParam();
  tavola(0, c.p1);
  const auto chiamate = disegna();
  // Each board is identified by the left edge of its rectangle, kept in drawing order.
  std::vector<int32_t> colonne;
  for (const DrawCall& d : chiamate)
    if (d.primitive == Primitive::Rectangle) colonne.push_back(d.points[0].x);
  std::vector<int32_t> attese;
  // The second mast is listed first because its board is drawn first; swapping the two would fail
  // for codes 43 and 83.
  if (c.secondo) attese.push_back(150);
  if (c.primo) attese.push_back(400);
  EXPECT_EQ(colonne, attese);
  for (const DrawCall& s : strisce(chiamate)) {
    EXPECT_EQ(static_cast<int>(s.counts.size()), c.strisce);
    // The first row of the first stripe: its left point lower than its right one when slanting.
    EXPECT_EQ(s.points[0].y != s.points[1].y, c.oblique);
  }
  // Guards the loop above, which would pass unnoticed if no stripes were recorded. For code 5 both
  // sides are zero.
  EXPECT_EQ(strisce(chiamate).size(), attese.size());
}

INSTANTIATE_TEST_SUITE_P(Cartelli, TavolePerCodice,
                         ::testing::Values(CasoTavola{31, true, false, 1, false},
                                           CasoTavola{62, true, false, 2, true},
                                           CasoTavola{12, false, true, 2, false},
                                           CasoTavola{43, true, true, 3, false},
                                           CasoTavola{83, true, true, 3, true},
                                           CasoTavola{5, false, false, 0, false},
                                           CasoTavola{37, true, false, 3, false},
                                           CasoTavola{39, true, false, 3, false}));

// The used slots have gaps between them, so the search must skip empty ones. Code 31 goes to the
// second mast and 12 to the first; slot 9 would add two more boards if it were not ignored.
TEST_F(Tavole, OnlyTheFirstTwoStripedBoardsOfASectionAreDrawn) {
  tavola(2, 31);
  tavola(5, 12);
  tavola(9, 43);
  const auto chiamate = disegna();
  std::vector<int32_t> colonne;
  for (const DrawCall& d : chiamate)
    if (d.primitive == Primitive::Rectangle) colonne.push_back(d.points[0].x);
  EXPECT_EQ(colonne, (std::vector<int32_t>{150, 400}));  // slot 2 first, then slot 5
  // The note of a second board is shared state and must be back to zero after drawing, or it would
  // carry over into the next section.
  EXPECT_EQ(stato_segnaletica.seconda_tavola, 0);
}

// The striped code 43 alone would give two boards. With the other board type in slot 4, although
// it comes later, a single board is left, on the second mast.
TEST_F(Tavole, AnArt53bisBoardTakesThePlaceOfTheStripedOnes) {
  tavola(0, 43);
  slot(22, 4).tipo = oggetto_tabella;
  const auto chiamate = disegna();
  ASSERT_EQ(conta(chiamate, Primitive::Rectangle), 1);
  EXPECT_EQ(chiamate[0].points[0].x, 150);
  ASSERT_EQ(chiamate.size(), 2u);
  EXPECT_EQ(chiamate[1].counts, (std::vector<int32_t>{4, 4, 4, 4}));  // the four squares
}

TEST_F(Tavole, InATunnelTheSecondMastBoardMovesTwoPixelsRight) {
  tavola(0, 43);
  galleria(22, 22);
  // In the open this value would add a post to each board, so finding just two rectangles shows
  // that the tunnel suppresses them.
  vista.tipo_palo_disegno = 0;  // no post in a tunnel even without a pole
  const auto chiamate = disegna();
  ASSERT_EQ(conta(chiamate, Primitive::Rectangle), 2);
  EXPECT_EQ(chiamate[0].points[0].x, 152);
  EXPECT_EQ(chiamate[0].pen, chiamate[0].brush);
}

TEST_F(Tavole, WithoutACatenaryPoleEachBoardHasItsPost) {
  tavola(0, 43);
  vista.tipo_palo_disegno = 0;
  const auto chiamate = disegna();
  // Two boards and two posts.
  EXPECT_EQ(conta(chiamate, Primitive::Rectangle), 4);
}

TEST_F(Tavole, TheTallBoardWithAYellowBand) {
  tavola(0, 31);
  slot(22, 0).p2 = 1;
  slot(22, 0).p3 = 1;
  const auto chiamate = disegna();
  ASSERT_EQ(conta(chiamate, Primitive::Rectangle), 1);
  // 1.42 board heights, raised by 0.2 of a height.
  EXPECT_EQ(chiamate[0].points[0].y, 88);
  // The mast record gives top 100 and height 60: 0.2 of 60 raises the top to 88, and 1.42 times 60
  // is 85 whole pixels, which puts the bottom at 173.
  EXPECT_EQ(chiamate[0].points[1].y, 173);
  const auto s = strisce(chiamate);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].counts.size(), 6u);
  // The band: vertical lines over the middle third of the board (12 px wide: 4 lines).
  EXPECT_EQ(s[1].counts.size(), 4u);
  // The board starts at x 150 and a third of its 12 pixels is 4, so the band begins at 154.
  EXPECT_EQ(s[1].points[0].x, 154);
}

}  // namespace
