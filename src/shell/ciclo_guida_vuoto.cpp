#include "shell/ciclo_guida_vuoto.h"

#include "line/mondo.h"
#include "line/stabilizza.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "shell/form1_controlli.h"
#include "shell/menu.h"
#include "shell/orologio.h"
#include "shell/pausa.h"
#include "shell/punto_vista.h"
#include "shell/stato_corsa.h"
#include "shell/tasti.h"

void avvio_guida_vuoto() {
  StatoCorsa& s = stato_corsa;
  // No cab and no view to draw, so the waiting picture stays. The vehicle's key bindings are read,
  // the scenario state is rebuilt at the train's position as a vehicle does before its first
  // whole-cab drawing, and so is the current station; the tick is the time base and the run is
  // resumed.
  carica_tasti();
  scenario_stabilizza();
  stazione_vicina();
  calcola_punto_vista();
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
  controlli_form1().Picture2.refresh();
  copia_vista_seconda_finestra();
  platform::do_events();
}

void ciclo_guida_vuoto() {
  avvio_guida_vuoto();
  while (stato_corsa.fine_ciclo_guida != 1) fotogramma_guida_vuoto();
}
