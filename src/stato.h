// Every piece of shared state of the program, owner by owner, and the one reset of all of it.
#pragma once

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "desk/stato_banco.h"
#include "documents/stato_documenti.h"
#include "line/stato_linea.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/lineside/stato_segnaletica.h"
#include "scenery/station_objects/stato_oggetti_stazione.h"
#include "scenery/stations/stato_stazioni_vista.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

// Puts every owner's state back to its start values, the control set to its design-time controls,
// and the platform's registries (instance lock, clock, random and date sources, box responder and
// box log) with them.
void azzera_stato();
