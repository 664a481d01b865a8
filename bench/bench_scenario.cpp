// Reading the demo line's three files into the line state.
#include <benchmark/benchmark.h>

#include "line/file_scenario.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "platform/files.h"

namespace {

void BM_LeggiLineaDimostrativa(benchmark::State& state) {
  platform::set_program_folder(HALVICO_PROGRAM_DIR);
  for (auto _ : state) {
    const int32_t e = leggi_file_percorso("Prato_Vaiano", "544");
    // A non-zero result means the read failed. SkipWithError does not leave the loop by itself, so
    // the break is needed.
    if (e != 0) {
      state.SkipWithError("the demo line cannot be read");
      break;
    }
    benchmark::DoNotOptimize(stato_linea.tratte.data());
  }
  // The line state is global and shared with other benchmarks, so the loaded line is dropped here,
  // also after a failed read.
  stato_linea.reset();
}
BENCHMARK(BM_LeggiLineaDimostrativa)->Unit(benchmark::kMillisecond);

// Decoding the longest accepted line's track points and sections from memory.
void BM_DecodificaLineaLunga(benchmark::State& state) {
  std::vector<record_punto_linea> punti(2007000);
  // At 50 points a section, 2007000 points give 40140 sections; the vector holds one more.
  std::vector<record_tratta> tratte(40141);
  // Encoding stays outside the loop so that only decoding is timed.
  const std::string p = codifica_punti_linea(punti);
  const std::string t = codifica_tratte(tratte);
  for (auto _ : state) {
    decodifica_punti_linea(p, punti);
    decodifica_tratte(t, tratte);
    benchmark::DoNotOptimize(punti.data());
  }
  // Throughput counts the encoded bytes of both strings, not the size of the decoded records.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.size() + t.size()));
}
BENCHMARK(BM_DecodificaLineaLunga)->Unit(benchmark::kMillisecond);

}  // namespace
