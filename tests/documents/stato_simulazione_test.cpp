// The run-state file of a saved run: its layout (the byte offsets of its groups of values), its round
// trip for each vehicle family, and the settings of the consist dialog and the recorder's menus it
// restores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/configurazione_treno.h"
#include "consist/controlli_configurazione.h"
#include "documents/documenti.h"
#include "platform/records.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "shell/crea_controlli.h"
#include "support/cartella_programma.h"
#include "support/stato_prova.h"
#include "vehicles/campi_stato_simulazione.h"
#include "vehicles/mezzi.h"
#include "vehicles/stato_mezzo.h"

namespace {

// The first value of each group of the file and where the group starts.
TEST(StatoSimulazione, EachGroupStartsAtItsByteOffset) {
  struct Gruppo {
    const char* primo;
    int64_t scostamento;
  };
  const Gruppo gruppi[] = {
      {"ora_arrivo_stazione", 0},         {"orologio", 84},
      {"segnale_partenza_assegnato", 148}, {"leva_combinazione", 252},
      {"riposizionamento_rs", 468},       {"comando_sabbiere", 648},
      {"modalita_porte", 944},            {"tensione_linea_indicata", 1012},
      {"pressione_serbatoio_pantografo", 1272}, {"servizio_viaggiatori", 1428},
      {"ritardi_moduli", 1632},           {"attesa_movimento_scaduta", 1834},
      {"leva_freno_moderabile", 2006},    {"visibilita_nebbia", 2162},
      {"distanza_uscita_galleria", 244364}, {"treno_avanti_ricerca", 244396},
      {"altezza_immagine_aggancio", 244900}, {"suono_fondo_codici", 245000},
      {"e444r_corrente_regolazione", 245028}, {"stato_assi", 245136},
      {"e646_combinazione", 245696},      {"avviamento_in_corso", 245752},
      {"Combo_mezzo_di_trazione", 245972},
  };
  for (const Gruppo& g : gruppi) EXPECT_EQ(scostamento_campo(g.primo), g.scostamento) << g.primo;
  EXPECT_EQ(dimensione_fissa_stato_simulazione(), 246072u);
  // The three pictures close the file, each a bound and its bytes.
  const auto& campi = campi_stato_simulazione();
  ASSERT_GE(campi.size(), 3u);
  EXPECT_STREQ(campi[campi.size() - 3].nome, "pixel_aggancio_uscita");
  EXPECT_STREQ(campi[campi.size() - 2].nome, "pixel_aggancio");
  EXPECT_STREQ(campi[campi.size() - 1].nome, "pixel_sfondo");
}

// A distinct value for element k, member m of row i, fit for its type in memory and in the file
// (a fraction only where both keep one).
double valore_prova(size_t i, int32_t k, uint32_t m, const membro_campo& membro) {
  const double base = static_cast<double>((i * 7 + static_cast<size_t>(k) * 3 + m) % 97 + 1);
  if (membro.memoria == tipo_memoria::booleano) return 1;
  return membro.memoria == tipo_memoria::f64 && membro.file == tipo_file::f64 ? base + 0.25 : base;
}

double leggi(const char* p, tipo_memoria t) {
  switch (t) {
    case tipo_memoria::u8:
      return static_cast<uint8_t>(*p);
    case tipo_memoria::i16: {
      int16_t x;
      std::memcpy(&x, p, 2);
      return x;
    }
    case tipo_memoria::i32: {
      int32_t x;
      std::memcpy(&x, p, 4);
      return x;
    }
    case tipo_memoria::booleano:
      return *reinterpret_cast<const bool*>(p) ? 1 : 0;
    case tipo_memoria::f64:
      break;
  }
  double x;
  std::memcpy(&x, p, 8);
  return x;
}

void scrivi(char* p, tipo_memoria t, double v) {
  switch (t) {
    case tipo_memoria::u8:
      *reinterpret_cast<uint8_t*>(p) = static_cast<uint8_t>(v);
      return;
    case tipo_memoria::i16: {
      const auto x = static_cast<int16_t>(v);
      std::memcpy(p, &x, 2);
      return;
    }
    case tipo_memoria::i32: {
      const auto x = static_cast<int32_t>(v);
      std::memcpy(p, &x, 4);
      return;
    }
    case tipo_memoria::booleano:
      *reinterpret_cast<bool*>(p) = v != 0;
      return;
    case tipo_memoria::f64:
      std::memcpy(p, &v, 8);
      return;
  }
}

// Visits every value a family keeps, with its row index, record and member.
template <class F>
void per_ogni_valore(int32_t famiglia, F&& f) {
  const auto& campi = campi_stato_simulazione();
  for (size_t i = 0; i < campi.size(); ++i) {
    const campo_stato_simulazione& c = campi[i];
    if (c.genere != genere_campo::valore) continue;
    char* base = static_cast<char*>(luogo_campo(c, famiglia));
    for (int32_t k = 0; k < c.presenti; ++k)
      for (uint32_t m = 0; m < c.numero_membri; ++m)
        f(c, i, k, m, base + static_cast<size_t>(k) * c.passo + c.membri[m].scostamento);
  }
}

class StatoSimulazioneCorsa : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(carica_testi(cartella_.path() + "/help/testi.dat"), 0u);
    crea_controlli();
    configurazione_treno_inizializza();
  }
  // The traction unit `tipo` chosen in the consist dialog; its family index.
  int32_t scegli_mezzo(const std::string& tipo) {
    platform::ComboBox& mezzi = controlli_configurazione().Combo_mezzo_di_trazione;
    for (int i = 0; i < mezzi.list_count(); ++i)
      if (mezzi.list(i) == tipo) mezzi.set_list_index(i);
    stato_corsa.tipo_mezzo = tipo;
    const voci_mezzo* v = voci_mezzo_attivo();
    return v == nullptr ? -1 : static_cast<int32_t>(v - stato_mezzo.voci.data());
  }

  halvico_test::CartellaProgramma cartella_;
};


