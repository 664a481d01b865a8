// Routines the pole walks of layout 24 and of the bu layouts share, besides those of the
// seven-track walk: the steps of the bu1 walk the others repeat, and the finish of a station in a
// tunnel.
#pragma once

#include <cstdint>

#include "line/stazioni.h"
#include "scenery/station_objects/percorso_stazione.h"
#include "scenery/station_objects/stato_oggetti_stazione.h"

namespace paloni_stazione {

// The pole pieces, references, stagger, departure signals and span phase of the seven-track walk.
using namespace percorso_stazione;

// What a station in a tunnel draws after its last span: a strip of the second platform, the name
// boards on the tunnel wall and the passenger building's recess in the wall, from `vicino` to
// `lontano` metres left of the line, once its far end is more than `soglia` metres ahead.
struct finitura_galleria {
  double vicino = 0, lontano = 0;
  int32_t soglia = 0;
};
void disegna_finitura_galleria(const finitura_galleria& f);

// Steps of the walk every layout shares. Whether the current station's reference lies in a
// tunnel section (its walk is then the tunnel one).
bool riferimento_in_galleria();
// The start of a position: the position being drawn, the second track's factor, the pole type
// (a portal where a junction wants none becomes a plain pole), the junction's poles, and the
// distances of the pole and of the objects from the train.
void inizio_posizione(int32_t P);
// The view-cone test of a position beyond 200 m and the
// visibility flags it gives (the far margin flag cleared first when `azzera_margine2`).
void visibilita_posizione(int32_t P, const record_stazione& st, bool azzera_margine2);
// The stagger at a position from the walk's curve classes (asked again here).
double poligolazione_posizione(StatoOggettiStazione::curve_percorso& c, int32_t P);
// At every position, visible or not: tunnels and mountains, the boards on the last pole, the
// section's lineside objects, the kilometre posts (inside the station body only with its option 85
// and while the train is not in a tunnel section) and the orientation boards.
void gallerie_oggetti_posizione(int32_t P, const record_stazione& st);
// After the loop (P the first position below its end): the pole type of the last span, the rails
// over overpasses, the rain and the repeated departure signal.
void chiusura_percorso(int32_t P);

// Layout 24: the stagger signs of the zone-end poles turned by the curve class of the pole (one
// sign of the pair past class 14, both past 18), and the terminus pole's stagger.
void segni_poligolazione24(int32_t curva);

}  // namespace paloni_stazione
