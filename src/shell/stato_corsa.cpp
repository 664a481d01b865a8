/*
 * Defines the one run state that the modules share.
 */
#include "shell/stato_corsa.h"

StatoCorsa stato_corsa;
