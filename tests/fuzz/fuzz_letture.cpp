// Fuzz target for every reader of outside input, one at a time, chosen by the environment variable
// HALVICO_LETTORE:
//   scenario  the binary readers of a scenario (record, track points, sections, older forms)
//   wav       the WAV reader of the sound buffers
//   testi     the text table "help\testi.dat"
//   tasti     a vehicle's key map
//   colori    a colour file (the scenery's table and a scenario's)
//   treno     the consist definition "help\treno.inf"
//   rtf       the rich-text reader of the help files and the scenarios' notes
//   cabina    a cab layout (the places of the cab's instruments, levers, lamps and switches)
//   scheda    the driving desk's card
// A reader that ends the program (a fatal file) ends the input, not the fuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "consist/configurazione_treno.h"
#include "desk/banco.h"
#include "line/forme_vecchie.h"
#include "line/linea.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/rtf.h"
#include "platform/sound_mixer.h"
#include "scenery/core/tavolozza.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "base/testi.h"
#include "vehicles/e444r/e444r.h"
#include "vehicles/stato_mezzo.h"

namespace {

std::string g_lettore;
std::string g_cartella;  // a program folder of the fuzzer's own, for the readers that take a path

void leggi_scenario(std::string_view dati, size_t size) {

  auto scenario = std::make_unique<record_scenario>();
  if (decodifica_scenario(dati, *scenario)) {
    int32_t punti = 0, blocchi = 0;
    limiti_linea(scenario->lunghezza_linea, punti, blocchi);
  }
  converti_scenario_sim(dati, *scenario);

  std::vector<record_punto_linea> punti(size / dimensione_punto_linea + 1);
  decodifica_punti_linea(dati, punti);
  converti_linea_dat(dati, punti);

  stato_linea.tratte.assign(size / dimensione_tratta + 1, record_tratta{});
  decodifica_tratte(dati, stato_linea.tratte);
  int slot = 0;
  for (const auto& t : stato_linea.tratte) {
    for (const auto& o : t.oggetti) {
      // Objects look at sections around their own, past both ends of the line.
      trova_oggetto_sezione(o.p1, o.tipo, slot);
      trova_oggetto_sezione(static_cast<double>(o.p4) / 50.0, o.p5, slot);
    }
  }
  stato_linea.tratte.assign(size / dimensione_tratta_dat + 1, record_tratta{});
  converti_oggetti_dat(dati, stato_linea.tratte);
  stato_linea.reset();
}

void scrivi(const std::string& relativo, std::string_view dati) {
  platform::write_file_atomic(g_cartella + "\\" + relativo, std::string(dati));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const char* lettore = std::getenv("HALVICO_LETTORE");
  g_lettore = lettore ? lettore : "scenario";
  platform::init_application(*argc, *argv);
  platform::set_end_handler([](int code) { throw platform::ProgramEnded(code); });
  platform::set_box_responder([](const platform::BoxRecord&) { return platform::BoxAnswer{}; });
  g_cartella = (std::filesystem::temp_directory_path() / "halvico-fuzz").string();
  std::filesystem::create_directories(std::filesystem::path(g_cartella) / "help");
  std::filesystem::create_directories(std::filesystem::path(g_cartella) / "bmp");
  platform::set_program_folder(g_cartella);
  stato_corsa.cartella_programma = g_cartella;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view dati(reinterpret_cast<const char*>(data), size);
  try {
    if (g_lettore == "scenario") {
      leggi_scenario(dati, size);
    } else if (g_lettore == "wav") {
      platform::WavData wav;
      std::string errore;
      platform::parse_wav(dati, wav, errore);
    } else if (g_lettore == "testi") {
      leggi_testi(std::string(dati));
    } else if (g_lettore == "tasti") {
      leggi_tasti(std::string(dati));
    } else if (g_lettore == "colori") {
      scrivi("bmp\\colori.txt", dati);
      carica_file_colori(g_cartella + "\\bmp\\colori.txt");
    } else if (g_lettore == "treno") {
      scrivi("help\\treno.inf", dati);
      configurazione_treno_inizializza();
    } else if (g_lettore == "rtf") {
      platform::RtfDocument doc;
      std::string errore;
      if (platform::read_rtf(dati, doc, errore)) (void)doc.plain_text();
    } else if (g_lettore == "cabina") {
      e444r::leggi_posizioni_cabina(std::string(dati));
      stato_mezzo.reset();
    } else if (g_lettore == "scheda") {
      std::string rifiutati;
      leggi_scheda_banco(std::string(dati), rifiutati);
      banco_azzera_scheda();
    }
  } catch (const platform::ProgramEnded&) {
    // A fatal file: the program would end here with its message.
  }
  platform::clear_shown_boxes();
  return 0;
}
