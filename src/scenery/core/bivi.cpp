#include "scenery/core/bivi.h"

#include "scenery/core/stato_scenario_vista.h"

void libera_bivi() {
  for (record_bivio& b : vista.bivi) b.posizione = 0;
}
