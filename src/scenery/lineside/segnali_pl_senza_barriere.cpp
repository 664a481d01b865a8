// The two signals of a level crossing without barriers, left of the track: the protection signal,
// a black board with four yellow corner squares and a flashing lamp, and the warning signal, a
// black triangle with a yellow inner triangle and "PL"; either with the crossing's number plate.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "platform/clock.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/riempimenti.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/stato_segnaletica.h"

namespace {

using platform::round_i32;
using namespace segnaletica_disegno;

// One call's anchor and scales, and its colours faded over the signal's distance.
struct segnale_pl {
  int32_t T;       // 1 in a tunnel
  // Post axis, top of the board, horizontal and reduced vertical scale in pixels, and the distance
  // used for fading.
  double x, y1, sx, syr, d;
  // With galleria_se_t false the tunnel variant of the colour is not chosen, but T still takes
  // part in the fading.
  platform::Colore colore(int elemento, bool galleria_se_t = true) const {
    return sfumato(elemento, galleria_se_t && T != 0, d, T, 1);
  }
};

// Projects the point 40 m before the section's mark (section 20 gives 960) and moves the axis left
// by `spostamento` times the horizontal scale. The projection results are copied, so later drawing
// does not depend on the shared view values staying unchanged.
segnale_pl ancora(int32_t sezione, int32_t T, double laterale, double spostamento) {
  proietta_riquadro(sezione * 50 - 40, laterale, 4.2 - T / 3.0, -1);
  segnale_pl a{T, 0, vista.proiezione_y1, vista.proiezione_scala_x, vista.proiezione_scala_y_ridotta,
               vista.distanza_oggetto - 40};
  a.x = vista.proiezione_x1 - spostamento * a.sx;
  return a;
}

// The foot is measured from a.y1 and not from `alto`, so a lower top shortens the post without
// sinking it. In a tunnel there is no post.
void palo(const segnale_pl& a, int elemento_fondo, int elemento_bordo, double alto, double larghezza) {
  if (a.T != 0) return;
  platform::Surface& s = vista_immagine();
  s.fill_color = a.colore(elemento_fondo);
  s.fore_color = a.colore(elemento_bordo);
  const int32_t sinistra = round_i32(a.x - 0.1 * a.sx);
  // The right edge starts from the unraised left edge, so a post partly off the screen is cut and
  // not shifted. The width is at least one pixel, which keeps a distant post visible.
  s.rectangle(std::max(0, sinistra), std::max(0, round_i32(alto)),
              sinistra + round_i32(std::max(1.0, larghezza)), round_i32(a.y1 + 5.75 * a.syr));
}

// The number plate under the board (p1 of 2 or more), left in rettangolo_testo.
void targa(const segnale_pl& a) {
  platform::Rettangolo& r = stato_segnaletica.rettangolo_testo;
  r.left = round_i32(a.x - 0.58 * a.sx);
  r.top = round_i32(a.y1 + 1.8 * a.syr);
  r.right = round_i32(a.x + 0.58 * a.sx);
  r.bottom = round_i32(r.top + 0.47 * a.syr);
  platform::Surface& s = vista_immagine();
  s.fill_color = a.colore(elemento::segnale_pl_tabella_indicazione_pl_fondo);
  s.fore_color = a.T != 0 ? 0 : a.colore(elemento::segnale_pl_tabella_indicazione_pl_bordo);
  // Just the drawn copy is raised to 0; the stored rectangle keeps its true edges so that the text
  // stays centred on the plate.
  s.rectangle(std::max(0, r.left), std::max(0, r.top), r.right, r.bottom);
}

// Leaves the colours alone, so it may come before or after the text colour is set.
void carattere(const segnale_pl& a) {
  platform::Surface& s = vista_immagine();
  s.font_size = punti_carattere(a.sx / 2.8);
  s.font_name = "arial";
  s.font_bold = true;
}

// Needs targa() first for the rectangle, then carattere() and the text colour, because targa()
// changes fore_color. A numero of 3 is written "3PL".
void testo_targa(int32_t numero) {
  vista_immagine().draw_text(std::to_string(numero) + "PL", stato_segnaletica.rettangolo_testo,
                             kTestoCentrato);
}

}  // namespace

