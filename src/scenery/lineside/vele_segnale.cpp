// The pieces every signal is assembled from, in screen pixels: the post (plain, or with the black
// band and white stripes), the lamp of a head on its black plate with a white rim, the arrow board
// of a departure signal and the rappel board with its lit bars.
#include <algorithm>
#include <cmath>

#include "base/form1_controlli.h"
#include "platform/clock.h"
#include "scenery/core/sfumature.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"

namespace {

using platform::round_i32;
using namespace segnaletica_disegno;

// An ellipse, or a rectangle with its left and top raised to the picture's edge.
void piastra(platform::Surface& s, bool quadrata, int32_t l, int32_t t, int32_t r, int32_t b) {
  if (quadrata)
    s.rectangle(std::max(0, l), std::max(0, t), r, b);
  else
    s.ellipse(l, t, r, b);
}

}  // namespace

int32_t fase_lampeggio() {
  // The phase runs from 0 to 15 in tenths of a second, a cycle of 1.6 s; 3.7 s after midnight
  // gives 37 % 16 = 5. Since it depends on the clock alone, all flashing lamps keep step. Late in
  // the day a float still resolves 1/128 s, finer than the tenth needed.
  const float t = static_cast<float>(platform::seconds_since_midnight());
  return static_cast<int32_t>(std::floor(10.0 * static_cast<double>(t))) % 16;
}

// A lamp takes the palette's `colore` in a tunnel as well as outside; there is no tunnel flag
// here, unlike the `sfumato` calls for plates and posts.
platform::Colore colore_luce_segnale(int elemento) {
  return static_cast<platform::Colore>(
      colore_luce_nebbia(vista.tavolozza[static_cast<size_t>(elemento)].colore,
                         round_i32(stato_segnaletica.distanza_segnale)));
}

void disegna_palo_segnale(double x, double y, double larghezza, double altezza, int32_t in_galleria,
                          int32_t tipo_palo) {
  platform::Surface& s = vista_immagine();
  const double y0 = y + 0.15 * altezza;
  const double p = 0.0375 * altezza;
  const int32_t sinistra = round_i32(x);
  const int32_t destra = round_i32(sinistra + larghezza);
  // The plain post is drawn with the pen and fill the caller has set, so these must be chosen
  // before the call. In a tunnel it is skipped, but the band of type 1 below is still drawn.
  if (in_galleria == 0) s.rectangle(sinistra, round_i32(y), destra, round_i32(y + altezza));
  if (tipo_palo != 1) return;
  const double d = stato_segnaletica.distanza_segnale;
  const platform::Colore nero = sfumato(elemento::segnale_tavole_nero, false, d, 0, 2);
  s.fore_color = nero;
  s.fill_color = nero;
  // The black goes down as one piece and the white stripes are laid over it, so this order
  // matters.
  s.rectangle(sinistra, round_i32(y0 + 0.04 * altezza), destra, round_i32(y0 + 0.66 * altezza));
  const platform::Colore bianco =
      sfumato(elemento::segnale_tavole_bianco, in_galleria != 0, d, 0, 2);
  s.fore_color = bianco;
  s.fill_color = bianco;
  // Nine white stripes of height p with gaps of the same height. For altezza = 200, p is 7.5 and
  // y0 is y + 30: the first stripe starts about y + 37.5 and the last ends about y + 165, close to
  // the ends of the black band.
  for (int k = 0; k <= 8; ++k) {
    const int32_t t = round_i32(y0 + (2 * k + 1) * p);
    s.rectangle(sinistra, t, destra, round_i32(t + p));
  }
}

