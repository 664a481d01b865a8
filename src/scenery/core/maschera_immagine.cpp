// The mask of a picture: near-white pixels keep their colour, every other pixel becomes black.
#include "platform/surface.h"
#include "scenery/core/tavolozza.h"

void crea_maschera_immagine(const platform::Surface& sorgente, platform::Surface& maschera) {
  maschera.resize(sorgente.width(), sorgente.height());
  maschera.bitblt(0, 0, maschera.width(), maschera.height(), sorgente, 0, 0);
  for (int y = 0; y < sorgente.height(); ++y) {
    for (int x = 0; x < sorgente.width(); ++x) {
      platform::Colore c = sorgente.get_pixel(x, y);
      if (platform::red_of(c) < 248 || platform::green_of(c) < 248 || platform::blue_of(c) < 248)
        maschera.set_pixel(x, y, 0);
    }
  }
}
