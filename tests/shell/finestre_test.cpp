// The window layout, the waiting picture and the whole-view redraw.
#include "shell/finestre.h"

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/text.h"
#include "scenery/core/stato_scenario_vista.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "shell/crea_controlli.h"
#include "support/program_end.h"
#include "support/cartella_programma.h"
#include "consist/controlli_configurazione.h"

namespace {

using halvico_test::CartellaProgramma;

// Answers OK to whatever box is shown, so a warning cannot hold up a test.
platform::BoxAnswer ok(const platform::BoxRecord&) {
  return {platform::kBoxOk, ""};
}

// Gives each test its own program folder, with the texts and controls in place. The window is not
// laid out here: the tests that need it call sistema_finestre themselves, after choosing a screen.
class FinestreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(cartella_.path() + "/help/testi.dat");
    // Set after the texts are loaded, so that the title expected in the boxes does not depend on
    // the file.
    imposta_testo(0, "Halvico");
    crea_controlli();
    platform::set_box_responder(ok);
  }
  // Takes away the test's screen, which would otherwise stay for the next test.
  void TearDown() override { platform::set_screen_source({}); }
  CartellaProgramma cartella_;
};

TEST_F(FinestreTest, ScreenWidthDecidesThePlaceOrTheEnd) {
  struct Caso {
    int larghezza, bit;
    bool troppo_stretto;
    int posizione_pixel;  // -36 twips is -2.4 pixels, placed at -2
    size_t riquadri;
  };
  // The rows sit on both sides of each limit: 789 is refused and 790 accepted, 809 is still
  // shifted and 810 is placed at 0. The last row changes only the colour depth, so its single box
  // can come from nothing else.
  const Caso casi[] = {
      {640, 32, true, 0, 1},   {789, 32, true, 0, 1},   {790, 32, false, -2, 0},
      {800, 32, false, -2, 0}, {809, 32, false, -2, 0}, {810, 32, false, 0, 0},
      {1024, 32, false, 0, 0}, {1024, 24, false, 0, 1},  // fewer than 28 bits: a warning, start-up
                                                         // goes on
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.larghezza);
    // A refused width leaves 1 here and an empty train type, so both are set again for each row.
    stato_corsa.fine_ciclo_guida = 0;
    stato_corsa.tipo_mezzo = "444R";
    // A place that is neither 0 nor -2, so that a layout which did not move the window would be
    // noticed.
    platform::form1().move(5, 5);
    platform::clear_shown_boxes();
    // The row is captured by value because the source outlives this turn of the loop.
    platform::set_screen_source([c] { return platform::ScreenInfo{c.larghezza, 768, c.bit}; });
    sistema_finestre();
    ASSERT_EQ(platform::shown_boxes().size(), c.riquadri);
    if (c.riquadri == 1) {
      const platform::BoxRecord& r = platform::shown_boxes()[0];
      // Text 48 goes with the refusal, text 321 with the colour warning.
      EXPECT_EQ(r.text, testo(c.troppo_stretto ? 48 : 321));
      EXPECT_EQ(r.title, "Halvico");
      EXPECT_EQ(r.buttons, platform::BoxButtons::Ok);
      EXPECT_EQ(r.icon, platform::BoxIcon::None);
    }
    EXPECT_EQ(stato_corsa.fine_ciclo_guida, c.troppo_stretto ? 1 : 0);
    EXPECT_EQ(stato_corsa.tipo_mezzo, c.troppo_stretto ? "" : "444R");
    // After a refusal the window's place is not checked, only that the stored one agrees with it
    // below.
    if (!c.troppo_stretto) {
      EXPECT_EQ(platform::form1().left(), c.posizione_pixel);
      EXPECT_EQ(platform::form1().top(), c.posizione_pixel);
    }
    // The stored place is in twips, 15 to a pixel, and follows the pixel where the window really
    // is: at -2 pixels it is -30, not the -36 asked for.
    EXPECT_EQ(stato_corsa.posizione_finestra_alto, platform::form1().top() * 15);
    EXPECT_EQ(stato_corsa.posizione_finestra_sinistra, platform::form1().left() * 15);
  }
}

