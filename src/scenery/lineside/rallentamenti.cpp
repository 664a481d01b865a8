// The boards of a slowdown: the warning board with the speed plate (kind 4), the narrow striped
// board (kind 5), the start board (kind 3) and the end board (kind 2), left of the track and, when
// asked, right of it; on a thin pole in the open air, hanging lower without a pole in a tunnel.
#include <algorithm>
#include <string>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"

namespace {

using platform::Colore;
using platform::round_i32;
using namespace segnaletica_disegno;

// Where a board stands: X, Y the screen point of 8 m height beside the track, the scales, the
// distance its colours fade at and the tunnel flag of its section.
struct posto_tavola {
  double X = 0, Y = 0, sx = 0, sy = 0, d = 0;
  // Held as 0 or 1 because the fading functions take it as a number, while the drawers test it
  // against 0.
  int32_t galleria = 0;
};

// The placement of a board `k` metres before the section start, on side `lato` (1 right).
posto_tavola posto(int32_t sezione, int32_t lato, int32_t k) {
  // Sections are 50 m long: section 10 with k = 43 gives metre 457.
  const int32_t m = sezione * 50 - k;
  posto_tavola p;
  if (lato == 1) {
    proietta_riquadro(m, 2.35, 8, 1);
    // X is not the board itself but the origin of its sideways offsets. A plate spanning 0.9 to
    // 1.7 m from X lies 4.4 to 5.2 m right of the projected point here, and 5.1 to 4.3 m left of
    // it in the other branch, so the drawers need no case for the side.
    p.X = vista.proiezione_x1 + 3.5 * vista.proiezione_scala_x;
  } else {
    proietta_riquadro(m, 1.5, 8, -1);
    p.X = vista.proiezione_x1 - 6 * vista.proiezione_scala_x;
  }
  p.Y = vista.proiezione_y1;
  p.sx = vista.proiezione_scala_x;
  p.sy = vista.proiezione_scala_y;
  // The board stands k metres before the section start, so it is that much nearer than the
  // section's own distance.
  p.d = vista.distanza_oggetto - k;
  // The flag is that of the whole section, not of the exact metre where the board stands.
  p.galleria = tratta_in_galleria(sezione) ? 1 : 0;
  return p;
}

// The palette colour faded at the board's distance, in its tunnel form inside a tunnel.
Colore colore(const posto_tavola& p, int elemento) {
  return sfumato(elemento, p.galleria != 0, p.d, p.galleria, 1);
}
Colore nero(const posto_tavola& p) {
  return static_cast<Colore>(sfuma_colore_distanza(0, p.d, p.galleria, 1));
}
// The open-air colour before any fading, for blends that must be mixed first and faded afterwards.
int32_t grezzo(int elemento) { return vista.tavolozza[static_cast<size_t>(elemento)].colore; }

// True at the walk positions where a kilometre post stands (50 m past a whole kilometre).
bool posizione_cippo() {
  // Must come first, since the test below reads the progressive distance it works out.
  calcola_progressiva();
  // The second modulo keeps the remainder between 0 and 999 for negative distances too: -50 gives
  // -50, then 950.
  const int32_t resto = ((vista.progressiva_chilometrica % 1000) + 1000) % 1000;
  // With kilometres falling along the line, 50 m past a whole one reads 950: 11950 after passing
  // 12000, against 12050 when they rise.
  return (vista.progressiva_decrescente == 0 && resto == 50) ||
         (vista.progressiva_decrescente == 1 && resto == 950);
}

void rettangolo(platform::Surface& s, int32_t l, int32_t t, int32_t r, int32_t b) {
  s.rectangle(std::max(0, l), std::max(0, t), r, b);
}

// The pole under a board, its top `cima` m and its length `altezza` m below the reference height.
void palo(const posto_tavola& p, double cima, double altezza, double distanza) {
  platform::Surface& s = vista_immagine();
  const Colore c =
      static_cast<Colore>(sfuma_colore_distanza(grezzo(elemento::rallentamento_palo), distanza, 0, 1));
  s.fore_color = c;
  s.fill_color = c;
  // The pole is 0.1 m wide from 1.25 m, so its middle is at 1.3 m, the centre line of the boards
  // drawn over it.
  const int32_t l = round_i32(p.X + 1.25 * p.sx);
  const int32_t t = round_i32(p.Y + cima * p.sy);
  rettangolo(s, l, t, round_i32(l + 0.1 * p.sx), round_i32(t + altezza * p.sy));
}

// A lamp's box; fill and outline the lamp colour seen through fog.
void lampada(const posto_tavola& p, int elemento_luci, int32_t l, int32_t t, int32_t r,
             int32_t b) {
  platform::Surface& s = vista_immagine();
  const int32_t luci = grezzo(elemento_luci);
  const int32_t d = round_i32(p.d);
  s.fill_color = static_cast<Colore>(colore_luce_nebbia(luci, d));
  // The outline's weight towards black grows with the scale, from 0 at 10 pixels per metre through
  // 0.5 at 20 to 1 at 30, so a small lamp has no dark ring eating into it.
  s.fore_color =
      static_cast<Colore>(colore_luce_nebbia(miscela_colori(luci, 0, (p.sx - 10) / 20), d));
  s.ellipse(l, t, r, b);
}

// The framed plate of the start and end boards: frame, then the face inset by the given margins.
void tavola_incorniciata(const posto_tavola& p, Colore cornice, Colore bordo, Colore fondo,
                         bool fine) {
  platform::Surface& s = vista_immagine();
  const int32_t L = round_i32(p.X + 0.9 * p.sx);
  const int32_t T = round_i32(p.Y + 5.5 * p.sy);
  const int32_t Rr = round_i32(p.X + 1.7 * p.sx);
  const int32_t B = round_i32(T + p.sy);
  s.fill_color = cornice;
  s.fore_color = bordo;
  rettangolo(s, L, T, Rr, B);
  s.fill_color = fondo;
  s.fore_color = fondo;
  // The end board has one margin for all four sides, with 0.4 pixel added: at 20 pixels per metre
  // it is 2.6. The start board takes its side margins from the horizontal scale and the others
  // from the vertical one.
  if (fine) {
    const double m = 0.11 * p.sx + 0.4;
    rettangolo(s, round_i32(L + m), round_i32(T + m), round_i32(Rr - m), round_i32(B - m));
  } else {
    rettangolo(s, round_i32(L + 0.12 * p.sx), round_i32(T + 0.1 * p.sy),
               round_i32(Rr - 0.12 * p.sx), round_i32(B - 0.1 * p.sy));
  }
}

// The start (false) or end (true) board, moved aside where a kilometre post stands.
void tavola_inizio_fine(int32_t sezione, int32_t lato, bool fine) {
  // The end board stands 3 m further along than the start board: in section 10, at metre 453
  // against 450.
  const int32_t k = fine ? 47 : 50;
  posto_tavola p = posto(sezione, lato, k);
  if (p.galleria != 0) {
    p.Y += 0.7 * p.sy;
  } else {
    // The end board moves towards the track and the start board away from it, on either side. X
    // has to change before the pole is drawn, because pole, plate and lamps all take their
    // position from it.
    if (posizione_cippo()) {
      if (fine) p.X += lato == 1 ? -0.2 * p.sx : 0.37 * p.sx;
      else p.X += lato == 1 ? 0.2 * p.sx : -0.27 * p.sx;
    }
    // The pole reaches about 8 m below the reference height, the height at which Y was projected.
    // The end board's pole starts 0.05 m above the plate's lower edge, and the plate drawn later
    // covers that overlap.
    palo(p, fine ? 6.45 : 6.5, 1.5, p.d);
  }
  Colore cornice, bordo, fondo;
  if (p.galleria != 0) {
    cornice = colore(p, fine ? elemento::rallentamento_fine_cornice
                             : elemento::rallentamento_inizio_cornice);
    bordo = nero(p);
    fondo = colore(p, fine ? elemento::rallentamento_fine_fondo : elemento::rallentamento_inizio_fondo);
  } else if (fine) {
    // The frame colour is mixed with the face before fading, with a weight of 0 at 7.5 pixels per
    // metre and 1 at 12.5. The outline then joins in the same way from 17 to 37, so detail comes
    // in stages as the board nears.
    const int32_t mista = miscela_colori(grezzo(elemento::rallentamento_fine_fondo),
                                         grezzo(elemento::rallentamento_fine_cornice),
                                         (p.sx - 7.5) * 0.2);
    cornice = static_cast<Colore>(sfuma_colore_distanza(mista, p.d, 0, 1));
    bordo = static_cast<Colore>(sfuma_colore_distanza(
        miscela_colori(mista, grezzo(elemento::rallentamento_fine_cornice_bordo),
                       (p.sx - 17) * 0.05),
        p.d, 0, 1));
    fondo = colore(p, elemento::rallentamento_fine_fondo);
  } else {
    cornice = colore(p, elemento::rallentamento_inizio_cornice);
    bordo = colore(p, elemento::rallentamento_inizio_cornice_bordo);
    fondo = colore(p, elemento::rallentamento_inizio_fondo);
  }
  tavola_incorniciata(p, cornice, bordo, fondo, fine);

  const int32_t t = round_i32(p.Y + 5.905 * p.sy);
  // The end board has one lamp centred near 1.295 m from X; the start board has two, centred 0.15
  // m either side of that point. The pixels added to each box keep the lamps visible at small
  // scales: at 10 pixels per metre, 1.9 wide becomes 3.8 before rounding.
  if (fine) {
    lampada(p, elemento::rallentamento_fine_luci, round_i32(p.X + 1.2 * p.sx - 0.95), t,
            round_i32(p.X + 1.39 * p.sx + 0.95), round_i32(t + 0.145 * p.sy + 1.9));
  } else {
    const int32_t b = round_i32(t + 0.145 * p.sy + 1.8);
    lampada(p, elemento::rallentamento_inizio_luci, round_i32(p.X + 1.05 * p.sx - 0.9), t,
            round_i32(p.X + 1.24 * p.sx + 0.9), b);
    lampada(p, elemento::rallentamento_inizio_luci, round_i32(p.X + 1.35 * p.sx - 0.9), t,
            round_i32(p.X + 1.54 * p.sx + 0.9), b);
  }
}

}  // namespace

