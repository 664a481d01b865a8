// Pause and resume, the per-frame reset, the text bands, the moved-window question and the delay
// timers that a pause does not hold.
#include "shell/pausa.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "line/fermate.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "scenery/core/stato_scenario_vista.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "shell/crea_controlli.h"
#include "support/cartella_programma.h"
#include "consist/controlli_configurazione.h"

namespace {

using halvico_test::CartellaProgramma;

// Checks how the program enters and leaves a pause, through pausa_simulazione and
// continua_simulazione, and what goes on around it: the wait for a pending stop evaluation, the
// values reset per frame, the question about a moved window and the timers that run on during a
// pause. The state is shared through stato_corsa, where pausa is -1 when paused and 0 when
// running. Texts drawn on the view are read back by recording the surface's calls, time is driven
// by a manual clock, and message boxes are answered by a responder installed beforehand.
class PausaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(cartella_.path() + "/help/testi.dat");
    imposta_testo(0, "Halvico");
    crea_controlli();
    // Fixes the view at 600 by 297 pixels; the right edge of 600 expected for the text bands
    // follows from this width.
    controlli_form1().Picture2.move(0, 0, 600, 297);
  }
  CartellaProgramma cartella_;
};

TEST_F(PausaTest, PauseWritesTheBandsOfItsModeAndSwapsTheMenus) {
  ControlliForm1& f = controlli_form1();
  struct Caso {
    int modo;
    std::vector<std::string> testi;
  };
  // Mode 1 writes both texts, 134 before 92, and mode 2 text 92 alone. Modes 0 and 7 give text 134
  // alone, 7 being a value with no case of its own in this table.
  const Caso casi[] = {
      {1, {testo(134), testo(92)}}, {2, {testo(92)}}, {0, {testo(134)}}, {7, {testo(134)}}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.modo);
    // Must be running: a pause requested while already paused draws nothing.
    stato_corsa.pausa = 0;
    stato_corsa.scorrimento_cabina = 20;
    stato_corsa.richiesta_pausa = -1;
    vista_immagine().start_recording();
    pausa_simulazione(c.modo);
    auto chiamate = vista_immagine().stop_recording();
    EXPECT_EQ(stato_corsa.pausa, -1);
    EXPECT_EQ(stato_corsa.richiesta_pausa, 0);
    EXPECT_TRUE(f.continua_.visible());
    EXPECT_TRUE(f.continua_.enabled());
    EXPECT_FALSE(f.pausa_.visible());
    std::vector<std::string> scritti;
    for (const auto& ch : chiamate) {
      // Other drawing may be recorded along with the texts; just the text calls are compared.
      if (ch.primitive != platform::Primitive::DrawText) continue;
      scritti.push_back(ch.text);
      ASSERT_EQ(ch.points.size(), 2u);
      bool centro = ch.text == testo(92);
      EXPECT_EQ(ch.points[0].x, 0);
      // Bands are placed from the top of the shown part, so the scroll of 20 is added: text 92
      // lies between rows 150 and 250, text 134 between 200 and 300.
      EXPECT_EQ(ch.points[0].y, 20 + (centro ? 130 : 180));
      EXPECT_EQ(ch.points[1].x, 600);
      EXPECT_EQ(ch.points[1].y, 20 + (centro ? 230 : 280));
      EXPECT_EQ(ch.pen,
                static_cast<platform::Colore>(vista.tavolozza[elemento::finestra_scritta].colore));
    }
    EXPECT_EQ(scritti, c.testi);
  }
}

