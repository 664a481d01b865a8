// Driver's controls and low-voltage circuits that the locomotives work alike, once a frame: the
// automatic and independent brake handles with their return, the hand-brake wheel and the REC lamp.
// Each family's control step calls them with its own values.
#pragma once

#include <cstdint>

// The automatic brake handle (bar, 2.73 to 5.3): dragged by the mouse (`velocita` 1, from
// `obiettivo` at the press), moved by a key at `velocita` hundredths of a bar a second (in the
// first step of a new rate, over no longer a time than the step before), or at rest returned into
// running position (5.1 bar) as the preferences' return mode asks; the time the handle has been
// held in the filling zone (s) decides the timed mode.
void muovi_leva_freno_continuo(double velocita, double obiettivo, double& tempo_in_riempimento);
// The independent brake handle (0 to 1.08): dragged (`velocita` 1, from `trascinamento`), moved by
// a key, or at rest sprung back from beyond 1 to 1.
void muovi_leva_freno_moderabile(double velocita, double trascinamento);
// The hand-brake wheel turning by `rotazione` (-1/0/+1) at 0.1 a second, slower past `lento`; a
// desk's wheel (`banco`) does not push past its ends. At an end the wheel stops and its drawn copy
// is set unlike it, so that it is redrawn.
void muovi_volantino_freno_a_mano(int32_t& rotazione, double lento, bool banco);
// The REC lamp: lit above 6 bar with the batteries on and the breaker closed while REC is asked,
// held down to 5 bar with the traction circuit enabled and 1600 V at the pantograph.
void aggiorna_spia_rec(int32_t circuito_trazione_abilitato);
