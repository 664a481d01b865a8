// Every piece of shared state of the program, owner by owner, and the one reset of all of it.
#pragma once

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "line/stato_mondo.h"
#include "scenery/core/stato_scenario_vista.h"
#include "shell/stato_corsa.h"
#include "sound/stato_suoni.h"

// Puts every owner's state back to its start values, and the platform's registries (instance lock,
// clock, random and date sources, box responder and box log) with them.
void azzera_stato();
