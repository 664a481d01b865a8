// The pole walks of the two-track stations (bu2, bu260) and of the three-wire stations (2360): one
// frame's walk drawn over the station's track bed, with the train inside Vaiano on the demo line and
// inside Rio Freddo, Sassomolle and Ponte Olmeda on Rassegna.
#include <benchmark/benchmark.h>

#include <string>

#include "line/mondo.h"
#include "line/stato_linea.h"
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
const Posto posti[] = {{"Prato_Vaiano", "544", 11900},
                       {"Rassegna", "2117", 27200},
                       {"Rassegna", "2117", 31250},
                       {"Rassegna", "2117", 14850}};

void BM_PaloniStazioneBu2(benchmark::State& state) {
  const Posto& p = posti[state.range(0)];
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, p.linea, p.scenario)) {
    state.SkipWithError("the line does not load");
    return;
  }
  halvico_test::posiziona_treno_vista(p.treno);
  stazione_vicina();
  calcola_punto_vista();
  if (stato_corsa.stazione_corrente == 0) {
    state.SkipWithError("no station at the place");
    return;
  }
  const voce_schema_stazione v = schema_tipo_stazione(stazione_vista().tipo);
  v.massicciata();
  for (auto _ : state) {
    v.paloni_oggetti();
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(p.linea) + " at " + std::to_string(static_cast<int>(p.treno)) + " m");
}
BENCHMARK(BM_PaloniStazioneBu2)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
