// The menu bar by state, the pause when a menu opens and the options kept as check marks.
#include "shell/menu.h"

#include <gtest/gtest.h>

#include "line/stato_linea.h"
#include "platform/forms.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "shell/crea_controlli.h"
#include "support/cartella_programma.h"
#include "scenery/core/stato_scenario_vista.h"
#include "documents/stato_documenti.h"

namespace {

using halvico_test::CartellaProgramma;

// Drives the main window's menu items and buttons, by clicking them or by calling menu_attiva and
// menu_disattiva, and reads the effect back from two shared places: stato_corsa and the controls
// of controlli_form1(). The fixture loads the texts, creates the controls and sets the check marks
// to a known arrangement before a test, then sets them back after it, since one test's ticks would
// otherwise reach the next. Flags such as pausa and modalita_gara hold -1 for on and 0 for off.
// The last tests follow the view into the second window, platform::form5().
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(cartella_.path() + "/help/testi.dat");
    crea_controlli();
    stato_corsa.tipo_mezzo = "444R";
    // The menus' check marks as the window is designed (the controls outlive each test).
    ControlliForm1& f = controlli_form1();
    // Comparing addresses leaves exactly one of the ten levels ticked, the ninth, which agrees
    // with the 70 frames that the first test expects before it clicks anything.
    for (platform::MenuItem* m : f.fas()) m->set_checked(m == &f.fas9);
    f.visualizza_scroll_finestra.set_checked(true);
    f.visualizza_info_fermata_partenza.set_checked(true);
  }
  // GoogleTest runs this even after an ASSERT has ended a test early, so the ticks are put back in
  // that case too.
  void TearDown() override {
    // The check marks the tests change go back to the design's, for whatever test runs next.
    ControlliForm1& f = controlli_form1();
    for (platform::MenuItem* m : f.fas()) m->set_checked(m == &f.fas9);
    f.visualizza_scroll_finestra.set_checked(true);
    f.visualizza_info_fermata_partenza.set_checked(true);
    f.disegna_segnale_.set_checked(false);
    f.seconda_finestra.set_checked(false);
  }
  CartellaProgramma cartella_;
};

// Counts the ticked levels. The tests want 1: a result of 0 would mean that a click left no level
// ticked, 2 that the former level kept its tick beside the new one.
int spuntati(const std::array<platform::MenuItem*, 10>& voci) {
  int n = 0;
  for (auto* m : voci) n += m->checked() ? 1 : 0;
  return n;
}

TEST_F(MenuTest, AnimationLevelsSetTheFrameRateWithOneTick) {
  ControlliForm1& f = controlli_form1();
  EXPECT_EQ(stato_corsa.fotogrammi_richiesti, 70);
  EXPECT_TRUE(f.fas9.checked());
  EXPECT_EQ(spuntati(f.fas()), 1);
  // Requested frame rates by level, lowest first: level 3 is at index 2 and asks for 20, level 9
  // at index 8 for the initial 70.
  const int32_t attesi[] = {10, 15, 20, 25, 30, 35, 45, 55, 70, 1000};
  for (int livello = 1; livello <= 10; ++livello) {
    SCOPED_TRACE(livello);
    // Levels count from 1 and the array from 0, hence the subtraction here and in the checks
    // below.
    f.fas()[static_cast<size_t>(livello - 1)]->click();
    EXPECT_EQ(stato_corsa.fotogrammi_richiesti, attesi[livello - 1]);
    EXPECT_TRUE(f.fas()[static_cast<size_t>(livello - 1)]->checked());
    EXPECT_EQ(spuntati(f.fas()), 1);
    EXPECT_EQ(f.fas()[static_cast<size_t>(livello - 1)]->caption(), std::to_string(livello));
  }
}

