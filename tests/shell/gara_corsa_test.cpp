// The competition mode in the running program: the command given in the middle of a run on the
// demo line restarts the scenario from its beginning, under tolerant supervision, with the distance
// counted from 0 and the speed recorder running.
#include <gtest/gtest.h>

#include <string>

#include "documents/documenti.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/timer.h"
#include "shell/avvio.h"
#include "shell/form1_controlli.h"
#include "shell/stato_corsa.h"
#include "support/cartella_programma.h"

namespace {

TEST(GaraCorsa, TheCommandRestartsTheDemoScenarioAsACompetition) {
  halvico_test::CartellaProgramma cartella;
  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxYes, ""};
  });
  controlli_form1().v_rigoroso.click();

  int visti = 0;
  double partenza = 0;
  bool registrava_prima = true, controllato = false;
  platform::Timer utente("utente");
  utente.set_interval(20);
  utente.on_timer = [&] {
    StatoCorsa& s = stato_corsa;
    if (s.tipo_mezzo != "444R" || s.pausa != 0 || s.fine_ciclo_guida == 1) return;
    ++visti;
    if (visti == 10) {
      partenza = s.posizione_treno;
      registrava_prima = zona_in_registrazione();
      // Half a kilometre on, with some distance counted.
      s.posizione_treno += 500;
      stato_linea.distanza_percorsa = 777;
      controlli_form1().gara_.click();
      return;
    }
    if (visti == 20) {
      EXPECT_EQ(s.modalita_gara, -1);
      EXPECT_NEAR(s.posizione_treno, partenza, 1.0) << "back at the scenario's start";
      EXPECT_LT(stato_linea.distanza_percorsa, 1.0);
      EXPECT_TRUE(zona_in_registrazione()) << "a competition records its chart";
      EXPECT_TRUE(controlli_form1().v_tollerante.checked());
      EXPECT_FALSE(controlli_form1().gara_.enabled());
      controllato = true;
      s.fine_ciclo_guida = 1;
      s.tipo_mezzo.clear();
    }
  };
  utente.set_enabled(true);
  avvio_programma();
  while (passo_ciclo_principale()) {
  }
  utente.set_enabled(false);
  EXPECT_TRUE(controllato) << "the run never got going again";
  EXPECT_FALSE(registrava_prima) << "the demo scenario does not record by itself";
  stato_corsa.modalita_gara = 0;
  controlli_form1().v_tollerante.click();
  zona_menu_nuova_registrazione();
}

}  // namespace
