/*
 * Gives the state shared between platform-end and head-building drawing its single definition.
 */
#include "scenery/stations/stato_stazioni_vista.h"

StatoStazioniVista stato_stazioni_vista;
