// The poles, portals and lineside objects inside stations, by station layout.
#pragma once

#include "scenery/station_objects/stato_oggetti_stazione.h"

// The pole walks of the station layouts: poles, wires, signals, boards and buildings.
void disegna_stazione7_paloni_oggetti();
void disegna_stazione760_paloni_oggetti();
void disegna_stazione460_paloni_oggetti();
void disegna_stazione24_paloni_oggetti();
void disegna_stazione23_paloni_oggetti();
void disegna_stazione2360_paloni_oggetti();
void disegna_stazionebu2_paloni_oggetti();
void disegna_stazionebu260_paloni_oggetti();
void disegna_stazionebu1_paloni_oggetti();

// The walks of layout 24 and of the bu1 layout for a station whose reference lies in a tunnel.
void disegna_stazione24_paloni_oggetti_galleria();
void disegna_stazionebu1_paloni_oggetti_galleria();

