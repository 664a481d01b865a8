/*
 * Gives the TAF state its storage, starting at the defaults reset() restores.
 */
#include "vehicles/taf/stato_taf.h"

StatoTaf stato_taf;
