// Stand-ins of the desk link's routines that are not built yet.
#include "desk/banco.h"
#include "sostituti.h"

void banco_apri_porta_seriale() { SOSTITUTO(); }
void banco_attiva_menu() { SOSTITUTO(); }
void banco_chiudi_porta_seriale() { SOSTITUTO(); }
void banco_taratura_comandi_progressivi() { SOSTITUTO(); }
