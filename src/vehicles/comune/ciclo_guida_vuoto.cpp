#include "vehicles/comune/ciclo_guida_vuoto.h"

#include "consist/stato_convoglio.h"
#include "line/mondo.h"
#include "line/stato_linea.h"
#include "line/stabilizza.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/landscape/paesaggio.h"
#include "shell/finestre.h"
#include "base/form1_controlli.h"
#include "shell/menu.h"
#include "vehicles/comune/orologio.h"
#include "shell/pausa.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "vehicles/mezzi.h"

double posizione_di_partenza() {
  const record_scenario& sc = stato_linea.scenario;
  const record_stazione& prima = sc.stazioni[1];
  const double coda = stato_convoglio.lunghezza_treno + 20;
  double p = prima.tipo == 7 || prima.tipo == 8 ? coda : prima.fine - 116.0;
  if (coda > p) p = coda;
  if (sc.stato_iniziale.posizione_iniziale > p) p = sc.stato_iniziale.posizione_iniziale;
  return p;
}

void avvio_guida_vuoto() {
  StatoCorsa& s = stato_corsa;
  s.posizione_treno = posizione_di_partenza();
  // No cab to draw: the train is placed as a vehicle places it, the vehicle's key bindings are read, the scenario state is rebuilt at the
  // train's position as a vehicle does before its first whole-cab drawing, and so is the current
  // station; the view takes the place of the waiting picture; the tick is the time base and the run
  // is resumed.
  carica_tasti();
  scenario_stabilizza();
  stazione_vicina();
  calcola_punto_vista();
  disegna_una_volta();
  s.tick_precedente = static_cast<int32_t>(platform::tick_count());
  continua_simulazione();
}

void fotogramma_guida_vuoto() {
  StatoCorsa& s = stato_corsa;
  azzera_stato_corsa();
  if (s.richiesta_pausa == -1) pausa_simulazione(1);
  if (s.pausa == -1) {
    // Paused: only yield, asleep until an event or a timer, until resumed or asked back.
    platform::wait_for_events(100);
    finestra_conferma_spostamento();
    return;
  }
  aggiorna_orologio();
  mt_treno();
  oggetti_vari();
  limita_fotogrammi();
  calcola_punto_vista();
  // The view of the line: its track bed, the far mountains, then poles, wires, tunnels and
  // lineside objects (the stations' own drawings are not there yet). No tunnel is drawn yet.
  stato_corsa.stato_galleria = 0;
  disegna_m_t_r();
  disegna_montagne_lontane();
  disegna_paloni_oggetti();
  controlli_form1().Picture2.refresh();
  copia_vista_seconda_finestra();
  platform::do_events();
}

void ciclo_guida_vuoto() {
  avvio_guida_vuoto();
  while (stato_corsa.fine_ciclo_guida != 1) fotogramma_guida_vuoto();
}
