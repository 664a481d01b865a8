/*
 * Lays out the main window and switches it between the waiting picture and the driving view.
 * sistema_finestre checks the screen and gives the controls their fixed places,
 * carica_immagine_iniziale covers the window with the waiting picture, and disegna_una_volta
 * replaces it with the view. Sizes and positions that other code needs go into stato_corsa. The
 * colours must be loaded before the waiting picture, since its background is taken from the
 * palette.
 */
#include "shell/finestre.h"

#include "shell/riquadri.h"

#include "vehicles/mezzi.h"

#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "scenery/core/stato_scenario_vista.h"
#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/controlli_configurazione.h"

namespace {

// The window is 803 x 602 pixels of client area.
constexpr int larghezza_client = 803;
constexpr int altezza_client = 602;

// The box has a single button and returns nothing, so the caller carries on after it.
void avviso(int numero_testo) {
  platform::message_box(testo(numero_testo), platform::BoxButtons::Ok, platform::BoxIcon::None, 1,
                        testo(0));
}

}  // namespace

// The order of the lines matters, because many positions are worked out from the size or place of
// a control set just before. Moving one line can make a later one read an old value.
void sistema_finestre() {
  ControlliForm1& f = controlli_form1();
  platform::Form& form = platform::form1();
  StatoCorsa& s = stato_corsa;

  // Screen checks.
  platform::ScreenInfo schermo = platform::screen_info();
  int larghezza_schermo = platform::screen_width_twips() / platform::kTwipsPerPixel;
  // A screen this narrow does not stop the layout. The end flag together with an empty vehicle
  // type is the pair avvio_programma tests to skip the first load; with no vehicle active, the
  // main loop then ends on its first pass.
  if (larghezza_schermo < 790) {
    avviso(48);
    s.fine_ciclo_guida = 1;
    s.tipo_mezzo.clear();
  } else {
    // A screen just wide enough takes the window's frame off its edges.
    int posizione_twips = larghezza_schermo < 810 ? -36 : 0;
    // Widths from 790 to 809 shift the window up and left. With 15 twips to the pixel, -36 gives
    // -2.4, which rounds to -2 pixels.
    int pixel =
        platform::round_i32(static_cast<double>(posizione_twips) / platform::kTwipsPerPixel);
    form.set_left(pixel);
    form.set_top(pixel);
  }
  // This is only a warning and start-up continues: a depth of 24 shows it, 32 does not.
  if (schermo.bits_per_pixel < 28) avviso(321);

  // The window: a fixed client area; its position is the confirmed one.
  form.set_width(larghezza_client);
  form.set_height(altezza_client);
  // The position is stored in twips, while the width and text height below are in pixels.
  s.posizione_finestra_alto = form.top() * platform::kTwipsPerPixel;
  s.posizione_finestra_sinistra = form.left() * platform::kTwipsPerPixel;
  s.larghezza_finestra = 798;
  s.altezza_area_testi = form.height() - 24;

  // The view moves up by the scroll amount and grows by the same amount, so its lower edge stays
  // at altezza_cabina. With a scroll of 100 and a height of 400, the top is -100, the height 500
  // and the bottom 400.
  f.Picture2.move(0, -s.scorrimento_cabina, 600, s.scorrimento_cabina + s.altezza_cabina);
  // Button 1 comes first because button 0 is placed beneath it: 30 + 22 puts button 0 at 52. Both
  // end at the view's right edge, 600.
  f.Command17[1].set_width(18);
  f.Command17[1].set_height(22);
  f.Command17[1].set_top(30);
  f.Command17[1].set_left(600 - f.Command17[1].width());
  f.Command17[0].set_width(18);
  f.Command17[0].set_height(22);
  f.Command17[0].set_top(30 + f.Command17[1].height());
  f.Command17[0].set_left(600 - f.Command17[0].width());
  f.RichTextBox2.set_height(75);
  f.RichTextBox2.set_width(600);
  // The box's lower edge is held at 297, so a height of 75 puts its top at 222. The close button
  // then sits at 201 and overlaps the box by one pixel.
  f.RichTextBox2.set_top(297 - f.RichTextBox2.height());
  f.RichTextBox2.set_left(0);
  f.Command17[2].set_width(60);
  f.Command17[2].set_height(22);
  f.Command17[2].set_top(f.RichTextBox2.top() - f.Command17[2].height() + 1);
  f.Command17[2].set_left(f.RichTextBox2.width() - 60);
  f.RichTextBox1.move(0, 0, 800, form.height());
  f.Picture14.move(0, 25, s.larghezza_finestra, s.altezza_area_testi);
  f.Image1.set_top(0);
  f.Image1.set_left(0);
  f.Picture12.move(0, 0, 797, 25);
  f.Command19.move(705, 0, 71, 24);
  // The bar is filled from right to left with one-pixel gaps: Command19 at 705, Command1 at 633,
  // Command3 at 531, Command2 at 429. Each needs its right-hand neighbour already in place.
  f.Command1.move(f.Command19.left() - 71 - 1, 0, 71, f.Command19.height());
  f.Command3.move(f.Command1.left() - 101 - 1, 0, 101, f.Command19.height());
  f.Command2.move(f.Command3.left() - f.Command3.width() - 1, 0, f.Command3.width(),
                  f.Command19.height());
  f.Label1.set_top(-1);
  f.Label1.set_left(-1);
  f.Picture11.set_top(50);
  f.Picture11.set_left(350);
  f.HScroll1.set_height(21);
  f.VScroll1.set_width(21);
  f.Text1.move(0, 25, 797, s.altezza_area_testi);
  f.Text1.set_font_name("Courier New");
  f.Text1.set_font_size(9);
  f.Text1.set_font_bold(false);
  f.Command20.move(704, 3, 71, 24);
  f.Command9.move(f.Command20.left() - f.Command20.width(), f.Command20.top(), f.Command20.width(),
                  f.Command20.height());

  ControlliConfigurazione& c = controlli_configurazione();
  c.Configurazione.set_top(0);
  c.Configurazione.set_left(0);
  c.Configurazione.set_width(798);
  // The lower panel starts where the upper one ends and takes the remaining height. The upper
  // panel's height is not set here, so its existing value decides the split.
  c.Configurazione_vetture_carri.set_top(c.Configurazione.top() + c.Configurazione.height());
  c.Configurazione_vetture_carri.set_left(c.Configurazione.left());
  c.Configurazione_vetture_carri.set_height(form.height() - c.Configurazione_vetture_carri.top());
  c.Configurazione_vetture_carri.set_width(c.Configurazione.width());
  // Both frames get exactly the rectangle of the lower panel, so its final size must be known by
  // now.
  for (platform::Frame* fr : {&c.Configurazione_642, &c.Configurazione_taf})
    fr->move(c.Configurazione_vetture_carri.left(), c.Configurazione_vetture_carri.top(),
             c.Configurazione_vetture_carri.width(), c.Configurazione_vetture_carri.height());

  f.Image2.set_top(0);
  f.Image2.set_left(0);
  // The chooser, the time entry and the desk's calibration panels, and the boxes.
  posiziona_riquadri();
}

