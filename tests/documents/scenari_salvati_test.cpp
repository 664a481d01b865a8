// The three saved runs: the files of a slot, the questions and messages of saving and opening, and
// opening a damaged slot, which is refused before the run is left.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/configurazione_treno.h"
#include "consist/controlli_configurazione.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/file_scenario.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/records.h"
#include "shell/crea_controlli.h"
#include "support/cartella_programma.h"
#include "support/scripted_boxes.h"
#include "support/stato_prova.h"
#include "vehicles/campi_stato_simulazione.h"

namespace {

namespace fs = std::filesystem;

TEST(FileScenariSalvati, SlotFilesAreNamedByFileAndSlot) {
  stato_corsa.cartella_programma = "C:\\H";
  struct Caso {
    int32_t file, slot;
    const char* percorso;
  };
  for (const Caso& c : {Caso{1, 0, "C:\\H\\scenari\\sim10.dat"}, Caso{6, 0, "C:\\H\\scenari\\sim60.dat"},
                        Caso{1, 2, "C:\\H\\scenari\\sim12.dat"}, Caso{4, 1, "C:\\H\\scenari\\sim41.dat"},
                        Caso{6, 2, "C:\\H\\scenari\\sim62.dat"}})
    EXPECT_EQ(percorso_file_slot(c.file, c.slot), c.percorso);
}

class ScenariSalvati : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(carica_testi(cartella_.path() + "/help/testi.dat"), 0u);
    crea_controlli();
    configurazione_treno_inizializza();
    ASSERT_EQ(leggi_file_percorso("Prato_Vaiano", "544"), 0);
    platform::ComboBox& mezzi = controlli_configurazione().Combo_mezzo_di_trazione;
    for (int i = 0; i < mezzi.list_count(); ++i)
      if (mezzi.list(i) == "444R") mezzi.set_list_index(i);
    stato_corsa.tipo_mezzo = "444R";
    stato_corsa.orologio = 30000;
    stato_corsa.posizione_treno = 1234.5;
    stato_documenti.documenti_treno[0] = "Prato_Vaiano_544_orario";
  }
  std::string file_slot(int32_t file, int32_t k) const {
    return "scenari/sim" + std::to_string(file) + std::to_string(k) + ".dat";
  }
  // Slot k saved, every box answered yes.
  void salva(int k) {
    riquadri_.answer(platform::kBoxYes);
    controlli_form1().salva[static_cast<size_t>(k)].click();
  }
  // The flags and values a refused opening must leave alone.
  struct Corsa {
    int32_t fine, richiesta_salvato, richiesta_carica;
    double orologio, posizione;
    std::string linea;
    bool operator==(const Corsa&) const = default;
  };
  static Corsa corsa() {
    return {stato_corsa.fine_ciclo_guida, stato_corsa.richiesta_scenario_salvato,
            stato_corsa.richiesta_carica_scenario, stato_corsa.orologio, stato_corsa.posizione_treno,
            stato_linea.scenario.nome_linea};
  }

  halvico_test::CartellaProgramma cartella_;
  halvico_test::ScriptedBoxes riquadri_;
};