void disegna_disco(double x, double y, double scala, int16_t codice, int32_t in_galleria,
                   int32_t quadrato) {
  if (codice == 0) return;
  platform::Surface& s = vista_immagine();
  const int32_t r = round_i32(scala * 0.525);
  // Large heads are made slightly narrower than high: scala = 40 gives 0.9, taken off both sides.
  const double n = r >= 12 ? (scala * 0.525 - 12) / 10 : 0;
  const int32_t l = round_i32(x - r + n), t = round_i32(y - r);
  const int32_t rr = round_i32(x + r - n), b = round_i32(y + r);
  // b1 is the width of the white rim and b2 the inset of the lamp, both from the plate's edge. For
  // r = 20 they are 3 and 12, leaving a lamp about 16 pixels across. The small sizes are set by
  // hand, because rounding would lose the rim or shrink the lamp too far; below r = 3 the lamp
  // fills the whole disc.
  int32_t b1 = round_i32(0.15 * r), b2 = round_i32(0.58 * r);
  if (r < 8) b1 = 1;
  if (r == 4) b2 = 2;
  if (r == 3) b2 = 1;
  if (r < 3) b2 = 0;

  const double d = stato_segnaletica.distanza_segnale;
  const platform::Colore bianco = sfumato(elemento::segnale_vela_parte_bianca, false, d, in_galleria, 1);
  const platform::Colore nero = sfumato(elemento::segnale_vela_parte_nera, false, d, in_galleria, 1);
  const bool quadrata = quadrato != 0;
  // From r = 9 the rim is a white plate with a smaller black one over it; from 3 to 8 a white
  // outline does the same job. Smaller heads get no plate, just the lamp.
  if (in_galleria == 0) {
    if (r >= 9) {
      s.fore_color = bianco;
      s.fill_color = bianco;
      piastra(s, quadrata, l, t, rr, b);
      s.fore_color = nero;
      s.fill_color = nero;
      piastra(s, quadrata, l + b1, t + b1, rr - b1, b - b1);
    } else if (r >= 3) {
      s.fore_color = bianco;
      s.fill_color = nero;
      piastra(s, quadrata, l, t, rr, b);
    }
  } else if (r >= 4) {
    // In a tunnel the plate has no white rim and is round even when `quadrato` is set.
    s.fore_color = nero;
    s.fill_color = nero;
    s.ellipse(l + b1, t + b1, rr - b1, b - b1);
  }

  // The lamp: steady, flashing with the clock, or dark in the plate's black.
  int elemento_luce = -1;
  const int32_t fase = (codice >= 5 && codice <= 7) ? fase_lampeggio() : 0;
  // Codes 5 and 6 are lit in phases 9 to 15, seven tenths of a second out of 1.6. Code 7 is lit in
  // phases 0 to 8, so it is on exactly when code 6 is off. A code without a case, such as 1, gives
  // a dark lamp.
  switch (codice) {
    case 2: elemento_luce = elemento::segnale_luce_rossa; break;
    case 3: elemento_luce = elemento::segnale_luce_gialla; break;
    case 4: elemento_luce = elemento::segnale_luce_verde; break;
    case 5: elemento_luce = fase >= 9 ? elemento::segnale_luce_gialla : -1; break;
    case 6: elemento_luce = fase >= 9 ? elemento::segnale_luce_verde : -1; break;
    case 7: elemento_luce = fase <= 8 ? elemento::segnale_luce_verde : -1; break;
    default: break;
  }
  const platform::Colore luce = elemento_luce >= 0 ? colore_luce_segnale(elemento_luce) : nero;
  s.fore_color = luce;
  s.fill_color = luce;
  s.ellipse(l + b2, t + b2, rr - b2, b - b2);
}

namespace {

// The arrow's offsets by half size: a, b, c, s1 to s5 (the rows of the smallest sizes first).
struct misure_freccia {
  // The row applies to half sizes strictly above this limit, up to the limit of the row before it.
  double sopra;
  // a and b place the lower left corner within the board, c is the height of the left side, and s1
  // to s5 are the steps along the diagonals. Outside the 4.8 row, s2 = s4 and c = s1 + s3 + s5,
  // which brings the last corner back to the starting row; a changed row must keep this.
  int32_t a, b, c, s1, s2, s3, s4, s5;
};
// The rows must stay in falling order of the limit, since the search stops at the first one
// exceeded: h = 9 takes the 8.8 row.
constexpr misure_freccia kFrecce[] = {
    {12.1, 3, 4, 10, 3, 11, 4, 11, 3}, {11.2, 3, 4, 9, 3, 10, 3, 10, 3},
    {10.0, 2, 3, 8, 3, 9, 2, 9, 3},    {8.8, 2, 3, 6, 2, 8, 2, 8, 2},
    {7.8, 2, 3, 5, 2, 7, 1, 7, 2},     {6.8, 2, 3, 3, 1, 6, 1, 6, 1},
    {5.8, 2, 3, 3, 1, 5, 1, 5, 1},     {4.8, 1, 2, 3, 1, 5, 0, 4, 0},
    {4.1, 1, 2, 2, 1, 4, 0, 4, 1},     {3.8, 1, 2, 2, 1, 3, 0, 3, 1},
};

}  // namespace

