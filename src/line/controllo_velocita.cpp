#include "line/controllo_velocita.h"

void controllo_velocita() {}
double velocita_gg30() { return 10000; }
void v_rigoroso_Click() {}
void v_tollerante_Click() {}
void v_nessun_controllo_Click() {}
