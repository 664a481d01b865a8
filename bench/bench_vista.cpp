// The view of the demo line: the plain-line track bed of one frame (rows, ground, ballast,
// sleepers, rails and rail tops) at a few positions, at speed and with the single sleepers of a
// slow train; and the whole plain-line view with the poles and the overhead line.
#include <benchmark/benchmark.h>

#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"

#include "support/vista_linea.h"

namespace {

// Straight double track, before a curve, inside a curve, over the change to single track, single
// track before the tunnel.
constexpr double kPosizioni[] = {600, 950, 4900, 5060, 8700};

void BM_MassicciataFotogramma(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR)) {
    state.SkipWithError("the demo line cannot be read");
    return;
  }
  const double posizione = kPosizioni[state.range(0)];
  halvico_test::posiziona_treno_vista(posizione, static_cast<int>(state.range(1)));
  for (auto _ : state) {
    disegna_m_t_r();
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(static_cast<int>(posizione)) + " m" +
                 (state.range(1) ? ", slow" : ""));
}
BENCHMARK(BM_MassicciataFotogramma)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The whole plain-line view of one frame: the track bed, then the poles, the overhead line and the
// lineside pass. Straight double track, inside a curve, a neutral section, portals, the change to
// single track, single track, inside the tunnel.
constexpr double kPosizioniLinea[] = {600, 1300, 2485, 2760, 5060, 8700, 9300};

void BM_VistaLineaFotogramma(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR)) {
    state.SkipWithError("the demo line cannot be read");
    return;
  }
  const double posizione = kPosizioniLinea[state.range(0)];
  halvico_test::posiziona_treno_vista(posizione);
  for (auto _ : state) {
    disegna_m_t_r();
    disegna_paloni_oggetti();
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(static_cast<int>(posizione)) + " m");
}
BENCHMARK(BM_VistaLineaFotogramma)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
