// Stand-ins of the station furniture that is not built yet: it draws nothing.
#include "scenery/stations/stazioni_vista.h"
#include "sostituti.h"

void disegna_cartello_nome_stazione() { SOSTITUTO(); }
void disegna_tabelle_orientamento_stazione() { SOSTITUTO(); }
void disegna_fabbricato_viaggiatori(int32_t&, int32_t&, int32_t&) { SOSTITUTO(); }
