/*
 * Runs the steps of a driving loop that do not depend on the cab: testing instruments for
 * movement, opening a frame, drawing its view and finishing the start of a run. What differs
 * between cabs comes in as function pointers. The two frame steps return false when the loop must
 * return, so a caller checks each result before going on.
 */
#include "vehicles/comune/fotogramma.h"

#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "line/informazioni.h"
#include "line/stabilizza.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/stations/stazioni_vista.h"
#include "shell/finestre.h"
#include "shell/pausa.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/attesa_pausa.h"
#include "vehicles/comune/ciclo_comune.h"
#include "vehicles/comune/strumenti.h"
#include "vehicles/comune/vista.h"
#include "vehicles/comune/orologio.h"
#include "vehicles/stato_mezzo.h"

namespace comune {

bool test_freno_continuo() {
  return mosso(stato_corsa.leva_freno_continuo, stato_mezzo.leva_freno_continuo_disegnata, 0.01);
}
bool test_freno_moderabile() {
  return mosso(stato_mezzo.leva_freno_moderabile, stato_mezzo.leva_freno_moderabile_disegnata, 0.01);
}
bool test_invertitore() {
  return mosso(stato_mezzo.leva_invertitore, stato_mezzo.leva_invertitore_disegnata, 0.002);
}
// Both needles share one dial, so either one moving is enough: a pipe gone from 5.000 to 4.990 bar
// counts even with the equalising reservoir still.
bool test_doppio_manometro() {
  return mosso(stato_mezzo.pressione_barilotto, stato_mezzo.pressione_barilotto_disegnata, 0.005) ||
         mosso(stato_corsa.pressione_condotta, stato_mezzo.pressione_condotta_disegnata, 0.005);
}
bool test_manometro_serbatoi() {
  return mosso(stato_corsa.pressione_serbatoi_principali,
               stato_mezzo.pressione_serbatoi_principali_disegnata, 0.001);
}
bool test_voltmetro_batterie() {
  return mosso(stato_suoni.tensione_batterie, stato_mezzo.tensione_batterie_disegnata, 0.01);
}

// The request is taken up before the wait, so a pause begins in the frame that finds it.
bool inizio_fotogramma(void (*giro)()) {
  if (stato_corsa.richiesta_pausa == -1) pausa_simulazione(1);
  if (!attesa_pausa(giro)) return false;
  disegna_sfondo();
  aggiorna_orologio();
  return true;
}

// The end of the loop is tested after the long drawing steps, so a run ended during them skips the
// last sound tick and the overlays.
bool vista_del_fotogramma(void (*suoni_aggiorna)()) {
  stato_corsa.stato_galleria = 0;
  disegna_vista_linea(schema_tipo_stazione, suoni_aggiorna);
  disegna_aggancio_estensione_disegno();
  if (stato_corsa.fine_ciclo_guida != 0) return false;
  if (suoni_aggiorna != nullptr) suoni_aggiorna();
  sopra_la_vista();
  return true;
}

// The tick is read after the drawing and the notes, so the time they take is not counted as
// running time. The three callbacks are called untested and must not be null.
void avvio_vista_e_tempo(void (*suoni_motori)(), void (*suoni_ripristina_mezzo)(), void (*prepara_partenza)()) {
  disegna_sfondo();
  scenario_stabilizza();
  disegna_una_volta();
  // What the load limited or passed over is told once, over the cab, before the run's time starts.
  mostra_note_caricamento();
  suoni_motori();
  stato_corsa.tick_precedente = static_cast<double>(platform::tick_count());
  continua_simulazione();
  suoni_ripristina_mezzo();
  prepara_partenza();
}

}  // namespace comune
