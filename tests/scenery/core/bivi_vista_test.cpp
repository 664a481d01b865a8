// The junctions of the Rassegna line in the view: every junction seen from 400, 150 and 30 m before
// it, drawn as a run draws two frames (the first frame's pole pass takes the junction's record,
// the second draws its track). With HALVICO_VISTE set to a folder, the views are saved there as
// PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "scenery/core/stato_scenario_vista.h"
#include "support/linea_rassegna.h"
#include "support/vista_linea.h"

namespace {

class BiviRassegna : public halvico_test::SuRassegna<> {
 protected:
  // Two frames at a position, the second saved as `nome` when asked for.
  static void due_fotogrammi(double posizione, int vicino, const std::string& nome) {
    for (int i = 0; i < 2; ++i) {
      halvico_test::posiziona_treno_vista(posizione, vicino);
      halvico_test::disegna_vista_completa();
    }
    EXPECT_TRUE(halvico_test::salva_vista_chiesta("bivio_" + nome));
  }
  // Pixels of a colour in a stretch of a screen row.
  static int conta(int y, int da_x, int a_x, int32_t c) {
    int n = 0;
    for (int x = da_x; x < a_x; ++x)
      n += vista_immagine().get_pixel(x, y) == static_cast<platform::Colore>(c);
    return n;
  }
};

struct caso_vista {
  int posizione;  // m of the junction
  int distanza;   // m the train stands before it
};

TEST_F(BiviRassegna, EveryJunctionFromThreeDistances) {
  const caso_vista casi[] = {{4600, 400}, {4600, 150}, {4600, 30}, {7600, 400},  {7600, 150},
                             {7600, 30},  {15700, 400}, {15700, 150}, {15700, 30}, {16500, 400},
                             {16500, 150}, {16500, 30}};
  for (const caso_vista& c : casi) {
    SCOPED_TRACE(c.posizione);
    SCOPED_TRACE(c.distanza);
    due_fotogrammi(c.posizione - c.distanza, c.distanza <= 30 ? 1 : 0,
                   std::to_string(c.posizione) + "_" + std::to_string(c.distanza));
    bool tenuto = false;
    for (const record_bivio& b : vista.bivi) tenuto = tenuto || b.posizione == c.posizione;
    EXPECT_TRUE(tenuto);
  }
}

}  // namespace

namespace {

TEST_F(BiviRassegna, AJunctionRunningBackComesInFromItsSide) {
  // 150 m before the junction of 15700 m, whose track comes in from the left: its ballast lies
  // in the field left of the main line's bed, which is not there before the record is held.
  halvico_test::posiziona_treno_vista(15550, 0);
  halvico_test::disegna_vista_completa();
  auto letto = [] {
    int n = 0;
    for (int e : {elemento::massicciata, elemento::traversine_sfumate, elemento::rotaie})
      n += conta(300, 0, 150, vista.tavolozza[static_cast<size_t>(e)].colore);
    return n;
  };
  EXPECT_EQ(letto(), 0);
  due_fotogrammi(15550, 0, "15700_150_sinistra");
  EXPECT_GT(letto(), 120);
}

}  // namespace
