// Fuzz target for opening a saved run: the input is the six files of slot 0, each a 32-bit
// little-endian length and that many bytes (a length past the end takes what is left). The slot is
// read and checked; a slot that passes is restored whole, its scenario part and both readings of
// its run state. With HALVICO_CARTELLA naming a program folder (its text table and consist
// definition), the consist dialog's lists are those of the program, so restores get past the
// traction unit's check. A reader that ends the program (a fatal file) ends the input, not the
// fuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/configurazione_treno.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "shell/crea_controlli.h"

namespace {

std::string g_cartella;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::init_application(*argc, *argv);
  platform::set_end_handler([](int code) { throw platform::ProgramEnded(code); });
  platform::set_box_responder([](const platform::BoxRecord&) { return platform::BoxAnswer{}; });
  crea_controlli();
  const char* cartella = std::getenv("HALVICO_CARTELLA");
  g_cartella = cartella != nullptr ? cartella : (std::filesystem::temp_directory_path() / "halvico-fuzz-slot").string();
  std::filesystem::create_directories(std::filesystem::path(g_cartella) / "scenari");
  platform::set_program_folder(g_cartella);
  stato_corsa.cartella_programma = g_cartella;
  try {
    if (cartella != nullptr) {
      carica_testi(g_cartella + "/help/testi.dat");
      configurazione_treno_inizializza();
    }
  } catch (const platform::ProgramEnded&) {
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view resto(reinterpret_cast<const char*>(data), size);
  for (int32_t file = 1; file <= 6; ++file) {
    uint32_t lunghezza = 0;
    for (size_t i = 0; i < 4 && i < resto.size(); ++i)
      lunghezza |= static_cast<uint32_t>(static_cast<uint8_t>(resto[i])) << (8 * i);
    resto.remove_prefix(std::min<size_t>(4, resto.size()));
    const size_t n = std::min<size_t>(lunghezza, resto.size());
    platform::write_file_atomic(percorso_file_slot(file, 0), resto.substr(0, n));
    resto.remove_prefix(n);
  }
  try {
    slot_salvato slot;
    std::string errore;
    if (leggi_slot_salvato(0, slot, errore)) {
      stato_documenti.scenario_salvato_numero = 0;
      stato_documenti.slot_in_apertura = std::move(slot);
      carica_scenario_salvato();
      carica_stato_simulazione();
    }
  } catch (const platform::ProgramEnded&) {
  }
  stato_documenti.slot_in_apertura = slot_salvato{};
  return 0;
}
