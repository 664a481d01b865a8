// The level crossing: the road queued by the object pass and drawn by the track bed, its anchors
// close to the train, the narrow-road rule, the traffic island's window and the island queue's
// room, barriers and crosses by variant, the identification plates and the queues' emptying.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "line/stabilizza.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/segnaletica_fixture.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "platform/files.h"
#include "support/linea_memoria.h"

namespace {

using platform::DrawCall;
using platform::Primitive;
using platform::round_i32;

// Points compared as (x, y) pairs.
std::pair<int32_t, int32_t> xy(platform::Punto p) { return {p.x, p.y}; }

constexpr int32_t kSezione = 22;        // the crossing's section
// This is 1088, twelve metres before the section starts at 1100. The near edge lies one road width
// closer to the train, so a 6 m road runs from 1082 to 1088.
constexpr int32_t kBordo = 50 * 22 - 12;  // c: the road's far edge

// A crossing is drawn in two stages: the object pass draws the posts, barriers and plates at once
// and queues the road and island, then the track bed pass draws the queues and empties them. The
// helpers record each stage separately, so a test can tell which one drew a shape.
class PassaggioLivello : public SegnaleticaTest {
 protected:
  void SetUp() override {
    SegnaleticaTest::SetUp();
    // Distinct colours for the parts told apart by colour.
    auto& t = vista.tavolozza;
    // The tests count parts by pen or brush colour, so the parts being counted need different
    // colours; two equal ones would be added together.
    t[elemento::pl_sbarre].colore = rgb_i(200, 30, 30);
    t[elemento::pl_croce_s_andrea].colore = rgb_i(240, 240, 240);
    t[elemento::pl_parte_alta_palo_pl].colore = rgb_i(20, 20, 200);
    t[elemento::tabella_identificativa_pl_fondo].colore = rgb_i(250, 250, 250);
    t[elemento::pl_strada].colore = rgb_i(60, 60, 60);
    t[elemento::pl_spartitraffico].colore = rgb_i(150, 150, 140);
    treno(1000);
  }
  // p1 packs two values: the tens give the road width in metres and the last digit the variant. So
  // 60 is a 6 m road of variant 0 and 71 a 7 m road of variant 1. p3 chooses the identification
  // plates.
  static void crossing(int32_t sezione, int16_t p1, int16_t p3 = 0) {
    record_oggetto_linea& o = stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[0];
    o.tipo = oggetto_passaggio_livello;
    o.p1 = p1;
    o.p3 = p3;
  }
  // Returns what the object pass draws immediately. The road itself is left in the queue, and
  // calling this again without emptying it adds another entry.
  static std::vector<DrawCall> disegna(int32_t sezione = kSezione) {
    auto& s = vista_immagine();
    s.start_recording();
    int32_t slot = 0;
    disegna_pl(sezione, slot);
    return s.stop_recording();
  }
  static std::vector<DrawCall> scarica() {
    auto& s = vista_immagine();
    s.start_recording();
    disegna_pl_mtr();
    return s.stop_recording();
  }
  // The palette colour faded as the crossing fades it (at the road's centre line, factor 2).
  static platform::Colore colore(int elemento, double w) {
    return static_cast<platform::Colore>(sfuma_colore_distanza(
        vista.tavolozza[static_cast<size_t>(elemento)].colore,
        kBordo - w / 2 - stato_corsa.posizione_treno, 0, 2.0));
  }
  // Quadrilaterals drawn with the given pen.
  static int forme(const std::vector<DrawCall>& c, platform::Colore pen) {
    int n = 0;
    for (const DrawCall& d : c)
      if (d.primitive == Primitive::Polygon && d.pen == pen) n += static_cast<int>(d.counts.size());
    return n;
  }
  // The screen point of an anchor at `metro` on the left (x1 - 3.85 sx, y1 + 5.75 syr - 2).
  static platform::Punto ancora_sinistra(int32_t metro) {
    proietta_riquadro(metro, 2.0, 4.2, -1);
    const stato_scenario_vista& v = vista;
    return {round_i32(v.proiezione_x1 - 3.85 * v.proiezione_scala_x),
            round_i32(v.proiezione_y1 + 5.75 * v.proiezione_scala_y_ridotta - 2)};
  }
};

// The twelve points go round the road: 0 to 5 along the far edge from left to right, 6 to 11 back
// along the near edge. Points 2 and 3 are the far anchors at the rails, 8 and 9 the near ones. The
// other tests rely on these indices.
TEST_F(PassaggioLivello, TheRoadIsQueuedForTheTrackBedAndCrossesTheWholeView) {
  crossing(kSezione, 60);
  treno(kBordo - 80);
  const auto subito = disegna();
  EXPECT_EQ(std::count_if(subito.begin(), subito.end(),
                          [](const DrawCall& d) { return d.counts == std::vector<int32_t>{12}; }),
            0);
  ASSERT_EQ(stato_segnaletica.numero_strade_pl, 1);
  const auto letto = scarica();
  ASSERT_EQ(letto.size(), 1u);
  const DrawCall& strada = letto[0];
  ASSERT_EQ(strada.points.size(), 12u);
  EXPECT_EQ(strada.brush, colore(elemento::pl_strada, 6));
  // The far edge starts two pixels outside the left of the view, so that no gap shows at the
  // border.
  EXPECT_EQ(strada.points[0].x, -2);
  EXPECT_EQ(strada.points[5].x, 642);
  // The deck between the rails' anchors lies higher than the road beyond it.
  EXPECT_LT(strada.points[2].y, strada.points[1].y);
  EXPECT_EQ(xy(strada.points[2]), xy(ancora_sinistra(kBordo)));
  EXPECT_EQ(stato_segnaletica.numero_strade_pl, 0);
  EXPECT_TRUE(scarica().empty());
}

struct CasoVicino {
  const char* nome;
  double davanti;  // the near edge's distance ahead of the train
  bool trattenuta;
};

class AncoraVicina : public PassaggioLivello, public ::testing::WithParamInterface<CasoVicino> {};

// The near anchors are held at least 6 m in front of the train. With the near edge 3 m ahead the
// train is at 1079, so they go to 1085 instead of 1082. At exactly 6 m both rules give 1082, and
// the far anchors stay at 1088 throughout.
TEST_P(AncoraVicina, TheNearAnchorsStaySixMetresAhead) {
  const CasoVicino& c = GetParam();
  crossing(kSezione, 60);  // 6 m road: near edge kBordo - 6
  treno(kBordo - 6 - c.davanti);
  disegna();
  const auto& p = stato_segnaletica.strade_pl[0];
  const int32_t vicino =
      c.trattenuta ? round_i32(stato_corsa.posizione_treno + 6) : kBordo - 6;
  EXPECT_EQ(xy(p[9]), xy(ancora_sinistra(vicino)));
  EXPECT_EQ(xy(p[2]), xy(ancora_sinistra(kBordo)));  // the far edge is never held
}

INSTANTIATE_TEST_SUITE_P(PassaggioLivello, AncoraVicina,
                         ::testing::Values(CasoVicino{"ten_metres", 10, false},
                                           CasoVicino{"six_metres", 6, false},
                                           CasoVicino{"three_metres", 3, true},
                                           CasoVicino{"past", -2, true}),
                         [](const auto& i) { return std::string(i.param.nome); });

struct CasoStretta {
  const char* nome;
  int16_t larghezza;
  double distanza;  // of the far edge
  int k;            // -1: the road is wide enough
};

class StradaStretta : public PassaggioLivello, public ::testing::WithParamInterface<CasoStretta> {};

// The width in pixels at the far edge decides, not the distance alone: 3 m at 20 m and 12 m at 100
// m are both wide enough. Below 38 pixels the near anchors are simply put k rows under the far
// ones.
TEST_P(StradaStretta, ANarrowRoadIsAStripOneOrTwoPixelsDeep) {
  const CasoStretta& c = GetParam();
  crossing(kSezione, static_cast<int16_t>(c.larghezza * 10));
  treno(kBordo - c.distanza);
  disegna();
  proietta_riquadro(kBordo, 2.0, 4.2, -1);
  const double sxF = vista.proiezione_scala_x;
  const double pixel = c.larghezza * sxF;
  // The table's distances give the intended case.
  EXPECT_EQ(c.k, pixel >= 38 ? -1 : pixel < 11 ? 0 : pixel < 35 ? 1 : 2) << pixel;
  const auto& p = stato_segnaletica.strade_pl[0];
  if (c.k >= 0) {
    EXPECT_EQ(p[8].y, p[2].y + c.k);
    EXPECT_EQ(p[9].y, p[2].y + c.k);
    // The near slope takes the far-side horizontal scale.
    EXPECT_EQ(p[10].x, round_i32(p[9].x - 3 * sxF));
  } else {
    EXPECT_GT(p[9].y, p[2].y + 2);
  }
}

INSTANTIATE_TEST_SUITE_P(PassaggioLivello, StradaStretta,
                         ::testing::Values(CasoStretta{"k0", 3, 150, 0},
                                           CasoStretta{"k1", 3, 60, 1},
                                           CasoStretta{"k2", 3, 40, 2},
                                           CasoStretta{"wide", 3, 20, -1},
                                           CasoStretta{"wide_road_far", 12, 100, -1}),
                         [](const auto& i) { return std::string(i.param.nome); });

struct CasoIsola {
  int32_t distanza_palo;
  int isole;
};

class Isola : public PassaggioLivello, public ::testing::WithParamInterface<CasoIsola> {};

// The train stays 80 m from the far edge in every case, so the result depends on
// vista.distanza_palo alone. Both limits are excluded: 30 and 150 give no island, 31 and 149 give
// one.
TEST_P(Isola, AnIslandOnlyBetweenThirtyAndAHundredAndFiftyMetres) {
  crossing(kSezione, 71);
  treno(kBordo - 80);
  vista.distanza_palo = GetParam().distanza_palo;
  disegna();
  EXPECT_EQ(stato_segnaletica.numero_spartitraffico_pl, GetParam().isole);
  const auto letto = scarica();
  const int isole = forme(letto, colore(elemento::pl_spartitraffico, 7));
  EXPECT_EQ(isole, 2 * GetParam().isole);  // two quadrilaterals each
}

INSTANTIATE_TEST_SUITE_P(PassaggioLivello, Isola,
                         ::testing::Values(CasoIsola{30, 0}, CasoIsola{31, 1}, CasoIsola{149, 1},
                                           CasoIsola{150, 0}));

// Seven crossings, sections 30 down to 24, each ask for an island. The roads are all queued, while
// the island queue stops at four; a full island queue must not cost a crossing its road. Each
// island is recognised by one call with two four-point shapes.
TEST_F(PassaggioLivello, TheIslandQueueKeepsFourAndDropsTheRest) {
  vista.distanza_palo = 80;
  for (int32_t s = 30; s > 23; --s) crossing(s, 71);
  treno(1000);
  for (int32_t s = 30; s > 23; --s) disegna(s);
  EXPECT_EQ(stato_segnaletica.numero_strade_pl, 7);
  EXPECT_EQ(stato_segnaletica.numero_spartitraffico_pl, 4);
  const auto letto = scarica();
  EXPECT_EQ(std::count_if(letto.begin(), letto.end(),
                          [](const DrawCall& d) { return d.counts == std::vector<int32_t>{4, 4}; }),
            4);
}

// Sections 40 down to 27 make fourteen roads for eleven places. Section 30 takes the eleventh,
// then 29, 28 and 27 overwrite it in turn, so the nearest road survives at the cost of those just
// beyond it. A larger y is lower on the screen and therefore nearer.
TEST_F(PassaggioLivello, FromTheTwelfthRoadOnTheEleventhEntryIsReplaced) {
  for (int32_t s = 40; s > 26; --s) crossing(s, 60);
  for (int32_t s = 40; s > 26; --s) disegna(s);
  EXPECT_EQ(stato_segnaletica.numero_strade_pl, 11);
  // The last entry holds the nearest road, the first the farthest.
  EXPECT_GT(stato_segnaletica.strade_pl[10][9].y, stato_segnaletica.strade_pl[0][9].y);
}

// The queue is filled in walk order, farther road first, and drained from its end, so the nearer
// road is the first one drawn.
TEST_F(PassaggioLivello, TwoRoadsAreDrawnNearestFirst) {
  crossing(25, 60);
  crossing(23, 60);
  disegna(25);  // the walk visits the farther section first
  disegna(23);
  const auto letto = scarica();
  ASSERT_EQ(letto.size(), 2u);
  EXPECT_GT(letto[0].points[9].y, letto[1].points[9].y);  // nearer: lower on the screen
  EXPECT_EQ(stato_segnaletica.numero_strade_pl, 0);
}

struct CasoVariante {
  const char* nome;
  int16_t p1;
  int sbarre;  // barrier quadrilaterals: cabinets, arms, counterweights, tip supports
  int cappelli;
  int croci;
};

class Variante : public PassaggioLivello, public ::testing::WithParamInterface<CasoVariante> {};

TEST_P(Variante, BarriersOrCrossesByVariant) {
  const CasoVariante& c = GetParam();
  crossing(kSezione, c.p1);
  treno(kBordo - 60);
  vista.distanza_palo = 60;
  const auto chiamate = disegna();
  // Integer division drops the variant digit: 69 / 10 is 6, the same width as for 60. The colours
  // depend on this width through the road's centre line.
  const double w = c.p1 / 10;
  EXPECT_EQ(forme(chiamate, colore(elemento::pl_sbarre, w)), c.sbarre);
  EXPECT_EQ(forme(chiamate, colore(elemento::pl_parte_alta_palo_pl, w)), c.cappelli);
  EXPECT_EQ(forme(chiamate, colore(elemento::pl_croce_s_andrea, w)), c.croci);
  // The two road-side signal discs, whatever the variant.
  EXPECT_EQ(std::count_if(chiamate.begin(), chiamate.end(),
                          [](const DrawCall& d) { return d.primitive == Primitive::Ellipse; }),
            2);
}

// Variant 0: 6 cabinet shapes, 4 arms and counterweights, 2 boxes and 2 supports, 4 arms and
// counterweights and 2 supports. Variant 1: the first two groups. Unknown variants as variant 0.
INSTANTIATE_TEST_SUITE_P(PassaggioLivello, Variante,
                         ::testing::Values(CasoVariante{"four_half_barriers", 60, 20, 2, 0},
                                           CasoVariante{"island", 61, 10, 2, 0},
                                           CasoVariante{"crosses", 62, 0, 0, 4},
                                           CasoVariante{"unknown_3", 63, 20, 2, 0},
                                           CasoVariante{"unknown_9", 69, 20, 2, 0}),
                         [](const auto& i) { return std::string(i.param.nome); });

// Drawing a crossing with crosses first leaves the state in which a mistake would show: an
// unrecognised variant that set no flags of its own would repeat the crosses. It must give the 20
// barrier shapes of variant 0 instead.
TEST_F(PassaggioLivello, AnUnknownVariantDoesNotTakeThePreviousCrossingsFlags) {
  crossing(25, 62);
  crossing(kSezione, 65);
  treno(kBordo - 60);
  disegna(25);
  const auto chiamate = disegna();
  EXPECT_EQ(forme(chiamate, colore(elemento::pl_croce_s_andrea, 6)), 0);
  EXPECT_EQ(forme(chiamate, colore(elemento::pl_sbarre, 6)), 20);
}

TEST_F(PassaggioLivello, OnSingleTrackTheRightSideMovesLeft) {
  crossing(kSezione, 60);
  treno(kBordo - 60);
  disegna();
  const platform::Punto doppio = stato_segnaletica.strade_pl[0][3];
  // Without emptying the queue the second road would go into the next entry, and strade_pl[0]
  // would still hold the double-track one. Point 3 is the far right anchor, which moves 3.6 m to
  // the left on single track.
  svuota_code_pl();
  vista.numero_binari_disegno = 1;
  disegna();
  const platform::Punto singolo = stato_segnaletica.strade_pl[0][3];
  proietta_riquadro(kBordo, 1.85, 4.2, -1);
  EXPECT_EQ(singolo.x, round_i32(doppio.x - 3.6 * vista.proiezione_scala_x));
}

struct CasoTabelle {
  const char* nome;
  int16_t p3;
  double prima;  // metres of the train before the plate metre
  int tabelle;
};

class Tabelle : public PassaggioLivello, public ::testing::WithParamInterface<CasoTabelle> {};

// The plates stand at 1100 - 6 - 20 = 1074. The right one goes when the train is less than 10 m
// away and the left one below 4 m, with both limits still showing the plate. For p3, 0 means none
// and 1 the left one; 2 and the other tested value, 7, give both.
TEST_P(Tabelle, PlatesBySettingAndDistance) {
  const CasoTabelle& c = GetParam();
  crossing(kSezione, 60, c.p3);
  const int32_t P = 50 * kSezione - 6 - 20;
  treno(P - c.prima);
  const auto chiamate = disegna();
  // Plates fade over their own distance with factor 1, not with the road's centre line and factor
  // 2, so the fixture's colour helper does not fit here.
  const platform::Colore fondo = static_cast<platform::Colore>(sfuma_colore_distanza(
      vista.tavolozza[elemento::tabella_identificativa_pl_fondo].colore, c.prima, 0, 1));
  EXPECT_EQ(std::count_if(chiamate.begin(), chiamate.end(),
                          [&](const DrawCall& d) {
                            return d.primitive == Primitive::Rectangle && d.brush == fondo;
                          }),
            c.tabelle);
}

INSTANTIATE_TEST_SUITE_P(PassaggioLivello, Tabelle,
                         ::testing::Values(CasoTabelle{"none", 0, 100, 0},
                                           CasoTabelle{"left", 1, 100, 1},
                                           CasoTabelle{"both", 2, 100, 2},
                                           CasoTabelle{"both_at_10", 2, 10, 2},
                                           CasoTabelle{"left_within_10", 2, 9.5, 1},
                                           CasoTabelle{"left_at_4", 2, 4, 1},
                                           CasoTabelle{"none_within_4", 2, 3.5, 0},
                                           CasoTabelle{"other_value", 7, 100, 2}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The counters are set by hand without any queued shapes, because they alone decide how many
// entries are in use. Leftovers from an earlier scenario would otherwise be drawn on the new line.
TEST(CodePl, SettlingAScenarioEmptiesTheQueues) {
  halvico_test::linea_vuota(20000);
  platform::set_program_folder(HALVICO_PROGRAM_DIR);
  stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
  stato_segnaletica.numero_strade_pl = 3;
  stato_segnaletica.numero_spartitraffico_pl = 2;
  stato_corsa.posizione_treno = 1000;
  scenario_stabilizza();
  EXPECT_EQ(stato_segnaletica.numero_strade_pl, 0);
  EXPECT_EQ(stato_segnaletica.numero_spartitraffico_pl, 0);
  // The line and the program folder are shared by the whole test program, so both are set back for
  // the tests that run afterwards.
  halvico_test::linea_vuota(0);
  platform::set_program_folder("");
}

}  // namespace
