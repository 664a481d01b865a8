// The track bed of the plain line: ballast, sleeper bands, rails and rail tops of the running track
// and of the track beside it over the 85 depth rows, with the edges of the ground zones and side
// strips; and the track count, where the line changes between one and two tracks.
#pragma once

#include <cstdint>

// Computes the 85 rows at the train's position and draws the ground, the ballast, the sleepers
// (single ones near a slow train), the rails and the rail tops on the view picture. Leaves the row
// arrays for the drawers of the same frame.
void disegna_m_t_r();

// The second track's fold at a position: 0 where it lies at its place, 1 where it lies folded onto
// the first track, between the two over a transition. Also sets numero_binari_disegno,
// binari_paloni_disegno and numero_binari_linea_aerea for that position.
double binari12_calcola(double posizione);

// Records a track-count marker met in section `sezione`: the count beyond it and its transition
// class (0 short; k > 0 k + 1 times as long).
void binari_numero(int32_t& sezione, int32_t numero, int32_t classe);
