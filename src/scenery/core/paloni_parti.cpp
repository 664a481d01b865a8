// The parts of a type-1 pole: mast sections, cross-bar, stay, high insulator, zig-zag arm with
// its tie and insulator, and the far masts drawn as lines. Detail grows with the scale.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/numbers.h"
#include "platform/surface.h"
#include "base/stato_corsa.h"
#include "base/form1_controlli.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/core/bivi.h"
#include "scenery/core/paloni.h"
#include "scenery/core/sfumature.h"

#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/stato_paesaggio.h"

namespace {

using platform::round_i32;

// A palette colour faded with the distance of the pole being drawn (open-air haze).
platform::Colore colore(int elemento, double fattore) {
  // Reads vista.distanza_oggetto, so the pole pass must have set it for the current position
  // before a part is drawn.
  return static_cast<platform::Colore>(sfuma_colore_distanza(
      vista.tavolozza[static_cast<size_t>(elemento)].colore, vista.distanza_oggetto, 0, fattore));
}

// The common guard of the parts: under an overpass just drawn, inside a junction's span, or not a
// type-1 position, nothing is drawn.
bool guardia() {
  // True means skip. Since types 0 and 2 stop here too, palo_e_campata can call the type-1 parts
  // without asking for the type.
  return stato_paesaggio.cavalcavia_in_corso != 0 || bivio_no_paloneb(vista.posizione_disegno) ||
         vista.tipo_palo_disegno != 1;
}

// The line of a far-pole box (a, b, c, d) into two points.
void linea_lontana(record_punto* p, double a, double b, double c, double d) {
  p[0] = {round_i32(a), round_i32(b)};
  // The far corner is inclusive, hence the -1: a box of width 1 has the same x at both ends and
  // becomes an upright line, one of height 1 a level line.
  p[1] = {round_i32(a + c - 1), round_i32(b + d - 1)};
}

}  // namespace

void tre_sezioni_palo(int32_t x1, int32_t& x2, int32_t& x3, int32_t w1, int32_t& w2, int32_t& w3) {
  // The steps are whole pixels chosen by width, so that the upper sections stay near the middle of
  // the lower one. For w1 = 14 the widths are 14, 10 and 6 at offsets 0, 2 and 4; for w1 = 10 they
  // are 10, 7 and 4 at 0, 2 and 3. At 2 pixels or less the mast has no taper.
  int32_t dx2 = 0, dx3 = 0;
  if (w1 >= 14) {
    w2 = w1 - 4, w3 = w1 - 8, dx2 = 2, dx3 = 4;
  } else if (w1 >= 12) {
    w2 = w1 - 4, w3 = w1 - 7, dx2 = 2, dx3 = 4;
  } else if (w1 == 11) {
    w2 = 8, w3 = 4, dx2 = 2, dx3 = 4;
  } else if (w1 == 10) {
    w2 = 7, w3 = 4, dx2 = 2, dx3 = 3;
  } else if (w1 >= 8) {
    w2 = w1 - 2, w3 = w1 - 5, dx2 = 1, dx3 = 2;
  } else if (w1 >= 6) {
    w2 = w1 - 2, w3 = w1 - 4, dx2 = 1, dx3 = 2;
  } else if (w1 == 5) {
    w2 = 3, w3 = 2, dx2 = 1, dx3 = 1;
  } else if (w1 == 4) {
    w2 = 2, w3 = 2, dx2 = 1, dx3 = 1;
  } else if (w1 == 3) {
    w2 = 2, w3 = 2;
  } else {
    w2 = w1, w3 = w1;
  }
  x2 = x1 + dx2;
  x3 = x1 + dx3;
}