TEST_F(FinestreTest, ControlsArePlacedAsDerivedFromEachOther) {
  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
  // With no scroll and no cab height the expected numbers depend on the window alone; Picture2 is
  // then 0 pixels high.
  stato_corsa.scorrimento_cabina = 0;
  stato_corsa.altezza_cabina = 0;
  sistema_finestre();
  ControlliForm1& f = controlli_form1();
  struct Atteso {
    platform::Control* c;
    int left, top, width, height;
  };
  // Many of these numbers hang together. Command17[0] starts at 52, where Command17[1] ends (30 +
  // 22); RichTextBox2 ends at 297 (222 + 75). In the top row one pixel is left between buttons:
  // Command2 ends at 530 and Command3 starts at 531. A change to one size therefore moves several
  // rows.
  const Atteso attesi[] = {
      {&platform::form1(), 0, 0, 803, 602}, {&f.Picture2, 0, 0, 600, 0},
      {&f.Command17[1], 582, 30, 18, 22},   {&f.Command17[0], 582, 52, 18, 22},
      {&f.RichTextBox2, 0, 222, 600, 75},   {&f.Command17[2], 540, 201, 60, 22},
      {&f.RichTextBox1, 0, 0, 800, 602},    {&f.Picture14, 0, 25, 798, 578},
      {&f.Picture12, 0, 0, 797, 25},        {&f.Command19, 705, 0, 71, 24},
      {&f.Command1, 633, 0, 71, 24},        {&f.Command3, 531, 0, 101, 24},
      {&f.Command2, 429, 0, 101, 24},       {&f.Text1, 0, 25, 797, 578},
      {&f.Command20, 704, 3, 71, 24},       {&f.Command9, 633, 3, 71, 24},
  };
  for (const Atteso& a : attesi) {
    SCOPED_TRACE(a.c->name());
    EXPECT_EQ(a.c->left(), a.left);
    EXPECT_EQ(a.c->top(), a.top);
    EXPECT_EQ(a.c->width(), a.width);
    EXPECT_EQ(a.c->height(), a.height);
  }
  EXPECT_EQ(f.Text1.font_name(), "Courier New");
  EXPECT_EQ(f.Text1.font_size(), 9);
  EXPECT_EQ(stato_corsa.larghezza_finestra, 798);
  EXPECT_EQ(stato_corsa.altezza_area_testi, 578);
  // Centred on pixel 400; the half width is an integer division, so an odd width loses its half
  // pixel.
  EXPECT_EQ(f.Frame5.left(), 400 - f.Frame5.width() / 2);
  EXPECT_EQ(f.Frame5.top(), 310);
  // The time entry is a dialog of its own, below the view (297 pixels high), clear of what it shows.
  EXPECT_TRUE(f.Frame5.dialog());
  EXPECT_GE(f.Frame5.top(), 297);
  EXPECT_EQ(f.Frame1.top(), 10);
  // These four frames share one place, so two of them shown together would cover each other.
  for (platform::Frame* fr : {&f.Frame2, &f.Frame4, &f.Frame6, &f.Frame7}) {
    EXPECT_EQ(fr->left(), 160);
    EXPECT_EQ(fr->top(), 40);
  }
  ControlliConfigurazione& c = controlli_configurazione();
  EXPECT_EQ(c.Configurazione_taf.top(), c.Configurazione.height());
  // The two frames stacked together fill the window's 602 pixels exactly, whatever the height of
  // the first.
  EXPECT_EQ(c.Configurazione_taf.height(), 602 - c.Configurazione.height());
  EXPECT_EQ(c.Configurazione_642.width(), 798);
}

TEST_F(FinestreTest, WaitingPictureIsLoadedOnceAndTheViewComesBack) {
  ControlliForm1& f = controlli_form1();
  carica_immagine_iniziale();
  EXPECT_TRUE(f.Image2.visible());
  EXPECT_TRUE(f.Image2.has_picture());
  EXPECT_EQ(f.Image2.picture_width(), 800);
  EXPECT_FALSE(f.Picture2.visible());
  EXPECT_FALSE(f.Command17[0].visible());
  EXPECT_FALSE(f.Command17[1].visible());
  // Once loaded, the file is not looked at again.
  cartella_.remove("bmp/immagine_attesa.bmp");
  // With the file gone, a second reading would end the program with error 4587, so getting past
  // this call is itself part of the check.
  carica_immagine_iniziale();
  EXPECT_TRUE(f.Image2.visible());

  // Back to the view, without a cab to draw; the scroll buttons follow their menu item.
  stato_corsa.tipo_mezzo.clear();
  // The scroll buttons were hidden by the waiting picture; with the item unchecked they must stay
  // hidden when the view returns.
  f.visualizza_scroll_finestra.set_checked(false);
  disegna_una_volta();
  EXPECT_FALSE(f.Image2.visible());
  EXPECT_TRUE(f.Picture2.visible());
  EXPECT_FALSE(f.Command17[0].visible());
  EXPECT_FALSE(f.Command17[1].visible());
  f.visualizza_scroll_finestra.set_checked(true);
  disegna_una_volta();
  EXPECT_TRUE(f.Command17[0].visible());
  EXPECT_TRUE(f.Command17[1].visible());
}

TEST_F(FinestreTest, WindowIsClearedWithTheClearingColour) {
  carica_immagine_iniziale();
  platform::Surface& s = platform::form1().surface();
  platform::Colore atteso =
      static_cast<platform::Colore>(vista.tavolozza[elemento::schermo_cancellato].colore);
  EXPECT_EQ(s.get_pixel(0, 0), atteso);
  // The last pixel of a window 803 by 602, so the clearing must reach the far corner and not just
  // the 800 pixels of the picture.
  EXPECT_EQ(s.get_pixel(802, 601), atteso);
}

// A file that is absent and one that is there but cannot be decoded must end in the same way, with
// the same number.
TEST_F(FinestreTest, MissingOrUnreadableWaitingPictureIsFatal4587) {
  struct Caso {
    const char* nome;
    bool manca;
  };
  for (const Caso& c : {Caso{"missing", true}, Caso{"not a picture", false}}) {
    SCOPED_TRACE(c.nome);
    if (c.manca)
      cartella_.remove("bmp/immagine_attesa.bmp");
    else
      cartella_.write("bmp/immagine_attesa.bmp", "non una bitmap");
    // The hook prints the boxes as the program ends, since they could not be examined afterwards;
    // it must be added before the load that ends it. The pattern wants the box titled Halvico, the
    // number 4587 closing its text, and exit code 1.
    EXPECT_PROGRAM_ENDS_PRINTING(
        {
          platform::add_end_hook([] {
            for (const auto& r : platform::shown_boxes())
              std::fprintf(stderr, "BOX[%s|%s]\n", platform::ansi_to_utf8(r.title).c_str(),
                           platform::ansi_to_utf8(r.text).c_str());
          });
          carica_immagine_iniziale();
        },
        1, "BOX\\[Halvico\\|.*  4587\r\n");
  }
}

}  // namespace
