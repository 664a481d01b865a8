// The daylight and lighting model: the daylight factor from the clock and the weather, and the
// colours in use of the palette for the present daylight and headlights, in open air and in
// tunnels.
#pragma once

#include <cstdint>

// A colour from three components (red + 256 x green + 65536 x blue); a component above 255 counts
// as 255, one below 0 as 0.
int32_t componi_colore(int64_t rosso, int64_t verde, int64_t blu);

// Daylight from the clock and the weather; recomputes the palette when the daylight or the
// headlights have moved by more than 0.004 since the last recomputation.
void luminosita_orario();

// Recomputes every colour in use of the palette and of the fog colour.
void luminosita_colori();

// The open-air rule: the largest of the daylight, the headlights times the element's response (none
// for a negative sensibilita) and luce_minima / 10, at most 1, times the colour.
int32_t luminosita_calcola_colore_esterno(int32_t r, int32_t g, int32_t b, double luce_minima,
                                          double sensibilita);

// The tunnel rule: as the open-air rule without daylight; only sensibilita -1 switches the
// headlights off.
int32_t luminosita_calcola_colore_galleria(int32_t r, int32_t g, int32_t b, double luce_minima,
                                           double sensibilita);
