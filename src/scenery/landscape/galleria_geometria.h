// Plan geometry shared by the tunnel and mountain drawers: line points, the distance of a point from
// a straight line, the oblique term of a point seen at an angle, and the tunnel table read safely.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "line/stato_linea.h"
#include "base/stato_corsa.h"

struct punto_piano {
  double x = 0;
  double y = 0;
};

// The line point of a metre (a metre outside the line is brought to its nearest end).
inline punto_piano punto_metro(int32_t metro) {
  const auto& p = stato_linea.punti_linea;
  if (p.empty()) return {};
  size_t m = metro < 0 ? 0 : static_cast<size_t>(metro);
  if (m >= p.size()) m = p.size() - 1;
  return {p[m].x, p[m].y};
}

// The point of a metre at a lateral offset (m, positive to the right), off the chord to the next
// metre.
inline punto_piano punto_laterale(int32_t metro, double laterale) {
  const punto_piano a = punto_metro(metro), b = punto_metro(metro + 1);
  return {a.x + (b.y - a.y) * laterale, a.y + (a.x - b.x) * laterale};
}

// The distance of A from the straight line through C and B (0 when C and B coincide).
inline double distanza_da_retta(punto_piano A, punto_piano C, punto_piano B) {
  const double n = std::sqrt((B.x - C.x) * (B.x - C.x) + (C.y - B.y) * (C.y - B.y));
  if (n == 0) return 0;
  return std::abs((B.x - C.x) * A.y + (C.y - B.y) * A.x + C.x * B.y - C.y * B.x) / n;
}

// Lateral over frontal distance of a plan point from the eye, against the point behind the eye:
// the term that narrows rings and arches seen at an angle.
inline double obliquita(punto_piano P) {
  const double ox = stato_corsa.osservatore_x, oy = stato_corsa.osservatore_y;
  const double rx = stato_corsa.retro_x - ox, ry = stato_corsa.retro_y - oy;
  const double vx = P.x - ox, vy = P.y - oy;
  return (vy * rx - ry * vx) / (vy * ry + vx * rx + 0.000001);
}

// Start and end (m) of tunnel k; 0 for an index outside the table.
inline int32_t inizio_montagna(int32_t k) {
  if (k < 0 || k > ultima_montagna) return 0;
  return stato_linea.inizi_montagne[static_cast<size_t>(k)];
}
inline int32_t fine_montagna(int32_t k) {
  if (k < 0 || k > ultima_montagna) return 0;
  return stato_linea.posizioni_montagne[static_cast<size_t>(k)];
}
