// Roads and railways passing under the line, seen as bands across the whole view: a road's lane
// lines and central reservation, a railway's ballast, sleepers, rails and, when electrified, its
// poles with their arms and the contact wire. The crossing drawer paints the asphalt itself.
#include <cmath>
#include <utility>

#include "base/form1_controlli.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"
#include "base/stato_corsa.h"

namespace {

using platform::Colore;
using platform::Punto;
using platform::round_i32;
using namespace segnaletica_disegno;

constexpr int32_t kLarghezza = 600;  // the view's width the bands run across

// The quadrilaterals of punti_linee: a shape is added only while there is room for it.
constexpr int32_t kQuadrilateri = (limite_punti_linee + 1) / 4;

struct proiezione_strada {
  double x = 0, y = 0, sx = 0, syr = 0;
};

// A line metre projected 4.2 m up at 2 m lateral, moved to about 3.75 m left of the line.
proiezione_strada proietta(int32_t metro) {
  proietta_riquadro(metro, 2, 4.2, -1);
  proiezione_strada p;
  p.sx = vista.proiezione_scala_x;
  p.syr = vista.proiezione_scala_y_ridotta;
  p.x = vista.proiezione_x1 - 5.75 * p.sx;
  p.y = vista.proiezione_y1;
  return p;
}

int32_t grezzo(int elemento) { return vista.tavolozza[static_cast<size_t>(elemento)].colore; }

// A colour that turns from `vicino` into `lontano` between 50 and 200 m, faded at d.
Colore verso_lontano(int vicino, int lontano, double d) {
  return static_cast<Colore>(
      sfuma_colore_distanza(miscela_colori(grezzo(vicino), grezzo(lontano), (d - 50) / 150), d, 0, 1));
}

void colori(platform::Surface& s, Colore c) {
  s.fore_color = c;
  s.fill_color = c;
}

// A band across the view from row `alto` to row `basso`.
void fascia(platform::Surface& s, int32_t alto, int32_t basso) {
  Punto* q = vista.punti.data();
  q[0] = {0, alto};
  q[1] = {kLarghezza, alto};
  q[2] = {kLarghezza, basso};
  q[3] = {0, basso};
  s.polygon(q, 4);
}

// Adds quadrilaterals from `forma`(u, q) for u = inizio, inizio + passo, ... while `ancora`(q) holds
// for the one just added, at least one, and never past the buffer. Without a positive scale only
// the first is added. Returns the count after the loop.
template <class Forma, class Ancora>
int32_t serie(int32_t n, double inizio, double passo, double scala, Forma forma, Ancora ancora) {
  Punto* q = vista.punti_linee.data();
  for (double u = inizio; n < kQuadrilateri; u += passo) {
    Punto* corrente = q + 4 * n;
    forma(u, corrente);
    ++n;
    if (!(scala > 0) || !ancora(corrente)) break;
  }
  return n;
}

}  // namespace

void strada_riga(int32_t& metro, double& livello, int32_t& tratteggiata) {
  const double d = metro - stato_corsa.posizione_treno;
  if (!(d >= 14 && d <= 180)) return;
  const proiezione_strada p = proietta(metro);
  const int32_t h = round_i32((livello + 5.75) * p.syr + p.y);
  const int32_t h2 = round_i32(0.15 * p.syr + h - 1);
  platform::Surface& s = vista_immagine();
  colori(s, verso_lontano(elemento::strada_riga_bianca, elemento::strada_asfalto, d));
  if (tratteggiata == 0) {
    fascia(s, h, h2);
    return;
  }
  auto c = [&](double u) { return round_i32(p.x + u * p.sx); };
  int32_t n = serie(
      0, 0, -4, p.sx,
      [&](double u, Punto* q) {
        const int32_t x = c(u), a = round_i32(x - 1.5 * p.sx);
        q[0] = {a, h};
        q[1] = {round_i32(x + 0.3 * p.sx), h};
        q[2] = {x, h2};
        q[3] = {round_i32(a - 0.3 * p.sx), h2};
      },
      [](const Punto* q) { return q[1].x > 0; });
  n = serie(
      n, 0, 4, p.sx,
      [&](double u, Punto* q) {
        const int32_t x = c(u), a = round_i32(x - 1.8 * p.sx);
        q[0] = {a, h};
        q[1] = {round_i32(x - 0.5 * p.sx), h};
        q[2] = {x, h2};
        q[3] = {round_i32(a + 0.5 * p.sx), h2};
      },
      [](const Punto* q) { return q[0].x < kLarghezza; });
  s.poly_polygon(vista.punti_linee.data(), vista.conteggi_poligoni.data(), n);
}

void strada_spartitraffico(int32_t& metro, double& livello) {
  const double d = metro - stato_corsa.posizione_treno;
  if (!(d >= 14 && d <= 170)) return;
  const proiezione_strada p = proietta(metro);
  const int32_t k = round_i32((livello + 5.2) * p.syr + p.y);
  const int32_t r = round_i32((livello + 5.75) * p.syr + p.y);
  platform::Surface& s = vista_immagine();
  colori(s, verso_lontano(elemento::strada_spartitraffico, elemento::strada_asfalto, d));
  fascia(s, k, round_i32(0.05 * p.syr + k));
  auto palo = [&](double u, Punto* q) {
    const int32_t c = round_i32(p.x + u * p.sx), a = round_i32(c - 0.04 * p.sx);
    q[0] = {a, k};
    q[1] = {c, k};
    q[2] = {c, r};
    q[3] = {a, r};
  };
  int32_t n = serie(0, 0, -1, p.sx, palo, [](const Punto* q) { return q[1].x > 0; });
  n = serie(n, 0, 1, p.sx, palo, [](const Punto* q) { return q[0].x < kLarghezza; });
  s.poly_polygon(vista.punti_linee.data(), vista.conteggi_poligoni.data(), n);
}

