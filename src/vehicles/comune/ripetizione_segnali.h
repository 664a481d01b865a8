// What every family's cab-signal repeater does the same way when its key moves: the repeater's
// power taken from the battery, the pre-acknowledgement armed or cleared between positions 1 and
// 2, and otherwise the repeater reset; and, once the key has just switched it on, a pending
// repeater braking kept applied and the speed supervision released below the 180 ceiling.
#pragma once

#include <cstdint>

namespace comune {

// The key (chiave_rs) against the position last taken (chiave_rs_precedente), which this leaves
// as it is: from 0 to 1 the repeater is powered when the battery is above 16 V; to 0 above 14 V it
// is switched off; from 1 to 2 and from 2 to 1 only the pre-acknowledgement moves (false);
// otherwise the repeater's state is reset, the three buttons' lamps with their drawn copies given
// here, and the result is true.
bool muovi_chiave_rs(int32_t& riconoscimento_disegnata, int32_t& prericonoscimento_disegnata,
                     int32_t& riarmo_freno_disegnata);

// After a reset: when the key has just gone from 0 to 1 with the repeater powered, a pending
// repeater braking stays applied and asks for an acknowledgement, and below the 180 ceiling the
// speed supervision is released.
void rs_acceso_dalla_chiave();

}  // namespace comune
