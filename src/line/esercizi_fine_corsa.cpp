// The scenario objects of the exercises that end a run with the locomotive left in a given state:
// each frame they hand over to the check of the vehicle of the run.
#include "line/oggetti_scenario.h"
#include "base/stato_corsa.h"
#include "vehicles/mezzi.h"

void ogg_stazionamento() {
  const voci_mezzo* mezzo = voci_mezzo_attivo();
  if (mezzo != nullptr && mezzo->controllo_stazionamento != nullptr) mezzo->controllo_stazionamento();
}

void ogg_cambio_banco() {
  const voci_mezzo* mezzo = voci_mezzo_attivo();
  if (mezzo != nullptr && mezzo->controllo_cambio_banco != nullptr) mezzo->controllo_cambio_banco();
}
