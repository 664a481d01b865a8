/*
 * Defines the shared `vista`; reset() copies its start values back, which empties the tables.
 */
#include "scenery/core/stato_scenario_vista.h"

stato_scenario_vista vista;

void stato_scenario_vista::reset() {
  static const stato_scenario_vista iniziale{};
  *this = iniziale;
}
