// The drawers' call counts in the view's state: a drawn frame of the demo line counts the lineside
// objects it drew, by section and slot, and nothing beyond the view; counts add up frame by frame,
// numbers outside the line are ignored, and the view's reset clears them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"
#include "scenery/core/stato_scenario_vista.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"

namespace {

class ConteggioDisegni : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
  }
  void TearDown() override {
    vista.reset();
    stato_linea.reset();
  }
  // The count of the first object of kind `tipo` in section `sezione` (-1 when there is none).
  static int64_t disegni(int32_t sezione, int tipo) {
    for (int32_t slot = 0; slot < numero_oggetti_tratta; ++slot) {
      if (stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)].tipo != tipo) continue;
      const size_t i = static_cast<size_t>(sezione) * numero_oggetti_tratta + static_cast<size_t>(slot);
      return i < vista.disegni_oggetti.size() ? vista.disegni_oggetti[i] : 0;
    }
    return -1;
  }

 private:
  halvico_test::CartellaSalvata cartella_;
};

TEST_F(ConteggioDisegni, AFrameCountsTheObjectsItDrew) {
  // Just before the bridge over the stream: the bridge's three sections and the warning signal of
  // La Briglia (6900 m) are in view, the protection signal of Vaiano (11550 m) is not.
  halvico_test::posiziona_treno_vista(6400);
  halvico_test::disegna_vista_completa();
  EXPECT_EQ(disegni(130, oggetto_ponte), 1);
  EXPECT_EQ(disegni(131, oggetto_ponte), 1);
  EXPECT_EQ(disegni(132, oggetto_ponte), 1);
  EXPECT_EQ(disegni(138, oggetto_segnale_linea), 1);
  EXPECT_EQ(disegni(231, oggetto_segnale_linea), 0);
  // The next frame adds one more.
  halvico_test::disegna_vista_completa();
  EXPECT_EQ(disegni(138, oggetto_segnale_linea), 2);
  // Sized for the whole line once, and cleared by the view's reset.
  EXPECT_EQ(vista.disegni_oggetti.size(), stato_linea.tratte.size() * numero_oggetti_tratta);
  vista.reset();
  EXPECT_TRUE(vista.disegni_oggetti.empty());
}

TEST_F(ConteggioDisegni, NumbersOutsideTheLineAreNotCounted) {
  conta_disegno_oggetto(-1, 0);
  conta_disegno_oggetto(0, numero_oggetti_tratta);
  conta_disegno_oggetto(static_cast<int32_t>(stato_linea.tratte.size()), 0);
  conta_disegno_stazione(0);
  conta_disegno_stazione(-3);
  conta_disegno_galleria(-1);
  conta_disegno_galleria(ultima_montagna + 1);
  EXPECT_TRUE(vista.disegni_oggetti.empty());
  EXPECT_EQ(vista.disegni_stazioni.size() > 0 ? vista.disegni_stazioni[0] : 0u, 1u)
      << "station 0 (no station) is a valid index of the table";
  EXPECT_TRUE(vista.disegni_gallerie.empty());
  conta_disegno_stazione(3);
  conta_disegno_galleria(1);
  EXPECT_EQ(vista.disegni_stazioni[3], 1u);
  EXPECT_EQ(vista.disegni_gallerie[1], 1u);
}

}  // namespace
