// The overhead line's poles along the junctions: the single-track pole beside a diverging track
// beyond the parting point and the wide pole of a pole marker inside the junction's span; the rail
// tops redrawn under an overpass and the overpass outline test.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/numbers.h"
#include "platform/surface.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "scenery/core/bivi.h"
#include "scenery/core/paloni.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/landscape/stato_paesaggio.h"

namespace {

using platform::round_i32;

bool galleria(int64_t sezione) { return tratta_in_galleria(sezione); }

// The index is clamped to the ends of the table, so a position before the start yields the first
// point and one past the end the last. An empty table yields the point (0, 0).
record_punto_piano punto_linea(int64_t i) {
  const auto& l = stato_linea.punti_linea;
  if (l.empty()) return {};
  const size_t n =
      i < 0 ? 0 : (static_cast<size_t>(i) >= l.size() ? l.size() - 1 : static_cast<size_t>(i));
  return {l[n].x, l[n].y};
}

// The sections of a mast (x of its lowest section, the top y, the vertical scale).
struct sezioni_palo {
  int32_t x1 = 0, x2 = 0, x3 = 0, w1 = 0, w2 = 0, w3 = 0;
};

// Only the lowest section is set here; tre_sezioni_palo derives the other two from it. The added
// 0.4 keeps thin masts visible: at sx = 0.3 the width is 0.15 + 0.4 = 0.55, which rounds to 1
// instead of 0.
sezioni_palo calcola_sezioni(int32_t x, double sx) {
  sezioni_palo p;
  p.x1 = x;
  p.w1 = round_i32(0.5 * sx + 0.4);
  tre_sezioni_palo(p.x1, p.x2, p.x3, p.w1, p.w2, p.w3);
  return p;
}

// The three bars overlap by 0.1 sy so that no gap opens at a joint. With sy = 10 they cover 0 to
// 11, 10 to 31 and 30 to 80 below y1, which adds up to the height of 8 used in the projections.
void barre_palo(const sezioni_palo& p, double y1, double sy) {
  palone1_barra_verticale(p.x3, y1, p.w3, 1.1 * sy);
  palone1_barra_verticale(p.x2, y1 + sy, p.w2, 2.1 * sy);
  palone1_barra_verticale(p.x1, y1 + 3 * sy, p.w1, 5 * sy);
}

// The mast of the pole beside a diverging track, in the shared mast values, drawn when both
// groups of its sections stay within the screen guard.
void palo_bivio(int32_t x, double y1, double sx, double sy) {
  stato_scenario_vista& v = vista;
  const sezioni_palo p = calcola_sezioni(x, sx);
  // The shared values are stored before the guard, so they change even when the mast is not drawn.
  v.palo_x1 = p.x1, v.palo_x2 = p.x2, v.palo_x3 = p.x3;
  v.palo_larghezza1 = p.w1, v.palo_larghezza2 = p.w2, v.palo_larghezza3 = p.w3;
  // The twelve values of the three bars are split over two calls of six; each call must return 0.
  if (controllo_limiti(p.x3, y1, p.w3, 1.1 * sy, p.x2, y1 + sy) == 0 &&
      controllo_limiti(p.w2, 2.1 * sy, p.x1, y1 + 3 * sy, p.w1, 5 * sy) == 0)
    barre_palo(p, y1, sy);
}

// The pole of record k at the pole position being drawn, when it stands there.
void palo_diramazione(int32_t k) {
  stato_scenario_vista& v = vista;
  const record_bivio& b = v.bivi[static_cast<size_t>(k)];
  const int32_t P = v.posizione_disegno;
  const double treno = stato_corsa.posizione_treno;
  // A record without a positive position holds no junction to draw.
  if (b.posizione <= 0) return;
  if (b.lato == 1 && galleria(b.posizione / 50)) return;

  // The poles stand on the stretch beyond the junction's length, up to 650 from the parting point.
  // For position 1000 and length 100 that is 1100 to 1650 with lato 0, where poles behind the
  // train are also dropped, and 350 to 900 otherwise.
  int32_t da, a;
  if (b.lato == 0) {
    da = std::max(b.posizione + b.lunghezza, round_i32(treno));
    a = b.posizione + 650;
  } else {
    da = b.posizione - 650;
    a = b.posizione - b.lunghezza;
  }
  if (P < da || P > a || galleria(P / 50)) return;

  // The detailed pole needs both distances to be short. With the train at 1000, a pole at 1150 and
  // a junction at 1300 give 150 and 300, so it is near; a pole at 1180 is not.
  const bool vicino = P - treno <= 170 && std::abs(b.posizione - treno) <= 400;
  double semiangolo = vicino ? 1.3 : 0.7;
  // The distance is measured from the parting point in the direction of the branch, so it is
  // positive on either side. The answer comes back in v.esito_visibilita, where anything but 0
  // ends the drawing.
  test_visibile_bivio(k, b.lato == 0 ? P - b.posizione : b.posizione - P, semiangolo);
  if (v.esito_visibilita != 0) return;

  const double s = b.verso == 1 ? 0.2 : -0.2;
  auto proietta = [&](double laterale, int32_t lato, double& x, double& y1, double& sx,
                      double& sy) {
    // The projection leaves its result in the shared view values, which the next projection
    // overwrites, hence the copies into the caller's variables.
    proietta_riquadro_bivio(P, laterale, 8.0, lato, k);
    x = v.proiezione_x1;
    y1 = v.proiezione_y1;
    sx = v.proiezione_scala_x;
    sy = v.proiezione_scala_y;
  };
  double x, y1, sx, sy;
  if (vicino && v.numero_binari_disegno == 2) {
    proietta(7.5, -1, x, y1, sx, sy);
    // From here x is the left end of the arm, and all parts are placed from it in multiples of the
    // scale. The mast comes at 5.5 sx, the right end, just 0.1 sx left of the projected point.
    x -= 5.6 * sx;
    if (controllo_limiti(x + (s + 1.45) * sx, y1 + 1.4 * sy, x + 2.6 * sx, y1 + 1.4 * sy, 3.2 * sx,
                         -0.85 * sy) == 0) {
      palone1_isolatore_alto(round_i32(x + (s + 1.45) * sx), round_i32(y1 + 1.4 * sy), sx);
      palone1_linea_inclinata(x + 2.6 * sx, y1 + 1.4 * sy, 3.2 * sx, -0.85 * sy);
    }
    if (controllo_limiti(x + (s + 1.71) * sx, y1 + 1.5 * sy, sx, x + (s + 1.32) * sx,
                         y1 + 1.5 * sy, sx) == 0) {
      // The two offsets nearly cancel the stagger: 1.71 - 0.2 = 1.51 and 1.32 + 0.2 = 1.52. The
      // wire arm therefore keeps its place and only its direction turns.
      if (s < 0)
        palone1_poligolazione(x + (s + 1.71) * sx, y1 + 1.5 * sy, sx, +1);
      else
        palone1_poligolazione(x + (s + 1.32) * sx, y1 + 1.5 * sy, sx, -1);
      palone1_barra_orizzontale(x, y1 + 1.4 * sy, 5.7 * sx, 0.17 * sy);
    }
    palo_bivio(round_i32(x + 5.5 * sx), y1, sx, sy);
  } else if (vicino) {
    proietta(1.4, -1, x, y1, sx, sy);
    // Here the mast stands at x itself, the left end of the arm, so the insulator and wire arm lie
    // near the right end, at about 4.5 sx.
    x -= 5.9 * sx;
    if (controllo_limiti(x + (s + 4.4) * sx, y1 + 1.4 * sy, x + 0.27 * sx, y1 + 0.6 * sy, 3.2 * sx,
                         0.85 * sy) == 0) {
      palone1_isolatore_alto(round_i32(x + (s + 4.4) * sx), round_i32(y1 + 1.4 * sy), sx);
      palone1_linea_inclinata(x + 0.27 * sx, y1 + 0.6 * sy, 3.2 * sx, 0.85 * sy);
    }
    if (controllo_limiti(x + (s + 4.35) * sx, y1 + 1.5 * sy, sx, x + (s + 4.7) * sx,
                         y1 + 1.5 * sy, sx) == 0) {
      if (s > 0)
        palone1_poligolazione(x + (s + 4.35) * sx, y1 + 1.5 * sy, sx, -1);
      else
        palone1_poligolazione(x + (s + 4.7) * sx, y1 + 1.5 * sy, sx, +1);
    }
    if (controllo_limiti(x + 0.3 * sx, y1 + 1.4 * sy, 5.7 * sx, 0.17 * sy, 0, 0) == 0)
      palone1_barra_orizzontale(x + 0.3 * sx, y1 + 1.4 * sy, 5.7 * sx, 0.17 * sy);
    palo_bivio(round_i32(x), y1, sx, sy);
  } else {
    // Far away, two simplified poles are drawn from separate projections, each with a bar and mast
    // of thickness 1. The first has its mast at the right end of the arm, the second at the left
    // end.
    proietta(7.35, +1, x, y1, sx, sy);
    x -= 5 * sx;
    if (controllo_limiti(x, y1 + 1.4 * sy, 5.5 * sx, x + 5.5 * sx, y1, 8 * sy) == 0)
      palone1_palone_lontanoa(x, y1 + 1.4 * sy, 5.5 * sx, 1, x + 5.5 * sx, y1, 1, 8 * sy);
    proietta(-8.5, -1, x, y1, sx, sy);
    x += 4 * sx;
    if (controllo_limiti(x, y1 + 1.4 * sy, 5.5 * sx, x, y1, 8 * sy) == 0)
      palone1_palone_lontanob(x, y1 + 1.4 * sy, 5.5 * sx, 1, x, y1, 1, 8 * sy);
  }
}

}  // namespace

