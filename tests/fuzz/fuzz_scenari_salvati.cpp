// Fuzz target for opening a saved run. The first byte of the input chooses how it makes slot 0:
//  - even: the six files of the slot, each a 32-bit little-endian length and that many bytes (a
//    length past the end takes what is left), with no marker (a slot saved before markers);
//  - odd: a save of the demo line's run taken at its start, whose run-state file the rest of the
//    input changes in place, and the slot is written as a save writes it. With the second bit
//    clear: records of a 32-bit little-endian offset into the file's values, a count of 1 to 8 and
//    that many bytes written there (the file keeps its length). With it set: records of three bytes,
//    a 16-bit little-endian index into the field list and a byte whose lowest bit takes the field
//    to the top of its domain (else to its bottom), its other bits the element changed (0: every
//    element).
// A slot that is read and checked is restored as the main loop restores it, and with
// HALVICO_CARTELLA naming a copy of the program folder the program runs there: it started once on
// the demo line (which gives the save of the second kind), and every restored slot's driving loop
// runs a few frames. Without a program folder the scenario part and both readings of the run state
// are restored, and no frame runs. A run that ends the program (a fatal file, an answer that quits)
// ends the input, not the fuzzer.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/configurazione_treno.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "shell/avvio.h"
#include "shell/crea_controlli.h"
#include "line/stato_linea.h"
#include "support/stato_prova.h"
#include "vehicles/campi_stato_simulazione.h"
#include "vehicles/mezzi.h"
#include "vehicles/stato_mezzo.h"

namespace {

std::string g_cartella;
bool g_programma = false;  // the program runs in a program folder of its own
std::array<std::string, 6> g_salvataggio;  // the save of the demo run (empty without a program)
int32_t g_famiglia = -1;                     // its family's index in the family table
double g_lunghezza_linea = 0;                // and the length of its line
uint32_t g_tick = 1000;
// The frames a driving loop runs before it is left, counted by the user's timer.
int g_fotogrammi = 0;
constexpr int fotogrammi_per_corsa = 4;
platform::Timer* g_utente = nullptr;

uint32_t le32(std::string_view& resto) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4 && i < resto.size(); ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(resto[i])) << (8 * i);
  resto.remove_prefix(std::min<size_t>(4, resto.size()));
  return v;
}

