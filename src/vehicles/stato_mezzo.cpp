/*
 * Defines the shared state, whose construction fills voci by calling voci_mezzi().
 */
#include "vehicles/stato_mezzo.h"

StatoMezzo stato_mezzo;
