// Fading of colours with the distance from the train, towards the haze of clear weather or the fog,
// the lamp colour seen through fog, the open-air length ahead, the colour mixers, the rail-top
// colours and the settling of the sky after a load or a jump.
#pragma once

#include <cstdint>

// Fades a colour `distanza` metres ahead of the train: towards the haze grey (flag 0) or black
// (any other flag) over 300 m x `fattore`, then towards the fog over the open-air length.
int32_t sfuma_colore_distanza(int32_t colore, double distanza, int32_t verso_nero, double fattore);
// Fades the colour of a thing at posizione_disegno (poles, wires, neutral sections); black for a
// tunnel section in clear weather.
int32_t sfuma_colore_nebbia(int32_t colore);
// The tunnel drawers' fading at posizione_disegno; black for a tunnel section in clear weather.
int32_t sfuma_colore_galleria(int32_t colore);
// A lamp's colour `distanza` metres ahead seen through fog.
int32_t colore_luce_nebbia(int32_t colore, int32_t distanza);
// Length in metres of open-air line between the train and a position (0 for one not ahead).
double distanza_all_aperto(double posizione);
// The first colour blended towards the second by a ratio taken within 0..1.
int32_t miscela_colori(int32_t colore1, int32_t colore2, double rapporto);
// A colour from three components times the daylight.
int32_t rgb_luminosita(double rosso, double verde, double blu);
// The rail top lit by the headlights: its tunnel colour and its open-air colour.
void luminosita_calcola_colore_rotaie();
// Brings the palette, the stars and the panorama brightness at once to the time of day.
void cielo_stabilizza();
