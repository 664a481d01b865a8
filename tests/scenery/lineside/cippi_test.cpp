// The kilometre posts (digits by chainage, height, the slowdown start board nearby, overpasses,
// single track, the near-only bands and digits, the tunnel plate) and the lineside hut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/segnaletica_fixture.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

namespace {

using platform::DrawCall;
using platform::Primitive;

constexpr int32_t kPosizione = 1100;  // the walk position of the post; the post stands at 1052

// Draws one kilometre post per call and inspects the recorded draw calls. The default train
// position of 1020 puts the post at 1052 only 32 m ahead, close enough for bands and digits to
// appear.
class Cippi : public SegnaleticaTest {
 protected:
  void SetUp() override {
    SegnaleticaTest::SetUp();
    treno(kPosizione - 80);
  }
  // Hides the base helper of the same name, since the drawing also reads the walk position and the
  // distance to it. That distance is measured to 1100 and not to the post: at p = 1020 it is 80,
  // while the post is 32 m away.
  static void treno(double p) {
    VistaTest::treno(p);
    vista.posizione_disegno = kPosizione;
    vista.distanza_oggetto = kPosizione - p;
  }
  static std::vector<DrawCall> cippo(int32_t lato, int32_t progressiva = 12050) {
    vista.progressiva_chilometrica = progressiva;
    auto& s = vista_immagine();
    s.start_recording();
    int32_t posizione = kPosizione;
    disegna_cippo(posizione, lato);
    return s.stop_recording();
  }
  // The post's height in metres (rows over the pixels per metre down at the post).
  static double altezza(const DrawCall& palo) {
    // Projects again at the post's metre, so the shared projection fields in vista are
    // overwritten. A test that needs other projection values must copy them before calling this.
    proietta_riquadro(kPosizione - 48, 1.5, 8, -1);
    return (palo.points[1].y - palo.points[0].y) / vista.proiezione_scala_y;
  }
};

struct CasoCifre {
  const char* nome;
  int32_t progressiva;
  int32_t decrescente;
  std::vector<std::string> cifre;  // from the bottom up
  double altezza;
};

class Cifre : public Cippi, public ::testing::WithParamInterface<CasoCifre> {};

// 12050 counting up and 11950 counting down both show 12, so the direction decides which side of a
// chainage gives the number. The units are drawn first, which makes 112 read "2", "1", "1" in the
// recording. The post grows with the digits: 1.6 m for one, 2.1 m for two, 2.5 m for three.
TEST_P(Cifre, DigitsStackedOnAPostOfTheirHeight) {
  const CasoCifre& c = GetParam();
  vista.progressiva_decrescente = c.decrescente;
  const auto chiamate = cippo(0, c.progressiva);
  ASSERT_FALSE(chiamate.empty());
  EXPECT_EQ(chiamate[0].primitive, Primitive::Rectangle);
  EXPECT_NEAR(altezza(chiamate[0]), c.altezza, 0.1);
  EXPECT_EQ(testi(chiamate), c.cifre);
}

INSTANTIATE_TEST_SUITE_P(
    Cippi, Cifre,
    ::testing::Values(CasoCifre{"km12", 12050, 0, {"2", "1"}, 2.1},
                      CasoCifre{"km12_decreasing", 11950, 1, {"2", "1"}, 2.1},
                      CasoCifre{"km8", 8050, 0, {"8"}, 1.6},
                      CasoCifre{"km112", 112050, 0, {"2", "1", "1"}, 2.5}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Cippi, FourBlueBandsUnderTheDigits) {
  const auto chiamate = cippo(0);
  ASSERT_EQ(chiamate.size(), 4u);  // post, bands, two digits
  EXPECT_EQ(chiamate[1].counts.size(), 4u);
  // The bands come as one call with a point count for each shape. With four points to a band,
  // index 12 is the first point of the fourth. Screen y grows downwards, so the highest band has
  // the smallest y and no other point may lie above it.
  const int32_t alto_bande = chiamate[1].points[12].y;  // the highest band (1.05 m)
  for (const platform::Punto& p : chiamate[1].points) EXPECT_GE(p.y, alto_bande);
  EXPECT_LE(chiamate[2].points[1].y, alto_bande);  // the units' box ends on the bands
}

struct CasoNascosto {
  const char* nome;
  int32_t lato;
  int binari;
  int cavalcavia;
  bool disegnato;
};

class Nascosto : public Cippi, public ::testing::WithParamInterface<CasoNascosto> {};

// lato is 0 for the left and 1 for the right. The right post disappears when one track is drawn,
// while the left one stays; an overpass in progress hides the post even on the left of a double
// track.
TEST_P(Nascosto, NoPostUnderAnOverpassNorOnTheRightOfASingleTrack) {
  const CasoNascosto& c = GetParam();
  vista.numero_binari_disegno = c.binari;
  stato_paesaggio.cavalcavia_in_corso = c.cavalcavia;
  EXPECT_EQ(!cippo(c.lato).empty(), c.disegnato);
}

INSTANTIATE_TEST_SUITE_P(Cippi, Nascosto,
                         ::testing::Values(CasoNascosto{"left", 0, 2, 0, true},
                                           CasoNascosto{"right", 1, 2, 0, true},
                                           CasoNascosto{"right_single", 1, 1, 0, false},
                                           CasoNascosto{"left_single", 0, 1, 0, true},
                                           CasoNascosto{"overpass", 0, 2, 1, false}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The two reference drawings are made before the board is placed in section 22 (1100 / 50), from
// the same train position used for the later comparison, so the perspective is equal and the
// difference in x is the push alone.
TEST_F(Cippi, ASlowdownStartHidesTheFarPostAndPushesTheNearOneTowardsTheTrack) {
  const auto libero = cippo(0);
  const auto libero_destro = cippo(1);
  record_oggetto_linea& o = stato_linea.tratte[kPosizione / 50].oggetti[3];
  o.tipo = oggetto_inizio_rallentamento;
  treno(kPosizione - 174);
  const auto spinto = cippo(0);
  // One metre separates the two outcomes: with 174 m to the walk position the post is still drawn,
  // with 175 m it is gone.
  treno(kPosizione - 175);
  EXPECT_TRUE(cippo(0).empty());
  treno(kPosizione - 80);
  const auto vicino = cippo(0);
  const auto vicino_destro = cippo(1);
  ASSERT_FALSE(spinto.empty());
  proietta_riquadro(kPosizione - 48, 1.5, 8, -1);
  // The push is 0.7 m towards the track, so it is positive in x for the left post and negative for
  // the right one. Each is converted with the horizontal scale at the post, within one pixel of
  // rounding.
  EXPECT_NEAR(vicino[0].points[0].x - libero[0].points[0].x, 0.7 * vista.proiezione_scala_x, 1);
  proietta_riquadro(kPosizione - 48, 2.35, 8, 1);
  EXPECT_NEAR(vicino_destro[0].points[0].x - libero_destro[0].points[0].x,
              -0.7 * vista.proiezione_scala_x, 1);
  // In a tunnel the plate keeps its place.
  galleria(kPosizione / 50 - 1, kPosizione / 50 - 1);
  const auto galleria_libera = cippo(0);
  o.tipo = oggetto_vuoto;
  EXPECT_EQ(galleria_libera[0].points[0].x, cippo(0)[0].points[0].x);
}

TEST_F(Cippi, AFarPostIsAPlainRectangle) {
  treno(kPosizione - 200);  // the post 152 m ahead: under 8 px a metre down
  const auto chiamate = cippo(0);
  ASSERT_EQ(chiamate.size(), 1u);
  EXPECT_EQ(chiamate[0].primitive, Primitive::Rectangle);
}

TEST_F(Cippi, InATunnelAPlateFromTwoMetresUpWithoutBands) {
  vista.tavolozza[elemento::cippo_chilometrico_scritta].colore_galleria = rgb_i(20, 20, 20);
  // Section 21 covers 1050 to 1100 and so holds the post at 1052, although the walk position
  // itself belongs to section 22.
  galleria(kPosizione / 50 - 1, kPosizione / 50 - 1);
  const auto chiamate = cippo(0);
  ASSERT_EQ(chiamate.size(), 3u);  // plate and two digits
  proietta_riquadro(kPosizione - 48, 1.5, 8, -1);
  const double sy = vista.proiezione_scala_y, y = vista.proiezione_y1;
  EXPECT_EQ(chiamate[0].points[1].y, platform::round_i32(y + 5.9 * sy));
  EXPECT_NEAR(altezza(chiamate[0]), 1.0, 0.1);
  // The lettering starts from the palette's tunnel colour and fades over the distance to the post
  // itself: 80 - 48 = 32 m.
  const platform::Colore scritta = static_cast<platform::Colore>(
      sfuma_colore_distanza(rgb_i(20, 20, 20), vista.distanza_oggetto - 48, 1, 1));
  EXPECT_EQ(chiamate[1].pen, scritta);
}

struct CasoGaritta {
  int binari;
  size_t lastre;
};

class Garitta : public Cippi, public ::testing::WithParamInterface<CasoGaritta> {};

TEST_P(Garitta, TwoSlabsOnDoubleTrackOneOnSingle) {
  vista.numero_binari_disegno = GetParam().binari;
  vista.tavolozza[elemento::garitta].colore = rgb_i(120, 110, 100);
  treno(1000);
  vista.posizione_disegno = 1100;
  auto& s = vista_immagine();
  s.start_recording();
  int32_t sezione = 22;
  disegna_garitta(sezione);
  const auto chiamate = s.stop_recording();
  ASSERT_EQ(chiamate.size(), 1u);
  // The parentheses matter: they build as many entries as there are slabs, each equal to 12, for
  // example {12, 12} on double track. Braces would build a list holding the slab count and 12.
  EXPECT_EQ(chiamate[0].counts, std::vector<int32_t>(GetParam().lastre, 12));
  // The left slab stands left of the middle of the view.
  EXPECT_LT(chiamate[0].points[0].x, 300);
  // Faded towards black over 210 m: 100 m away (less 60) at 40/210.
  EXPECT_EQ(chiamate[0].brush, static_cast<platform::Colore>(
                                   sfuma_colore_distanza(rgb_i(120, 110, 100), 40, 1, 0.7)));
}

INSTANTIATE_TEST_SUITE_P(Cippi, Garitta,
                         ::testing::Values(CasoGaritta{2, 2}, CasoGaritta{1, 1}));

}  // namespace
