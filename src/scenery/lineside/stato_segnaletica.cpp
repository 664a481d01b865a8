/*
 * Defines the one state object that the lineside drawers share.
 */
#include "scenery/lineside/stato_segnaletica.h"

StatoSegnaletica stato_segnaletica;
