// The cab-signalling board: a diamond with a black border band, a white field and "COD" or "NC",
// with white hatch marks across the band (odd codes) and a black diagonal bar (codes 2 and 3). It
// hangs under the signal drawn earlier in the same section, or stands on a post of its own.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "scenery/core/proiezione.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"

namespace {

using platform::round_i32;
using record_punto = platform::Punto;
using namespace segnaletica_disegno;

// Width of the black border band at a scale of sx pixels per metre.
int32_t larghezza_bordo(double sx) {
  if (sx < 11) return static_cast<int32_t>(std::floor(0.25 * sx));
  if (sx < 14.5) return static_cast<int32_t>(std::floor(0.19 * sx));
  return static_cast<int32_t>(std::floor(0.14 * sx));
}

}  // namespace

void disegna_cartello_rs(int32_t& sezione, int32_t& slot) {
  const record_oggetto_linea o = oggetto_linea(sezione, slot);
  const int32_t t = tratta_in_galleria(sezione) ? 1 : 0;
  const double g = t;
  const int32_t b = sezione * 50;
  platform::Surface& s = vista_immagine();
  const double distanza = vista.distanza_oggetto - 41;

  double x, y, sx;
  const record_ancora_segnale& ancora = stato_segnaletica.ancora_segnale;
  if (ancora.y != 0) {
    // Under the signal of this section: its anchor becomes the projection's.
    x = vista.proiezione_x1 = ancora.x;
    y = vista.proiezione_y1 = ancora.y;
    sx = vista.proiezione_scala_x = ancora.scala;
  } else {
    proietta_riquadro(b - 41, 2 + g, 4.2 - g / 3, -1);
    sx = vista.proiezione_scala_x;
    const double sy = vista.proiezione_scala_y_ridotta;
    x = vista.proiezione_x1 - 5.75 * sx + 0.7 * sx;
    y = vista.proiezione_y1 + 2.1 * sy;
    if (t == 0) {
      const platform::Colore palo = sfumato(elemento::cartello_rs_palo, false, distanza, 0, 1);
      s.fore_color = palo;
      s.fill_color = palo;
      const int32_t mezzo = round_i32(std::max(1.0, 0.06 * sx));
      s.rectangle(std::max(0, round_i32(x) - mezzo), std::max(0, round_i32(y + 0.2 * sx)),
                  round_i32(x) + mezzo, round_i32(y + 3.65 * sy));
    }
  }

  const bool galleria = t != 0;
  const platform::Colore bianco = sfumato(elemento::cartello_rs_bianco, galleria, distanza, t, 1);
  const platform::Colore nero = sfumato(elemento::cartello_rs_nero, galleria, distanza, t, 1);

  // The outer diamond, its top corner at the anchor.
  auto& p = vista.punti;
  const int32_t d = static_cast<int32_t>(std::floor(0.52 * sx));
  const record_punto p0{round_i32(x), round_i32(y)};
  const record_punto p1{p0.x + d, p0.y + d}, p2{p0.x, p0.y + 2 * d}, p3{p0.x - d, p0.y + d};
  p[0] = p0, p[1] = p1, p[2] = p2, p[3] = p3;
  s.fore_color = bianco;
  s.fill_color = nero;
  s.polygon(p.data(), 4);

  // Hatch marks across the band, three on the upper-left edge and three on the upper-right.
  const bool tratteggio = o.p1 % 2 != 0;
  const double u = d / 7.0;
  if (tratteggio) {
    for (int k = 0; k < 3; ++k) {
      const record_punto a{round_i32(p0.x - (2 * k + 2) * u), round_i32(p0.y + (2 * k + 2) * u)};
      const record_punto bb{round_i32(p0.x - (2 * k + 1) * u), round_i32(p0.y + (2 * k + 1) * u)};
      p[4 * k] = a;
      p[4 * k + 1] = bb;
      p[4 * k + 2] = {bb.x + d, bb.y + d};
      p[4 * k + 3] = {a.x + d, a.y + d};
      const int32_t xa = round_i32(p0.x + (2 * k + 2) * u);
      const int32_t xb = round_i32(p0.x + (2 * k + 1) * u);
      p[12 + 4 * k] = {xa, a.y};
      p[12 + 4 * k + 1] = {xb, bb.y};
      p[12 + 4 * k + 2] = {xb - d, bb.y + d};
      p[12 + 4 * k + 3] = {xa - d, a.y + d};
    }
    s.fore_color = bianco;
    s.fill_color = bianco;
    s.poly_polygon(p.data(), vista.conteggi_poligoni.data(), 6);
  }

  // The white field inside the band.
  const int32_t w = larghezza_bordo(sx);
  p[0] = {p0.x, p0.y + w};
  p[1] = {p1.x - w, p1.y};
  p[2] = {p2.x, p2.y - w};
  p[3] = {p3.x + w, p3.y};
  s.fore_color = bianco;
  s.fill_color = bianco;
  s.polygon(p.data(), 4);

  // The lettering.
  platform::Rettangolo& r = stato_segnaletica.rettangolo_testo;
  r = {p3.x + 1, p0.y, p1.x, p2.y + 1};
  s.font_name = "arial";
  s.font_bold = true;
  s.font_size = punti_carattere(sx / 5);
  s.fore_color = nero;
  s.draw_text(o.p1 <= 3 ? "COD" : "NC", r, kTestoCentrato);

  // The diagonal bar from the middle of the upper-right edge to the middle of the lower-left one.
  if (sx > 11 && (o.p1 == 2 || o.p1 == 3)) {
    const double e = 0.048 * sx;
    p[0] = {round_i32(p0.x + 4 * u - e), round_i32(p0.y + 4 * u + e)};
    p[1] = {round_i32(p0.x + 3 * u - e), round_i32(p0.y + 3 * u + e)};
    p[2] = {round_i32(p3.x + 3 * u + e), round_i32(p3.y + 3 * u - e)};
    p[3] = {round_i32(p3.x + 4 * u + e), round_i32(p3.y + 4 * u - e)};
    s.fore_color = nero;
    s.fill_color = nero;
    if (sx > 21.4)
      s.polygon(p.data(), 4);
    else
      s.polyline(p.data() + 1, 2);
  }
}
