// Junctions: the diverging track's bed, sleepers and rails, its poles, whether a pole position lies
// inside a junction's span; and the rails redrawn under an overpass.
#pragma once

#include <cstdint>

// The junction object in slot `slot` of section `sezione`: its record found or taken, its diverging
// track built and its portal pole drawn.
void disegna_bivio(int32_t& sezione, int32_t& slot);
// The layers of the track bed the junctions near the train draw.
void disegna_bivio_m_t_r_massicciata();
void disegna_bivio_m_t_r_traversine();
void disegna_bivio_m_t_r_rotaie();
// Whether the pole at screen row `y` lies inside a junction's span (the junction draws its own).
bool bivio_no_paloneb(int32_t y);
// The junction's own poles.
void disegna_bivio_paloni();
// The rail tops redrawn over the track bed under an overpass.
void cavalcavia_ridisegna_rotaie_sopra();
// Frees every junction record (a load starts with none near the train).
void libera_bivi();
