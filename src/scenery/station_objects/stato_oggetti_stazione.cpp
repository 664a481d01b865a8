/*
 * Holds the one instance of the station object state that the pole walks fill and read.
 */
#include "scenery/station_objects/stato_oggetti_stazione.h"

StatoOggettiStazione stato_oggetti_stazione;
