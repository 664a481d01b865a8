/*
 * Turns a metre, lateral offset and height into view pixels as seen from the observer in
 * stato_corsa. A point is set out on the plan at right angles to the track chord, reduced to an x
 * and a y term, then shifted by the screen centre and scaled. A companion point one metre lower
 * gives the size of a metre at that depth. Work values are shared through `vista`, and the quick
 * variant relies on what the last full projection left there.
 */
#include "scenery/core/proiezione.h"

#include <cmath>
#include <cstddef>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

constexpr double kOcchio = 3.0;  // eye height above rail level, m
constexpr double kLente = 1.2;

// A metre whose chord to the next metre exists: drawers stay inside the line, but an index outside
// it is brought to the nearest end rather than read out of bounds.
size_t metro_valido(int32_t metro, size_t punti) {
  // The last usable index is punti - 2 because callers also read the next point: with 10 points,
  // metre 9 or 50 gives 8.
  if (punti < 2 || metro < 0) return 0;
  size_t m = static_cast<size_t>(metro);
  return m > punti - 2 ? punti - 2 : m;
}

// One point of the line or of a diverging track, plan point given: sets the work values and returns
// the x and y terms.
inline void termini(double X, double Y, double altezza, double guardia, bool tangente, double& tx,
                    double& ty) {
  stato_scenario_vista& v = vista;
  double dx = X - stato_corsa.osservatore_x;
  double dy = Y - stato_corsa.osservatore_y;
  double dirx = stato_corsa.direzione_x;
  double diry = stato_corsa.direzione_y;
  v.proiezione_dx = dx;
  v.proiezione_dy = dy;
  v.proiezione_laterale = dx * diry - dy * dirx;
  v.proiezione_frontale = dy * diry + dx * dirx + guardia;
  // The ratio itself serves as the angle, without an arctangent; guardia keeps its divisor off
  // exactly zero. Facing (0, 1), a point 5 m right and 100 m ahead gives 0.05.
  v.angolo = v.proiezione_laterale / v.proiezione_frontale;
  // The sine and cosine of the angle in one go: the tangent is their ratio.
  double seno, coseno;
  sincos(v.angolo, &seno, &coseno);
  tx = (tangente ? seno / coseno : v.angolo) * kLente;
  v.distanza_proiezione = std::sqrt(dx * dx + dy * dy);
  ty = (kOcchio - altezza) * kLente / (coseno * v.distanza_proiezione);
  v.proiezione_x = tx;
  v.proiezione_y = ty;
}

inline void scale(int32_t lato) {
  stato_scenario_vista& v = vista;
  v.proiezione_scala_x = v.proiezione_x2 - v.proiezione_x1;
  // A companion on the left has the smaller x, so the sign is turned to keep the scale positive:
  // x1 400 and x2 380 give 20.
  if (lato < 0) v.proiezione_scala_x = -v.proiezione_scala_x;
  v.proiezione_scala_y = v.proiezione_y2 - v.proiezione_y1;
  v.proiezione_scala_y_ridotta = v.proiezione_scala_y / 1.35;
}

}  // namespace

void proietta_riquadro(int32_t metro, double laterale, double altezza, int32_t lato) {
  stato_scenario_vista& v = vista;
  const auto& linea = stato_linea.punti_linea;
  double xi = 0, yi = 0, xn = 0, yn = 0;
  if (linea.size() >= 2) {
    size_t i = metro_valido(metro, linea.size());
    xi = linea[i].x;
    yi = linea[i].y;
    xn = linea[i + 1].x;
    yn = linea[i + 1].y;
  }
  double tx, ty;
  double q = laterale;
  // (yn - yi, xi - xn) is the chord turned a quarter to the right, so a one-metre chord makes q a
  // distance in metres: from (0, 0) to (0, 1), q = 2 gives (2, 0).
  termini(xi + (yn - yi) * q, yi + (xi - xn) * q, altezza, 1e-13, true, tx, ty);
  v.proiezione_x1 = (v.centro_schermo_x + tx) * v.scala_schermo_x;
  v.proiezione_y1 = (v.centro_schermo_y + ty) * v.scala_schermo_y;
  q = laterale + lato;
  // Reuses tx and ty, so the first point's pixels have to be stored by now. The work values left
  // in `vista` are those of this companion point.
  termini(xi + (yn - yi) * q, yi + (xi - xn) * q, altezza - 1, 1e-12, true, tx, ty);
  v.proiezione_x2 = (v.centro_schermo_x + tx) * v.scala_schermo_x;
  v.proiezione_y2 = (v.centro_schermo_y + ty) * v.scala_schermo_y;
  scale(lato);
}

