// The mountains over the tunnels: one small polyhedron per tunnel, anchored on the track 15 m before
// the first tunnel section, its shape chosen by the section's tunnel byte and its colours by colour
// objects of that section; the face with the portal arch around the track; the far mountains beyond
// the pole walks' range. No depth buffer: faces are painted far to near.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/landscape/galleria_geometria.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

namespace {

using platform::round_half_even;
using platform::round_i32;

constexpr double kPi = 3.1415;


// Slot 0 of the shape tables is the working polyhedron, while the fixed shapes are read from the
// other slots. Each mountain overwrites it, so a mountain's points must be filled in before its
// faces are drawn, and its faces drawn before the next mountain starts.
std::array<record_montagna, 23>& punti_montagna() { return vista.tabelle_montagne[0]; }

// A plan point (x, y, height) to view pixels.
platform::Punto pixel(double x, double y, double altezza) {
  double tx, ty;
  // The results come back through tx and ty. The screen centre is added before scaling, so it is
  // in the same unscaled units as they are.
  trasforma_coordinate(tx, ty, x, y, altezza);
  return {round_i32((vista.centro_schermo_x + tx) * vista.scala_schermo_x),
          round_i32((vista.centro_schermo_y + ty) * vista.scala_schermo_y)};
}

void colori(platform::Surface& s, int32_t bordo, int32_t riempimento) {
  s.fore_color = static_cast<platform::Colore>(bordo);
  s.fill_color = static_cast<platform::Colore>(riempimento);
  s.fill_solid = true;
}

// Bearing of a plan point from the view direction, positive to the left.
double rilevamento(double x, double y, double e) {
  const double ox = stato_corsa.osservatore_x, oy = stato_corsa.osservatore_y;
  const double rx = stato_corsa.retro_x, ry = stato_corsa.retro_y;
  // c is the cross product and d the dot product with the vector from the observer to the rear
  // point, so d is negative ahead. With the observer at (0,0) and the rear point at (-1,0), the
  // point (10,5) gives c = -5, d = -10 and a bearing of atan(0.5) = 0.46, to the left. The small e
  // keeps an exact zero out of the division for a point level with the observer.
  const double c = (y - oy) * (rx - ox) - (x - ox) * (ry - oy);
  const double d = (y - oy) * (ry - oy) + (x - ox) * (rx - ox) + e;
  double b = std::atan(c / d);
  // The arctangent covers half a turn, so points behind need the other half. In the same example
  // (-10,5) gives atan(-0.5) = -0.46, and adding kPi turns it into 2.68: still left, but behind.
  if (d > 0) b -= (c > 0 ? 1 : (c < 0 ? -1 : 0)) * kPi;
  return b;
}

// A polygon corner with its bearing, for clipping against the edge planes of the view.
struct vertice {
  // The bearing travels with the corner because it is not always that of x and y: feet carry the
  // bearing of a point higher up their edge, and crossing points carry exactly G or -G.
  double x, y, z, rilevamento;
};

// Keeps the part of the polygon on the view's side of one edge plane (bearing below G for the left
// plane, above -G for the right one): the crossing points lie on the plane's line of slope k.
int taglia(const vertice* in, int n, vertice* out, bool sinistro, double G, double k) {
  const double ox = stato_corsa.osservatore_x, oy = stato_corsa.osservatore_y;
  // Both tests are strict, so a corner lying exactly on the plane counts as outside and is
  // replaced by crossing points. The input and output arrays must be different, because corners
  // are written while later ones are still being read.
  auto tenuto = [&](const vertice& v) { return sinistro ? v.rilevamento < G : v.rilevamento > -G; };
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const vertice& P = in[i];
    const vertice& Q = in[(i + 1) % n];
    if (tenuto(P)) out[m++] = P;
    if (tenuto(P) == tenuto(Q)) continue;
    const double den = k * (P.x - Q.x) - (P.y - Q.y);
    // Intersects the line through P and Q with the line of slope k through the observer. A zero
    // denominator means the two are parallel, and P's own x is then used.
    const double x =
        den == 0 ? P.x
                 : (Q.y * P.x - P.y * Q.x + k * ox * (P.x - Q.x) - oy * (P.x - Q.x)) / den;
    const double y = oy + k * (x - ox);
    const double dx = Q.x - P.x, dy = Q.y - P.y;
    // The height is interpolated along the longer plan axis, which avoids dividing by a tiny
    // difference: heights 0 and 12 with the crossing a quarter of the way along give 3. If P and Q
    // coincide in plan, f is 0 and P's height is taken. The clamp keeps the height between those
    // of the two ends.
    double f = std::abs(dx) >= std::abs(dy) ? (dx == 0 ? 0 : (x - P.x) / dx) : (y - P.y) / dy;
    f = std::clamp(f, 0.0, 1.0);
    out[m++] = {x, y, P.z + (Q.z - P.z) * f, sinistro ? G : -G};
  }
  return m;
}

