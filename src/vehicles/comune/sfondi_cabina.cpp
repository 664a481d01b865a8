/*
 * Places the outside view and its scroll buttons, and copies rectangles of the cab or of the
 * controls panel into pictures. Both saving functions share one copy routine and differ in the
 * source surface alone; it takes what that surface shows at the moment, so a background has to be
 * saved before a needle is drawn over it.
 */
#include "vehicles/comune/sfondi_cabina.h"

#include <algorithm>

#include "platform/forms.h"
#include "base/form1_controlli.h"

namespace {

constexpr int32_t larghezza_vista = 600;
constexpr int32_t larghezza_pulsante = 18;
constexpr int32_t altezza_pulsante = 22;
constexpr int32_t alto_pulsanti = 30;

void copia_rettangolo(platform::PictureBox& immagine, const platform::Surface& origine,
                      int32_t sinistra, int32_t alto, int32_t destra, int32_t basso) {
  int32_t larghezza = std::max(destra - sinistra, 0);
  int32_t altezza = std::max(basso - alto, 0);
  immagine.set_width(larghezza);
  immagine.set_height(altezza);
  // From 50 to 40 the width is cut to 0: the picture has already been sized empty and there is
  // nothing to copy.
  if (larghezza == 0 || altezza == 0) return;
  immagine.surface().bitblt(0, 0, larghezza, altezza, origine, sinistra, alto);
}

}  // namespace

void posiziona_finestra_esterna(int32_t sinistra, int32_t alto) {
  ControlliForm1& f = controlli_form1();
  f.Picture2.set_left(sinistra);
  f.Picture2.set_top(alto);
  // With the view at 100 the buttons start at 682 and end at 700, the view's right edge.
  int32_t a_destra = larghezza_vista - larghezza_pulsante + sinistra;
  f.Command17[1].move(a_destra, alto_pulsanti, larghezza_pulsante, altezza_pulsante);
  f.Command17[0].move(a_destra, alto_pulsanti + altezza_pulsante, larghezza_pulsante,
                      altezza_pulsante);
}

void memorizza_sfondo_cabina(platform::PictureBox& immagine, int32_t sinistra, int32_t alto,
                             int32_t destra, int32_t basso) {
  copia_rettangolo(immagine, platform::form1().surface(), sinistra, alto, destra, basso);
}

void memorizza_sfondo_comandi(platform::PictureBox& immagine, int32_t sinistra, int32_t alto,
                              int32_t destra, int32_t basso) {
  copia_rettangolo(immagine, comandi_immagine(), sinistra, alto, destra,
                   basso);
}