TEST_F(ScenariSalvati, TheFirstItemWritesSlotZerosFilesAndNoChartWhileTheRecorderStands) {
  salva(0);
  for (int file : {1, 2, 3, 4, 6}) EXPECT_TRUE(cartella_.exists(file_slot(file, 0))) << file;
  EXPECT_FALSE(cartella_.exists(file_slot(5, 0))) << "the recorder was not recording";
  EXPECT_FALSE(cartella_.exists(file_slot(1, 1)));
  ASSERT_GE(riquadri_.shown().size(), 1u);
  EXPECT_EQ(riquadri_.shown()[0].text, testo(54));
  EXPECT_EQ(riquadri_.shown()[0].title, testo(0));
  EXPECT_EQ(riquadri_.shown()[0].default_button, platform::kBoxNo);
  EXPECT_EQ(stato_documenti.scenario_salvato_numero, 0);
  // The files are those of the run: the scenario as its own file has it, the documents listed.
  EXPECT_EQ(cartella_.read(file_slot(1, 0)), codifica_scenario(stato_linea.scenario));
  EXPECT_EQ(cartella_.read(file_slot(2, 0)), cartella_.read("scenari/Prato_Vaiano_linea.da3"));
  EXPECT_EQ(cartella_.read(file_slot(4, 0)).size(), codifica_stato_simulazione().size());
  // No file is left under another name beside them.
  for (const auto& e : fs::directory_iterator(cartella_.path() + "/scenari"))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(ScenariSalvati, AnsweringNoWritesNothingAndOpensNothing) {
  riquadri_.answer(platform::kBoxNo);
  controlli_form1().salva[1].click();
  EXPECT_FALSE(cartella_.exists(file_slot(1, 1)));
  salva(1);
  const Corsa prima = corsa();
  riquadri_.answer(platform::kBoxNo);
  controlli_form1().apri[1].click();
  EXPECT_EQ(corsa(), prima);
  EXPECT_EQ(riquadri_.shown().back().text, testo(16));
}

TEST_F(ScenariSalvati, OpeningASlotNeverSavedSaysSoAndChangesNothing) {
  const Corsa prima = corsa();
  riquadri_.answer(platform::kBoxYes);
  controlli_form1().apri[2].click();
  ASSERT_EQ(riquadri_.shown().size(), 2u);
  EXPECT_EQ(riquadri_.shown()[1].text, testo(18));
  EXPECT_EQ(riquadri_.shown()[1].title, testo(0));
  EXPECT_EQ(corsa(), prima);
  EXPECT_TRUE(controlli_form1().file_.enabled());
}

TEST_F(ScenariSalvati, OpeningASavedSlotLeavesTheRunForItsRestore) {
  salva(2);
  riquadri_.answer(platform::kBoxYes);
  controlli_form1().apri[2].click();
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
  EXPECT_EQ(stato_corsa.richiesta_scenario_salvato, -1);
  EXPECT_EQ(stato_corsa.richiesta_carica_scenario, 0);
  EXPECT_EQ(stato_documenti.scenario_salvato_numero, 2);
  EXPECT_EQ(stato_documenti.slot_in_apertura.numero, 2);
}

// Opening while the recorder records offers its chart first, as leaving a run does otherwise.
TEST_F(ScenariSalvati, OpeningWhileRecordingOffersTheChartFirst) {
  salva(1);
  controlli_form1().zona_estrai.set_enabled(true);
  controlli_form1().zona_inserisci.set_enabled(false);
  riquadri_.answer(platform::kBoxYes);
  riquadri_.answer(platform::kBoxNo);  // the chart is not wanted
  controlli_form1().apri[1].click();
  ASSERT_GE(riquadri_.shown().size(), 2u);
  EXPECT_EQ(riquadri_.shown().back().text, testo(558));
  EXPECT_EQ(stato_corsa.richiesta_scenario_salvato, -1);
}

// A damaged file of the slot is refused with a message naming it; the run goes on as it was and the
// slot's files stay as they are.
TEST_F(ScenariSalvati, ADamagedSlotIsRefusedNamingItsFileAndTheRunGoesOn) {
  salva(0);
  const std::string buoni[7] = {"",
                                cartella_.read(file_slot(1, 0)),
                                cartella_.read(file_slot(2, 0)),
                                cartella_.read(file_slot(3, 0)),
                                cartella_.read(file_slot(4, 0)),
                                "",
                                cartella_.read(file_slot(6, 0))};
  auto i32 = [](int32_t v) {
    platform::RecordWriter w;
    w.i32(v);
    return w.take();
  };
  auto con_valore = [&](int file, int64_t scostamento, int32_t v) {
    std::string d = buoni[file];
    d.replace(static_cast<size_t>(scostamento), 4, i32(v));
    return d;
  };
  // The route length sits after the record's fixed part; found by changing it and reading back.
  auto con_lunghezza = [&](int32_t lunghezza) {
    record_scenario s = stato_linea.scenario;
    s.lunghezza_linea = lunghezza;
    return codifica_scenario(s);
  };
  const size_t fissa = dimensione_fissa_stato_simulazione();
  auto con_campo = [&](const char* nome, double x) { return halvico_test::stato_con_valore(buoni[4], nome, x); };
  struct Caso {
    const char* come;
    int file;
    std::string dati;
    int testo_atteso = 580;
    // What the message names besides the file: the value, or the reason in the system's letters.
    const char* campo = "";
  };
  const std::vector<Caso> casi = {
      {"scenario cut short", 1, buoni[1].substr(0, buoni[1].size() / 2)},
      {"scenario with bytes after it", 1, buoni[1] + "zz"},
      {"route length negative", 1, con_lunghezza(-1)},
      {"route length too long", 1, con_lunghezza(2000000)},
      {"track points cut short", 2, buoni[2].substr(0, buoni[2].size() - 16)},
      {"track points too many", 2, buoni[2] + std::string(16, '\0')},
      {"sections cut short", 3, buoni[3].substr(0, 100)},
      {"run state cut short", 4, buoni[4].substr(0, fissa - 1)},
      {"picture bound past the end", 4, con_valore(4, static_cast<int64_t>(fissa), 1 << 30)},
      {"picture bound negative", 4, con_valore(4, static_cast<int64_t>(fissa), -7)},
      {"traction unit outside the list", 4,
       con_valore(4, scostamento_campo("Combo_mezzo_di_trazione"), 57), 582},
      {"the cab scrolled beyond its largest scroll", 4, con_campo("scorrimento_cabina", 5000), 580,
       "scorrimento_cabina (5000) \xE8 fuori dal suo campo"},
      {"a star count beyond its table", 4, con_campo("numero_stelle", 2147483647), 580,
       "numero_stelle"},
      {"the train far beyond the line", 4, con_campo("posizione_treno", 1e300), 580,
       "posizione_treno"},
      {"a speed that is not a number", 4, con_campo("velocita_treno", std::nan("")), 580,
       "velocita_treno"},
      {"a switch beyond the states its readers add up", 4, con_campo("interruttore_t1", 2000000000), 580,
       "interruttore_t1"},
      {"a clock before the day", 4, con_campo("orologio", -1), 580, "orologio"},
      {"a notch beyond the controller", 4, con_campo("posizione_combinatore", 1000), 580,
       "posizione_combinatore"},
      {"document list cut short", 6, buoni[6].substr(0, buoni[6].size() - 1), 580,
       "l'elenco dei documenti \xE8 danneggiato"},
      {"document length past the end", 6, i32(0x7fff) + buoni[6], 580,
       "l'elenco dei documenti \xE8 danneggiato"},
      {"document name leading out", 6,
       [] {
         platform::RecordWriter w;
         w.vb_string("..\\..\\fuori");
         for (int i = 1; i < 60; ++i) w.vb_string("");
         return w.take();
       }()},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.come);
    // Written as a save writes them: the slot's marker records the damaged file as its own.
    std::array<std::string, 6> file;
    for (int f : {1, 2, 3, 4, 6}) file[static_cast<size_t>(f - 1)] = f == c.file ? c.dati : buoni[f];
    std::string non_scritto;
    ASSERT_TRUE(scrivi_slot_salvato(0, file, false, non_scritto)) << non_scritto;
    const Corsa prima = corsa();
    const record_scenario scenario = stato_linea.scenario;
    platform::clear_shown_boxes();
    riquadri_.answer(platform::kBoxYes);
    controlli_form1().apri[0].click();
    ASSERT_EQ(riquadri_.shown().size(), 2u);
    const std::string& messaggio = riquadri_.shown()[1].text;
    EXPECT_EQ(messaggio.rfind(testo(c.testo_atteso), 0), 0u) << messaggio;
    EXPECT_NE(messaggio.find(cartella_.path() + "/" + file_slot(c.file, 0)), std::string::npos) << messaggio;
    EXPECT_NE(messaggio.find(c.campo), std::string::npos) << messaggio;
    EXPECT_EQ(corsa(), prima);
    EXPECT_EQ(codifica_scenario(stato_linea.scenario), codifica_scenario(scenario));
    EXPECT_EQ(stato_documenti.slot_in_apertura.numero, -1);
    EXPECT_EQ(cartella_.read(file_slot(c.file, 0)), c.dati) << "the file is left as it is";
  }
}