void palone1_barra_verticale(int32_t x, double y, int32_t w, double h) {
  if (guardia()) return;
  platform::Surface& s = vista_immagine();
  s.fill_color = colore(elemento::palone1_struttura_sfumatura1, 2);
  s.fore_color = colore(elemento::palone1_struttura, 2);
  s.rectangle(x, round_i32(y), x + w, round_i32(y + h));
  // The shading is laid as nested rectangles, 3 and then 6 pixels in from the sides, which leaves
  // the darker or lighter rims visible. For w = 14 the second spans x + 3 to x + 11 and the third
  // x + 6 to x + 8.
  if (w > 5) {
    s.fill_color = colore(elemento::palone1_struttura_sfumatura3, 1);
    s.fore_color = colore(elemento::palone1_struttura_sfumatura2, 1);
    s.rectangle(x + 3, round_i32(y + 1), x + w - 3, round_i32(y + h - 1));
  }
  if (w > 9) {
    s.fill_color = colore(elemento::palone1_struttura_sfumatura5, 1);
    s.fore_color = colore(elemento::palone1_struttura_sfumatura4, 1);
    s.rectangle(x + 6, round_i32(y + 2), x + w - 6, round_i32(y + h - 2));
  }
}

void palone1_barra_orizzontale(double x, double y, double w, double h) {
  if (guardia()) return;
  platform::Surface& s = vista_immagine();
  s.fill_color = colore(elemento::palone1_struttura_sfumatura1, 2);
  s.fore_color = colore(elemento::palone1_struttura, 2);
  // The lower edge is counted from the rounded top, so the thickness does not depend on the
  // fraction of y: y = 10.4 and h = 3.3 give 10 to 13, where rounding y + h would give 14.
  s.rectangle(round_i32(x), round_i32(y), round_i32(x + w), round_i32(round_i32(y) + h));
  if (h > 5) {
    s.fill_color = colore(elemento::palone1_struttura_sfumatura3, 1);
    s.fore_color = colore(elemento::palone1_struttura_sfumatura2, 1);
    s.rectangle(round_i32(x), round_i32(y + 2), round_i32(x + w), round_i32(round_i32(y) + h - 2));
  }
}

void palone1_sostegno_segnali(int32_t x, double y, int32_t w, double h) {
  // Unlike the bars above it has no guard, so it is drawn for other pole types, in junction spans
  // and under overpasses as well.
  platform::Surface& s = vista_immagine();
  s.fill_color = colore(elemento::palone1_struttura_sfumatura1, 2);
  s.fore_color = colore(elemento::palone1_struttura, 2);
  s.rectangle(x, round_i32(y), x + w, round_i32(y + h));
}

void palone1_linea_inclinata(double x, double y, double dx, double dy) {
  if (guardia()) return;
  platform::Surface& s = vista_immagine();
  s.fore_color = colore(elemento::palone1_struttura, 2);
  const int32_t x0 = round_i32(x), y0 = round_i32(y);
  const int32_t x1 = round_i32(x + dx - 1), y1 = round_i32(y + dy - 1);
  record_punto p[2] = {{x0, y0}, {x1, y1}};
  s.polyline(p, 2);
  // Thickness grows with length: a second line below from 30 pixels, a third above from 70. For
  // the stays of palo_e_campata, 3.2 sx long, that means scales of about 9.4 and 21.9.
  if (std::abs(dx) >= 30) {
    record_punto q[2] = {{x0, y0 + 1}, {x1, y1 + 1}};
    s.polyline(q, 2);
  }
  if (std::abs(dx) >= 70) {
    record_punto q[2] = {{x0, y0 - 1}, {x1, y1 - 1}};
    s.polyline(q, 2);
  }
}