TEST_F(MenuTest, OpeningAMenuPausesAndALevelLeavesItPaused) {
  ControlliForm1& f = controlli_form1();
  for (platform::MenuItem* m :
       {&f.file_, &f.opzioni_, &f.treno_, &f.documenti_, &f.informazioni_}) {
    SCOPED_TRACE(m->name());
    // Running again before each click, so that the pause seen afterwards comes from this menu and
    // not from the one before it.
    stato_corsa.pausa = 0;
    m->click();
    EXPECT_EQ(stato_corsa.pausa, -1);
    EXPECT_TRUE(f.continua_.visible());
    EXPECT_FALSE(f.pausa_.visible());
  }
  // The loop has left the program paused. Choosing a level must change the rate without resuming,
  // which is left to the resume item.
  f.fas3.click();
  EXPECT_EQ(stato_corsa.pausa, -1);
  EXPECT_EQ(stato_corsa.fotogrammi_richiesti, 20);
  f.continua_.click();
  EXPECT_EQ(stato_corsa.pausa, 0);
  EXPECT_TRUE(f.pausa_.visible());
  EXPECT_FALSE(f.continua_.visible());
  f.pausa_.click();
  EXPECT_EQ(stato_corsa.pausa, -1);
}

TEST_F(MenuTest, CompetitionModeHidesTrainAndSupervisionAndDisablesTheScenarioCommands) {
  ControlliForm1& f = controlli_form1();
  platform::MenuItem* comandi[] = {&f.scegli_percorso_treno, &f.apri_, &f.salva_,
                                   &f.percorso_corrente_iniziale, &f.gara_};
  // The competition passes come first, so the passes without it must enable and show again what
  // the earlier ones switched off.
  for (int32_t gara : {-1, 0}) {
    for (int32_t pausa : {0, -1}) {
      SCOPED_TRACE(testing::Message() << "gara " << gara << " pausa " << pausa);
      stato_corsa.modalita_gara = gara;
      stato_corsa.pausa = pausa;
      // Starts from disabled menus, so the enabled state checked below has to come from
      // menu_attiva and cannot be left over from an earlier pass.
      menu_disattiva();
      menu_attiva();
      bool in_gara = gara == -1;
      EXPECT_EQ(f.treno_.visible(), !in_gara);
      EXPECT_EQ(f.controllo_limiti_velocita.visible(), !in_gara);
      for (auto* m : comandi) EXPECT_EQ(m->enabled(), !in_gara) << m->name();
      // The train menu is in this list on purpose: in competition mode it is hidden, yet its
      // enabled flag is still set.
      for (auto* m : {&f.file_, &f.opzioni_, &f.documenti_, &f.informazioni_, &f.treno_})
        EXPECT_TRUE(m->enabled()) << m->name();
      // Pause and resume still swap.
      EXPECT_EQ(f.pausa_.visible(), pausa == 0);
      EXPECT_EQ(f.continua_.visible(), pausa == -1);
    }
  }
}

TEST_F(MenuTest, DocumentMenusFollowTheirListsAndLoseTheirTicks) {
  ControlliForm1& f = controlli_form1();
  // With no document listed yet, the three submenus must come out disabled.
  menu_attiva();
  EXPECT_FALSE(f.documenti_linea_.enabled());
  EXPECT_FALSE(f.Documenti_mezzo_di_trazione_.enabled());
  EXPECT_FALSE(f.documenti_treno_.enabled());

  stato_documenti.documenti_linea[0] = "linea1.txt";
  stato_documenti.documenti_linea[1] = "linea2.txt";
  stato_documenti.documenti_linea[2] = "linea3.txt";
  stato_documenti.documenti_mezzo[0] = "mezzo.txt";
  // Two leftovers for menu_attiva to clear: a tick on an item that stays listed, and a visible
  // item at index 7, beyond the three names.
  f.dl_[1].set_checked(true);
  f.dl_[7].set_visible(true);
  menu_attiva();
  EXPECT_TRUE(f.documenti_linea_.enabled());
  for (size_t i = 0; i < f.dl_.size(); ++i) {
    SCOPED_TRACE(i);
    // Three names fill indexes 0 to 2, so items 0, 1 and 2 are shown and the others hidden.
    EXPECT_EQ(f.dl_[i].visible(), i < 3);
    EXPECT_FALSE(f.dl_[i].checked());
  }
  EXPECT_EQ(f.dl_[2].caption(), "linea3.txt");
  EXPECT_EQ(f.dl_[7].caption(), "");
  EXPECT_TRUE(f.Documenti_mezzo_di_trazione_.enabled());
  EXPECT_TRUE(f.dmdt_[0].visible());
  EXPECT_FALSE(f.dmdt_[1].visible());

  // Resuming rebuilds the bar: a ticked document item has lost its tick afterwards.
  f.dl_[0].set_checked(true);
  // The resume item is clicked from a paused state; menu_attiva is not called here, so the lost
  // tick shows that resuming refreshes the document items as well.
  stato_corsa.pausa = -1;
  f.continua_.click();
  EXPECT_FALSE(f.dl_[0].checked());
}

