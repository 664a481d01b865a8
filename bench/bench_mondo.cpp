// The per-frame rules on the demo line: the world tick with the scenario-object dispatcher over a
// three-frame cycle at points along the line, the line supply of one frame, and the scenario
// stabilisation at the end of the line.
#include <benchmark/benchmark.h>

#include "line/mondo.h"
#include "line/stabilizza.h"
#include "line/stato_linea.h"
#include "line/tensione_linea.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/corsa_dimostrativa.h"

namespace {

bool carica_dimostrativa() { return halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR); }

void BM_mt_treno_oggetti_vari(benchmark::State& state) {
  if (!carica_dimostrativa()) {
    state.SkipWithError("demo line not loaded");
    return;
  }
  stato_corsa.posizione_treno = static_cast<double>(state.range(0));
  stato_corsa.passo_tempo = 0.014;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      mt_treno();
      oggetti_vari();
    }
    benchmark::DoNotOptimize(stato_corsa.stazione_corrente);
  }
  state.SetLabel("3 frames");
}
BENCHMARK(BM_mt_treno_oggetti_vari)->Arg(700)->Arg(4200)->Arg(9500);

void BM_calcola_tensione_linea(benchmark::State& state) {
  if (!carica_dimostrativa()) {
    state.SkipWithError("demo line not loaded");
    return;
  }
  stato_corsa.posizione_treno = 3000;
  stato_corsa.passo_tempo = 0.014;
  double classe = 0;
  int32_t da_tensione = 0, modo = 0;
  calcola_tensione_linea(0, classe, da_tensione, modo);
  for (auto _ : state) {
    calcola_tensione_linea(1, classe, da_tensione, modo);
    benchmark::DoNotOptimize(test_tratto_neutro(3000));
  }
}
BENCHMARK(BM_calcola_tensione_linea);

void BM_scenario_stabilizza(benchmark::State& state) {
  if (!carica_dimostrativa()) {
    state.SkipWithError("demo line not loaded");
    return;
  }
  for (auto _ : state) {
    stato_corsa.posizione_treno = 12000;
    scenario_stabilizza();
  }
}
BENCHMARK(BM_scenario_stabilizza)->Unit(benchmark::kMillisecond);

}  // namespace
