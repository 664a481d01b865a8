// The poles, portals and lineside objects inside stations, by station layout. None is drawn yet.
#pragma once

#include "scenery/station_objects/stato_oggetti_stazione.h"
