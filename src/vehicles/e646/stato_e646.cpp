/*
 * Defines the one E.646 state that the cab's drawing and lamp code share, starting from the field
 * defaults.
 */
#include "vehicles/e646/stato_e646.h"

StatoE646 stato_e646;
