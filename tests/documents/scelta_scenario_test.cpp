// The scenario chooser of the File menu: it lists the scenario files of "\scenari", and confirming
// a name (button or double click) asks the main loop for that scenario; confirming nothing or
// cancelling closes it and gives the menus back. In the running program the choice of the review
// line takes the run from the demo line to Rassegna.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "documents/scelta_scenario.h"
#include "documents/stato_documenti.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/timer.h"
#include "shell/avvio.h"
#include "base/form1_controlli.h"
#include "shell/crea_controlli.h"
#include "shell/input.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/cartella_programma.h"
#include "support/scripted_boxes.h"

namespace {

namespace fs = std::filesystem;

// The index of `nome` in the chooser's list, -1 when it is not listed.
int riga_di(const std::string& nome) {
  const platform::FileListBox& lista = controlli_form1().File1;
  for (int i = 0; i < lista.list_count(); ++i)
    if (lista.list(i) == nome) return i;
  return -1;
}

// The menus the chooser turns off and on.
std::vector<bool> menu_abilitati() {
  ControlliForm1& f = controlli_form1();
  return {f.file_.enabled(), f.opzioni_.enabled(), f.treno_.enabled(), f.documenti_.enabled(),
          f.informazioni_.enabled()};
}

const std::vector<bool> tutti_abilitati(5, true), tutti_disabilitati(5, false);

class SceltaScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(carica_testi(cartella_.path() + "/help/testi.dat"), 0u);
    crea_controlli();
    for (const char* nome : {"Rassegna_2117.si3", "Vecchia_1.sim", "Rassegna_2117.da3",
                             "Rassegna_linea.da3", "Rassegna_2117_note.txt"})
      cartella_.write(std::string("scenari/") + nome, "x");
    ControlliForm1& f = controlli_form1();
    menu_prima_ = menu_abilitati();
    stampa_prima_ = f.stampa_.enabled();
    pausa_prima_ = f.pausa_.visible();
    continua_prima_ = f.continua_.visible();
    pausa_abilitata_ = f.pausa_.enabled();
    vista_prima_ = f.Picture2.visible();
    continua_abilitata_ = f.continua_.enabled();
    stato_corsa.nome_percorso = "Prato_Vaiano";
    stato_corsa.nome_treno = "544";
  }
  void TearDown() override {
    ControlliForm1& f = controlli_form1();
    f.Frame1.set_visible(false);
    f.Frame1.set_caption("");
    f.Label7.set_caption("");
    f.File1.set_path("");
    std::vector<platform::MenuItem*> menu = {&f.file_, &f.opzioni_, &f.treno_, &f.documenti_,
                                             &f.informazioni_};
    for (size_t i = 0; i < menu.size(); ++i) menu[i]->set_enabled(menu_prima_[i]);
    f.stampa_.set_enabled(stampa_prima_);
    f.pausa_.set_visible(pausa_prima_);
    f.continua_.set_visible(continua_prima_);
    f.pausa_.set_enabled(pausa_abilitata_);
    f.continua_.set_enabled(continua_abilitata_);
    f.Picture2.set_visible(vista_prima_);
  }

  halvico_test::CartellaProgramma cartella_;
  std::vector<bool> menu_prima_;
  bool stampa_prima_ = false, pausa_prima_ = false, continua_prima_ = false;
  bool pausa_abilitata_ = false, continua_abilitata_ = false, vista_prima_ = false;
};

TEST_F(SceltaScenario, OpensOnTheScenarioFilesBothFormsAndNothingElse) {
  ControlliForm1& f = controlli_form1();
  stato_documenti.zona_modo = 2;  // the chart archive was browsed before
  f.scegli_percorso_treno.click();
  EXPECT_EQ(stato_documenti.zona_modo, 0);
  EXPECT_TRUE(f.Frame1.visible());
  EXPECT_EQ(f.Frame1.caption(), testo(530));
  EXPECT_EQ(menu_abilitati(), tutti_disabilitati);
  std::vector<std::string> nomi;
  for (int i = 0; i < f.File1.list_count(); ++i) nomi.push_back(f.File1.list(i));
  EXPECT_EQ(nomi, (std::vector<std::string>{"Prato_Vaiano_2315.si3", "Prato_Vaiano_544.si3", "Prato_Vaiano_546.si3",
                                            "Prato_Vaiano_548.si3", "Rassegna_2117.si3", "Vecchia_1.sim"}));
  EXPECT_EQ(f.File1.file_name(), "");
  EXPECT_EQ(f.Label7.caption(), "");
  // A name clicked in the list shows under it.
  f.File1.user_click(riga_di("Vecchia_1.sim"));
  EXPECT_EQ(f.Label7.caption(), "Vecchia_1.sim");
}

