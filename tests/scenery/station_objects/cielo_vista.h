// The plain sky the station walks' tests draw the view over, and what of the view picture is not
// sky.
#pragma once

#include <algorithm>

#include "base/form1_controlli.h"
#include "platform/surface.h"

namespace cielo_vista {

inline const platform::Colore cielo = platform::rgb(150, 190, 225);

// Pixels that are not sky in rows y0 to y1.
inline int non_cielo(int y0, int y1) {
  const platform::Surface& im = vista_immagine();
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < im.width(); ++x) n += im.get_pixel(x, y) != cielo;
  return n;
}

// The longest run of non-sky pixels in row y.
inline int tratto_piu_lungo(int y) {
  const platform::Surface& im = vista_immagine();
  int piu_lungo = 0, corrente = 0;
  for (int x = 0; x < im.width(); ++x) {
    corrente = im.get_pixel(x, y) != cielo ? corrente + 1 : 0;
    piu_lungo = std::max(piu_lungo, corrente);
  }
  return piu_lungo;
}

}  // namespace cielo_vista
