// The daylight accessors of ingressi_mondo.h, from the scenery (kept apart: the scenery's headers
// have their own line records).
#include "line/ingressi_mondo.h"
#include "scenery/core/ingressi_vista.h"
#include "scenery/core/stato_scenario_vista.h"

double luce_giorno() { return vista.luce_giorno; }
double luce_sfondo() { return ingresso::luce_sfondo(); }
