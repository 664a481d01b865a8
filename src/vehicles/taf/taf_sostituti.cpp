// Stand-ins of the routines of this vehicle that are not built yet: they do nothing. The cab's
// pictures are left empty.
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/caricamento.h"
#include "platform/controls.h"
#include "sostituti.h"
#include "vehicles/sfondi_cabina.h"
#include "vehicles/taf/taf.h"

namespace taf {
// No picture of the unit yet, and none of a vehicle driven before: every item empty; the view at
// its place in the cab.
void carica_immagini_cabina() {
  SOSTITUTO();
  posiziona_finestra_esterna(stato_mezzo.posizione_finestra_esterna_x, 0);
  carica_immagini_generale();
  for (auto& elemento : controlli_form1().Picture13) elemento->move(0, 0, 0, 0);
}
void aggiorna_stato_rs(int32_t&) { SOSTITUTO(); }
void disegna_spie_rs() { SOSTITUTO(); }
void disegna_altri_comandi() { SOSTITUTO(); }
void disegna_lancetta_tachimetro() { SOSTITUTO(); }
void disegna_lancetta_chilonewton() { SOSTITUTO(); }
void disegna_freno_continuo() { SOSTITUTO(); }
void disegna_freno_moderabile() { SOSTITUTO(); }
void disegna_lancetta_amperometro() { SOSTITUTO(); }
void disegna_lancetta_doppio_manometro() { SOSTITUTO(); }
void disegna_lancetta_voltmetro_batterie() { SOSTITUTO(); }
void disegna_leva_invertitore() { SOSTITUTO(); }
void disegna_leva_coppia_automatica() { SOSTITUTO(); }
void disegna_leva_velocita() { SOSTITUTO(); }
void ridisegna_cabina_completa() { SOSTITUTO(); }
}  // namespace taf
