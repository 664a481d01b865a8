// For running-program drives of the E.444R: a tick count stepped by the driving loop's frames, and
// the locomotive made live and charged in one go.
#pragma once

#include <cstdint>

namespace halvico_test {

// The tick count of a drive: it moves on by one frame each time the driving loop has counted a
// frame, and by a millisecond now and then while nothing is counted (the start-up's waits).
struct TickFotogrammi {
  uint32_t fotogramma_ms = 40;
  uint32_t ms = 1000;
  int32_t visto = -1;
  int letture = 0;
  uint32_t leggi();
};

// The locomotive live with pantograph 1 raised, breaker closed, converter complete, air charged and
// the brake handle in running position, written once before the driver's first command; the line
// supply gives the voltage from then on.
void locomotiva_in_linea();

}  // namespace halvico_test