void strada_ferrovia(int32_t metro, int32_t& modo) {
  const double d = metro - stato_corsa.posizione_treno;
  if (!(d >= 13.5 && d <= 300)) return;
  auto binario = [](int32_t m) {
    proiezione_strada p = proietta(m);
    p.y += 8.25 * p.syr;
    return p;
  };
  proiezione_strada A = binario(metro), B = binario(metro - 8);
  const proiezione_strada C = binario(metro - 3), D = binario(metro - 5);
  platform::Surface& s = vista_immagine();

  colori(s, static_cast<Colore>(sfuma_colore_distanza(grezzo(elemento::massicciata), d, 0, 1)));
  fascia(s, round_i32(A.y), round_i32(B.y));

  if (d < 70) {
    const int32_t f = round_i32(C.y - 0.2 * C.syr), n = round_i32(D.y + 0.22 * D.syr);
    auto traversina = [&](double u, Punto* q, double scarto) {
      const int32_t c = round_i32(C.x + u * C.sx), a = round_i32(c - 0.11 * D.sx);
      q[0] = {round_i32(a + scarto * D.sx), n};
      q[1] = {round_i32(c + scarto * D.sx), n};
      q[2] = {c, f};
      q[3] = {a, f};
    };
    int32_t k = serie(
        0, 0, -0.5, C.sx, [&](double u, Punto* q) { traversina(u, q, -1.3); },
        [](const Punto* q) { return q[1].x > -20; });
    k = serie(
        k, 10, 0.5, C.sx, [&](double u, Punto* q) { traversina(u, q, 2.2); },
        [](const Punto* q) { return q[0].x < 630; });
    colori(s, static_cast<Colore>(sfuma_colore_distanza(grezzo(elemento::traversine), d, 0, 1)));
    s.poly_polygon(vista.punti_linee.data(), vista.conteggi_poligoni.data(), k);
  }

  {
    Punto* q = vista.punti.data();
    const int32_t righe[2] = {round_i32(C.y), round_i32(D.y)};
    int32_t linee = 0;
    for (int32_t spessore = 0; spessore < (d < 40 ? 2 : 1); ++spessore) {
      for (int32_t riga : righe) {
        q[2 * linee] = {0, riga + spessore};
        q[2 * linee + 1] = {kLarghezza, riga + spessore};
        ++linee;
      }
    }
    s.fore_color = verso_lontano(elemento::rotaie, elemento::massicciata, d);
    s.poly_polyline(q, vista.conteggi_linee.data(), linee);
  }

  if (modo == 0) return;
  if (modo == 1) std::swap(A, B);
  const double verso = modo == 2 ? -0.3 : 0.3;
  auto palo = [&](double u, Punto* q) {
    const int32_t c = round_i32(A.x + u * A.sx), sinistra = round_i32(c - 0.15 * A.sx);
    const int32_t cima = round_i32(A.y - 4 * A.syr), base = round_i32(A.y);
    q[0] = {sinistra, cima};
    q[1] = {c, cima};
    q[2] = {c, base};
    q[3] = {sinistra, base};
    const Punto P{sinistra, round_i32(cima + 0.95 * A.syr)};
    const double t = (P.y - 187 + 0.001) / (P.x - 300.01);
    const double L = (300 - P.x) / 30.0 * B.sx * verso;
    const double norma = std::sqrt(t * t + 1);
    const Punto T{round_i32(P.x + L / norma), round_i32(P.y + L * t / norma)};
    q[4] = T;
    q[5] = P;
    q[6] = {P.x, round_i32(P.y - 0.1 * A.syr)};
    q[7] = {T.x, round_i32(T.y - 0.1 * A.syr)};
  };
  // Poles and arms go in pairs of quadrilaterals.
  Punto* q = vista.punti_linee.data();
  int32_t n = 0;
  for (double u = -14; n + 2 <= kQuadrilateri; u -= 20) {
    palo(u, q + 4 * n);
    n += 2;
    if (!(A.sx > 0) || !(q[4 * n - 8].x > -20)) break;
  }
  const int32_t riga_filo = round_i32(q[4].y - 0.1 * A.sx);
  for (double u = 26; n + 2 <= kQuadrilateri; u += 20) {
    palo(u, q + 4 * n);
    n += 2;
    if (!(A.sx > 0) || !(q[4 * n - 8].x < 630)) break;
  }

  auto filo = [&] {
    if (!(d < 60)) return;
    Punto* f = vista.punti.data();
    f[0] = {0, riga_filo};
    f[1] = {kLarghezza, riga_filo};
    s.fore_color =
        static_cast<Colore>(sfuma_colore_distanza(grezzo(elemento::linea_aerea), d, 0, 0.3));
    s.poly_polyline(f, vista.conteggi_linee.data(), 1);
  };
  if (modo == 1) filo();
  colori(s, static_cast<Colore>(
                sfuma_colore_distanza(grezzo(elemento::palone1_struttura), d, 0, 1)));
  s.poly_polygon(q, vista.conteggi_poligoni.data(), n);
  if (modo != 1) filo();
}
