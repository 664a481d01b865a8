// Consist definition files for tests: written with their integrity value into a temporary program
// folder, with the consist state, the dialog's controls and the run's values the consist reads
// (vehicle type, scenario loaded, pipe pressures) reset.
#pragma once

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace halvico_test {

class CartellaTreno {
 public:
  // Makes a fresh program folder, sets it as the program's, and resets the consist.
  CartellaTreno();
  ~CartellaTreno();
  // Writes "\help\treno.inf" made of these lines and the control line.
  void scrivi(const std::vector<std::string>& righe) const;
  // Writes "\help\treno.inf" as these bytes.
  void scrivi_byte(const std::string& byte) const;
  const std::string& percorso() const { return cartella_.path(); }

 private:
  TempFolder cartella_;
};

// A small catalogue for the calculations: units "444R" (80 t, 60 t braked, block brakes), "646"
// (disc brakes), "TAF", "642"; towed types "Carro40" (40 t, 30 t braked, block), "Vettura40" (40 t,
// 30 t, block, passenger), "Disco40" (40 t, 30 t, discs, passenger), "Senzafreno" (20 t, 0 t).
std::vector<std::string> catalogo_di_prova();

}  // namespace halvico_test
