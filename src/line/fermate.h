// Station stops, departures and doors; the brake test; the cut of the train at the terminus. The
// per-frame routines are declared in line/oggetti_scenario.h, the stop point in line/mondo.h, the
// first station's departure window in line/segnali.h; here the timers of the hidden form.
#pragma once

// A random dwell time at the current station (s): between the station's two dwell bounds, at least
// 2 s (1 s when the scenario's dwarf-signal option is on). With no current station the bounds of
// the previous call are used.
double tempo_sosta_casuale();

// The stop evaluation, 500 ms after the train came to a stand (the event of Timer_mt_fermata_treno).
void Timer_mt_fermata_treno_Timer();
// The train has moved in the stop zone for 3 s after a stop.
void Timer_movimento_treno_Timer();
// The cut of the train: the two air discharges and the released link.
void Timer_taglio_scarica1_Timer();
void Timer_taglio_scarica2_Timer();
void Timer_taglio_sgancio_maglia_Timer();
