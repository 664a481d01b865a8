// The help window: reading the manual's RTF with the program's own reader, and the whole load into
// the rich-text box shown on the main window (reader and the toolkit's document).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/rich_text.h"
#include "platform/rtf.h"

namespace {

const std::string kManuale = std::string(HALVICO_PROGRAM_DIR) + "/help/manuale Corvalt.rtf";

void BM_LetturaRtfManuale(benchmark::State& state) {
  std::string byte;
  if (!platform::read_file(kManuale, byte)) {
    state.SkipWithError("manual missing");
    return;
  }
  for (auto _ : state) {
    platform::RtfDocument doc;
    std::string errore;
    benchmark::DoNotOptimize(platform::read_rtf(byte, doc, errore));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * byte.size()));
}
BENCHMARK(BM_LetturaRtfManuale);

void BM_CaricamentoManualeNellaFinestra(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "halvico_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::init_application(argc, argv);
  platform::RichTextBox box("RichTextBox_bench");
  platform::form1().add(box);
  box.move(0, 0, 800, 560);
  for (auto _ : state) benchmark::DoNotOptimize(box.load_file(kManuale));
  platform::form1().remove(box);
}
BENCHMARK(BM_CaricamentoManualeNellaFinestra)->Unit(benchmark::kMicrosecond);

}  // namespace
