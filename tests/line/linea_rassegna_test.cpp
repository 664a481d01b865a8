// The line Rassegna, scenario 2117, as the build stages it in the program folder: it loads as at
// start-up, it is written back byte for byte, and every station layout and every object kind
// stands where data/scenari/README.md says. With HALVICO_VISTE set to a folder, the views drawn
// at a double-track and a single-track point are saved there as PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "line/caricamento.h"
#include "line/file_scenario.h"
#include "line/gara.h"
#include "line/linea.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"
#include "consist/stato_convoglio.h"

namespace {

constexpr const char* linea = "Rassegna";
constexpr const char* scenario = "2117";

// Loaded through the start-up loader, with its derived tables.
class LineaRassegna : public ::testing::Test {
 protected:
  void SetUp() override {
    stato_linea.reset();
    platform::set_program_folder(HALVICO_PROGRAM_DIR);
    stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
    stato_corsa.nome_percorso = std::string(linea);
    stato_corsa.nome_treno = std::string(scenario);
    ASSERT_EQ(carica_scenario(), 0);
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
  static bool in_galleria(int32_t posizione) {
    return stato_linea.tratte[static_cast<size_t>(sezione_posizione(posizione))].galleria != 0;
  }
};

TEST_F(LineaRassegna, WrittenAgainItIsByteIdentical) {
  const std::string si3 = file("Rassegna_2117.si3");
  ASSERT_FALSE(si3.empty());
  EXPECT_EQ(codifica_scenario(stato_linea.scenario), si3);
  EXPECT_EQ(codifica_punti_linea(stato_linea.punti_linea), file("Rassegna_linea.da3"));
  EXPECT_EQ(codifica_tratte(stato_linea.tratte), file("Rassegna_2117.da3"));
}

TEST_F(LineaRassegna, AFortyKilometreRunForTheE444RFromItsFirstStation) {
  const auto& s = stato_linea.scenario;
  EXPECT_EQ(s.nome_linea, "Rassegna");
  EXPECT_EQ(s.nome_scenario, "2117");
  EXPECT_EQ(s.mezzo_di_trazione, "444R");
  EXPECT_EQ(stato_corsa.tipo_mezzo, "444R");
  EXPECT_GT(stato_convoglio.lunghezza_treno, 100) << "the consist is taken from the scenario";
  EXPECT_GE(s.lunghezza_linea, 38000);
  EXPECT_LE(s.lunghezza_linea, 42000);
  EXPECT_GT(s.stato_iniziale.posizione_iniziale, s.stazioni[1].inizio);
  EXPECT_LT(s.stato_iniziale.posizione_iniziale, s.stazioni[1].fine);
  // Cab signalling on the double track only, up to the track-count change inside the long tunnel.
  EXPECT_EQ(s.tratti_rs[0].inizio, 0);
  EXPECT_EQ(s.tratti_rs[0].fine, 19000);
  EXPECT_EQ(s.tratti_rs[0].tipo_rs, 4);
  EXPECT_EQ(s.tratti_rs[1].fine, 0);
  int slot = 0;
  ASSERT_TRUE(trova_oggetto_sezione(sezione_posizione(19000), oggetto_numero_binari, slot));
  EXPECT_EQ(stato_linea.tratte[static_cast<size_t>(sezione_posizione(19000))].oggetti[static_cast<size_t>(slot)].p1, 1);
  // Two tunnels, three works slowdowns.
  EXPECT_EQ(stato_linea.numero_montagne, 2);
  EXPECT_EQ(stato_linea.inizi_montagne[1], 17000);
  EXPECT_EQ(stato_linea.inizi_montagne[2], 33800);
  EXPECT_EQ(stato_linea.velocita_rallentamenti[1].inizio, 8550);
  EXPECT_EQ(stato_linea.velocita_rallentamenti[1].velocita, 60 / 5);
  EXPECT_EQ(stato_linea.velocita_rallentamenti[2].inizio, 34350);
  EXPECT_EQ(stato_linea.velocita_rallentamenti[2].velocita, 30 / 5);
  EXPECT_EQ(stato_linea.velocita_rallentamenti[3].inizio, 36000);
  EXPECT_EQ(stato_linea.velocita_rallentamenti[3].velocita, 60 / 5);
  EXPECT_EQ(stato_linea.velocita_rallentamenti[4].inizio, 0);
}

// The scenario carries the integrity value of its own names and sections, so that it can be
// driven in competition mode; a changed section no longer matches.
TEST_F(LineaRassegna, ItCarriesItsCompetitionIntegrityValue) {
  const int32_t valore = stato_linea.scenario.valore_gara;
  EXPECT_NE(valore, 0);
  EXPECT_EQ(int64_t{gara_valore_controllo_nomi()} + gara_valore_controllo_linea(), valore);
  stato_linea.tratte[100].velocita_linea += 1;
  EXPECT_NE(int64_t{gara_valore_controllo_nomi()} + gara_valore_controllo_linea(), valore);
}

// One station of every layout family in line order, with the variants that change the drawing.
TEST_F(LineaRassegna, EveryStationLayoutInLineOrder) {
  struct Caso {
    const char* schema;
    const char* nome;
    int tipo_min, tipo_max;
    bool galleria;
  };
  const Caso casi[] = {
      {"7", "Borgo Castellano", 1, 8, false},       {"760", "Sant'Ilario di Colle", 41, 48, false},
      {"460", "Pieve Lunata", 51, 54, false},       {"24", "Campore", 21, 28, false},
      {"23", "Ca' Morena", 75, 76, false},          {"2360", "Ponte Olmeda", 85, 86, false},
      {"24", "Serrone Interna", 21, 28, true},      {"bu1", "Valdirupe", 111, 128, true},
      {"bu1", "Fornacelle", 111, 128, false},       {"bu2", "Rio Freddo", 91, 92, false},
      {"bu260", "Sassomolle", 101, 102, false},     {"7", "Rocca Vallata", 1, 8, false},
  };
  const auto& st = stato_linea.scenario.stazioni;
  int32_t fine_precedente = 0;
  size_t i = 1;
  for (const Caso& c : casi) {
    const auto& s = st[i++];
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(s.nome, c.nome);
    EXPECT_GE(s.tipo, c.tipo_min) << c.schema;
    EXPECT_LE(s.tipo, c.tipo_max) << c.schema;
    EXPECT_EQ(in_galleria(s.riferimento), c.galleria);
    EXPECT_LT(s.inizio, s.riferimento);
    EXPECT_LT(s.riferimento, s.fine);
    EXPECT_GT(s.inizio, fine_precedente);
    fine_precedente = s.fine;
  }
  EXPECT_EQ(st[i].tipo, 0) << "the table ends after the terminus";
  EXPECT_LE(fine_precedente, stato_linea.scenario.lunghezza_linea);
  // The variants: long throats, the shortened platform, the halt, the terminus head.
  EXPECT_EQ(st[2].variante_gola, 2);
  EXPECT_EQ(st[3].opzione_80, 1);
  EXPECT_EQ(st[4].marciapiede_ridotto, 1);
  EXPECT_EQ(st[4].opzione_80, 0);
  EXPECT_EQ(st[6].variante_gola, 4);
  EXPECT_EQ(st[7].opzione_80, 1);
  EXPECT_EQ(st[11].variante_gola, 4);
  EXPECT_EQ(st[12].testa, 1);
  for (size_t k = 1; k < 12; ++k) EXPECT_EQ(st[k].testa, 0) << k;
}

// In a tunnel a line signal has no post: its heads hang 2.75 m left of the running track, while the
// double-track bore's wall stands 3.85 m left of it at their height, so the signal of Serrone
// Interna would float 0.6 m off the wall inside the bore. It stands in the open, before the portal
// of Monte Serrone, and protects the station from there.
TEST_F(LineaRassegna, TheProtectionOfSerroneInternaStandsBeforeTheTunnelPortal) {
  int32_t slot = 0;
  ASSERT_TRUE(trova_oggetto_sezione(339, oggetto_segnale_linea, slot)) << "at 16950 m";
  EXPECT_FALSE(in_galleria(16950 - 40)) << "drawn 40 m before its section, in the open";
  EXPECT_TRUE(in_galleria(17000));
  EXPECT_FALSE(trova_oggetto_sezione(346, oggetto_segnale_linea, slot)) << "none left at 17300 m";
}

TEST_F(LineaRassegna, EveryObjectKindAppears) {
  std::set<int> presenti;
  for (const auto& t : stato_linea.tratte)
    for (const auto& o : t.oggetti)
      if (o.tipo != 0) presenti.insert(o.tipo);
  for (const auto& v : tabella_tipi_oggetto()) EXPECT_TRUE(presenti.count(v.codice)) << v.nome;
}

// The positions of data/scenari/README.md. p1 and p3 are checked where they choose a variant.
TEST_F(LineaRassegna, EveryKindStandsAtItsDocumentedPosition) {
  constexpr int libero = -32768;
  struct Caso {
    const char* tipo;
    int32_t posizione;
    int p1 = libero;
    int p3 = libero;
  };
  const Caso casi[] = {
      {"segnale_linea", 1900},
      {"fine_rallentamento", 8900},
      {"inizio_rallentamento", 8600, 60},
      {"tabella_avviso", 8000, 60},
      {"tabelle", 7900, 3},
      {"indicatore_velocita", 5600, 2824},
      {"segnale_partenza_linea", 4250, 2},
      {"casotto", 5400},
      {"punto_codice_rs", 2950, 270},
      {"punto_codice_zero", 5800},
      {"tabella_indicatrice", 16800, 0},
      {"tratto_neutro", 2500, 10, 0},
      {"tratto_neutro", 27800, 10, 2},
      {"evento_circuito", 28200},
      {"evento_arco", 28400},
      {"tabella_abbassare_pantografi", 2300},
      {"chiusura_improvvisa", 35500},
      {"consenso_supero", 31300},
      {"nuovo_modulo", 33000},
      {"messaggio", 32500},
      {"prova_freno", 31200},
      {"zona_suono_fondo", 17000, 2},
      {"suono", 31300},
      {"scambio", 850},
      {"zona_tipo_rotaia", 1400},
      {"zona_stridio", 29500},
      {"segnale_pl_senza_barriere", 25700, 7},
      {"oggetto_linea", 25400, 7},
      {"passaggio_livello", 8450, 60},
      {"passaggio_livello", 25000, 71},
      {"passaggio_livello", 26000, 52},
      {"tabella_pl_58", 8200},
      {"tabella_pl_59", 8300},
      {"tabella_pl_60", 22500},
      {"tabella_pl_61", 250, 1},
      {"tabella_pl_61", 18800, 4},
      {"tabella_pl_62", 9000},
      {"tabella_pl_63", 26800},
      {"ostacolo", 39500},
      {"immagine", 30000},
      {"posto_immagine", 30000},
      {"obiettivo_aggancio", 39300},
      {"aggiunta_rotabili", 39350},
      {"nebbia", 32800, 150},
      {"nebbia", 35000, 250},
      {"luce_pioggia", 10000, 60},
      {"luce_pioggia", 11000, 0},
      {"suolo", 900},
      {"ponte", 10600},
      {"ponte", 12800},
      {"ponte", 16000},
      {"ponte", 29000},
      {"attraversamento", 12850, libero, 1},  // river
      {"attraversamento", 10600, libero, 0},  // road
      {"attraversamento", 16000, libero, 0},  // railway
      {"cavalcavia", 10800},
      {"cavalcavia", 26400},
      {"file_colori", 30500},
      {"bivio", 4600, 40, 1},
      {"bivio", 7600, 41, 2},
      {"bivio", 15700, 41, 1},
      {"bivio", 16500, 40, 2},
      {"tabella", 19100},
      {"tabella_dat", 2900},
      {"indicazioni_segnale", 1900},
      {"indicazioni_segnale_destro", 6400},
      {"evento_treno_avanti", 24600},
      {"marmotta_linea", 19200},
      {"indicazioni_partenza", 4100},
      {"numero_binari", 19000, 1},
      {"partenza_treno_avanti", 1000},
      {"distanza_treno_avanti", 20000},
      {"ordini_treno_avanti", 3950},
      {"tipo_palo", 2750, 2},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.tipo) + " at " + std::to_string(c.posizione));
    const uint8_t tipo = codice_tipo_oggetto(c.tipo);
    ASSERT_NE(tipo, 0);
    const auto& t = stato_linea.tratte[static_cast<size_t>(sezione_posizione(c.posizione))];
    const record_oggetto_linea* trovato = nullptr;
    for (const auto& o : t.oggetti)
      if (o.tipo == tipo && !trovato) trovato = &o;
    ASSERT_NE(trovato, nullptr);
    if (c.p1 != libero) {
      EXPECT_EQ(trovato->p1, c.p1);
    }
    if (c.p3 != libero) {
      EXPECT_EQ(trovato->p3, c.p3);
    }
  }
  // The road and the railway under the line are told apart by p4: a lane code, or k x 1000.
  int slot = 0;
  ASSERT_TRUE(trova_oggetto_sezione(sezione_posizione(10600), oggetto_attraversamento, slot));
  EXPECT_EQ(stato_linea.tratte[static_cast<size_t>(sezione_posizione(10600))].oggetti[static_cast<size_t>(slot)].p4, 2);
  ASSERT_TRUE(trova_oggetto_sezione(sezione_posizione(16000), oggetto_attraversamento, slot));
  EXPECT_EQ(stato_linea.tratte[static_cast<size_t>(sezione_posizione(16000))].oggetti[static_cast<size_t>(slot)].p4, 2000);
}

