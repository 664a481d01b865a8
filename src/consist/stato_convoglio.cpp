/*
 * Holds the single shared consist state, zeroed on reset.
 */
#include "consist/stato_convoglio.h"

StatoConvoglio stato_convoglio;

// Member initialisers supply the values, so added fields reset too.
void StatoConvoglio::reset() { *this = StatoConvoglio{}; }
