// Junctions: the records of the junctions near the train with the plan of their diverging track,
// the diverging track's bed, sleepers and rails, its poles, whether a pole position lies inside a
// junction's span; the rails redrawn under an overpass and the wires of station tracks 5 to 7.
#pragma once

#include <cstdint>

// --- records
// The junction object in slot `slot` of section `sezione`: finds or allocates its record and draws
// the junction's wide pole where a pole marker lies inside the junction's span.
void disegna_bivio(int32_t& sezione, int32_t& slot);
// Integrates the diverging track of record `n_bivio` (1401 points, one a metre) and its length.
void disegna_bivio_memorizza(int32_t& n_bivio);
// Whether line metre `y` lies inside the span of record `x`, where the junction has its own poles.
bool bivio_no_palone(int32_t& y, int32_t& x);
// The same over the five records.
bool bivio_no_paloneb(int32_t y);
// 1 when any of the six screen coordinates lies above 3000 or below -2000 pixels, else 0.
int32_t controllo_limiti(double x1, double x2, double x3, double x4, double x5, double x6);
// Frees every junction record (a load starts with none near the train).
void libera_bivi();

// --- track bed
// The layers of the track bed along the diverging tracks; the ballast layer first frees the
// records the train has left behind or that lie too far ahead.
void disegna_bivio_m_t_r_massicciata();
void disegna_bivio_m_t_r_traversine();
void disegna_bivio_m_t_r_rotaie();
// The diverging rail tops inside a tunnel.
void disegna_bivio_galleria_rotaie();
// Single sleepers of the diverging track of record `n_bivio` close to a slow train, then its far
// sleeper bands.
void traversine_vicine_bivio(int32_t n_bivio);

// --- poles and overpasses
// The pole of the diverging tracks at the pole position being drawn.
void disegna_bivio_paloni();
// The wide pole at line metre `it` of a pole marker, `ib` metres along the diverging track.
void disegna_bivio_palone_largo(int32_t& it, int32_t& ib, int32_t& n_bivio);
// The rail tops redrawn darker while the train runs under an overpass.
void cavalcavia_ridisegna_rotaie_sopra();
// Whether the overpass outline just computed is the one drawn last.
bool cavalcavia_test_sezione();

// --- station tracks 5 to 7
// The spans of the three extra wires from the previous pole of a seven-track station walk to the
// current one.
void fili567();
