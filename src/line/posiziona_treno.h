// Moving a run to a new starting point: placing the train inside the usable part of the line, and
// chaining the next scenario of a series when a scenario ends.
#pragma once

#include <cstdint>

// Puts the train at `posizione` (m) within the line's limits, resets the station-stop state and the
// timed-signal clocks around it and redraws the cab. `in_marcia` nonzero: placed as already running.
void posiziona_treno(double posizione, int32_t in_marcia);

// The limits alone: the position the train gets for a requested one, with train length L.
double posizione_consentita(double posizione, double lunghezza_treno);

// When the scenario names a successor (text 299 of its object texts), asks whether a running speed
// recorder continues and requests the load of the successor, continuing the clock.
void carica_scenario_successivo();
