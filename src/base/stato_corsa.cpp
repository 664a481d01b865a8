/*
 * Holds the one run state object that other modules share.
 */
#include "base/stato_corsa.h"

StatoCorsa stato_corsa;
