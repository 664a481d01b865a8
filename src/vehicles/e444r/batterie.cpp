// The 24 V battery (charge, voltage under the loads, charging from the auxiliary converter, the
// contactor, the ammeter and the headlights) and the pantograph reservoir (the auxiliary
// compressor of the first raise, the feed from the main reservoirs, leak and relief valve, and the
// cylinders of the two pantographs and of the main circuit breaker's closing).
#include <cmath>

#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/comune/equipaggiamento_comune.h"

namespace e444r {

namespace {

// The loads the battery feeds alone (A).
double somma_carichi() {
  const StatoMezzo& m = stato_mezzo;
  const bool batterie = m.interruttore_batterie == 1;
  double a = 4;
  if (stato_mezzo.interruttore_primo_alzamento == 1) a += 30;
  if (batterie && (m.comando_chiusura_ir == 1 || stato_corsa.ir_chiuso == 1)) a += 3;
  if (batterie && m.interruttore_gs == 1) a += 1;
  if (batterie && m.interruttore_t1 == 1) a += 1;
  if (batterie && m.interruttore_t2 == 1) a += 1;
  if (batterie && m.comando_rec == 1) a += 1;
  if (m.interruttore_fari_bassi == 1) a += 2;
  if (m.interruttore_fari_alti == 1) a += 4;
  if (stato_linea.alimentazione_rs == 1) a += 2;
  const int32_t n = m.posizione_combinatore;
  a += n <= 45 ? n / 2.25 : (n - 45) / 1.25;
  return a;
}

}  // namespace

void calcola_batterie() {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  const double dt = stato_corsa.passo_tempo;

  m.ventilatori_in_moto = 0;
  if (stato_corsa.stadio_servizi_ausiliari >= 2) {
    m.ventilatori_in_moto = 1;
    e.tensione_batterie_obiettivo = 27;
    if (e.interruttore_bipolare == 1) m.carica_batterie += dt * 50 / 3.6 / m.capacita_batterie;
  } else if (e.interruttore_bipolare == 0) {
    e.tensione_batterie_obiettivo = 0;
  } else {
    e.corrente_carichi = somma_carichi();
    e.tensione_batterie_obiettivo =
        batteria_sotto_carico(m.carica_batterie, m.capacita_batterie, e.corrente_carichi, 3.6,
                              e.resistenza_carico, e.resistenza_interna_batterie);
  }
  m.carica_batterie = valore_massimo(0.0, valore_minimo(m.carica_batterie, 100.0));

  double& tensione = stato_suoni.tensione_batterie;
  if (segui_tensione_batterie(e.tensione_batterie_obiettivo)) {
    // The notch indicator and the display redraw.
    m.posizione_combinatore_precedente = m.posizione_combinatore - 1;
    e.passo_indebolimento_precedente = -1;
    e.codice_display_disegnato = -1;
    e.spia_vr_display_disegnata = -1;
  }

  double t;
  if (m.ventilatori_in_moto == 1) t = (100 - m.carica_batterie) / 2 + 8 - e.corrente_carichi / 10;
  else t = -tensione * valore_massimo(0.00001, e.corrente_carichi) / 24;
  if (e.interruttore_bipolare == 0) t = 0;
  avvicina_valore(m.corrente_batterie, t, 40 * dt);

  m.luce_fari = valore_massimo(0.2 * m.interruttore_fari_bassi, 0.8 * m.interruttore_fari_alti) *
                tensione / 24;
}

void calcola_compressore_pa() { compressore_pa_locomotiva(); }

}  // namespace e444r
