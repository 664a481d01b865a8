// The road of keys and mouse events: forwarding to the vehicle by type, the shell's own commands,
// Escape, the page keys, the hidden developer sequence and the closing of the overlay windows.
#include "shell/input.h"

#include <gtest/gtest.h>

#include "platform/boxes.h"
#include "platform/clock.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "shell/crea_controlli.h"
#include "base/tasti.h"
#include "base/testi.h"
#include "support/cartella_programma.h"
#include "vehicles/stato_mezzo.h"
#include "documents/stato_documenti.h"
#include "support/mezzo_prova.h"

namespace {

using halvico_test::CartellaProgramma;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(cartella_.path() + "/help/testi.dat");
    crea_controlli();
    stato_corsa.tipo_mezzo = "444R";
    ControlliForm1& f = controlli_form1();
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&f.Text1, &f.RichTextBox1, &f.Picture12,
                                                   &f.Picture11, &f.Frame1, &f.Frame5, &f.VScroll1})
      c->set_visible(false);
    // The shell's commands on F1 to F10, the pause also on the Pause key.
    ASSERT_TRUE(
        leggi_tasti("\"(1)\",0,112\r\n\"(1)\",0,19\r\n\"(2)\",0,113\r\n\"(3)\",0,114\r\n"
                    "\"(4)\",0,115\r\n\"(5)\",0,116\r\n\"(6)\",0,117\r\n\"(7)\",0,118\r\n"
                    "\"(8)\",0,119\r\n\"(9)\",0,120\r\n\"(10)\",0,121\r\n"));
  }
  void TearDown() override {
    platform::set_box_responder({});
    // The controls outlive the test: the overlay windows go back to hidden.
    ControlliForm1& f = controlli_form1();
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&f.Text1, &f.RichTextBox1, &f.Picture12,
                                                   &f.Picture11, &f.Frame1, &f.Frame5, &f.VScroll1})
      c->set_visible(false);
  }

  // Answers every box with `risposta` and counts them.
  void rispondi(int risposta) {
    platform::set_box_responder([this, risposta](const platform::BoxRecord& r) {
      domande_.push_back(r.text);
      return platform::BoxAnswer{risposta, ""};
    });
  }

  CartellaProgramma cartella_;
  std::vector<std::string> domande_;
  std::vector<halvico_test::EventoRicevuto>& eventi_ = halvico_test::installa_mezzi_di_prova();
};

TEST_F(InputTest, KeysAndMouseReachTheVehicleOfTheTypeUnchanged) {
  struct Caso {
    const char* tipo;
    const char* mezzo;  // "" when nothing is forwarded
  };
  const Caso casi[] = {{"444R", "444R"}, {"646", "646"}, {"TAF", "TAF"},
                       {"642", "TAF"},   {"506", ""},    {"", ""}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tipo);
    eventi_.clear();
    stato_corsa.tipo_mezzo = c.tipo;
    Form_KeyDown(65, 5);
    Form_KeyUp(65, 1);
    Form_MouseDown(2, 2, 10.5f, 20.5f);
    Form_MouseUp(1, 0, 3.0f, 4.0f);
    if (*c.mezzo == 0) {
      EXPECT_TRUE(eventi_.empty());
      continue;
    }
    ASSERT_EQ(eventi_.size(), 4u);
    const auto& e = eventi_;
    EXPECT_EQ(e[0].mezzo, c.mezzo);
    EXPECT_EQ(e[0].evento, evento_input::tasto_premuto);
    EXPECT_EQ(e[0].codice, 65);
    EXPECT_EQ(e[0].maiuscole, 5);
    EXPECT_EQ(e[1].evento, evento_input::tasto_rilasciato);
    EXPECT_EQ(e[1].maiuscole, 1);
    EXPECT_EQ(e[2].evento, evento_input::mouse_premuto);
    EXPECT_EQ(e[2].codice, 2);
    EXPECT_EQ(e[2].maiuscole, 2);
    EXPECT_FLOAT_EQ(e[2].x, 10.5f);
    EXPECT_FLOAT_EQ(e[2].y, 20.5f);
    EXPECT_EQ(e[3].evento, evento_input::mouse_rilasciato);
  }
  // The press's row to the nearest pixel, halves to even.
  EXPECT_EQ(stato_corsa.mouse_y_pressione, 20);
  EXPECT_EQ(stato_corsa.mouse_su_pannello, 0);
}

