// Also compiled into the benchmarks, so it includes nothing from tests/ but its own header.
#include "corsa_dimostrativa.h"

#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/files.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "shell/crea_controlli.h"

namespace halvico_test {

bool carica_corsa_dimostrativa(const std::string& cartella) {
  stato_linea.reset();
  
  platform::set_program_folder(cartella);
  stato_corsa.cartella_programma = cartella;
  crea_controlli();
  stato_convoglio.lunghezza_treno = 150;
  stato_convoglio.percentuale_massa_frenata = 125;
  stato_corsa.nome_percorso = std::string("Prato_Vaiano");
  stato_corsa.nome_treno = std::string("544");
  return carica_scenario() == 0;
}

void scarica_corsa_dimostrativa() {
  stato_linea.reset();
  
  platform::set_program_folder("");
}

}  // namespace halvico_test
