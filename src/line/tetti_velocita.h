// The speed ceilings of the cab-signal codes 290, 280, 270 and 180 by braked-weight percentage.
#pragma once

// Sets the four ceilings (m/s) from the train's braked-weight percentage.
void inizializza_tetti_velocita();
