#include "shell/ciclo_guida_vuoto.h"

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

void ciclo_guida_vuoto() {
  StatoCorsa& s = stato_corsa;
  // Set-up: the vehicle's key bindings; no cab and no view to draw, so the waiting picture stays;
  // the tick is the time base and the run is resumed.
  carica_tasti();
  calcola_punto_vista();
  s.tick_precedente = static_cast<int32_t>(platform::tick_count());
  continua_simulazione();

  while (s.fine_ciclo_guida != 1) {
    azzera_stato_corsa();
    if (s.richiesta_pausa == -1) pausa_simulazione(1);
    if (s.pausa == -1) {
      // Paused: only yield, until resumed or asked back.
      platform::do_events();
      finestra_conferma_spostamento();
      continue;
    }
    aggiorna_orologio();
    limita_fotogrammi();
    calcola_punto_vista();
    controlli_form1().Picture2.refresh();
    copia_vista_seconda_finestra();
    platform::do_events();
  }
}