void proietta_riquadro_bivio(int32_t metro, double laterale, double altezza, int32_t lato,
                             int32_t bivio) {
  stato_scenario_vista& v = vista;
  if (bivio < 0 || bivio > 4) bivio = 0;
  const record_bivio& b = v.bivi[static_cast<size_t>(bivio)];
  const int32_t ultimo = static_cast<int32_t>(b.punti.size()) - 1;
  int32_t k, vicino;
  // Points count up from posizione for lato 0 and down from it otherwise: with posizione 500,
  // metre 530 gives point 30 and neighbour 31, or metre 470 gives 30 and neighbour 29. Either way
  // the neighbour is the next higher metre, so offsets keep their side.
  if (b.lato == 0) {
    k = metro - b.posizione;
    k = k < 0 ? 0 : (k > ultimo - 1 ? ultimo - 1 : k);
    vicino = k + 1;
  } else {
    k = b.posizione - metro;
    k = k < 1 ? 1 : (k > ultimo ? ultimo : k);
    vicino = k - 1;
  }
  const record_punto_piano& pk = b.punti[static_cast<size_t>(k)];
  const record_punto_piano& pv = b.punti[static_cast<size_t>(vicino)];
  double tx, ty;
  double q = laterale;
  termini(pk.x + (pv.y - pk.y) * q, pk.y + (pk.x - pv.x) * q, altezza, 1e-13, false, tx, ty);
  v.proiezione_x1 = (v.centro_schermo_x + tx) * v.scala_schermo_x;
  v.proiezione_y1 = (v.centro_schermo_y + ty) * v.scala_schermo_y;
  q = laterale + lato;
  termini(pk.x + (pv.y - pk.y) * q, pk.y + (pk.x - pv.x) * q, altezza - 1, 1e-12, false, tx, ty);
  v.proiezione_x2 = (v.centro_schermo_x + tx) * v.scala_schermo_x;
  v.proiezione_y2 = (v.centro_schermo_y + ty) * v.scala_schermo_y;
  scale(lato);
  // Comes after scale() so that shifting x1 alone does not alter the measured scale. Scale 20,
  // distance 10 and curvature 1 move x1 by 0.12 pixels.
  if (b.lato == 1) {
    const auto& linea = stato_linea.punti_linea;
    double lx = 0, ly = 0;
    if (!linea.empty()) {
      size_t m = v.posizione_disegno < 0 ? 0 : static_cast<size_t>(v.posizione_disegno);
      if (m >= linea.size()) m = linea.size() - 1;
      lx = linea[m].x;
      ly = linea[m].y;
    }
    double distanza = std::sqrt((lx - pk.x) * (lx - pk.x) + (ly - pk.y) * (ly - pk.y));
    v.proiezione_x1 +=
        v.proiezione_scala_x * distanza * v.curvatura_bivi[static_cast<size_t>(bivio)] * 0.0006;
  }
}

