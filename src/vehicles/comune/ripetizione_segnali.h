// The cab-signal repeater's panel as every family's cab has it: the key powering the repeater on
// and off with the battery and resetting it, the lamps of the codes, of the key and of the
// driver's buttons, each drawn only when it changed. A family gives its lamps of the codes and its
// own copies of the lamps it computes.
#pragma once

#include <cstdint>
#include <span>

#include "vehicles/stato_mezzo.h"

namespace comune {

// The lamp of a code: the code, its place and its lit and dark sprites.
struct lampada_codice_rs {
  int32_t codice;
  posizione_cabina StatoMezzo::*posizione;
  int accesa, spenta;
};

// A family's repeater: its code lamps, its repeater-on and passing-at-danger lamps with their drawn
// copies, the drawn copies of the three button lamps, and whether switching the key on also marks
// the speed recorder's next record.
struct ripetitore_rs {
  std::span<const lampada_codice_rs> lampade;
  int32_t& ripetizione_accesa;
  int32_t& ripetizione_accesa_disegnata;
  int32_t& supero_rosso;
  int32_t& supero_rosso_disegnata;
  int32_t& riconoscimento_disegnata;
  int32_t& prericonoscimento_disegnata;
  int32_t& riarmo_freno_disegnata;
  bool marca_zona;
};

// The panel exists: the layout places the key.
bool pannello_rs();

// The key moved: power on above 16 V, off above 14 V; from 1 to 2 the pre-acknowledgement's
// deadline, from 2 to 1 the acknowledgement cleared; any other move resets the repeater (with
// `modo` 0 every lamp drawn dark). True when it reset.
bool aggiorna_stato_rs(int32_t modo, const ripetitore_rs& r);

// The lamps brought in step: an unpowered repeater shows no code; the code's change drawn, the
// flashing 75 by the time of day, the key's move (switching on the powered repeater starts the
// initial discharge), the repeater-on and passing-at-danger lamps and the three buttons. True when
// the repeater-on lamp changed.
bool disegna_spie_rs(const ripetitore_rs& r);

}  // namespace comune
