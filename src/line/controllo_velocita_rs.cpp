/*
 * Moves the permitted speed towards the ceiling of the shown code each frame and decides when
 * excess speed calls for an intervention. codice_rs_controllo keeps the code last reached, so
 * comparing it with the shown code tells a rise from a fall. Interventions pass from state 1 to
 * state 2, which p_riarmo_freno can clear.
 */
#include "line/codici_rs.h"

#include <algorithm>

#include "line/stato_linea.h"
#include "base/stato_corsa.h"

namespace {

// The speed ceiling of a code, m/s; 0 for the codes below 180.
double tetto_codice(int32_t codice) {
  switch (codice) {
    case 290: return stato_corsa.tetto_velocita_290;
    case 280: return stato_corsa.tetto_velocita_280;
    case 270: return stato_corsa.tetto_velocita_270;
    case 180: return stato_linea.tetto_velocita_180;
    default: return 0;
  }
}

}  // namespace

void mt_controllo_velocita_rs() {
  StatoLinea& l = stato_linea;
  const StatoCorsa& c = stato_corsa;
  const int32_t codice = l.codice_rs;
  const double v = c.velocita_treno;
  double& consentita = l.velocita_consentita_rs;
  int32_t& controllo = l.codice_rs_controllo;
  bool in_salita = false, oltre_tetto = false;

  if (c.tetto_velocita_290 <= 0) {
    consentita = 0;
  } else if (codice < 180) {
    // The permitted speed falls at 5 m/s per second, so 40 m/s takes 8 s. Only when it runs out
    // can an intervention be re-armed.
    consentita -= 5 * c.passo_tempo;
    if (consentita < 0) {
      consentita = 0;
      controllo = codice;
      if (l.intervento_velocita_rs == 1 && l.alimentazione_rs == 1) {
        l.intervento_velocita_rs = 2;
        l.spia_rs_riarmo_freno = 1;
      }
    }
  } else if (controllo < codice) {
    // A better code: the permitted speed rises to the new ceiling at 5 m/s per second.
    const double tetto = tetto_codice(codice);
    consentita += 5 * c.passo_tempo;
    if (consentita > tetto) {
      consentita = tetto;
      controllo = codice;
    }
    if (v > tetto) oltre_tetto = true;
  } else if (controllo > codice) {
    // A worse code: down to the new ceiling over the 1200 m after the change.
    const double tetto = controllo == 290 || controllo == 280 || controllo == 270 ? tetto_codice(controllo) : 0;
    const double nuovo = codice == 280 || codice == 270 || codice == 180 ? tetto_codice(codice) : 0;
    // The slope is 0.05 m/s per metre. From 55 to 40 m/s the old ceiling holds for 900 m, then the
    // value falls to 40 at 1200 m.
    consentita = std::min(tetto, nuovo + 0.05 * (1200 - c.posizione_treno + l.posizione_treno_cambio_codice_rs));
    if (consentita < nuovo) {
      consentita = nuovo;
      controllo = codice;
    }
  }
  // During a rise the train may exceed the permitted speed, but not the new ceiling.
  if (controllo < codice && !oltre_tetto) in_salita = true;

  if (l.alimentazione_rs != 1) return;
  const double tetto_180 = l.tetto_velocita_180;
  if (codice >= 180 || oltre_tetto) {
    if ((consentita >= tetto_180 || oltre_tetto) && (v > consentita || oltre_tetto)) {
      if (!in_salita) l.intervento_velocita_rs = 1;
    } else if (l.intervento_velocita_rs == 1) {
      l.intervento_velocita_rs = 2;
      l.spia_rs_riarmo_freno = 1;
    }
  }
  // This comes last, so a train still too fast returns to state 1 even if state 2 was set above.
  if (codice <= 180 && codice != -2 && v > std::max(consentita, tetto_180)) l.intervento_velocita_rs = 1;
}
