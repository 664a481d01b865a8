// Stand-ins of the routines of the documents, the speed recorder and the saved runs that are not
// built yet.
#include "documents/documenti.h"
#include "sostituti.h"

void carica_scenario_salvato() { SOSTITUTO(); }
void carica_stato_simulazione() { SOSTITUTO(); }
