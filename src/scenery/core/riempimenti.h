// Row fills of the track beds on the view picture, with polylines only, in the picture's fore
// colour.
#pragma once

#include <cstdint>

#include "scenery/core/stato_scenario_vista.h"

// Bands of n points each (left edge down from the farthest depth row, right edge back up), from the
// first index s0: one horizontal line per screen row, then the band's outline.
void riempi_fasce(int32_t n, const record_punto* punti, int32_t fasce, int32_t s0);

// Rail bodies of punti_rotaie: each outline drawn, and drawn again after every pass in which its
// two sides close in by a pixel, put down as one swept polyline and the lines of the last moves.
// The outlines are consumed.
void riempi_rotaie(int32_t rotaie);

// Quadrilaterals (top left, top right, bottom right, bottom left) filled with one zig-zag polyline
// each, all in one call.
void riempi_quadrilateri(const record_punto* quadrilateri, int32_t numero);

// Polygon fill mode of the view picture and of the main window: 2 winding, any other alternate.
void imposta_riempimento_poligoni(int modo);