// Applies the colour objects of section `sezione` to the four colours of the mountain.
void colori_oggetti(int32_t sezione) {
  StatoPaesaggio& p = stato_paesaggio;
  // The start colours, from one default state made once: the state is large, and this runs for
  // every mountain of every frame.
  static const StatoPaesaggio predefinito{};
  // The reset comes before the range check, so a section outside the line gets the default colours
  // and not those left by the previous mountain.
  p.colore_parete_montagna = predefinito.colore_parete_montagna;
  p.colore_spigoli_montagna = predefinito.colore_spigoli_montagna;
  p.colore_portale_galleria = predefinito.colore_portale_galleria;
  p.colore_bordo_portale_galleria = predefinito.colore_bordo_portale_galleria;
  const auto& tratte = stato_linea.tratte;
  if (sezione < 0 || static_cast<size_t>(sezione) >= tratte.size()) return;
  for (const record_oggetto_linea& o : tratte[static_cast<size_t>(sezione)].oggetti) {
    if (o.tipo != oggetto_colore_montagna) continue;
    // p5 picks the colour to replace, and other values are skipped. Objects are applied in list
    // order, so the later of two with the same p5 wins.
    record_colore* c = o.p5 == 0   ? &p.colore_parete_montagna
                       : o.p5 == 1 ? &p.colore_spigoli_montagna
                       : o.p5 == 2 ? &p.colore_portale_galleria
                       : o.p5 == 3 ? &p.colore_bordo_portale_galleria
                                   : nullptr;
    if (c == nullptr) continue;
    // Only the low eight bits of each component count: 300 becomes 44.
    c->r = static_cast<uint8_t>(o.p1 & 0xFF);
    c->g = static_cast<uint8_t>(o.p2 & 0xFF);
    c->b = static_cast<uint8_t>(o.p3 & 0xFF);
  }
}

// Lights and hazes one colour of the mountain starting at `inizio`.
void illumina(record_colore& c, double sensibilita, int32_t inizio) {
  // Works from the r, g and b that colori_oggetti has just set and stores the result in colore,
  // the field the drawing code reads. It must therefore run after colori_oggetti and before the
  // colours are copied for painting.
  const int32_t lit = luminosita_calcola_colore_esterno(c.r, c.g, c.b, 0, sensibilita);
  c.colore = sfuma_colore_distanza(lit, inizio - stato_corsa.posizione_treno - 19, 0, 15);
}

