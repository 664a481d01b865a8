// The tunnel seen from inside: dark rings of the bore joined into bands that grow towards the train,
// the bright exit at the far end when the line is straight enough, the floor of the bore and the
// rail tops lit by the headlights. Driven by the pole walks, far to near, at every 50 m position
// inside a tunnel or at its exit.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/bivi.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/galleria_geometria.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"

namespace {

using platform::round_half_even;
using platform::round_i32;

constexpr double kAngoloPiede = -0.6981;  // the first point of a ring, right of the track
constexpr double kPassoAnello = 0.26692;  // 18 points, open at the bottom


bool galleria_a(double posizione) { return tratta_in_galleria(round_half_even(posizione / 50)); }

// The sideways offset (m) of the track the train runs on at metre `metro`: inside the current
// station it eases onto the station's track as the eye does; 0 on the plain line. The eye's
// station distances stay as they were.
double laterale_binario_treno(int32_t metro) {
  StatoCorsa& c = stato_corsa;
  const record_stazione* st = stazione_da_indice(c.stazione_corrente);
  if (st == nullptr) return 0;
  const double d1 = c.distanza_inizio_stazione, d2 = c.distanza_fine_stazione;
  const double q = scostamento_stazione(metro, metro - st->inizio, st->fine - metro);
  c.distanza_inizio_stazione = d1;
  c.distanza_fine_stazione = d2;
  return q;
}

// The bore at metre `metro`: the sideways offset (m) its rings are drawn from and their half-width
// (m). On the plain line the rings stand 6 m each side of a point 2 m right of the track. Inside a
// station in a tunnel the bore holds the station's tracks as well as the line's: its wall on the
// side of the station track the train runs on follows that track, the other wall stays where the
// line's is, so the bore widens by the track's offset.
struct foro {
  double laterale;
  double mezza_larghezza;
};
foro foro_galleria(int32_t metro) {
  const double q = laterale_binario_treno(metro);
  return {q / 2, 6 + std::abs(q) / 2};
}

// The 18 points of a ring of centre (cx, cy), scales (rx, ry) px per metre and half-width `largo`
// (m): point k into index base + passo * k.
void anello(double cx, double cy, double rx, double ry, double largo, size_t base, int passo) {
  auto& p = stato_paesaggio.punti_sezione_galleria;
  for (int k = 0; k < 18; ++k) {
    const double a = kAngoloPiede + kPassoAnello * k;
    p[static_cast<size_t>(static_cast<int>(base) + passo * k)] = {
        round_i32((largo * std::cos(a) + 2) * rx + cx), round_i32(cy - 6 * std::sin(a) * ry)};
  }
}

}  // namespace

void galleria_prospettiva() {
  stato_paesaggio.stato_pavimento_galleria = 0;
  int32_t& pavimento = stato_paesaggio.stato_pavimento_galleria;
  int32_t& stato = stato_corsa.stato_galleria;
  const int32_t p = vista.posizione_disegno;
  const double t = stato_corsa.posizione_treno;
  const int32_t ti = stato_corsa.posizione_treno_intera;

  if (!galleria_a(p)) {
    // The tunnel ends at p: its exit, unless too near or hidden by a bend.
    if (p - t < 15) return;
    if (p - t > 200 && galleria_a(p - 100)) {
      stato = 0;
      if (distanza_da_retta(punto_metro(p - 50), punto_metro(ti), punto_metro(p)) > 15) return;
    }
    int32_t uscita = p - 10;
    fine_galleria(uscita);
    stato = 1;
    pavimento = 1;
  }
  if (stato == 0) {
    stato = 2;
    pavimento = 2;
  }
  if (p - t > 47 && p - t < 200) {
    if (pavimento != 0) {
      galleria_mtr();
      pavimento = 0;
    }
    int32_t s = p - 40;
    galleria_sezione(s);
  }
  int32_t s = p - 65;
  if (s - t < 5) s = round_i32(t + 5);
  if (pavimento != 0) {
    galleria_mtr();
    pavimento = 0;
  }
  // Inside the tunnel the train is in, rings are added only within 500 m.
  const int32_t i = stato_linea.indice_montagna;
  if (inizio_montagna(i) < p && p < fine_montagna(i) && galleria_a(t) && p - t > 500) return;
  galleria_sezione(s);
}

