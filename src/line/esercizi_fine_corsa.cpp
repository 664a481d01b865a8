// The scenario objects of the exercises that end a run with the locomotive left in a given state:
// each frame they hand over to the check of the vehicle of the run.
#include "line/oggetti_scenario.h"
#include "base/stato_corsa.h"
#include "vehicles/e444r/e444r.h"

void ogg_stazionamento() {
  if (stato_corsa.tipo_mezzo == "444R") e444r::controllo_stazionamento();
}

void ogg_cambio_banco() {
  if (stato_corsa.tipo_mezzo == "444R") e444r::controllo_cambio_banco();
}
