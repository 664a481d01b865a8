// Stand-ins of the routines of this vehicle that are not built yet: its start state and cab layout,
// cab pictures, sounds, desk card, equipment model, cab-signal lamps, cab drawing and input
// handlers. They change nothing, but for the notes below.
#include "sostituti.h"
#include "vehicles/e444r/e444r.h"

namespace e444r {

void ridisegna_cabina_completa() { SOSTITUTO(); }
void suoni_aggiorna() { SOSTITUTO(); }
void gestisci_input(evento_input, int16_t, int16_t, float, float) { SOSTITUTO(); }

void banco_leggi_stato_iniziale() { SOSTITUTO(); }
void banco_leggi_ingressi() { SOSTITUTO(); }
void banco_scrivi_uscite() { SOSTITUTO(); }

void suoni_eventi() { SOSTITUTO(); }

void disegna_altri_comandi() { SOSTITUTO(); }
void aggiorna_display() { SOSTITUTO(); }
void disegna_display() { SOSTITUTO(); }
void disegna_lancetta_tachimetro() { SOSTITUTO(); }
void disegna_lancetta_doppio_manometro() { SOSTITUTO(); }
void disegna_freno_continuo() { SOSTITUTO(); }
void disegna_freno_moderabile_finestra() { SOSTITUTO(); }
void disegna_freno_moderabile() { SOSTITUTO(); }
void disegna_leva_regolazione_avviamento() { SOSTITUTO(); }
void disegna_leva_combinazione() { SOSTITUTO(); }
void disegna_lancetta_amperometro() { SOSTITUTO(); }
void disegna_leva_indebolimento_campi() { SOSTITUTO(); }
void disegna_leva_comando_manuale() { SOSTITUTO(); }
void disegna_leva_invertitore() { SOSTITUTO(); }

}  // namespace e444r
