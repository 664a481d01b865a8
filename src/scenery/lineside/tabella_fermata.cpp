// The stop board: a white plate with two black fields and a column of dots on a black post with
// white slanted bands, optionally over a black plate with one or two white stripes; on either side
// of the line, placed like a main signal.
#include <algorithm>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "scenery/core/proiezione.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/stato_segnaletica.h"

namespace {

using platform::round_i32;
using namespace segnaletica_disegno;

// A rectangle with every edge raised to at least 0.
void rettangolo_chiuso(platform::Surface& s, int32_t l, int32_t t, int32_t r, int32_t b) {
  s.rectangle(std::max(0, l), std::max(0, t), std::max(0, r), std::max(0, b));
}

}  // namespace

// Places the board 33 m before the section's mark and paints from back to front: post, white
// plate, black fields, dots, then the striped plate. The post's edges are computed even in a
// tunnel, since the fields and the dots are aligned to them.
void disegna_tabella_fermata(int32_t& sezione, int32_t lato, int32_t& slot) {
  const record_oggetto_linea& o = oggetto_linea(sezione, slot);
  // The board's position rounds to the preceding section: for section 20 it is 967, and 967 / 50 =
  // 19.34 gives 19.
  const int32_t t = tratta_in_galleria(sezione - 1) ? 1 : 0;
  const double g = t;
  const int32_t metro = sezione * 50 - 33;
  proietta_riquadro(metro, lato == 0 ? 2 + g : 1.85 - g, 4.2 - g / 3, -1);
  const double sx = vista.proiezione_scala_x, sr = vista.proiezione_scala_y_ridotta;
  const double x = vista.proiezione_x1 + (lato == 0 ? -5.75 : 5.75) * sx;
  const double y = vista.proiezione_y1;
  const double d = vista.distanza_oggetto - 33;
  const platform::Colore bianco = sfumato(elemento::tabella_orientamento_fermata_bianco, t != 0, d, t, 1);
  const platform::Colore nero = sfumato(elemento::tabella_orientamento_fermata_nero, false, d, t, 1);
  platform::Surface& s = vista_immagine();
  auto colori = [&s](platform::Colore penna, platform::Colore riempimento) {
    s.fore_color = penna;
    s.fill_color = riempimento;
  };

  const int32_t PL = round_i32(x - 0.09 * sx);
  // Rounded in the same two steps as T and B below, so the post begins exactly at the plate's
  // lower edge, without a gap or an overlap.
  const int32_t PT = round_i32(round_i32(y + 2.5 * sr) + 1.1 * sr);
  // At least one pixel wide, so PR is greater than PL even far away.
  const int32_t PR = round_i32(PL + std::max(1.0, 0.18 * sx));
  auto& p = vista.punti;
  auto& conteggi = vista.conteggi_poligoni;
  if (t == 0) {
    colori(nero, nero);
    rettangolo_chiuso(s, PL, PT, PR, round_i32(y + 5.75 * sr));
    for (int k = 0; k < 5; ++k) {
      // Five bands 0.38 apart and 0.14 thick. The right end drops by the post's width, which gives
      // a slope of 45 degrees: with PL 100, PR 104 and yk 200 it lies at 204.
      const int32_t yk = round_i32(PT + (0.38 * k + 0.1) * sr);
      const size_t i = static_cast<size_t>(4 * k);
      p[i] = {PL, yk};
      p[i + 1] = {PR, yk + PR - PL};
      p[i + 2] = {PR, round_i32(yk + PR - PL + 0.14 * sr)};
      p[i + 3] = {PL, round_i32(yk + 0.14 * sr)};
      conteggi[static_cast<size_t>(k)] = 4;
    }
    colori(bianco, bianco);
    s.poly_polygon(p.data(), conteggi.data(), 5);
  }

  const int32_t L = round_i32(x - 0.75 * sx), T = round_i32(y + 2.5 * sr);
  const int32_t R = round_i32(x + 0.75 * sx), B = round_i32(T + 1.1 * sr);
  colori(bianco, bianco);
  rettangolo_chiuso(s, L, T, R, B);
  const double e = std::max(1.0, 0.08 * sx), f = std::max(1.0, 0.08 * sr);
  colori(nero, nero);
  // The fields stop at the post's edges PL and PR, which leaves a white column between them for
  // the dots.
  rettangolo_chiuso(s, round_i32(L + e), round_i32(T + f), PL, round_i32(B - f));
  rettangolo_chiuso(s, PR, round_i32(T + f), round_i32(R - e), round_i32(B - f));

  // Dots appear above scale 18. An ellipse is 0.12 of the scale wide, about 3 pixels at 25.5;
  // below that a single pixel in the middle replaces it.
  if (sx > 18) {
    colori(nero, bianco);
    for (int k = 0; k < 6; ++k) {
      // The sixth dot ends at 0.165 * 5 + 0.08 + 0.13 = 1.035, still inside the plate's 1.1.
      const int32_t alto = round_i32(T + (0.165 * k + 0.08) * sr);
      const int32_t basso = round_i32(alto + 0.13 * sr);
      if (sx > 25.5) {
        s.ellipse(round_i32(PL + 0.03 * sx), alto, round_i32(PR - 0.03 * sx), basso);
      } else {
        s.set_pixel(round_i32((PL + PR) / 2.0), round_i32((alto + basso) / 2.0), nero);
      }
    }
  }

  if (o.p1 == 0) return;
  const int32_t Bs = round_i32(B + 0.6 * sr);
  colori(nero, nero);
  rettangolo_chiuso(s, L, B, R, Bs);
  colori(bianco, bianco);
  const double w = R - L, h = Bs - B;
  if (o.p1 == 1) {
    // One stripe from the lower left to the upper right corner. Both corners are points of the
    // outline, so the white fills them.
    p[0] = {round_i32(L + 0.09 * w), Bs};
    p[1] = {L, Bs};
    p[2] = {L, round_i32(Bs - 0.09 * h)};
    p[3] = {round_i32(R - 0.09 * w), B};
    p[4] = {R, B};
    p[5] = {R, round_i32(B + 0.09 * h)};
    s.polygon(p.data(), 6);
  } else {
    // Any other non-zero value gives two parallel stripes, the first four points to the right and
    // the last four to the left.
    p[0] = {R, round_i32(B + 0.25 * h)};
    p[1] = {R, round_i32(B + 0.4 * h)};
    p[2] = {round_i32(L + 0.35 * w), Bs};
    p[3] = {round_i32(L + 0.19 * w), Bs};
    p[4] = {round_i32(R - 0.35 * w), B};
    p[5] = {L, round_i32(Bs - 0.4 * h)};
    p[6] = {L, round_i32(Bs - 0.25 * h)};
    p[7] = {round_i32(R - 0.19 * w), B};
    // Set here too, because the post's bands fill these counts just in the open air.
    conteggi[0] = 4;
    conteggi[1] = 4;
    s.poly_polygon(p.data(), conteggi.data(), 2);
  }
}
