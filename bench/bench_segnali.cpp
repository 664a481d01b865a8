// The view of the demo line with its banded block signal at 6860 m in sight: the whole plain-line
// frame (track bed, poles, overhead line and the lineside pass) from 400, 200 and 50 m, and the
// signal alone, with and without a full column of plates, at 50 m.
#include <benchmark/benchmark.h>

#include <string>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/lineside/segnaletica.h"

#include "support/vista_linea.h"

namespace {

constexpr int32_t kMetroSegnale = 138 * 50 - 40;
constexpr double kDistanze[] = {400, 200, 50};

void BM_VistaConSegnale(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR)) {
    state.SkipWithError("the demo line cannot be read");
    return;
  }
  const double distanza = kDistanze[state.range(0)];
  halvico_test::posiziona_treno_vista(kMetroSegnale - distanza);
  for (auto _ : state) {
    disegna_m_t_r();
    disegna_paloni_oggetti();
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(static_cast<int>(distanza)) + " m");
}
BENCHMARK(BM_VistaConSegnale)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The signal alone; with range 1 its plates: triangle with "60", letter, route number, start lamps,
// information plate with number, kilometre and level-crossing rows, internal plate.
void BM_SegnaleConTabelle(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR)) {
    state.SkipWithError("the demo line cannot be read");
    return;
  }
  if (state.range(0) == 1) {
    record_oggetto_linea& o = stato_linea.tratte[138].oggetti[14];
    o.tipo = oggetto_indicazioni_segnale;
    o.p1 = 12 + 1000 + 2000 * 3;
    o.p2 = 7 + 20 * 2 + 240 * 2 + 960 * 1;
    o.p3 = 123 + 1000 + 5000;
    o.p4 = 45;
  }
  halvico_test::posiziona_treno_vista(kMetroSegnale - 50);
  stato_linea.aspetto_segnale.cambio_temporizzato = 1;
  for (auto _ : state) {
    int32_t posizione = kMetroSegnale;
    int16_t c1 = 20, c2 = 30, c3 = 0;
    disegna_segnale(posizione, c1, c2, c3, 3);
    benchmark::ClobberMemory();
  }
  state.SetLabel(state.range(0) == 1 ? "with plates" : "heads only");
}
BENCHMARK(BM_SegnaleConTabelle)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