// The pause line is read over every family's cab: its rows, where the view shows through the
// windscreen, hold nothing the cab lays over the view (the E.646's gauge pods) across the line.
TEST_F(PausaTest, ThePauseLineStandsClearOfWhatEachCabLaysOverTheView) {
  struct Caso {
    const char* tipo;
    const char* cabina;
  };
  const Caso casi[] = {{"444R", "/444r/bmp/444r_cabina.bmp"},
                       {"646", "/646/bmp/646_cabina.bmp"},
                       {"TAF", "/TAF/bmp/Taf_cabina.bmp"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tipo);
    // Reads the cab picture from the program's own folder, not from the test's temporary one.
    // Near-white pixels, grey 248 and above, count as openings through which the view is seen.
    const QImage cab(QString::fromStdString(std::string(HALVICO_PROGRAM_DIR) + c.cabina));
    ASSERT_FALSE(cab.isNull());
    stato_corsa.tipo_mezzo = c.tipo;
    // Running again and unscrolled, so that the pause draws its texts and the rows on the view
    // equal those of the cab picture.
    stato_corsa.pausa = 0;
    stato_corsa.scorrimento_cabina = 0;
    vista_immagine().start_recording();
    pausa_simulazione(1);
    const auto chiamate = vista_immagine().stop_recording();
    int righe = 0;
    for (const auto& ch : chiamate) {
      // Mode 1 also draws text 92, which is not the line examined here.
      if (ch.text != testo(134)) continue;
      // the line's 12-point letters: 8 rows over the band's middle, 7 under it; 480 pixels across
      const int mezzo = (ch.points[0].y + ch.points[1].y) / 2;
      // With the band between 180 and 280 the middle is 230, so rows 222 to 237 are scanned, 16 in
      // all.
      for (int y = mezzo - 8; y <= mezzo + 7; ++y) {
        // the cab's window onto the view starts at x 101; a row of the frame is no row of the view
        if (qGray(cab.pixel(401, y)) < 248) continue;
        ++righe;
        // Columns 161 to 640, the 480 in the middle of the 600 that the view is wide.
        for (int x = 101 + 60; x < 101 + 540; ++x)
          if (qGray(cab.pixel(x, y)) < 248) {
            ADD_FAILURE() << "the cab covers the pause line at " << x << "," << y;
            // One failure for a row is enough; the next row is still examined.
            break;
          }
      }
    }
    // Keeps the test from passing on nothing: if the text were not drawn, or nearly all its rows
    // were skipped as frame, the count would fall short of 10.
    EXPECT_GE(righe, 10);
    stato_corsa.pausa = 0;
  }
}

TEST_F(PausaTest, PausingWhilePausedOnlyClearsTheRequest) {
  stato_corsa.pausa = -1;
  stato_corsa.richiesta_pausa = -1;
  vista_immagine().start_recording();
  pausa_simulazione(1);
  // No drawing call at all may be recorded, so the bands are not written a second time over a view
  // that is already paused.
  EXPECT_TRUE(vista_immagine().stop_recording().empty());
  EXPECT_EQ(stato_corsa.richiesta_pausa, 0);
}

TEST_F(PausaTest, PauseWaitsForThePendingStationStopEvaluation) {
  platform::Timer& fermata = controlli_form2().Timer_mt_fermata_treno;
  // Neither 0 nor -1, so a handler that never ran is told apart from one that saw the program
  // running or paused.
  int pausa_quando_valutata = 1;
  fermata.on_timer = [&] {
    pausa_quando_valutata = stato_corsa.pausa;
    // The handler turns its own timer off, which marks the evaluation as done; the pause is
    // expected to follow it.
    fermata.set_enabled(false);
  };
  // A short interval keeps the real waiting time of the test small.
  fermata.set_interval(30);
  fermata.set_enabled(true);
  pausa_simulazione(1);
  EXPECT_FALSE(fermata.enabled());
  EXPECT_EQ(pausa_quando_valutata, 0);  // the evaluation ran before the pause
  EXPECT_EQ(stato_corsa.pausa, -1);
  // The control outlives the test: its own event and interval back.
  fermata.on_timer = Timer_mt_fermata_treno_Timer;
  fermata.set_interval(500);
}

TEST_F(PausaTest, ResumeRebasesTheTickAndClosesTheTextWindows) {
  platform::ManualClock clock(123456);
  ControlliForm1& f = controlli_form1();
  // Opens the text windows and sets the manual's flag, so that resuming has something to close.
  stato_corsa.pausa = -1;
  f.Text1.set_visible(true);
  f.RichTextBox1.set_visible(true);
  f.Command9.set_visible(true);
  f.Command20.set_visible(true);
  stato_corsa.manuale_visualizzato = -1;
  continua_simulazione();
  EXPECT_EQ(stato_corsa.pausa, 0);
  // The previous tick must take the clock's present reading. With the old one, the time spent in
  // the pause would be counted as elapsed at the next difference.
  EXPECT_EQ(stato_corsa.tick_precedente, 123456);
  EXPECT_FALSE(f.Text1.visible());
  EXPECT_FALSE(f.RichTextBox1.visible());
  EXPECT_FALSE(f.Command9.visible());
  EXPECT_FALSE(f.Command20.visible());
  EXPECT_EQ(stato_corsa.manuale_visualizzato, 0);
  EXPECT_TRUE(f.Picture2.visible());
  EXPECT_FALSE(f.stampa_.enabled());
  EXPECT_TRUE(f.pausa_.visible());
  EXPECT_FALSE(f.continua_.visible());
}