void disegna_bivio_paloni() {
  stato_scenario_vista& v = vista;
  const int32_t tipo = v.tipo_palo_disegno;
  // Any positive type is drawn as type 1 while 0 stays 0. The caller's type is put back after the
  // five records, because the value is shared with the other pole drawers.
  if (v.tipo_palo_disegno > 0) v.tipo_palo_disegno = 1;
  v.palone_bivio_in_corso = 1;
  for (int32_t k = 0; k < 5; ++k) palo_diramazione(k);
  v.palone_bivio_in_corso = 0;
  v.tipo_palo_disegno = tipo;
}

void disegna_bivio_palone_largo(int32_t& it, int32_t& ib, int32_t& n_bivio) {
  stato_scenario_vista& v = vista;
  const record_bivio& b = v.bivi[static_cast<size_t>(n_bivio)];
  const double treno = stato_corsa.posizione_treno;
  // The walk position must be at least 5 ahead of the train, which also keeps the division by the
  // distance further down well away from zero.
  if (it < treno + 5 || galleria(platform::round_half_even(it / 50.0))) return;
  if (v.tipo_palo_disegno > 0) v.tipo_palo_disegno = 1;

  // The mast beside the main line, the wire point of the driven track on its arm.
  double& s = v.poligolazione_palone_largo;
  proietta_riquadro(it, 1.5, 8.0, -1);
  const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y, y1 = v.proiezione_y1;
  double x = v.proiezione_x1 - 6 * sx;
  // The stagger s is still the one left by the preceding wide pole. This line must run before s is
  // reassigned below.
  v.punti_palo[1] = {round_i32(x + (s + 4.52) * sx), round_i32(y1 + 2.17 * sy)};
  // The masts stand on opposite outer sides. Adding the later 5.5 sx, this one lands at x + 0.5 sx
  // for verso 0 and at x + 12.5 sx otherwise.
  const double xA = b.verso == 0 ? x - 5 * sx : x + 7 * sx;
  v.palone_bivio_in_corso = 1;
  const sezioni_palo A = calcola_sezioni(round_i32(xA + 5.5 * sx), sx);
  barre_palo(A, y1, sy);

  // The mast beside the diverging track, at the same height and scale.
  const record_punto_piano& q = b.punti[static_cast<size_t>(std::clamp(ib, 0, 1400))];
  double tx = 0, ty = 0;
  trasforma_coordinate2(tx, ty, q.x, q.y, 0);
  x = (v.centro_schermo_x + tx) * v.scala_schermo_x;
  if (b.lato == 1) {
    const record_punto_piano l = punto_linea(it);
    const double D = std::sqrt((l.x - q.x) * (l.x - q.x) + (l.y - q.y) * (l.y - q.y));
    // The shift grows with the gap D between the two tracks and with the curvature, and halves
    // when the distance ahead doubles.
    x += 0.445 / (it - treno + 1e-8) * D * v.curvatura_bivi[static_cast<size_t>(n_bivio)] * 0.0006;
  }
  const double xB = b.verso == 0 ? x + 5 * sx : x - 13 * sx;
  const sezioni_palo B = calcola_sezioni(round_i32(xB + 5.5 * sx), sx);
  barre_palo(B, y1, sy);

  // The stagger by the diverging track's curve, kept for the next wide pole.
  int32_t c = 0;
  test_curva_bivio(c, ib, n_bivio);
  s = c >= 1 ? 0.2 : -0.2;

  // The zig-zag arms of the wires and the cross-bar joining the masts.
  const double g = xB > xA ? 1 : (xB < xA ? -1 : 0);
  // A second arm is added only when the masts are more than 19 scale units apart: at sx = 10, a
  // gap of 200 gives 20 and passes.
  if (v.numero_binari_disegno == 2 && std::abs(xB - xA) / sx > 19)
    palone1_poligolazione(B.x1 - g * 9.1 * sx + s * sx, y1 + 1.5 * sy, sx, -1);
  palone1_poligolazione(B.x1 - g * 5.1 * sx + s * sx, y1 + 1.5 * sy, sx, -1);
  palone1_barra_orizzontale(std::min(A.x1, B.x1) + 0.15 * sx, y1 + 1.4 * sy,
                            std::abs(B.x1 - A.x1) + 0.15 * sx, 0.22 * sy);
  v.palone_bivio_in_corso = 0;
}

