// Stand-ins of the routines of this vehicle that are not built yet: its start state and cab layout,
// cab pictures, sounds, desk card, equipment model, cab-signal lamps, cab drawing and input
// handlers. They change nothing, but for the notes below.
#include "sostituti.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

void banco_leggi_stato_iniziale() { SOSTITUTO(); }
void banco_leggi_ingressi() { SOSTITUTO(); }
void banco_scrivi_uscite() { SOSTITUTO(); }

}  // namespace e444r
