/*
 * Draws the track bed, sleepers and rails ahead of the train in perspective, including the stretch
 * where a second track joins or leaves. disegna_m_t_r first goes through the depth rows, locating
 * the line's axis in each and storing the x of the edges in vista, then paints the layers from the
 * ground up. binari12_calcola supplies the merging factor for each row from the track change that
 * binari_numero has stored, so the change must be set before drawing. The y of the outline points
 * is not written here and has to be in place already.
 */
#include "scenery/core/massicciata.h"

#include <cmath>
#include <cstddef>

#include "platform/numbers.h"
#include "platform/surface.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "base/form1_controlli.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/core/bivi.h"
#include "scenery/core/riempimenti.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/suolo.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/core/traversine.h"

namespace {

// Metre m and m + 1 of the line; an index outside the points is brought to the nearest end.
void punti_metro(int64_t metro, double& x0, double& y0, double& x1, double& y1) {
  const auto& linea = stato_linea.punti_linea;
  if (linea.size() < 2) {
    x0 = y0 = x1 = y1 = 0;
    return;
  }
  size_t i = metro < 0 ? 0 : static_cast<size_t>(metro);
  if (i > linea.size() - 2) i = linea.size() - 2;
  x0 = linea[i].x;
  y0 = linea[i].y;
  x1 = linea[i + 1].x;
  y1 = linea[i + 1].y;
}

}  // namespace

double binari12_calcola(double p) {
  stato_scenario_vista& v = vista;
  const double P = v.posizione_cambio_binari;
  const int32_t k = v.lunghezza_cambio_binari;
  const int32_t oltre = v.numero_binari_cambio[0];
  const int32_t prima = v.numero_binari_cambio[1];
  v.numero_binari_disegno = p >= P ? oltre : prima;
  // Gives 0 for two full tracks and 1 for the second merged into the first, with a smooth curve
  // between. With length 0, one track beyond and the change at 1000, metre 960 gives about 0.08,
  // 975 gives 0.5 and 990 about 0.91. Length 1 stretches this over 100 m.
  double x = oltre == 1 ? p - P : P - p;
  x = k == 0 ? x + 50 : (x + 100) / (k + 1);
  double f;
  if (x < 0)
    f = 0;
  else if (x > 49)
    f = 1;
  else
    f = std::pow(x / 50, 2 - 2 * x / 50);
  v.binari_paloni_disegno = f > 0.1 ? 1 : 2;
  v.numero_binari_linea_aerea = oltre;
  // The overhead line switches its count away from the change itself. With the change at 1000 and
  // length 0, two tracks narrowing to one count as one from 925, and one widening to two still
  // counts as one up to 1025. campate_semplici relies on this to reach binari_linea_aerea.
  if ((oltre == 1 && p < P - 50.0 * k - 75) || (oltre != 1 && p < P + 50.0 * k + 25))
    v.numero_binari_linea_aerea = prima;
  return f;
}

void binari_numero(int32_t& sezione, int32_t numero, int32_t classe) {
  stato_scenario_vista& v = vista;
  v.posizione_cambio_binari = sezione * 50;
  v.numero_binari_cambio[0] = numero;
  v.numero_binari_cambio[1] = numero == 1 ? 2 : 1;
  v.lunghezza_cambio_binari = classe;
}

