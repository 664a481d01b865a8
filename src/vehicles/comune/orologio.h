// The simulation clock, the frame statistics and the frame pacing.
#pragma once

// The clock step, once per frame: the frame's time step from the millisecond tick count (0 when
// the counter went back, at most half a second), the clock advanced by it and split for display.
void aggiorna_orologio();

// Frame statistics and pacing, once per frame: counts the frames of each second and of each 0.3 s
// window, adapts the wait to the target frame rate and waits in four passes, running the active
// vehicle's sound update after each.
void limita_fotogrammi();

// The clock split for display: hours 0..23, minutes and seconds 0..59 of `orologio` rounded to the
// nearest second (halves to even), whatever its day (one below 0 gives a time of the day before).
void dividi_orologio(double orologio, int& ore, int& minuti, int& secondi);

// The frame counters and their times back to 0.
void azzera_statistiche_fotogrammi();
