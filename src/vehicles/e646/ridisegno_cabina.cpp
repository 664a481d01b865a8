// The E.646's whole cab drawn at once: the view for the train's present place, every instrument's
// background put back and every needle and handle drawn without asking whether it moved, the
// lamps that changed, the controller drawn again, the cab's edge over the view.
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/mondo.h"
#include "line/punto_vista.h"
#include "line/tabelle_linea.h"
#include "platform/forms.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/stations/stazioni_vista.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/vista.h"
#include "vehicles/e646/e646.h"

namespace e646 {

void ridisegna_cabina_completa() {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  ControlliForm1& f = controlli_form1();
  platform::Surface& cabina = platform::form1().surface();

  ripristina_sfondo_orologio();
  // The places near the train first, so that the scenery matches a train just moved.
  comune::luoghi_e_panorama();
  disegna_spie_rs();
  // 100 is no lamp state: the controller is drawn again, and its background with it.
  e.spia_serie_disegnata = 100;
  aggiorna_spie_combinazione();
  disegna_base_roncola();
  comune::ripristina_sfondo(cabina, 0, m.posizione_tachimetro, {false, -63, -63});
  comune::ripristina_sfondo(cabina, 2, m.posizione_freno_continuo, {false, 0, -68});
  comune::ripristina_sfondo(cabina, 4, m.posizione_freno_moderabile, {false, 0, -43});
  constexpr comune::posa_sfondo finestra{false, -35, -45};
  comune::ripristina_sfondo(cabina, 7, m.posizione_voltmetro_linea, finestra);
  comune::ripristina_sfondo(cabina, 3, m.posizione_amperometro_linea, finestra);
  comune::ripristina_sfondo(cabina, 1, e.posizione_amperometro_ausiliari, finestra);
  comune::ripristina_sfondo(cabina, 5, m.posizione_voltmetro_batterie, finestra);
  comune::ripristina_sfondo(cabina, 6, m.posizione_amperometro_batterie, finestra);
  disegna_spie_interruttori();
  disegna_altri_comandi();
  disegna_spie_antislittante();

  stato_corsa.stato_galleria = 0;
  comune::disegna_vista_linea(schema_tipo_stazione, nullptr);
  disegna_aggancio_estensione_disegno();
  disegna_roncola();

  // The cab's edge over the view.
  comune::sagoma_sulla_vista_spostata();

  disegna_lancetta_tachimetro();
  disegna_freno_continuo();
  disegna_lancetta_voltmetro_linea();
  disegna_lancetta_amperometro();
  disegna_lancetta_amperometro_ausiliari();
  disegna_lancetta_voltmetro_batterie();
  disegna_lancetta_amperometro_batterie();
  disegna_freno_moderabile();
  disegna_lancetta_manometro_cilindri();
  disegna_lancetta_doppio_manometro();
  disegna_lancetta_manometro_serbatoi();
  disegna_leva_fischio();
  disegna_pulsanti_porte_rs();
  disegna_volantino_freno_mano();
  disegna_orologio();

  platform::form1().refresh();
  f.Picture2.refresh();
}

}  // namespace e646