void disegna_freccia(double x, double y, double scala, int32_t accesa) {
  platform::Surface& s = vista_immagine();
  const double h = scala * 0.525;
  const int32_t l = round_i32(x - h), b = round_i32(y + h);
  platform::Rettangolo& r = stato_segnaletica.rettangolo_testo;
  r = {l, round_i32(y - h), round_i32(x + h), b};
  const double d = stato_segnaletica.distanza_segnale;
  const platform::Colore nero = sfumato(elemento::segnale_vela_parte_nera, false, d, 0, 1);
  s.fore_color = nero;
  s.fill_color = nero;
  s.rectangle(std::max(0, r.left), std::max(0, r.top), r.right, r.bottom);
  // A tiny board stays black, but its rectangle has already been stored.
  if (h < 2) return;

  auto& p = vista.punti;
  const misure_freccia* m = nullptr;
  for (const misure_freccia& f : kFrecce)
    if (h > f.sopra) {
      m = &f;
      break;
    }
  if (m == nullptr) {
    // Too small for the arrow's shape: a short diagonal up to the right.
    for (int i = 0; i <= 6; ++i) p[static_cast<size_t>(i)] = {l + 1, b - 2};
    // Seven equal points and this one collapse the polygon to a line, so the drawing call below
    // can use eight points in both cases.
    p[7] = {round_i32(p[0].x + h), round_i32(p[0].y - h)};
  } else {
    // Traced for h = 9, as offsets from (l, b): (2, -3), (2, -9), (4, -7), (12, -15), (14, -13),
    // (6, -5), (8, -3), then back to the start. The head is at the lower left and the shaft rises
    // to the right.
    p[0] = {l + m->a, b - m->b};
    p[1] = {p[0].x, p[0].y - m->c};
    p[2] = {p[1].x + m->s1, p[1].y + m->s1};
    p[3] = {p[2].x + m->s2, p[2].y - m->s2};
    // Between 4.8 and 5.8 px the tip is cut square.
    const bool squadrata = m->sopra == 4.8;
    // The test compares with the table's own literal, so changing that row's limit means changing
    // it here too.
    p[4] = squadrata ? platform::Punto{p[3].x, p[3].y + 1}
                     : platform::Punto{p[3].x + m->s3, p[3].y + m->s3};
    p[5] = {p[4].x - m->s4, p[4].y + m->s4};
    p[6] = squadrata ? platform::Punto{p[5].x + 1, p[5].y + 2}
                     : platform::Punto{p[5].x + m->s5, p[5].y + m->s5};
    p[7] = p[0];
  }
  const platform::Colore colore = accesa >= 1
                                      ? colore_luce_segnale(elemento::segnale_freccia_accesa)
                                      : sfumato(elemento::segnale_freccia_spenta, false, d, 0, 1);
  s.fore_color = colore;
  s.fill_color = colore;
  s.polygon(p.data(), 8);
}

void disegna_rappel(double x, double y, double scala, int16_t barre, int32_t in_galleria) {
  platform::Surface& s = vista_immagine();
  const double h = scala * 0.4;
  // Above scala = 27.5 the board is narrowed on both sides, by about 1.3 pixels at scala = 40.
  const double n = h > 11 ? (scala * 0.525 - 12) / 7 : 0;
  const int32_t l = round_i32(x - h + n), t = round_i32(y - h);
  const int32_t rr = round_i32(h + x - n), b = round_i32(h + y);
  stato_segnaletica.rettangolo_testo = {l, t, rr, b};
  const double d = stato_segnaletica.distanza_segnale;
  const bool galleria = in_galleria != 0;
  s.fore_color = galleria ? sfumato(elemento::segnale_rappel_fondo, true, d, 0, 1)
                          : sfumato(elemento::segnale_rappel_bordo, false, d, 0, 1);
  s.fill_color = sfumato(elemento::segnale_rappel_fondo, galleria, d, 0, 1);
  s.rectangle(std::max(0, l), std::max(0, t), rr, b);
  // The board's rectangle is stored and its ground painted even when no bars follow.
  if (barre == 0 || scala < 1.5) return;

  const platform::Colore luce = colore_luce_segnale(elemento::segnale_rappel_luce);
  s.fore_color = luce;
  s.fill_color = luce;
  const int32_t sx = round_i32(l + 0.2 * h), dx = round_i32(rr - 0.2 * h);
  // The limits are multiples of h from the top, so 1 is the middle of the board. The extra 0.3
  // pixels at both ends thicken the thin bars of a distant board.
  auto barra = [&](double da, double a) {
    s.rectangle(std::max(0, sx), std::max(0, round_i32(t + da * h - 0.3)), dx,
                round_i32(t + a * h + 0.3));
  };
  // One bar sits on the middle; two lie evenly above and below it. For h = 16 the single bar runs
  // from 12.5 to 19.5 pixels below the top. Other values of `barre` light nothing.
  if (barre == 1) {
    barra(0.8, 1.2);
  } else if (barre == 2) {
    barra(0.3, 0.7);
    barra(1.3, 1.7);
  }
}