TEST_F(InputTest, WhilePausedOnlyThePanelsMouseReachesTheVehicle) {
  stato_corsa.pausa = -1;
  Form_KeyDown(65, 0);
  Form_KeyUp(65, 0);
  Form_MouseDown(1, 0, 5, 6);
  Form_MouseUp(1, 0, 5, 6);
  EXPECT_TRUE(eventi_.empty());
  Form_MouseMove(0, 0, 1, 33.5f);
  EXPECT_EQ(stato_corsa.mouse_y, 34);

  Picture_comandi_MouseDown(1, 1, 7, 8.5f);
  Picture_comandi_MouseMove(1, 1, 7, 12.4f);
  Picture_comandi_MouseUp(1, 1, 7, 12);
  ASSERT_EQ(eventi_.size(), 2u);
  EXPECT_EQ(eventi_[0].evento, evento_input::mouse_premuto);
  EXPECT_EQ(eventi_[1].evento, evento_input::mouse_rilasciato);
  EXPECT_EQ(stato_corsa.mouse_su_pannello, -1);
  EXPECT_EQ(stato_corsa.mouse_y_pressione, 8);
  EXPECT_EQ(stato_corsa.mouse_y, 12);
}

TEST_F(InputTest, KeyReleasesAreNotForwardedWithTheDeskInUse) {
  stato_corsa.banco_in_uso = -1;
  Form_KeyUp(65, 0);
  EXPECT_TRUE(eventi_.empty());
  Form_KeyDown(65, 0);
  EXPECT_EQ(eventi_.size(), 1u);
}

TEST_F(InputTest, PauseKeyTogglesAndTheVehicleSeesThePressFirst) {
  Form_KeyDown(112, 0);
  EXPECT_EQ(stato_corsa.pausa, -1);
  ASSERT_EQ(eventi_.size(), 1u);
  EXPECT_EQ(eventi_[0].codice, 112);
  Form_KeyDown(19, 0);  // the second binding resumes
  EXPECT_EQ(stato_corsa.pausa, 0);
  EXPECT_EQ(eventi_.size(), 1u);  // paused at that press: not forwarded
  Form_KeyDown(112, 2);                    // Ctrl held: not the pause key
  EXPECT_EQ(stato_corsa.pausa, 0);
}

TEST_F(InputTest, DisplayTogglesWorkAlsoWhilePaused) {
  stato_corsa.pausa = -1;
  struct Caso {
    int16_t tasto;
    int32_t StatoCorsa::*flag;
  };
  const Caso casi[] = {{116, &StatoCorsa::mostra_fps},
                       {117, &StatoCorsa::mostra_penalita},
                       {118, &StatoCorsa::mostra_pendenza},
                       {119, &StatoCorsa::mostra_tetto_velocita},
                       {120, &StatoCorsa::mostra_velocita_avanti},
                       {121, &StatoCorsa::mostra_progressiva}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tasto);
    Form_KeyDown(c.tasto, 0);
    EXPECT_EQ(stato_corsa.*c.flag, 1);
    Form_KeyDown(c.tasto, 0);
    EXPECT_EQ(stato_corsa.*c.flag, 0);
  }
}