void galleria_sezione(int32_t& metro) {
  stato_scenario_vista& v = vista;
  auto& punti = stato_paesaggio.punti_sezione_galleria;
  int32_t& stato = stato_corsa.stato_galleria;
  const int32_t s = metro;
  const int32_t ti = stato_corsa.posizione_treno_intera;

  int32_t i = stato_linea.indice_montagna;
  if (fine_montagna(i) < ti + 50 && fine_montagna(i) < s + 50) ++i;
  int32_t e = inizio_montagna(i) - 14;
  if (ti > e - 50) e = ti + 50;
  if (s > e + 50) {
    const double d = distanza_da_retta(punto_metro(s), punto_metro(ti), punto_laterale(e, 1.6));
    if (6.0 * (s - ti) / (e - ti) - d < -6) {
      stato = 2;
      return;
    }
  }

  const foro f = foro_galleria(s);
  proietta_riquadro(s, f.laterale, 2.88, 1);
  double cx = v.proiezione_x1;
  if (v.numero_binari_disegno == 1) cx -= 1.6 * v.proiezione_scala_x;
  const double cy = v.proiezione_y1;
  const double ry = 0.75 * v.proiezione_scala_y;
  const double rx = v.proiezione_scala_x - 2 * std::abs(obliquita(punto_metro(s)));

  const bool inferiore = v.galleria_interna == 0;
  if (inferiore) {
    anello(cx, cy, rx, ry, f.mezza_larghezza, 53, -1);
    v.galleria_interna = 1;
  } else {
    anello(cx, cy, rx, ry, f.mezza_larghezza, 54, 1);
    v.galleria_interna = 0;
  }

  platform::Surface& img = vista_immagine();
  const auto c = static_cast<platform::Colore>(sfuma_colore_galleria(0));
  img.fore_color = c;
  img.fill_color = c;
  img.fill_solid = true;
  if (stato == 2) {
    // The first ring of a bore drawing: the vault alone.
    if (inferiore)
      for (size_t k = 0; k < 18; ++k) punti[54 + k] = punti[53 - k];
    img.polygon(&punti[54], 18);
    stato = 1;
  } else {
    img.polygon(&punti[36], 36);
  }
}

void fine_galleria(int32_t& metro) {
  stato_scenario_vista& v = vista;
  const int32_t m = metro;
  const foro f = foro_galleria(m);
  const double q = f.laterale;
  const punto_piano centro = punto_laterale(m, q);
  const punto_piano lato = punto_laterale(m, q + 1);
  double tx, ty;
  trasforma_coordinate(tx, ty, centro.x, centro.y, 2.88);
  double cx = (v.centro_schermo_x + tx) * v.scala_schermo_x;
  const double cy = (v.centro_schermo_y + ty) * v.scala_schermo_y;
  trasforma_coordinate(tx, ty, lato.x, lato.y, 1.88);
  const double x2 = (v.centro_schermo_x + tx) * v.scala_schermo_x;
  const double y2 = (v.centro_schermo_y + ty) * v.scala_schermo_y;
  double rx = x2 - cx - 2.6 * std::abs(obliquita(centro));
  const double ry = 0.75 * (y2 - cy);
  if (v.numero_binari_disegno == 1) {
    // The single track's exit at the exit's own scale; the projection's outputs stay as they were.
    const double x1 = v.proiezione_x1, y1 = v.proiezione_y1;
    const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y;
    const double syr = v.proiezione_scala_y_ridotta;
    proietta_riquadro(m, 0, 0, 1);
    cx -= 1.8 * v.proiezione_scala_x;
    rx *= 0.8;
    v.proiezione_x1 = x1;
    v.proiezione_y1 = y1;
    v.proiezione_scala_x = sx;
    v.proiezione_scala_y = sy;
    v.proiezione_scala_y_ridotta = syr;
  }
  if (v.galleria_interna == 0)
    anello(cx, cy, rx, ry, f.mezza_larghezza, 54, 1);
  else
    anello(cx, cy, rx, ry, f.mezza_larghezza, 53, -1);
}