TEST_F(MenuTest, DisablingClosesTheTextWindows) {
  ControlliForm1& f = controlli_form1();
  // Enables the menus first, and the lines below set the windows, the print item and the view to
  // the opposite of what is expected, so that none of the checks can pass on an initial value.
  menu_attiva();
  f.RichTextBox1.set_visible(true);
  f.Command20.set_visible(true);
  f.stampa_.set_enabled(true);
  f.Picture2.set_visible(false);
  stato_corsa.manuale_visualizzato = -1;
  menu_disattiva();
  for (auto* m : {&f.file_, &f.opzioni_, &f.treno_, &f.pausa_, &f.continua_, &f.informazioni_,
                  &f.documenti_, &f.stampa_})
    EXPECT_FALSE(m->enabled()) << m->name();
  EXPECT_FALSE(f.RichTextBox1.visible());
  EXPECT_FALSE(f.Command20.visible());
  // The view was hidden while the text window was open; closing the text must bring it back.
  EXPECT_TRUE(f.Picture2.visible());
  EXPECT_EQ(stato_corsa.manuale_visualizzato, 0);
}

TEST_F(MenuTest, BrakeHandleReturnTicksOneItemAndSetsItsValue) {
  ControlliForm1& f = controlli_form1();
  struct Caso {
    platform::MenuItem* voce;
    double valore;
  };
  // The order differs from that of the items in the check below, and the value 0 comes third,
  // after two other values, so it has to be written by its own click.
  const Caso casi[] = {{&f.freno_marcia_piccolo, 0.2},
                       {&f.freno_marcia_grande, 0.26},
                       {&f.freno_marcia_no, 0},
                       {&f.freno_marcia_tempo, 0.261}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.voce->name());
    c.voce->click();
    // An exact comparison of doubles, which holds as long as the handler stores the same literal
    // without arithmetic; 0.26 and 0.261 must stay distinct.
    EXPECT_EQ(stato_corsa.ritorno_freno_marcia, c.valore);
    for (auto* m : {&f.freno_marcia_no, &f.freno_marcia_piccolo, &f.freno_marcia_grande,
                    &f.freno_marcia_tempo})
      EXPECT_EQ(m->checked(), m == c.voce) << m->name();
  }
}

TEST_F(MenuTest, ScrollButtonsStopAtZeroAndTheVehiclesMaximum) {
  ControlliForm1& f = controlli_form1();
  stato_corsa.altezza_cabina = 297;
  stato_corsa.scorrimento_cabina_massimo = 81;  // the E.646
  // One short of the lower limit: the first click reaches 0 and the second must not go below it.
  stato_corsa.scorrimento_cabina = 1;
  f.Command17[0].click();
  EXPECT_EQ(stato_corsa.scorrimento_cabina, 0);
  f.Command17[0].click();
  EXPECT_EQ(stato_corsa.scorrimento_cabina, 0);
  // The text box moves with the scroll, 80 pixels below it: 80 + 0 here, 80 + 81 = 161 at the
  // maximum.
  EXPECT_EQ(f.Text3.top(), 80);
  stato_corsa.scorrimento_cabina = 80;
  f.Command17[1].click();
  EXPECT_EQ(stato_corsa.scorrimento_cabina, 81);
  f.Command17[1].click();
  EXPECT_EQ(stato_corsa.scorrimento_cabina, 81);
  EXPECT_EQ(f.Text3.top(), 161);
  // The picture is shifted up by the scroll and made taller by as much, so its lower edge stays at
  // the cab height: -81 + 378 = 297.
  EXPECT_EQ(f.Picture2.top(), -81);
  EXPECT_EQ(f.Picture2.height(), 81 + 297);

  // The third button does not scroll. It ends the message on display by zeroing its remaining
  // duration, and the scroll stays at 81.
  stato_linea.durata_messaggio = 12.5;
  f.Command17[2].click();
  EXPECT_EQ(stato_linea.durata_messaggio, 0);
  EXPECT_EQ(stato_corsa.scorrimento_cabina, 81);
}

