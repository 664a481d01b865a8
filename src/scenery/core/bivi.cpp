// Junction records: allocation from the line's junction objects, the diverging track's plan and
// useful length, and the questions the pole drawers ask of a junction's span.
#include "scenery/core/bivi.h"

#include <cmath>
#include <cstddef>

#include "line/record_scenario.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

// The line's plan point of metre i; a metre outside the points is brought to the nearest end.
record_punto_piano punto_linea(int64_t i) {
  const auto& l = stato_linea.punti_linea;
  if (l.empty()) return {};
  const size_t n = i < 0 ? 0 : (static_cast<size_t>(i) >= l.size() ? l.size() - 1 : static_cast<size_t>(i));
  return {l[n].x, l[n].y};
}

// Heading of the step from a to b, anticlockwise from the x axis.
double direzione(record_punto_piano a, record_punto_piano b) {
  double dx = b.x - a.x;
  const double dy = b.y - a.y;
  if (dx == 0) dx = 1e-10;
  double h = std::atan(dy / dx);
  if (dx < 0) h += 3.141592653589793;
  return h;
}

double distanza(record_punto_piano a, record_punto_piano b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// The record holding position p, the highest index winning; -1 when none does.
int32_t cerca_bivio(int32_t p) {
  for (int32_t k = 4; k >= 0; --k)
    if (vista.bivi[static_cast<size_t>(k)].posizione == p) return k;
  return -1;
}

}  // namespace

void libera_bivi() {
  for (record_bivio& b : vista.bivi) b.posizione = 0;
}

void disegna_bivio(int32_t& sezione, int32_t& slot) {
  const record_oggetto_linea& o = oggetto_linea(sezione, slot);
  int32_t k;
  if (o.p4 != 0) {
    // A pole marker: its junction lies p4 - 10 sections earlier and must hold a record already.
    k = cerca_bivio(50 * (sezione - o.p4 + 10));
    if (k < 0) return;
  } else {
    k = cerca_bivio(sezione * 50);
    if (k < 0) {
      for (int32_t j = 0; j < 5 && k < 0; ++j)
        if (vista.bivi[static_cast<size_t>(j)].posizione == 0) k = j;
      if (k < 0) return;  // five junctions held already
      record_bivio& b = vista.bivi[static_cast<size_t>(k)];
      b.posizione = sezione * 50;
      b.lato = o.p1 % 10;
      b.parametro = static_cast<int32_t>(std::floor(o.p1 / 10.0));
      b.verso = o.p2;
      b.tipo = o.p3;
      b.classe_angolo = o.p5;
      disegna_bivio_memorizza(k);
    }
  }
  int32_t m = sezione * 50;
  if (bivio_no_palone(m, k)) {
    const record_bivio& b = vista.bivi[static_cast<size_t>(k)];
    int32_t ib = b.lato == 0 ? m - b.posizione : b.posizione - m;
    disegna_bivio_palone_largo(m, ib, k);
  }
}

void disegna_bivio_memorizza(int32_t& n_bivio) {
  record_bivio& b = vista.bivi[static_cast<size_t>(n_bivio)];
  const int32_t P = b.posizione;
  const bool avanti = b.lato == 0;
  auto& p = b.punti;
  p[0] = punto_linea(P);
  p[1] = punto_linea(avanti ? P + 1 : P - 1);

  // Turn per metre by the law of the diverging track, and the turn after which it runs straight.
  double k = 0;
  double limite = -1;  // no limit
  if (b.tipo == 1) {
    k = b.classe_angolo == 1 ? 0.003 : (b.classe_angolo == 2 ? 0.0011 : 0.007);
    if ((avanti && b.verso == 1) || (!avanti && b.verso == 0)) k = -k;
    limite = avanti ? 0.4 : 0.9;
  } else if (avanti) {
    // The line's own curvature at the junction, kept up to the limit.
    k = direzione(punto_linea(P - 2), punto_linea(P - 1)) -
        direzione(punto_linea(P - 1), punto_linea(P));
    limite = 0.4;
  }
  const double k_ritorno = b.verso == 1 ? 0.004 : -0.004;

  double svolta = 0;
  for (size_t e = 2; e <= 1400; ++e) {
    if (b.tipo != 1 && !avanti) k = (e >= 150 && e < 450) ? k_ritorno : 0;
    const double h = direzione(p[e - 2], p[e - 1]);
    p[e] = {p[e - 1].x + std::cos(h - k), p[e - 1].y + std::sin(h - k)};
    if (limite >= 0) {
      svolta += std::abs(k);
      if (svolta > limite) k = 0;
    }
  }

  // Useful length: the first metre at which the tracks lie more than `parametro` apart. A track
  // running back stops at the line's start.
  b.lunghezza = 401;
  for (int32_t e = 0; e <= 400; ++e) {
    const int32_t metro = avanti ? P + e : P - e;
    if (metro < 0) {
      b.lunghezza = e;
      break;
    }
    if (b.parametro < distanza(p[static_cast<size_t>(e)], punto_linea(metro))) {
      b.lunghezza = e;
      break;
    }
  }
}

bool bivio_no_palone(int32_t& y, int32_t& x) {
  if (x < 0 || x > 4) return false;
  const record_bivio& b = vista.bivi[static_cast<size_t>(x)];
  if (b.posizione <= 0 || vista.palone_bivio_in_corso == 1) return false;
  if (b.lato == 0) return b.posizione + 2 < y && y < b.posizione + b.lunghezza;
  return b.posizione - b.lunghezza < y && y < b.posizione - 2;
}

bool bivio_no_paloneb(int32_t y) {
  for (int32_t k = 0; k < 5; ++k)
    if (bivio_no_palone(y, k)) return true;
  return false;
}

int32_t controllo_limiti(double x1, double x2, double x3, double x4, double x5, double x6) {
  for (double x : {x1, x2, x3, x4, x5, x6})
    if (x > 3000 || x < -2000) return 1;
  return 0;
}
