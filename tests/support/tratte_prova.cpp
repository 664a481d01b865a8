/*
 * Loads a line's sections into the shared line state, lets a callback change them there and writes
 * the files back.
 */
#include "support/tratte_prova.h"

#include <cstddef>
#include <cstdint>

#include "line/file_scenario.h"
#include "line/record_scenario.h"
#include "line/stato_linea.h"

namespace halvico_test {

bool modifica_tratte(const std::string& linea, const std::string& treno,
                     const std::function<void(std::vector<record_tratta>&)>& modifica) {
  const bool letta = leggi_file_percorso(linea, treno) == 0;
  if (letta) modifica(stato_linea.tratte);
  const bool scritta = letta && scrivi_file_percorso();
  // Runs after a failed read or write too.
  stato_linea.reset();
  return scritta;
}

std::function<void(std::vector<record_tratta>&)> aderenza_iniziale(int aderenza, double metri) {
  return [aderenza, metri](std::vector<record_tratta>& tratte) {
    // A section starting before `metri` is changed whole: 120 covers those at 0, 50 and 100 m.
    for (size_t k = 0; k < tratte.size() && 50.0 * static_cast<double>(k) < metri; ++k)
      tratte[k].aderenza = static_cast<uint8_t>(aderenza);
  };
}

}  // namespace halvico_test
