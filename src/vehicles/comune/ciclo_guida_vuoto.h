// The driving loop of a vehicle with nothing to drive: it starts the run (rebuilding the scenario
// state at the train's position), and frame by frame resets its per-frame values, waits while
// paused, steps the clock, runs the world tick and the scenario objects on the line, draws the view
// of the line, paces the frames and yields, until the main loop is asked back. The train stands
// unless moved from outside.
#pragma once

// Where a vehicle starts the run: the first station's end less 116 m (the train length + 20 m
// when that station's layout is 7 or 8), never less than the train length + 20 m, and further
// on when the scenario's start position says so.
double posizione_di_partenza();
// The set-up of a run: the tick as time base, the scenario state at the train, the run resumed.
void avvio_guida_vuoto();
// One frame of the loop.
void fotogramma_guida_vuoto();
void ciclo_guida_vuoto();