void disegna_rallentamento_fine(int32_t& sezione, int32_t lato) {
  tavola_inizio_fine(sezione, lato, true);
}

void disegna_rallentamento_inizio(int32_t& sezione, int32_t lato) {
  tavola_inizio_fine(sezione, lato, false);
}

// Draws pole, hexagon, two lamps and speed plate in that order. It overwrites the shared points
// and the shared text rectangle, so neither may be expected to survive the call.
void disegna_rallentamento_avviso(int32_t& sezione, int32_t lato, int32_t& slot) {
  const record_oggetto_linea& o = oggetto_linea(sezione, slot);
  // One slot can serve both sides, with the left board's speed in p1 and the right board's in p2.
  const int32_t numero = lato == 1 ? o.p2 : o.p1;
  posto_tavola p = posto(sezione, lato, 43);
  if (p.galleria != 0) p.Y += 0.7 * p.sy;
  else palo(p, 6.5, 1.5, vista.distanza_oggetto - 50);

  const bool g = p.galleria != 0;
  const Colore cornice = colore(p, elemento::rallentamento_avviso_cornice);
  const Colore bordo = g ? nero(p) : colore(p, elemento::rallentamento_avviso_cornice_bordo);
  const Colore fondo = colore(p, elemento::rallentamento_avviso_fondo);
  const Colore scritte = colore(p, elemento::rallentamento_scritte);

  // The hexagon, pointed at top and bottom.
  platform::Surface& s = vista_immagine();
  platform::Punto* q = vista.punti.data();
  const int32_t C = round_i32(p.X + 1.3 * p.sx);
  const int32_t sinistra = round_i32(C - 0.43 * p.sx), destra = round_i32(C + 0.43 * p.sx);
  const int32_t alto = round_i32(p.Y + 5.7 * p.sy), basso = round_i32(p.Y + 6.4 * p.sy);
  q[0] = {sinistra, alto};
  q[1] = {C, round_i32(p.Y + 5.5 * p.sy)};
  q[2] = {destra, alto};
  q[3] = {destra, basso};
  q[4] = {C, round_i32(p.Y + 6.6 * p.sy)};
  q[5] = {sinistra, basso};
  s.fill_color = cornice;
  s.fore_color = bordo;
  s.polygon(q, 6);
  // At 5 pixels per metre or less the hexagon stays entirely in the frame colour. Above that its
  // corners are pulled inwards in place; q[2], q[3] and q[5] reuse corners already moved, so the
  // order of these lines matters.
  if (p.sx > 5) {
    q[0] = {round_i32(q[0].x + 0.1 * p.sx), round_i32(q[0].y + 0.05 * p.sy)};
    q[1].y = round_i32(q[1].y + 0.1 * p.sy);
    q[2] = {round_i32(q[2].x - 0.1 * p.sx), q[0].y};
    q[3] = {q[2].x, round_i32(q[3].y - 0.05 * p.sy)};
    q[4].y = round_i32(q[4].y - 0.1 * p.sy);
    q[5] = {q[0].x, q[3].y};
    s.fill_color = fondo;
    s.fore_color = fondo;
    s.polygon(q, 6);
  }

  // The two lamps lie on a diagonal, the first at the upper left and the second 0.3 m lower at the
  // right.
  const int32_t t1 = round_i32(p.Y + 5.83 * p.sy);
  lampada(p, elemento::rallentamento_avviso_luci, round_i32(p.X + 1.04 * p.sx - 0.2), t1,
          round_i32(p.X + 1.23 * p.sx + 1.2), round_i32(t1 + 0.145 * p.sy + 1.4));
  const int32_t t2 = round_i32(p.Y + 6.13 * p.sy - 0.7);
  lampada(p, elemento::rallentamento_avviso_luci, round_i32(p.X + 1.4 * p.sx - 0.7), t2,
          round_i32(p.X + 1.59 * p.sx + 0.7), round_i32(t2 + 0.145 * p.sy + 1.4));

  s.font_size = punti_carattere(p.sy / 3.9);
  s.font_name = "arial";
  s.font_bold = false;

  // The speed plate under the board.
  const int32_t N1 = round_i32(p.X + 1.78 * p.sx);
  const int32_t N2 = round_i32(p.Y + 6.7 * p.sy);
  platform::Rettangolo& r = stato_segnaletica.rettangolo_testo;
  // The plate is 1 m wide and is measured back from its right edge at 1.78 m, which puts its
  // middle at 1.28 m, almost under the hexagon's points. Its top is 0.1 m below the lower point.
  r = {round_i32(N1 - p.sx), N2, N1, round_i32(N2 + 0.45 * p.sy)};
  s.fill_color = colore(p, elemento::rallentamento_tabella_vmax_fondo);
  s.fore_color = g ? nero(p) : colore(p, elemento::rallentamento_tabella_vmax_bordo);
  rettangolo(s, r.left, r.top, r.right, r.bottom);
  s.fore_color = scritte;
  // The text is cut to three characters at most, and is centred in the rectangle as computed,
  // without the clamp applied to the drawn plate.
  s.draw_text(std::to_string(numero).substr(0, 3), r, kTestoCentrato);
}

