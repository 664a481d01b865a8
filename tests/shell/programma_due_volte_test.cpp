// The running program twice in one process with azzera_stato() between, as two tests run one after
// the other: the second run starts from the design-time controls, not from what the first left,
// and its menus are connected again.
#include <gtest/gtest.h>

#include "base/form1_controlli.h"
#include "stato.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/program_end.h"

namespace {

TEST(ProgrammaDueVolte, TheSecondRunStartsFromTheDesignTimeControls) {
  halvico_test::CartellaProgramma cartella;
  bool prima = false, seconda = false;
  {
    halvico_test::ProgrammaProva programma;
    programma.guida([&] {
      ControlliForm1& f = controlli_form1();
      f.disegna_segnale_.click();  // the redraw-signal option on
      f.fas1.click();              // the lowest animation level
      prima = f.disegna_segnale_.checked() && f.fas1.checked() && !f.fas9.checked();
      return false;
    });
  }
  ASSERT_TRUE(prima);

  azzera_stato();
  halvico_test::end_program_throws();
  {
    halvico_test::ProgrammaProva programma;
    programma.guida([&] {
      ControlliForm1& f = controlli_form1();
      EXPECT_FALSE(f.disegna_segnale_.checked());
      EXPECT_TRUE(f.fas9.checked());
      EXPECT_FALSE(f.fas1.checked());
      f.disegna_segnale_.click();
      seconda = f.disegna_segnale_.checked();
      return false;
    });
  }
  EXPECT_TRUE(seconda);
}

}  // namespace
