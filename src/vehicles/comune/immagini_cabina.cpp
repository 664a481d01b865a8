/*
 * Loads the cab's pictures into the boxes of Form1, checks their sizes and derives masks, kept
 * pieces of background and lever travels from them. The sprites, masks and backgrounds share one
 * array of boxes and are known by index. Sizes are read back from loaded sprites, so a sprite is
 * loaded before its mask, travel or background is asked for. A picture that fails to load or does
 * not fit ends in a fatal error naming its file.
 */
#include "vehicles/comune/immagini_cabina.h"

#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "line/caricamento.h"
#include "platform/forms.h"
#include "platform/surface.h"
#include "scenery/core/tavolozza.h"
#include "shell/riquadri.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/file_cabina.h"
#include "vehicles/comune/sfondi_cabina.h"
#include "vehicles/comune/vista.h"

namespace comune {

namespace {

platform::PictureBox& elemento(int i) { return *controlli_form1().Picture13[static_cast<size_t>(i)]; }

}  // namespace

void carica_cabina(const std::string& percorso) {
  platform::Surface cabina;
  if (!cabina.load_bitmap(percorso)) errore_fatale_file("  20C", percorso);
  // The cab must hold the part over the view: a picture narrower than the view or lower than the
  // cab is the picture's fault, one the layout places beyond the picture's edge the layout's.
  const int32_t x = stato_mezzo.posizione_finestra_esterna_x;
  const int32_t vista = controlli_form1().Picture2.width();
  // With a view 600 wide placed at x = 100, a picture 550 wide fails here, while one 650 wide
  // passes and fails the next test, which needs 700.
  if (cabina.width() < vista || cabina.height() < stato_corsa.altezza_cabina) errore_fatale_file("  20C", percorso);
  if (cabina.width() < x + vista) posizioni_errate(stato_mezzo.file_posizioni_cabina);
  platform::Surface& fondo = platform::form1().surface();
  fondo.clear();
  fondo.bitblt(0, 0, cabina.width(), cabina.height(), cabina, 0, 0);
  platform::form1().refresh();
  // The cab is already on the form here; box 9 takes the strip over the view, and box 8 is given
  // the same size before it receives the mask.
  memorizza_sfondo_cabina(elemento(9), x, 0, x + controlli_form1().Picture2.width(),
                          stato_corsa.altezza_cabina);
  elemento(8).set_width(larghezza_sprite(9));
  elemento(8).set_height(altezza_sprite(9));
  crea_maschera_immagine(elemento(9).surface(), elemento(8).surface());
  prepara_sagoma_cabina();
  // The boxes and dialogs stand where they leave this cab's instruments in sight.
  posiziona_riquadri();
}

void carica_sprite(int i, const std::string& percorso) {
  platform::PictureBox& p = elemento(i);
  // Auto size is set before loading, so the box takes the picture's size and the limits below
  // measure the picture itself.
  p.set_auto_size(true);
  if (!p.load_picture(percorso) || p.width() > larghezza_finestra_cabina || p.height() > altezza_finestra_cabina)
    errore_fatale_file("  20C", percorso);
}

void carica_pannello(const std::string& percorso) {
  platform::PictureBox& p = controlli_form1().Picture_comandi;
  p.set_auto_size(true);
  if (!p.load_picture(percorso) || p.width() > larghezza_finestra_cabina || p.height() > altezza_finestra_cabina)
    errore_fatale_file("  20C", percorso);
}

// The panel is loaded first, since its box is the limit here; the error names both files because
// either may have the wrong size.
void carica_sprite_pannello(int i, const std::string& percorso, const std::string& pannello) {
  carica_sprite(i, percorso);
  const platform::PictureBox& p = controlli_form1().Picture_comandi;
  if (elemento(i).width() > p.width() || elemento(i).height() > p.height())
    errore_fatale_file("  20C", pannello, percorso);
}

// A rail 120 high with a knob 20 high gives a travel of 100; equal heights give 0, which is an
// error.
int32_t corsa_leva(int binario, int pomo, const std::string& percorso_pomo) {
  const int32_t corsa = altezza_sprite(binario) - altezza_sprite(pomo);
  if (corsa <= 0) errore_fatale_file("  20C", percorso_pomo);
  return corsa;
}

void crea_maschera_sprite(int sprite, int maschera) {
  elemento(maschera).set_width(larghezza_sprite(sprite));
  elemento(maschera).set_height(altezza_sprite(sprite));
  crea_maschera_immagine(elemento(sprite).surface(), elemento(maschera).surface());
}

// Both pictures are loaded before the travel is measured, and only the knob gets a mask.
int32_t carica_leva(int binario, int pomo, int maschera, const std::string& file_binario,
                    const std::string& file_pomo) {
  carica_sprite(binario, file_binario);
  carica_sprite(pomo, file_pomo);
  const int32_t corsa = altezza_sprite(binario) - altezza_sprite(pomo);
  if (corsa <= 0) errore_fatale_file("  20D", file_pomo);
  crea_maschera_sprite(pomo, maschera);
  return corsa;
}

// The area has the size of `sprite` but is kept in box `riposo`: a 30 by 12 sprite at (200, 150)
// keeps 200 to 230 across and 150 to 162 down.
void memorizza_sotto_sprite(int riposo, int sprite, int32_t x, int32_t y) {
  memorizza_sfondo_cabina(elemento(riposo), x, y, x + larghezza_sprite(sprite),
                          y + altezza_sprite(sprite));
}

// Here `p` is the centre, not a corner: (300, 200) with r = 40 keeps 260 to 340 across and 160 to
// 240 down.
void memorizza_quadrante(int i, const posizione_cabina& p, int32_t r) {
  memorizza_sfondo_cabina(elemento(i), p.x - r, p.y - r, p.x + r, p.y + r);
}

}  // namespace comune
