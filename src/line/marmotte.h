// The departure-signal primitives of the current station (close, give after the 3 s delay, test)
// and the dwarf signals, at a station's departure tracks and alone on the line.
#pragma once

#include <cstdint>

// Every departure group of the current station to its closed lamps; the departure signal not given.
void mt_chiude_segnale_partenza();
// Asks for the departure signal: starts the 3 s delay, and once it has run out shows the open lamps.
void mt_assegna_segnale_partenza();
// The number (1..5) of the first departure group showing lamp 1 or 2 open, 0 when none does.
int32_t mt_test_segnale_partenza();
// The Timer event of Timer_ritardo_marmotta_segnale: the 3 s delay has run out (not while paused).
void Timer_ritardo_marmotta_segnale_Timer();

// The station dwarf signals, every frame while a station is current or the first-station window
// is open.
void mt_aspetto_marmotta_stazione();
// The line dwarf signal in slot `i` of section `s`, into stato_linea.aspetto_marmotta_linea.
void mt_aspetto_marmotta_linea(int32_t s, int32_t i);
