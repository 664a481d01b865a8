// Every kind of whole-file save of the program with a link planted where it writes: the scenario's
// three files, the start-up scenario's file, the desk's calibration, the text table and a picture.
// The save is refused (the program's message where it has one), the link stays as it was and the
// file it points at, outside the program folder, is untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/stato_corsa.h"
#include "base/testi.h"
#include "desk/banco.h"
#include "line/file_scenario.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "shell/avvio.h"
#include "support/cartella_programma.h"
#include "support/file_linea.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(SalvataggiCollegamenti, NoSaveWritesThroughALinkInPlaceOfItsFile) {
  struct Caso {
    const char* nome;
    const char* file;              // below the program folder, where the link is planted
    std::function<bool()> salva;  // the program's save; false when it says it failed
    const char* riquadro;          // the text of the box that tells of the failure, or nullptr
  };
  const Caso casi[] = {
      {"scenario", "scenari/Linea_S1.si3",
       [] {
         stato_linea.scenario = halvico_test::scenario_prova("Linea", "S1", 0);
         dimensiona_linea();
         return scrivi_file_percorso();
       },
       nullptr},
      {"track points", "scenari/Linea_linea.da3",
       [] {
         stato_linea.scenario = halvico_test::scenario_prova("Linea", "S1", 0);
         dimensiona_linea();
         return scrivi_file_percorso();
       },
       nullptr},
      {"start-up scenario", "scenari/percorso_iniziale.inf",
       [] { return scrivi_percorso_iniziale("Prato_Vaiano", "544"); }, nullptr},
      {"desk calibration", "444r/banco_444r_scheda_potenziometri.dat",
       [] {
         stato_banco.file_taratura_banco = stato_corsa.cartella_programma + "\\444r\\banco_444r_scheda_potenziometri.dat";
         platform::clear_shown_boxes();
         banco_salva_taratura();
         return platform::shown_boxes().empty();
       },
       "Impossibile scrivere il file di taratura"},
      {"text table", "help/testi.dat", [] { return salva_testi(stato_corsa.cartella_programma + "\\help\\testi.dat"); },
       nullptr},
      {"picture", "bmp/Zona180.bmp",
       [] { return platform::Surface(8, 8).save_bitmap(stato_corsa.cartella_programma + "\\bmp\\Zona180.bmp"); },
       nullptr},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    halvico_test::CartellaProgramma cartella;
    halvico_test::TempFolder altrove;
    altrove.write("fuori.dat", "da non toccare");
    const std::string collegamento = cartella.path() + "/" + c.file;
    fs::create_directories(fs::path(collegamento).parent_path());
    fs::remove(collegamento);
    fs::create_symlink(altrove.path() + "/fuori.dat", collegamento);
    platform::clear_shown_boxes();

    EXPECT_FALSE(c.salva());
    EXPECT_TRUE(fs::is_symlink(collegamento));
    std::string fuori;
    ASSERT_TRUE(platform::read_file(altrove.path() + "/fuori.dat", fuori));
    EXPECT_EQ(fuori, "da non toccare");
    if (c.riquadro != nullptr) {
      ASSERT_FALSE(platform::shown_boxes().empty());
      EXPECT_NE(platform::shown_boxes().back().text.find(c.riquadro), std::string::npos);
    }
  }
  stato_linea.reset();
}

}  // namespace