// A save that cannot write one of its files leaves the slot as the earlier save wrote it and says
// so, naming the file it could not write; the slot opens as that save.
TEST_F(ScenariSalvati, ASaveCutShortLeavesTheSlotsEarlierFilesWhole) {
  salva(1);
  std::string prima[7];
  for (int f : {1, 2, 3, 4, 6}) prima[f] = cartella_.read(file_slot(f, 1));
  // The section file cannot be set aside: its name is taken by a folder that holds a file.
  cartella_.write("scenari/sim31.nuovo/x", "");
  stato_corsa.orologio = 40000;
  stato_corsa.posizione_treno = 2000;
  salva(1);
  for (int f : {1, 2, 3, 4, 6}) EXPECT_EQ(cartella_.read(file_slot(f, 1)), prima[f]) << f;
  const std::string atteso = testo(584) + "\r\n" + cartella_.path() +
                             "/scenari/sim31.nuovo\r\nal suo posto c'\xE8 una cartella";
  bool detto = false;
  for (const auto& r : riquadri_.shown()) detto = detto || r.text == atteso;
  EXPECT_TRUE(detto) << riquadri_.shown().back().text;
  slot_salvato slot;
  std::string errore;
  ASSERT_TRUE(leggi_slot_salvato(1, slot, errore)) << errore;
  EXPECT_EQ(slot.file[3], prima[4]);
}