// The cutting between two tunnels: the mountain built from the track, between the end of the
// previous tunnel and this one's portal.
void montagna_tra_gallerie(int32_t sezione, int32_t m0) {
  StatoPaesaggio& p = stato_paesaggio;
  stato_scenario_vista& v = vista;
  const int32_t dm = p.distanza_montagna;
  const int32_t ti = stato_corsa.posizione_treno_intera;
  // The angle widens as the mountain nears: at dm = 20 it is 0.785 + 0.575 = 1.36. The caller has
  // already turned away dm below 5, so the division is sound.
  double semiangolo = std::abs(std::atan(20.0 / dm)) + 0.575;
  test_visibile(m0, semiangolo);
  if (v.esito_visibilita != 0) return;

  int32_t h;
  // Looks back for the nearest section in a tunnel, and without a match falls back to the longest
  // gap. For section 10 the candidates for h are 441, 391, 341 and 291, each 9 m short of a
  // multiple of 50; the search below relies on that by comparing with h + 9.
  if (tratta_in_galleria(sezione - 2))
    h = 50 * sezione - 59;
  else if (tratta_in_galleria(sezione - 3))
    h = 50 * sezione - 109;
  else if (tratta_in_galleria(sezione - 4))
    h = 50 * sezione - 159;
  else
    h = 50 * sezione - 209;
  const int32_t d = h - ti;
  double vv = 0;
  if (d > 25) {
    const int32_t i = stato_linea.indice_montagna;
    int32_t q = 0;
    bool trovata = false;
    // Finds the mountain of the previous tunnel by its end, to learn where its near mouth lies. If
    // none of these entries ends there, nothing is drawn.
    for (int32_t k = i; k <= std::min(i + 5, stato_linea.numero_montagne); ++k) {
      if (fine_montagna(k) == h + 9) {
        q = inizio_montagna(k) - 14;
        trovata = true;
        break;
      }
    }
    if (!trovata) return;
    const punto_piano C = punto_metro(ti);
    if (d > 100) {
      // Keeps the near mouth at least 50 m ahead, so the divisor below stays positive even when
      // the train has reached or passed it.
      if (q - ti < 50) q = ti + 50;
      const double g = distanza_da_retta(punto_metro(h), C, punto_laterale(q, 1.6));
      // The 6 m opening of the near mouth is scaled out to h. With the mouth 100 m ahead and h 200
      // m ahead this gives 12, so the whole mountain is dropped once g exceeds 18.
      if (6.0 * (h - ti) / (q - ti) - g < -6) return;
    }
    // The same measure for this portal seen through the far mouth at h: with m0 160 m ahead and d
    // = 120 the first term is 8, so the test against -12 further down paints the portal while the
    // measured offset is under 20.
    vv = 6.0 * (m0 - ti) / d - distanza_da_retta(punto_metro(m0), C, punto_laterale(h, 1.6));
  }

  double W = 62, L = 35;
  int32_t n = m0 + 30;
  if (d > 16) {
    // From further off the mountain is cut down to a height that depends on the ratio of the two
    // distances. For dm = 200 and d = 150, W is 12.6, L about 13.5 and n is m0 + 6. At W = 62 the
    // formulas give the near values 35 and m0 + 30 again.
    W = dm * 5.4 / d + 5.4;
    L = W / 62 * 27 + 8;
    n = round_i32(W / 62 * 30 + m0);
  }
  auto& P = punti_montagna();
  // Corners are placed by track metre and lateral offset, negative to the left, so the walls of
  // the cutting follow the curve of the track without a separate rotation.
  auto T = [&](size_t k, int32_t metro, double laterale, double z) {
    const punto_piano a = punto_laterale(metro, laterale);
    P[k] = {a.x, a.y, z};
  };
  const punto_piano p0 = punto_metro(m0);
  P[0] = {p0.x, p0.y, 0};
  T(1, h, -22, 0);
  T(2, m0, -9, 0);
  T(3, m0, 12, 0);
  T(4, h, 22, 0);
  T(5, h, 25, 10);
  T(6, n, L, W);
  T(7, n, -L, W);
  T(8, h, -31, 10);

  // Corners go in the order right foot, left foot, left top, right top as seen from the train.
  // They are named variables because the drawing functions take non-const references.
  int32_t a1 = 3, a2 = 2, a3 = 7, a4 = 6;
  int32_t bp = p.colore_spigoli_montagna.colore, cp = p.colore_parete_montagna.colore;
  int32_t bg = p.colore_bordo_portale_galleria.colore, cg = p.colore_portale_galleria.colore;
  int32_t rif = m0;
  double destro = vista.tabelle_montagne[3][3].a, sinistro = vista.tabelle_montagne[3][2].a;
  auto facce = [&]() {
    int32_t f1 = 4, f2 = 3, f3 = 6, f4 = 5;
    disegna_quadrilatero(f1, f2, f3, f4, bp, cp);
    f1 = 2, f2 = 1, f3 = 8, f4 = 7;
    disegna_quadrilatero(f1, f2, f3, f4, bp, cp);
  };
  // d is whole, so this is the exact complement of d > 25 above: the other branch always has a
  // computed vv. In both branches the portal face is painted before the side walls, which stand
  // nearer.
  if (d < 26) {
    disegna_quadrilatero_ingresso_galleria(a1, a2, a3, a4, bp, cp, bg, cg, rif, destro, sinistro);
    if (dm <= 13) return;
    facce();
  } else {
    if (vv > -12)
      disegna_quadrilatero_ingresso_galleria(a1, a2, a3, a4, bp, cp, bg, cg, rif, destro, sinistro);
    facce();
  }
}

}  // namespace

