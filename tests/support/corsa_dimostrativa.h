// The demo line loaded for a run of the rules of the line, for tests and benchmarks.
#pragma once

#include <string>

namespace halvico_test {

// Resets the line, world-tick and neighbouring state, creates the controls and loads the demo line
// "Prato_Vaiano", scenario "544", from `cartella` (the staged program folder) as a run loads it,
// with a 150 m train braked at 125 %. False when the line cannot be loaded.
bool carica_corsa_dimostrativa(const std::string& cartella);

// Resets the state that carica_corsa_dimostrativa set and forgets the program folder.
void scarica_corsa_dimostrativa();

}  // namespace halvico_test
