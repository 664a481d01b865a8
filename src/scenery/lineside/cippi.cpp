// The kilometre posts beside the track, with the kilometre's digits stacked over four blue bands
// (a plate 2.1 m up inside a tunnel), and the lineside hut (kind 11): two curved slabs.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/tipi_oggetto.h"
#include "scenery/core/proiezione.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"
#include "base/stato_corsa.h"

namespace {

using platform::Colore;
using platform::round_i32;
using namespace segnaletica_disegno;

}  // namespace

// v refers to the same object as vista, so its projection fields hold whatever the latest
// proietta_riquadro call left there. That call must therefore come before X, Y and the scales are
// read.
void disegna_cippo(int32_t& posizione, int32_t& lato) {
  const stato_scenario_vista& v = vista;
  if (stato_paesaggio.cavalcavia_in_corso != 0) return;
  if (lato == 1 && v.numero_binari_disegno == 1) return;

  const int32_t m = posizione - 48;
  double X;
  if (lato == 1) {
    proietta_riquadro(m, 2.35, 8, 1);
    X = v.proiezione_x1 + 3.9 * v.proiezione_scala_x;
  } else {
    proietta_riquadro(m, 1.5, 8, -1);
    X = v.proiezione_x1 - 6.05 * v.proiezione_scala_x;
  }
  const double Y = v.proiezione_y1;
  const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y;
  // The post stands 48 m before posizione, hence the previous section: for posizione 1000 it is at
  // metre 952 and the tunnel test asks for section 19.
  const bool galleria = tratta_in_galleria(round_i32(posizione / 50.0 - 1));

  // The kilometre is the nearest one, not the one last passed: a progressiva of 11980 gives 12.
  // The product is widened to 64 bits so that it cannot overflow.
  const int32_t K = round_i32(v.progressiva_chilometrica / 1000.0);
  const int64_t metri = static_cast<int64_t>(K) * 1000;

  // A slowdown start board in the section: the post hides far off, else it stands nearer the track.
  int slot = 0;
  if (trova_oggetto_sezione(posizione / 50, oggetto_inizio_rallentamento, slot)) {
    // Hiding beyond 174 m applies in a tunnel as well; the 0.7 m shift is only made outside.
    if (posizione - stato_corsa.posizione_treno_intera > 174) return;
    if (!galleria) X += lato == 1 ? -0.7 * sx : 0.7 * sx;
  }

  // The top rises with the number of digits, making the post 1.6, 2.1 or 2.5 m high. That matches
  // the stack drawn below: 1.05 m of bands, 0.56 m for the units and 0.4 m for each further digit.
  const double a = metri >= 100000 ? 5.5 : metri >= 10000 ? 5.9 : 6.4;
  const int32_t L = round_i32(X + sx - 1);
  const int32_t Rr = round_i32(X + 1.5 * sx);
  int32_t T = round_i32(Y + a * sy);
  int32_t B = round_i32(Y + 8 * sy);
  if (galleria) {
    B = round_i32(Y + 5.9 * sy);
    T = round_i32(T - sy);
  }

  const double d = v.distanza_oggetto - 48;
  const int32_t flag = galleria ? 1 : 0;
  platform::Surface& s = vista_immagine();
  s.fill_color = sfumato(elemento::cippo_chilometrico_fondo, galleria, d, flag, 1);
  s.fore_color = sfumato(elemento::cippo_chilometrico_bordo, galleria, d, flag, 1);
  s.rectangle(std::max(0, L), std::max(0, T), Rr, B);
  if (!(sy > 8)) return;

  int32_t fondo_cifre = B;
  if (!galleria) {
    platform::Punto* q = vista.punti.data();
    // Heights of the band tops above the foot, 0.25 m apart. The bands do not overlap, so their
    // order has no effect on the picture. The highest, 1.05, is also where the digits begin.
    const double frazioni[] = {0.55, 0.8, 0.3, 1.05};
    for (size_t j = 0; j < 4; ++j) {
      const int32_t y = round_i32(B - frazioni[j] * sy);
      const int32_t y2 = round_i32(y + 0.12 * sy - 1);
      q[4 * j] = {L, y};
      q[4 * j + 1] = {L, y2};
      q[4 * j + 2] = {Rr, y2};
      q[4 * j + 3] = {Rr, y};
    }
    s.fill_color = sfumato(elemento::cippo_chilometrico_striscia_blu_fondo, false, d, 0, 1);
    s.fore_color = sfumato(elemento::cippo_chilometrico_striscia_blu_bordo, false, d, 0, 1);
    s.poly_polygon(q, vista.conteggi_poligoni.data(), 4);
    fondo_cifre = round_i32(B - 1.05 * sy);
  }

  // The digits, units at the bottom, each in a smaller box above the one before.
  s.fore_color = sfumato(elemento::cippo_chilometrico_scritta, galleria, d, flag, 1);
  s.font_name = "arial";
  s.font_bold = false;
  platform::Rettangolo& r = stato_segnaletica.rettangolo_testo;
  r = {L, round_i32(fondo_cifre - 0.56 * sy), Rr, fondo_cifre};
  const int32_t k = std::abs(K);
  s.font_size = punti_carattere(sy / 3.1);
  s.draw_text(std::to_string(k % 10), r, kTestoCentrato);
  // Each box takes the previous top as its bottom, so the digits must be drawn from units upwards.
  // Kilometre 123 gives 3, 2, 1 going up; kilometre 7 stops after the units.
  for (int32_t cifra = 1; cifra <= 2; ++cifra) {
    if (metri < (cifra == 1 ? 10000 : 100000)) break;
    s.font_size = punti_carattere(sy / 4.3);
    r.bottom = r.top;
    r.top = round_i32(r.bottom - 0.4 * sy);
    s.draw_text(std::to_string((cifra == 1 ? k / 10 : k / 100) % 10), r, kTestoCentrato);
  }
}

