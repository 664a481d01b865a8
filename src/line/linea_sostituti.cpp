// Stand-ins of the rules of the line that are not built yet: they change nothing.
#include "line/mondo.h"
#include "line/oggetti_scenario.h"
#include "sostituti.h"

// Used by the E.444R's whole-cab redraw
void stazione_vicina_2000() { SOSTITUTO(); }
