#include "stato.h"

#include "consist/controlli_configurazione.h"
#include "line/ingressi_caricamento.h"
#include "line/ingressi_mondo.h"
#include "platform/application.h"
#include "scenery/core/ingressi_vista.h"
#include "shell/sostituti.h"

void azzera_stato() {
  platform::reset_registries();
  stato_corsa.reset();
  stato_linea.reset();
  stato_mondo.reset();
  stato_convoglio.reset();
  stato_suoni.reset();
  vista.reset();
  controlli_configurazione().reset();
  ingressi_provvisori.reset();
  azzera_vicini();
  ingresso_linea::azzera_sostituti();
  stato_documenti.reset();
  stato_mezzo.reset();
  eventi_veicolo().clear();
}
