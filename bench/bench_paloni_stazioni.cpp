// The pole walks of layouts 760, 460 and 23 on the review line Rassegna: one frame's walk drawn
// over the station's track bed, before and inside Sant'Ilario di Colle (760), Pieve Lunata (460)
// and Ca' Morena (23). The walk is the one the station's type code chooses, as a frame calls it.
#include <benchmark/benchmark.h>

#include <string>

#include "line/mondo.h"
#include "line/stato_linea.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/stations/stazioni_vista.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"

#include "support/vista_linea.h"

namespace {

struct Posto {
  const char* nome;
  double treno;
};
const Posto posti[] = {{"760 approach", 3450}, {"760 inside", 3900},  {"460 approach", 6450},
                       {"460 gantry", 7100},   {"23 approach", 11650}, {"23 inside", 12100}};

void BM_PaloniStazioniRassegna(benchmark::State& state) {
  const Posto& p = posti[state.range(0)];
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117")) {
    state.SkipWithError("the review line does not load");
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
  state.SetLabel(std::string(p.nome) + " at " + std::to_string(static_cast<int>(p.treno)) + " m");
}
BENCHMARK(BM_PaloniStazioniRassegna)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
