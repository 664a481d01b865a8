#include "line/stato_linea.h"

StatoLinea stato_linea;

void StatoLinea::reset() {
  scenario = record_scenario{};
  tratte.clear();
  tratte.shrink_to_fit();
  punti_linea.clear();
  punti_linea.shrink_to_fit();
  limite_punti_linea = 0;
  limite_blocchi_linea = 0;
  for (auto& f : file_messaggi_scenario) f.clear();
  for (auto& f : file_suoni_scenario) f.clear();
  for (auto& f : file_moduli_scenario) f.clear();
  for (auto& f : file_immagini_scenario) f.clear();
}