TEST_F(InputTest, RedrawSignalKeyTogglesAtMostOnceASecondOfRepeats) {
  platform::ManualClock orologio(1000, 9 * 3600.0);
  platform::MenuItem& voce = controlli_form1().disegna_segnale_;
  bool prima = voce.checked();
  Form_KeyDown(113, 0);
  EXPECT_NE(voce.checked(), prima);
  // Auto-repeat every 100 ms for 1 s: no further toggle.
  for (int i = 0; i < 10; ++i) {
    orologio.advance_ms(100);
    Form_KeyDown(113, 0);
  }
  EXPECT_NE(voce.checked(), prima);
  orologio.advance_ms(100);  // now 1.1 s after the toggle
  Form_KeyDown(113, 0);
  EXPECT_EQ(voce.checked(), prima);
  // Not while a text window is open.
  orologio.advance_ms(5000);
  controlli_form1().Text1.set_visible(true);
  Form_KeyDown(113, 0);
  EXPECT_EQ(voce.checked(), prima);
}

TEST_F(InputTest, HiddenSequenceWithinTenSecondsReachesTheDeveloperToggles) {
  platform::ManualClock orologio(1000, 10 * 3600.0);
  platform::ManualClock* attivo = &orologio;
  auto sequenza = [&](int16_t maiuscole) {
    Form_KeyDown('X', maiuscole);
    attivo->advance_ms(2000);
    Form_KeyDown('Y', maiuscole);
    attivo->advance_ms(2000);
    Form_KeyDown('Z', maiuscole);
  };
  sequenza(1);
  EXPECT_EQ(stato_corsa.stato_funzioni_segrete, 3);
  orologio.advance_ms(5000);  // 9 s after the X
  Form_KeyDown('S', 1);
  EXPECT_EQ(stato_mezzo.blocco_trazione_frenatura_attivo, -1);
  EXPECT_EQ(stato_corsa.stato_funzioni_segrete, 0);
  // The letters are ordinary keys too: all four reached the vehicle.
  EXPECT_EQ(eventi_.size(), 4u);

  // With Ctrl also held the sequence is not armed.
  sequenza(3);
  EXPECT_EQ(stato_corsa.stato_funzioni_segrete, 0);
  Form_KeyDown('S', 1);
  EXPECT_EQ(stato_mezzo.blocco_trazione_frenatura_attivo, -1);

  // After 11 s the fourth key is an ordinary key.
  sequenza(1);
  orologio.advance_ms(7000);
  Form_KeyDown('S', 1);
  EXPECT_EQ(stato_mezzo.blocco_trazione_frenatura_attivo, -1);
  EXPECT_EQ(stato_corsa.stato_funzioni_segrete, 0);

  // Across midnight the sequence still expires after 10 s.
  platform::ManualClock notte(1000, 86400.0 - 3.0);
  attivo = &notte;
  sequenza(1);  // X at 23:59:57, Z at 00:00:01
  notte.advance_ms(8000);
  Form_KeyDown('S', 1);
  EXPECT_EQ(stato_mezzo.blocco_trazione_frenatura_attivo, -1);
}

TEST_F(InputTest, DeveloperTogglesNeedShiftAloneAndTheDeskForTheCab) {
  // A and D exclude each other; F forces the ceiling needle's redraw.
  funzioni_segrete('A', 1);
  EXPECT_EQ(stato_corsa.opzioni_diagnostiche[0], -1);
  funzioni_segrete('D', 1);
  EXPECT_EQ(stato_corsa.opzioni_diagnostiche[1], -1);
  EXPECT_EQ(stato_corsa.opzioni_diagnostiche[0], 0);
  funzioni_segrete('A', 1);
  EXPECT_EQ(stato_corsa.opzioni_diagnostiche[0], -1);
  EXPECT_EQ(stato_corsa.opzioni_diagnostiche[1], 0);
  funzioni_segrete('F', 1);
  EXPECT_EQ(stato_corsa.opzioni_diagnostiche[2], -1);
  EXPECT_EQ(stato_mezzo.velocita_consentita_rs_disegnata, -1.0);
  funzioni_segrete('S', 5);  // Alt held too: nothing
  EXPECT_EQ(stato_mezzo.blocco_trazione_frenatura_attivo, 0);

  // G only with the desk in use: the cab layout of the other kind and its bitmaps again.
  funzioni_segrete('G', 1);
  EXPECT_EQ(stato_mezzo.cabina_completa, -1);
  stato_corsa.banco_in_uso = -1;
  funzioni_segrete('G', 1);
  EXPECT_EQ(stato_mezzo.cabina_completa, 0);
  funzioni_segrete('G', 1);
  EXPECT_EQ(stato_mezzo.cabina_completa, -1);
  stato_corsa.tipo_mezzo = "646";
  funzioni_segrete('G', 1);
  EXPECT_EQ(stato_mezzo.cabina_completa, 0);
  EXPECT_TRUE(eventi_.empty()) << "the toggles are not keys of the vehicle";
}

