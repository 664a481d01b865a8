// The stations in the view: track beds of each layout, platforms, heads, buildings and boards.
// None is drawn yet.
#pragma once

#include "scenery/stations/stato_stazioni_vista.h"
