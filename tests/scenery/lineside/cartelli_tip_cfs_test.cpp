// The TIP sign (the triangle's rows, the outline's colour by scale, the tunnel colours) and the
// CFS sign (sides and distances through the dispatcher, the tunnel forms, letter codes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/surface.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/segnaletica_fixture.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

namespace {

using platform::DrawCall;
using platform::Primitive;

constexpr int32_t kSezione = 22;
// Sections are 50 m long, so section 22 starts at 1100.
constexpr int32_t kInizio = 50 * kSezione;

// Fixture for both signs. Plate, border and triangle get clearly different colours, so a test can
// tell from a recorded pen which of them was used.
class CartelliTipCfs : public SegnaleticaTest {
 protected:
  void SetUp() override {
    SegnaleticaTest::SetUp();
    auto& t = vista.tavolozza;
    t[elemento::cartello_tip_fondo].colore = rgb_i(250, 250, 250);
    t[elemento::cartello_tip_bordo].colore = rgb_i(10, 10, 10);
    t[elemento::cartello_tip_triangolo].colore = rgb_i(220, 20, 20);
  }
  // Hides the base version so that the object distance always follows the train; moving the train
  // alone would leave the sign shaded and scaled for the old distance.
  static void treno(double p) {
    VistaTest::treno(p);
    vista.distanza_oggetto = kInizio - p;
  }
  static void metti(uint8_t tipo, int16_t p1, int16_t p2) {
    record_oggetto_linea& o = stato_linea.tratte[kSezione].oggetti[0];
    o.tipo = tipo;
    o.p1 = p1;
    o.p2 = p2;
  }
  static std::vector<DrawCall> dispaccia() { return dispaccia_sezione(kSezione); }
  // Computes the expected colour with the same shading function as the drawing, in its open-air
  // form (third argument 0). The tunnel test passes 1 there and so cannot use this helper.
  static platform::Colore sfumato(int r, int g, int b, double d, double fattore) {
    return static_cast<platform::Colore>(sfuma_colore_distanza(rgb_i(r, g, b), d, 0, fattore));
  }
};

// bordo_pieno tells which palette colour the outline starts from, and righe whether the plate is
// large enough for its triangle.
struct CasoTip {
  const char* nome;
  double distanza;
  bool bordo_pieno;  // outline the border colour (else: the plate's colour)
  bool righe;
};

class Tip : public CartelliTipCfs, public ::testing::WithParamInterface<CasoTip> {};

// Checks the plate first and the triangle second, as they are drawn. The outline is shaded with
// factor 0.7 and the plate with 1, so the two differ even when they start from the same colour.
TEST_P(Tip, OutlineAndTriangleByScale) {
  const CasoTip& c = GetParam();
  metti(oggetto_tabella_pl_62, 0, 0);
  treno(kInizio - c.distanza);
  const auto chiamate = dispaccia();
  ASSERT_FALSE(chiamate.empty());
  const DrawCall& tavola = chiamate[0];
  ASSERT_EQ(tavola.primitive, Primitive::Rectangle);
  EXPECT_EQ(tavola.brush, sfumato(250, 250, 250, c.distanza, 1));
  EXPECT_EQ(tavola.pen, c.bordo_pieno ? sfumato(10, 10, 10, c.distanza, 0.7)
                                       : sfumato(250, 250, 250, c.distanza, 0.7));
  const int32_t alta = tavola.points[1].y - tavola.points[0].y;
  // Under 3 pixels of height no row is left between the top and bottom edges, so the plate must be
  // the only call.
  if (!c.righe) {
    EXPECT_LT(alta, 3);
    EXPECT_EQ(chiamate.size(), 1u);
    return;
  }
  ASSERT_EQ(chiamate.size(), 2u);
  const DrawCall& triangolo = chiamate[1];
  // One line per row inside the edges: a plate 20 pixels high would have 18.
  EXPECT_EQ(static_cast<int32_t>(triangolo.counts.size()), alta - 2);  // rows T0 + 1 to B - 2
  // Every line runs from the left edge to the apex at the right edge.
  const platform::Punto apice = triangolo.points[1];
  EXPECT_EQ(apice.x, tavola.points[1].x - 1);
  // Points come in pairs, the left end and then the apex, hence the step of two.
  for (size_t i = 0; i < triangolo.points.size(); i += 2) {
    EXPECT_EQ(triangolo.points[i].x, tavola.points[0].x + 1);
    EXPECT_EQ(triangolo.points[i + 1].x, apice.x);
  }
}

// About 480 / d pixels per metre across: 34 at 14 m, 8 at 60 m, 2.4 at 200 m.
INSTANTIATE_TEST_SUITE_P(CartelliTipCfs, Tip,
                         ::testing::Values(CasoTip{"near_border", 14, true, true},
                                           CasoTip{"far_plate_colour", 60, false, true},
                                           CasoTip{"under_3_px_no_lines", 200, false, false}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The triangle's line counts go through a shared buffer of fixed size, so a very tall plate must
// have its rows cut to what the buffer holds.
TEST_F(CartelliTipCfs, TheTriangleNeverOverrunsThePointBuffer) {
  metti(oggetto_tabella_pl_62, 0, 0);
  // A screen ten times larger: at 8 m a plate some 600 px high.
  vista.scala_schermo_x *= 10;
  vista.scala_schermo_y *= 10;
  treno(kInizio - 8);
  int32_t sezione = kSezione, slot = 0;
  auto& s = vista_immagine();
  s.start_recording();
  disegna_cartello_tip(sezione, slot);
  const auto chiamate = s.stop_recording();
  ASSERT_EQ(chiamate.size(), 2u);
  // Makes sure the case is really met: above 502 pixels the plate would call for more than 500
  // rows. Without this check a smaller plate could pass for the wrong reason.
  ASSERT_GT(chiamate[0].points[1].y - chiamate[0].points[0].y, 502);
  EXPECT_EQ(chiamate[1].counts.size(), vista.conteggi_linee.size());
}

// Only the fill and triangle get tunnel colours here. The outline must equal the fill exactly,
// shaded with factor 1 and not the 0.7 used in the open.
TEST_F(CartelliTipCfs, InATunnelTheTipSignTakesItsTunnelColours) {
  vista.tavolozza[elemento::cartello_tip_fondo].colore_galleria = rgb_i(90, 90, 90);
  vista.tavolozza[elemento::cartello_tip_triangolo].colore_galleria = rgb_i(80, 10, 10);
  metti(oggetto_tabella_pl_62, 0, 0);
  galleria(kSezione, kSezione);
  treno(kInizio - 20);
  const auto chiamate = dispaccia();
  ASSERT_EQ(chiamate.size(), 2u);
  const platform::Colore fondo =
      static_cast<platform::Colore>(sfuma_colore_distanza(rgb_i(90, 90, 90), 20, 1, 1));
  EXPECT_EQ(chiamate[0].brush, fondo);
  EXPECT_EQ(chiamate[0].pen, fondo);
  EXPECT_EQ(chiamate[1].pen,
            static_cast<platform::Colore>(sfuma_colore_distanza(rgb_i(80, 10, 10), 20, 1, 1)));
}

// prima is the distance in metres from the train to the section start.
struct CasoLatiCfs {
  double prima;
  size_t cartelli;
};

class LatiCfs : public CartelliTipCfs, public ::testing::WithParamInterface<CasoLatiCfs> {};

// Both parameters hold a valid letter code, so each sign in view gives one text and the text count
// is the sign count.
TEST_P(LatiCfs, BothSidesTheRightOneGoingSixMetresEarlier) {
  metti(oggetto_tabella_pl_60, 2, 2);
  treno(kInizio - GetParam().prima);
  EXPECT_EQ(testi(dispaccia()).size(), GetParam().cartelli);
}

// The limits fall between 48.5 and 48 for the right-hand sign and between 42.5 and 42 for the
// left-hand one, six metres apart. At exactly 48 or 42 the sign is already gone.
INSTANTIATE_TEST_SUITE_P(CartelliTipCfs, LatiCfs,
                         ::testing::Values(CasoLatiCfs{100, 2}, CasoLatiCfs{48.5, 2},
                                           CasoLatiCfs{48, 1}, CasoLatiCfs{42.5, 1},
                                           CasoLatiCfs{42, 0}));

// Expected rectangles and texts for one letter code, in the open or in a tunnel.
struct CasoLettera {
  const char* nome;
  int16_t lettera;
  bool galleria;
  long rettangoli;
  std::vector<std::string> testi;
};

class LetteraCfs : public CartelliTipCfs, public ::testing::WithParamInterface<CasoLettera> {};

// Stays 80 m before the section, well outside both distance limits. With the second parameter at 0
// a single sign is drawn, even though 0 in the first one stands for the letter C.
TEST_P(LetteraCfs, PostPlateAndLetter) {
  const CasoLettera& c = GetParam();
  metti(oggetto_tabella_pl_60, c.lettera, 0);
  // The sign stands before the start of its own section, so the tunnel that matters is section 21,
  // from 1050 to 1100.
  if (c.galleria) galleria(kSezione - 1, kSezione - 1);  // the section holding the sign
  treno(kInizio - 80);
  const auto chiamate = dispaccia();
  EXPECT_EQ(conta(chiamate, Primitive::Rectangle), c.rettangoli);
  EXPECT_EQ(testi(chiamate), c.testi);
}

// An unknown or negative code loses its letter but keeps the three rectangles. A tunnel removes
// the rectangles and leaves the letter, except for the struck C, which keeps two of them because
// the stroke needs its plate.
INSTANTIATE_TEST_SUITE_P(
    CartelliTipCfs, LetteraCfs,
    ::testing::Values(CasoLettera{"c", 0, false, 3, {"C"}},
                      CasoLettera{"c_struck", 1, false, 3, {"C", "/"}},
                      CasoLettera{"f", 2, false, 3, {"F"}},
                      CasoLettera{"s", 3, false, 3, {"S"}},
                      CasoLettera{"unknown_no_letter", 4, false, 3, {}},
                      CasoLettera{"negative_no_letter", -1, false, 3, {}},
                      CasoLettera{"tunnel_c_letter_only", 0, true, 0, {"C"}},
                      CasoLettera{"tunnel_f_letter_only", 2, true, 0, {"F"}},
                      CasoLettera{"tunnel_s_letter_only", 3, true, 0, {"S"}},
                      CasoLettera{"tunnel_struck_plate", 1, true, 2, {"C", "/"}}),
    [](const auto& i) { return std::string(i.param.nome); });

// Draws the sign directly from 637 m before the section start, where the lettering would scale
// below one point; the font size must stop at 1.
TEST_F(CartelliTipCfs, AFarCfsLetterHasAFontOfOnePoint) {
  metti(oggetto_tabella_pl_60, 2, 0);
  treno(kInizio - 37 - 600);
  int32_t sezione = kSezione, slot = 0;
  disegna_cartello_cfs(sezione, 0, slot);
  EXPECT_EQ(vista_immagine().font_size, 1);
}

}  // namespace