// Avoids the angle by keeping proiezione_x from the last full projection and dividing by the plain
// distance, which is close while the point is nearly straight ahead. proiezione_x is not written
// here, so a run of these calls stays in one column.
void proietta_riquadro_rapido(int32_t metro, double laterale, double altezza, int32_t lato) {
  stato_scenario_vista& v = vista;
  const auto& linea = stato_linea.punti_linea;
  double xi = 0, yi = 0, xn = 0, yn = 0;
  if (linea.size() >= 2) {
    size_t i = metro_valido(metro, linea.size());
    xi = linea[i].x;
    yi = linea[i].y;
    xn = linea[i + 1].x;
    yn = linea[i + 1].y;
  }
  const double ox = stato_corsa.osservatore_x;
  const double oy = stato_corsa.osservatore_y;
  const double x_schermo = (v.centro_schermo_x + v.proiezione_x) * v.scala_schermo_x;
  double q = laterale;
  double dx = xi + (yn - yi) * q - ox;
  double dy = yi + (xi - xn) * q - oy;
  double d = std::sqrt(dx * dx + dy * dy);
  double ty = (kOcchio - altezza) * kLente / d;
  v.proiezione_y1 = (v.centro_schermo_y + ty) * v.scala_schermo_y;
  q = laterale + lato;
  dx = xi + (yn - yi) * q - ox;
  dy = yi + (xi - xn) * q - oy;
  d = std::sqrt(dx * dx + dy * dy);
  ty = (kOcchio - altezza + 1) * kLente / d;
  v.proiezione_y2 = (v.centro_schermo_y + ty) * v.scala_schermo_y;
  v.proiezione_dx = dx;
  v.proiezione_dy = dy;
  v.distanza_proiezione = d;
  v.proiezione_y = ty;
  v.proiezione_x1 = x_schermo;
  v.proiezione_x2 = x_schermo;
  v.proiezione_scala_x = 0;
  v.proiezione_scala_y = v.proiezione_y2 - v.proiezione_y1;
  v.proiezione_scala_y_ridotta = v.proiezione_scala_y / 1.35;
}

namespace {

// Gives bare terms, without screen centre or scale. It overwrites the angle and distance in
// `vista` but not proiezione_x, so a later quick projection keeps its column.
void trasforma(double& termine_x, double& termine_y, double x, double y, double altezza,
               bool tangente) {
  stato_scenario_vista& v = vista;
  double dx = x - stato_corsa.osservatore_x;
  double dy = y - stato_corsa.osservatore_y;
  double dirx = stato_corsa.direzione_x;
  double diry = stato_corsa.direzione_y;
  v.proiezione_laterale = dx * diry - dy * dirx;
  v.proiezione_frontale = dy * diry + dx * dirx + 1e-6;
  v.angolo = v.proiezione_laterale / v.proiezione_frontale;
  double tx = (tangente ? std::tan(v.angolo) : v.angolo) * kLente;
  v.distanza_proiezione = std::sqrt(dx * dx + dy * dy);
  double ty = (kOcchio - altezza) * kLente / (std::cos(v.angolo) * v.distanza_proiezione);
  termine_x = tx;
  termine_y = ty;
}

}  // namespace

void trasforma_coordinate(double& termine_x, double& termine_y, double x, double y,
                          double altezza) {
  trasforma(termine_x, termine_y, x, y, altezza, true);
}

void trasforma_coordinate2(double& termine_x, double& termine_y, double x, double y,
                           double altezza) {
  trasforma(termine_x, termine_y, x, y, altezza, false);
}

void intersezione_rette(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                        double y4, double& x, double& y) {
  double d1 = x2 - x1;
  double d2 = x4 - x3;
  // A vertical line gets a run of 1e-6 and counts as very steep. The slopes have to differ, as
  // their difference is the divisor: (0, 0)-(2, 2) and (0, 4)-(4, 0) have slopes 1 and -1 and meet
  // at (2, 2).
  double m1 = (y2 - y1) / (d1 == 0 ? 1e-6 : d1);
  double m2 = (y4 - y3) / (d2 == 0 ? 1e-6 : d2);
  double rx = (y3 - y1 + x1 * m1 - x3 * m2) / (m1 - m2);
  double ry = (y3 * m1 - y1 * m2 + x1 * m1 * m2 - x3 * m1 * m2) / (m1 - m2);
  x = rx;
  y = ry;
}