void palone1_isolatore_alto(int32_t x, int32_t y, double sc) {
  // Tests overpass, type and scale but not the junction, so in a junction's span the insulator is
  // drawn although guardia holds back the mast.
  if (stato_paesaggio.cavalcavia_in_corso != 0 || vista.tipo_palo_disegno != 1 || sc < 6.5) return;
  platform::Surface& s = vista_immagine();
  const int32_t L = round_i32(x + 0.04 * sc);
  const int32_t T = y;
  const int32_t R = round_i32(L + 0.08 * sc);
  // The part grows upwards from y: B lies above T. With sc = 20 the support is 3 pixels tall and
  // the insulator continues from B.
  const int32_t B = round_i32(T - 0.15 * sc);
  const platform::Colore sostegno = colore(elemento::palone1_sostegno_isolatore_alto, 1);
  s.fill_color = sostegno;
  s.fore_color = sostegno;
  s.rectangle(std::max(L, 2), std::max(T, 2), R + 1, B);
  const platform::Colore isolatore = colore(elemento::palone1_isolatore_alto, 2);
  s.fore_color = isolatore;
  // Below scale 18 the discs would be too small to tell apart, and one block 0.2 sc tall takes
  // their place.
  if (sc < 18) {
    const int32_t l = round_i32(L + 0.01 * sc);
    const int32_t t = B;
    const int32_t r = round_i32(R + 0.01 * sc);
    const int32_t b = round_i32(t - 0.2 * sc);
    s.fill_color = isolatore;
    s.rectangle(std::max(l, 2), std::max(t, 2), r + 1, b);
    return;
  }
  // Three discs: wide lines and a core line each, one pixel apart, upwards from the support.
  record_punto* p = vista.punti.data();
  int32_t n = 0;
  int32_t riga = B;
  const int32_t largo_l = round_i32(L - 0.07 * sc), largo_r = round_i32(R + 0.07 * sc);
  const int32_t nucleo_l = round_i32(L - 0.01 * sc), nucleo_r = round_i32(R + 0.01 * sc);
  for (int disco = 0; disco < 3; ++disco) {
    // A disc has two wide rows above scale 22 and one otherwise, plus its core row: 9 lines or 6
    // in total. The row moves up after the second point, so both ends of a line share it.
    for (int k = 0; k < (sc > 22 ? 2 : 1); ++k) {
      p[n++] = {largo_l, riga};
      p[n++] = {largo_r, riga--};
    }
    p[n++] = {nucleo_l, riga};
    p[n++] = {nucleo_r, riga--};
  }
  s.poly_polyline(p, vista.conteggi_linee.data(), n / 2);
}

