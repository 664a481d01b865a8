// Tables derived from the line so that the scenery and the rules need not scan the sections every
// frame: the catenary pole types near the train, the ground changes on each side, the tunnels with
// the next one ahead, and the switch zones the train overlaps.
#pragma once

#include <array>
#include <cstdint>


// Records that pole type `tipo` starts at `inizio` (m); one step of a gradual sort per call.
void memorizza_paloni(int32_t inizio, int32_t tipo);

// Rebuilds the four ground tables from the ground objects (kind 85) of the sections.
void memorizza_suolo();

// Rebuilds the tunnel tables from the sections' tunnel bytes.
void memorizza_posizione_montagne();

// indice_montagna := the first tunnel whose end lies beyond the train (0 when none).
void montagna_vicina();

// Stores the zone (inizio, inizio + lunghezza) in the first free switch-zone pair; nothing when all
// three are taken.
void memorizza_zona_scambio(int32_t inizio, int32_t lunghezza);

// Rebuilds zone_scambi for the train's current position: the throats of the current station, the
// junctions near the train and the last track-count change of the view.
void mt_treno_scambi();
