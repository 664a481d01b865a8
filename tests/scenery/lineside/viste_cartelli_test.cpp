// The boards and small signals of the review line seen from the cab at three distances: dwarf
// signals, speed boards, pantograph-lowering boards, indicator signs, the stop board and the signals
// of a crossing without barriers, and the demo line's tunnel name sign. With HALVICO_VISTE set to a folder, the views are saved there as
// PNG to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"

namespace {

struct Vista {
  const char* nome;
  const char* linea;
  const char* scenario;
  int32_t metro;                 // the object's section start
  std::vector<double> distanze;  // metres before it
  std::vector<std::string> testi;  // texts the view must show at every distance
};

class VisteCartelli : public ::testing::TestWithParam<Vista> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, GetParam().linea,
                                                        GetParam().scenario));
    platform::set_time_of_day_source([] { return 36000.0; });
  }
  void TearDown() override {
    auto& s = vista_immagine();
    if (s.recording()) s.stop_recording();
    platform::set_time_of_day_source({});
    vista.reset();
    stato_linea.reset();
  }

 private:
  halvico_test::CartellaSalvata cartella_;
};

TEST_P(VisteCartelli, SeenFromTheCab) {
  const Vista& v = GetParam();
  for (double d : v.distanze) {
    halvico_test::posiziona_treno_vista(v.metro - d, 1);
    auto& s = vista_immagine();
    s.start_recording();
    halvico_test::disegna_vista_completa();
    const std::vector<platform::DrawCall> c = s.stop_recording();
    EXPECT_TRUE(halvico_test::salva_vista_chiesta(std::string(v.nome) + "_" +
                                                  std::to_string(static_cast<int>(d))));
    for (const std::string& t : v.testi) {
      EXPECT_TRUE(std::any_of(c.begin(), c.end(), [&](const platform::DrawCall& k) {
        return k.primitive == platform::Primitive::DrawText && k.text == t;
      })) << v.nome << " " << d << " m: " << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Linee, VisteCartelli,
    ::testing::Values(Vista{"marmotta", "Rassegna", "2117", 19200, {125, 60, 15}, {}},
                      Vista{"indicatori_vmax", "Rassegna", "2117", 5600, {350, 150, 60}, {"140", "120"}},
                      Vista{"indicatore_destro", "Rassegna", "2117", 13600, {350, 150, 60}, {}},
                      Vista{"abbassamento_archetti", "Rassegna", "2117", 2300, {140, 80, 20}, {}},
                      Vista{"tratto_neutro", "Rassegna", "2117", 2500, {65, 40, 12}, {}},
                      Vista{"cartello_indicatore", "Rassegna", "2117", 5000, {350, 150, 40}, {"B", "R"}},
                      Vista{"tabella_fermata", "Rassegna", "2117", 26800, {280, 120, 45}, {}},
                      Vista{"segnale_attenzione_pl", "Rassegna", "2117", 25400, {125, 80, 50}, {"PL"}},
                      Vista{"segnale_protezione_pl", "Rassegna", "2117", 25700, {280, 120, 50}, {"7PL"}},
                      // The demo line's tunnel name: two lines, the second the tunnel's length.
                      Vista{"galleria_poggio_alto", "Prato_Vaiano", "544", 9100, {300, 120, 40}, {"G", "7", "2", "0"}}),
    [](const ::testing::TestParamInfo<Vista>& i) { return std::string(i.param.nome); });

}  // namespace
