// Stand-ins of the sound engine's routines that are not built yet.
#include "sostituti.h"
#include "sound/suoni.h"

void suoni_ripristina() { SOSTITUTO(); }
void suoni_fondo(int32_t, int32_t) { SOSTITUTO(); }
void suoni_stridio_rotaie() { SOSTITUTO(); }
// coupling sounds
void suono_aggancio_respingenti() { SOSTITUTO(); }
void suono_aggancio_automatico() { SOSTITUTO(); }
void suono_aggancio_maglia() { SOSTITUTO(); }

// The sounds of the cut of the train.
void suono_taglio_scarica() { SOSTITUTO(); }
void suono_taglio_maglia() { SOSTITUTO(); }
