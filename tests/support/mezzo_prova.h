// A recording vehicle for the tests of the input road: it takes the place of the three vehicle
// families in the table of entry points and notes every event that reaches it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vehicles/stato_mezzo.h"

namespace halvico_test {

struct EventoRicevuto {
  std::string mezzo;  // "444R", "646" or "TAF": the family whose entry received it
  evento_input evento = evento_input::tasto_premuto;
  int16_t codice = 0;
  int16_t maiuscole = 0;
  float x = 0, y = 0;
};

// Puts the recording vehicle in every family's place (azzera_stato() puts the real ones back) and
// returns its log, emptied.
std::vector<EventoRicevuto>& installa_mezzi_di_prova();

}  // namespace halvico_test
