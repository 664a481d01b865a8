/*
 * Lists the demo families, each with the step that readies the program folder for its train, and
 * rewrites a scenario so that its train starts already moving.
 */
#include "support/famiglie_dimostrative.h"

#include <gtest/gtest.h>

#include "line/record_scenario.h"
#include "support/cartella_programma.h"
#include "support/unita_taf_prova.h"

namespace halvico_test {

const std::vector<FamigliaDimostrativa>& famiglie_dimostrative() {
  static const std::vector<FamigliaDimostrativa> f = {
      {"E444R", "444R", "544", [](CartellaProgramma&) {}},
      {"E646", "646", "2315",
       [](CartellaProgramma& cartella) {
         cartella.usa_linea("Prato_Vaiano", "2315");
         cartella.copia_dal_programma("646/suoni");
         cartella.copia_dal_programma("646/bmp");
       }},
      {"TAF", "TAF", "546",
       [](CartellaProgramma& cartella) {
         cartella.usa_linea("Prato_Vaiano", "546");
         // A failed assertion leaves only this lambda: the sounds are then not copied, and the
         // caller carries on unless it checks for the failure.
         ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_546.si3", unita_pronta));
         cartella.copia_dal_programma("TAF/suoni");
       }},
  };
  return f;
}

bool partenza_in_corsa(const CartellaProgramma& cartella, const std::string& treno,
                       double posizione, double velocita) {
  return cartella.modifica_scenario("Prato_Vaiano_" + treno + ".si3", [&](record_scenario& s) {
    record_stato_iniziale& i = s.stato_iniziale;
    i.posizione_iniziale = posizione;
    i.velocita_iniziale = velocita;
    i.leva_freno_continuo = 5;
    // The pipe and the distributor's reference get the same pressure, so the run starts with no
    // difference between them.
    i.pressione_condotta = 5;
    i.pressione_riferimento_distributore = 5;
  });
}

}  // namespace halvico_test
