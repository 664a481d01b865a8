// Placement of the outside view inside the cab picture, and the clean backgrounds of the cab's
// gauges: rectangles of the cab (the main window) or of the other-controls panel copied into
// off-screen pictures, copied back before a needle or display is redrawn.
#pragma once

#include <cstdint>

#include "platform/controls.h"

// Puts the view Picture2 at (sinistra, alto) of the main window and the two view scroll buttons
// (18 x 22 px) at its right edge, 30 and 52 px from the window's top whatever `alto` is.
void posiziona_finestra_esterna(int32_t sinistra, int32_t alto);

// Sizes `immagine` to the rectangle and copies that rectangle of the main window into it at (0, 0).
// A rectangle given right to left or upside down gives an empty picture.
void memorizza_sfondo_cabina(platform::PictureBox& immagine, int32_t sinistra, int32_t alto,
                             int32_t destra, int32_t basso);

// The same from the other-controls panel Picture_comandi.
void memorizza_sfondo_comandi(platform::PictureBox& immagine, int32_t sinistra, int32_t alto,
                              int32_t destra, int32_t basso);
