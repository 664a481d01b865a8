// The simulated train ahead: a second train that runs ahead of the driven one on the same track,
// never drawn, acting on the line through the signals behind it and the cab-signal codes. Its
// state is in stato_linea (treno_avanti_*).
#pragma once

#include <cstdint>

// Once per frame from the world tick: searches the line for start objects, scans the path of the
// train ahead one section per frame, starts, moves and removes it and sets the point that protects
// it, treno_avanti_occupazione.
void mt_treno_avanti();

// The path scan's registrations for its current section (treno_avanti_segmento). Each answers 1
// when a list it needs had no empty entry or a stop is still pending (the section is scanned again
// next frame), else 0.
int mt_treno_avanti_bivio_finale();
int mt_treno_avanti_ordini(int32_t sezione, int32_t slot);
int mt_treno_avanti_bivio(int32_t sezione, int32_t slot);
int mt_treno_avanti_rallentamenti();
// Empties, in turn, the entries of one list that lie far enough behind the train ahead.
void mt_treno_avanti_pulisci_liste();
