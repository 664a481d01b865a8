// The sky of one frame on the demo line: the panorama window, one darkening step of a scan line,
// one star sweep step at night, the fog in force and a distant fog bank.
#include <benchmark/benchmark.h>

#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"

namespace {

bool prepara(double orologio) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR)) return false;
  halvico_test::posiziona_treno_vista(1300);
  halvico_test::disegna_vista_panorama(orologio);
  return true;
}

void BM_FinestraPanorama(benchmark::State& state) {
  if (!prepara(12 * 3600)) return state.SkipWithError("the demo line cannot be read");
  for (auto _ : state) {
    disegna_sfondo();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FinestraPanorama)->Unit(benchmark::kMicrosecond);

void BM_ScurimentoRiga(benchmark::State& state) {
  if (!prepara(19.5 * 3600)) return state.SkipWithError("the demo line cannot be read");
  for (auto _ : state) {
    stato_paesaggio.riga_luminosita_sfondo = 8;  // always a scan line to rewrite
    luminosita_sfondo_varia();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScurimentoRiga)->Unit(benchmark::kMicrosecond);

void BM_StelleNotte(benchmark::State& state) {
  if (!prepara(23 * 3600)) return state.SkipWithError("the demo line cannot be read");
  for (auto _ : state) {
    disegna_stelle();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StelleNotte)->Unit(benchmark::kMicrosecond);

void BM_Nebbia(benchmark::State& state) {
  if (!prepara(12 * 3600)) return state.SkipWithError("the demo line cannot be read");
  const bool banco = state.range(0) == 1;
  for (auto _ : state) {
    stato_paesaggio.visibilita_nebbia = banco ? 0 : 150;
    stato_paesaggio.ingresso_nebbia = 0;
    stato_paesaggio.posizione_banco_nebbia = banco ? stato_corsa.posizione_treno + 400 : 0;
    stato_paesaggio.visibilita_banco_nebbia = 150;
    disegna_nebbia();
    benchmark::ClobberMemory();
  }
  state.SetLabel(banco ? "bank 400 m ahead" : "fog 150 m");
}
BENCHMARK(BM_Nebbia)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
