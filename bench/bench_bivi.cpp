// The view of the Rassegna line at its junctions: the whole plain-line frame (track bed with the
// diverging tracks, poles, wide poles and overhead line) 150 m and 30 m before each junction, at
// speed and with the single sleepers of a slow train; and the integration of one diverging track.
#include <benchmark/benchmark.h>

#include <string>

#include "scenery/core/bivi.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/core/stato_scenario_vista.h"

#include "support/vista_linea.h"

namespace {

constexpr double kBivi[] = {4600, 7600, 15700, 16500};
constexpr double kDistanze[] = {150, 30};

void BM_VistaBivioFotogramma(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117")) {
    state.SkipWithError("the Rassegna line cannot be read");
    return;
  }
  const double posizione = kBivi[state.range(0)] - kDistanze[state.range(1)];
  const int lento = static_cast<int>(state.range(2));
  // A first frame takes the junction's record, as a run does.
  halvico_test::posiziona_treno_vista(posizione, lento);
  disegna_m_t_r();
  disegna_paloni_oggetti();
  for (auto _ : state) {
    disegna_m_t_r();
    disegna_paloni_oggetti();
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(static_cast<int>(posizione)) + " m" + (lento ? ", slow" : ""));
}
BENCHMARK(BM_VistaBivioFotogramma)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_BivioMemorizza(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117")) {
    state.SkipWithError("the Rassegna line cannot be read");
    return;
  }
  record_bivio& b = vista.bivi[0];
  b = {};
  b.posizione = 15700;
  b.lato = 1;
  b.verso = 1;
  b.tipo = 1;
  b.classe_angolo = 2;
  b.parametro = 4;
  int32_t k = 0;
  for (auto _ : state) {
    disegna_bivio_memorizza(k);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BivioMemorizza)->Unit(benchmark::kMicrosecond);

}  // namespace
