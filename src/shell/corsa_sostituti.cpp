// Stand-ins of the shell's routines that are not built yet.
#include "shell/informazioni.h"
#include "sostituti.h"

void scrivi_informazioni() { SOSTITUTO(); }
void scrivi_informazioni_fermata_partenza() { SOSTITUTO(); }
void fine_scenario() { SOSTITUTO(); }
