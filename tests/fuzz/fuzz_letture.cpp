// Fuzz target for every reader of outside input, one at a time, chosen by the environment variable
// HALVICO_LETTORE:
//   scenario  the binary readers of a scenario (record, track points, sections, older forms)
//   wav       the WAV reader of the sound buffers
//   testi     the text table "help\testi.dat"
//   tasti     a vehicle's key map
//   colori    a colour file (the scenery's table and a scenario's)
//   treno     the consist definition "help\treno.inf"
//   rtf       the rich-text reader of the help files and the scenarios' notes
//   documenti a train data sheet cut into pages, the scan of the scenario's documents, a document's
//             name (caption and order) and a document picture read by the toolkit's readers
//   banco     the desk's frame receiver: the first bytes set the channels' windows, dead bands and
//             ends and whether the capture is shown, the rest arrives on the desk's serial port
//   taratura  the desk's calibration file
//   scheda    the desk card
//   porte     the devices of the serial port numbers "help\porte seriali.txt"
//   cabina    a cab layout and a cab colour file through each family's readers, with its own
//             tables of keys and colour names
//   zona      the speed recorder's file "\scenari\zona.tmp" drawn as its chart
//   avvio     a scenario file read whole as a load reads it, with every check of its record (the
//             start state, the clock, the stations) against the line's points
//   cielo     the sky points beside a panorama
//   immagine  a scenario picture, read as the view reads it
//   messaggio a scenario message's text from its rich-text form
// A reader that ends the program (a fatal file) ends the input, not the fuzzer.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/form1_controlli.h"
#include "shell/crea_controlli.h"
#include "consist/configurazione_treno.h"
#include "documents/documenti.h"
#include "desk/banco.h"
#include "line/file_scenario.h"
#include "line/forme_vecchie.h"
#include "line/linea.h"
#include "line/messaggi_moduli.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/rtf.h"
#include "platform/serial.h"
#include "platform/sound_mixer.h"
#include "platform/surface.h"
#include "scenery/core/tavolozza.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "base/testi.h"
#include "base/messaggi.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/e646/e646.h"
#include "vehicles/taf/taf.h"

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

void ricevi_dal_banco(std::string_view dati) {
  StatoBanco& b = stato_banco;
  b.reset();
  size_t p = 0;
  auto prendi = [&]() -> int { return p < dati.size() ? static_cast<uint8_t>(dati[p++]) : 0; };
  for (size_t c = 1; c <= 8; ++c) {
    record_potenziometro& r = b.canali_potenziometri[c];
    r.campioni = static_cast<int16_t>(prendi() % 23 - 1);  // -1 to 21: outside 1 to 20 as well
    r.banda_morta = prendi() * 1000;
    r.minimo = static_cast<int16_t>(prendi() * 4 - 8);
    r.massimo = static_cast<int16_t>(prendi() * 4 - 8);
  }
  ControlliForm1& f = controlli_form1();
  f.Frame6.set_visible((prendi() & 1) != 0);
  platform::SerialPort& porta = controlli_form2().MSComm1;
  porta.set_rthreshold(1);
  porta.receive(dati.substr(std::min(p, dati.size())));
  porta.close();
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
  crea_controlli();
  g_cartella = (std::filesystem::temp_directory_path() / "halvico-fuzz").string();
  std::filesystem::create_directories(std::filesystem::path(g_cartella) / "help");
  std::filesystem::create_directories(std::filesystem::path(g_cartella) / "bmp");
  std::filesystem::create_directories(std::filesystem::path(g_cartella) / "scenari");
  platform::set_program_folder(g_cartella);
  stato_corsa.cartella_programma = g_cartella;
  if (g_lettore == "zona") {
    // A plain paper for the chart, as wide and high as the program's.
    platform::Surface carta(1040, 500);
    carta.save_bitmap(g_cartella + "\\bmp\\Zona180.bmp");
  }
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
    } else if (g_lettore == "cabina") {
      // Every family's own tables: its layout keys (with the shared ones) and its colour names.
      const std::string testo(dati);
      e444r::leggi_posizioni_cabina(testo);
      e444r::leggi_colori_cabina(testo);
      e646::leggi_posizioni_cabina(testo);
      e646::leggi_colori_cabina(testo);
      taf::leggi_posizioni_cabina(testo);
      taf::leggi_colori_cabina(testo);
    } else if (g_lettore == "rtf") {
      platform::RtfDocument doc;
      std::string errore;
      if (platform::read_rtf(dati, doc, errore)) (void)doc.plain_text();
    } else if (g_lettore == "documenti") {
      stato_corsa.nome_percorso = "L";
      stato_corsa.nome_treno = "T";
      scrivi("scenari\\L_T_scheda_treno.txt", dati);
      dividi_scheda_treno();
      memorizza_documenti();
      const std::string nome(dati);
      (void)documento_nome(nome);
      (void)documento_stringa1_maggiore_stringa2(nome, "scheda_treno n1");
      scrivi("scenari\\L_T_pianta.bmp", dati);
      platform::Image immagine;
      (void)immagine.load_picture(g_cartella + "\\scenari\\L_T_pianta.bmp");
    } else if (g_lettore == "banco") {
      ricevi_dal_banco(dati);
    } else if (g_lettore == "taratura") {
      std::vector<int> rifiutate;
      banco_leggi_taratura(dati, rifiutate);
    } else if (g_lettore == "scheda") {
      std::string rifiutati;
      leggi_scheda_banco(std::string(dati), rifiutati);
    } else if (g_lettore == "porte") {
      std::vector<std::string> rifiutate;
      leggi_porte_seriali(dati, rifiutate);
    } else if (g_lettore == "zona") {
      scrivi("scenari\\zona.tmp", dati);
      zona_crea_immagine();
    } else if (g_lettore == "avvio") {
      scrivi("scenari\\L_S.si3", dati);
      leggi_file_scenario("L", "S");
      stato_linea.reset();
    } else if (g_lettore == "cielo") {
      scrivi("scenari\\cielo.txt", dati);
      stato_paesaggio.percorso_sfondo = g_cartella + "\\scenari\\cielo";
      prepara_punti_cielo();
    } else if (g_lettore == "immagine") {
      scrivi("scenari\\L_S_immagine1.bmp", dati);
      platform::Surface immagine;
      if (immagine.load_bitmap(g_cartella + "\\scenari\\L_S_immagine1.bmp")) (void)immagine.get_pixel(0, 0);
    } else if (g_lettore == "messaggio") {
      (void)testo_da_rtf(std::string(dati));
    }
  } catch (const platform::ProgramEnded&) {
    // A fatal file: the program would end here with its message.
  }
  platform::clear_shown_boxes();
  platform::clear_logged_notes();
  azzera_note_caricamento();
  return 0;
}
