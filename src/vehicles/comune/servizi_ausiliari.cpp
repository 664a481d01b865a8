#include "vehicles/comune/servizi_ausiliari.h"

#include <cstdint>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

void Timer_444r_gs_ritardo_attivazione_Timer() {
  platform::Timer& timer = controlli_form2().Timer_444r_gs_ritardo_attivazione;
  int32_t& stadio = stato_corsa.stadio_servizi_ausiliari;
  // A start-up already complete (a run that began at stage 4) takes no further stage.
  if (stadio >= 4) {
    timer.set_enabled(false);
    return;
  }
  stadio += 1;
  if (stadio == 2) timer.set_interval(4000);
  if (stadio == 3) timer.set_interval(6000);
  if (stadio == 4) timer.set_enabled(false);
}
