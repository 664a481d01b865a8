// The level crossings, slowdown boards, kilometre posts, the hut and the TIP and CFS signs of the
// review line in the whole view, two frames in a row (the road of a crossing is laid by the track
// bed of the frame after the one that computed it). With HALVICO_VISTE set to a folder, the views
// are also saved there as PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/lineside/segnaletica.h"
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
  bool strada = false;             // a level-crossing road across the view
  bool fari = false;               // headlights on (what lights a tunnel)
};

class VistePassaggi : public halvico_test::SuRassegna<::testing::TestWithParam<Vista>> {
 protected:
  void TearDown() override {
    stato_mezzo.luce_fari = 0;
    SuRassegna::TearDown();
  }
};

TEST_P(VistePassaggi, TheObjectIsInSight) {
  const Vista& v = GetParam();
  if (v.fari) {
    stato_mezzo.luce_fari = 1;
    luminosita_colori();
  }
  halvico_test::posiziona_treno_vista(v.posizione);
  halvico_test::disegna_vista_completa();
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
  const bool strada = std::any_of(chiamate.begin(), chiamate.end(), [](const DrawCall& c) {
    return c.primitive == platform::Primitive::Polygon && c.counts == std::vector<int32_t>{12};
  });
  EXPECT_EQ(strada, v.strada);
}

INSTANTIATE_TEST_SUITE_P(
    Rassegna, VistePassaggi,
    ::testing::Values(
        Vista{"pl_semibarriere", 8370, {}, true},
        Vista{"pl_semibarriere_vicino", 8412, {}, true},
        Vista{"pl_spartitraffico", 24900, {}, true},
        Vista{"pl_spartitraffico_vicino", 24955, {}, true},
        Vista{"pl_croci", 25900, {}, true},
        Vista{"pl_croci_vicino", 25960, {}, true},
        Vista{"rallentamento_tavole", 7800, {}, true},
        Vista{"rallentamento_tavole_vicine", 7835, {}, true},
        Vista{"rallentamento_avviso", 7900, {"60"}, true},
        Vista{"rallentamento_avviso_vicino", 7935, {"60"}, true},
        Vista{"rallentamento_inizio", 8490, {}},
        Vista{"rallentamento_inizio_vicino", 8530, {}},
        Vista{"rallentamento_fine", 8800, {}},
        Vista{"rallentamento_fine_vicino", 8835, {}},
        Vista{"rallentamento_avviso_galleria", 33710, {"30"}, false, true},
        Vista{"rallentamento_tavola_galleria", 34215, {}, false, true},
        Vista{"rallentamento_inizio_frana", 34300, {}},
        Vista{"rallentamento_fine_frana", 34705, {}},
        Vista{"cippo_una_cifra", 4965, {"5"}},
        Vista{"cippo_due_cifre", 12975, {"3", "1"}},
        Vista{"cippo_galleria", 18975, {"9", "1"}, false, true},
        Vista{"cippo_tre_cifre_decrescente", 34965, {"2", "1"}},
        Vista{"cippo_e_inizio_rallentamento", 35965, {"1"}},
        Vista{"garitta", 5300, {}},
        Vista{"cartello_tip", 8950, {}},
        Vista{"cartello_tip_galleria", 19560, {}, false, true},
        Vista{"cartelli_cfs_f", 22420, {"F"}},
        Vista{"cartello_cfs_c_barrato", 22625, {"C", "/"}},
        Vista{"cartello_cfs_c_destro", 22830, {"C"}},
        Vista{"cartelli_cfs_s_galleria", 19320, {"S"}, false, true}),
    [](const ::testing::TestParamInfo<Vista>& i) { return std::string(i.param.nome); });

// A road (two carriageways with lane lines and a reservation) and an electrified double-track
// railway passing under the line, drawn over the track bed as the crossing drawer asks for them;
// the asphalt band is painted here in its place.
TEST_F(VistePassaggi, ARoadAndARailwayUnderTheLine) {
  auto& s = vista_immagine();
  halvico_test::posiziona_treno_vista(10460);
  halvico_test::disegna_vista();
  s.start_recording();
  auto riga_strada = [](int32_t metro) {
    proietta_riquadro(metro, 2, 4.2, -1);
    return static_cast<int32_t>(vista.proiezione_y1 + 8.25 * vista.proiezione_scala_y_ridotta);
  };
  s.fill_rect(0, riga_strada(10527), 600, riga_strada(10502),
              static_cast<platform::Colore>(vista.tavolozza[elemento::strada_asfalto].colore));
  for (int32_t metro : {10525, 10518, 10511, 10504}) {
    double livello = 2.5;
    int32_t tratteggiata = metro == 10518 || metro == 10504 ? 0 : 1;
    strada_riga(metro, livello, tratteggiata);
  }
  int32_t mezzo = 10514;
  double livello = 2.5;
  strada_spartitraffico(mezzo, livello);
  const auto strada = s.stop_recording();
  EXPECT_TRUE(halvico_test::salva_vista_chiesta("sottopasso_strada"));
  EXPECT_GE(strada.size(), 6u);

  halvico_test::posiziona_treno_vista(15880);
  halvico_test::disegna_vista();
  s.start_recording();
  int32_t vicino = 1, lontano = 2;
  strada_ferrovia(15930, lontano);
  strada_ferrovia(15922, vicino);
  const auto ferrovia = s.stop_recording();
  EXPECT_TRUE(halvico_test::salva_vista_chiesta("sottopasso_ferrovia"));
  EXPECT_GE(ferrovia.size(), 10u);
}

}  // namespace
