// The pictures placed along the line and the coupling scene in one frame: the review line's
// village drawn from 150 m (one shading pass over its pixels and two scaled blits), and the
// coupling vehicle with its end picture from 30 m.
#include <benchmark/benchmark.h>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "scenery/landscape/paesaggio.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"

namespace {

// The first section from `da` on holding kind `tipo`, with its slot; 0 when none.
int32_t cerca(int32_t da, int tipo, int32_t& slot) {
  for (int32_t s = da; s < static_cast<int32_t>(stato_linea.tratte.size()); ++s)
    for (slot = 0; slot < numero_oggetti_tratta; ++slot)
      if (stato_linea.tratte[static_cast<size_t>(s)].oggetti[static_cast<size_t>(slot)].tipo == tipo) return s;
  return 0;
}

void BM_ImmagineLinea(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"))
    return state.SkipWithError("the review line cannot be read");
  int32_t slot = 0;
  int32_t sezione = cerca(1, oggetto_immagine, slot);
  halvico_test::posiziona_treno_vista(50.0 * sezione - 150);
  halvico_test::disegna_vista();
  for (auto _ : state) {
    disegna_immagine(sezione, slot);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ImmagineLinea)->Unit(benchmark::kMicrosecond);

void BM_ScenaAggancio(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"))
    return state.SkipWithError("the review line cannot be read");
  int32_t slot = 0, slot_dietro = 0;
  int32_t sezione = cerca(1, oggetto_obiettivo_aggancio, slot);
  int32_t dietro = cerca(sezione, oggetto_aggiunta_rotabili, slot_dietro);
  halvico_test::posiziona_treno_vista(50.0 * sezione - 30);
  halvico_test::disegna_vista();
  for (auto _ : state) {
    disegna_aggancio_pareti(dietro, slot_dietro);
    disegna_aggancio(sezione, slot);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScenaAggancio)->Unit(benchmark::kMicrosecond);

}  // namespace
