// The short instructions' section for the E.646 takes a new user from the 2315's stabled E.646 to
// moving off and stopping: the test reads the section's numbered steps from the program folder's
// help file, presses or holds the key each step names in the main window, as the user would, from
// the scenario's own start state, and waits for what the cab shows once the step took. Each key
// must be the program's own binding of the command the step is about, in the order the locomotive
// needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "platform/keys.h"
#include "platform/rtf.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "support/guida_e646.h"
#include "support/istruzioni_brevi.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::passo_atteso;
using halvico_test::tasto_da_nome;
using halvico_test::tasto_scritto;

constexpr char kTitolo[] = "Dalla locomotiva ferma alla partenza: la E.646";
// The notch the written start goes up to.
constexpr int32_t kTaccaAvvio = 10;

TEST(IstruzioniBreviE646, TheWrittenStepsTakeTheStabledE646ToMovingOffAndStopping) {
  platform::RtfDocument doc;
  ASSERT_NO_FATAL_FAILURE(halvico_test::leggi_istruzioni_brevi(doc));
  const std::vector<halvico_test::passo_scritto> scritti = halvico_test::passi_scritti(doc, kTitolo);
  const tasto_scritto riconoscimento = tasto_da_nome(halvico_test::tasto_durante_la_corsa(doc, kTitolo));
  ASSERT_NE(riconoscimento.codice, 0) << "the rule for acknowledging the cab-signal codes";

  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  StatoLinea& l = stato_linea;
  ControlliForm1& f = controlli_form1();
  const std::vector<passo_atteso> attesi = {
      {"pannello aperto", 43, [&] { return f.Picture_comandi.visible(); }, 10},
      {"batterie", 44, [&] { return e.interruttore_bipolare == 1; }, 10},
      {"freno a mano", 46, [&] { return m.volantino_freno_a_mano == 0 || e.rotazione_freno_a_mano < 0; }, 10},
      {"freno a mano allentato", 0, [&] { return m.volantino_freno_a_mano == 0; }, 500},
      {"pannello chiuso", 43, [&] { return !f.Picture_comandi.visible(); }, 10},
      {"circuiti di comando", 49, [&] { return m.interruttore_cc == 1 && m.interruttore_batterie == 1; }, 100},
      {"pantografo", 34, [&] { return m.interruttore_t1 == 1; }, 10},
      {"tensione di linea", 0, [&] { return l.tensione_pantografo > 2500; }, 500},
      // Held until the breaker is armed; it closes as the key is let go.
      {"interruttore armato", 40, [&] { return e.stato_chiusura_ir == 2 || c.ir_chiuso == 1; }, 200},
      {"interruttore chiuso", 0, [&] { return c.ir_chiuso == 1; }, 50},
      {"ventilatori", 36, [&] { return e.e646_pulsante_v == 1; }, 10},
      {"compressore 1", 79, [&] { return e.e646_pulsante_c1 == 1; }, 10},
      {"compressore 2", 80, [&] { return e.e646_pulsante_c2 == 1; }, 10},
      {"riscaldamento", 38, [&] { return m.comando_rec != 0; }, 10},
      {"freno automatico in marcia", 24, [&] { return c.leva_freno_continuo >= 5.0; }, 200},
      {"freno diretto", 25, [&] { return m.leva_freno_moderabile <= 0; }, 200},
      {"condotta carica", 0, [&] { return c.pressione_condotta > 4.8; }, 2500},
      {"serbatoi carichi", 0, [&] { return c.pressione_serbatoi_principali >= 9; }, 7500},
      {"ripetizione segnali", 12, [&] { return m.chiave_rs == 1; }, 10},
      {"ora di partenza", 0,
       [&] { return l.sosta_terminata == 1 && l.attesa_terminata == 1 && segnale_partenza_aperto(0); }, 5000},
      // A brake of the repeater is reset as the step says, and the pipe charged again.
      {"codice della ripetizione", 0,
       [&, fermo = 0]() mutable {
         fermo = l.codice_rs > 0 && l.frenatura_rs == 0 && c.pressione_condotta > 4.8 ? fermo + 1 : 0;
         return fermo >= 250;
       },
       6000},
      {"invertitore avanti", 21, [&] { return m.invertitore == 1; }, 100},
      {"avviamento", 63, [&] { return m.posizione_combinatore >= kTaccaAvvio; }, 2500},
      {"in moto", 0, [&] { return c.velocita_treno * 3.6 >= 15; }, 3000},
      {"trazione tolta", 60, [&] { return m.posizione_combinatore == 0; }, 500},
      {"frenatura", 23, [&] { return c.leva_freno_continuo <= 3.6; }, 200},
      {"fermo", 0, [&] { return c.velocita_treno == 0; }, 3000},
  };
  ASSERT_EQ(scritti.size(), attesi.size()) << "numbered steps in the E.646's section";
  for (size_t i = 0; i < scritti.size(); ++i) {
    EXPECT_EQ(scritti[i].numero, static_cast<int>(i + 1));
    EXPECT_EQ(scritti[i].tasto.empty(), attesi[i].comando == 0) << "step " << i + 1 << " " << attesi[i].nome;
    if (!scritti[i].tasto.empty()) {
      EXPECT_NE(tasto_da_nome(scritti[i].tasto).codice, 0) << scritti[i].tasto;
    }
  }
  if (::testing::Test::HasFailure()) return;

  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "2315");
  cartella.copia_dal_programma("646/suoni");
  cartella.copia_dal_programma("646/bmp");
  halvico_test::ProgrammaProva programma;
  std::vector<halvico_test::passo_guida> passi;
  tasto_scritto tenuto;  // the key held down, repeated every frame
  for (size_t i = 0; i < scritti.size(); ++i) {
    const tasto_scritto t = tasto_da_nome(scritti[i].tasto);
    // The controller's notches come one at each release of the key, pressed in one frame and let
    // go in the next, about one every two seconds as written.
    if (std::string(attesi[i].nome) == "avviamento") {
      passi.push_back(halvico_test::a_tacche(
          attesi[i].nome, [t](bool premuto) { halvico_test::tasto(t.codice, t.maiuscole, premuto); }, kTaccaAvvio,
          10));
      continue;
    }
    // A held key repeats, as a keyboard repeats it: the controller's key moves it while it comes.
    if (scritti[i].tenuto) {
      passi.push_back({attesi[i].nome, 0, 0, true, attesi[i].fatto, attesi[i].limite_fotogrammi,
                       [t, &tenuto](bool premuto) {
                         tenuto = premuto ? t : tasto_scritto{};
                         halvico_test::tasto(t.codice, t.maiuscole, premuto);
                       }});
      continue;
    }
    passi.push_back({attesi[i].nome, t.codice, t.maiuscole, false, attesi[i].fatto, attesi[i].limite_fotogrammi});
  }
  const size_t numero_passi = passi.size();
  halvico_test::SequenzaPassi sequenza(std::move(passi));
  std::vector<int> comandi;
  int comando_riconoscimento = 0, fotogrammi = 0, ultimo_riconoscimento = -100, ultimo_riarmo = -100;
  double massima = 0, penalita = 0;
  programma.guida(
      [&] {
        // The program's own bindings of the written keys, read once the vehicle's key file is loaded.
        if (comandi.empty()) {
          comandi = halvico_test::comandi_dei_passi(scritti);
          comando_riconoscimento = halvico_test::comando_del_tasto(riconoscimento);
        }
        ++fotogrammi;
        if (tenuto.codice != 0) halvico_test::tasto(tenuto.codice, tenuto.maiuscole, true);
        if (l.attesa_riconoscimento_rs == 2 && l.frenatura_rs == 0 && fotogrammi - ultimo_riconoscimento > 10) {
          halvico_test::tasto(riconoscimento.codice, riconoscimento.maiuscole, true);
          halvico_test::tasto(riconoscimento.codice, riconoscimento.maiuscole, false);
          ultimo_riconoscimento = fotogrammi;
        }
        // The repeater's brake, reset once it lets itself be (the RIARMO lamp steady).
        if (l.frenatura_rs == 2 && fotogrammi - ultimo_riarmo > 10) {
          halvico_test::tasto(platform::VK_BACK, 0, true);
          halvico_test::tasto(platform::VK_BACK, 0, false);
          ultimo_riarmo = fotogrammi;
        }
        massima = std::max(massima, c.velocita_treno * 3.6);
        if (std::getenv("HALVICO_TRACCIA") && c.penalita_conduzione != penalita) {
          penalita = c.penalita_conduzione;
          std::printf("PEN %.1f at %.1f m %.2f m/s notch %d F %.0f step %s\n", penalita, c.posizione_treno, c.velocita_treno,
                      m.posizione_combinatore, c.forza_trazione, sequenza.dove());
        }
        return sequenza.fotogramma(fotogrammi * 40 / 1000.0) && c.fine_ciclo_guida == 0;
      },
      4, 40, "646");

  ASSERT_NO_FATAL_FAILURE(halvico_test::verifica_comandi(comandi, scritti, attesi));
  EXPECT_EQ(comando_riconoscimento, 15);
  ASSERT_FALSE(sequenza.fallita()) << "the instructions stuck at \"" << sequenza.dove() << "\" after " << fotogrammi
                                   << " frames";
  EXPECT_EQ(sequenza.indice(), numero_passi);
  EXPECT_GE(massima, 15);
  // Moved off and stopped, with no penalty on the way: the fans and compressors came on only once
  // the breaker fed them.
  EXPECT_GT(c.posizione_treno, l.scenario.stato_iniziale.posizione_iniziale + 50);
  EXPECT_EQ(c.penalita_linea, 0);
  EXPECT_EQ(c.penalita_conduzione, 0);
  EXPECT_EQ(l.frenatura_rs, 0);
  std::printf("[ help     ] %d frames, %.1f km/h at most, stopped at %.0f m\n", fotogrammi, massima, c.posizione_treno);
}

}  // namespace
