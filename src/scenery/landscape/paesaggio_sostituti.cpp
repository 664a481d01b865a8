// Stand-ins of the landscape's routines that are not built yet: they draw and change nothing.
#include "scenery/landscape/paesaggio.h"
#include "sostituti.h"

void disegna_immagine_aggiorna(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { SOSTITUTO(); }
void ferma_timer_aggancio_taglio() { SOSTITUTO(); }
void disegna_aggancio_estensione_disegno() { SOSTITUTO(); }
void disegna_immagine(int32_t&, int32_t&) { SOSTITUTO(); }
void disegna_aggancio(int32_t&, int32_t&) { SOSTITUTO(); }
void disegna_aggancio_pareti(int32_t&, int32_t&) { SOSTITUTO(); }
