// Reading the consist definition with a long list of towed vehicle types into the configuration
// dialog, whose lists are shown on the main window as in the running program: each row goes into the
// 36 lists of the four vehicle groups.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "consist/configurazione_treno.h"
#include "consist/controlli_configurazione.h"
#include "consist/controllo_treno.h"
#include "platform/application.h"
#include "platform/files.h"

namespace {

// A consist definition with `rotabili` towed vehicle rows, written into a fresh program folder.
std::string prepara_file_treno(int rotabili) {
  std::string cartella = (std::filesystem::temp_directory_path() / "halvico-bench-XXXXXX").string();
  if (mkdtemp(cartella.data()) == nullptr) return {};
  std::vector<std::string> righe = {"Catalogo lungo", "[Trazione]", "444R, 80, 60, 16, 200, R, 50, ceppi, locomotiva",
                                    "[Rotabili]"};
  for (int i = 0; i < rotabili; ++i)
    righe.push_back("Vettura" + std::to_string(i) + ", 40, 30, 26, 160, R, 50, ceppi, vettura");
  righe.insert(righe.end(), {"[642]", "(ALE + SP)", "[TAF]", "(ALE + LE + LE + ALE)"});
  std::filesystem::create_directories(std::filesystem::path(cartella) / "help");
  platform::set_program_folder(cartella);
  platform::write_file_atomic(cartella + "\\help\\treno.inf", componi_file_treno(righe));
  return cartella;
}

void BM_FileTrenoRotabili(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "halvico_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::init_application(argc, argv);
  aggiungi_controlli_configurazione();
  const std::string cartella = prepara_file_treno(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    configurazione_treno_inizializza();
    benchmark::DoNotOptimize(controlli_configurazione().Combo_rotabili_tipo[3].list_count());
  }
  controlli_configurazione().reset();
  std::error_code ec;
  std::filesystem::remove_all(cartella, ec);
}
BENCHMARK(BM_FileTrenoRotabili)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
