// The TAF's track sounds missing from the program folder. The demo line names points 1 and 2 and
// rail joints 1 and 2; its TAF scenario's load checks their recordings under the TAF's own names,
// as for every other family, and lists those missing or unplayable (a file that is no WAV, one of
// fewer than 5 bytes), each once however many objects name it; a recording no line object names is
// not needed. The start-up refuses the scenario with the load error that names them, rather than
// ending the drive when the train reaches the object.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/text.h"
#include "sound/suoni_linea.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/linea_memoria.h"
#include "support/program_end.h"
#include "support/vista_linea.h"

namespace {

// The demo line's TAF scenario in a folder holding the TAF's sounds.
void demo_taf(const halvico_test::CartellaProgramma& cartella) {
  cartella.usa_linea("Prato_Vaiano", "546");
  cartella.copia_dal_programma("TAF/suoni");
}

// What a test does to a file below TAF/suoni.
enum class Guasto { tolto, non_wav, corto, non_nominato };

struct Caso {
  const char* file;
  Guasto guasto;
  bool elencato;
};

const Caso casi[] = {
    {"Taf_scambi_1_45.wav", Guasto::tolto, true},               // a band of the points the line names
    {"Taf_rotaie_giunzioni_2_225.wav", Guasto::tolto, true},    // the top band of the joints it names
    {"Taf_rotaie_giunzioni_2_0.wav", Guasto::tolto, true},      // the joints' single hit
    {"Taf_scambi_2_60.wav", Guasto::non_wav, true},             // there, but no WAV
    {"Taf_rotaie_giunzioni_1_0.wav", Guasto::corto, true},      // there, but 4 bytes
    {"Taf_scambi_7_45.wav", Guasto::non_nominato, false},       // no WAV, but of points the line does not name
};

void guasta(const halvico_test::CartellaProgramma& cartella) {
  for (const Caso& k : casi) {
    const std::string f = std::string("TAF/suoni/") + k.file;
    ASSERT_EQ(cartella.exists(f), k.guasto != Guasto::non_nominato) << k.file;
    switch (k.guasto) {
      case Guasto::tolto: cartella.remove(f); break;
      case Guasto::non_wav:
      case Guasto::non_nominato: cartella.write(f, std::string("RIFF not a sound at all")); break;
      case Guasto::corto: cartella.write(f, std::string("RIFF")); break;
    }
  }
}

TEST(SuoniMancantiTaf, TheScenarioLoadListsTheMissingAndUnplayablePointsAndJointRecordingsTheLineNames) {
  halvico_test::CartellaProgramma cartella;
  demo_taf(cartella);
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(cartella.path(), "Prato_Vaiano", "546"));
  StatoCorsa& c = stato_corsa;
  c.cartella_programma = cartella.path();
  c.nome_percorso = "Prato_Vaiano";
  c.nome_treno = "546";
  EXPECT_EQ(suoni_scenario_mancanti(), std::vector<std::string>{}) << "the build made every one the line names";
  ASSERT_NO_FATAL_FAILURE(guasta(cartella));
  const std::vector<std::string> mancanti = suoni_scenario_mancanti();
  for (const Caso& k : casi) {
    // (listed under the family's prefix as the program names it; the file system ignores case)
    const std::string nome = platform::to_lower(std::string("\\") + k.file);
    const auto volte = std::count_if(mancanti.begin(), mancanti.end(), [&](const std::string& m) {
      const std::string l = platform::to_lower(m);
      return l.size() >= nome.size() && l.compare(l.size() - nome.size(), nome.size(), nome) == 0;
    });
    EXPECT_EQ(volte, k.elencato ? 1 : 0) << k.file;
  }
  // (the E.444R's and the E.646's recordings, not in this folder, are not the TAF's concern)
  EXPECT_EQ(mancanti.size(), 5u);
  stato_linea.reset();
}

TEST(SuoniMancantiTaf, TheStartUpRefusesTheScenarioWithTheLoadErrorNamingThem) {
  halvico_test::CartellaProgramma cartella;
  demo_taf(cartella);
  ASSERT_NO_FATAL_FAILURE(guasta(cartella));
  EXPECT_PROGRAM_ENDS_PRINTING(halvico_test::esegui_scrivendo_scatole(), 1,
                               "BOX\\[[^]]*1016[^]]*scambi_1_45\\.wav[^]]*scambi_2_60\\.wav");
}

TEST(SuoniMancantiTaf, ARecordingTheLineDoesNotNameLeavesTheStartUpToDriveOn) {
  halvico_test::CartellaProgramma cartella;
  demo_taf(cartella);
  cartella.write("TAF/suoni/Taf_scambi_7_45.wav", std::string("RIFF not a sound at all"));
  cartella.write("TAF/suoni/Taf_rotaie_giunzioni_9_0.wav", std::string("RIFF"));
  halvico_test::ProgrammaProva programma;
  int fotogrammi = 0;
  programma.guida([&] { return ++fotogrammi < 50; }, 4, 40, "TAF");
  EXPECT_EQ(fotogrammi, 50);
  EXPECT_FALSE(halvico_test::fine_corsa_mostrata());
}

}  // namespace