TEST_F(PausaTest, ResumeIsRefusedWhileTheConsistDialogIsOpen) {
  stato_corsa.pausa = -1;
  controlli_configurazione().Configurazione.set_visible(true);
  continua_simulazione();
  EXPECT_EQ(stato_corsa.pausa, -1);
  // Hidden again, because a dialog left open would refuse the resume in later tests too.
  controlli_configurazione().Configurazione.set_visible(false);
}

TEST_F(PausaTest, ResumeAfterTheEndOfScenarioLeavesTheDrivingLoop) {
  struct Caso {
    double tempo;
    int fine;
    double resto;
  };
  // The driving loop ends when the time has gone past 4: 4.5 ends it and is zeroed, while exactly
  // 4.0 does not and is kept. With 0 nothing happens.
  for (const Caso& c : {Caso{4.5, 1, 0}, Caso{4.0, 0, 4.0}, Caso{0, 0, 0}}) {
    SCOPED_TRACE(c.tempo);
    stato_corsa.fine_ciclo_guida = 0;
    stato_corsa.tempo_fine_scenario = c.tempo;
    continua_simulazione();
    EXPECT_EQ(stato_corsa.fine_ciclo_guida, c.fine);
    EXPECT_EQ(stato_corsa.tempo_fine_scenario, c.resto);
  }
}

TEST_F(PausaTest, PerFrameResetRestoresTheFrameValues) {
  StatoCorsa& s = stato_corsa;
  // The fields get values other than those expected after the reset, so that an untouched one
  // shows up.
  s.rettangolo_cavalcavia = {1, 2, 3, 4};
  s.banco_nebbia_visto = s.stato_galleria = s.segnale_occupato = s.suono_fondo_controllato = 1;
  s.comando_documento_eseguito = 1;
  s.lunghezza_residua_cavalcavia = 10;
  s.segnale_occupato_posizione = 100;
  s.ringhiera_ponte = 3;
  s.ringhiera_ponte_precedente = 0;
  azzera_stato_corsa();
  EXPECT_EQ(s.rettangolo_cavalcavia.left, -50);
  EXPECT_EQ(s.rettangolo_cavalcavia.right, 650);
  EXPECT_EQ(s.rettangolo_cavalcavia.top, -50);
  EXPECT_EQ(s.rettangolo_cavalcavia.bottom, 428);
  // The railing value moves to its "previous" field before it is cleared. In the reverse order the
  // 3 would be lost and both would read 0.
  EXPECT_EQ(s.ringhiera_ponte_precedente, 3);
  EXPECT_EQ(s.ringhiera_ponte, 0);
  // Five flags that were set to 1, so the sum would be 5 if none were cleared.
  EXPECT_EQ(s.banco_nebbia_visto + s.stato_galleria + s.segnale_occupato +
                s.suono_fondo_controllato + s.comando_documento_eseguito,
            0);
  EXPECT_EQ(s.lunghezza_residua_cavalcavia, 0);
  EXPECT_EQ(s.segnale_occupato_posizione, 0);
}

