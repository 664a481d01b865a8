// The own-protection signal of a level crossing: its lamps by lamp code, the indication board and
// where the drawing leaves the projection, the frame by distance, the tunnel form and far lamps one
// pixel wide; checked through the view picture's recording mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/segnaletica_fixture.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"

namespace {

using platform::DrawCall;
using platform::Primitive;

constexpr platform::Colore kRossa = 0x1C22FF, kGialla = 0x0AC4FF, kVerde = 0x82FF28;
constexpr platform::Colore kSpenta = 0x2E2E2E, kFondo = 0x101010, kCornice = 0xF0F0F0;

class ProtezionePropriaPl : public SegnaleticaTest {
 protected:
  void SetUp() override {
    SegnaleticaTest::SetUp();
    stato_corsa.posizione_treno = 1000;
    stato_corsa.posizione_treno_intera = 1000;
    colore(elemento::segnale_protezione_propria_pl_luce_rossa, kRossa);
    colore(elemento::segnale_protezione_propria_pl_luce_gialla, kGialla);
    colore(elemento::segnale_protezione_propria_pl_luce_verde, kVerde);
    colore(elemento::segnale_protezione_propria_pl_luce_spenta, kSpenta);
    colore(elemento::segnale_protezione_propria_pl_vela_fondo, kFondo);
    colore(elemento::segnale_protezione_propria_pl_vela_cornice, kCornice);
  }
  // The signal at `distanza` metres ahead: lamp code, shape, side, crossings, tunnel flag.
  static std::vector<DrawCall> segnale(int32_t distanza, int16_t codice, int32_t lato = 0,
                                       int16_t passaggi = 1, int32_t galleria = 0,
                                       int32_t forma = 1) {
    int32_t metro = 1000 + distanza;
    vista.distanza_oggetto = distanza;
    auto& s = vista_immagine();
    s.start_recording();
    disegna_segnale_protezione_propria_pl(metro, galleria, codice, forma, lato, passaggi);
    return s.stop_recording();
  }
  // The board polygons (seven points): the frame when drawn, then the face.
  static std::vector<DrawCall> vela(const std::vector<DrawCall>& c) {
    std::vector<DrawCall> r;
    for (const DrawCall& d : di(c, Primitive::Polygon))
      if (d.points.size() == 7) r.push_back(d);
    return r;
  }
};

struct CasoLuci {
  int16_t codice;
  std::vector<platform::Colore> basse, alte;  // brushes of the three lower and two upper lamps
};

class LuciProtezione : public ProtezionePropriaPl, public ::testing::WithParamInterface<CasoLuci> {};

TEST_P(LuciProtezione, LampCodeLightsItsRow) {
  const CasoLuci& c = GetParam();
  const auto ellissi = di(segnale(30, c.codice), Primitive::Ellipse);
  ASSERT_EQ(ellissi.size(), 5u);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(ellissi[k].brush, c.basse[k]) << k;
  for (size_t k = 0; k < 2; ++k) EXPECT_EQ(ellissi[3 + k].brush, c.alte[k]) << k;
  // The lower row sits side by side, the upper pair one above the other.
  EXPECT_EQ(ellissi[0].points[0].y, ellissi[2].points[0].y);
  EXPECT_LT(ellissi[0].points[0].x, ellissi[1].points[0].x);
  EXPECT_LT(ellissi[4].points[0].y, ellissi[3].points[0].y);
}

INSTANTIATE_TEST_SUITE_P(
    Codici, LuciProtezione,
    ::testing::Values(CasoLuci{2, {kRossa, kRossa, kRossa}, {kSpenta, kSpenta}},
                      CasoLuci{3, {kGialla, kGialla, kGialla}, {kSpenta, kSpenta}},
                      CasoLuci{4, {kSpenta, kSpenta, kSpenta}, {kVerde, kVerde}},
                      CasoLuci{0, {kSpenta, kSpenta, kSpenta}, {kSpenta, kSpenta}},
                      CasoLuci{1, {kSpenta, kSpenta, kSpenta}, {kSpenta, kSpenta}}));

struct CasoTabella {
  int16_t passaggi;
  const char* testo;  // "" for no board
};

class TabellaIndicazione : public ProtezionePropriaPl,
                           public ::testing::WithParamInterface<CasoTabella> {};

TEST_P(TabellaIndicazione, BoardFromTwoCrossingsAndWhereTheDrawingEnds) {
  const CasoTabella& c = GetParam();
  proietta_riquadro(1060, 2.0, 4.2, -1);
  const double y0 = vista.proiezione_y1, sx = vista.proiezione_scala_x,
               sy = vista.proiezione_scala_y_ridotta;
  const double x0 = vista.proiezione_x1 - 5.75 * sx;
  const auto chiamate = segnale(60, 2, 0, c.passaggi);
  const auto testi = di(chiamate, Primitive::DrawText);
  const bool tabella = std::string(c.testo).size() > 0;
  ASSERT_EQ(testi.size(), tabella ? 1u : 0u);
  double atteso = y0 + 1.4 * sx;
  if (tabella) {
    EXPECT_EQ(testi[0].text, c.testo);
    atteso += 0.5 * sy;
  }
  EXPECT_NEAR(vista.proiezione_y1, atteso, 1e-6);
  EXPECT_NEAR(vista.proiezione_x1, x0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Passaggi, TabellaIndicazione,
                         ::testing::Values(CasoTabella{0, ""}, CasoTabella{1, ""},
                                           CasoTabella{2, "PL2"}, CasoTabella{3, "PL3"}));

TEST_F(ProtezionePropriaPl, FrameFadesFromFaceColourAndGoesBeyond130m) {
  // Near: the frame colour itself; at 105 m half way to the face colour; beyond 130 m no frame.
  auto v = vela(segnale(40, 0));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].brush, kCornice);
  EXPECT_EQ(v[1].brush, kFondo);
  v = vela(segnale(105, 0));
  ASSERT_EQ(v.size(), 2u);
  const int32_t meta = miscela_colori(static_cast<int32_t>(kFondo), static_cast<int32_t>(kCornice), 0.5);
  EXPECT_EQ(v[0].brush, static_cast<platform::Colore>(sfuma_colore_distanza(meta, 65, 0, 1)));
  EXPECT_EQ(vela(segnale(130, 0)).size(), 1u);
  EXPECT_EQ(vela(segnale(200, 0)).size(), 1u);
}

