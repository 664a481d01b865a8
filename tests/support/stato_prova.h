// Run-state files changed for tests of saved runs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/records.h"
#include "vehicles/campi_stato_simulazione.h"

namespace halvico_test {

// The run-state file `stato` with the first value of the row `nome` made `x` (as a whole number in
// a row of whole numbers).
inline std::string stato_con_valore(std::string stato, const char* nome, double x) {
  for (const campo_stato_simulazione& c : campi_stato_simulazione()) {
    if (std::string(c.nome) != nome) continue;
    platform::RecordWriter w;
    if (c.membri[0].file == tipo_file::f64)
      w.f64(x);
    else
      w.i32(static_cast<int32_t>(x));
    stato.replace(static_cast<size_t>(scostamento_campo(nome)), w.data().size(), w.data());
    break;
  }
  return stato;
}

}  // namespace halvico_test
