/*
 * Holds a driving loop still during a pause; the leave test follows the move confirmation at once,
 * so a loop told to return skips the messages and `giro`.
 */
#include "vehicles/comune/attesa_pausa.h"

#include "base/stato_corsa.h"
#include "line/oggetti_scenario.h"
#include "platform/application.h"
#include "shell/pausa.h"

namespace comune {

bool attesa_pausa(void (*giro)()) {
  StatoCorsa& s = stato_corsa;
  while (s.pausa == -1) {
    platform::wait_for_events(100);
    finestra_conferma_spostamento();
    if (s.fine_ciclo_guida != 0) return false;
    ogg_messaggio();
    if (giro != nullptr) giro();
  }
  return true;
}

}  // namespace comune
