// The pole walk of the seven-track stations on the demo line: one frame's walk (poles, portals,
// wires, departure gantry, objects and near span) drawn over the station's track bed, with the
// train before Prato Centrale's gantry, inside Santa Lucia and before Rassegna's terminus. The
// plain line's pole pass at the same place on the demo line is the yardstick.
#include <benchmark/benchmark.h>

#include <string>

#include "line/mondo.h"
#include "line/stato_linea.h"
#include "scenery/core/paloni.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/stations/stazioni_vista.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"

#include "support/vista_linea.h"

namespace {

struct Posto {
  const char* linea;
  const char* scenario;
  double treno;
};
const Posto posti[] = {{"Prato_Vaiano", "544", 650},
                       {"Prato_Vaiano", "544", 4200},
                       {"Rassegna", "2117", 39400}};

bool prepara(const Posto& p) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, p.linea, p.scenario)) return false;
  halvico_test::posiziona_treno_vista(p.treno);
  stazione_vicina();
  calcola_punto_vista();
  if (stato_corsa.stazione_corrente == 0) return false;
  schema_tipo_stazione(stazione_vista().tipo).massicciata();
  return true;
}

void BM_PaloniStazione7(benchmark::State& state) {
  const Posto& p = posti[state.range(0)];
  if (!prepara(p)) {
    state.SkipWithError("no station at the place");
    return;
  }
  for (auto _ : state) {
    disegna_stazione7_paloni_oggetti();
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(p.linea) + " at " + std::to_string(static_cast<int>(p.treno)) + " m");
}
BENCHMARK(BM_PaloniStazione7)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The plain line's pass at the same places, for comparison.
void BM_PaloniLineaStazione(benchmark::State& state) {
  const Posto& p = posti[state.range(0)];
  if (!prepara(p)) {
    state.SkipWithError("no station at the place");
    return;
  }
  for (auto _ : state) {
    disegna_paloni_oggetti();
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(p.linea) + " at " + std::to_string(static_cast<int>(p.treno)) + " m");
}
BENCHMARK(BM_PaloniLineaStazione)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