void galleria_mtr() {
  stato_scenario_vista& v = vista;
  const auto& punti = stato_paesaggio.punti_sezione_galleria;
  const double t = stato_corsa.posizione_treno;

  int32_t k = stato_linea.indice_montagna;
  for (int n = 0; n < 4; ++n)
    if (v.posizione_disegno > fine_montagna(k) && k < stato_linea.numero_montagne) ++k;

  int32_t sinistra = 132, destra = 600, basso = 380;
  int32_t alto = stato_paesaggio.stato_pavimento_galleria == 2
                     ? 192
                     : punti[v.galleria_interna == 1 ? 53 : 54].y;
  const double a = inizio_montagna(k) - t;
  const double b = fine_montagna(k) - t;
  if (a > 23) {
    // The floor ends at the mouth ahead.
    const int32_t bocca = inizio_montagna(k) - 15;
    proietta_riquadro(bocca, laterale_binario_treno(bocca), 2.88, 1);
    const double sx = v.proiezione_scala_x;
    double x1 = v.proiezione_x1;
    if (v.numero_binari_disegno == 1) x1 -= 1.6 * sx;
    destra = round_i32((6 * std::cos(kAngoloPiede) + 2) * sx + x1 + 5);
    basso = round_i32(v.proiezione_y1 - 6 * std::sin(kAngoloPiede) * 0.75 * v.proiezione_scala_y);
    sinistra = round_i32((6 * std::cos(3.57262) + 2) * sx + x1);
  }
  const int32_t disegno = v.posizione_disegno;
  v.posizione_disegno = inizio_montagna(k) + 50;
  const auto c = static_cast<platform::Colore>(sfuma_colore_galleria(0));
  v.posizione_disegno = disegno;
  if (destra > 365 && destra < 420) destra += 15;
  if (sinistra > 100 && sinistra < 225) sinistra -= 82;

  platform::Surface& img = vista_immagine();
  const int rotaie = stato_corsa.stazione_corrente > 0 ? 8 : 4;
  const elemento_tavolozza& testa = v.tavolozza[elemento::rotaie_parte_superiore];
  const int32_t x0 = std::max(2, sinistra), y0 = std::max(2, alto);
  // The far rail tops the track bed left in sight under the floor (its dots of rows 196 to 230,
  // still in the rail tops' daylight colour): the floor covers them and they are lit again with
  // the near ones, which begin only at row 232, below the lower edge of some windscreens.
  std::vector<platform::Punto> lontani;
  const auto di_giorno = static_cast<platform::Colore>(testa.colore_senza_fari);
  for (size_t i = 0; i < 18 * static_cast<size_t>(rotaie); ++i) {
    const platform::Punto q = v.punti_testa_rotaie_lontani[i];
    if (q.x >= x0 && q.x < destra && q.y >= y0 && q.y < basso && img.get_pixel(q.x, q.y) == di_giorno)
      lontani.push_back(q);
  }
  img.fore_color = c;
  img.fill_color = c;
  img.fill_solid = true;
  img.rectangle(x0, y0, destra, basso);

  // The rail tops again, in the colour of rails in a tunnel.
  const int32_t T = testa.colore_galleria, O = testa.colore;
  const auto& pt = v.punti_testa_rotaie;
  auto tutte = [&](int32_t colore) {
    img.fore_color = static_cast<platform::Colore>(colore);
    img.poly_polyline(pt.data(), v.conteggi_testa_rotaie.data(), rotaie);
    for (const platform::Punto& q : lontani) img.set_pixel(q.x, q.y, static_cast<platform::Colore>(colore));
  };
  if (stato_paesaggio.visibilita_nebbia == 0 && stato_paesaggio.riga_nebbia < 100) {
    int32_t colore = T;
    if (a > 25 && a < 62)
      colore = miscela_colori(T, O, (a - 25) / 36);
    else if (b > 14 && b < 59)
      colore = miscela_colori(O, T, (b - 20) / 39);
    if (basso > 232) tutte(colore);
  } else if (a > 24 && a < 62) {
    img.fore_color = static_cast<platform::Colore>(miscela_colori(
        v.colore_nebbia.colore, T, (basso - stato_paesaggio.riga_nebbia) / 132));
    if (basso > 232) {
      const int32_t n = std::min(65, round_i32((basso - 232) / 2.0 + 1));
      if (n > 0)
        for (int j = 0; j < rotaie; ++j) img.polyline(&pt[static_cast<size_t>(65 * j)], n);
    }
  } else if (b > 14 && b < 59 && basso > 232) {
    img.fore_color = static_cast<platform::Colore>(miscela_colori(O, T, (b - 20) / 39));
    int32_t n = std::min(74, round_i32((379 - alto) / 2.0 + 1));
    for (int32_t soglia : {6, 8, 10, 17, 22, 26, 29, 33, 40, 53})
      if (n > soglia) --n;
    n = std::min(n, 65);
    if (n > 0)
      for (int j = 0; j < rotaie; ++j)
        img.polyline(&pt[static_cast<size_t>(65 * (j + 1) - n)], n);
  } else if (basso > 232) {
    tutte(T);
  }

  if (galleria_a(t)) disegna_bivio_galleria_rotaie();
}