// The view helper draws Rassegna like the demo line: two tracks before the change, one after.
class VistaRassegna : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, linea, scenario));
  }
  void TearDown() override {
    vista.reset();
    stato_linea.reset();
  }
  static void disegna(double posizione, const std::string& nome) {
    halvico_test::posiziona_treno_vista(posizione);
    halvico_test::disegna_vista_completa();
    EXPECT_TRUE(halvico_test::salva_vista_chiesta("rassegna_" + nome));
  }

 private:
  halvico_test::CartellaSalvata cartella_;
};

TEST_F(VistaRassegna, DoubleTrackInTheFirstHalfSingleTrackAfter) {
  EXPECT_EQ(stato_linea.scenario.nome_linea, "Rassegna");
  disegna(1700, "doppio_binario");
  EXPECT_EQ(vista.numero_binari_cambio[0], 2);
  // The second track's near rails lie right of the first track's.
  EXPECT_GT(vista.punti_rotaie[2 * 170 + 84].x, vista.punti_rotaie[170 + 169 - 84].x + 20);

  disegna(22400, "binario_unico");
  EXPECT_EQ(vista.numero_binari_cambio[0], 1);
  EXPECT_EQ(vista.posizione_cambio_binari, 19000);
  // Only one track: the second track's rails lie on the first track's, near and far.
  for (size_t r : {size_t{5}, size_t{84}})
    for (size_t j = 0; j < 2; ++j) EXPECT_EQ(vista.punti_rotaie[170 * (j + 2) + r].x, vista.punti_rotaie[170 * j + r].x);
}

}  // namespace