TEST_F(SceltaScenario, ConfirmingNothingClosesAndGivesTheMenusBackTheRunGoesOn) {
  ControlliForm1& f = controlli_form1();
  f.scegli_percorso_treno.click();
  f.Command4.click();
  EXPECT_FALSE(f.Frame1.visible());
  EXPECT_EQ(menu_abilitati(), tutti_abilitati);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 0);
  EXPECT_EQ(stato_corsa.richiesta_carica_scenario, 0);
  EXPECT_EQ(stato_corsa.nome_percorso, "Prato_Vaiano");
  EXPECT_EQ(stato_corsa.nome_treno, "544");
}

// The confirm button and a double click both ask for the chosen scenario at once and cancel a
// pending restore of a saved run; the menus stay off until the load.
TEST_F(SceltaScenario, ConfirmingANameAsksTheMainLoopForThatScenario) {
  struct Caso {
    const char* come;
    const char* nome;
    bool doppio_clic;
    const char* percorso;
    const char* treno;
  };
  for (const Caso& c : {Caso{"button", "Rassegna_2117.si3", false, "Rassegna", "2117"},
                        Caso{"double click", "Vecchia_1.sim", true, "Vecchia", "1"}}) {
    SCOPED_TRACE(c.come);
    ControlliForm1& f = controlli_form1();
    stato_corsa.fine_ciclo_guida = 0;
    stato_corsa.richiesta_carica_scenario = 0;
    stato_corsa.richiesta_scenario_salvato = -1;  // a saved run was about to be restored
    f.scegli_percorso_treno.click();
    const int riga = riga_di(c.nome);
    ASSERT_GE(riga, 0);
    if (c.doppio_clic) {
      f.File1.user_double_click(riga);
    } else {
      f.File1.user_click(riga);
      f.Command4.click();
    }
    EXPECT_FALSE(f.Frame1.visible());
    EXPECT_EQ(stato_corsa.nome_percorso, c.percorso);
    EXPECT_EQ(stato_corsa.nome_treno, c.treno);
    EXPECT_EQ(stato_corsa.richiesta_carica_scenario, -1);
    EXPECT_EQ(stato_corsa.richiesta_scenario_salvato, 0);
    EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
    EXPECT_EQ(menu_abilitati(), tutti_disabilitati);
  }
}

TEST_F(SceltaScenario, EscCancelsWithoutAChoice) {
  ControlliForm1& f = controlli_form1();
  f.scegli_percorso_treno.click();
  f.File1.user_click(riga_di("Rassegna_2117.si3"));
  EXPECT_EQ(chiudi_finestre(), 1);
  EXPECT_FALSE(f.Frame1.visible());
  EXPECT_EQ(menu_abilitati(), tutti_abilitati);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 0);
  EXPECT_EQ(stato_corsa.nome_percorso, "Prato_Vaiano");
}

// A name that is not "line_scenario.ext" is refused with the end-of-run question; the names stay,
// so the load asked for is the current scenario again.
TEST_F(SceltaScenario, ANameWithoutLineAndScenarioReloadsTheCurrentScenario) {
  halvico_test::ScriptedBoxes riquadri;
  riquadri.answer(platform::kBoxYes);  // go on
  cartella_.write("scenari/Senzanome.si3", "x");
  ControlliForm1& f = controlli_form1();
  f.scegli_percorso_treno.click();
  f.File1.user_double_click(riga_di("Senzanome.si3"));
  ASSERT_EQ(riquadri.shown().size(), 1u);
  EXPECT_EQ(riquadri.shown()[0].text.rfind(testo(66), 0), 0u);
  EXPECT_EQ(stato_corsa.nome_percorso, "Prato_Vaiano");
  EXPECT_EQ(stato_corsa.nome_treno, "544");
  EXPECT_EQ(stato_corsa.richiesta_carica_scenario, -1);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
}

