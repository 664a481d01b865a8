// For running-program drives of the TAF: its readying with its keys alone, from a unit switched off
// and stabled or from one already on (a step whose goal holds is skipped), and its hand on the
// torque lever, the breaker and the doors for a whole run.
#pragma once

#include <vector>

#include "support/corsa_intera.h"

namespace halvico_test {

// Readying the TAF with its keys: the control circuits, the other-controls panel opened, its bipolar
// switch, the switch-on button held until the start-up begins, the panel closed, the start-up waited
// out, pantograph 1 raised and the line's voltage at it, the auxiliary services off for the breaker,
// the breaker closed by its held command, the auxiliary services and the compressors on, the spring
// brake released, the brake valve to running, the independent brake released and the brake pipe
// charged; then the cab-signal key on, its brake reset once the repeater lets it and the pipe
// charged again.
std::vector<passo_guida> passi_preparazione_taf();

// The TAF for a whole run (`corsa_intera`) as the vehicle type `tipo` ("TAF", or a type that runs
// as it): readied by its keys, the reverser put forward for traction and the manual torque lever
// pushed up (gently while starting) or pulled back to rest, and back to rest after a traction cut
// until the cut releases; the breaker opened before a neutral section and closed again with the
// reverser in neutral and the auxiliary services off; the doors opened on the platform's side at
// every stop where the passengers get on and off, left for the dwell's end to close and lock.
mano_mezzo mano_taf(const char* tipo = "TAF");

// The doors' side for a platform-side code of a station: 0 left, 1 right.
int lato_porte_taf(int32_t codice);

}  // namespace halvico_test
