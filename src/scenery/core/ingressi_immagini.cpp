// The view picture as the scenery reaches it. Kept apart from the other accessors so that only code
// that draws needs the picture surfaces.
#include "platform/surface.h"
#include "scenery/core/ingressi_vista.h"

namespace ingresso {

platform::Surface& Picture2() {
  static platform::Surface immagine(600, 434);
  return immagine;
}

}  // namespace ingresso
