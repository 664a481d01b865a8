// What every family's cab-signal repeater does the same way when its key moves: the repeater's
// power taken from the battery, the pre-acknowledgement armed or cleared between positions 1 and
// 2, and otherwise the repeater reset; and, once the key has just switched it on, a pending
// repeater braking kept applied and the speed supervision released below the 180 ceiling.
#pragma once

#include <cstdint>
#include <span>

#include "vehicles/stato_mezzo.h"

namespace comune {

// The three buttons' lamps and their drawn copies, for the pieces below.
struct pulsanti_rs {
  int32_t& riconoscimento;
  int32_t& prericonoscimento;
  int32_t& riarmo_freno;
};

// The key (chiave_rs) against the position last taken (chiave_rs_precedente), which this leaves
// as it is: from 0 to 1 the repeater is powered when the battery is above 16 V; to 0 above 14 V it
// is switched off; from 1 to 2 and from 2 to 1 only the pre-acknowledgement moves (false);
// otherwise the repeater's state is reset, the three buttons' lamps with their drawn copies, and
// the result is true.
bool muovi_chiave_rs(const pulsanti_rs& disegnate);

// After a reset: when the key has just gone from 0 to 1 with the repeater powered, a pending
// repeater braking stays applied and asks for an acknowledgement, and below the 180 ceiling the
// speed supervision is released.
void rs_acceso_dalla_chiave();

// After a reset, the repeater-on and passing-red lamps and the three buttons painted dark on the
// cab (the sprites after each lamp's lit one) and the two lamps taken as drawn dark.
void spegni_spie_rs(int32_t& ripetizione_accesa_disegnata, int32_t& supero_rosso_disegnata);

// The start of the lamps' drawing: a repeater without power shows no code and no button lamp; a
// code other than the one shown moves the supervision to the one shown (true: the code changed).
bool codice_rs_cambiato();

// The end of it: the code taken as shown and the three buttons' lamps as drawn.
void fine_spie_rs(const pulsanti_rs& disegnate);

// The whole panel of a family's cab built of the pieces above. The lamp of a code: the code, its
// place and its lit and dark sprites.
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

// The flashing code-75 lamp's phase at `ora` (monotonic s): lit 0.8 s, then dark 0.6 s.
bool fase_accesa_75(double ora);

// The panel exists: the layout places the key.
bool pannello_rs();

// The key moved (muovi_chiave_rs): after a reset, with `modo` 0, every lamp drawn dark; then the
// repeater just switched on by the key (rs_acceso_dalla_chiave). True when it reset.
bool aggiorna_stato_rs(int32_t modo, const ripetitore_rs& r);

// The lamps brought in step: the code's change drawn, the flashing 75 by the monotonic clock, the
// key's move (switching on the powered repeater starts the initial discharge), the repeater-on and
// passing-at-danger lamps and the three buttons. True when the repeater-on lamp changed.
bool disegna_spie_rs(const ripetitore_rs& r);

}  // namespace comune