TEST_F(MenuTest, CheckMarkOptions) {
  ControlliForm1& f = controlli_form1();
  // The scroll buttons are visible exactly while their item is ticked.
  EXPECT_TRUE(f.visualizza_scroll_finestra.checked());
  f.visualizza_scroll_finestra.click();
  EXPECT_FALSE(f.visualizza_scroll_finestra.checked());
  EXPECT_FALSE(f.Command17[0].visible());
  EXPECT_FALSE(f.Command17[1].visible());
  f.visualizza_scroll_finestra.click();
  EXPECT_TRUE(f.Command17[0].visible());
  EXPECT_TRUE(f.Command17[1].visible());

  EXPECT_TRUE(f.visualizza_info_fermata_partenza.checked());
  // Changing this option from a paused state must not resume the program.
  stato_corsa.pausa = -1;
  f.visualizza_info_fermata_partenza.click();
  EXPECT_FALSE(f.visualizza_info_fermata_partenza.checked());
  EXPECT_EQ(stato_corsa.pausa, -1);

  // The redraw-signal option redraws the paused screen and stays paused.
  bool prima = f.disegna_segnale_.checked();
  f.disegna_segnale_.click();
  // Compared with the earlier tick and not with a fixed value, because SetUp does not set this
  // item.
  EXPECT_NE(f.disegna_segnale_.checked(), prima);
  EXPECT_EQ(stato_corsa.pausa, -1);
}

TEST_F(MenuTest, SecondWindowShowsAndHidesAndResumes) {
  ControlliForm1& f = controlli_form1();
  platform::Form& seconda = platform::form5();
  // Paused before each of the two clicks, since showing and hiding the window must both resume.
  stato_corsa.pausa = -1;
  f.seconda_finestra.click();
  EXPECT_TRUE(f.seconda_finestra.checked());
  EXPECT_TRUE(seconda.visible());
  EXPECT_EQ(stato_corsa.pausa, 0);
  stato_corsa.pausa = -1;
  f.seconda_finestra.click();
  EXPECT_FALSE(f.seconda_finestra.checked());
  EXPECT_FALSE(seconda.visible());
  EXPECT_EQ(stato_corsa.pausa, 0);
}

TEST_F(MenuTest, SecondWindowGetsTheShownViewStretched) {
  ControlliForm1& f = controlli_form1();
  platform::Form& seconda = platform::form5();
  stato_corsa.scorrimento_cabina = 40;
  stato_corsa.altezza_cabina = 242;
  platform::Surface& vista = vista_immagine();
  vista.resize(600, 40 + 242);
  // fill_rect takes two corners, not a size: the shown part runs from row 40 to row 282, which is
  // 40 + 242. The red rows above it would appear in the copy if the scroll were ignored.
  vista.fill_rect(0, 0, 600, 40, platform::rgb(255, 0, 0));      // above the shown part
  vista.fill_rect(0, 40, 600, 282, platform::rgb(0, 0, 255));    // the shown part
  vista.fill_rect(300, 40, 600, 282, platform::rgb(0, 255, 0));  // its right half

  // Not while the item is unticked.
  seconda.surface().fill_rect(0, 0, seconda.width(), seconda.height(), 0);
  copia_vista_seconda_finestra();
  EXPECT_EQ(seconda.surface().get_pixel(5, 5), 0u);

  f.seconda_finestra.set_checked(true);
  seconda.surface().start_recording();
  copia_vista_seconda_finestra();
  auto chiamate = seconda.surface().stop_recording();
  // Fatal, because the next line reads the first element. A single call also shows that the view
  // is stretched in one step.
  ASSERT_EQ(chiamate.size(), 1u);
  EXPECT_EQ(chiamate[0].primitive, platform::Primitive::StretchBlt);
  int w = seconda.width(), h = seconda.height();
  // The top left corner comes from row 40 of the view, hence blue and not red. The colours change
  // at column 300 of 600, which the stretch takes to half the window's width, so a quarter across
  // is blue and three quarters is green.
  EXPECT_EQ(seconda.surface().get_pixel(0, 0), platform::rgb(0, 0, 255));
  EXPECT_EQ(seconda.surface().get_pixel(w / 4, h - 1), platform::rgb(0, 0, 255));
  EXPECT_EQ(seconda.surface().get_pixel(w - 1, 0), platform::rgb(0, 255, 0));
  EXPECT_EQ(seconda.surface().get_pixel(3 * w / 4, h / 2), platform::rgb(0, 255, 0));
  f.seconda_finestra.set_checked(false);
}

}  // namespace