TEST_F(InputTest, EscapeWithNothingOpenAsksToQuitNoResumesYesEnds) {
  rispondi(platform::kBoxNo);
  stato_corsa.pausa = 0;
  Form_KeyDown(27, 0);
  ASSERT_EQ(domande_.size(), 1u);
  EXPECT_EQ(domande_[0], testo(42));
  EXPECT_EQ(platform::shown_boxes().back().default_button, platform::kBoxNo);
  EXPECT_EQ(platform::shown_boxes().back().icon, platform::BoxIcon::Question);
  EXPECT_EQ(stato_corsa.pausa, 0);

  // No resumes even a run that was paused before.
  stato_corsa.pausa = -1;
  Form_KeyDown(27, 0);
  EXPECT_EQ(stato_corsa.pausa, 0);

  rispondi(platform::kBoxYes);
  stato_corsa.tempo_fine_scenario = 3;
  Form_KeyDown(27, 0);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
  EXPECT_EQ(stato_corsa.tipo_mezzo, "");
  EXPECT_EQ(stato_corsa.tempo_fine_scenario, 0);
  EXPECT_EQ(stato_corsa.pausa, -1);
}

TEST_F(InputTest, EscapeClosesAnOpenWindowWithoutAsking) {
  rispondi(platform::kBoxNo);
  ControlliForm1& f = controlli_form1();
  f.Text1.set_visible(true);
  f.Command9.set_visible(true);
  f.stampa_.set_enabled(true);
  Form_KeyDown(27, 0);
  EXPECT_TRUE(domande_.empty());
  EXPECT_FALSE(f.Text1.visible());
  EXPECT_FALSE(f.Command9.visible());
  EXPECT_FALSE(f.stampa_.enabled());
  EXPECT_EQ(stato_corsa.pausa, 0);
}

TEST_F(InputTest, EscapeWithTheChartShownRunsItsExitThenAsks) {
  rispondi(platform::kBoxNo);
  int uscite = 0;
  const auto uscita = controlli_form1().Command19.on_click;
  controlli_form1().Command19.on_click = [&] { ++uscite; };
  stato_documenti.zona_modo = 1;
  Form_KeyDown(27, 0);
  EXPECT_EQ(uscite, 1);
  EXPECT_EQ(domande_.size(), 1u);
  controlli_form1().Command19.on_click = uscita;
}

TEST_F(InputTest, PageKeysScrollTheDocumentImageWithinItsBar) {
  ControlliForm1& f = controlli_form1();
  f.VScroll1.set_max(1000);
  f.Image1.set_top(0);
  Form_KeyDown(34, 0);  // scroll bar hidden: nothing
  EXPECT_EQ(f.Image1.top(), 0);
  f.VScroll1.set_visible(true);
  Form_KeyDown(33, 0);
  EXPECT_EQ(f.Image1.top(), 0);
  Form_KeyDown(34, 0);
  EXPECT_EQ(f.Image1.top(), -300);
  EXPECT_EQ(f.VScroll1.value(), 300);
  for (int i = 0; i < 5; ++i) Form_KeyDown(34, 0);
  EXPECT_EQ(f.Image1.top(), -1000);
  EXPECT_EQ(f.VScroll1.value(), 1000);
  Form_KeyDown(33, 0);
  EXPECT_EQ(f.Image1.top(), -700);
  EXPECT_EQ(f.VScroll1.value(), 700);
}

