// The boards of the review line in the view: the cab-signalling boards at the start and in the
// tunnel, the yellow and kilometre level-crossing signs, the striped boards on the portals and the
// art. 53bis board in the tunnel, each drawn by the whole plain-line view. With HALVICO_VISTE set
// to a folder, the views are also saved there as PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/stato_scenario_vista.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/linea_rassegna.h"
#include "support/vista_linea.h"
#include "vehicles/stato_mezzo.h"

namespace {

using platform::DrawCall;

struct Vista {
  const char* nome;
  double posizione;
  std::vector<std::string> testi;  // the lettering expected in the view
  int strisce;                     // stripe bands expected (poly-polylines of 4-point rows)
  bool fari = false;               // headlights on (what lights the boards in a tunnel)
  int tipo = 0;                    // non-zero: the board at 2900 m becomes this kind with p1
  int p1 = 0;
  int p2 = 0;  // yellow band on the second-mast board
  int p3 = 0;  // tall second-mast board
};

// Whether a poly-polyline is a board's stripe fill: each polyline made of rows of four points, the
// row's left point, its right point, and that right point one row lower twice.
bool fascia_strisce(const DrawCall& c) {
  size_t k = 0;
  for (int32_t n : c.counts) {
    if (n < 4 || n % 4 != 0) return false;
    for (int32_t r = 0; r < n / 4; ++r, k += 4) {
      const auto& p = c.points;
      if (p[k + 2].x != p[k + 1].x || p[k + 2].y != p[k + 1].y + 1 || p[k + 3].x != p[k + 2].x ||
          p[k + 3].y != p[k + 2].y)
        return false;
    }
  }
  return !c.counts.empty();
}

class VisteRassegna : public halvico_test::SuRassegna<::testing::TestWithParam<Vista>> {
 protected:
  void TearDown() override {
    stato_mezzo.luce_fari = 0;
    SuRassegna::TearDown();
  }
};

TEST_P(VisteRassegna, TheBoardIsInSight) {
  const Vista& v = GetParam();
  if (v.tipo != 0) {
    record_oggetto_linea& o = stato_linea.tratte[58].oggetti[0];
    ASSERT_EQ(o.tipo, oggetto_tabella_dat);
    o.tipo = static_cast<uint8_t>(v.tipo);
    o.p1 = static_cast<int16_t>(v.p1);
    o.p2 = static_cast<int16_t>(v.p2);
    o.p3 = static_cast<int16_t>(v.p3);
  }
  if (v.fari) {
    stato_mezzo.luce_fari = 1;
    luminosita_colori();
  }
  halvico_test::posiziona_treno_vista(v.posizione);
  auto& s = vista_immagine();
  s.start_recording();
  halvico_test::disegna_vista_completa();
  const std::vector<DrawCall> chiamate = s.stop_recording();
  EXPECT_TRUE(halvico_test::salva_vista_chiesta(v.nome));

  for (const std::string& t : v.testi) {
    EXPECT_TRUE(std::any_of(chiamate.begin(), chiamate.end(),
                            [&](const DrawCall& c) { return c.text == t; }))
        << t;
  }
  int strisce = 0;
  for (const DrawCall& c : chiamate) {
    if (c.primitive == platform::Primitive::Polyline && fascia_strisce(c))
      strisce += static_cast<int>(c.counts.size());
  }
  EXPECT_EQ(strisce, v.strisce);
}

INSTANTIATE_TEST_SUITE_P(
    Tavole, VisteRassegna,
    ::testing::Values(Vista{"cartello_cod", 150, {"COD"}, 0},
                      Vista{"cartello_cod_vicino", 188, {"COD"}, 0},
                      Vista{"cartello_nc_galleria", 18700, {"NC"}, 0},
                      Vista{"cartello_nc_galleria_vicino", 18740, {"NC"}, 0, true},
                      Vista{"cartelli_pl", 8140, {"PL", "PL Km", " 8+450"}, 0},
                      Vista{"cartelli_pl_gialli_vicini", 8177, {"PL"}, 0},
                      Vista{"cartelli_pl_km_vicini", 8272, {"PL Km", " 8+450"}, 0},
                      Vista{"cartello_pl_sinistro", 24720, {"PL"}, 0},
                      Vista{"tavole_strisce", 2790, {}, 6},
                      Vista{"tavole_strisce_vicine", 2870, {}, 6},
                      Vista{"tavola_53bis_galleria", 19000, {}, 0},
                      Vista{"tavola_53bis_galleria_vicina", 19070, {}, 0, true},
                      Vista{"tavola_53bis", 2870, {}, 0, false, oggetto_tabella, 0},
                      Vista{"tavole_strisce_oblique", 2870, {}, 6, false, oggetto_tabella_dat, 83},
                      Vista{"tavole_sei_strisce_gialle", 2870, {}, 8, false, oggetto_tabella_dat,
                            82, 1, 1}),
    [](const ::testing::TestParamInfo<Vista>& i) { return std::string(i.param.nome); });

}  // namespace
