// A line held in memory only, for the table builders: the state reset, a route of a given length
// with its sections sized, and helpers that put objects into sections.
#pragma once

#include <cstdint>

#include "line/record_scenario.h"

namespace halvico_test {

// Resets the line state and the values the loader takes from other subsystems, then sizes a route
// of `lunghezza` metres (all sections empty).
void linea_vuota(int32_t lunghezza);

// The same line electrified: every section at 3000 V (fixed supply, no line resistance), under
// cantilever poles from 50 m.
void linea_elettrificata(int32_t lunghezza);

// Puts an object into the first free slot of section `sezione`; returns it for further fields.
record_oggetto_linea& metti_oggetto(int32_t sezione, uint8_t tipo, int16_t p1 = 0, int16_t p2 = 0,
                                    int16_t p3 = 0, int16_t p4 = 0, uint8_t p5 = 0);

// Station k of the scenario (0 on).
record_stazione& stazione(int32_t k);

// Makes station k a station (type 1) from `inizio` to `fine` (m) with its reference point at
// `riferimento`; returns it for further fields.
record_stazione& metti_stazione(int32_t k, int32_t inizio, int32_t fine, int32_t riferimento = 0);

// Places the train at `posizione`: its position and the whole metre the viewpoint keeps of it.
void treno_a(double posizione);

}  // namespace halvico_test
