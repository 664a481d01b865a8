// Pictures in tests: a picture file loaded as the program loads it, two surfaces compared pixel
// for pixel, and lettering measured as a reader sees it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/controls.h"

namespace halvico_test {

// The picture at `percorso` (the program's form of a path) in a picture box of its size; a
// failure to load is the test's.
std::unique_ptr<platform::PictureBox> figura(const std::string& percorso);

// Same size and same pixels.
bool uguali(const platform::Surface& a, const platform::Surface& b);

// The ink of a piece of lettering in a picture, looked for in the box of columns `sinistra` to
// `destra` and rows `alto` to `basso` and a pixel round it: the pixels that stand off the ground
// (the middle grey of that pixel round the box) by at least half the strongest contrast there,
// that contrast above 40 greys, in the strokes that lie wholly there (a stroke that runs on
// beyond, as a lamp's rim or a panel's edge, or a letter touching one, is not the lettering's).
// How many rows hold some, and the rows and columns from the first to the last that do.
struct Inchiostro {
  int righe = 0;
  int sinistra = 0, alto = 0, destra = -1, basso = -1;
};
Inchiostro inchiostro(const std::function<int(int x, int y)>& grigio, int w, int h, int sinistra,
                      int alto, int destra, int basso);
// The same on a surface, in the greys of its colours.
Inchiostro inchiostro(const platform::Surface& s, int sinistra, int alto, int destra, int basso);

// Whether a piece of lettering holds what a reader takes its height from: a capital, a figure or
// a small letter that rises as high (b, d, f, h, k, l, t).
bool lettere_alte(const std::string& t);

}  // namespace halvico_test