// Only p1 is read from the slot, as the number of stripes. Pole and face come first, and the
// stripes are added only when the board is large enough.
void disegna_tavole_rallentamento(int32_t& sezione, int32_t lato, int32_t& slot) {
  const record_oggetto_linea& o = oggetto_linea(sezione, slot);
  const posto_tavola p = posto(sezione, lato, 43);
  // The board's lower edge is 7.5 m below the reference height, so the pole is just the half metre
  // beneath it.
  if (p.galleria == 0) palo(p, 7.5, 0.5, p.d);

  Colore fondo, strisce, bordo;
  if (p.galleria != 0) {
    fondo = colore(p, elemento::rallentamento_tavole_fondo);
    strisce = colore(p, elemento::rallentamento_tavole_strisce);
    bordo = fondo;
  } else {
    fondo = colore(p, elemento::rallentamento_tavole_fondo);
    strisce = colore(p, elemento::rallentamento_tavole_strisce);
    // In the open the outline leaves the face colour gradually, with a weight of 0 at 10 pixels
    // per metre and 1 at 30; in a tunnel it simply equals the face.
    bordo = static_cast<Colore>(sfuma_colore_distanza(
        miscela_colori(grezzo(elemento::rallentamento_tavole_fondo),
                       grezzo(elemento::rallentamento_tavole_bordo), (p.sx - 10) / 20),
        p.d, 0, 1));
  }
  platform::Surface& s = vista_immagine();
  const int32_t L = round_i32(p.X + 1.1 * p.sx);
  const int32_t T = round_i32(p.Y + 6.25 * p.sy);
  const int32_t Rr = round_i32(L + 0.4 * p.sx);
  const int32_t B = round_i32(T + 1.25 * p.sy);
  s.fill_color = fondo;
  s.fore_color = bordo;
  rettangolo(s, L, T, Rr, B);
  if (!(p.sy > 8)) return;

  // Each table gives the stripes' upper edges in metres above the board's lower edge. Neighbours
  // are 0.3 m apart with three stripes and 0.25 m with two or four.
  static constexpr double una[] = {0.65};
  static constexpr double tre[] = {0.65, 0.35, 0.95};
  static constexpr double quattro[] = {0.55, 0.8, 0.3, 1.05};
  static constexpr double due[] = {0.55, 0.8};
  const double* f = due;
  int n = 2;
  // Any value other than 1, 3 or 4 keeps the two stripes set above.
  if (o.p1 == 1) f = una, n = 1;
  else if (o.p1 == 3) f = tre, n = 3;
  else if (o.p1 == 4) f = quattro, n = 4;
  platform::Punto* q = vista.punti.data();
  for (int j = 0; j < n; ++j) {
    const int32_t y = round_i32(B - f[j] * p.sy);
    // The stripe is 0.1 m high less one pixel: with B = 300, 20 pixels per metre and an offset of
    // 0.65, y is 287 and y2 is 288.
    const int32_t y2 = round_i32(y + 0.1 * p.sy - 1);
    q[4 * j] = {L, y};
    q[4 * j + 1] = {L, y2};
    q[4 * j + 2] = {Rr, y2};
    q[4 * j + 3] = {Rr, y};
  }
  s.fill_color = strisce;
  s.fore_color = strisce;
  // The points are stored four to a stripe, up to 16 in all. The corner counts are read from the
  // shared array and not set here, so its first n entries must already be 4.
  s.poly_polygon(q, vista.conteggi_poligoni.data(), n);
}