// Paints from back to front: post, black board, yellow corners, lamp, then the plate below. The
// number plate reuses rettangolo_testo, so the board's bounds are lost once targa() runs.
void disegna_segnale_protezione_pl_senza_barriere(int32_t& sezione, int32_t& slot) {
  const record_oggetto_linea& o = oggetto_linea(sezione, slot);
  // The signal stands 40 m before the mark, which rounds to the preceding section: 960 / 50 = 19.2
  // gives 19 for section 20.
  const int32_t T = tratta_in_galleria(sezione - 1) ? 1 : 0;
  const segnale_pl a = ancora(sezione, T, 2.0, 5.75 - T / 3.0);
  platform::Surface& s = vista_immagine();
  palo(a, elemento::segnale_protezione_pl_senza_barriere_palo,
       elemento::segnale_protezione_pl_senza_barriere_palo_bordo, a.y1, 0.2 * a.sx);

  // The board, its bounds kept for the corner squares.
  const int32_t L = round_i32(a.x - 0.7 * a.sx), T0 = round_i32(a.y1);
  const int32_t R = round_i32(a.x + 0.7 * a.sx), B = round_i32(a.y1 + 1.6 * a.syr);
  stato_segnaletica.rettangolo_testo = {L, T0, R, B};
  auto& p = vista.punti;
  const platform::Colore nero = a.colore(elemento::segnale_protezione_pl_senza_barriere_nero);
  s.fore_color = nero;
  s.fill_color = nero;
  const platform::Punto tavola[4] = {{L, T0}, {R, T0}, {R, B}, {L, B}};
  s.polygon(tavola, 4);

  // The black rim is at least one pixel wide; the minimum takes over when a scale falls below 20.
  const double e1 = std::max(0.05 * a.sx, 1.0), e2 = std::max(0.05 * a.syr, 1.0);
  const double sx = a.sx, syr = a.syr;
  // Each square lists its corners clockwise from the top left. The squares reach 0.45 in from the
  // sides of a board 1.4 wide and 0.55 in from the edges of one 1.6 high, so a black cross 0.5
  // wide stays free for the lamp.
  const double quadrati[4][4][2] = {
      {{L + e1, T0 + e2}, {L + 0.45 * sx, T0 + e2}, {L + 0.45 * sx, T0 + 0.55 * syr}, {L + e1, T0 + 0.55 * syr}},
      {{R - 0.45 * sx, T0 + e2}, {R - e1, T0 + e2}, {R - e1, T0 + 0.55 * syr}, {R - 0.45 * sx, T0 + 0.55 * syr}},
      {{L + e1, B - 0.55 * syr}, {L + 0.45 * sx, B - 0.55 * syr}, {L + 0.45 * sx, B - e2}, {L + e1, B - e2}},
      {{R - 0.45 * sx, B - 0.55 * syr}, {R - e1, B - 0.55 * syr}, {R - e1, B - e2}, {R - 0.45 * sx, B - e2}},
  };
  // Square q takes points 4q to 4q + 3, four consecutive corners for each quadrilateral: corner 1
  // of square 2 goes to p[9].
  for (int q = 0; q < 4; ++q)
    for (int k = 0; k < 4; ++k)
      p[static_cast<size_t>(4 * q + k)] = {round_i32(quadrati[q][k][0]), round_i32(quadrati[q][k][1])};
  const platform::Colore giallo = a.colore(elemento::segnale_protezione_pl_senza_barriere_giallo);
  s.fore_color = giallo;
  s.fill_color = giallo;
  riempi_quadrilateri(p.data(), 4);

  if (vista.distanza_palo < 200) {
    const double cx = a.x, cy = a.y1 + 0.8 * a.sx;
    // The extra pixel on each side keeps a distant lamp from shrinking to nothing.
    const int32_t l = round_i32(cx - 0.2 * sx - 1), t = round_i32(cy - 0.2 * syr - 1);
    const int32_t r = round_i32(cx + 0.2 * sx + 1), b = round_i32(cy + 0.2 * syr + 1);
    // The cycle lasts 1.6 seconds: remainders 0 to 8 are lit (0.9 s) and 9 to 15 dark (0.7 s). A
    // day has 864000 tenths, a multiple of 16, so midnight does not break the rhythm. With p2 at 0
    // the lamp stays dark.
    const auto decimi = static_cast<int64_t>(std::floor(10 * platform::seconds_since_midnight()));
    const bool acceso = o.p2 != 0 && decimi % 16 <= 8;
    if (acceso) {
      const int32_t d = round_i32(a.d);
      // A lit lamp takes its palette colour through the fog function for lights and not through
      // the fading used for painted parts.
      s.fore_color = static_cast<platform::Colore>(colore_luce_nebbia(
          vista.tavolozza[elemento::segnale_protezione_pl_senza_barriere_luce_bordo].colore, d));
      s.fill_color = static_cast<platform::Colore>(colore_luce_nebbia(
          vista.tavolozza[elemento::segnale_protezione_pl_senza_barriere_luce].colore, d));
      s.ellipse(l, t, r, b);
    } else if (vista.distanza_palo < 83) {
      // The unlit glass is drawn at close range; from 83 on the black board alone stands for it.
      const platform::Colore spenta = a.colore(elemento::segnale_protezione_pl_senza_barriere_luce_spenta);
      s.fore_color = spenta;
      s.fill_color = spenta;
      s.ellipse(l, t, r, b);
    }
  }

  if (o.p1 < 2) return;
  targa(a);
  carattere(a);
  // Set after targa(), which leaves the plate's border colour in fore_color.
  s.fore_color = a.colore(elemento::segnale_pl_tabella_indicazione_pl_scritta, false);
  testo_targa(o.p1);
}

