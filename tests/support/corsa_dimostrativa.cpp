// Also compiled into the benchmarks, so it includes nothing from tests/ but its own header.
#include "corsa_dimostrativa.h"

#include "line/caricamento.h"
#include "line/ingressi_caricamento.h"
#include "line/ingressi_mondo.h"
#include "line/stato_linea.h"
#include "line/stato_mondo.h"
#include "platform/files.h"
#include "shell/form1_controlli.h"
#include "shell/stato_corsa.h"

namespace halvico_test {

bool carica_corsa_dimostrativa(const std::string& cartella) {
  stato_linea.reset();
  stato_mondo.reset();
  azzera_vicini();
  ingresso_linea::azzera_ingressi();
  platform::set_program_folder(cartella);
  stato_corsa.cartella_programma = cartella;
  crea_controlli();
  ingresso_linea::lunghezza_treno() = 150;
  ingresso_linea::percentuale_massa_frenata() = 125;
  ingresso_linea::nome_percorso() = std::string("Prato_Vaiano");
  ingresso_linea::nome_treno() = std::string("544");
  return carica_scenario() == 0;
}

void scarica_corsa_dimostrativa() {
  stato_linea.reset();
  stato_mondo.reset();
  azzera_vicini();
  ingresso_linea::azzera_ingressi();
  platform::set_program_folder("");
}

}  // namespace halvico_test