void palone1_poligolazione(double x, double y, double sc, double verso) {
  // Tests the type alone, so the arm still appears under an overpass, where the other parts are
  // held back, and is then drawn in the overpass colour.
  if (vista.tipo_palo_disegno != 1) return;
  platform::Surface& s = vista_immagine();
  const bool cavalcavia = stato_paesaggio.cavalcavia_in_corso != 0;
  platform::Colore sotto = 0;
  if (cavalcavia) {
    // The blend with colour 0 follows the distance to the nearer edge of the overpass: 30 m from
    // it the weight is 30 / 150 = 0.2.
    const int32_t d = vista.posizione_disegno;
    const double k = std::min(std::abs(d - stato_paesaggio.cavalcavia_fine),
                              std::abs(d - stato_paesaggio.cavalcavia_inizio));
    const int32_t c =
        miscela_colori(vista.tavolozza[elemento::cavalcavia_poligonazione].colore, 0, k / 150);
    sotto = static_cast<platform::Colore>(
        sfuma_colore_distanza(c, d - stato_corsa.posizione_treno, 1, 3));
  }
  s.fore_color = cavalcavia ? sotto : colore(elemento::palone1_sostegno_poligonazione, 2);
  s.fill_color = s.fore_color;
  // The arm, thickened by vertical copies of its two points.
  const record_punto p0{round_i32(x), round_i32(y)};
  // With verso +1 the arm runs down to the left, with -1 to the right: at sc = 20 it ends 24
  // pixels to the side and 12 lower.
  const record_punto p1{round_i32(p0.x - 1.2 * sc * verso), round_i32(p0.y + 0.6 * sc)};
  record_punto braccio[10];
  int n = 0;
  braccio[n++] = p0;
  braccio[n++] = p1;
  const double soglie[4] = {8, 15, 30, 33};
  const int32_t spostamenti[4] = {-1, 1, -2, 2};
  // Stops at the first threshold not exceeded, so the copies are added in order: sc = 20 adds
  // those at -1 and +1. Four thresholds need 2 + 8 points, the full size of braccio; the polyline
  // runs back and forth through them in one stroke.
  for (int i = 0; i < 4 && sc > soglie[i]; ++i) {
    braccio[n++] = {p0.x, p0.y + spostamenti[i]};
    braccio[n++] = {p1.x, p1.y + spostamenti[i]};
  }
  s.polyline(braccio, n);
  // The tie down to the wire.
  const record_punto q0{p1.x, round_i32(p1.y + 0.02 * sc)};
  const record_punto q1{round_i32(q0.x + 1.1 * sc * verso), round_i32(q0.y + 0.33 * sc)};
  s.fore_color = cavalcavia ? sotto : colore(elemento::palone1_tirante_poligonazione, 2);
  record_punto tirante[4] = {q0, q1, {q0.x, q0.y + 1}, {q1.x, q1.y + 1}};
  s.polyline(tirante, sc > 30 ? 4 : 2);
  // The arm's insulator.
  s.fill_color = cavalcavia ? sotto : colore(elemento::palone1_isolatore_poligonazione, 2);
  s.fore_color = cavalcavia ? sotto : colore(elemento::palone1_bordo_isolatore_poligonazione, 2);
  const int32_t l = round_i32(p1.x - 0.1 * sc), t = round_i32(p1.y - 0.1 * sc);
  s.ellipse(l, t, round_i32(l + 0.25 * sc), round_i32(t + 0.25 * sc));
  // The cross-bar and mast behind the arm are missing here because of guardia, and this block
  // around the arm's root stands in their place.
  if (cavalcavia) {
    s.rectangle(round_i32(p0.x - 0.1 * sc), round_i32(p0.y - 0.6 * sc), round_i32(p0.x + 0.2 * sc),
                round_i32(p0.y + 0.25 * sc - 1));
  }
}

void palone1_palone_lontano(double a, double b, double c, double d, double e, double f, double g,
                            double h) {
  if (guardia()) return;
  platform::Surface& s = vista_immagine();
  s.fore_color = colore(elemento::palone1_struttura, 2);
  // Works in punti_linee and not in punti, so it leaves the lines stored by lontanoa alone. A
  // second box with g + h = 0 is left out.
  record_punto* p = vista.punti_linee.data();
  linea_lontana(p, a, b, c, d);
  if (g + h != 0) {
    linea_lontana(p + 2, e, f, g, h);
    s.poly_polyline(p, vista.conteggi_linee.data(), 2);
  } else {
    s.polyline(p, 2);
  }
}

void palone1_palone_lontanoa(double a, double b, double c, double d, double e, double f, double g,
                             double h) {
  if (guardia()) return;
  // Stores the right mast's two lines in points 0 to 3 and draws nothing; lontanob decides whether
  // they appear.
  record_punto* p = vista.punti.data();
  linea_lontana(p, a, b, c, d);
  linea_lontana(p + 2, e, f, g, h);
}

void palone1_palone_lontanob(double a, double b, double c, double d, double e, double f, double g,
                             double h) {
  if (guardia()) return;
  platform::Surface& s = vista_immagine();
  s.fore_color = colore(elemento::palone1_struttura, 2);
  record_punto* p = vista.punti.data();
  // The left mast goes into points 4 to 7, behind the right one, so all four lines can be drawn at
  // once. On single track, outside the station flag, drawing starts at point 4 and the stored
  // right mast is skipped.
  linea_lontana(p + 4, a, b, c, d);
  linea_lontana(p + 6, e, f, g, h);
  if (vista.binari_paloni_disegno == 2 || vista.paloni_binari_stazione == 1)
    s.poly_polyline(p, vista.conteggi_linee.data(), 4);
  else
    s.poly_polyline(p + 4, vista.conteggi_linee.data(), 2);
}
