// The demo line's view of one frame around its tunnel: the track bed, the far mountains and the
// pole walk with the mountain, its portal and the bore. Far off with the mountain beside the
// curve, 60 m before the portal, inside the bore, 120 m before the exit.
#include <benchmark/benchmark.h>

#include <string>

#include "support/vista_linea.h"

namespace {

constexpr double kPosizioni[] = {8300, 9140, 9500, 9830};

void BM_VistaGalleriaFotogramma(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR)) {
    state.SkipWithError("the demo line cannot be read");
    return;
  }
  const double posizione = kPosizioni[state.range(0)];
  halvico_test::posiziona_treno_vista(posizione);
  for (auto _ : state) {
    halvico_test::disegna_vista_completa();
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(static_cast<int>(posizione)) + " m");
}
BENCHMARK(BM_VistaGalleriaFotogramma)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
