// The main window's layout, the waiting picture and the whole-view redraw.
#pragma once

// Checks the screen (too narrow: text 48 and the program ends without a load; fewer than 28 bits
// per pixel: text 321 as a warning) and places the main window and its controls.
void sistema_finestre();

// Hides the view and the cab and shows the waiting picture "\bmp\immagine_attesa.bmp" over the
// cleared window; the picture is loaded on the first call (missing: fatal "  4587").
void carica_immagine_iniziale();

// Redraws the cab of the current vehicle once and shows the view again instead of the waiting
// picture.
void disegna_una_volta();
