/*
 * Gives a test a private train definition file and a known starting state. The constructor points
 * the program at a temporary folder and clears the consist, the test then writes its lines, and
 * the destructor clears the same global state for the next test.
 */
#include "support/catalogo_treno.h"

#include "consist/controlli_configurazione.h"
#include "consist/controllo_treno.h"
#include "consist/stato_convoglio.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "base/stato_corsa.h"
#include "vehicles/stato_mezzo.h"

namespace halvico_test {

namespace {
// Only these fields of the run and vehicle states are cleared; a test that changes others must
// restore them itself.
void azzera_convoglio() {
  stato_convoglio.reset();
  controlli_configurazione().reset();
  stato_corsa.tipo_mezzo.clear();
  stato_corsa.scenario_caricato = 0;
  stato_corsa.pressione_condotta = 0;
  stato_mezzo.sovraccarico_condotta = 0;
  stato_mezzo.pressione_condotta_principale = 0;
}
}  // namespace

CartellaTreno::CartellaTreno() {
  platform::set_program_folder(cartella_.path());
  azzera_convoglio();
  platform::clear_shown_boxes();
  platform::set_box_responder([](const platform::BoxRecord&) { return platform::BoxAnswer{}; });
}

// The folder member is destroyed after this body, so it still exists during the resets.
CartellaTreno::~CartellaTreno() {
  azzera_convoglio();
  platform::set_box_responder({});
  platform::clear_shown_boxes();
}

void CartellaTreno::scrivi(const std::vector<std::string>& righe) const { scrivi_byte(componi_file_treno(righe)); }

// Adds no control line, so a test can store a file whose integrity value is wrong or absent.
void CartellaTreno::scrivi_byte(const std::string& byte) const { cartella_.write("help/treno.inf", byte); }

// Second and third fields are mass and braked mass: 444R with Senzafreno gives 60 t braked on 100
// t, 60 %.
std::vector<std::string> catalogo_di_prova() {
  return {
      "Catalogo di prova",
      "[Trazione]",
      "444R, 80, 60, 16, 200, R, 50, ceppi, locomotiva",
      "646, 110, 80, 18, 140, R, 40, dischi, locomotiva",
      "TAF, 240, 288, 104, 140, R, 100, dischi, vettura",
      "642, 63, 51, 26, 130, R, 80, ceppi, vettura",
      "[Rotabili]",
      "Carro40, 40, 30, 14, 100, G, 20, ceppi, carro",
      "Vettura40, 40, 30, 26, 160, R, 50, ceppi, vettura",
      "Disco40, 40, 30, 26, 160, R, 60, dischi, vettura",
      "Senzafreno, 20, 0, 10, 100, G, 20, ceppi, carro",
      "[642]",
      "(ALE + R + SP)",
      "(ALE + SP)",
      "",
      "(nessuna unita')",
      "[TAF]",
      "(ALE + LE + LE + ALE)",
      "(ALE + LE + LE + ALE) + (ALE + LE + LE + ALE)",
      "(ALE + LE + LE)",
  };
}

}  // namespace halvico_test
