// The structures of one frame: the review line's overpass with its road posts seen from 65 m, the
// deck and the river under the demo line's bridge, and a new set of 1999 rain streaks.
#include <benchmark/benchmark.h>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"

namespace {

void BM_Cavalcavia(benchmark::State& state) {
  // SkipWithError returns void, so its call can stand as the return value; leaving here means the
  // timed loop is never entered.
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"))
    return state.SkipWithError("the review line cannot be read");
  halvico_test::posiziona_treno_vista(26290);
  halvico_test::disegna_vista();
  // By the numbering position / 50 + 1, section 528 starts at 26350 m, 60 m ahead of the train at
  // 26290. The slot is found by type, so the order of the section's objects does not matter.
  int32_t sezione = 528, slot = 0;
  while (slot < 14 && stato_linea.tratte[528].oggetti[static_cast<size_t>(slot)].tipo != oggetto_cavalcavia) ++slot;
  for (auto _ : state) {
    // Both are put back before each call, so what one pass leaves in them cannot change the work
    // of the next.
    vista.distanza_palo = 0;
    stato_paesaggio.sezione_cavalcavia = {};
    disegna_cavalcavia(sezione, slot);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Cavalcavia)->Unit(benchmark::kMicrosecond);

void BM_PonteEFiume(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR)) return state.SkipWithError("the demo line cannot be read");
  halvico_test::posiziona_treno_vista(6420);
  halvico_test::disegna_vista_completa();
  // These eleven calls come before the timing starts, so the loop measures the two drawers alone.
  for (int i = 0; i < 11; ++i) ponte_fiume_strada_ferrovia_varie();
  for (auto _ : state) {
    disegna_fiume_strada_ferrovia_mtr();
    disegna_ponte_m_t_r();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PonteEFiume)->Unit(benchmark::kMicrosecond);

void BM_PioggiaNuovaSerie(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR)) return state.SkipWithError("the demo line cannot be read");
  halvico_test::posiziona_treno_vista(1300);
  // Intensity and speed are set once for the run; the loop itself moves only the tick.
  stato_paesaggio.intensita_pioggia = 100;
  stato_corsa.velocita_treno = 30;
  for (auto _ : state) {
    stato_paesaggio.ultimo_tick_pioggia += 1000;  // always a new set
    disegna_pioggia();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PioggiaNuovaSerie)->Unit(benchmark::kMicrosecond);

}  // namespace