void disegna_montagna(int32_t& posizione) {
  StatoPaesaggio& p = stato_paesaggio;
  stato_scenario_vista& v = vista;
  const int32_t inizio = posizione;
  // Halves go to the even section: 1025 / 50 = 20.5 gives section 20.
  const int32_t sezione = static_cast<int32_t>(round_half_even(inizio / 50.0));
  const auto& tratte = stato_linea.tratte;
  const int32_t tipo = sezione >= 0 && static_cast<size_t>(sezione) < tratte.size()
                           ? tratte[static_cast<size_t>(sezione)].galleria
                           : 0;

  colori_oggetti(sezione);
  illumina(p.colore_parete_montagna, -1, inizio);
  illumina(p.colore_spigoli_montagna, -1, inizio);
  illumina(p.colore_portale_galleria, 0, inizio);
  illumina(p.colore_bordo_portale_galleria, 0, inizio);

  const int32_t m0 = inizio - 15;
  // Kept in the shared state because montagna_tra_gallerie and the portal drawing read it from
  // there. The return below 5 also protects the later divisions by dm.
  p.distanza_montagna = round_i32(m0 - stato_corsa.posizione_treno);
  const int32_t dm = p.distanza_montagna;
  if (dm < 5) return;
  // A distant mountain is dropped whole here if it fails a quarter-turn test to either side,
  // before its shape is worked out. The narrower test further down holds back just the portal
  // face.
  if (dm > 1000) {
    double semiangolo = 1.57075;
    test_visibile(m0, semiangolo);
    if (v.esito_visibilita != 0) return;
  }

  if (tipo == 3) {
    montagna_tra_gallerie(sezione, m0);
    return;
  }
  const bool grande = tipo == 1 || (tipo >= 6 && tipo <= 29);
  const bool collina = tipo == 2 || tipo == 4;
  if (!grande && !collina) return;

  // The shape, turned onto the track's heading at the anchor.
  const int32_t sinistra = tipo >= 6 ? (tipo - 5) % 5 : 1;
  // Types 6 to 29 pack two sizes from 0 to 4 as 5 * destra + sinistra + 5. Type 17 gives 12, so
  // both are 2; type 6 gives left 1 and right 0. A size of 0 leaves out that side's massif.
  const int32_t destra = tipo >= 6 ? (tipo - 5) / 5 : 1;
  const auto& forma = tipo >= 6 ? v.tabelle_montagne_graduate[static_cast<size_t>(destra)]
                                                             [static_cast<size_t>(sinistra)]
                                : v.tabelle_montagne[static_cast<size_t>(tipo)];
  const int ultimo = grande ? 16 : 8;
  auto& P = punti_montagna();
  const punto_piano p0 = punto_metro(m0), p1 = punto_metro(m0 + 1);
  const double dx = p1.x - p0.x + 1e-13;
  // The heading comes from one metre of track. The tiny addition to dx avoids a zero divisor where
  // the track runs along the y axis, and the half turn covers track heading towards negative x.
  double direzione = std::atan((p1.y - p0.y) / dx);
  if (dx < 0) direzione += kPi;
  P[0] = {p0.x, p0.y, 0};
  for (int k = 1; k <= ultimo; ++k) {
    const record_montagna& f = forma[static_cast<size_t>(k)];
    const double r = std::sqrt(f.a * f.a + f.b * f.b);
    // In the shape tables a is the offset to the right and b the distance forward. A point with a
    // = 3 and b = 4 has r = 5 and an angle of -0.64; with heading 0 it lands at (4, -3) from the
    // anchor, to the right. The height f.c is not affected by the turn.
    double a = -std::atan(f.a / (f.b + 1e-13));
    if (f.b + 1e-13 < 0) a -= kPi;
    P[static_cast<size_t>(k)] = {p0.x + r * std::cos(a + direzione),
                                 p0.y + r * std::sin(a + direzione), f.c};
  }

  int32_t bp = p.colore_spigoli_montagna.colore, cp = p.colore_parete_montagna.colore;
  int32_t bg = p.colore_bordo_portale_galleria.colore, cg = p.colore_portale_galleria.colore;

  double semiangolo = std::abs(std::atan((grande ? 48.0 : 20.0) / dm)) + 0.575;
  test_visibile(m0, semiangolo);
  if (v.esito_visibilita == 0) {
    int32_t a1 = grande ? 8 : 3, a2 = grande ? 1 : 2, a3 = grande ? 10 : 7, a4 = grande ? 9 : 6;
    // From 900 m the arch is left out and the front is painted as a plain face.
    if (dm >= 900) {
      disegna_quadrilatero(a1, a2, a3, a4, bp, cp);
    } else {
      int32_t rif = m0;
      // The offsets are read from the unturned shape, where a is still the distance sideways from
      // the track. The portal drawing needs them to pull the feet in at close range.
      double destro = forma[static_cast<size_t>(a1)].a, sinistro = forma[static_cast<size_t>(a2)].a;
      disegna_quadrilatero_ingresso_galleria(a1, a2, a3, a4, bp, cp, bg, cg, rif, destro, sinistro);
    }
  }
  // This close to the front the remaining faces are skipped, leaving just the portal face.
  if (dm <= (grande ? 11 : 21)) return;

  auto faccia = [&](int32_t f1, int32_t f2, int32_t f3, int32_t f4) {
    disegna_quadrilatero(f1, f2, f3, f4, bp, cp);
  };
  const double ox = stato_corsa.osservatore_x, oy = stato_corsa.osservatore_y;
  auto distanza = [&](size_t k) { return std::hypot(P[k].a - ox, P[k].b - oy); };
  if (grande) {
    const bool con_sinistra = tipo < 6 || sinistra > 0;
    const bool con_destra = tipo < 6 || destra > 0;
    auto massiccio_destro = [&]() {
      if (!con_destra) return;
      faccia(8, 5, 14, 16);
      faccia(7, 8, 9, 16);
      faccia(5, 6, 15, 14);
      faccia(6, 7, 16, 15);
    };
    // The upper corner of the first face depends on the painting order: 11 when this side goes
    // first, 12 when it goes last over the right-hand one.
    auto massiccio_sinistro = [&](int32_t vetta) {
      if (!con_sinistra) return;
      faccia(4, 1, 10, vetta);
      faccia(1, 2, 11, 10);
      faccia(3, 4, 13, 12);
      faccia(2, 3, 12, 11);
    };
    // Points 1 and 8 are the feet on either side of the portal. The side whose foot is farther
    // goes first, so the nearer massif covers it where they overlap.
    if (distanza(1) > distanza(8)) {
      massiccio_sinistro(11);
      massiccio_destro();
    } else {
      massiccio_destro();
      massiccio_sinistro(12);
    }
  } else {
    faccia(2, 1, 8, 7);
    // The same rule orders the last two faces of the small shape, comparing the feet on either
    // side of its portal.
    if (distanza(3) > distanza(2)) {
      faccia(4, 3, 6, 5);
      faccia(1, 4, 5, 8);
    } else {
      faccia(1, 4, 5, 8);
      faccia(4, 3, 6, 5);
    }
  }
}