// Same order as the protection signal, but without a lamp: post, black triangle, yellow triangle,
// then the plate and the lettering.
void disegna_segnale_attenzione_pl_senza_barriere(int32_t& sezione, int32_t& slot) {
  const record_oggetto_linea& o = oggetto_linea(sezione, slot);
  const int32_t T = tratta_in_galleria(sezione) ? 1 : 0;
  const segnale_pl a = ancora(sezione, T, 2.0 + T, 5.75);
  platform::Surface& s = vista_immagine();
  // The post starts 0.2 below the tip, where the triangle is already 0.114 wide on each side and
  // hides the post's top, which reaches 0.1 to the left and 0.05 to the right.
  palo(a, elemento::segnale_attenzione_pl_senza_barriere_palo,
       elemento::segnale_attenzione_pl_senza_barriere_palo_bordo, a.y1 + 0.2 * a.syr, 0.15 * a.sx);

  const double sx = a.sx, syr = a.syr;
  const platform::Punto A{round_i32(a.x), round_i32(a.y1)};
  const platform::Punto Bp{round_i32(a.x + 0.8 * sx), round_i32(a.y1 + 1.4 * syr)};
  const platform::Punto C{round_i32(a.x - 0.8 * sx), Bp.y};
  const platform::Colore nero = a.colore(elemento::segnale_attenzione_pl_senza_barriere_nero);
  s.fore_color = nero;
  s.fill_color = nero;
  const platform::Punto triangolo[3] = {A, Bp, C};
  s.polygon(triangolo, 3);

  // The insets are at least one pixel, so a black edge remains around the yellow at small scales.
  const platform::Punto P1{A.x, round_i32(A.y + std::max(0.2 * syr, 1.0))};
  const platform::Punto P2{round_i32(Bp.x - std::max(0.2 * sx, 1.0)), round_i32(Bp.y - std::max(0.1 * syr, 1.0))};
  const platform::Punto P3{round_i32(C.x + std::max(0.2 * sx, 1.0)), P2.y};
  auto& p = vista.punti;
  // The filler takes quadrilaterals, so the tip is given twice to make a triangle.
  p[0] = P1;
  p[1] = P1;
  p[2] = P2;
  p[3] = P3;
  const platform::Colore giallo = a.colore(elemento::segnale_attenzione_pl_senza_barriere_giallo);
  s.fore_color = giallo;
  s.fill_color = giallo;
  riempi_quadrilateri(p.data(), 1);

  if (o.p1 >= 2) targa(a);
  // Set even without a number plate, because the "PL" on the triangle uses the same font.
  carattere(a);
  const platform::Colore scritta =
      T != 0 ? platform::Colore{0}
             : a.colore(elemento::segnale_pl_tabella_indicazione_pl_scritta, false);
  // Has to follow targa(), which changes fore_color; both texts below use this colour.
  s.fore_color = scritta;
  if (o.p1 >= 2) testo_targa(o.p1);
  if (vista.distanza_palo <= 129) {
    // The text box covers the lower, wider part of the yellow triangle, where the letters fit.
    const platform::Rettangolo r{round_i32(P3.x + 0.1 * sx), round_i32(P1.y + 0.55 * syr), P2.x, P2.y};
    s.draw_text("PL", r, kTestoCentrato);
  }
}
