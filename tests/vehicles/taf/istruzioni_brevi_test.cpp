// The short instructions' section on the TAF takes the user from the demo 546's start state, the
// unit stabled and switched off, to moving off and stopping: the test reads the section's numbered
// steps from the program folder's help file, checks that each written key is the program's own
// binding of the command the step is about, then presses or holds them in the main window in the
// written order, from the scenario as the user gets it, and waits after each for what the cab
// shows once it took. The train moves off and stops with no penalty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "platform/rtf.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "support/istruzioni_brevi.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace {

using halvico_test::passo_atteso;
using halvico_test::tasto_da_nome;
using halvico_test::tasto_scritto;

constexpr char kTitolo[] = "Dall'elettrotreno fermo alla partenza";

TEST(IstruzioniBreviTaf, TheWrittenStepsTakeTheSwitchedOff546ToMovingOffAndStopping) {
  platform::RtfDocument doc;
  ASSERT_NO_FATAL_FAILURE(halvico_test::leggi_istruzioni_brevi(doc));
  const std::vector<halvico_test::passo_scritto> scritti = halvico_test::passi_scritti(doc, kTitolo);
  const tasto_scritto riconoscimento = tasto_da_nome(halvico_test::tasto_durante_la_corsa(doc, kTitolo));
  ASSERT_NE(riconoscimento.codice, 0) << "the rule for acknowledging the cab-signal codes";

  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoLinea& l = stato_linea;
  const StatoTaf& t = stato_taf;
  ControlliForm1& f = controlli_form1();
  const std::vector<passo_atteso> attesi = {
      {"circuiti di comando", 49, [&] { return m.interruttore_cc == 1; }, 10},
      {"pannello aperto", 43, [&] { return f.Picture_comandi.visible(); }, 10},
      {"bipolare", 44, [&] { return t.taf_pulsante_pannello == 1; }, 10},
      {"accensione", 74, [&] { return t.avviamento_in_corso == 1; }, 100},
      {"pannello chiuso", 43, [&] { return !f.Picture_comandi.visible(); }, 10},
      {"fine della sequenza di avvio", 0, [&] { return t.avviamento_in_corso == 0; }, 2500},
      {"pantografo", 34, [&] { return m.interruttore_t1 == 1 && m.interruttore_t2 == 0; }, 10},
      {"tensione di linea", 0, [&] { return l.tensione_pantografo > 2500; }, 500},
      {"interruttore principale", 40, [&] { return c.ir_chiuso == 1; }, 200},
      {"servizi ausiliari", 36, [&] { return m.interruttore_gs == 1; }, 10},
      {"porte", 70, [&] { return m.porte_sinistre_aperte == 1 && m.porte_destre_aperte == 0; }, 10},
      {"fine della sosta", 0,
       [&] {
         return l.sosta_terminata == 1 && l.attesa_terminata == 1 && l.spia_porte_chiuse == 1 &&
                m.porte_sinistre_aperte == 0 && segnale_partenza_aperto(0);
       },
       12000},
      {"ripetizione segnali", 12, [&] { return m.chiave_rs == 1 && l.codice_rs > 0; }, 100},
      {"condotta carica", 0, [&] { return c.scarica_iniziale_rs == 0 && c.pressione_condotta > 4.8; }, 2500},
      {"invertitore", 21, [&] { return m.invertitore == 1; }, 100},
      {"trazione", 63, [&] { return t.leva_coppia_manuale >= 0.3; }, 200},
      {"in moto", 0, [&] { return c.velocita_treno * 3.6 >= 25; }, 2500},
      {"trazione tolta", 62, [&] { return t.leva_coppia_manuale <= 0; }, 200},
      {"frenare", 23, [&] { return c.leva_freno_continuo <= 4.3; }, 200},
      {"fermo", 0, [&] { return c.velocita_treno == 0; }, 3000},
  };
  ASSERT_EQ(scritti.size(), attesi.size()) << "numbered steps in the TAF's section";
  std::vector<halvico_test::passo_guida> passi;
  for (size_t i = 0; i < scritti.size(); ++i) {
    EXPECT_EQ(scritti[i].numero, static_cast<int>(i + 1));
    EXPECT_EQ(scritti[i].tasto.empty(), attesi[i].comando == 0) << "step " << i + 1 << " " << attesi[i].nome;
    const tasto_scritto k = tasto_da_nome(scritti[i].tasto);
    if (!scritti[i].tasto.empty()) {
      EXPECT_NE(k.codice, 0) << attesi[i].nome << ": " << scritti[i].tasto;
    }
    passi.push_back({attesi[i].nome, k.codice, k.maiuscole, scritti[i].tenuto, attesi[i].fatto, attesi[i].limite_fotogrammi});
  }
  if (::testing::Test::HasFailure()) return;

  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "546");
  cartella.copia_dal_programma("TAF/suoni");
  halvico_test::ProgrammaProva programma;
  const size_t numero_passi = passi.size();
  halvico_test::SequenzaPassi sequenza(std::move(passi));
  std::vector<int> comandi;
  int comando_riconoscimento = 0, fotogrammi = 0, ultimo_riconoscimento = -100;
  bool spenta_all_inizio = false;
  double massima = 0;
  programma.guida(
      [&] {
        // The program's own bindings of the written keys, read once the vehicle's key file is
        // loaded; the unit as the scenario starts it.
        if (comandi.empty()) {
          comandi = halvico_test::comandi_dei_passi(scritti);
          comando_riconoscimento = halvico_test::comando_del_tasto(riconoscimento);
          spenta_all_inizio = t.interruttore_bipolare == 0 && m.interruttore_cc == 0 && c.ir_chiuso == 0 &&
                              c.pantografo1_alzato == 0 && c.pantografo2_alzato == 0;
        }
        ++fotogrammi;
        // A falling cab-signal code acknowledged as the section's last paragraph says.
        if (l.attesa_riconoscimento_rs == 2 && fotogrammi - ultimo_riconoscimento > 10) {
          halvico_test::tasto(riconoscimento.codice, riconoscimento.maiuscole, true);
          halvico_test::tasto(riconoscimento.codice, riconoscimento.maiuscole, false);
          ultimo_riconoscimento = fotogrammi;
        }
        massima = std::max(massima, c.velocita_treno * 3.6);
        return sequenza.fotogramma(fotogrammi * 0.04) && c.fine_ciclo_guida == 0;
      },
      4, 40, "TAF");

  EXPECT_TRUE(spenta_all_inizio);
  ASSERT_NO_FATAL_FAILURE(halvico_test::verifica_comandi(comandi, scritti, attesi));
  EXPECT_EQ(comando_riconoscimento, 15);
  ASSERT_FALSE(sequenza.fallita()) << "the instructions stuck at \"" << sequenza.dove() << "\" after " << fotogrammi
                                   << " frames";
  EXPECT_EQ(sequenza.indice(), numero_passi);
  EXPECT_GE(massima, 25);
  EXPECT_GT(c.posizione_treno, l.scenario.stato_iniziale.posizione_iniziale + 50);
  EXPECT_EQ(c.penalita_linea, 0);
  EXPECT_EQ(c.penalita_conduzione, 0);
  EXPECT_EQ(c.penalita_servizio, 0);
  std::printf("[ help     ] %d frames, %.1f km/h at most, stopped at %.0f m\n", fotogrammi, massima, c.posizione_treno);
}

}  // namespace
