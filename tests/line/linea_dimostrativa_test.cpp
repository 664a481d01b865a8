// The demo line Prato_Vaiano with scenario 544 as the build stages it in the program folder.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "line/file_scenario.h"
#include "line/linea.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"

namespace {

// Loads the staged demo files into stato_linea before each test and checks that the data is
// complete and consistent. SetUp() clears the state, sets the program folder and then reads; a
// failed read there keeps the test body from running. One test encodes the loaded records again
// and compares them with the raw files, while the others check the scenario, stations, sections
// and track points in memory.
class LineaDimostrativa : public ::testing::Test {
 protected:
  void SetUp() override {
    stato_linea.reset();
    platform::set_program_folder(HALVICO_PROGRAM_DIR);
    ASSERT_EQ(leggi_file_percorso("Prato_Vaiano", "544"), 0);
  }
  void TearDown() override {
    stato_linea.reset();
    platform::set_program_folder("");
  }
  static std::string file(const std::string& nome) {
    std::string b;
    platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/scenari/" + nome, b);
    return b;
  }
};

TEST_F(LineaDimostrativa, WrittenAgainItIsByteIdentical) {
  // The comparison covers whole files, so a field lost or altered between reading and writing
  // shows up. The points file is named after the line alone, the other two also after the
  // scenario.
  EXPECT_EQ(codifica_scenario(stato_linea.scenario), file("Prato_Vaiano_544.si3"));
  EXPECT_EQ(codifica_punti_linea(stato_linea.punti_linea), file("Prato_Vaiano_linea.da3"));
  EXPECT_EQ(codifica_tratte(stato_linea.tratte), file("Prato_Vaiano_544.da3"));
}

TEST_F(LineaDimostrativa, ScenarioIsTheStartUpDefaultForTheE444R) {
  const auto& s = stato_linea.scenario;
  EXPECT_EQ(s.nome_linea, "Prato_Vaiano");
  EXPECT_EQ(s.nome_scenario, "544");
  EXPECT_EQ(s.versione_formato, 3000);
  EXPECT_EQ(s.mezzo_di_trazione, "444R");
  EXPECT_GE(s.lunghezza_linea, 10000);
  EXPECT_LE(s.lunghezza_linea, 15000);
  EXPECT_GE(s.ora_inizio, 0);
  EXPECT_LE(s.ora_inizio, 23);
  // Every used vehicle group is complete.
  for (const auto& g : s.gruppi_rotabili) {
    // An empty tipo marks an unused group, whose other fields are not checked.
    if (g.tipo.empty()) continue;
    for (const std::string* campo : {&g.numero, &g.freno_escluso, &g.l, &g.m, &g.mf, &g.r, &g.vmax, &g.f, &g.ft,
                                     &g.viaggiatori})
      EXPECT_FALSE(campo->empty()) << g.tipo;
  }
  EXPECT_GT(s.stato_iniziale.posizione_iniziale, s.stazioni[1].inizio);
  EXPECT_LT(s.stato_iniziale.posizione_iniziale, s.stazioni[1].fine);
  EXPECT_GT(s.stato_iniziale.tempo_assestamento, 0);
}

TEST_F(LineaDimostrativa, StationsFollowOneAnotherAlongTheLine) {
  const auto& st = stato_linea.scenario.stazioni;
  int n = 0;
  int32_t fine_precedente = 0;
  // Stations count from 1 and the list ends at the first entry whose tipo is 0, or at the end of
  // the array.
  for (int i = 1; i < numero_stazioni && st[i].tipo != 0; ++i, ++n) {
    EXPECT_FALSE(st[i].nome.empty());
    EXPECT_LT(st[i].inizio, st[i].riferimento);
    EXPECT_LT(st[i].riferimento, st[i].fine);
    // Strictly greater, so stations neither overlap nor touch; the first must begin beyond 0.
    EXPECT_GT(st[i].inizio, fine_precedente);
    EXPECT_LE(st[i].fine, stato_linea.scenario.lunghezza_linea);
    fine_precedente = st[i].fine;
  }
  EXPECT_GE(n, 3);
}

TEST_F(LineaDimostrativa, SectionsCarryTheLineAndItsObjects) {
  std::set<int> tipi;
  int gallerie = 0;
  for (const auto& t : stato_linea.tratte) {
    EXPECT_EQ(t.tensione_linea, 120);  // 3000 V
    EXPECT_GT(t.velocita_linea, 0);
    EXPECT_GT(t.aderenza, 0);
    // 100 is level track, so the range allows gradients from -15 to +15.
    EXPECT_GE(t.pendenza, 85);
    EXPECT_LE(t.pendenza, 115);
    gallerie += t.galleria != 0;
    for (const auto& o : t.oggetti) {
      // Type 0 is an empty slot.
      if (o.tipo == 0) continue;
      EXPECT_FALSE(nome_tipo_oggetto(o.tipo).empty()) << int(o.tipo);
      tipi.insert(o.tipo);
    }
  }
  EXPECT_GT(gallerie, 0);
  for (int tipo : {oggetto_segnale_linea, oggetto_ponte, oggetto_numero_binari, oggetto_tipo_palo})
    EXPECT_TRUE(tipi.count(tipo)) << tipo;
  int slot = -1;
  // The set above only proves that a pole type exists somewhere on the line; section 1 must have
  // its own.
  EXPECT_TRUE(trova_oggetto_sezione(1, oggetto_tipo_palo, slot));
}

TEST_F(LineaDimostrativa, TrackPointsAreOneMetreApart) {
  const auto& p = stato_linea.punti_linea;
  // The points run past the end of the line: a length of 10000 needs 17001 points, which is 17000
  // one-metre steps.
  ASSERT_EQ(p.size(), static_cast<size_t>(stato_linea.scenario.lunghezza_linea) + 7001);
  // Written as i + 1 < size because size() - 1 would wrap round for an empty list.
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    const double d = std::hypot(p[i + 1].x - p[i].x, p[i + 1].y - p[i].y);
    ASSERT_NEAR(d, 1.0, 1e-6) << i;
  }
}

}  // namespace
