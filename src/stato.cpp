/*
 * Returns the whole program to its starting state through one hand-kept list of calls, in which
 * each owner restores its own part and the platform's registries go first.
 */
#include "stato.h"

#include "base/form1_controlli.h"
#include "consist/controlli_configurazione.h"
#include "platform/application.h"
#include "base/testi.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "consist/stato_convoglio.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/stato_mezzo.h"
#include "scenery/core/stato_scenario_vista.h"
#include "sound/stato_suoni.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "desk/stato_banco.h"
#include "scenery/stations/stato_stazioni_vista.h"
#include "scenery/station_objects/stato_oggetti_stazione.h"

// A new owner of shared state must be added here by hand, or its values carry over past the reset.
// The recorder call follows the controls' resets because its state lives in a menu, which a later
// reset would put back to its design-time setting.
void azzera_stato() {
  platform::reset_registries();
  stato_corsa.reset();
  controlli_form1().reset();
  controlli_form2().reset();
  svuota_testi();
  stato_linea.reset();
  stato_convoglio.reset();
  controlli_configurazione().reset();
  stato_suoni.reset();
  vista.reset();
  stato_paesaggio.reset();
  stato_segnaletica.reset();
  stato_stazioni_vista.reset();
  stato_oggetti_stazione.reset();
  stato_mezzo.reset();
  stato_e444r.reset();
  stato_e646.reset();
  stato_taf.reset();
  stato_banco.reset();
  stato_documenti.reset();
  // The recorder stopped: whether it runs is its menu's state.
  zona_menu_nuova_registrazione();
}
