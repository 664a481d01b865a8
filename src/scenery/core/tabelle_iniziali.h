// The constant tables the view is drawn from and the start values of the display, supervision, menu
// and desk state, prepared once at program start.
#pragma once

// Fills the depth rows, the fixed y values of the polygon buffers, the point counts, the screen
// constants of the projection, the mountain and tunnel-mouth outlines, the fog profiles and the
// start values of the settings.
void inizializza_generale();