void disegna_montagne_lontane() {
  const StatoLinea& l = stato_linea;
  const int32_t limite = stato_corsa.posizione_treno_intera + vista.distanza_visibilita;
  int32_t k = l.indice_montagna;
  while (k <= l.numero_montagne && inizio_montagna(k) <= limite) ++k;
  if (k > l.numero_montagne) return;
  const int32_t ultima = std::min(l.indice_montagna + 5, l.numero_montagne);
  // Runs backwards so that far mountains are painted first. The range ends five entries after the
  // current mountain, and if k is already past that nothing is drawn.
  for (int32_t d = ultima; d >= k; --d) {
    int32_t inizio = inizio_montagna(d);
    disegna_montagna(inizio);
  }
}

void disegna_quadrilatero(int32_t& angolo1, int32_t& angolo2, int32_t& angolo3, int32_t& angolo4,
                          int32_t& colore_bordo, int32_t& colore_riempimento) {
  const auto& P = punti_montagna();
  // The clamp matches the 23 entries of the point table, so a bad index picks an end point and
  // does not read outside it.
  const auto punto = [&](int32_t i) -> const record_montagna& {
    return P[static_cast<size_t>(std::clamp(i, 0, 22))];
  };
  const record_montagna &P1 = punto(angolo1), &P2 = punto(angolo2), &P3 = punto(angolo3),
                        &P4 = punto(angolo4);
  // The points of the rising edges at eye height stand for the feet in every test.
  const double f4 = P4.c != 0 ? 3 / P4.c : 0, f3 = P3.c != 0 ? 3 / P3.c : 0;
  // With a foot at height 0 and a top at 12, f4 is 0.25, and the bearing is taken a quarter of the
  // way up the edge, at height 3. A top at height 0 gives a factor of 0, which is the foot itself.
  const double b1 = rilevamento(P1.a + (P4.a - P1.a) * f4, P1.b + (P4.b - P1.b) * f4, 0.00001);
  const double b2 = rilevamento(P2.a + (P3.a - P2.a) * f3, P2.b + (P3.b - P2.b) * f3, 0.000001);
  const double b3 = rilevamento(P3.a, P3.b, 0.00001);
  const double b4 = rilevamento(P4.a, P4.b, 0.00001);
  const double G = vista.angolo_campo_visivo;
  // If even the right-hand edge lies beyond the left limit, the whole face is out of view; the
  // next test mirrors this for the other side.
  if (b1 > G && b4 > G) return;
  if (b3 < -G && b2 < -G) return;
  // Drops faces seen from behind: the first corner must be the right foot and so have the smaller
  // bearing. With 0.30 against 0.10 the face is skipped, while the margin keeps faces seen almost
  // edge-on. Callers must therefore keep the corner order.
  if (b1 > b2 + 0.01) return;

  const double th = vista.tangente_campo_visivo, tv = stato_corsa.tangente_direzione_vista;
  // Tangent sum and difference formulas give the slopes of the two edge planes from the view
  // direction and the half field. With th = 0.5 and tv = 1 the slopes are 3 and 0.33.
  const double k_sinistra = (th + tv) / (1 - th * tv);
  const double k_destra = (tv - th) / (th * tv + 1);
  std::array<vertice, 8> a{}, b{};
  a[0] = {P1.a, P1.b, P1.c, b1};
  a[1] = {P2.a, P2.b, P2.c, b2};
  a[2] = {P3.a, P3.b, P3.c, b3};
  a[3] = {P4.a, P4.b, P4.c, b4};
  int n = 4;
  const bool oltre_sinistra = std::any_of(a.begin(), a.begin() + 4, [&](const vertice& v) { return v.rilevamento > G; });
  const bool oltre_destra = std::any_of(a.begin(), a.begin() + 4, [&](const vertice& v) { return v.rilevamento < -G; });
  // The two arrays take turns as source and target, so the second cut works on the result of the
  // first, or on the original corners if the left cut was not needed.
  vertice* corrente = a.data();
  if (oltre_sinistra) {
    n = taglia(corrente, n, b.data(), true, G, k_sinistra);
    corrente = b.data();
  }
  if (oltre_destra && n > 0) {
    vertice* altro = corrente == a.data() ? b.data() : a.data();
    n = taglia(corrente, n, altro, false, G, k_destra);
    corrente = altro;
  }
  if (n < 3) return;

  // A shared scratch buffer: faces use it from index 0, and the portal uses it from index 50 for
  // its joints.
  auto& buffer = vista.punti_traversine_vicine;
  for (int i = 0; i < n; ++i)
    buffer[static_cast<size_t>(i)] = pixel(corrente[i].x, corrente[i].y, corrente[i].z);
  platform::Surface& s = vista_immagine();
  colori(s, colore_bordo, colore_riempimento);
  s.polygon(buffer.data(), n);
}

