// The view of the review line with boards in sight: the whole plain-line view of one frame (track
// bed, poles, overhead line and the lineside pass with its boards), and the per-section dispatcher
// alone over the 31 sections of a walk.
#include <benchmark/benchmark.h>

#include <string>

#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/lineside/segnaletica.h"

#include "support/vista_linea.h"

namespace {

// The cab-signalling board near, the striped boards on the portals, the level-crossing signs, the
// kilometre signs; the level crossings with half barriers, with the island and with crosses; the
// slowdown warning boards; a kilometre post by a slowdown start board.
constexpr double kPosizioni[] = {188, 2870, 8177, 8272, 8412, 24955, 25960, 7935, 35965};

void BM_VistaConTavole(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117")) {
    state.SkipWithError("the review line cannot be read");
    return;
  }
  const double posizione = kPosizioni[state.range(0)];
  halvico_test::posiziona_treno_vista(posizione);
  for (auto _ : state) {
    disegna_m_t_r();
    disegna_paloni_oggetti();
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(static_cast<int>(posizione)) + " m");
}
BENCHMARK(BM_VistaConTavole)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

void BM_DispatcherSezioniVista(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117")) {
    state.SkipWithError("the review line cannot be read");
    return;
  }
  const double posizione = kPosizioni[state.range(0)];
  halvico_test::posiziona_treno_vista(posizione);
  const int32_t prima = static_cast<int32_t>(posizione) / 50 + 1;
  for (auto _ : state) {
    for (int32_t s = prima + 30; s >= prima; --s) {
      int32_t sezione = s;
      disegna_oggetto(sezione);
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(static_cast<int>(posizione)) + " m");
}
BENCHMARK(BM_DispatcherSezioniVista)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

}  // namespace
