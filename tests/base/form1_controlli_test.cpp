// The control set as an owner: reset() gives the design-time controls of Form1 and Form2 again,
// at the same addresses, off their forms and without the handlers the wiring connects; the wiring
// then runs again.
#include "base/form1_controlli.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/stato_corsa.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/timer.h"
#include "shell/crea_controlli.h"
#include "stato.h"

namespace {

// Runs each case through the same round: the design state holds, a change breaks it, reset()
// brings it back. The check in the middle matters, since a change that left no trace would let the
// last one pass even if reset() did nothing.
TEST(ControlliForm, ResetGivesTheDesignTimePropertiesAgain) {
  ControlliForm1& f = controlli_form1();
  // A case pairs an action that disturbs the set with a predicate that is true in the design
  // state. Both lambdas capture f by reference, so they read the same set before and after the
  // reset.
  struct Caso {
    const char* what;
    std::function<void()> cambia;
    std::function<bool()> di_progetto;
  };
  const Caso casi[] = {
      {"a hidden label shown with a caption",
       [&] { f.Label4.set_visible(true), f.Label4.set_caption("x"); },
       [&] { return !f.Label4.visible() && f.Label4.caption() == "Label4*"; }},
      {"the view moved and hidden",
       [&] { f.Picture2.move(10, 20, 300, 200), f.Picture2.set_visible(false); },
       [&] {
         return f.Picture2.left() == 0 && f.Picture2.top() == 0 && f.Picture2.width() == 600 &&
                f.Picture2.height() == 297 && f.Picture2.visible();
       }},
      {"a drawing on the view", [&] { vista_immagine().set_pixel(5, 5, platform::rgb(1, 2, 3)); },
       [&] { return vista_immagine().get_pixel(5, 5) != platform::rgb(1, 2, 3); }},
      {"check marks moved",
       [&] {
         // fas9 is checked by design and the other two are not, so a reset that merely cleared the
         // marks would fail here.
         f.fas9.set_checked(false), f.fas1.set_checked(true), f.disegna_segnale_.set_checked(true);
       },
       [&] { return f.fas9.checked() && !f.fas1.checked() && !f.disegna_segnale_.checked(); }},
      {"a disabled item enabled", [&] { f.stampa_.set_enabled(true); },
       [&] { return !f.stampa_.enabled(); }},
      {"a text written", [&] { f.Text1.set_text("riga"); }, [&] { return f.Text1.text().empty(); }},
      {"a document item shown", [&] { f.d_[3].set_visible(true), f.d_[3].set_caption("Orario"); },
       [&] { return !f.d_[3].visible() && f.d_[3].caption().empty(); }},
      {"Picture13 grown", [&] { f.Picture13.resize(165); },
       [&] { return f.Picture13.size() == 1 && !f.Picture13[0]->visible(); }},
  };
  // The cases share one control set, so each starts from what the previous reset() left; the
  // opening ASSERT stops the test if that is not the design state.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.di_progetto());
    c.cambia();
    ASSERT_FALSE(c.di_progetto());
    f.reset();
    EXPECT_TRUE(c.di_progetto());
  }
}

TEST(ControlliForm, ResetStopsTheTimersAtTheirDesignIntervalsWithOnlyTheirOwnHandlers) {
  platform::ManualClock orologio(1000);
  ControlliForm2& f2 = controlli_form2();
  crea_controlli();
  // Proves that the wiring connected this handler, so finding it empty after the reset means that
  // reset() removed it.
  ASSERT_TRUE(f2.Timer_movimento_treno.on_timer);
  // 50 ms here and 10 ms below differ from the design 700 and 1200, so the intervals checked later
  // can only match if they were restored.
  f2.Timer_generale[1].set_interval(50);
  f2.Timer_generale[1].set_enabled(true);
  f2.Timer_ir.set_enabled(true);
  f2.Timer_ritardo_ac_frenatura.set_interval(10);
  f2.reset();
  EXPECT_FALSE(f2.Timer_generale[1].enabled());
  EXPECT_FALSE(f2.Timer_ir.enabled());
  EXPECT_EQ(f2.Timer_generale[1].interval(), 700);
  EXPECT_EQ(f2.Timer_ritardo_ac_frenatura.interval(), 1200);
  // The handlers of other subsystems wait for the wiring; the timers' own are there.
  EXPECT_FALSE(f2.Timer_movimento_treno.on_timer);
  EXPECT_FALSE(f2.Timer_ritardo_ac_frenatura.on_timer);
  // Started again without a new crea_controlli(), so whatever runs in the next 400 ms comes from
  // the timers' own handlers.
  f2.Timer_generale[2].set_enabled(true);
  f2.Timer_ir.set_enabled(true);
  orologio.advance_ms(400);
  platform::run_due_timers();
  EXPECT_FALSE(f2.Timer_generale[2].enabled());  // one-shot: it stops itself
  EXPECT_EQ(stato_corsa.ir_chiuso, 1);
}

// References taken before a reset must stay usable after it. The values are therefore read back
// through the old references, besides comparing the addresses.
TEST(ControlliForm, AResetControlKeepsItsAddress) {
  platform::PictureBox& vista = controlli_form1().Picture2;
  platform::Timer& timer = controlli_form2().Timer1;
  vista.set_width(10);
  timer.set_interval(5);
  azzera_stato();
  EXPECT_EQ(&vista, &controlli_form1().Picture2);
  EXPECT_EQ(&timer, &controlli_form2().Timer1);
  EXPECT_EQ(vista.width(), 600);
  EXPECT_EQ(timer.interval(), 3000);
  // The drawing surface must be back at the design width too, not just the control that was
  // narrowed to 10.
  EXPECT_EQ(vista_immagine().width(), 600);
}

// Wires the set, resets it and wires it again; the second wiring must give the same result as the
// first.
TEST(ControlliForm, ResetTakesTheSetOffItsFormsAndTheWiringPutsItBack) {
  ControlliForm1& f = controlli_form1();
  platform::Form& form = platform::form1();
  auto sulla_form = [&](const platform::Control& c) { return c.parent() == &form; };
  crea_controlli();
  ASSERT_TRUE(sulla_form(f.Picture2));
  ASSERT_TRUE(f.fine_.on_click);
  ASSERT_EQ(form.menu_bar().menus().size(), 7u);
  crea_controlli();  // once for a set
  // Still 7 menus and not 14: repeating the call on a wired set adds nothing.
  EXPECT_EQ(form.menu_bar().menus().size(), 7u);

  azzera_stato();
  EXPECT_FALSE(sulla_form(f.Picture2));
  EXPECT_EQ(f.Text3.parent(), nullptr);  // a fresh set, not laid out yet
  EXPECT_TRUE(form.menu_bar().menus().empty());
  EXPECT_FALSE(f.fine_.on_click);
  EXPECT_FALSE(f.collegati);

  // After the reset the same call must do its full work again, unlike the repeated call above.
  crea_controlli();
  EXPECT_TRUE(sulla_form(f.Picture2));
  EXPECT_TRUE(sulla_form(f.Image2));
  EXPECT_EQ(form.children().back(), &f.Image2);  // the waiting picture over everything
  EXPECT_EQ(form.menu_bar().menus().size(), 7u);
  // Compared by address: the menu bar must hold the item of this very set, in first place.
  EXPECT_EQ(form.menu_bar().menus().front(), &f.file_);
  EXPECT_TRUE(f.fine_.on_click);
  EXPECT_TRUE(f.configurazione_treno.on_click);
  EXPECT_TRUE(controlli_form2().Timer_movimento_treno.on_timer);
}

}  // namespace
