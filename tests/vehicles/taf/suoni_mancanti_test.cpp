// The TAF's track sounds missing from the program folder. The demo scenario's load checks the
// points and rail-joint recordings of every number its line names under the TAF's own names, as
// for every other family, and lists the missing ones; a recording no line object names is not
// needed: the start-up goes on to a drive as usual.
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

TEST(SuoniMancantiTaf, TheScenarioLoadListsTheMissingPointsAndJointRecordingsTheLineNames) {
  halvico_test::CartellaProgramma cartella;
  demo_taf(cartella);
  const struct {
    const char* tolto;  // below TAF/suoni
    bool elencato;
  } casi[] = {
      {"Taf_scambi_1_45.wav", true},              // a band of the points the line names
      {"Taf_rotaie_giunzioni_2_225.wav", true},   // the top band of the joints it names
      {"Taf_rotaie_giunzioni_2_0.wav", true},     // the joints' single hit
      {"Taf_scambi_2_45.wav", false},             // points the line does not name
      {"Taf_rotaie_giunzioni_1_0.wav", false},    // nor these joints
  };
  for (const auto& k : casi) ASSERT_TRUE(cartella.exists(std::string("TAF/suoni/") + k.tolto)) << k.tolto;
  for (const auto& k : casi) cartella.remove(std::string("TAF/suoni/") + k.tolto);

  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(cartella.path(), "Prato_Vaiano", "546"));
  StatoCorsa& c = stato_corsa;
  c.cartella_programma = cartella.path();
  c.nome_percorso = "Prato_Vaiano";
  c.nome_treno = "546";
  EXPECT_EQ(suoni_scenario_mancanti(), std::vector<std::string>{}) << "the demo line names no points or joints";
  halvico_test::metti_oggetto(17, oggetto_scambio, 1, 0, 0, 20);
  halvico_test::metti_oggetto(21, oggetto_zona_tipo_rotaia, 2, 20, 0, 0);
  const std::vector<std::string> mancanti = suoni_scenario_mancanti();
  for (const auto& k : casi) {
    // (listed under the family's prefix as the program names it; the file system ignores case)
    const std::string nome = platform::to_lower(std::string("\\") + k.tolto);
    const bool elencato = std::any_of(mancanti.begin(), mancanti.end(), [&](const std::string& m) {
      const std::string l = platform::to_lower(m);
      return l.size() >= nome.size() && l.compare(l.size() - nome.size(), nome.size(), nome) == 0;
    });
    EXPECT_EQ(elencato, k.elencato) << k.tolto;
  }
  EXPECT_EQ(mancanti.size(), 3u);
  stato_linea.reset();
}

TEST(SuoniMancantiTaf, ARecordingTheLineDoesNotNameLeavesTheStartUpToDriveOn) {
  halvico_test::CartellaProgramma cartella;
  demo_taf(cartella);
  cartella.remove("TAF/suoni/Taf_scambi_1_45.wav");
  halvico_test::ProgrammaProva programma;
  int fotogrammi = 0;
  programma.guida([&] { return ++fotogrammi < 50; }, 4, 40, "TAF");
  EXPECT_EQ(fotogrammi, 50);
  EXPECT_FALSE(halvico_test::fine_corsa_mostrata());
}

}  // namespace