// A slot whose files are not those its marker records (one of them from another save, or the run
// state of an E.646's run beside the E.444R scenario's files) is refused at opening with a message
// naming that file, and the run goes on.
TEST_F(ScenariSalvati, ASlotOfMixedSavesIsRefusedNamingTheFile) {
  salva(0);
  const std::string stato_vecchio = cartella_.read(file_slot(4, 0));
  const std::string documenti_vecchi = cartella_.read(file_slot(6, 0));
  platform::ComboBox& mezzi = controlli_configurazione().Combo_mezzo_di_trazione;
  const int questo = mezzi.list_index();
  for (int i = 0; i < mezzi.list_count(); ++i)
    if (mezzi.list(i) == "646") mezzi.set_list_index(i);
  ASSERT_EQ(mezzi.list(mezzi.list_index()), "646");
  const std::string stato_e646 = codifica_stato_simulazione();
  mezzi.set_list_index(questo);
  stato_corsa.orologio = 31000;
  stato_documenti.documenti_treno[0] = "Prato_Vaiano_544_altro";
  salva(0);
  struct Caso {
    int file;
    const std::string& dati;
  };
  for (const Caso& c : {Caso{4, stato_vecchio}, Caso{6, documenti_vecchi}, Caso{4, stato_e646}}) {
    const int f = c.file;
    SCOPED_TRACE(f);
    const std::string nuovo = cartella_.read(file_slot(f, 0));
    cartella_.write(file_slot(f, 0), c.dati);
    const Corsa prima = corsa();
    platform::clear_shown_boxes();
    riquadri_.answer(platform::kBoxYes);
    controlli_form1().apri[0].click();
    ASSERT_EQ(riquadri_.shown().size(), 2u);
    EXPECT_EQ(riquadri_.shown()[1].text, testo(594) + "\r\n" + cartella_.path() + "/" + file_slot(f, 0));
    EXPECT_EQ(corsa(), prima);
    cartella_.write(file_slot(f, 0), nuovo);
  }
  // Put back, the slot opens.
  slot_salvato slot;
  std::string errore;
  EXPECT_TRUE(leggi_slot_salvato(0, slot, errore)) << errore;
}

}  // namespace
