// The competition mode: a scored restart of the scenario, for scenarios whose integrity value
// matches their names and line data, and the result codes of the final message.
#pragma once

#include <cstdint>

// The modulus of both parts of the integrity value.
constexpr int32_t modulo_gara = 999983;

// The Click of the menu item gara_: asks, checks the scenario and restarts it as a competition.
void gara_Click();
// The integrity value of the scenario and line names (case does not count), 0 to modulo_gara - 1.
int32_t gara_valore_controllo_nomi();
// The integrity value of the line sections, 0 to modulo_gara - 1.
int32_t gara_valore_controllo_linea();
// The result code of a figure: each of its up to six digits a fixed function of one of the last four
// decimal digits of n.
int32_t gara_cifra_risultato(int32_t n);
// The figure of a competition's score and distance whose result code the final message shows.
int32_t gara_cifra_punteggio(int32_t totale_penalita, double distanza_percorsa);
