// The competition mode in the running program: the command given in the middle of a run on the
// demo line restarts the scenario from its beginning, under tolerant supervision, with the distance
// counted from 0 and the speed recorder running.
#include <gtest/gtest.h>

#include <string>

#include "documents/documenti.h"
#include "line/stato_linea.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"

namespace {

TEST(GaraCorsa, TheCommandRestartsTheDemoScenarioAsACompetition) {
  halvico_test::CartellaProgramma cartella;
  halvico_test::ProgrammaProva programma(/*tempo_reale=*/true);
  controlli_form1().v_rigoroso.click();

  int visti = 0;
  double partenza = 0;
  bool registrava_prima = true, controllato = false;
  auto utente = [&] {
    StatoCorsa& s = stato_corsa;
    ++visti;
    if (visti == 10) {
      partenza = s.posizione_treno;
      registrava_prima = zona_in_registrazione();
      // Half a kilometre on, with some distance counted.
      s.posizione_treno += 500;
      stato_linea.distanza_percorsa = 777;
      controlli_form1().gara_.click();
      return true;
    }
    if (visti == 20) {
      EXPECT_EQ(s.modalita_gara, -1);
      EXPECT_NEAR(s.posizione_treno, partenza, 1.0) << "back at the scenario's start";
      EXPECT_LT(stato_linea.distanza_percorsa, 1.0);
      EXPECT_TRUE(zona_in_registrazione()) << "a competition records its chart";
      EXPECT_TRUE(controlli_form1().v_tollerante.checked());
      EXPECT_FALSE(controlli_form1().gara_.enabled());
      controllato = true;
      return false;
    }
    return true;
  };
  programma.guida(utente, 0, 20);
  EXPECT_TRUE(controllato) << "the run never got going again";
  EXPECT_FALSE(registrava_prima) << "the demo scenario does not record by itself";
  stato_corsa.modalita_gara = 0;
  controlli_form1().v_tollerante.click();
  zona_menu_nuova_registrazione();
}

}  // namespace
