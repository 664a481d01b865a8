/*
 * Gives the header's extern its single storage, starting from the default member values.
 */
#include "scenery/landscape/stato_paesaggio.h"

StatoPaesaggio stato_paesaggio;
