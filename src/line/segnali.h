// Line and departure signals: the aspect of a line signal, the departure signal and the dwell of
// the current station, clear-for-running-through, and passing a signal at danger.
#pragma once

#include <cstdint>

// The aspect of the line signal in slot `i` of section `s`, into stato_linea.aspetto_segnale; also
// follows a sudden closure at it and feeds the signal-passing tracker.
void mt_aspetto_segnale_linea(int32_t s, int32_t i);

// Whether three lamp states give a clear aspect for running through.
bool segnale_via_libera_per_transito(int32_t l1, int32_t l2, int32_t l3);

// The departure signals and the dwell of the current station (station 1 while the first-station
// window is open). Every frame while a station is current or that window is open.
void mt_aspetto_segnale_partenza();

// Passing a signal at danger, every frame: expiry of permissions, the passing itself, a sudden
// closure passed, and the end of the run 5 s later.
void mt_test_superamento_segnale();

// The departure window of the first station when a run starts: the train placed in it must finish
// its dwell before leaving it.
void mt_test_posizione_oltre_segnale_partenza();
