// Stand-ins of the routines the driving loop calls that are not built yet: the cab's pictures and
// the drawing of the desk, its needles and its handles. The loop runs with them: the view of the
// line is drawn every frame, the cab is not.
#include "sostituti.h"
#include "vehicles/e646/e646.h"

namespace e646 {

void carica_immagini_cabina() { SOSTITUTO(); }

void ripristina_sfondo_orologio() { SOSTITUTO(); }
void disegna_orologio() { SOSTITUTO(); }
void disegna_base_roncola() { SOSTITUTO(); }
void disegna_roncola() { SOSTITUTO(); }
void disegna_spie_interruttori() { SOSTITUTO(); }
void disegna_altri_comandi() { SOSTITUTO(); }
void disegna_spie_antislittante() { SOSTITUTO(); }
void disegna_lancetta_tachimetro() { SOSTITUTO(); }
void disegna_freno_continuo() { SOSTITUTO(); }
void disegna_freno_moderabile() { SOSTITUTO(); }
void disegna_lancetta_voltmetro_linea() { SOSTITUTO(); }
void disegna_lancetta_amperometro() { SOSTITUTO(); }
void disegna_lancetta_amperometro_ausiliari() { SOSTITUTO(); }
void disegna_lancetta_voltmetro_batterie() { SOSTITUTO(); }
void disegna_lancetta_amperometro_batterie() { SOSTITUTO(); }
void disegna_lancetta_manometro_cilindri() { SOSTITUTO(); }
void disegna_lancetta_doppio_manometro() { SOSTITUTO(); }
void disegna_lancetta_manometro_serbatoi() { SOSTITUTO(); }
void disegna_leva_fischio() { SOSTITUTO(); }
void disegna_pulsanti_porte_rs() { SOSTITUTO(); }

}  // namespace e646
