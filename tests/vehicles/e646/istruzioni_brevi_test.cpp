// The short instructions' section for the E.646 takes a new user from the 2315's stabled E.646 to
// moving off and stopping: the test reads the section's numbered steps from the program folder's
// help file and presses or holds the key each step names in the main window, and nothing else, as
// the user would, from the scenario's own start state, waiting for what the cab shows once the step
// took. Each key must be the program's own binding of the command the step is about, in the order
// the locomotive needs them.
#include "support/istruzioni_brevi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::passo_atteso;

// The notch the written start goes up to.
constexpr int32_t kTaccaAvvio = 10;

TEST(IstruzioniBreviE646, TheWrittenStepsTakeTheStabledE646ToMovingOffAndStopping) {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  StatoLinea& l = stato_linea;
  ControlliForm1& f = controlli_form1();
  halvico_test::guida_scritta g;
  g.titolo = "Dalla locomotiva ferma alla partenza: la E.646";
  g.linea = "Prato_Vaiano";
  g.treno = "2315";
  g.tipo_mezzo = "646";
  g.cabina = "646/cabina_646.json";
  g.cartelle = {"646/suoni", "646/bmp"};
  g.attesi = {
      {"pannello aperto", 43, [&] { return f.Picture_comandi.visible(); }, 100},
      {"batterie", 44, [&] { return e.interruttore_bipolare == 1; }, 100},
      {"freno a mano", 46,
       [&] { return m.volantino_freno_a_mano == 0 || e.rotazione_freno_a_mano < 0; }, 100},
      {"freno a mano allentato", 0, [&] { return m.volantino_freno_a_mano == 0; }, 500},
      {"pannello chiuso", 43, [&] { return !f.Picture_comandi.visible(); }, 100},
      {"circuiti di comando", 49,
       [&] { return m.interruttore_cc == 1 && m.interruttore_batterie == 1; }, 100},
      {"pantografo", 34, [&] { return m.interruttore_t1 == 1; }, 100},
      {"tensione di linea", 0, [&] { return l.tensione_pantografo > 2500; }, 500},
      // Held until the breaker-closed lamp lights as it arms; it closes as the key is let go.
      {"interruttore armato", 40, [&] { return e.stato_chiusura_ir > 0 || c.ir_chiuso == 1; }, 200},
      {"interruttore chiuso", 0, [&] { return c.ir_chiuso == 1; }, 50},
      {"ventilatori", 36, [&] { return e.e646_pulsante_v == 1; }, 10},
      {"compressore 1", 79, [&] { return e.e646_pulsante_c1 == 1; }, 10},
      {"compressore 2", 80, [&] { return e.e646_pulsante_c2 == 1; }, 10},
      {"riscaldamento", 38, [&] { return m.comando_rec != 0; }, 10},
      {"freno automatico in marcia", 24, [&] { return c.leva_freno_continuo >= 5.0; }, 200},
      {"freno diretto", 25, [&] { return m.leva_freno_moderabile <= 0; }, 200},
      {"condotta carica", 0, [&] { return c.pressione_condotta > 4.8; }, 2500},
      {"serbatoi carichi", 0, [&] { return c.pressione_serbatoi_principali >= 9; }, 7500},
      {"ripetizione segnali", 12, [&] { return m.chiave_rs == 1 && l.codice_rs > 0; }, 10},
      // Passed over while nothing is to be acknowledged.
      {"riconoscimento", 15, [&] { return l.attesa_riconoscimento_rs != 2; }, 75},
      // Passed over when nothing is left to acknowledge and the repeater does not brake: otherwise
      // its brake reset once RIARMO is steady.
      {"se la ripetizione frena", 14,
       [&] { return l.frenatura_rs == 0 && l.attesa_riconoscimento_rs != 2; }, 2500, 0,
       [&] { return l.frenatura_rs == 2; }},
      // The repeater's first discharge of the pipe over.
      {"condotta di nuovo carica", 0,
       [&] { return c.scarica_iniziale_rs == 0 && c.pressione_condotta > 4.8; }, 2500},
      {"invertitore avanti", 21, [&] { return m.invertitore == 1; }, 100},
      // A notch at each release, the key pressed once every two seconds.
      {"avviamento", 63, [&] { return m.posizione_combinatore >= kTaccaAvvio; }, 2500, 50},
      {"in moto", 0, [&] { return c.velocita_treno * 3.6 >= 15; }, 3000},
      {"trazione tolta", 60, [&] { return m.posizione_combinatore == 0; }, 500},
      {"frenatura", 23, [&] { return c.leva_freno_continuo <= 4.5; }, 300},
      // Released as the speedometer shows 10 km/h: the train stops with the brake easing off.
      {"allentare", 24, [&] { return c.leva_freno_continuo >= 5.0; }, 3000, 0,
       [&] { return m.velocita_treno_disegnata * 3.6 <= 10; }},
      {"fermo", 0, [&] { return c.velocita_treno == 0; }, 3000},
      {"tenere fermo", 23, [&] { return c.leva_freno_continuo <= 4.5; }, 300},
  };
  const halvico_test::esito_guida esito = halvico_test::segui_istruzioni(g);
  halvico_test::verifica_guida(g, esito, 15);
}

}  // namespace
