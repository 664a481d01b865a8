// Routines the pole walks of the station layouts share: the projected references of the poles, the
// pole pieces placed from them, the stagger, the departure signals' set-up and heads, the phase of
// the near span, and the finish of a station in a tunnel.
#pragma once

#include <cstdint>

#include "line/stazioni.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/station_objects/stato_oggetti_stazione.h"

namespace paloni_stazione {

bool galleria(int64_t sezione);
platform::Surface& immagine();

// A projected point with its horizontal and vertical pixels per metre.
struct riferimento {
  double x = 0, y = 0, s = 0, sy = 0;
  // The screen point (a; b) metres from it, b counting downwards.
  record_punto punto(double a, double b) const {
    return {platform::round_i32(x + a * s), platform::round_i32(y + b * sy)};
  }
};

riferimento proiezione_corrente();
void imposta_proiezione(const riferimento& r);

// Stagger of the wire at a pole from the curve class there and 20 m behind it (asked only when the
// first is 0): on the side of the curve, or on straight track +0.2 at multiples of 100 m.
double poligolazione(int32_t c, int32_t c_indietro, int32_t P);

// The three sections of the mast whose lowest section's left edge is at x, 0.5 m wide; drawn from
// the reference height y1 down when `barre`.
void mast(double x, double y1, double s, double sy, bool barre);
// The last pole's right-hand and left-hand mast as boards hang on them.
void ultimo_palo_destro(const riferimento& r);
void ultimo_palo_sinistro(const riferimento& r);

// Pole pieces at (a; b) metres from a reference.
void isolatore(const riferimento& r, double a, double b);
void braccio(const riferimento& r, double a, double b, double verso);
void barra(const riferimento& r, double a, double b, double lunghezza);
void tirante(const riferimento& r, double a, double b, double dx, double dy);
// A signal bracket of the gantry hanging from (x, y), `altezza` metres long.
void sostegno(const riferimento& r, double x, double y, double altezza);

bool zona50();
// The plain mast of a tunnel section or of a terminus from 150 m before its end on.
bool solo_palo(int32_t P);

// The right reference: the pole top 2.35 m right of the line (or of the station's tracks inside the
// zone, 5.8 m further), height 8 m; near poles shifted by the board shift in pixels.
riferimento riferimento_destro(int32_t P, bool vicino);
// The left reference: 4.5 m left of the line (7 m left of the station's first track inside the
// zone), height 8 m above the objects' base.
riferimento riferimento_sinistro(int32_t P, double base);

// The signal brackets of the gantry, hanging from a reference: group of tracks `a` and `b` (0-based)
// at x offsets xa and xb, shifted onto the common top when the group stands on the gantry.
void sostegni_gruppo(const riferimento& r, int a, int b, double xa, double xb);

// The heads of departure signal `k` (1..5) stacked down from (x, y) at scale S, with the arrow
// above them when `freccia`, discs in state `disco`, the rappel when the group's fourth lamp byte
// is set, then the signal's plates; discs and rappel in tunnel colours when `in_galleria` is 1.
void segnale_partenza(const record_stazione& st, int k, double x, double y, double S, bool freccia,
                      int32_t disco, int32_t in_galleria = 0);

// The phase of a span 5.5 m ahead of the train, shifted by `fase` centimetres.
double fase_campata(double treno, int32_t fase);

// The departure signals' heights, their gantry shifts and the disc and arrow states.
void segnali_partenza_iniziali(const record_stazione& st);

// What a station in a tunnel draws after its last span: a strip of the second platform, the name
// boards on the tunnel wall and the passenger building's recess in the wall, from `vicino` to
// `lontano` metres left of the line, once its far end is more than `soglia` metres ahead.
struct finitura_galleria {
  double vicino = 0, lontano = 0;
  int32_t soglia = 0;
};
void disegna_finitura_galleria(const finitura_galleria& f);

// Steps of the walk every layout shares. The view-cone test of a position beyond 200 m and the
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