TEST_F(ProtezionePropriaPl, SquareShapeKeepsTopCornersOnTheTopRow) {
  const auto smussata = vela(segnale(40, 0, 0, 1, 0, 1));
  const auto quadrata = vela(segnale(40, 0, 0, 1, 0, 2));
  ASSERT_EQ(quadrata.size(), 2u);
  EXPECT_GT(smussata[0].points[2].y, smussata[0].points[1].y);
  EXPECT_EQ(quadrata[0].points[2].y, quadrata[0].points[1].y);
  EXPECT_EQ(quadrata[0].points[5].y, quadrata[0].points[0].y);
}

TEST_F(ProtezionePropriaPl, InATunnelNoPostAndHalfAMetreFurtherLeft) {
  for (int32_t lato : {0, 1}) {
    SCOPED_TRACE(lato);
    const auto aperto = segnale(40, 0, lato);
    const double sx = vista.proiezione_scala_x;
    const auto galleria = segnale(40, 0, lato, 1, 1);
    EXPECT_EQ(di(aperto, Primitive::Rectangle).size(), 1u);  // the post
    EXPECT_EQ(di(galleria, Primitive::Rectangle).size(), 0u);
    const int spostamento = vela(galleria)[0].points[0].x - vela(aperto)[0].points[0].x;
    EXPECT_NEAR(spostamento, -0.5 * sx, 1.0);
  }
}

TEST_F(ProtezionePropriaPl, FarLampsOnePixelWideShowTwoPixels) {
  // Far enough for lamps one pixel wide.
  int32_t distanza = 0;
  for (int32_t d = 200; d < 1500; d += 10) {
    proietta_riquadro(1000 + d, 2.0, 4.2, -1);
    const double k = 0.25 * vista.proiezione_scala_x;
    if (k > 0.6 && k < 1.4) {
      distanza = d;
      break;
    }
  }
  ASSERT_GT(distanza, 0);
  struct Caso {
    int16_t codice;
    size_t pixel;
  };
  // Lower row: two pixels per lamp, lit or dark; upper pair: only lit green ones.
  for (const Caso c : {Caso{2, 6}, Caso{4, 10}, Caso{0, 6}}) {
    const auto chiamate = segnale(distanza, c.codice);
    EXPECT_EQ(di(chiamate, Primitive::SetPixel).size(), c.pixel) << c.codice;
    EXPECT_EQ(di(chiamate, Primitive::Ellipse).size(), 0u);
  }
}

}  // namespace

namespace {

// The signal on the demo line as the driver sees it, left red over "PL3" and right green, at 110 m
// and 30 m: the boards stand on their posts beside the track. With HALVICO_VISTE set to a folder,
// the view is saved there as PNG.
TEST(VisteProtezionePropriaPl, BesideTheDemoLine) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
  halvico_test::posiziona_treno_vista(2000);
  halvico_test::disegna_vista();
  auto& im = vista_immagine();
  for (int32_t distanza : {110, 30}) {
    int32_t metro = 2000 + distanza, galleria = 0;
    vista.distanza_oggetto = distanza;
    disegna_segnale_protezione_propria_pl(metro, galleria, 2, 1, 0, 3);
    const double sotto_sinistro = vista.proiezione_y1;
    disegna_segnale_protezione_propria_pl(metro, galleria, 4, 2, 1, 1);
    // Both boards end above the ground and inside the view.
    EXPECT_LT(sotto_sinistro, im.height());
    EXPECT_GT(vista.proiezione_x1, 0);
    EXPECT_LT(vista.proiezione_x1, im.width());
  }
  EXPECT_TRUE(halvico_test::salva_vista_chiesta("protezione_propria_pl"));
}

}  // namespace
