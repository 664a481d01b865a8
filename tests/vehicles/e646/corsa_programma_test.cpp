// The E.646 through the running program: the real start-up loads the demo line with its E.646
// regional (the line and train the program's start file names), settles it and runs the E.646's
// own driving loop, which draws the view of the line every frame.
#include <gtest/gtest.h>

#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/forms.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/e646/e646.h"

namespace {

TEST(CorsaProgrammaE646, TheDemoLineWithTheE646IsDrawnByItsOwnLoopFrameByFrame) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "2315");
  cartella.copia_dal_programma("646/suoni");
  halvico_test::ProgrammaProva programma;
  const platform::Colore magenta = platform::rgb(255, 0, 255);
  int chiamate = 0, ridisegnate = 0, fotogrammi_visti = 0;
  int32_t ultimo_fotogramma = -1;
  double orologio_iniziale = -1;
  programma.guida(
      [&] {
        platform::Surface& vista = vista_immagine();
        const int riga = vista.height() - 20;
        // The view painted since the last call, when a frame ran in between.
        if (chiamate > 0 && stato_corsa.contatore_fotogrammi != ultimo_fotogramma) {
          ++fotogrammi_visti;
          int rimasti = 0;
          for (int x = 0; x < 600; ++x) rimasti += vista.get_pixel(x, riga) == magenta;
          if (rimasti == 0) ++ridisegnate;
        }
        if (chiamate == 0) {
          orologio_iniziale = stato_corsa.orologio;
        }
        ultimo_fotogramma = stato_corsa.contatore_fotogrammi;
        vista.fill_rect(0, 0, vista.width(), vista.height(), magenta);
        return ++chiamate < 30;
      },
      4, 40, "646");
  EXPECT_EQ(stato_linea.scenario.stato_iniziale.posizione_iniziale, 700);
  EXPECT_GE(fotogrammi_visti, 20);
  EXPECT_EQ(ridisegnate, fotogrammi_visti) << "every frame draws the view";
  EXPECT_GT(stato_corsa.orologio, orologio_iniziale) << "the scenario's clock runs";
  // The frames were the E.646's: its desk's pictures were loaded.
  EXPECT_EQ(comune::larghezza_sprite(9), 600);
  EXPECT_TRUE(stato_e646.posizione_roncola_perno.presente()) << "its cab layout was read";
}

}  // namespace
