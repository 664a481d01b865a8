// Loading a long generated line through the scenario loader: 300 km with objects in every section
// (signals, ground changes, slowdowns, junctions, track-count markers), tunnels and 60 stations.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "line/caricamento.h"
#include "line/file_scenario.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tabelle_linea.h"
#include "line/tabelle_velocita.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"

namespace {

// Builds one synthetic line on disk and times two things over it: the whole scenario load, and the
// rebuilding of the derived tables on a line already read. The folder is made on the first request
// and shared by both benchmarks, which skip with an error when its path comes back empty. Both
// work through the global stato_linea, so the generator and each completed measurement reset it to
// leave no line behind for the next user.
constexpr int32_t lunghezza_lunga = 300000;

// Writes the long line's three files into a fresh folder and returns it.
std::string prepara_linea_lunga() {
  // mkdtemp overwrites the six X in place, so the string itself becomes the folder's real path.
  std::string cartella = (std::filesystem::temp_directory_path() / "halvico-bench-XXXXXX").string();
  if (mkdtemp(cartella.data()) == nullptr) return {};
  platform::set_program_folder(cartella);
  // The waiting picture the load shows and the consist definition it reads.
  for (const char* file : {"bmp/immagine_attesa.bmp", "help/treno.inf"}) {
    const auto a = std::filesystem::path(cartella) / file;
    std::error_code e;
    std::filesystem::create_directories(a.parent_path(), e);
    std::filesystem::copy_file(std::filesystem::path(HALVICO_PROGRAM_DIR) / file, a, e);
  }
  stato_linea.reset();
  record_scenario& s = stato_linea.scenario;
  s.nome_linea = std::string("Lunga");
  s.nome_scenario = std::string("1");
  s.lunghezza_linea = lunghezza_lunga;
  s.versione_formato = versione_formato_corrente;
  s.mezzo_di_trazione = std::string("444R");
  s.ora_inizio = 6;
  for (int i = 1; i <= 60; ++i) {
    record_stazione& st = s.stazioni[static_cast<size_t>(i)];
    st.tipo = 1;
    st.inizio = i * 5000;
    st.fine = st.inizio + 500;
    st.riferimento = st.inizio + 250;
    st.opzione_78 = 1;
    st.primo_binario = static_cast<uint8_t>(i % 2);
    st.segnali_partenza[1].luci = {2, 5, 0, 1};
  }
  // Comes after the line length is set and before the loops below, which run over the sizes of
  // punti_linea and tratte.
  dimensiona_linea();
  for (size_t i = 0; i < stato_linea.punti_linea.size(); ++i) stato_linea.punti_linea[i] = {double(i), 0};
  for (size_t k = 1; k < stato_linea.tratte.size(); ++k) {
    record_tratta& t = stato_linea.tratte[k];
    t.velocita_linea = 24;
    t.pendenza = 100;
    t.aderenza = 100;
    t.tensione_linea = 120;
    t.bit_linea = 102;
    // Tunnels are 40 sections long and return every 280: sections 120 to 159 give k / 40 = 3, and
    // 400 to 439 give 10, which is 3 again modulo 7.
    t.galleria = (k / 40) % 7 == 3 ? 1 : 0;
    int slot = 0;
    // Fills the section's next free slot without checking a bound, so the rules below must
    // together fit in oggetti. As they stand a section takes three at most: 750 gets ground,
    // junction and track count.
    auto metti = [&](uint8_t tipo, int16_t p1, int16_t p2 = 0, int16_t p3 = 0, int16_t p4 = 0, uint8_t p5 = 0) {
      t.oggetti[static_cast<size_t>(slot++)] = {tipo, p1, p2, p3, p4, p5};
    };
    metti(oggetto_suolo, static_cast<int16_t>(k % 5), 100, 60, 0, static_cast<uint8_t>(k % 4));
    if (k % 28 == 0) metti(oggetto_segnale_linea, k % 56 == 0 ? 50 : 20, 60, 0, 10);
    if (k % 300 == 150) metti(oggetto_bivio, 1);
    if (k % 500 == 250) metti(oggetto_numero_binari, 2);
    // Each slowdown spans ten sections: begun at 100, ended at 110, then again at 500 and 510.
    if (k % 400 == 100) metti(oggetto_inizio_rallentamento, 60);
    if (k % 400 == 110) metti(oggetto_fine_rallentamento, 0, 0, 1);
    if (k % 10 == 5) metti(oggetto_tipo_palo, static_cast<int16_t>(k % 3));
  }
  const bool scritto = scrivi_file_percorso();
  stato_linea.reset();
  return scritto ? cartella : std::string{};
}

// The folder lives for the run of the benchmarks and is removed at the end.
struct CartellaLineaLunga {
  std::string percorso = prepara_linea_lunga();
  ~CartellaLineaLunga() {
    std::error_code e;
    if (!percorso.empty()) std::filesystem::remove_all(percorso, e);
  }
};

// The local static is built once, so a failed preparation is not tried again and its empty path is
// what every caller gets.
const std::string& cartella_linea_lunga() {
  static const CartellaLineaLunga cartella;
  return cartella.percorso;
}

void BM_CaricaScenarioLineaLunga(benchmark::State& state) {
  const std::string& cartella = cartella_linea_lunga();
  if (cartella.empty()) {
    state.SkipWithError("the long line cannot be written");
    return;
  }
  // Set again here because the generator, which also sets it, runs only on the first request.
  platform::set_program_folder(cartella);
  stato_corsa.cartella_programma = cartella;
  for (auto _ : state) {
    stato_corsa.nome_percorso = std::string("Lunga");
    stato_corsa.nome_treno = std::string("1");
    if (carica_scenario() != 0) {
      state.SkipWithError("the long line does not load");
      break;
    }
    benchmark::DoNotOptimize(stato_linea.velocita_deviate.data());
  }
  // Entries whose start is 0 count as unused. The figures describe the last load, so they are
  // taken before the reset.
  state.counters["zone_deviate"] = static_cast<double>(
      std::count_if(stato_linea.velocita_deviate.begin(), stato_linea.velocita_deviate.end(),
                    [](const record_zona_velocita& z) { return z.inizio != 0; }));
  state.counters["montagne"] = stato_linea.numero_montagne;
  stato_linea.reset();
}
BENCHMARK(BM_CaricaScenarioLineaLunga)->Unit(benchmark::kMillisecond);

// The derived tables alone, on the loaded long line.
void BM_TabelleDerivateLineaLunga(benchmark::State& state) {
  const std::string& cartella = cartella_linea_lunga();
  platform::set_program_folder(cartella);
  stato_convoglio.lunghezza_treno = 300;
  // The empty path is tested first, so no read is tried without a folder. The read stays outside
  // the timed loop, and each pass recomputes the tables from the same sections.
  if (cartella.empty() || leggi_file_percorso("Lunga", "1") != 0) {
    state.SkipWithError("the long line cannot be read");
    return;
  }
  for (auto _ : state) {
    memorizza_velocita_deviate();
    memorizza_velocita_rallentamenti();
    memorizza_posizione_montagne();
    memorizza_suolo();
    benchmark::DoNotOptimize(stato_linea.tabelle_suolo.data());
  }
  stato_linea.reset();
}
BENCHMARK(BM_TabelleDerivateLineaLunga)->Unit(benchmark::kMillisecond);

}  // namespace
