// The demo regional's E.646 driven by its keys over the first kilometres of the demo line: readied,
// brakes released, the controller notched up through the combinations to the last full-field
// notch, shut off at 90 km/h (at the latest 200 m before the neutral section at 2,500 m), the
// fans and compressors switched off and the breaker opened, coasted through the neutral section,
// the breaker closed and the auxiliaries switched on again beyond it, notched up again to
// 100 km/h (through the substation's supply interruption at 3,300 m), then the controller to 0 and
// the automatic brake to the stop.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "support/corsa_intera.h"

struct record_tratta;

namespace halvico_test {

// The driver's hand on the controller, one notch at a time (Ctrl+Shift+Up, a notch on its
// release), up to `tacca` and held there, until `fatto` holds (with no `fatto`: once `tacca`
// stands). A notch is given only with the combination asked for in force and no transition
// running, only while the motor current is well below the trip of the combination's relays (the
// locomotive's maximum-current relay in super-parallel opens the breaker above 450 A), and at most
// one every 0.8 s (faster, the effort would jerk the train), the second notch after a transition
// 2.4 s after the first (the first takes the effort up from the little the transition leaves).
// When the traction is cut (the line's voltage lost, the breaker open, the brake pipe's cut) the
// controller goes back to 0 with the ratchet, which resets the cut once the fault is gone, and the
// notching starts again from there; while the line is dead the fans and compressors are switched
// off, and on again once it is live. When an over-current relay trips on a slip the ratchet takes
// the controller down until the relays close again, and the sanders (S held) run from the trip
// until 40 s after the last relay is seen tripped, or until `tacca` stands.
passo_guida mano_tacche_e646(const char* nome, int32_t tacca, std::function<bool()> fatto = {},
                             int limite_fotogrammi = 20000);

// What a drive of the neutral section did.
struct esito_tratto_neutro_e646 {
  bool fallita = true;
  const char* dove = "";
  bool fine_corsa = false;               // the end-of-run question came
  int fotogrammi = 0;
  double velocita_prima_del_neutro = 0;  // km/h, as the controller went back to 0
  double velocita_dopo_il_neutro = 0;    // km/h, the last pantograph past it
  double arresto = 0;                    // m, where the train stood
  int fotogrammi_fermo = 0;              // frames driven after the stop (50 wanted)
  bool fermo_immobile = true;            // speed 0 and position unchanged in every one of them
};

// The drive above, on the demo line's regional (its start record with the battery switch off) in a
// copy of the program folder, 40 ms a frame. `tratte`, when given, changes the line's sections
// before the start-up (a test variant of the line, written to the copy's files); `osserva` is called
// every frame after the keys, with the frame's number.
esito_tratto_neutro_e646 guida_tratto_neutro_e646(const std::function<void(int fotogramma)>& osserva,
                                                  const std::function<void(std::vector<record_tratta>&)>& tratte = {});

}  // namespace halvico_test
