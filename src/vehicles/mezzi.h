// The vehicle of the run, chosen from the vehicle type.
#pragma once

#include <cstdint>
#include <string>

#include "vehicles/stato_mezzo.h"

// The entry points of the vehicle type `tipo` ("444R", "646", "TAF" and "642"); null for any other
// type (the empty type that Quit leaves among them).
const voci_mezzo* voci_mezzo_di_tipo(const std::string& tipo);
// The entry points of the vehicle of the run (stato_corsa.tipo_mezzo); null when there is none.
const voci_mezzo* voci_mezzo_attivo();

// Connects the vehicles' own handlers to the timers of the hidden form.
void collega_gestori_mezzi();
