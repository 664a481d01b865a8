// What a station in a tunnel draws after its last span: the strip of the second platform next to
// its track, the two name boards on the tunnel wall and the passenger building's recess in it.
#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "scenery/core/paloni.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/station_objects/paloni_stazione_comuni.h"
#include "scenery/stations/stato_stazioni_vista.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/stato_corsa.h"

namespace paloni_stazione {

namespace {

using platform::round_i32;

// A plan point of the line.
struct punto_piano {
  double x = 0, y = 0;
};

punto_piano piano(int32_t metro, double laterale) {
  punto_piano p;
  punto_laterale(metro, laterale, p.x, p.y);
  return p;
}

punto_piano tra(const punto_piano& a, const punto_piano& b, double k) {
  return {a.x + k * (b.x - a.x), a.y + k * (b.y - a.y)};
}

// The screen point of a plan point `altezza` metres up.
record_punto schermo(const punto_piano& p, double altezza) {
  stato_scenario_vista& v = vista;
  trasforma_coordinate(v.proiezione_x, v.proiezione_y, p.x, p.y, altezza);
  return {round_i32((v.centro_schermo_x + v.proiezione_x) * v.scala_schermo_x),
          round_i32((v.centro_schermo_y + v.proiezione_y) * v.scala_schermo_y)};
}

}  // namespace

void disegna_finitura_galleria(const finitura_galleria& f) {
  stato_scenario_vista& v = vista;
  StatoStazioniVista& sv = stato_stazioni_vista;
  const record_stazione& st = stazione_vista();
  const int32_t r = st.riferimento, t = stato_corsa.posizione_treno_intera;
  const int32_t c2 = sv.n_punti_marciapiede[2], c3 = sv.n_punti_marciapiede[3];
  if (c2 <= 0 || t <= r - 450 || !galleria(platform::round_half_even(r / 50.0))) return;
  // Everything fades by the distance of the point 150 m before the reference; the position being
  // drawn stays a line metre for whatever draws after the walk.
  const double distanza = r - t - 150;
  platform::Surface& s = vista_immagine();
  s.fill_solid = true;
  auto colori = [&](int penna, int fondo) {
    s.fore_color = static_cast<platform::Colore>(
        sfuma_colore_distanza(v.tavolozza[static_cast<size_t>(penna)].colore_galleria, distanza, 1, 1.0));
    s.fill_color = static_cast<platform::Colore>(
        sfuma_colore_distanza(v.tavolozza[static_cast<size_t>(fondo)].colore_galleria, distanza, 1, 1.0));
  };

  // The strip of the second platform from 0.3 of its width (from the far side) to its track's edge,
  // and its edge face cut to the strip.
  auto P = [&](int32_t i) -> record_punto& { return sv.punti_marciapiede[static_cast<size_t>(2 * 201 + i)]; };
  auto Q = [&](int32_t i) -> record_punto& { return sv.punti_marciapiede[static_cast<size_t>(3 * 201 + i)]; };
  auto& pu = v.punti;
  pu[0] = {round_i32(P(100).x + 0.7 * (P(99).x - P(100).x)), P(99).y};
  pu[1] = P(100);
  pu[2] = P(99 + c2);
  pu[3] = {round_i32(P(99 + c2).x + 0.7 * (P(100 - c2).x - P(99 + c2).x)), P(100 - c2).y};
  if (c3 > 0) {
    Q(99 + c3).x = pu[3].x;
    Q(100 - c3).x = pu[3].x;
    colori(elemento::stazione_marciapiede_bordo, elemento::stazione_marciapiede_bordo);
    s.polygon(&Q(100 - c3), 2 * c3);
  }
  colori(elemento::stazione_marciapiede, elemento::stazione_marciapiede);
  s.polygon(pu.data(), 4);

  int32_t metro = r + 25;
  disegna_cartello_nome_stazione_galleria(metro);

  // The recess of the passenger building, 8 m long about the reference, cut 18 m ahead of the train.
  const int32_t lontano = r + 4;
  if (st.opzione_86 != 0 && lontano - t > f.soglia) {
    const int32_t vicino = r - 4 - t < 18 ? t + 18 : r - 4;
    colori(elemento::stazione_fabbricato_viaggiatori_bordo,
           elemento::stazione_fabbricato_viaggiatori_struttura);
    const punto_piano N = piano(vicino, -f.vicino), F = piano(lontano, -f.vicino);
    const punto_piano M = piano(vicino, -f.lontano);
    pu[12] = schermo(N, 0);
    pu[13] = schermo(N, 4);
    pu[14] = schermo(F, 4);
    pu[15] = schermo(F, 0);
    if (pu[12].x < pu[15].x) {
      s.polygon(&pu[12], 4);
      const punto_piano a = tra(N, F, 0.1), b = tra(N, F, 0.9);
      pu[12] = schermo(a, 3.6);
      pu[13] = schermo(a, 1.5);
      pu[14] = schermo(b, 1.5);
      pu[15] = schermo(b, 3.6);
      s.polygon(&pu[12], 4);
    }
    if (lontano - t > 27) {
      pu[12] = schermo(M, 0);
      pu[13] = schermo(M, 4);
      pu[14] = schermo(N, 4);
      pu[15] = schermo(N, 0);
      s.polygon(&pu[12], 4);
    }
  }

  metro = r - 40;
  disegna_cartello_nome_stazione_galleria(metro);
}

}  // namespace paloni_stazione
