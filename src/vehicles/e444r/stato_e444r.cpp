/*
 * Defines the single stato_e444r, which starts with the header's default member values.
 */
#include "vehicles/e444r/stato_e444r.h"

StatoE444r stato_e444r;