void carica_immagine_iniziale() {
  ControlliForm1& f = controlli_form1();
  platform::Form& form = platform::form1();

  f.Picture2.set_visible(false);
  f.Picture_comandi.set_visible(false);
  f.Command17[0].set_visible(false);
  f.Command17[1].set_visible(false);

  // The colour is read from the palette on each call, so the background follows the colours then
  // in use.
  platform::Colore cancellato =
      static_cast<platform::Colore>(vista.tavolozza[elemento::schermo_cancellato].colore);
  platform::Surface& superficie = form.surface();
  superficie.fore_color = cancellato;
  superficie.fill_color = cancellato;
  superficie.fill_rect(0, 0, form.width() + 2, form.height() + 2, cancellato);

  // The file is read once; later calls reuse the picture. The flag is set only after a successful
  // load.
  if (!stato_corsa.immagine_attesa_caricata) {
    std::string percorso = stato_corsa.cartella_programma + "\\bmp\\immagine_attesa.bmp";
    // A picture that cannot be read counts as missing.
    if (!platform::file_exists(percorso) || !f.Image2.load_picture(percorso))
      errore_fatale_file("  4587", percorso);
    stato_corsa.immagine_attesa_caricata = true;
  }

  f.Image2.set_visible(true);
  form.refresh();
}

// The cab is drawn while the waiting picture still covers the window, and the picture is hidden
// last. With no active vehicle the drawing is skipped but the view is shown all the same.
void disegna_una_volta() {
  ControlliForm1& f = controlli_form1();
  if (const voci_mezzo* mezzo = voci_mezzo_attivo()) mezzo->ridisegna_cabina_completa();

  f.Picture2.set_visible(true);
  // The scroll buttons return only if their menu option is ticked.
  bool pulsanti = f.visualizza_scroll_finestra.checked();
  f.Command17[0].set_visible(pulsanti);
  f.Command17[1].set_visible(pulsanti);
  f.Image2.set_visible(false);
}
