// Run-state files changed for tests of saved runs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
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

// The run-state file `stato` with every value of the row at index `riga` of the field list (each
// element k, each member m) made `valore(k, m)`, written in the row's own file type (a control's
// value as a 32-bit one). A row past the fixed part is left alone.
inline std::string stato_con_riga(std::string stato, size_t riga,
                                  const std::function<double(int32_t k, uint32_t m)>& valore) {
  const std::vector<campo_stato_simulazione>& campi = campi_stato_simulazione();
  size_t scostamento = 0;
  for (size_t i = 0; i < riga; ++i) scostamento += dimensione_campo(campi[i]);
  const campo_stato_simulazione& c = campi[riga];
  if (c.genere == genere_campo::immagine || c.genere == genere_campo::riservato) return stato;
  platform::RecordWriter w;
  const bool valori = c.genere == genere_campo::valore;
  for (int32_t k = 0; k < (valori ? c.numero : 1); ++k)
    for (uint32_t m = 0; m < (valori ? c.numero_membri : 1); ++m) {
      const double x = valore(k, m);
      switch (valori ? c.membri[m].file : tipo_file::i32) {
        case tipo_file::u8: w.u8(static_cast<uint8_t>(x)); break;
        case tipo_file::i16: w.i16(static_cast<int16_t>(x)); break;
        case tipo_file::i32: w.i32(static_cast<int32_t>(x)); break;
        case tipo_file::f64: w.f64(x); break;
      }
    }
  stato.replace(scostamento, w.data().size(), w.data());
  return stato;
}

// A member's lowest or highest value (element `k`, member `m`) for the family `famiglia` on a line
// of `lunghezza` metres, as a whole number in a row of whole numbers, and within what the row's
// type in the file holds (a whole number of any value is held to its 8, 16 or 32 bits); a value
// bounded by another row is bounded by `limite`.
inline double estremo_dominio(const campo_stato_simulazione& c, int32_t famiglia, int32_t k, uint32_t m, bool alto,
                              double lunghezza, double limite) {
  const dominio_valore& d = dominio_membro(c, famiglia, k, m);
  const double x = alto ? massimo_dominio(d, lunghezza, limite) : d.minimo;
  const tipo_file t = c.genere == genere_campo::valore ? c.membri[m].file : tipo_file::i32;
  if (t == tipo_file::f64) return x;
  const double lo = t == tipo_file::u8 ? 0 : t == tipo_file::i16 ? -32768 : -2147483648.0;
  const double hi = t == tipo_file::u8 ? 255 : t == tipo_file::i16 ? 32767 : 2147483647.0;
  return std::clamp(alto ? std::floor(x) : std::ceil(x), lo, hi);
}

}  // namespace halvico_test
