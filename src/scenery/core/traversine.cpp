/*
 * Builds the near sleepers as quadrilaterals in screen pixels and fills them, then fills the far
 * sleeper bands. Both public functions run the same routine, and its flag selects the station
 * layouts, shifts and scale correction. For each row, from far to near, it works out the blend of
 * the second track, the sideways shifts in millimetres, the scale and the projected line point,
 * and appends the corners to a buffer in `vista`. The bands use ballast points that this code only
 * reads, so they must be ready beforehand.
 */
#include "scenery/core/traversine.h"

#include <cmath>
#include <cstdint>
#include <cstddef>

#include "platform/numbers.h"
#include "platform/surface.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "base/form1_controlli.h"
#include "scenery/stations/stato_stazioni_vista.h"
#include "line/stazioni.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/riempimenti.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/test_geometrici.h"

namespace {

// The easing from 0 at x = 0 to 1 at x = L.
double F(double x, double L) { return std::pow(x / L, 2 - 2 * x / L); }

// The offset 4450 mm of the extra track swinging out and back over a window of 150 m: up over its
// first 50 m, down over its last 50 m, nothing written in between.
void finestra_salita_discesa(double w, double& e) {
  // Outside the window e keeps what an earlier window wrote. Inside, w = 25 and w = 125 both give
  // 2225. The guards also keep F's base from going negative, where a fractional power has no real
  // value.
  if (w <= 0 || w >= 150) return;
  if (w < 50) e = 4450 * F(w, 50);
  if (w > 100) e = 4450 * F(150 - w, 50);
}

// Offsets across the track, multiplied by the row's scale to give pixels. The corners run round
// the outline, so its sides do not cross.
struct angoli {
  double fl, fr, nr, nl;  // far-left, far-right, near-right, near-left (mm)
};

// Linear blend: f = 0 gives `proprio`, f = 1 gives `bersaglio`. The factor is not clamped.
angoli piega(const angoli& proprio, const angoli& bersaglio, double f) {
  return {
      proprio.fl + f * (bersaglio.fl - proprio.fl), proprio.fr + f * (bersaglio.fr - proprio.fr),
      proprio.nr + f * (bersaglio.nr - proprio.nr), proprio.nl + f * (bersaglio.nl - proprio.nl)};
}

void disegna_traversine_vicine(bool ventitre) {
  stato_scenario_vista& v = vista;
  const int32_t S = stato_corsa.stazione_corrente;
  const record_stazione& st = stazione_o_vuota(S);
  const bool in_stazione = S > 0;
  const int32_t U = stato_corsa.posizione_treno_intera;
  const double treno = stato_corsa.posizione_treno;

  // fasce counts the far bands and quadrilateri the near sleepers; 104 also switches on the third
  // and fourth sleeper of each row.
  int32_t fasce = 2;
  int32_t quadrilateri = 52;
  if (in_stazione && (st.opzione_78 != 0 || st.variante_gola != 0)) {
    fasce = 4;
    if (U > st.inizio - 220) quadrilateri = 104;
  }
  // Reads metro_vicino as it stood on entry; the loop below overwrites it.
  if (!ventitre && in_stazione && st.opzione_85 == 1 && st.inizio < v.metro_vicino &&
      v.metro_vicino < st.fine) {
    fasce = 4;
    quadrilateri = 104;
  }
  int32_t classe_curva = 0;
  if (ventitre) {
    // The curve class needs the metres either side: at the line's very start there is none behind.
    const int64_t n = platform::round_half_even(treno);
    if (n >= 1) test_curva(classe_curva, static_cast<int32_t>(n));
  }
  const bool bu = ventitre && stato_stazioni_vista.traversine_bu_attive != 0;
  const bool primo = in_stazione && st.primo_binario != 0;

  size_t indice = 0;
  double a = 0, b = 0, g = 1, h1 = 0, h2 = 0, h3 = 0, w0 = 0;
  // Fourteen metres of two rows each: with four sleepers a row the buffer must hold 448 points.
  for (int32_t c = U + 23; c >= U + 10; --c) {
    if (!ventitre) v.metro_vicino = c;
    for (int mezza = 0; mezza < 2; ++mezza) {
      const double p = mezza ? c - 0.50000001 : static_cast<double>(c);
      const double p_finestre = mezza ? c - 0.5 : static_cast<double>(c);

      double f = binari12_calcola(p);
      if (in_stazione) {
        // Factor 0 lays the second sleeper exactly on the first. On single track it eases away
        // from 0 beyond the station window: 25 m outside gives 0.5.
        if (st.inizio - 150 <= c && c <= st.fine + 50) {
          f = 0;
        } else if (v.numero_binari_disegno == 1) {
          const double d1 = st.inizio - 150 - p;
          const double d2 = p - st.fine - 50;
          if (d1 > 0 && d1 < 49) f = F(d1, 50);
          if (d2 > 0 && d2 < 49) f = F(d2, 50);
        }
      }
      v.fattore_secondo_binario = f;

      double& s1 = v.scostamento_binario1;
      double& s2 = v.scostamento_binario2;
      double& e = v.offset_binario_a;
      s1 = 0;
      s2 = 0;
      // Cleared on the whole metre only, so the half-metre row starts from the value of the row
      // before it.
      if (!mezza) e = 0;
      // Pixels per millimetre at the row's distance: at 10 m it is 0.0445, so a sleeper 2580 mm
      // wide covers about 115 pixels.
      double m = mezza ? 0.445 / (c - treno - 0.50000001) : 0.445 / (p - treno + 1e-8);

      if (in_stazione) {
        if (!mezza) w0 = (st.variante_gola == 2 || (ventitre && st.variante_gola == 4)) ? 50 : 0;
        const double q = p_finestre;
        // w and u are the distances from the two ends of the widened station window. Each shift
        // eases in over its length L and out again: variant 1 at w = 40 gives s1 = -1250. Where
        // both ends are within L, the far end decides, being written last.
        if (st.inizio - w0 < q && q < st.fine + w0 && st.opzione_83 == 0) {
          const double w = q - st.inizio + w0;
          const double u = st.fine - q + w0;
          double A1 = 0, L1 = 0, A2 = 0, L2 = 0;
          if (!ventitre && st.variante_gola == 1) {
            A1 = -2500, L1 = 80, A2 = -6800, L2 = 50;
          } else if (!ventitre && st.variante_gola == 2) {
            A1 = -2500, L1 = 160, A2 = -6800, L2 = 120;
          } else if (ventitre && st.variante_gola == 3) {
            A2 = -10000, L2 = 65;
          } else if (ventitre && st.variante_gola == 4) {
            A2 = -10000, L2 = 160;
          }
          s1 = A1;
          s2 = A2;
          if (L1 > 0) {
            if (w < L1) s1 = A1 * F(w, L1);
            if (u < L1) s1 = A1 * F(u, L1);
          }
          if (L2 > 0) {
            if (w < L2) s2 = A2 * F(w, L2);
            if (u < L2) s2 = A2 * F(u, L2);
          }
          if (st.opzione_80 == 0) s1 = 0;
        } else {
          if (st.opzione_85 == 1) finestra_salita_discesa(q - st.riferimento + 100, e);
          finestra_salita_discesa(q - st.inizio + 200, e);
          // Past the station the course is reversed: e falls from 4450 to 0 over the first 50 m
          // and climbs again over the last 50 m.
          const double d = q - st.fine - 50;
          if (d > 0 && d < 150) {
            if (d < 50) e = 4450 * F(50 - d, 50);
            if (d > 100) e = 4450 * F(d - 100, 50);
          }
        }
      }
      if (v.numero_binari_disegno == 1) e = 0;

      if (ventitre && !mezza) {
        // The factor dips to 0.95 when the zone end is 40 m ahead and is back at 1 at 25 and 55 m.
        // It depends on the train, so it is equal for all rows.
        double n = 1;
        const double alla_fine = st.fine - treno;
        if (alla_fine > 25 && alla_fine < 55) n = 0.95 + 0.05 * std::abs(alla_fine - 40) / 15;
        const double sv = stato_corsa.scostamento_visuale;
        g = classe_curva > 0 ? n * (1 - classe_curva * sv * 0.00015)
                             : n * (1 - classe_curva * sv * 0.0001);
      }

      // The row's point on the line, moved to the station track the train runs on.
      const auto& linea = stato_linea.punti_linea;
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      if (linea.size() >= 2) {
        size_t i = c < 0 ? 0 : static_cast<size_t>(c);
        // Keeps i + 1 inside the line; past its end the last piece is used.
        if (i > linea.size() - 2) i = linea.size() - 2;
        x0 = linea[i].x;
        y0 = linea[i].y;
        x1 = linea[i + 1].x;
        y1 = linea[i + 1].y;
      }
      double bx = x0, by = y0;
      if (mezza) {
        bx = x0 - (x1 - x0) / 2;
        by = y0 - (y1 - y0) / 2;
      }
      const double s = primo ? s2 : s1;
      double tx = 0, ty = 0;
      // The piece turned by a right angle and scaled by s / 1000 moves the point sideways onto the
      // train's own track.
      trasforma_coordinate(tx, ty, bx + (y1 - y0) * s / 1000, by - (x1 - x0) * s / 1000, 0);
      if (ventitre && primo) m *= g;
      // Taking s * m out again makes X the unshifted reference, to which the corners add their own
      // s1 or s2. m must be corrected before this line so that both use one scale.
      const double X = (v.centro_schermo_x + tx) * v.scala_schermo_x - s * m;
      const double Y1 = (v.centro_schermo_y + ty) * v.scala_schermo_y;
      const double dist = v.distanza_proiezione;
      const int32_t riga1 = platform::round_i32(Y1);
      const int32_t spessore = dist < 13 ? 3 : dist < 15 ? 2 : dist < 17 ? 1 : 0;
      const int32_t riga2 = riga1 > INT32_MAX - spessore ? INT32_MAX : riga1 + spessore;  // rows far off stay off
      if (!mezza) {
        // Position of the track from the middle of the view, in units of 300 pixels. The far edge
        // is moved towards the middle by it: a centre at 450 gives a = 0.5 and a shift of -50 mm.
        a = (X + m * s1 - 300) / 300;
        b = (X + m * (e + s2) - 300) / 300;
        if (ventitre) {
          h1 = primo ? -0.075 * s2 : 0;
          h2 = primo ? -0.064 * s2 : 0;
          h3 = primo ? -0.081 * s2 : 0;
        }
      }

      const angoli t1{s1 - 1290 - 100 * a + h1, s1 + 1290 - 100 * a + h1, s1 + 1330 + h1,
                      s1 - 1330 + h1};
      angoli t2 = piega({2980 - s1 + h2, 5650 - s1 + h2, 5750 - s1 + h2, 3060 - s1 + h2}, t1, f);
      const double t = e + s2 + h3;
      const angoli t3{t - 1290 - 100 * b, t + 1290 - 150 * b, t + 1330, t - 1330};
      angoli t4 = ventitre ? piega({2980 + h2, 5650 + h2, 5750 + h2, 3060 + h2}, t3, f)
                           : piega({2980 - s2, 5650 - s2, 5750 - s2, 3060 - s2}, t3, f);
      // With the target equal to the source, the second and fourth sleepers cover the first and
      // third, and no neighbouring track appears.
      if (bu) {
        t2 = t1;
        t4 = t3;
      }

      auto metti = [&](const angoli& q) {
        record_punto* pt = v.punti_traversine_vicine.data() + indice;
        pt[0] = {platform::round_i32(X + m * q.fl), riga1};
        pt[1] = {platform::round_i32(X + m * q.fr), riga1};
        pt[2] = {platform::round_i32(X + m * q.nr), riga2};
        pt[3] = {platform::round_i32(X + m * q.nl), riga2};
        indice += 4;
      };
      metti(t1);
      metti(t2);
      if (quadrilateri == 104) {
        metti(t3);
        metti(t4);
      }
    }
  }
  // The value the descending loop ends on, one metre nearer than the last row.
  if (!ventitre) v.metro_vicino = U + 9;
  // The request holds for one call; it must be set again before each drawing that needs it.
  if (ventitre) stato_stazioni_vista.traversine_bu_attive = 0;

  platform::Surface& immagine = vista_immagine();
  immagine.fore_color = static_cast<platform::Colore>(v.tavolozza[elemento::traversine].colore);
  riempi_quadrilateri(v.punti_traversine_vicine.data(), quadrilateri);
  immagine.fore_color =
      static_cast<platform::Colore>(v.tavolozza[elemento::traversine_sfumate].colore);
  riempi_fasce(88, v.punti_massicciata_vicina.data(), fasce, 0);
}

}  // namespace

void traversine_vicine() { disegna_traversine_vicine(false); }

void traversine_vicine23() { disegna_traversine_vicine(true); }