void disegna_m_t_r() {
  stato_scenario_vista& v = vista;
  const double treno = stato_corsa.posizione_treno;
  const bool vicino = stato_linea.dettaglio_vicino != 0;
  const double ox = stato_corsa.osservatore_x;
  const double oy = stato_corsa.osservatore_y;
  const double dirx = stato_corsa.direzione_x;
  const double diry = stato_corsa.direzione_y;

  for (v.riga = 0; v.riga < numero_righe_profondita; ++v.riga) {
    const int32_t r = v.riga;
    const double d = v.righe_profondita[static_cast<size_t>(r)];
    const double p = treno + d / 10;
    v.posizione_disegno = platform::round_i32(p);
    // Because the metre is rounded to the nearest, this can be negative: 100.7 gives metre 101 and
    // -0.3, and the position is then extrapolated back from points 101 and 102.
    v.frazione_metro = p - v.posizione_disegno;
    const double f = binari12_calcola(p);

    double x0, y0, x1, y1;
    punti_metro(v.posizione_disegno, x0, y0, x1, y1);
    const double X = x0 + (x1 - x0) * v.frazione_metro;
    const double Y = y0 + (y1 - y0) * v.frazione_metro;
    v.proiezione_laterale = (X - ox) * diry - (Y - oy) * dirx;
    v.proiezione_frontale = (X - ox) * dirx + (Y - oy) * diry;
    v.angolo = v.proiezione_laterale / v.proiezione_frontale;
    v.proiezione_x = std::tan(v.angolo) * 1.2;
    v.proiezione_x1 = (v.centro_schermo_x + v.proiezione_x) * v.scala_schermo_x;
    const double s = 4.45 / d;
    v.proiezione_scala_x = s;

    // A far row whose metre lies outside the view is laid off the picture rather than letting the
    // tangent wrap it across.
    v.esito_visibilita = 0;
    // The replacement must come before asse is read, so that all edges of the row move off the
    // picture together.
    if (r < 10) {
      double semiangolo = 0.6;
      test_visibile(v.posizione_disegno, semiangolo);
      if (v.esito_visibilita == 1) v.proiezione_x1 = -100;
      if (v.esito_visibilita == -1) v.proiezione_x1 = 1000;
    }
    const double asse = v.proiezione_x1;
    auto x = [&](double k) { return platform::round_i32(asse + k * s); };

    const size_t sr = static_cast<size_t>(r);
    // Left edges fill the array from the front and right edges from the back, so the points run
    // round the outline in order.
    const size_t dr = static_cast<size_t>(169 - r);
    if (!vicino) {
      v.punti_massicciata[sr].x = x(-1290);
      v.punti_massicciata[dr].x = x(1290);
      // At f = 1 the second bed's edges become -1290 and 1290, exactly those of the first; at f =
      // 0 they are 2980 and 5700.
      v.punti_massicciata[170 + sr].x = x(2980 - 4270 * f);
      v.punti_massicciata[170 + dr].x = x(5700 - 4410 * f);
    } else if (r <= 43) {
      v.punti_massicciata_vicina[sr].x = x(-1290);
      v.punti_massicciata_vicina[static_cast<size_t>(87 - r)].x = x(1290);
      v.punti_massicciata_vicina[88 + sr].x = x(2980 - 4270 * f);
      v.punti_massicciata_vicina[static_cast<size_t>(88 + 87 - r)].x = x(5700 - 4410 * f);
    }

    v.punti_banchina[sr].x = x(-1930);
    v.punti_banchina[dr].x = x(6580 - 4600 * f);
    v.bordi_terreno[sr] = x(-12930);
    v.bordi_terreno[dr] = x(17580);
    v.bordi_fascia_laterale[sr] = x(-5530);
    v.bordi_fascia_laterale[dr] = x(v.numero_binari_disegno == 2 ? 10180 : 6580);

    const double sinistre[4] = {-860, 670, 3500 - 4360 * f, 5030 - 4360 * f};
    const double destre[4] = {-670, 860, 3740 - 4410 * f, 5320 - 4460 * f};
    for (size_t j = 0; j < 4; ++j) {
      v.punti_rotaie[170 * j + sr].x = x(sinistre[j]);
      v.punti_rotaie[170 * j + dr].x = x(destre[j]);
    }

    const double teste[4] = {780, -780, 3660 - 4440 * f, 5240 - 4460 * f};
    // Rail tops are split by distance: from row 20 they form lines of 65 points per rail, while
    // rows 2 to 19 give 18 single points per rail, the 72 set one by one below.
    if (r >= 20) {
      for (size_t j = 0; j < 4; ++j) v.punti_testa_rotaie[65 * j + sr - 20].x = x(teste[j]);
    } else if (r >= 2) {
      for (size_t j = 0; j < 4; ++j) v.punti_testa_rotaie_lontani[18 * j + sr - 2].x = x(teste[j]);
    }
  }

  platform::Surface& immagine = vista_immagine();
  const auto& colori = v.tavolozza;

  // Painting order matters from here on, as each layer covers what lies beneath: ground, ballast,
  // sleepers, rails, rail tops.
  disegna_suolo();
  disegna_fiume_strada_ferrovia_mtr();

  immagine.fore_color = static_cast<platform::Colore>(colori[elemento::massicciata].colore);
  riempi_fasce(170, v.punti_banchina.data(), 1, 0);
  disegna_bivio_m_t_r_massicciata();
  disegna_ponte_m_t_r();

  if (vicino) {
    traversine_vicine();
  } else {
    immagine.fore_color =
        static_cast<platform::Colore>(colori[elemento::traversine_sfumate].colore);
    riempi_fasce(170, v.punti_massicciata.data(), 2, 0);
  }
  disegna_bivio_m_t_r_traversine();
  disegna_pl_mtr();

  immagine.fore_color = static_cast<platform::Colore>(colori[elemento::rotaie].colore);
  riempi_rotaie(4);

  const elemento_tavolozza& testa = colori[elemento::rotaie_parte_superiore];
  immagine.fore_color = static_cast<platform::Colore>(testa.colore);
  immagine.poly_polyline(v.punti_testa_rotaie.data(), v.conteggi_testa_rotaie.data(), 4);
  const auto punto = static_cast<platform::Colore>(testa.colore_senza_fari);
  for (size_t i = 0; i < 72; ++i)
    immagine.set_pixel(v.punti_testa_rotaie_lontani[i].x, v.punti_testa_rotaie_lontani[i].y, punto);

  disegna_bivio_m_t_r_rotaie();
}
