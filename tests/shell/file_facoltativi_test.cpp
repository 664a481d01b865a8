// The running program with the files it can do without damaged or missing: a folder in place of the
// start-up scenario file, the speed recorder's sound damaged, no desk card and no calibration with
// no desk in use. The program starts the demo line and drives, with no box about any of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/stato_corsa.h"
#include "platform/boxes.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"

namespace {

TEST(FileFacoltativi, TheProgramDrivesWithoutTheFilesItCanDoWithout) {
  halvico_test::CartellaProgramma cartella;
  cartella.remove("scenari/percorso_iniziale.inf");
  std::filesystem::create_directories(cartella.path() + "/scenari/percorso_iniziale.inf");
  cartella.write("444/suoni/444_tachigrafo.wav", "RIFF rotto");
  cartella.remove("444r/banco_444r_scheda.txt");
  cartella.remove("444r/banco_444r_scheda_potenziometri.dat");
  bool guidato = false;
  {
    halvico_test::ProgrammaProva programma;
    programma.guida([&] {
      guidato = stato_corsa.nome_percorso == "Prato_Vaiano" && stato_corsa.nome_treno == "544" &&
                stato_corsa.banco_in_uso == 0 && !stato_suoni.buffer_tachigrafo;
      return false;
    });
  }
  EXPECT_TRUE(guidato);
  for (const platform::BoxRecord& b : platform::shown_boxes())
    for (const char* perso : {"B6", "8002", "percorso_iniziale", "tachigrafo"})
      EXPECT_EQ(b.text.find(perso), std::string::npos) << b.text;
  bool tachigrafo = false;
  for (const std::string& nota : platform::logged_notes())
    tachigrafo |= nota.find("444_tachigrafo.wav") != std::string::npos;
  EXPECT_TRUE(tachigrafo);
}

}  // namespace
