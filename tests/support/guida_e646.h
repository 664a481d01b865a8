// For running-program drives of the E.646: its readying from the demo regional's cold start record
// with its keys alone, and the places of its cab and panel elements for mouse presses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/corsa_intera.h"

struct record_scenario;
struct record_tratta;

namespace halvico_test {

// Readying the stabled E.646 with its keys: the other-controls panel opened, the bipolar battery
// switch on, the hand brake released, the panel closed, the control circuits (the battery contactor
// closes), pantograph 1 raised and the line's voltage at it, the breaker closed by its button held
// through the closing click, the fans and both compressors, then the automatic brake to running,
// the independent brake released and the brake pipe charged. With `mouse` the same by mouse
// presses: on the cab for the panel's button, the desk's push-buttons, the breaker's close button
// (held) and the automatic brake handle (held below its pivot), on the panel for the bipolar
// switch and the hand-brake wheel; the independent brake by its key.
std::vector<passo_guida> passi_preparazione_e646(bool mouse = false);

// The controller notched up one notch at a time as a driver starts a train: `premi` (a key or a
// mouse press giving command 1, one notch on release) pressed in one call and released in the next,
// a new notch only while the motor current is below 450 A, until notch `tacca` stands with
// nothing held. A step's calls come every 5 frames; `ogni` > 1 acts on every `ogni`-th only, for a
// slower hand.
passo_guida a_tacche(const char* nome, std::function<void(bool)> premi, int32_t tacca, int ogni = 1);

// The E.646 for a whole run (`corsa_intera`): readied by keys and put in service (train heating,
// cab-signal key), its controller notched up one notch at a time while the motor current is below
// 450 A (out of an economy notch below 250 A), up to the parallel's full-field notch, and taken
// back to zero with the ratchet held down.
mano_mezzo mano_e646();

// A whole run in competition of an E.646 scenario by `mano_e646`, with the E.646's sounds and
// pictures in the program folder, for at most `durata_massima_s` simulated seconds; a line per event
// on stdout with HALVICO_CORSA set.
opzioni_corsa_intera opzioni_corsa_e646(const std::string& linea, const std::string& scenario, double durata_massima_s);

// The copies the cab's switch and lamp drawer keeps of the switches, buttons, breaker and REC lamp
// it drew, taken as it takes them.
void copie_disegnate_e646();

// The outcome of a drive of the demo regional: whether a step stuck and which, the steps done of
// how many, and the frames driven.
struct esito_guida_e646 {
  bool fallita = true;
  const char* dove = "";
  size_t fatti = 0, passi = 0;
  int fotogrammi = 0;
};

// The real program started in a copy of the program folder on the demo line with its E.646 regional
// (its start record with the battery switch off, and changed by `modifica` when given; the line's
// sections changed by `tratte` when given, a test variant of the line written to the copy's files),
// driven by `passi` one 40 ms frame at a time; `osserva` is called every frame after the step with
// the frame's number and the index of the step under way.
esito_guida_e646 guida_regionale_e646(std::vector<passo_guida> passi,
                                      const std::function<void(int fotogramma, size_t passo)>& osserva = {},
                                      const std::function<void(record_scenario&)>& modifica = {},
                                      const std::function<void(std::vector<record_tratta>&)>& tratte = {});

}  // namespace halvico_test