void disegna_quadrilatero_ingresso_galleria(int32_t& piede_destro, int32_t& piede_sinistro,
                                            int32_t& cima_sinistra, int32_t& cima_destra,
                                            int32_t& colore_bordo_parete, int32_t& colore_parete,
                                            int32_t& colore_bordo_portale, int32_t& colore_portale,
                                            int32_t& metro_riferimento, double& laterale_destro,
                                            double& laterale_sinistro) {
  stato_scenario_vista& v = vista;
  auto& anello = stato_paesaggio.punti_sezione_galleria;
  auto& giunti = v.punti_traversine_vicine;
  const auto& P = punti_montagna();
  const int32_t dm = stato_paesaggio.distanza_montagna;

  // The arch in screen space from the track centre 2.88 m above the rails.
  proietta_riquadro(metro_riferimento, 0, 2.88, 1);
  const double x1_proiezione = v.proiezione_x1, y1 = v.proiezione_y1;
  double sx = v.proiezione_scala_x;
  const double sy = 0.75 * v.proiezione_scala_y;
  double x1 = x1_proiezione;
  // With a single track the arch is moved left and then narrowed. The shift must use the scale
  // before the next line reduces it for the obliquity of the track.
  if (v.numero_binari_disegno == 1) x1 -= 1.6 * sx;
  sx -= 2 * std::abs(obliquita(punto_metro(metro_riferimento)));
  if (v.numero_binari_disegno == 1) sx *= 0.8;

  for (int k = 0; k < 18; ++k) {
    // The 18 angles run from about 40 degrees below the horizontal on the right, over the top, to
    // the same on the left: the last is -0.6981 + 17 * 0.26692 = 3.8395.
    const double a = -0.6981 + k * 0.26692;
    const platform::Punto interno{round_i32((6 * std::cos(a) + 2) * sx + x1),
                                  round_i32(y1 - 6 * std::sin(a) * sy)};
    const platform::Punto esterno{round_i32((7.2 * std::cos(a) + 2) * sx + x1),
                                  round_i32(y1 - 7.2 * std::sin(a) * sy)};
    // The outer ring is stored backwards in 0 to 17 and the inner one forwards in 18 to 35, so the
    // 36 points form one closed band: left foot over to the right outside, then back inside.
    anello[static_cast<size_t>(17 - k)] = esterno;
    anello[static_cast<size_t>(18 + k)] = interno;
    giunti[static_cast<size_t>(50 + 2 * k)] = interno;
    giunti[static_cast<size_t>(51 + 2 * k)] = esterno;
  }
  // Flat feet, half a metre wider than the inner ring on each side.
  anello[17].y = anello[18].y;
  anello[0].y = anello[35].y;
  anello[17].x = round_i32(anello[17].x + 0.5 * sx);
  anello[0].x = round_i32(anello[0].x - 0.5 * sx);

  if (stato_corsa.stato_galleria > 0 && v.galleria_interna == 0)
    for (size_t k = 0; k < 18; ++k) anello[53 - k] = anello[54 + k];

  platform::Surface& s = vista_immagine();
  colori(s, colore_bordo_portale, colore_portale);
  s.polygon(anello.data(), 36);
  std::array<int32_t, 16> conteggi;
  conteggi.fill(2);
  // Each joint is a pair of inner and outer points. Starting at 52 with 16 pairs leaves out the
  // two at the feet.
  s.poly_polyline(&giunti[52], conteggi.data(), 16);

  // The face around the arch: the arch's outer edge, then the mountain's feet and tops.
  if (dm <= 9) {
    // Very close up, just the strip between the left side of the arch and the left edge of the
    // view is painted. Entries 6 and 7 belong to the arch, so they may be overwritten only after
    // the portal has been drawn.
    anello[6] = {-2, -2};
    anello[7] = {-2, 382};
    colori(s, colore_bordo_parete, colore_parete);
    s.polygon(anello.data(), 8);
    return;
  }
  const record_montagna& p0 = P[0];
  auto piede = [&](int32_t indice, double laterale) {
    const record_montagna& f = P[static_cast<size_t>(std::clamp(indice, 0, 22))];
    double x = f.a, y = f.b;
    const double l = std::abs(laterale);
    if (l > 0 && dm < l) {
      // When the train is closer than the foot is wide, the foot slides towards the anchor: with
      // an offset of 20 and dm = 10 it ends up halfway.
      x = p0.a + (x - p0.a) * dm / l;
      y = p0.b + (y - p0.b) * dm / l;
    }
    return pixel(x, y, f.c);
  };
  platform::Punto destro = piede(piede_destro, laterale_destro);
  if (destro.x > 600) {
    // Lifts a foot far outside the right side, more strongly the farther out it is: at x = 700 by
    // about 4 pixels. The lift uses x before it is moved; the left foot below is treated likewise.
    destro.y = round_i32(destro.y - std::pow(destro.x - 600, 1.3) * 0.011);
    destro.x += 4;
  }
  platform::Punto sinistro = piede(piede_sinistro, laterale_sinistro);
  if (sinistro.x < -10) {
    sinistro.y = round_i32(sinistro.y - std::pow(-sinistro.x, 1.6) * 0.0017);
    sinistro.x -= 4;
  }
  const record_montagna& cd = P[static_cast<size_t>(std::clamp(cima_destra, 0, 22))];
  const record_montagna& cs = P[static_cast<size_t>(std::clamp(cima_sinistra, 0, 22))];
  // The mountain's four corners replace the start of the inner ring, which has already been
  // painted. With the outer arch in 0 to 17 they close a single 22-point outline that goes round
  // the opening and leaves it uncovered.
  anello[18] = destro;
  anello[19] = pixel(cd.a, cd.b, cd.c);
  anello[20] = pixel(cs.a, cs.b, cs.c);
  anello[21] = sinistro;
  colori(s, colore_bordo_parete, colore_parete);
  s.polygon(anello.data(), 22);
}