TEST_F(InputTest, DocumentKeysPageTheToolbarOrOpenTheFirstDocument) {
  ControlliForm1& f = controlli_form1();
  std::vector<std::string> click;
  // The program's own handlers, given back at the end.
  const auto precedente = f.Command2.on_click, successivo = f.Command3.on_click, treno = f.d_[0].on_click,
             linea = f.dl_[0].on_click, mezzo = f.dmdt_[0].on_click;
  f.Command2.on_click = [&] { click.push_back("Command2"); };
  f.Command3.on_click = [&] { click.push_back("Command3"); };
  f.d_[0].on_click = [&] { click.push_back("d_0"); };
  f.dl_[0].on_click = [&] { click.push_back("dl_0"); };
  f.dmdt_[0].on_click = [&] { click.push_back("dmdt_0"); };

  Form_KeyDown(114, 0);  // no documents at all
  EXPECT_TRUE(click.empty());
  stato_documenti.documenti_mezzo[0] = "scheda.txt";
  stato_documenti.indice_documento_mezzo = 5;
  Form_KeyDown(115, 0);
  stato_documenti.documenti_linea[0] = "linea.txt";
  Form_KeyDown(114, 0);
  stato_documenti.documenti_treno[0] = "treno.txt";
  Form_KeyDown(115, 0);
  EXPECT_EQ(click, (std::vector<std::string>{"dmdt_0", "dl_0", "d_0"}));
  EXPECT_EQ(stato_documenti.gruppo_documenti, 0);
  EXPECT_EQ(stato_documenti.indice_documento_mezzo, 0);

  click.clear();
  f.Picture12.set_visible(true);
  Form_KeyDown(114, 0);
  Form_KeyDown(115, 0);
  EXPECT_EQ(click, (std::vector<std::string>{"Command2", "Command3"}));
  f.Command2.on_click = precedente;
  f.Command3.on_click = successivo;
  f.d_[0].on_click = treno;
  f.dl_[0].on_click = linea;
  f.dmdt_[0].on_click = mezzo;
}

TEST_F(InputTest, ClosingWindowsCountsOnlyRealWindows) {
  ControlliForm1& f = controlli_form1();
  f.Picture_comandi.set_visible(true);
  stato_documenti.documento_aperto = -1;
  EXPECT_EQ(chiudi_finestre(), 0);
  EXPECT_FALSE(f.Picture_comandi.visible());
  EXPECT_EQ(stato_documenti.documento_aperto, 0);

  f.Frame5.set_visible(true);
  EXPECT_EQ(chiudi_finestre(), 1);
  EXPECT_EQ(stato_documenti.stato_inserimento_orario, 2);
  f.Frame5.set_visible(false);

  // The document toolbar with the print choice open: only the print choice closes.
  f.Picture12.set_visible(true);
  f.Picture11.set_visible(true);
  f.dl_[1].set_checked(true);
  EXPECT_EQ(chiudi_finestre(), 1);
  EXPECT_FALSE(f.Picture11.visible());
  EXPECT_TRUE(f.dl_[1].checked());
  // Then the documents themselves: the ticks go and printing is off.
  f.stampa_.set_enabled(true);
  f.Picture2.set_visible(false);
  EXPECT_EQ(chiudi_finestre(), 1);
  EXPECT_FALSE(f.dl_[1].checked());
  EXPECT_FALSE(f.stampa_.enabled());
  EXPECT_TRUE(f.Picture2.visible());
  f.Picture12.set_visible(false);

  // The cancel button's own handler is given back: the window's handlers are set once a process.
  int annulla = 0;
  const auto gestore = f.Command5.on_click;
  f.Command5.on_click = [&] { ++annulla; };
  f.Frame1.set_visible(true);
  EXPECT_EQ(chiudi_finestre(), 1);
  EXPECT_EQ(annulla, 1);
  f.Command5.on_click = gestore;
}

}  // namespace