// The driving loop of the type in force runs until the timer has seen its frames.
void guida_fino_alla_fine() {
  g_fotogrammi = 0;
  passo_ciclo_principale();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::init_application(*argc, *argv);
  platform::set_end_handler([](int code) { throw platform::ProgramEnded(code); });
  platform::set_box_responder([](const platform::BoxRecord&) { return platform::BoxAnswer{}; });
  // Time moves a millisecond at every reading, the time of day with it; chance stands still.
  platform::set_tick_source([] { return ++g_tick; });
  platform::set_time_of_day_source([] { return 12 * 3600.0 + g_tick / 1000.0; });
  platform::set_random_source([] { return 0.5; });
  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
  const char* cartella = std::getenv("HALVICO_CARTELLA");
  g_cartella = cartella != nullptr ? cartella : (std::filesystem::temp_directory_path() / "halvico-fuzz-slot").string();
  std::filesystem::create_directories(std::filesystem::path(g_cartella) / "scenari");
  platform::set_program_folder(g_cartella);
  stato_corsa.cartella_programma = g_cartella;
  g_utente = new platform::Timer("utente");
  g_utente->set_interval(40);
  g_utente->on_timer = [] {
    StatoCorsa& c = stato_corsa;
    if (!c.tipo_mezzo.empty() && c.fine_ciclo_guida == 0 && ++g_fotogrammi >= fotogrammi_per_corsa)
      c.fine_ciclo_guida = 1;
  };
  g_utente->set_enabled(true);
  try {
    if (cartella != nullptr) {
      // The program's start on the demo line, and its first frames: the save of the second kind.
      avvio_programma();
      guida_fino_alla_fine();
      file_slot_della_corsa(g_salvataggio);
      if (const voci_mezzo* v = voci_mezzo_attivo()) g_famiglia = static_cast<int32_t>(v - stato_mezzo.voci.data());
      g_lunghezza_linea = stato_linea.scenario.lunghezza_linea;
      g_programma = true;
    } else {
      crea_controlli();
    }
  } catch (const platform::ProgramEnded&) {
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view resto(reinterpret_cast<const char*>(data), size);
  const bool valori = !resto.empty() && (resto[0] & 1) != 0 && !g_salvataggio[3].empty();
  const bool estremi = valori && (resto[0] & 2) != 0;
  if (!resto.empty()) resto.remove_prefix(1);
  if (valori) {
    std::array<std::string, 6> file = g_salvataggio;
    std::string& stato = file[3];
    const size_t fissa = dimensione_fissa_stato_simulazione();
    const std::vector<campo_stato_simulazione>& campi = campi_stato_simulazione();
    while (estremi && resto.size() >= 3) {
      const size_t riga = (static_cast<uint8_t>(resto[0]) | static_cast<size_t>(static_cast<uint8_t>(resto[1])) << 8) %
                          campi.size();
      const auto scelta = static_cast<uint8_t>(resto[2]);
      resto.remove_prefix(3);
      const campo_stato_simulazione& c = campi[riga];
      const bool alto = (scelta & 1) != 0;
      const int32_t elemento = scelta >> 1;
      // A value bounded by another row is taken to that row's top or 0.
      double limite = 0;
      if (const char* campo = c.membri[0].dominio.campo; campo != nullptr && alto)
        for (const campo_stato_simulazione& b : campi)
          if (std::strcmp(b.nome, campo) == 0)
            limite = halvico_test::estremo_dominio(b, g_famiglia, 0, 0, true, g_lunghezza_linea, 0);
      size_t inizio = 0;
      for (size_t i = 0; i < riga; ++i) inizio += dimensione_campo(campi[i]);
      const std::string prima = stato.substr(std::min(inizio, stato.size()), dimensione_campo(c));
      stato = halvico_test::stato_con_riga(std::move(stato), riga, [&](int32_t k, uint32_t m) {
        return halvico_test::estremo_dominio(c, g_famiglia, k, m, alto, g_lunghezza_linea, limite);
      });
      if (elemento != 0 && prima.size() == dimensione_campo(c)) {
        // Only the element chosen changes; the others keep the saved values.
        const size_t passo = dimensione_campo(c) / static_cast<size_t>(std::max(c.numero, 1));
        const size_t k = static_cast<size_t>(elemento - 1) % static_cast<size_t>(std::max(c.numero, 1));
        std::string riga_nuova = prima;
        riga_nuova.replace(k * passo, passo, stato.substr(inizio + k * passo, passo));
        stato.replace(inizio, riga_nuova.size(), riga_nuova);
      }
    }
    while (!estremi && resto.size() >= 5) {
      const size_t dove = le32(resto) % fissa;
      const size_t quanti =
          std::min<size_t>({static_cast<size_t>(static_cast<uint8_t>(resto[0]) % 8 + 1), resto.size() - 1, fissa - dove});
      stato.replace(dove, quanti, resto.substr(1, quanti));
      resto.remove_prefix(1 + quanti);
    }
    std::string non_scritto;
    scrivi_slot_salvato(0, file, false, non_scritto);
  } else {
    platform::remove_file(percorso_file_slot(0, 0));
    for (int32_t file = 1; file <= 6; ++file) {
      const size_t n = std::min<size_t>(le32(resto), resto.size());
      platform::write_file_atomic(percorso_file_slot(file, 0), resto.substr(0, n));
      resto.remove_prefix(n);
    }
  }
  try {
    slot_salvato slot;
    std::string errore;
    if (leggi_slot_salvato(0, slot, errore)) {
      StatoDocumenti& d = stato_documenti;
      d.scenario_salvato_numero = 0;
      d.slot_in_apertura = std::move(slot);
      if (g_programma) {
        // As the main loop restores a slot opened from the menu, then the drive for a few frames.
        stato_corsa.richiesta_carica_scenario = 0;
        stato_corsa.richiesta_scenario_salvato = -1;
        guida_fino_alla_fine();
      } else {
        carica_scenario_salvato();
        carica_stato_simulazione();
      }
    }
  } catch (const platform::ProgramEnded&) {
  }
  stato_documenti.slot_in_apertura = slot_salvato{};
  return 0;
}
