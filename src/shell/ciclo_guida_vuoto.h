// The driving loop of a vehicle with nothing to drive: it starts the run, and frame by frame resets
// its per-frame values, waits while paused, steps the clock, paces the frames and yields, until the
// main loop is asked back.
#pragma once

void ciclo_guida_vuoto();
