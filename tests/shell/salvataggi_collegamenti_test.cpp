// Every kind of whole-file save of the program with a link planted where it writes: the scenario's
// three files, the start-up scenario's file, the desk's calibration and port setting, the text
// table, a picture, a panorama's sky points, the competition's result file and a saved run's state.
// The save is refused (the program's message where it has one), the link stays as it was and what
// it points at, outside the program folder, is untouched (or, for a link to nothing, not made).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "base/stato_corsa.h"
#include "base/testi.h"
#include "desk/banco.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/file_scenario.h"
#include "line/fine_corsa.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "shell/avvio.h"
#include "shell/crea_controlli.h"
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
    bool a_nulla = false;          // the link points at nothing (a file that is not there)
  };
  // The scenario's three files, each written by the same save.
  const auto salva_scenario = [] {
    stato_linea.scenario = halvico_test::scenario_prova("Linea", "S1", 0);
    dimensiona_linea();
    return scrivi_file_percorso();
  };
  const Caso casi[] = {
      {"scenario", "scenari/Linea_S1.si3", salva_scenario, nullptr},
      {"track points", "scenari/Linea_linea.da3", salva_scenario, nullptr},
      {"scenario's sections", "scenari/Linea_S1.da3", salva_scenario, nullptr},
      {"start-up scenario", "scenari/percorso_iniziale.inf",
       [] { return scrivi_percorso_iniziale("Prato_Vaiano", "544"); }, nullptr},
      {"desk calibration", "444r/banco_444r_scheda_potenziometri.dat",
       [] {
         stato_banco.file_taratura_banco = stato_corsa.cartella_programma + "\\444r\\banco_444r_scheda_potenziometri.dat";
         banco_salva_taratura();
         return platform::shown_boxes().empty();
       },
       "Impossibile scrivere il file di taratura"},
      // Nothing reads the port number back: the save says nothing, the port is opened all the same.
      {"desk port setting", "help/porta seriale.dat",
       [] {
         crea_controlli();
         stato_corsa.porta_seriale_banco = 7;
         banco_apri_porta_seriale();
         banco_chiudi_porta_seriale();
         return false;
       },
       nullptr},
      {"text table", "help/testi.dat", [] { return salva_testi(stato_corsa.cartella_programma + "\\help\\testi.dat"); },
       nullptr},
      {"picture", "bmp/Zona180.bmp",
       [] { return platform::Surface(8, 8).save_bitmap(stato_corsa.cartella_programma + "\\bmp\\Zona180.bmp"); },
       nullptr},
      // The sky points are made when their file is missing, as a link to nothing is; made again at the
      // next load, their save says nothing.
      {"sky points", "bmp/sfondo_prova.txt",
       [] {
         stato_paesaggio.immagini_sfondo[0].resize(200, 40);
         stato_paesaggio.percorso_sfondo = stato_corsa.cartella_programma + "\\bmp\\sfondo_prova";
         prepara_punti_cielo();
         return false;
       },
       nullptr, true},
      {"competition result", "punteggio.txt",
       [] {
         carica_testi(stato_corsa.cartella_programma + "\\help\\testi.dat");
         crea_controlli();
         stato_corsa.modalita_gara = -1;
         scrivi_messaggio_finale();
         return platform::shown_boxes().empty();
       },
       "Impossibile scrivere il file"},
      {"saved run's state", "scenari/sim41.dat",
       [] {
         carica_testi(stato_corsa.cartella_programma + "\\help\\testi.dat");
         std::array<std::string, 6> file;
         const bool con_zona = file_slot_della_corsa(file);
         std::string non_scritto;
         bool pronto = false;
         if (scrivi_slot_salvato(1, file, con_zona, non_scritto, &pronto)) return true;
         segnala_salvataggio_non_riuscito(non_scritto, pronto);
         return false;
       },
       "sim41.dat"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    halvico_test::CartellaProgramma cartella;
    halvico_test::TempFolder altrove;
    altrove.write("fuori.dat", "da non toccare");
    const std::string collegamento = cartella.path() + "/" + c.file;
    fs::create_directories(fs::path(collegamento).parent_path());
    fs::remove(collegamento);
    fs::create_symlink(altrove.path() + (c.a_nulla ? "/manca.dat" : "/fuori.dat"), collegamento);
    platform::clear_shown_boxes();

    EXPECT_FALSE(c.salva());
    EXPECT_TRUE(fs::is_symlink(collegamento));
    std::string fuori;
    ASSERT_TRUE(platform::read_file(altrove.path() + "/fuori.dat", fuori));
    EXPECT_EQ(fuori, "da non toccare");
    EXPECT_FALSE(fs::exists(altrove.path() + "/manca.dat"));
    if (c.riquadro != nullptr) {
      bool detto = false;
      for (const platform::BoxRecord& r : platform::shown_boxes()) detto |= r.text.find(c.riquadro) != std::string::npos;
      EXPECT_TRUE(detto) << c.riquadro;
    }
  }
  stato_linea.reset();
  stato_paesaggio.reset();
}

}  // namespace