TEST_F(PausaTest, MovedWindowIsConfirmedOrPutBack) {
  platform::Form& form = platform::form1();
  struct Caso {
    int risposta;
    bool in_pausa;
    int left_atteso;
  };
  // The third case repeats the answer No with the program already paused, to show that the
  // question does not resume a pause it did not start.
  for (const Caso& c : {Caso{platform::kBoxNo, false, 10}, Caso{platform::kBoxYes, false, 40},
                        Caso{platform::kBoxNo, true, 10}}) {
    SCOPED_TRACE(c.risposta);
    form.move(10, 10);
    // Stored positions are in twips, 15 to a pixel: 10 pixels are 150, and the 40 pixels accepted
    // by Yes become 600.
    stato_corsa.posizione_finestra_sinistra = 150;
    stato_corsa.posizione_finestra_alto = 150;
    stato_corsa.pausa = c.in_pausa ? -1 : 0;
    platform::clear_shown_boxes();
    int pausa_durante = 0;
    platform::set_box_responder([&](const platform::BoxRecord&) {
      // Taken while the question is open, the one moment at which the pause made for it can be
      // seen when the program was running.
      pausa_durante = stato_corsa.pausa;
      return platform::BoxAnswer{c.risposta, ""};
    });
    finestra_conferma_spostamento();
    EXPECT_TRUE(platform::shown_boxes().empty());  // not moved: nothing asked
    form.move(40, 10);
    finestra_conferma_spostamento();
    ASSERT_EQ(platform::shown_boxes().size(), 1u);
    const platform::BoxRecord& r = platform::shown_boxes()[0];
    EXPECT_EQ(r.text, testo(14));
    EXPECT_EQ(r.icon, platform::BoxIcon::Question);
    EXPECT_EQ(r.default_button, platform::kBoxNo);
    EXPECT_EQ(pausa_durante, -1);
    EXPECT_EQ(form.left(), c.left_atteso);
    EXPECT_EQ(stato_corsa.posizione_finestra_sinistra, c.risposta == platform::kBoxYes ? 600 : 150);
    EXPECT_EQ(stato_corsa.pausa, c.in_pausa ? -1 : 0);  // resumed only when it was running
  }
}

// Put back by No, the window is where the window system puts it in answer (a window manager may
// keep it off the screen's edge, say): that place asks nothing, and a move from there asks again.
TEST_F(PausaTest, AWindowPutBackIsConfirmedWhereTheWindowSystemPutsIt) {
  platform::Form& form = platform::form1();
  platform::clear_shown_boxes();
  form.move(10, 10);
  // Takes the present place as the confirmed one, so that No brings the window back to 10.
  finestra_collocata();
  form.move(40, 10);
  platform::set_box_responder(
      [](const platform::BoxRecord&) { return platform::BoxAnswer{platform::kBoxNo, ""}; });
  finestra_conferma_spostamento();
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  EXPECT_EQ(form.left(), 10);
  form.move(12, 10);  // the window system's answer
  finestra_conferma_spostamento();
  // The count is still 1 since the boxes are not cleared between steps: the shift from 10 to 12
  // was accepted in silence and stored as 12 * 15 = 180 twips.
  EXPECT_EQ(platform::shown_boxes().size(), 1u) << "the window put back asked again";
  EXPECT_EQ(stato_corsa.posizione_finestra_sinistra, 12 * platform::kTwipsPerPixel);
  // The tolerance covers a single answer of the window system; this later move must raise a second
  // question.
  form.move(50, 10);
  finestra_conferma_spostamento();
  EXPECT_EQ(platform::shown_boxes().size(), 2u) << "a move after it asked nothing";
}

TEST_F(PausaTest, DelayTimersFireWhilePaused) {
  ControlliForm2& f2 = controlli_form2();
  // Installed before the timers are enabled, so that their delays are measured on this clock and
  // the test need not wait.
  platform::ManualClock clock(1000);
  stato_corsa.pausa = -1;
  f2.Timer_pantografo1s.set_enabled(true);
  f2.Timer_pantografo2g.set_enabled(true);
  stato_corsa.pantografo2_alzato = 1;
  f2.Timer_rs_scarica_iniziale.set_interval(1500);
  f2.Timer_rs_scarica_iniziale.set_enabled(true);
  stato_corsa.scarica_iniziale_rs = 2;
  clock.advance_ms(1000);
  platform::run_due_timers();
  EXPECT_EQ(stato_corsa.pantografo2_alzato, 0);
  EXPECT_FALSE(f2.Timer_pantografo2g.enabled());
  // After one second the second pantograph is already down while the first is not yet up: its
  // timer has the longer delay.
  EXPECT_EQ(stato_corsa.pantografo1_alzato, 0);
  clock.advance_ms(1000);
  platform::run_due_timers();
  // The 1500 ms set above have passed at this point, 2000 ms after the start, and the value has
  // gone from 2 to 0.
  EXPECT_EQ(stato_corsa.scarica_iniziale_rs, 0);
  clock.advance_ms(2000);
  platform::run_due_timers();
  // Raised by 4000 ms after the start, and the timer has switched itself off, so it fires once.
  EXPECT_EQ(stato_corsa.pantografo1_alzato, 1);
  EXPECT_FALSE(f2.Timer_pantografo1s.enabled());
  // None of the timers has ended the pause, so the three effects above all took place within it.
  EXPECT_EQ(stato_corsa.pausa, -1);
}

}  // namespace