// The depth is the distance from a point 45 ahead of the train to the nearer edge of the overpass,
// whose end is extended by 20; the largest of the six counts. An overpass from 1000 to 1010 with
// the train at 960 gives min(25, 5) = 5. Depth 0 draws nothing.
void cavalcavia_ridisegna_rotaie_sopra() {
  stato_scenario_vista& v = vista;
  const double T = stato_corsa.posizione_treno + 45;
  int64_t profondita = 0;
  for (size_t i = 0; i < 6; ++i) {
    const double a = stato_paesaggio.cavalcavia_posizioni[i];
    const double b = stato_paesaggio.cavalcavia_fini[i];
    if (a < T && b + 20 > T)
      profondita = std::max(
          profondita, platform::round_half_even(std::min(std::abs(T - (b + 20)), std::abs(T - a))));
  }
  if (profondita == 0) return;
  const elemento_tavolozza& testa = v.tavolozza[elemento::rotaie_parte_superiore];
  platform::Surface& s = vista_immagine();
  // The blend weight rises with depth and stops at 1 from 80 on; a depth of 5 gives 0.0625.
  s.fore_color = static_cast<platform::Colore>(miscela_colori(
      testa.colore, testa.colore_galleria, std::min(static_cast<double>(profondita) / 80, 1.0)));
  s.poly_polyline(v.punti_testa_rotaie.data(), v.conteggi_testa_rotaie.data(),
                  stato_corsa.stazione_corrente > 0 ? 8 : 4);
}

// True only when the first four line points equal the stored outline exactly, in the same order;
// one differing coordinate is enough for false.
bool cavalcavia_test_sezione() {
  for (size_t i = 0; i < 4; ++i) {
    const record_punto& p = vista.punti_linee[i];
    const platform::Punto& q = stato_paesaggio.sezione_cavalcavia[i];
    if (p.x != q.x || p.y != q.y) return false;
  }
  return true;
}
