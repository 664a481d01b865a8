// Fuzz target for the binary readers of a scenario: the scenario record, the track points and the
// sections, current and older forms. Every input goes through all of them; the arrays are sized
// from the input's own length, as the files' sizes bound them when a scenario loads.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "line/forme_vecchie.h"
#include "line/linea.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view dati(reinterpret_cast<const char*>(data), size);

  auto scenario = std::make_unique<record_scenario>();
  if (decodifica_scenario(dati, *scenario)) {
    int32_t punti = 0, blocchi = 0;
    limiti_linea(scenario->lunghezza_linea, punti, blocchi);
  }
  converti_scenario_sim(dati, *scenario);

  std::vector<record_punto_linea> punti(size / dimensione_punto_linea + 1);
  decodifica_punti_linea(dati, punti);
  converti_linea_dat(dati, punti);

  stato_linea.tratte.assign(size / dimensione_tratta + 1, record_tratta{});
  decodifica_tratte(dati, stato_linea.tratte);
  int slot = 0;
  for (const auto& t : stato_linea.tratte) {
    for (const auto& o : t.oggetti) {
      // Objects look at sections around their own, past both ends of the line.
      trova_oggetto_sezione(o.p1, o.tipo, slot);
      trova_oggetto_sezione(static_cast<double>(o.p4) / 50.0, o.p5, slot);
    }
  }
  stato_linea.tratte.assign(size / dimensione_tratta_dat + 1, record_tratta{});
  converti_oggetti_dat(dati, stato_linea.tratte);
  stato_linea.reset();
  return 0;
}
