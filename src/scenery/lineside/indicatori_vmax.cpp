// Speed indicator boards: a stack of one to four plates on two legs beside the line, the line speed
// on the highest, lower speeds below it and, at the bottom, a plate with one or two white stripes.
// One object describes the boards of both sides.
#include <algorithm>
#include <string>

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

// One side's values: speeds in km/h (0: no plate) and the stripe code (0: no stripe plate).
struct valori_tabella {
  // The first speed is written on the highest plate whatever its value; lati_oggetto admits a side
  // only when its share of p1 is non-zero. A zero in either of the other two removes that plate.
  int32_t velocita[3];
  int32_t strisce;
};

// Each field packs both sides, with speeds in steps of 5 km/h: p1 = 1618 gives 16 * 5 = 80 on the
// left and 18 * 5 = 90 on the right, and p4 = 21 gives stripe code 2 on the left and 1 on the
// right.
valori_tabella valori_lato(const record_oggetto_linea& o, int32_t lato) {
  // Sixteen-bit fields: the left side in the high digits, the right in the low ones.
  const auto alto = [](int16_t p, int16_t base) { return static_cast<int32_t>(p / base); };
  const auto basso = [](int16_t p, int16_t base) { return static_cast<int32_t>(p % base); };
  if (lato == 0)
    return {{alto(o.p1, 100) * 5, alto(o.p2, 100) * 5, alto(o.p3, 100) * 5}, alto(o.p4, 10)};
  return {{basso(o.p1, 100) * 5, basso(o.p2, 100) * 5, basso(o.p3, 100) * 5}, basso(o.p4, 10)};
}

void rettangolo_chiuso(platform::Surface& s, double sinistra, int32_t alto, int32_t destra,
                       int32_t basso) {
  // Only the left and top are clamped; the right and bottom go through as given.
  s.rectangle(round_i32(std::max(0.0, sinistra)), std::max(0, alto), destra, basso);
}

}  // namespace

