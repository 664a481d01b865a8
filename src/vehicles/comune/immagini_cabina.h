// The loading of a cab's pictures into Picture13, the same for every family: the cab picture and
// its edge over the view, the sprites, their masks, and the pieces of the cab saved under them.
#pragma once

#include <cstdint>
#include <string>

#include "vehicles/stato_mezzo.h"

namespace comune {

// The cab picture (full path) as the main window's background, and the cab's upper edge over the
// view: item 9 the part of the cab from (posizione_finestra_esterna_x, 0), as wide as the view and
// altezza_cabina high, item 8 its mask, and their runs (prepara_sagoma_cabina); the boxes and
// dialogs placed for the cab's layout (posiziona_riquadri). A picture that
// cannot be read, narrower than the view or lower than the cab, ends the program with "  20C",
// text 90 and its path; a layout that places the view's edge so that the view runs past the
// picture's right edge ends it naming the layout file (posizioni_errate).
void carica_cabina(const std::string& percorso);

// A sprite file (full path) into its item, at its own size; a sprite that cannot be read or is
// larger than the cab's window ends the program as above.
void carica_sprite(int elemento, const std::string& percorso);
// The other-controls panel's picture (full path) into Picture_comandi, at its own size; a picture
// that cannot be read or is larger than the cab's window ends the program as above.
void carica_pannello(const std::string& percorso);
// A sprite of the panel (full path) into its item, as carica_sprite; a sprite larger than the
// panel's picture (`pannello`, full path) ends the program the same way, naming both pictures.
void carica_sprite_pannello(int elemento, const std::string& percorso, const std::string& pannello);
// A lever's travel: the height of its track's item less its knob's; a knob as tall as its track or
// taller ends the program as above, naming the knob's file `percorso_pomo`.
int32_t corsa_leva(int binario, int pomo, const std::string& percorso_pomo);
// Item `maschera` made the mask of item `sprite`: the same size, near-white kept, the rest black.
void crea_maschera_sprite(int sprite, int maschera);

// A sliding lever's strip and knob (full paths) into their items and the knob's mask into its
// own; its travel returned: the strip's height less the knob's. A knob not shorter than its strip
// leaves the lever no travel: the program ends with "  20D", text 90 and the knob's path.
int32_t carica_leva(int binario, int pomo, int maschera, const std::string& file_binario,
                    const std::string& file_pomo);

// The cab under a sprite saved into item `riposo`: at (x, y), of the sprite's size.
void memorizza_sotto_sprite(int riposo, int sprite, int32_t x, int32_t y);
inline void memorizza_sotto_sprite(int riposo, int sprite, const posizione_cabina& p) {
  memorizza_sotto_sprite(riposo, sprite, p.x, p.y);
}
// A dial's background saved into its item: the square x - r, y - r to x + r, y + r.
void memorizza_quadrante(int elemento, const posizione_cabina& p, int32_t r);

}  // namespace comune
