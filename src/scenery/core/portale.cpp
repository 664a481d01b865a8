// The portal pole: two lattice columns joined by a lattice girder over both tracks, with a
// cantilever hung from the girder over each track. Detail grows as the portal comes nearer.
#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "platform/surface.h"
#include "base/form1_controlli.h"
#include "scenery/core/paloni.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

using platform::round_i32;

// Sets fill and line colour together, and they hold for the shapes that follow until the next
// call.
void colore(int elemento) {
  const auto c = static_cast<platform::Colore>(sfuma_colore_distanza(
      vista.tavolozza[static_cast<size_t>(elemento)].colore, vista.distanza_oggetto, 0, 1));
  platform::Surface& s = vista_immagine();
  s.fill_color = c;
  s.fore_color = c;
}

}  // namespace

void palone2() {
  stato_scenario_vista& v = vista;
  platform::Surface& s = vista_immagine();
  const double x0 = v.proiezione_x1, y0 = v.proiezione_y1;
  const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y;
  const double syr = v.proiezione_scala_y_ridotta;
  const double st = v.poligolazione1;
  const int32_t d = v.distanza_palo;
  // Metres to the right of the left mast's origin, which riferimento_sinistro has moved to lateral
  // -4.5 m; y0 is the level of 8 m height. Called before that shift, the whole portal would stand
  // 6 m off.
  auto X = [&](double m) { return round_i32(x0 + m * sx); };
  auto R = [](double a) { return round_i32(a); };

  // Replaces the mast positions recorded by palo_e_campata with those of the portal's columns.
  v.ultimo_palo.x2 = R(x0 - 0.17 * sx);
  v.ultimo_palo.x = R(x0 + 13.02 * sx);
  colore(elemento::palone2_struttura);

  // Outline: left column, girder, right column with their feet.
  record_punto O[13];
  // Points 0 to 3 are the outer edge, 4 to 6 the right foot, 7 and 8 the girder's lower edge, 9 to
  // 11 the left foot. Both columns are 0.65 m wide.
  O[0] = {X(-0.25), R(y0 + 7.25 * sy)};
  O[1] = {O[0].x, R(y0 - 0.25 * syr)};
  O[2] = {X(13.58), O[1].y};
  O[3] = {O[2].x, O[0].y};
  O[4] = {R(O[3].x - 0.22 * sx), R(O[3].y + 0.6 * syr)};
  O[5] = {R(O[3].x - 0.4 * sx), O[4].y};
  O[6] = {R(O[3].x - 0.65 * sx), O[0].y};
  O[7] = {O[6].x, R(O[1].y + 0.65 * syr)};
  O[8] = {R(O[0].x + 0.65 * sx), O[7].y};
  O[9] = {O[8].x, O[0].y};
  O[10] = {R(O[9].x - 0.22 * sx), O[4].y};
  O[11] = {R(O[9].x - 0.4 * sx), O[4].y};
  O[12] = O[0];
  // From 250 m on just the outer edge is drawn, as an open line of four points.
  const int punti_contorno = d >= 250 ? 4 : 13;
  s.polyline(O, punti_contorno);

  // Thickness: copies moved one pixel inwards each time.
  const int32_t spessore = R(0.08 * sx);
  record_punto c[13];
  std::copy(O, O + 13, c);
  // c keeps its moves from pass to pass, so the copies build up inwards: sx = 25 gives two of
  // them. The column sides thicken only nearer than 65 m, and point 12 must follow point 0 to keep
  // the outline closed.
  for (int32_t k = 0; k < spessore; ++k) {
    ++c[1].y, ++c[2].y, --c[7].y, --c[8].y;
    --c[4].x, --c[10].x, ++c[5].x, ++c[11].x;
    if (d < 65) {
      ++c[0].x, ++c[1].x, ++c[6].x, ++c[7].x;
      --c[2].x, --c[3].x, --c[8].x, --c[9].x;
    }
    c[12] = c[0];
    s.polyline(c, punti_contorno);
  }

  // Corner gussets.
  {
    // The gusset reaches 1 m along the girder and 1 m down the column, and its slanting side runs
    // between their inner edges. It uses the line colour and fill set before the outline.
    const int32_t gx = R(O[1].x + sx), gy = R(O[1].y + sx);
    const record_punto g[6] = {O[1], {gx, O[1].y}, {gx, O[8].y}, {O[8].x, gy}, {O[1].x, gy}, O[1]};
    s.polygon(g, 6);
    const int32_t hy = R(O[2].y + sx), hx = R(O[2].x - sx);
    const record_punto h[6] = {O[2], {O[2].x, hy}, {O[7].x, hy}, {hx, O[7].y}, {hx, O[2].y}, O[2]};
    s.polygon(h, 6);
  }

  // Lattice of the columns and of the girder.
  if (d < 200) {
    record_punto* p = v.punti_linee.data();
    // Thickness grows faster than the scale: sx = 25 gives m = 1 and two passes, sx = 50 gives
    // 2^1.7 = 3.25, so m = 3 and four passes, shifted by one pixel each.
    const int32_t m = R(std::pow(0.04 * sx, 1.7));
    for (int32_t k = 0; k <= m; ++k) {
      // Six zig-zags lie end to end in one buffer: four of 10 points for the columns and two of 12
      // for the girder, 64 in total. conteggi_portale must list the counts in this order.
      record_punto* A = p;
      record_punto* B = p + 10;
      record_punto* C = p + 20;
      record_punto* D = p + 30;
      record_punto* E = p + 40;
      record_punto* F = p + 52;
      // Ten points make nine steps, so a divisor of 9.1 ends the column lattice just short of the
      // girder. A and B, like C and D, swap sides at each step and cross into X shapes.
      const double passo_y = (O[9].y - O[8].y) / 9.1;
      double yy = O[9].y + k;
      for (int i = 0; i < 10; i += 2) {
        int32_t r = R(yy);
        A[i] = {O[0].x, r}, B[i] = {O[9].x, r}, C[i] = {O[6].x, r}, D[i] = {O[3].x, r};
        yy -= passo_y;
        r = R(yy);
        A[i + 1] = {O[9].x, r}, B[i + 1] = {O[0].x, r}, C[i + 1] = {O[3].x, r},
              D[i + 1] = {O[6].x, r};
        yy -= passo_y;
      }
      // Twelve points make eleven steps, so the girder's lattice runs from one column's inner edge
      // exactly to the other's.
      const double passo_x = (O[7].x - O[8].x) / 11.0;
      double xx = O[8].x + k;
      for (int i = 0; i < 12; i += 2) {
        int32_t r = R(xx);
        E[i] = {r, O[1].y}, F[i] = {r, O[8].y};
        xx += passo_x;
        r = R(xx);
        E[i + 1] = {r, O[8].y}, F[i + 1] = {r, O[1].y};
        xx += passo_x;
      }
      s.poly_polyline(p, v.conteggi_portale.data(), 6);
    }
  }

  // Hanger plates under the girder.
  record_punto H[20];
  for (int piastra = 0; piastra < 2; ++piastra) {
    record_punto* h = H + 10 * piastra;
    // A T shape: a flange 1.16 m wide and 0.17 m deep under the girder, and a stem from 0.53 to
    // 0.7 m across.
    h[0] = {X(piastra == 0 ? 1.1 : 10.9), O[8].y};
    h[1] = {R(h[0].x + 1.16 * sx), O[8].y};
    h[2] = {h[1].x, R(O[8].y + 0.17 * sx)};
    h[3] = {R(h[0].x + 0.7 * sx), h[2].y};
    h[4] = {h[3].x, R(O[2].y + 3.19 * sx)};
    h[5] = {R(h[4].x - 0.17 * sx), h[4].y};
    h[6] = {h[5].x, h[2].y};
    h[7] = {h[0].x, h[2].y};
    h[8] = h[0];
    // Repeats the closing point to bring the plate to 10 points, because the drawing call takes
    // the first two counts of conteggi_portale, which serve the 10-point column lattice.
    h[9] = h[0];
  }
  if (d < 400) s.poly_polygon(H, v.conteggi_portale.data(), 2);

  // Cantilevers, ties, clamps and insulators.
  if (d < 300) {
    // The facing sides of the two stems, point 3 of the left plate and point 5 of the right, where
    // the cantilevers are fixed.
    const int32_t L3 = H[3].x, R5 = H[15].x;
    const int32_t t = R(y0 + 1.45 * syr);
    const int32_t u = R(t + 0.1 * syr - 0.5);
    const int32_t vv = R(y0 + 2.78 * syr);
    const int32_t w = R(y0 + 2.8 * syr);
    record_punto K[32];
    record_punto* K1 = K;
    record_punto* K2 = K + 4;
    record_punto* K3 = K + 8;
    record_punto* K4 = K + 12;
    record_punto* K5 = K + 16;
    record_punto* K6 = K + 20;
    record_punto* K7 = K + 24;
    record_punto* K8 = K + 28;
    K1[0] = {L3, t}, K1[1] = {X(5.07), t}, K1[2] = {X(5.07), u}, K1[3] = {L3, u};
    K2[0] = {L3, vv}, K2[1] = {X(4.27), t}, K2[2] = {R(X(4.27) - 0.04 * sx), u},
    K2[3] = {L3, R(vv + 0.09 * sx)};
    int32_t z, k4a, k4b, k8a, k8b;
    // The sign of the stagger turns the sloping arms: with +0.2 the first runs from 4.43 down to
    // 5.73 m, with -0.2 from 4.84 down to 3.23 m. The second track's arm K7 takes its heights from
    // K3, so K3 must be filled first.
    if (st > 0) {
      K3[0] = {X(4.43), t}, K3[1] = {X(5.73), w}, K3[2] = {X(5.73), R(w + 0.07 * sx)},
      K3[3] = {X(4.43), u};
      z = R(y0 + 2.19 * syr), k4a = X(2.97), k4b = X(5.45);
      K7[0] = {X(8.61), K3[0].y}, K7[1] = {X(9.82), K3[1].y}, K7[2] = {X(9.82), K3[2].y},
      K7[3] = {X(8.61), K3[3].y};
      k8a = X(10.51), k8b = X(9.03);
    } else {
      K3[0] = {X(4.84), t}, K3[1] = {X(4.84), u}, K3[2] = {X(3.23), R(w + 0.07 * sx)},
      K3[3] = {X(3.23), w};
      z = R(y0 + 2.07 * syr), k4a = X(3.15), k4b = X(4.24);
      K7[0] = {X(8.83), K3[0].y}, K7[1] = {X(8.83), K3[1].y}, K7[2] = {X(7.31), K3[2].y},
      K7[3] = {X(7.31), K3[3].y};
      k8a = X(10.3), k8b = X(7.8);
    }
    const int32_t z2 = R(z + 0.07 * syr - 0.5);
    K4[0] = {k4a, z}, K4[1] = {k4b, z}, K4[2] = {k4b, z2}, K4[3] = {k4a, z2};
    K5[0] = {X(8.11), t}, K5[1] = {R5, t}, K5[2] = {R5, u}, K5[3] = {X(8.11), u};
    K6[0] = {X(9.2), u}, K6[1] = {R(X(9.2) - 0.04 * sx), t}, K6[2] = {R5, vv},
    K6[3] = {R5, R(vv + 0.09 * sx)};
    K8[0] = {k8a, z}, K8[1] = {k8b, z}, K8[2] = {k8b, z2}, K8[3] = {k8a, z2};
    colore(elemento::palone2_sostegno_poligonazione);
    s.poly_polygon(K, v.conteggi_poligoni.data(), 8);

    colore(elemento::palone2_tirante_poligonazione);
    const double segno = st > 0 ? 1 : st < 0 ? -1 : 0;
    for (int binario = 0; binario < 2; ++binario) {
      const record_punto T0 = binario == 0 ? K3[2] : K7[2];
      const record_punto T1{R(T0.x - segno * 0.36 * sx), R(T0.y - 0.13 * sx)};
      // The tie ends at the wire: for st = 0.2 on the first track at 4.73 m from the origin, that
      // is 0.23 m from the line's axis. The last three points repeat the first three 0.04 sx
      // higher and give the strip its thickness.
      const record_punto T2{R(x0 + (st + (binario == 0 ? 4.53 : 8.48)) * sx), R(y0 + 2.99 * sx)};
      const record_punto T[6] = {T0,
                                 T1,
                                 T2,
                                 {T2.x, R(T2.y - 0.04 * sx)},
                                 {T1.x, R(T1.y - 0.04 * sx)},
                                 {T0.x, R(T0.y - 0.04 * sx)}};
      s.polygon(T, 6);
    }
    for (double base : {8.48, 4.53}) {
      const int32_t l = R(x0 + (0.8 * st + base) * sx);
      const int32_t r = R(l + 0.08 * sx);
      const int32_t alto = R(t - 0.15 * sx);
      s.rectangle(std::max(l, 2), std::max(alto, 2), r + 1, t);
    }

    colore(elemento::palone2_isolatore);
    static constexpr double tubo[4][2] = {{0.18, -0.04}, {0.81, -0.04}, {0.81, 0.11}, {0.18, 0.11}};
    static constexpr double puntone[4][2] = {
        {0.16, -0.132}, {0.782, -0.499}, {0.879, -0.356}, {0.235, 0.024}};
    record_punto I[16];
    // The four insulators sit where the tubes and struts meet the stems. Even entries use the
    // level shape, odd ones the sloping one, and verso mirrors the offsets for the right stem, so
    // they point towards the tracks on both sides.
    const record_punto basi[4] = {K1[0], K2[0], K5[1], K6[2]};
    for (int i = 0; i < 4; ++i) {
      const auto& forma = (i % 2 == 0) ? tubo : puntone;
      const double verso = i < 2 ? 1 : -1;
      for (int j = 0; j < 4; ++j)
        I[4 * i + j] = {R(basi[i].x + verso * forma[j][0] * sx), R(basi[i].y + forma[j][1] * sx)};
    }
    s.poly_polygon(I, v.conteggi_poligoni.data(), 4);
  }

  // Column bases.
  if (d < 400) {
    colore(elemento::palone2_base);
    // The bases start at the tip of the feet and are 0.4 sx tall. Left and top are held at pixel 2
    // or more, while the right and lower sides may run off the picture.
    const int32_t alto = R(O[0].y + 0.6 * sx);
    const int32_t basso = R(alto + 0.4 * sx);
    s.rectangle(std::max(R(O[0].x - 0.12 * sx), 2), std::max(alto, 2), R(O[9].x + 0.1 * sx) + 1,
                basso);
    s.rectangle(std::max(R(O[6].x - 0.12 * sx), 2), std::max(alto, 2), R(O[3].x + 0.1 * sx) + 1,
                basso);
  }
}