void disegna_indicatori_vmax(int32_t& sezione, int32_t lato, int32_t& slot) {
  const record_oggetto_linea& o = oggetto_linea(sezione, slot);
  const bool in_galleria = tratta_in_galleria(sezione - 1);
  // Section 10 gives metre 458. lati_oggetto drops the left board once the train reaches 454 and
  // the right one at 449, so the projected point is still ahead of the train.
  const int32_t metro = sezione * 50 - 42;
  double x;
  if (lato == 1) {
    proietta_riquadro(metro, 2.35, 8, 1);
    x = vista.proiezione_x1 + 5.2 * vista.proiezione_scala_x;
    if (in_galleria) x -= 0.5 * vista.proiezione_scala_x;
  } else {
    proietta_riquadro(metro, 1.5, 8, -1);
    x = vista.proiezione_x1 - 6 * vista.proiezione_scala_x;
    if (in_galleria) x += 0.5 * vista.proiezione_scala_x;
  }
  const double y = vista.proiezione_y1;
  const double sx = vista.proiezione_scala_x, sy = vista.proiezione_scala_y;
  const double d = vista.distanza_oggetto - 40;

  const valori_tabella v = valori_lato(o, lato);
  // The range is 1 to 4, and these tests must match the ones that write the numbers below, or a
  // speed would land on the wrong plate.
  const int n = 1 + (v.strisce != 0) + (v.velocita[1] != 0) + (v.velocita[2] != 0);
  // T + H comes to about y + 8 sy for any n, so the feet stay put: more plates only lower the
  // bottom of the stack and shorten the legs, from 1.67 sy with one plate to 0.67 sy with four.
  const int32_t T = round_i32(y + (6 + n / 3.0) * sy);
  const int32_t H = round_i32((2 - n / 3.0) * sy);
  const int32_t X1 = round_i32(x), X2 = round_i32(x + 1.3 * sx);
  const int32_t B0 = round_i32(T + 0.1 * sy);

  platform::Surface& s = vista_immagine();
  if (!in_galleria) {
    s.fill_color = sfumato(elemento::cartelli_indicatori_vmax_palo_fondo, false, d, 0, 1);
    s.fore_color = sfumato(elemento::cartelli_indicatori_vmax_palo_bordo, false, d, 0, 1);
    rettangolo_chiuso(s, X1 + 0.1 * sx, T, round_i32(X1 + 0.25 * sx), T + H);
    rettangolo_chiuso(s, X2 - 0.25 * sx, T, round_i32(X2 - 0.1 * sx), T + H);
  }

  // Plate k (1 = lowest) spans rows alto[k] .. basso[k].
  int32_t alto[5] = {}, basso[5] = {};
  // This runs upwards because each plate starts 0.02 sy above the top of the one below. With sy =
  // 50 and B0 = 400, plate 1 spans 370 to 399 and plate 2 spans 340 to 369.
  for (int k = 1; k <= n; ++k) {
    basso[k] = k == 1 ? round_i32(B0 - 0.02 * sy) : round_i32(alto[k - 1] - 0.02 * sy);
    alto[k] = round_i32(B0 - 0.6 * k * sy);
  }
  // The highest plate is taller to hold the larger digits, and no other plate is measured from its
  // top.
  alto[n] = round_i32(alto[n] - 0.15 * sy);
  auto& p = vista.punti;
  auto& conteggi = vista.conteggi_poligoni;
  for (int k = 1; k <= n; ++k) {
    const size_t i = static_cast<size_t>(4 * k);
    p[i] = {X1, basso[k]};
    p[i + 1] = {X1, alto[k]};
    p[i + 2] = {X2, alto[k]};
    p[i + 3] = {X2, basso[k]};
    // These shared counts must stay 4: disegna_pl passes the same array for its quadrilaterals
    // without filling it.
    conteggi[static_cast<size_t>(k - 1)] = 4;
  }
  if (!in_galleria) {
    s.fore_color = sfumato(elemento::cartelli_indicatori_vmax_bordo, false, d, 0, 1);
    s.fill_color = sfumato(elemento::cartelli_indicatori_vmax_fondo, false, d, 0, 1);
    s.poly_polygon(&p[4], conteggi.data(), n);
    if (n >= 2) {
      // The n - 1 strips fill the gaps between plates. They start at p[24], clear of the last
      // plate corner, p[19].
      for (int k = 1; k < n; ++k) {
        const size_t i = static_cast<size_t>(24 + 4 * (k - 1));
        p[i] = {X1, basso[k + 1]};
        p[i + 1] = {X1, alto[k]};
        p[i + 2] = {X2, alto[k]};
        p[i + 3] = {X2, basso[k + 1]};
      }
      const platform::Colore riga =
          sfumato(elemento::cartelli_indicatori_vmax_riga_divisione_cartelli, false, d, 0, 1);
      s.fore_color = riga;
      s.fill_color = riga;
      s.poly_polygon(&p[24], conteggi.data(), n - 1);
    }
  } else {
    const platform::Colore fondo = sfumato(elemento::cartelli_indicatori_vmax_fondo, true, d, 0, 1);
    s.fore_color = fondo;
    s.fill_color = fondo;
    s.poly_polygon(&p[4], conteggi.data(), n);
  }

  const auto in_galleria_luce = [&](int e) {
    return static_cast<platform::Colore>(
        colore_luce_nebbia(vista.tavolozza[static_cast<size_t>(e)].colore_galleria, round_i32(d)));
  };
  if (v.strisce != 0) {
    const platform::Colore bianco =
        in_galleria ? in_galleria_luce(elemento::cartelli_indicatori_vmax_riga_bianca)
                    : sfumato(elemento::cartelli_indicatori_vmax_riga_bianca, false, d, 0, 1);
    s.fore_color = bianco;
    s.fill_color = bianco;
    const double W = X2 - X1, Hp = basso[1] - alto[1];
    const int32_t t = alto[1], b = basso[1];
    // Code 1 is one band from the top right corner to the bottom left, with both ends cut to the
    // corner. The points overwrite those of plate 1, which is already drawn.
    if (v.strisce == 1) {
      p[0] = {round_i32(X2 - 0.09 * W), t};
      p[1] = {X2, t};
      p[2] = {X2, round_i32(t + 0.09 * Hp)};
      p[3] = {round_i32(X1 + 0.09 * W), b};
      p[4] = {X1, b};
      p[5] = {X1, round_i32(b - 0.09 * Hp)};
      s.polygon(p.data(), 6);
    } else {
      // Any other non-zero code gives two parallel bands, four points each.
      p[0] = {X1, round_i32(b - 0.25 * Hp)};
      p[1] = {X1, round_i32(b - 0.4 * Hp)};
      p[2] = {round_i32(X2 - 0.35 * W), t};
      p[3] = {round_i32(X2 - 0.19 * W), t};
      p[4] = {round_i32(X1 + 0.35 * W), b};
      p[5] = {X2, round_i32(t + 0.4 * Hp)};
      p[6] = {X2, round_i32(t + 0.25 * Hp)};
      p[7] = {round_i32(X1 + 0.19 * W), b};
      s.poly_polygon(p.data(), conteggi.data(), 2);
    }
  }

  s.fore_color = in_galleria ? in_galleria_luce(elemento::cartelli_indicatori_vmax_scritte)
                             : sfumato(elemento::cartelli_indicatori_vmax_scritte, false, d, 0, 1);
  s.font_size = punti_carattere(sy / 2.9);
  s.font_name = "arial";
  s.font_bold = false;
  // The numbers go downwards and a zero speed uses up no plate: {90, 0, 60} with stripes gives n =
  // 3, so 90 goes on plate 3, 60 on plate 2, and plate 1 keeps the stripes.
  int k = n;
  const auto scrivi = [&](int32_t velocita) {
    const platform::Rettangolo r{X1, alto[k], X2, basso[k]};
    s.draw_text(std::to_string(velocita), r, kTestoCentrato);
    --k;
  };
  scrivi(v.velocita[0]);
  s.font_size = punti_carattere(sy / 3.9);
  if (v.velocita[1] != 0) scrivi(v.velocita[1]);
  if (v.velocita[2] != 0) scrivi(v.velocita[2]);
}
