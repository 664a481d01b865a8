// The end of the line at a terminus: the platform end that the track bed draws (a ballast block, the
// platform-edge strip and the anchors of the buffer stops) and the head building that the walk
// draws (far wall, floor, ceiling, side walls, portal façade with its hangers, high insulators,
// doors, buffer stops with their buffers), and the fog clearing as the train enters the hall.
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"

namespace {

using platform::round_i32;


int32_t colore(int e) { return vista.tavolozza[static_cast<size_t>(e)].colore; }

// Pen and brush of the element `bordo` and `fondo`, faded by the head's distance with `fattore`
// (0: not faded).
void colori(int bordo, int fondo, double fattore) {
  platform::Surface& im = vista_immagine();
  int32_t b = colore(bordo), f = colore(fondo);
  if (fattore > 0) {
    b = sfuma_colore_distanza(b, vista.distanza_oggetto, 0, fattore);
    f = sfuma_colore_distanza(f, vista.distanza_oggetto, 0, fattore);
  }
  im.fore_color = static_cast<platform::Colore>(b);
  im.fill_color = static_cast<platform::Colore>(f);
  im.fill_solid = true;
}

// A screen anchor: a point and the pixels per metre there.
struct ancora {
  double x = 0, y = 0, kx = 0, ky = 0;
  record_punto p(double a, double b) const { return {round_i32(x + a * kx), round_i32(y + b * ky)}; }
};

ancora ancora_da_proiezione() {
  const stato_scenario_vista& v = vista;
  return {v.proiezione_x1, v.proiezione_y1, v.proiezione_scala_x, v.proiezione_scala_y};
}

// A rectangle between two points of an anchor, left and top raised to 0; kept in
// rettangolo_stazione while drawn.
void rettangolo(const ancora& A, double a0, double b0, double a1, double b1) {
  StatoStazioniVista& st = stato_stazioni_vista;
  const record_punto p0 = A.p(a0, b0), p1 = A.p(a1, b1);
  st.rettangolo_stazione = {valore_massimo(p0.x, 0), valore_massimo(p0.y, 0), p1.x, p1.y};
  st.rettangolo_stazione_impostato = 0;
  const platform::Rettangolo& R = st.rettangolo_stazione;
  vista_immagine().rectangle(R.left, R.top, R.right, R.bottom);
}

// The platform end, seven-track or two-track.
void fine_marciapiede(bool due_binari) {
  StatoStazioniVista& st = stato_stazioni_vista;
  stato_scenario_vista& v = vista;
  const record_stazione& s = stazione_vista();
  v.spostamento_laterale_oggetti = s.primo_binario != 0 ? v.scostamento_binario2 : v.scostamento_binario1;

  riferimento_testa(s.fine - 157, 7);
  const ancora A = ancora_da_proiezione();
  st.tronchino_piede_x = A.x, st.tronchino_piede_y = A.y;
  st.tronchino_piede_scala_x = A.kx, st.tronchino_piede_scala_y = A.ky;
  colori(elemento::massicciata, elemento::massicciata, 0);
  if (due_binari) {
    auto& q = v.punti_linee;
    q[0] = A.p(3.16, 7), q[1] = A.p(3.92, 4.4), q[2] = A.p(5.77, 4.4), q[3] = A.p(9.9, 7);
    vista_immagine().polygon(q.data(), 4);
  } else {
    rettangolo(A, -1.7, 4.4, 33, 7);
  }

  riferimento_testa(s.fine - 150, 7);
  const ancora B = ancora_da_proiezione();
  colori(elemento::stazione_marciapiede_bordo, elemento::stazione_marciapiede_bordo, 0);
  if (due_binari)
    rettangolo(B, 2.8, 6.7, 10.6, 7.1);
  else
    rettangolo(B, -1.7, 6.7, 51.7, 7.1);

  riferimento_testa(s.fine - 159, 7);
  st.tronchino_fronte_x = v.proiezione_x1, st.tronchino_fronte_y = v.proiezione_y1;
  st.tronchino_fronte_scala_x = v.proiezione_scala_x, st.tronchino_fronte_scala_y = v.proiezione_scala_y;
}

// The side-wall door between fractions t0 and t1 of a wall from façade point `fronte` (floor at
// its y) to the far-wall corner x `fondo`.
void porta_laterale(record_punto* q, record_punto fronte, int32_t fondo, double hf, double t0,
                    double t1) {
  const platform::Rettangolo& R = stato_stazioni_vista.rettangolo_stazione;
  const double H = R.bottom - R.top;
  auto x = [&](double t) { return round_i32(fronte.x + (fondo - fronte.x) * t); };
  auto y = [&](double t) { return fronte.y + (R.bottom - fronte.y) * t; };
  auto cima = [&](double t) { return round_i32(y(t) + 0.6 * (hf - (hf + H) * t)); };
  q[0] = {x(t0), round_i32(y(t0))};
  q[1] = {x(t0), cima(t0)};
  q[2] = {x(t1), cima(t1)};
  q[3] = {x(t1), round_i32(y(t1))};
}

// A far-wall door: start, width and height as fractions of the wall.
void porta_fondo(record_punto* q, double f, double g, double h) {
  const platform::Rettangolo& R = stato_stazioni_vista.rettangolo_stazione;
  const double H = R.bottom - R.top, W = R.right - R.left;
  const int32_t L = round_i32(R.left + f * W), D = round_i32(L + g * W), T = round_i32(R.bottom - h * H);
  q[0] = {L, R.bottom};
  q[1] = {L, T};
  q[2] = {D, T};
  q[3] = {D, R.bottom};
}

// The line through the platform's near edge cuts the line through a and b: the first point is
// pulled onto the edge when it lies behind it. Nothing when the platform is too short to hold the
// edge points, or the two lines are parallel.
void tira_sul_marciapiede(record_punto& a, const record_punto& b, bool bordo_valido,
                          const record_punto& e0, const record_punto& e1) {
  if (!bordo_valido) return;
  const double d1 = double(e1.x) - e0.x, d2 = double(b.x) - a.x;
  const double m1 = (double(e1.y) - e0.y) / (d1 == 0 ? 1e-6 : d1);
  const double m2 = (double(b.y) - a.y) / (d2 == 0 ? 1e-6 : d2);
  if (std::abs(m1 - m2) < 1e-9 * (1 + std::abs(m1) + std::abs(m2))) return;
  double ix = 0, iy = 0;
  intersezione_rette(e0.x, e0.y, e1.x, e1.y, a.x, a.y, b.x, b.y, ix, iy);
  if (!std::isfinite(ix) || !std::isfinite(iy)) return;
  if (a.x <= ix && a.y >= iy) a = {round_i32(ix + 0.2), round_i32(iy - 0.5)};
}

// The buffer stops of the stub tracks and their buffers.
void tronchini(bool due_binari, int32_t primo_binario) {
  const StatoStazioniVista& st = stato_stazioni_vista;
  stato_scenario_vista& v = vista;
  static constexpr double sinistra7[7] = {-0.38, 3.65, 12.26, 16.26, 27.3, 30.4, 43.2};
  static constexpr double destra7[7] = {1.07, 5.1, 13.66, 17.56, 28.4, 31.5, 44.2};
  static constexpr double sinistra2[2] = {7.85, 3.65};
  static constexpr double destra2[2] = {9.3, 5.1};
  const size_t binari = due_binari ? 2 : 7;
  const ancora F{st.tronchino_fronte_x, st.tronchino_fronte_y, st.tronchino_fronte_scala_x,
                 st.tronchino_fronte_scala_y};
  const ancora G{st.tronchino_piede_x, st.tronchino_piede_y, st.tronchino_piede_scala_x,
                 st.tronchino_piede_scala_y};
  // The near edge of the first platform, valid only when the platform holds points 55 and 98.
  const bool bordo_valido = st.n_punti_marciapiede[0] >= 45;
  const record_punto e0 = st.punti_marciapiede[55], e1 = st.punti_marciapiede[98];
  auto& q = v.punti;
  for (size_t j = 0; j < binari; ++j) {
    const double a0 = due_binari ? sinistra2[j] : sinistra7[j];
    const double w = due_binari ? destra2[j] : destra7[j];
    const double h = j < 2 ? 5.6 : 5.6 + 0.005 * a0;
    double a = a0, b = w;
    if (j < 2 && primo_binario != 0) a = a0 - 0.28, b = w - 0.23;
    if (j >= 2) {
      const double d = primo_binario != 0 ? (v.distanza_palo - 10) * 0.01 : v.distanza_palo * 0.008;
      a = a0 + d, b = w + d;
    }
    record_punto* Q = &q[16 * j];
    Q[0] = F.p(a + 0.04, 7.05), Q[1] = F.p(a + 0.04, h), Q[2] = F.p(b + 0.21, h);
    Q[3] = F.p(b + 0.21, 7.05), Q[4] = F.p(b, 7.05), Q[5] = F.p(b, h + 0.21);
    Q[6] = F.p(a + 0.25, h + 0.21), Q[7] = F.p(a + 0.25, 7.05);
    Q[8] = Q[2], Q[9] = G.p(b + 0.21, 7.05), Q[10] = G.p(b, 7.05), Q[11] = F.p(b, h);
    Q[12] = F.p(a + 0.25, h), Q[13] = G.p(a + 0.21, 7.05), Q[14] = G.p(a, 7.05), Q[15] = Q[1];
    if (j == 2) {
      tira_sul_marciapiede(Q[14], Q[15], bordo_valido, e0, e1);
      tira_sul_marciapiede(Q[13], Q[12], bordo_valido, e0, e1);
      tira_sul_marciapiede(Q[0], Q[1], bordo_valido, e0, e1);
      tira_sul_marciapiede(Q[7], Q[6], bordo_valido, e0, e1);
    }
  }
  platform::Surface& im = vista_immagine();
  colori(elemento::stazione_di_testa_tronchino, elemento::stazione_di_testa_tronchino, 1);
  im.poly_polygon(q.data(), v.conteggi_testa_stazione.data(), static_cast<int>(3 * binari));
  colori(elemento::stazione_di_testa_respingenti_bordo, elemento::stazione_di_testa_respingenti_fondo, 1);
  const double r = 0.27 * F.kx;
  for (size_t j = 0; j < binari; ++j) {
    const record_punto* Q = &q[16 * j];
    const double centri[2][2] = {{Q[1].x + 0.05 * F.kx, Q[1].y + 0.25 * F.ky},
                                 {Q[2].x - 0.05 * F.kx, Q[2].y + 0.25 * F.ky}};
    for (const auto& c : centri)
      im.ellipse(round_i32(c[0] - r - 1), round_i32(c[1] - r - 1), round_i32(c[0] + r + 1),
                 round_i32(c[1] + r + 1));
  }
}

// The fog clears as the train draws near the hall and enters it.
void nebbia_testa() {
  StatoPaesaggio& p = stato_paesaggio;
  if (!(p.distanza_nebbia > 0)) return;
  const double d = vista.distanza_oggetto;
  if (d > 200) {
    const double basso = valore_minimo(240.0, 490 - d), alto = valore_massimo(240.0, d - 10);
    if (p.visibilita_nebbia_obiettivo < basso) p.visibilita_nebbia_obiettivo = basso;
    if (p.visibilita_nebbia_obiettivo > alto) p.visibilita_nebbia_obiettivo = alto;
    p.visibilita_nebbia = p.visibilita_nebbia_obiettivo;
  } else {
    p.visibilita_nebbia_obiettivo = 0;
    p.ingresso_nebbia = 237 + 0.17 * d;
  }
}

// The head building, seven-track or two-track.
void edificio_testa(bool due_binari) {
  StatoStazioniVista& st = stato_stazioni_vista;
  stato_scenario_vista& v = vista;
  // Without the far wall of this walk the hall cannot be built.
  if (st.rettangolo_stazione_impostato == 0) return;
  st.rettangolo_stazione_impostato = 0;
  const record_stazione& s = stazione_vista();
  const ancora X = ancora_da_proiezione();
  const platform::Rettangolo R = st.rettangolo_stazione;
  platform::Surface& im = vista_immagine();

  colori(elemento::stazione_di_testa_parete_fondo, elemento::stazione_di_testa_parete_fondo, 2);
  im.rectangle(valore_massimo(R.left, 0), valore_massimo(R.top, 0), R.right, R.bottom);

  // The façade: a portal with its opening and the hangers under the lintel.
  const double destra = due_binari ? 21.5 : 51.5;
  const double aggancio = v.tipo_palo_disegno == 0 ? 1.8 : 2.6;
  std::array<record_punto, 36> P{};
  P[0] = X.p(-15.8, 7.7), P[1] = X.p(-15.8, 0), P[2] = X.p(destra, 0), P[3] = X.p(destra, 7.7);
  P[4] = X.p(destra - 1.5, 7.7), P[5] = X.p(destra - 1.5, 1.8);
  for (size_t j = 0; j < 7; ++j) {
    double sx = v.valori_testa_stazione[j] - 0.11, dx = v.valori_testa_stazione[j] + 0.11;
    if (due_binari) {
      sx = dx = 20;
      if (j == 1) sx = 4.43, dx = 4.65;
      if (j == 2) sx = 8.39, dx = 8.61;
    }
    P[6 + 4 * j] = X.p(sx, 1.8), P[7 + 4 * j] = X.p(sx, aggancio);
    P[8 + 4 * j] = X.p(dx, aggancio), P[9 + 4 * j] = X.p(dx, 1.8);
  }
  P[34] = X.p(-14.3, 1.8), P[35] = X.p(-14.3, 7.7);

  // The floor takes the colour already on the picture under fog; a sample point off the picture
  // has none, and the platform colour stands in.
  int32_t pavimento = colore(elemento::stazione_marciapiede);
  if (stato_paesaggio.distanza_nebbia > 0) {
    const int32_t cx = round_i32(X.x + (due_binari ? 12 : 10) * X.kx), cy = P[35].y;
    if (cx >= 0 && cy >= 0 && cx < im.width() && cy < im.height()) {
      const platform::Colore c = im.get_pixel(cx, cy);
      if (c != platform::kInvalidColour) pavimento = static_cast<int32_t>(c);
    }
  }
  im.fore_color = im.fill_color = static_cast<platform::Colore>(pavimento);
  im.fill_solid = true;
  const record_punto pavimento_punti[4] = {P[35], {R.left, R.bottom}, {R.right, R.bottom}, P[4]};
  im.polygon(pavimento_punti, 4);

  colori(elemento::stazione_di_testa_soffitto, elemento::stazione_di_testa_soffitto, 2);
  const record_punto soffitto[4] = {P[5], {R.right, R.top}, {R.left, R.top}, P[34]};
  im.polygon(soffitto, 4);

  colori(elemento::stazione_di_testa_parete_laterale_bordo,
         elemento::stazione_di_testa_parete_laterale_fondo, 2);
  const record_punto pareti[8] = {P[34], P[35], {R.left, R.bottom}, {R.left, R.top},
                                  {R.right, R.bottom}, P[4], P[5], {R.right, R.top}};
  im.poly_polygon(pareti, v.conteggi_poligoni.data(), 2);

  colori(elemento::stazione_di_testa_ingresso_bordo, elemento::stazione_di_testa_ingresso_fondo, 2);
  im.polygon(P.data(), 36);

  if (v.tipo_palo_disegno > 0) {
    colori(elemento::stazione_di_testa_isolatore_alto_bordo,
           elemento::stazione_di_testa_isolatore_alto_fondo, 1);
    const double due[2] = {4.54, 8.5};
    const size_t n = due_binari ? 2 : 7;
    const double r = 0.35 * X.kx, cy = X.y + 2.19 * X.ky;
    for (size_t j = 0; j < n; ++j) {
      const double cx = X.x + (due_binari ? due[j] : v.valori_testa_stazione[j]) * X.kx;
      im.ellipse(round_i32(cx - r), round_i32(cy - r), round_i32(cx + r), round_i32(cy + r));
    }
  }

  // The doors: one on each side wall, four on the far wall, and the far wall's outline.
  colori(elemento::stazione_di_testa_porte, elemento::stazione_di_testa_porte, 1);
  const double hf = P[34].y - P[35].y;
  std::array<record_punto, 28> q{};
  porta_laterale(&q[0], P[35], R.left, hf, 0.8, 0.95);
  q[4] = {R.left, R.top}, q[5] = {R.right, R.top}, q[6] = {R.right, R.bottom}, q[7] = {R.left, R.bottom};
  porta_fondo(&q[8], 0.1, 0.1, 0.8);
  if (due_binari) {
    im.poly_polyline(q.data(), v.conteggi_poligoni.data(), 3);
    porta_fondo(&q[12], 0.4, 0.2, 0.7);
    porta_laterale(&q[16], P[4], R.right, hf, 0.55, 0.65);
    im.poly_polyline(&q[12], v.conteggi_poligoni.data(), 2);
  } else {
    porta_fondo(&q[12], 0.8, 0.13, 0.6);
    porta_fondo(&q[16], 0.7, 0.13, 0.6);
    porta_fondo(&q[20], 0.4, 0.2, 0.7);
    porta_laterale(&q[24], P[4], R.right, hf, 0.55, 0.65);
    im.poly_polyline(q.data(), v.conteggi_poligoni.data(), 7);
  }

  if (v.distanza_palo > 14 && v.distanza_palo < 525 && st.fine_marciapiede_disegnata == -1) {
    // Layout 24 runs on its first track unless its tracks are spread apart.
    const int32_t primo = due_binari && s.opzione_80 == 0 ? 0 : s.primo_binario;
    tronchini(due_binari, primo);
  }
  nebbia_testa();
}

}  // namespace

void riferimento_testa(int32_t metro, double altezza) {
  stato_scenario_vista& v = vista;
  const double s = v.spostamento_laterale_oggetti / 1000;
  proietta_riquadro(metro, s + 1.5, altezza, -1);
  v.proiezione_x1 += (-6 - s + v.scostamento_binario1 / 1000) * v.proiezione_scala_x;
}

void testa_stazione_fine_marciapiede() { fine_marciapiede(false); }
void testa_stazione_fine_marciapiede_2binari() { fine_marciapiede(true); }
void testa_stazione() { edificio_testa(false); }
void testa_stazione_2binari() { edificio_testa(true); }