// Every value of the family of the run is written and read back where its owner keeps it: set to a
// value of its own, saved, cleared, restored. The values the consist dialog gives (its controls
// are restored and the consist built again from them) are those of the consist, not of the file.
TEST_F(StatoSimulazioneCorsa, EveryValueOfEachFamilyComesBackWhereItsOwnerKeepsIt) {
  for (const char* tipo : {"444R", "646", "TAF"}) {
    SCOPED_TRACE(tipo);
    const int32_t famiglia = scegli_mezzo(tipo);
    ASSERT_GE(famiglia, 0);
    per_ogni_valore(famiglia, [](const campo_stato_simulazione& c, size_t i, int32_t k, uint32_t m, char* p) {
      scrivi(p, c.membri[m].memoria, valore_prova(i, k, m, c.membri[m]));
    });
    StatoPaesaggio& p = stato_paesaggio;
    p.pixel_aggancio_uscita = {1, 2, 3};
    p.pixel_aggancio.clear();
    p.pixel_sfondo.assign(10, 7);
    controlli_form1().zona_estrai.set_enabled(true);
    controlli_form1().zona_inserisci.set_enabled(false);

    // A value named twice in the file holds the later row's value, as memory does now.
    std::vector<double> attesi;
    per_ogni_valore(famiglia, [&](const campo_stato_simulazione& c, size_t, int32_t, uint32_t m, char* q) {
      attesi.push_back(leggi(q, c.membri[m].memoria));
    });
    const std::string dati = codifica_stato_simulazione();
    EXPECT_EQ(dati.size(), 246072u + 4 + 3 + 4 + 0 + 4 + 10);
    EXPECT_EQ(verifica_stato_simulazione(dati), "");
    EXPECT_EQ(tipo_mezzo_stato_simulazione(dati), tipo);

    // The reserved values are zeros.
    size_t scostamento = 0;
    for (const campo_stato_simulazione& c : campi_stato_simulazione()) {
      if (c.genere == genere_campo::immagine) break;
      if (c.genere == genere_campo::riservato) {
        EXPECT_EQ(dati.substr(scostamento, c.byte_riservati), std::string(c.byte_riservati, '\0'));
      }
      scostamento += dimensione_campo(c);
    }

    per_ogni_valore(famiglia, [](const campo_stato_simulazione& c, size_t, int32_t, uint32_t m, char* p) {
      scrivi(p, c.membri[m].memoria, 0);
    });
    p.pixel_aggancio_uscita.clear();
    p.pixel_aggancio.assign(5, 1);
    p.pixel_sfondo.clear();
    controlli_form1().zona_estrai.set_enabled(false);
    controlli_form1().zona_inserisci.set_enabled(true);

    applica_stato_simulazione(dati);

    std::vector<std::string> diversi;
    size_t indice = 0;
    per_ogni_valore(famiglia, [&](const campo_stato_simulazione& c, size_t, int32_t, uint32_t m, char* q) {
      // A copy of what a lamp of the cab showed is not read back: the value in memory stays.
      if (c.copia_disegno) {
        ++indice;
        EXPECT_EQ(leggi(q, c.membri[m].memoria), 0) << c.nome;
        return;
      }
      if (leggi(q, c.membri[m].memoria) != attesi[indice++] &&
          std::find(diversi.begin(), diversi.end(), c.nome) == diversi.end())
        diversi.emplace_back(c.nome);
    });
    // Only values of the consist, built again from the restored dialog, may differ.
    const std::vector<std::string> del_convoglio = {
        "percentuale_massa_frenata",  "volume_condotta",           "aria_condotta",
        "volume_condotta_principale", "aria_condotta_principale",  "pressione_condotta_principale",
        "volume_serbatoio_ausiliario", "aria_serbatoio_ausiliario", "pressione_serbatoio_ausiliario",
        "opzione_condotta_principale", "modalita_porte",           "servizio_viaggiatori",
        "quota_massa_frenata_ceppi",  "rapidita_freno_convoglio"};
    for (const std::string& nome : diversi)
      EXPECT_NE(std::find(del_convoglio.begin(), del_convoglio.end(), nome), del_convoglio.end()) << nome;
    EXPECT_EQ(p.pixel_aggancio_uscita, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(p.pixel_aggancio.empty());
    EXPECT_EQ(p.pixel_sfondo, std::vector<uint8_t>(10, 7));
    EXPECT_TRUE(controlli_form1().zona_estrai.enabled());
    EXPECT_FALSE(controlli_form1().zona_inserisci.enabled());
  }
}

// The value kept in a family's own place of one family is left alone when another family's run is
// restored: each family's values go to that family's owner.
TEST_F(StatoSimulazioneCorsa, AFamilysOwnValueGoesToThatFamilyAlone) {
  const int32_t e646 = scegli_mezzo("646");
  const auto& campi = campi_stato_simulazione();
  const campo_stato_simulazione* passo = nullptr;
  for (const campo_stato_simulazione& c : campi)
    if (std::strcmp(c.nome, "passo_indebolimento") == 0) passo = &c;
  ASSERT_NE(passo, nullptr);
  auto* del_646 = static_cast<int32_t*>(luogo_campo(*passo, e646));
  auto* altro = static_cast<int32_t*>(luogo_campo(*passo, -1));
  ASSERT_NE(del_646, altro);
  *del_646 = 4;
  *altro = 2;
  const std::string dati = codifica_stato_simulazione();
  *del_646 = 0;
  applica_stato_simulazione(dati);
  EXPECT_EQ(*del_646, 4);
  EXPECT_EQ(*altro, 2);
}

// The dialog's settings: an option index of 6 selects none, a list index beyond the rebuilt list
// selects its last entry (the traction unit's list too), and the three passenger-service boxes all
// end with the value of the last one read.
TEST_F(StatoSimulazioneCorsa, DialogSettingsAreRestoredWithinTheirLists) {
  scegli_mezzo("642");
  ControlliConfigurazione& cc = controlli_configurazione();
  const std::string buono = codifica_stato_simulazione();
  auto con = [&](const char* nome, int32_t valore) {
    std::string d = buono;
    const int64_t s = scostamento_campo(nome);
    EXPECT_GE(s, 0) << nome;
    platform::RecordWriter w;
    w.i32(valore);
    d.replace(static_cast<size_t>(s), 4, w.data());
    return d;
  };
  for (auto& o : cc.Option1) o.set_value(false);
  cc.Option1[2].set_value(true);
  applica_stato_simulazione(con("Option1", 6));
  EXPECT_TRUE(cc.Option1[2].value()) << "no option is set";

  applica_stato_simulazione(con("Combo3(2)", 999));
  ASSERT_GT(cc.Combo3[2].list_count(), 0);
  EXPECT_EQ(cc.Combo3[2].list_index(), cc.Combo3[2].list_count() - 1);

  // The three boxes, each stored apart: the last one set wins, as its handler copies it.
  std::string d = con("Check3(0)", 1);
  {
    platform::RecordWriter w;
    w.i32(0);
    d.replace(static_cast<size_t>(scostamento_campo("Check3(2)")), 4, w.data());
  }
  applica_stato_simulazione(d);
  EXPECT_EQ(cc.Check3[0].value(), 0);
  EXPECT_EQ(cc.Check3[1].value(), 0);
  EXPECT_EQ(cc.Check3[2].value(), 0);
  // A recorder not recording: its extract item off, its insert item on.
  applica_stato_simulazione(con("zona_estrai", 0));
  EXPECT_FALSE(controlli_form1().zona_estrai.enabled());
  EXPECT_TRUE(controlli_form1().zona_inserisci.enabled());
}

// A file is checked whole before anything of it is used.
TEST_F(StatoSimulazioneCorsa, DamagedFilesAreToldApart) {
  scegli_mezzo("444R");
  stato_paesaggio.pixel_sfondo.assign(8, 3);
  const std::string buono = codifica_stato_simulazione();
  const size_t fissa = dimensione_fissa_stato_simulazione();
  auto limite = [&](size_t quale, int32_t n) {
    // The bound of picture `quale` (0, 1, 2), the two before it empty.
    std::string d = buono.substr(0, fissa);
    platform::RecordWriter w;
    for (size_t i = 0; i < 3; ++i) w.i32(i == quale ? n : -1);
    return d + w.data();
  };
  struct Caso {
    const char* come;
    std::string dati;
  };
  const Caso casi[] = {
      {"empty", ""},
      {"cut inside the values", buono.substr(0, 1000)},
      {"cut before the pictures", buono.substr(0, fissa)},
      {"a bound past the end", limite(2, 100)},
      {"a bound below -1", limite(0, -5)},
      {"the largest bound", limite(1, 0x7fffffff)},
      {"bytes after the last picture", buono + "x"},
  };
  EXPECT_EQ(verifica_stato_simulazione(buono), "");
  for (const Caso& c : casi) EXPECT_NE(verifica_stato_simulazione(c.dati), "") << c.come;
}

// A time the monotonic clock stamped (the E.444R fans' last demand) is within its domain however
// far that clock has counted on, "never" too; a stamp that is not a number is not.
TEST_F(StatoSimulazioneCorsa, AStampOfTheMonotonicClockIsWithinItsDomainHoweverFarOn) {
  scegli_mezzo("444R");
  const double lunghezza = 7000;
  for (const double ora : {-1000.0, 0.0, 40.0, 3e8, 1e12}) {
    const std::string d = halvico_test::stato_con_valore(codifica_stato_simulazione(), "e444r_ora_ventilatori", ora);
    EXPECT_EQ(verifica_valori_stato_simulazione(d, lunghezza), "") << ora;
  }
  const std::string d =
      halvico_test::stato_con_valore(codifica_stato_simulazione(), "e444r_ora_ventilatori", std::nan(""));
  EXPECT_NE(verifica_valori_stato_simulazione(d, lunghezza).find("e444r_ora_ventilatori"), std::string::npos);
}

}  // namespace
