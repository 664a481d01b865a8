// The stations in the view: track beds of each layout, platforms, heads, buildings and boards.
// None is drawn yet.
#pragma once

#include "scenery/stations/stato_stazioni_vista.h"

// The track beds of the station layouts.
void disegna_stazione7_m_t_r();
void disegna_stazione24_m_t_r();
void disegna_stazione460_m_t_r();
void disegna_stazione23_m_t_r();
void disegna_stazionebu2_m_t_r();
void disegna_stazionebu1_m_t_r();
