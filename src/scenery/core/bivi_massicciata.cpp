// The track bed along the diverging track of every junction held: ballast, sleeper bands, rails
// and rail tops walked over the depth rows of the view, the rail tops inside a tunnel, and the
// single sleepers close to a slow train.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/numbers.h"
#include "platform/surface.h"
#include "line/stato_linea.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "scenery/core/bivi.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/riempimenti.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/test_geometrici.h"

namespace {

using platform::round_i32;


platform::Colore colore(int32_t c) { return static_cast<platform::Colore>(c); }

record_punto_piano punto_linea(int64_t i) {
  const auto& l = stato_linea.punti_linea;
  if (l.empty()) return {};
  const size_t n =
      i < 0 ? 0 : (static_cast<size_t>(i) >= l.size() ? l.size() - 1 : static_cast<size_t>(i));
  return {l[n].x, l[n].y};
}

// Point i of a diverging track (indices kept inside the record).
const record_punto_piano& punto_bivio(const record_bivio& b, int64_t i) {
  return b.punti[static_cast<size_t>(std::clamp<int64_t>(i, 0, 1400))];
}

double distanza(record_punto_piano a, record_punto_piano b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// Whether the layers draw junction j this frame: held, and running back towards the train or
// less than 900 m ahead.
bool bivio_scelto(const record_bivio& b) {
  return b.posizione > 0 && (b.lato == 1 || b.posizione < stato_corsa.posizione_treno + 900);
}

// The bend term of a junction running back towards the train, nothing while it lies 20 m or less
// ahead.
double curvatura(const record_bivio& b) {
  const double treno = stato_corsa.posizione_treno;
  double c = b.posizione - 20 > treno ? b.posizione + 20 - treno : 0;
  return b.verso == 1 ? -c : c;
}

// The row walk of junction j from row `prima` to the nearest: for every row that has a diverging
// point, leaves its screen x in proiezione_x1 and its scale in proiezione_scala_x and hands the
// row to `memorizza`, up to the first row out of view after one in view. True when a row was in
// view. posizione_disegno keeps the metre of the last row examined.
template <class F>
bool cammina_bivio(int32_t j, int32_t prima, F&& memorizza) {
  stato_scenario_vista& v = vista;
  const record_bivio& b = v.bivi[static_cast<size_t>(j)];
  const double treno = stato_corsa.posizione_treno;
  const double ox = stato_corsa.osservatore_x, oy = stato_corsa.osservatore_y;
  const double dx = stato_corsa.direzione_x, dy = stato_corsa.direzione_y;
  bool visibile = false;
  for (int32_t r = prima; r < numero_righe_profondita; ++r) {
    const double d = v.righe_profondita[static_cast<size_t>(r)];
    v.posizione_disegno = round_i32(d / 10 + treno);
    v.frazione_metro = d / 10 + treno - v.posizione_disegno;
    const int32_t m = v.posizione_disegno - b.posizione;
    v.proiezione_scala_x = 4.45 / d;

    record_punto_piano p1, p2;
    if (b.lato == 0 && m > 0) {
      p1 = punto_bivio(b, m);
      p2 = punto_bivio(b, m + 1);
    } else if (b.lato != 0 && m < 0) {
      p1 = punto_bivio(b, 1 - m);
      p2 = punto_bivio(b, -m);
    } else {
      continue;
    }
    const double x = p1.x + (p2.x - p1.x) * v.frazione_metro;
    const double y = p1.y + (p2.y - p1.y) * v.frazione_metro;
    const double laterale = (x - ox) * dy - (y - oy) * dx;
    const double frontale = (y - oy) * dy + (x - ox) * dx;
    v.proiezione_x1 = (v.centro_schermo_x + 1.2 * laterale / frontale) * v.scala_schermo_x;
    v.esito_visibilita = 0;

    if (b.lato == 1) {
      double& c = v.curvatura_bivi[static_cast<size_t>(j)];
      c = curvatura(b);
      const double D = distanza(punto_linea(v.posizione_disegno), punto_bivio(b, -m));
      v.proiezione_x1 += v.proiezione_scala_x * D * c;
      if (v.proiezione_x1 > 2000) v.esito_visibilita = -1;
      if (v.proiezione_x1 < -1000) v.esito_visibilita = 1;
    }
    if (v.esito_visibilita == 0) {
      double semiangolo = r < 10 ? 0.7 : 1.2;
      test_visibile_bivio(j, b.lato == 0 ? m : -m, semiangolo);
    }
    if (v.esito_visibilita == 0) {
      visibile = true;
    } else {
      v.proiezione_x1 = v.esito_visibilita == 1 ? -1000 : 1500;
      if (visibile) break;
    }
    memorizza(r);
  }
  return visibile;
}

// A band's row: left edge at `centro` - k, right edge at `centro` + 1 + k.
void metti_banda(record_punto* punti, int32_t centro, int32_t k, double sinistra, double destra,
                 int32_t y_sinistra, int32_t y_destra) {
  const stato_scenario_vista& v = vista;
  const double x = v.proiezione_x1, s = v.proiezione_scala_x;
  punti[centro - k] = {round_i32(x + sinistra * s), y_sinistra};
  punti[centro + 1 + k] = {round_i32(x + destra * s), y_destra};
}

// The band of n rows stored around `centro`, as one filled polygon in one colour.
void disegna_banda(const record_punto* punti, int32_t centro, int32_t n, int32_t c) {
  if (n <= 0) return;
  platform::Surface& s = vista_immagine();
  s.fore_color = colore(c);
  s.fill_color = colore(c);
  s.polygon(punti + centro + 1 - n, 2 * n);
}

int32_t y_banchina(int32_t i) { return vista.punti_banchina[static_cast<size_t>(i)].y; }
int32_t y_rotaie(int32_t i) { return vista.punti_rotaie[static_cast<size_t>(i)].y; }

// The rail-top lines of rows 20 to 84 into `punti` (+780 and -780 around 70, +3660 and +5240
// around 210) and, for rows 2 to 19, the dots; c counts the lines' rows.
void metti_teste(int32_t r, int32_t& c, int32_t& punti_lontani) {
  stato_scenario_vista& v = vista;
  const double x = v.proiezione_x1, s = v.proiezione_scala_x;
  if (r >= 20) {
    v.punti[static_cast<size_t>(70 - c)] = {round_i32(x + 780 * s), y_rotaie(r)};
    v.punti[static_cast<size_t>(71 + c)] = {round_i32(x - 780 * s), y_rotaie(169 - r)};
    v.punti[static_cast<size_t>(210 - c)] = {round_i32(x + 3660 * s), y_rotaie(170 + r)};
    v.punti[static_cast<size_t>(211 + c)] = {round_i32(x + 5240 * s), y_rotaie(339 - r)};
    ++c;
  } else if (r >= 2) {
    const double teste[4] = {780, -780, 3660, 5240};
    for (size_t t = 0; t < 4; ++t)
      v.punti_testa_rotaie_lontani_bivi[static_cast<size_t>(r - 2) + 18 * t].x =
          round_i32(x + teste[t] * s);
    punti_lontani |= 1 << (r - 2);
  }
}

// The rail-top lines: +780 and -780, and on double track +3660 and +5240.
void disegna_teste(int32_t c) {
  if (c <= 0) return;
  stato_scenario_vista& v = vista;
  const int32_t conteggi[2] = {c, c};
  vista_immagine().poly_polyline(v.punti.data() + 71 - c, conteggi, 2);
  if (v.numero_binari_disegno == 2) vista_immagine().poly_polyline(v.punti.data() + 211 - c, conteggi, 2);
}

}  // namespace

void disegna_bivio_m_t_r_massicciata() {
  stato_scenario_vista& v = vista;
  const double treno = stato_corsa.posizione_treno;
  for (record_bivio& b : v.bivi)
    if (b.posizione < treno - 400 || b.posizione > treno + 1050) b.posizione = 0;
  v.palone_bivio_in_corso = 0;

  const double W = v.numero_binari_disegno == 2 ? 6580 : 1980;
  for (int32_t j = 0; j < 5; ++j) {
    if (!bivio_scelto(v.bivi[static_cast<size_t>(j)])) continue;
    int32_t n = 0;
    const bool visibile = cammina_bivio(j, 0, [&](int32_t r) {
      metti_banda(v.punti_linee.data(), 100, n, -1930, W, y_banchina(r), y_banchina(169 - r));
      ++n;
    });
    if (visibile) disegna_banda(v.punti_linee.data(), 100, n, v.tavolozza[elemento::massicciata].colore);
  }
}

void disegna_bivio_m_t_r_traversine() {
  stato_scenario_vista& v = vista;
  const bool vicino = stato_linea.dettaglio_vicino != 0;
  for (int32_t j = 0; j < 5; ++j) {
    if (!bivio_scelto(v.bivi[static_cast<size_t>(j)])) continue;
    int32_t n = 0;
    v.conteggio_traversine_bivio = 0;
    const bool visibile = cammina_bivio(j, 0, [&](int32_t r) {
      if (!vicino) {
        metti_banda(v.punti_linee.data(), 100, n, -1290, 1290, y_rotaie(r), y_rotaie(169 - r));
        metti_banda(v.punti_linee.data(), 300, n, 2980, 5700, y_rotaie(170 + r), y_rotaie(339 - r));
        ++n;
      } else if (r <= 43) {
        int32_t& k = v.conteggio_traversine_bivio;
        metti_banda(v.punti.data(), 50, k, -1290, 1290, y_rotaie(r), y_rotaie(169 - r));
        metti_banda(v.punti.data(), 150, k, 2980, 5700, y_rotaie(170 + r), y_rotaie(339 - r));
        ++k;
      }
    });
    if (!visibile) continue;
    if (vicino) {
      traversine_vicine_bivio(j);
    } else {
      const int32_t c = v.tavolozza[elemento::traversine_sfumate].colore;
      disegna_banda(v.punti_linee.data(), 100, n, c);
      if (v.numero_binari_disegno == 2) disegna_banda(v.punti_linee.data(), 300, n, c);
    }
  }
}

void disegna_bivio_m_t_r_rotaie() {
  stato_scenario_vista& v = vista;
  const auto& tav = v.tavolozza;
  const bool doppio = v.numero_binari_disegno == 2;
  for (int32_t j = 0; j < 5; ++j) {
    const record_bivio& b = v.bivi[static_cast<size_t>(j)];
    if (!bivio_scelto(b)) continue;
    int32_t n = 0, c = 0, lontani = 0;
    const bool visibile = cammina_bivio(j, 0, [&](int32_t r) {
      if (r > 0) {
        const double x = v.proiezione_x1, s = v.proiezione_scala_x;
        auto w = [&](double riferimento) { return std::abs(x + riferimento * s - 300) * 0.4; };
        const double w1 = w(-670), w2 = w(860), w3 = w(3740), w4 = w(5320);
        auto* pl = v.punti_linee.data();
        metti_banda(pl, 100, n, -(860 + w1), -(670 - w1), y_rotaie(r), y_rotaie(169 - r));
        metti_banda(pl, 300, n, 670 - w2, 860 + w2, y_rotaie(170 + r), y_rotaie(339 - r));
        metti_banda(pl, 500, n, 3530 - w3, 3710 + w3, y_rotaie(340 + r), y_rotaie(509 - r));
        metti_banda(pl, 700, n, 5085 - w4, 5265 + w4, y_rotaie(510 + r), y_rotaie(679 - r));
        ++n;
      }
      metti_teste(r, c, lontani);
    });
    if (!visibile) continue;

    const int32_t c_rotaie = tav[elemento::rotaie].colore;
    disegna_banda(v.punti_linee.data(), 100, n, c_rotaie);
    disegna_banda(v.punti_linee.data(), 300, n, c_rotaie);
    if (doppio) {
      disegna_banda(v.punti_linee.data(), 500, n, c_rotaie);
      disegna_banda(v.punti_linee.data(), 700, n, c_rotaie);
    }
    const elemento_tavolozza& testa = tav[elemento::rotaie_parte_superiore];
    int32_t c_testa = testa.colore;
    if (b.lato == 1)
      c_testa = miscela_colori(c_testa, c_rotaie,
                               std::clamp((v.posizione_disegno - b.posizione) * -0.003, 0.0, 1.0));
    vista_immagine().fore_color = colore(c_testa);
    disegna_teste(c);
    const auto punto = colore(testa.colore_senza_fari);
    for (size_t r = 0; r < 18; ++r) {
      if ((lontani & (1 << r)) == 0) continue;
      for (size_t t = 0; t < (doppio ? 4u : 2u); ++t) {
        const record_punto& p = v.punti_testa_rotaie_lontani_bivi[r + 18 * t];
        vista_immagine().set_pixel(p.x, p.y, punto);
      }
    }
  }
}

void disegna_bivio_galleria_rotaie() {
  stato_scenario_vista& v = vista;
  for (int32_t j = 0; j < 5; ++j) {
    if (!bivio_scelto(v.bivi[static_cast<size_t>(j)])) continue;
    int32_t c = 0, lontani = 0;
    const bool visibile = cammina_bivio(j, 19, [&](int32_t r) { metti_teste(r, c, lontani); });
    if (!visibile) continue;
    vista_immagine().fore_color = colore(v.tavolozza[elemento::rotaie_parte_superiore].colore_galleria);
    disegna_teste(c);
  }
}

void traversine_vicine_bivio(int32_t n_bivio) {
  stato_scenario_vista& v = vista;
  const record_bivio& b = v.bivi[static_cast<size_t>(n_bivio)];
  const double treno = stato_corsa.posizione_treno;
  const int32_t U = stato_corsa.posizione_treno_intera;
  const bool doppio = v.numero_binari_disegno == 2;
  const double curva = v.curvatura_bivi[static_cast<size_t>(n_bivio)];

  size_t indice = 0;
  int32_t disegnate = 0;  // quadrilaterals of the passes U + 23 down to U + 11
  for (int32_t c = U + 23; c >= U + 10; --c) {
    const int32_t d = c - b.posizione;
    record_punto_piano p0, p1;
    if (b.lato == 0 && d > 0) {
      p0 = punto_bivio(b, d);
      p1 = punto_bivio(b, d + 1);
    } else if (b.lato != 0 && d <= 0) {
      p0 = punto_bivio(b, 1 - d);
      p1 = punto_bivio(b, -d);
    } else {
      continue;
    }
    const bool piega = b.lato == 1;
    const double D = piega ? distanza(punto_linea(c), punto_bivio(b, -d)) : 0;

    // Whole row: its centre from the diverging point, laid off the picture when out of view.
    double m = 0.445 / (c - treno + 1e-8);
    double tx = 0, ty = 0;
    trasforma_coordinate2(tx, ty, p0.x, p0.y, 0);
    double X = (v.centro_schermo_x + tx) * v.scala_schermo_x;
    v.esito_visibilita = 0;
    double semiangolo = 1.1;
    test_visibile_bivio(n_bivio, std::abs(d), semiangolo);
    const int32_t esito = v.esito_visibilita;
    if (esito == 1) X = -1000;
    if (esito == -1) X = 1500;
    if (piega) {
      X += m * D * curva;
      if (std::abs(X) > 3000) return;  // bent far off the picture: nothing of it this frame
    }

    // Half row, half a metre nearer.
    const double mh = 0.445 / (c - treno - 0.50000001);
    trasforma_coordinate2(tx, ty, p0.x - (p1.x - p0.x) / 2, p0.y - (p1.y - p0.y) / 2, 0);
    double Xh = (v.centro_schermo_x + tx) * v.scala_schermo_x;
    if (piega) Xh += mh * D * curva;
    if (esito == 1) Xh = -1000;
    if (esito == -1) Xh = 1500;

    // Rows from the main line at the same metre, so the sleepers lie level with its own.
    const record_punto_piano l0 = punto_linea(c), l1 = punto_linea(c + 1);
    auto righe = [&](double x, double y, int32_t& y1, int32_t& y2) {
      double ax = 0, ay = 0;
      trasforma_coordinate2(ax, ay, x, y, 0);
      y1 = round_i32((v.centro_schermo_y + ay) * v.scala_schermo_y);
      const double dist = v.distanza_proiezione;
      y2 = y1 + (dist < 13 ? 3 : dist < 15 ? 2 : dist < 17 ? 1 : 0);
    };
    int32_t Y1, Y2, Yh1, Yh2;
    righe(l0.x, l0.y, Y1, Y2);
    righe(l0.x - (l1.x - l0.x) / 2, l0.y - (l1.y - l0.y) / 2, Yh1, Yh2);

    auto metti = [&](double x, double k, int32_t y1, int32_t y2) {
      const double primo[4] = {-1290, 1290, 1330, -1330};
      const double secondo[4] = {2980, 5650, 5750, 3060};
      for (int t = 0; t < 2; ++t) {
        const double* q = t == 1 && doppio ? secondo : primo;
        record_punto* pt = v.punti_traversine_vicine.data() + indice;
        pt[0] = {round_i32(x + k * q[0]), y1};
        pt[1] = {round_i32(x + k * q[1]), y1};
        pt[2] = {round_i32(x + k * q[2]), y2};
        pt[3] = {round_i32(x + k * q[3]), y2};
        indice += 4;
      }
    };
    metti(X, m, Y1, Y2);
    metti(Xh, mh, Yh1, Yh2);
    if (c >= U + 11) disegnate += 4;
  }

  platform::Surface& s = vista_immagine();
  s.fore_color = colore(v.tavolozza[elemento::traversine].colore);
  riempi_quadrilateri(v.punti_traversine_vicine.data(), disegnate);
  const int32_t n = v.conteggio_traversine_bivio;
  const int32_t sfumate = v.tavolozza[elemento::traversine_sfumate].colore;
  disegna_banda(v.punti.data(), 50, n, sfumate);
  if (doppio) disegna_banda(v.punti.data(), 150, n, sfumate);
}
