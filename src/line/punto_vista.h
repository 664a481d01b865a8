// The eye that rides with the cab: its plan position and direction of view from the train's
// position and the track points; inside a station the eye eases sideways onto the train's track.
#pragma once

#include <cstdint>

// Refreshes posizione_treno_intera, frazione_metro, the eye, the rear point base_visuale metres
// behind, the direction of view with its tangent and angle, and the sideways offset.
void calcola_punto_vista();

// The sideways offset of the eye (m) at metre `metro` inside the current station, with `d1` the
// distance from the station's start and `d2` to its end; 0 outside stations. Leaves the distances
// used for the easing in distanza_inizio_stazione and distanza_fine_stazione.
double scostamento_stazione(int64_t metro, double d1, double d2);
