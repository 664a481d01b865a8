#include "vehicles/mezzi.h"

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "vehicles/e444r/e444r.h"
#include "vehicles/e646/e646.h"
#include "vehicles/taf/taf.h"
#include "vehicles/stato_mezzo.h"

std::array<voci_mezzo, 3> voci_mezzi() {
  return {voci_mezzo{e444r::ciclo_guida, e444r::ridisegna_cabina_completa, e444r::suoni_aggiorna,
                     e444r::gestisci_input},
          voci_mezzo{e646::ciclo_guida, e646::ridisegna_cabina_completa, e646::suoni_aggiorna,
                     e646::gestisci_input},
          voci_mezzo{taf::ciclo_guida, taf::ridisegna_cabina_completa, taf::suoni_aggiorna,
                     taf::gestisci_input}};
}

const voci_mezzo* voci_mezzo_di_tipo(const std::string& tipo) {
  if (tipo == "444R") return &stato_mezzo.voci[0];
  if (tipo == "646") return &stato_mezzo.voci[1];
  if (tipo == "TAF" || tipo == "642") return &stato_mezzo.voci[2];
  return nullptr;
}

const voci_mezzo* voci_mezzo_attivo() { return voci_mezzo_di_tipo(stato_corsa.tipo_mezzo); }

void collega_gestori_mezzi() {
  controlli_form2().Timer_444r_gs_ritardo_attivazione.on_timer =
      e444r::Timer_444r_gs_ritardo_attivazione_Timer;
}
