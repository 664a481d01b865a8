/*
 * Runs the shared stretches of a driving loop, reaching what differs between vehicles through the
 * function pointers in passi_ciclo, which are called without a null test. completa_avvio goes once
 * before the loop; the others serve the frames, and fine_fotogramma closes each one and tells the
 * loop whether to go on.
 */
#include "vehicles/comune/ciclo_comune.h"

#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "documents/documenti.h"
#include "line/informazioni.h"
#include "line/mondo.h"
#include "line/oggetti_scenario.h"
#include "line/punto_vista.h"
#include "line/stabilizza.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "scenery/landscape/paesaggio.h"
#include "shell/finestre.h"
#include "shell/pausa.h"
#include "vehicles/comune/fotogramma.h"
#include "vehicles/comune/vista.h"
#include "vehicles/comune/controlli_guida.h"
#include "vehicles/stato_mezzo.h"

namespace comune {

void completa_avvio(const passi_ciclo& passi) {
  StatoCorsa& s = stato_corsa;
  passi.stabilizza_mezzo();
  calcola_punto_vista();
  passi.aggiorna_alimentazione_linea(0);
  // Restored after the settling and the line supply, so that neither overwrites what the saved run
  // brings back.
  if (s.richiesta_scenario_salvato == -1) carica_stato_simulazione();
  if (passi.carica_colori_cabina() != 0) errore_fatale_file("  1526", passi.percorso_colori_cabina());
  avvio_vista_e_tempo(passi.suoni_motori, passi.suoni_ripristina_mezzo, passi.prepara_partenza);
}

void controlli_e_chiave_rs(const passi_ciclo& passi) {
  controllo_rec_spento();
  controllo_sovraccarica_condotta();
  passi.suoni_aggiorna();
  passi.suoni_eventi();
  cambio_chiave_rs(passi.aggiorna_stato_rs, passi.disegna_spie_rs);
}

void moto_treno(const passi_ciclo& passi) {
  oggetti_vari();
  passi.calcola_moto_treno();
  ogg_ostacolo();
  passi.calcola_serbatoi_principali();
  calcola_punto_vista();
  passi.calcola_temperatura_reostato();
}

void sopra_la_vista() {
  disegna_arco();
  copia_seconda_finestra();
  sovrapponi_sagoma_cabina();
  scrivi_informazioni_fermata_partenza();
  scrivi_informazioni();
}

void controllo_corrente_scenario(double& tempo, bool (*oltre_divieto)(double divieto)) {
  StatoCorsa& c = stato_corsa;
  tempo += c.passo_tempo;
  if (!(tempo > 1)) return;
  // The remainder is kept, so the checks do not drift: 0.9 plus a step of 0.2 gives 1.1, one
  // check, and 0.1 carried on.
  tempo -= 1;
  const auto& iniziale = stato_linea.scenario.stato_iniziale;
  const double corrente = stato_mezzo.corrente_linea;
  // A limit of 0 means none. With 500, a current of 550 costs the point only, while 610 also opens
  // the breaker.
  if (iniziale.limite_corrente > 0) {
    if (corrente > iniziale.limite_corrente) c.penalita_conduzione += 1;
    if (corrente > 1.2 * iniziale.limite_corrente) c.ir_chiuso = 0;
  }
  // With no ban, `oltre_divieto` is not called.
  if (iniziale.divieto_tacche_alte > 0 && oltre_divieto(iniziale.divieto_tacche_alte)) {
    c.penalita_conduzione += 100;
    c.ir_chiuso = 0;
  }
}

bool fine_fotogramma() {
  StatoMezzo& m = stato_mezzo;
  // Counts 0 to 24 and round again; the flag is 1 just in the frame where the count returns to 0.
  m.fotogrammi_allineamento = (m.fotogrammi_allineamento + 1) % 25;
  m.fotogramma_allineamento = m.fotogrammi_allineamento == 0 ? 1 : 0;
  ControlliForm1& f = controlli_form1();
  if (f.Picture_comandi.visible()) f.Picture_comandi.refresh();
  platform::form1().refresh();
  f.Picture2.refresh();
  platform::do_events();
  // Read after the yield, so a request to leave raised by an event handled there ends the loop in
  // this same frame.
  return stato_corsa.fine_ciclo_guida == 0;
}

}  // namespace comune
