// The short instructions take a new user from the demo's stabled E.444R to moving off and stopping:
// the test reads their numbered steps from the program folder's help file, presses or holds the key
// each step names in the main window, as the user would, from the demo's own start state, and waits
// for what the cab shows once the step took. Each key must be the program's own binding of the
// command the step is about, in the order the locomotive needs. With HALVICO_SCHERMATE set to a
// folder the cab is saved there as PNG after each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/rtf.h"
#include "platform/surface.h"
#include "base/tasti.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "support/istruzioni_brevi.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::comando_del_tasto;
using halvico_test::leggi_istruzioni_brevi;
using halvico_test::passo_atteso;
using halvico_test::passo_scritto;
using halvico_test::passi_scritti;
using halvico_test::tasto_da_nome;
using halvico_test::tasto_durante_la_corsa;
using halvico_test::tasto_scritto;

}  // namespace

TEST(IstruzioniBrevi, TheWrittenStepsTakeTheStabledLocomotiveToMovingOffAndStopping) {
  // The instructions as the build stages them in the program folder, which the help menu shows.
  platform::RtfDocument doc;
  ASSERT_NO_FATAL_FAILURE(leggi_istruzioni_brevi(doc));
  const std::vector<passo_scritto> scritti = passi_scritti(doc);
  // The acknowledgement of a falling cab-signal code, whenever the cab asks for it.
  const tasto_scritto riconoscimento = tasto_da_nome(tasto_durante_la_corsa(doc));
  ASSERT_NE(riconoscimento.codice, 0) << "the rule for acknowledging the cab-signal codes";

  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  StatoLinea& l = stato_linea;
  ControlliForm1& f = controlli_form1();
  const std::vector<passo_atteso> attesi = {
      {"pannello aperto", 43, [&] { return f.Picture_comandi.visible(); }, 10},
      {"batterie", 44, [&] { return e.interruttore_bipolare == 1; }, 10},
      {"freno a mano", 46, [&] { return m.volantino_freno_a_mano == 0 || e.rotazione_freno_a_mano < 0; }, 10},
      {"freno a mano allentato", 0,
       [&] { return m.volantino_freno_a_mano == 0 && m.volantino_freno_a_mano_disegnato == 0; }, 500},
      {"pannello chiuso", 43, [&] { return !f.Picture_comandi.visible(); }, 10},
      // The battery contactor closes: the breaker-open lamp lights.
      {"circuiti di comando", 49,
       [&] { return m.interruttore_cc_disegnato == 1 && m.interruttore_batterie == 1 && m.ir_chiuso_disegnato == 0; },
       50},
      {"pantografo", 34, [&] { return m.interruttore_t1_disegnato == 1; }, 10},
      // The line voltmeter shows the line once the pantograph is up.
      {"tensione di linea", 0, [&] { return l.tensione_pantografo > 2500 && m.tensione_linea_disegnata > 2500; }, 500},
      {"interruttore principale", 40, [&] { return c.ir_chiuso == 1 && m.ir_chiuso_disegnato == 1; }, 200},
      {"convertitore", 36, [&] { return m.interruttore_gs_disegnato == 1; }, 10},
      {"compressori", 37, [&] { return m.interruttore_cd_disegnato == 1; }, 10},
      {"riscaldamento", 38, [&] { return m.comando_rec != 0; }, 10},
      {"ripetizione segnali", 12, [&] { return m.chiave_rs == 1 && l.codice_rs > 0; }, 10},
      {"freno automatico in marcia", 24, [&] { return c.leva_freno_continuo >= 5.0; }, 200},
      {"freno diretto", 25, [&] { return m.leva_freno_moderabile <= 0; }, 200},
      {"condotta carica", 0, [&] { return c.pressione_condotta > 4.8; }, 1500},
      {"serbatoi carichi", 0, [&] { return c.pressione_serbatoi_principali >= 9; }, 5000},
      {"compressori al regolatore", 37, [&] { return m.interruttore_cd_disegnato == 0; }, 10},
      {"ora di partenza", 0,
       [&] { return l.sosta_terminata == 1 && l.attesa_terminata == 1 && segnale_partenza_aperto(0); }, 5000},
      {"invertitore avanti", 21, [&] { return m.invertitore == 1; }, 100},
      {"serie", 28, [&] { return e.e444r_combinazione == 2; }, 200},
      {"avviamento", 30, [&] { return m.leva_regolazione_avviamento >= 0.35; }, 200},
      {"in moto", 0, [&] { return m.velocita_treno_disegnata * 3.6 >= 25; }, 2500},
      {"trazione tolta", 27, [&] { return e.e444r_combinazione == 0; }, 100},
      {"frenatura", 23, [&] { return c.leva_freno_continuo <= 3.6; }, 200},
      {"fermo", 0, [&] { return c.velocita_treno == 0 && m.velocita_treno_disegnata == 0; }, 3000},
  };
  ASSERT_EQ(scritti.size(), attesi.size()) << "numbered steps in the instructions";
  for (size_t i = 0; i < scritti.size(); ++i) {
    EXPECT_EQ(scritti[i].numero, static_cast<int>(i + 1));
    EXPECT_EQ(scritti[i].tasto.empty(), attesi[i].comando == 0) << "step " << i + 1 << " " << attesi[i].nome;
    if (!scritti[i].tasto.empty()) {
      EXPECT_NE(tasto_da_nome(scritti[i].tasto).codice, 0) << "step " << i + 1 << ": " << scritti[i].tasto;
    }
  }
  if (::testing::Test::HasFailure()) return;

  halvico_test::CartellaProgramma cartella;
  halvico_test::ProgrammaProva programma;
  const char* schermate = std::getenv("HALVICO_SCHERMATE");
  std::vector<halvico_test::passo_guida> passi;
  std::vector<int> comandi;
  for (size_t i = 0; i < scritti.size(); ++i) {
    const tasto_scritto t = tasto_da_nome(scritti[i].tasto);
    passi.push_back({attesi[i].nome, t.codice, t.maiuscole, scritti[i].tenuto, attesi[i].fatto,
                     attesi[i].limite_fotogrammi});
  }
  const size_t numero_passi = passi.size();
  halvico_test::SequenzaPassi sequenza(std::move(passi));
  int fotogrammi = 0;
  size_t salvati = 0;
  double massima = 0;
  bool comandi_letti = false;
  int comando_riconoscimento = 0, riconoscimenti = 0, ultimo_riconoscimento = -100;
  programma.guida([&] {
    // The program's own bindings of the written keys, read once the vehicle's key file is loaded.
    if (!comandi_letti) {
      comandi = comandi_dei_passi(scritti);
      comando_riconoscimento = comando_del_tasto(riconoscimento);
      comandi_letti = true;
    }
    ++fotogrammi;
    if (l.attesa_riconoscimento_rs == 2 && fotogrammi - ultimo_riconoscimento > 10) {
      halvico_test::tasto(riconoscimento.codice, riconoscimento.maiuscole, true);
      halvico_test::tasto(riconoscimento.codice, riconoscimento.maiuscole, false);
      ultimo_riconoscimento = fotogrammi;
      ++riconoscimenti;
    }
    massima = std::max(massima, c.velocita_treno * 3.6);
    const bool avanti = sequenza.fotogramma(fotogrammi * 40 / 1000.0);
    if (schermate != nullptr && sequenza.indice() > salvati) {
      platform::form1().surface().save_png(std::string(schermate) + "/istruzioni_" + std::to_string(salvati + 1) +
                                           ".png");
      vista_immagine().save_png(std::string(schermate) + "/istruzioni_vista_" +
                                                    std::to_string(salvati + 1) + ".png");
      salvati = sequenza.indice();
    }
    return avanti && c.fine_ciclo_guida == 0;
  });

  ASSERT_NO_FATAL_FAILURE(verifica_comandi(comandi, scritti, attesi));
  EXPECT_EQ(comando_riconoscimento, 15) << "acknowledgement key " << tasto_durante_la_corsa(doc);
  ASSERT_FALSE(sequenza.fallita()) << "the instructions stuck at \"" << sequenza.dove() << "\" after " << fotogrammi
                                   << " frames";
  EXPECT_EQ(sequenza.indice(), numero_passi);
  EXPECT_GE(massima, 25);
  // Moved off at the timetable departure and stopped, with no penalty on the way.
  EXPECT_GT(c.posizione_treno, l.scenario.stato_iniziale.posizione_iniziale + 50);
  EXPECT_EQ(c.penalita_linea, 0);
  EXPECT_EQ(c.penalita_conduzione, 0);
  // No brake of the repeater for a code acknowledged late.
  EXPECT_EQ(l.frenatura_rs, 0);
  std::printf("[ help     ] %d frames, %.1f km/h at most, %d codes acknowledged, stopped at %.0f m\n", fotogrammi,
              massima, riconoscimenti, c.posizione_treno);
}
