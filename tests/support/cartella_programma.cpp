#include "support/cartella_programma.h"

#include "platform/application.h"

#include <filesystem>

#include "line/record_codifica.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "base/stato_corsa.h"
#include "base/testi.h"

namespace fs = std::filesystem;

namespace halvico_test {

namespace {
std::string leggi(const fs::path& p) { return leggi_file(p.string()); }

// A file of the build's program folder that is one of the program's own: not the new file of a
// whole write still being made there ("<file>.tmp-..."). Tests that load the demo line in that
// folder write its pages of the train sheet while other tests' folders are copied from it.
bool del_programma(const fs::directory_entry& f) {
  return f.is_regular_file() && f.path().filename().string().find(".tmp-") == std::string::npos;
}
}  // namespace

std::string testi_dat_di_programma() {
  return leggi(fs::path(HALVICO_PROGRAM_DIR) / "help" / "testi.dat");
}

CartellaProgramma::CartellaProgramma() {
  write("help/testi.dat", testi_dat_di_programma());
  write("help/treno.inf", leggi(fs::path(HALVICO_PROGRAM_DIR) / "help" / "treno.inf"));
  write("bmp/immagine_attesa.bmp",
        leggi(fs::path(HALVICO_PROGRAM_DIR) / "bmp" / "immagine_attesa.bmp"));
  write("bmp/colori.txt", leggi(fs::path(HALVICO_PROGRAM_DIR) / "bmp" / "colori.txt"));
  // The vehicles' key maps and cab colours, which their driving loops read at their start.
  for (const char* tasti : {"444r/tasti_444r.txt", "646/tasti_646.txt", "TAF/tasti_TAF.txt",
                            "444r/colori_444r.txt", "646/colori_646.txt", "TAF/colori_taf.txt",
                            "TAF/cabina_TAF.txt"}) {
    fs::path staged = fs::path(HALVICO_PROGRAM_DIR) / tasti;
    if (fs::exists(staged)) write(tasti, leggi(staged));
  }
  // The panoramas and their sky points, which the driving loop loads at its start; the speed
  // recorder's papers.
  for (const char* sfondo : {"bmp/Zona220.bmp", "bmp/Zona180.bmp", "bmp/sfondo1.bmp", "bmp/sfondo1.txt", "bmp/sfondo2.bmp", "bmp/sfondo2.txt",
                             "bmp/sfondo3.bmp", "bmp/sfondo3.txt"}) {
    fs::path staged = fs::path(HALVICO_PROGRAM_DIR) / sfondo;
    if (fs::exists(staged)) write(sfondo, leggi(staged));
  }
  // The cab layouts, the E.444R's desk card and the cab pictures, which the start of a run reads.
  for (const char* file : {"444r/cabina_444r.txt", "444r/banco_cabina_444r.txt", "646/cabina_646.txt",
                           "444r/banco_444r_scheda.txt", "444r/banco_444r_scheda_potenziometri.dat"}) {
    fs::path staged = fs::path(HALVICO_PROGRAM_DIR) / file;
    if (fs::exists(staged)) write(file, leggi(staged));
  }
  for (const char* cabina : {"444r/bmp", "646/bmp", "TAF/bmp"}) copia_dal_programma(cabina);
  // The E.444R's sounds, which the start of its run loads (the speed recorder's in "444"); the other
  // families' larger sets are copied by the tests that start their runs.
  for (const char* cartella_suoni : {"444r/suoni", "444/suoni"}) copia_dal_programma(cartella_suoni);
  fs::create_directories(fs::path(path()) / "scenari");
  fs::create_directories(fs::path(path()) / "Zone" / "temp");
  // The demo line's scenario files, so that the start-up loads the default scenario.
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(fs::path(HALVICO_PROGRAM_DIR) / "scenari", ec)) {
    const std::string nome = f.path().filename().string();
    if (del_programma(f) && nome.rfind("Prato_Vaiano_", 0) == 0) write("scenari/" + nome, leggi(f.path()));
  }
  platform::set_program_folder(path());
  stato_corsa.reset();
  stato_corsa.cartella_programma = path();
  svuota_testi();
  platform::clear_shown_boxes();
}

CartellaProgramma::~CartellaProgramma() {
  platform::release_instance_lock();  // before the folder that holds it goes
  platform::set_box_responder({});
  stato_corsa.reset();
  svuota_testi();
}

std::string CartellaProgramma::read(const std::string& relative) const {
  return leggi(fs::path(path()) / relative);
}

bool CartellaProgramma::exists(const std::string& relative) const {
  return fs::exists(fs::path(path()) / relative);
}

void CartellaProgramma::remove(const std::string& relative) const {
  std::error_code ec;
  fs::remove_all(fs::path(path()) / relative, ec);
}

bool CartellaProgramma::modifica_scenario(const std::string& nome,
                                          const std::function<void(record_scenario&)>& modifica) const {
  record_scenario scenario;
  if (!decodifica_scenario(read("scenari/" + nome), scenario)) return false;
  modifica(scenario);
  write("scenari/" + nome, codifica_scenario(scenario));
  return true;
}

void CartellaProgramma::copia_dal_programma(const std::string& cartella) const {
  std::error_code ec;
  const fs::path qui = fs::path(path()) / cartella;
  fs::create_directories(qui);
  for (const auto& f : fs::directory_iterator(fs::path(HALVICO_PROGRAM_DIR) / cartella, ec))
    if (del_programma(f) && !fs::exists(qui / f.path().filename()))
      fs::copy_file(f.path(), qui / f.path().filename(), ec);
}

void CartellaProgramma::usa_linea(const std::string& linea, const std::string& treno) const {
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(fs::path(HALVICO_PROGRAM_DIR) / "scenari", ec)) {
    const std::string nome = f.path().filename().string();
    if (del_programma(f) && nome.rfind(linea + "_", 0) == 0 && !exists("scenari/" + nome))
      fs::copy_file(f.path(), fs::path(path()) / "scenari" / nome, ec);
  }
  write("scenari/percorso_iniziale.inf", "\"" + linea + "\",\"" + treno + "\"\r\n");
}

}  // namespace halvico_test