// Opened by the chart archive (zona_modo above 0), the confirmation shows the chosen chart from
// "\Zone" and loads nothing.
TEST_F(SceltaScenario, InTheChartArchiveConfirmingShowsTheChart) {
  ControlliForm1& f = controlli_form1();
  halvico_test::ScriptedBoxes riquadri;
  const fs::path grafico = fs::path(cartella_.path()) / "Zone" / "grafico.bmp";
  fs::create_directories(grafico.parent_path());
  QImage immagine(300, 200, QImage::Format_RGB32);
  immagine.fill(Qt::white);
  ASSERT_TRUE(immagine.save(QString::fromStdString(grafico.string()), "BMP"));
  f.zona_archivio.click();
  EXPECT_EQ(stato_documenti.zona_modo, 2);
  ASSERT_EQ(riga_di("grafico.bmp"), 0);
  f.File1.user_double_click(0);
  EXPECT_TRUE(riquadri.shown().empty());
  EXPECT_TRUE(f.Picture12.visible());
  EXPECT_EQ(f.Label1.caption(), "  grafico.bmp  ");
  EXPECT_EQ(f.Image1.width(), 300);
  EXPECT_EQ(stato_corsa.richiesta_carica_scenario, 0);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 0);
  EXPECT_EQ(stato_corsa.nome_percorso, "Prato_Vaiano");
  EXPECT_FALSE(f.Frame1.visible());
  f.Command19.click();
  EXPECT_FALSE(f.Picture12.visible());
}

std::string leggi(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The running program: the run on the demo line goes on until the driver chooses the review line in
// the File menu; the main loop then loads Rassegna / 2117 and the E.444R's run starts at its first
// station.
TEST(SceltaScenarioCorsa, ChoosingTheReviewLineStartsItsRun) {
  halvico_test::CartellaProgramma cartella;
  for (const auto& file : fs::directory_iterator(fs::path(HALVICO_PROGRAM_DIR) / "scenari")) {
    const std::string nome = file.path().filename().string();
    if (file.is_regular_file() && nome.rfind("Rassegna_", 0) == 0)
      cartella.write("scenari/" + nome, leggi(file.path()));
  }
  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxYes, ""};
  });

  ControlliForm1& f = controlli_form1();
  const bool vista_prima = f.Picture2.visible();
  const bool finestra_prima = platform::form1().visible();
  int visti_demo = 0, visti_rassegna = 0;
  bool scelto = false, controllato = false;
  platform::Timer utente("utente");
  utente.set_interval(20);
  utente.on_timer = [&] {
    StatoCorsa& s = stato_corsa;
    ControlliForm1& f = controlli_form1();
    if (s.tipo_mezzo != "444R" || s.fine_ciclo_guida == 1) return;
    if (!scelto) {
      if (s.nome_percorso != "Prato_Vaiano" || ++visti_demo < 10) return;
      ASSERT_TRUE(f.scegli_percorso_treno.enabled());
      f.scegli_percorso_treno.click();
      ASSERT_TRUE(f.Frame1.visible());
      const int riga = riga_di("Rassegna_2117.si3");
      ASSERT_GE(riga, 0);
      f.File1.user_click(riga);
      EXPECT_EQ(f.Label7.caption(), "Rassegna_2117.si3");
      f.Command4.click();
      scelto = true;
      return;
    }
    if (s.nome_percorso != "Rassegna" || ++visti_rassegna < 10) return;
    EXPECT_EQ(stato_linea.scenario.nome_linea, "Rassegna");
    EXPECT_EQ(stato_linea.scenario.nome_scenario, "2117");
    EXPECT_EQ(s.stazione_corrente, 1);
    EXPECT_EQ(stato_linea.scenario.stazioni[1].nome, "Borgo Castellano");
    EXPECT_TRUE(f.file_.enabled()) << "the load gives the menus back";
    EXPECT_FALSE(f.Frame1.visible());
    controllato = true;
    s.fine_ciclo_guida = 1;
    s.tipo_mezzo.clear();
  };
  utente.set_enabled(true);
  avvio_programma();
  int passaggi = 0;
  while (passo_ciclo_principale()) ++passaggi;
  utente.set_enabled(false);
  EXPECT_TRUE(scelto) << "the demo run never got going";
  EXPECT_TRUE(controllato) << "the review line's run never got going";
  EXPECT_EQ(passaggi, 2) << "one pass for each scenario";
  f.Frame1.set_caption("");
  f.Label7.set_caption("");
  f.File1.set_path("");
  f.Picture2.set_visible(vista_prima);
  platform::form1().set_visible(finestra_prima);
}

}  // namespace