// Builds two outlines of 12 points side by side in the buffer, 0 to 11 and 12 to 23. Each runs
// along an arc at one metre and returns along the same arc 2 m further back, which closes the
// slab.
void disegna_garitta(int32_t& sezione) {
  const stato_scenario_vista& v = vista;
  const double vicino = v.posizione_disegno - stato_corsa.posizione_treno_intera;
  const double c = (vicino - 55) / 130;
  platform::Punto* q = vista.punti.data();
  double a = 3.9;
  // Captures a by reference and reads the projection at call time, so each loop needs its own
  // proietta_riquadro call first. The second slab lies 2.39 radians further round, moved sideways
  // by 2.7 - c: 2.7 at 55 m, 1.7 at 185 m.
  auto punti_arco = [&](size_t i) {
    const double sx = v.proiezione_scala_x, sy = 0.9 * v.proiezione_scala_y;
    const double x1 = v.proiezione_x1, y1 = v.proiezione_y1;
    q[i] = {round_i32(x1 + 6 * sx * std::cos(a)), round_i32(y1 - 6 * sy * std::sin(a))};
    q[i + 12] = {round_i32((6 * std::cos(a + 2.39) + 2.7 - c) * sx + x1),
                 round_i32(y1 - 6 * sy * std::sin(a + 2.39))};
  };
  proietta_riquadro(sezione * 50 - 51, 1.3, 2.88, 1);
  for (size_t i = 0; i < 6; ++i) {
    punti_arco(i);
    a -= 0.15;
  }
  proietta_riquadro(sezione * 50 - 53, 1.3, 2.88, 1);
  for (size_t i = 6; i < 12; ++i) {
    // The first loop leaves a one step past its last point, at 3.0. Adding before drawing makes
    // point 6 reuse the angle 3.15 of point 5, and point 11 ends at 3.9 where point 0 began.
    a += 0.15;
    punti_arco(i);
  }
  platform::Surface& s = vista_immagine();
  const Colore colore = sfumato(elemento::garitta, false, vicino - 60, 1, 0.7);
  s.fill_color = colore;
  s.fore_color = colore;
  // With a single track only the first slab is drawn, though the points of both are always
  // computed.
  s.poly_polygon(q, v.conteggi_garitta.data(), v.numero_binari_disegno == 1 ? 1 : 2);
}
