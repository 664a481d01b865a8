// The TAF's 24 V battery (its charge, the voltmeter's and the battery circuits' voltage, the
// automatic battery contactor, the headlights' light) and the current of the auxiliary services.
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

// The charge per cent moves by (current-like term) x time / this / the capacity.
constexpr double divisore_carica = 8;
// The battery circuits' voltage with the auxiliary services charging the battery (V).
constexpr double tensione_carica = 27;

// The loads on the battery (A): a base load, the desk's circuits behind switch CC, the headlights
// and the cab-signal equipment.
double carico() {
  const StatoMezzo& m = stato_mezzo;
  double a = 10;
  if (m.interruttore_cc > 0) {
    if (m.chiave_banco == 1) a += 10;
    if (stato_taf.tempo_compressore_ausiliario != 0) a += 30;
    if (m.comando_chiusura_ir == 1 || stato_corsa.ir_chiuso == 1) a += 3;
    for (int32_t interruttore : {m.interruttore_gs, m.interruttore_t1, m.interruttore_t2, m.comando_rec})
      if (interruttore == 1) a += 1;
  }
  if (m.interruttore_fari_bassi == 1) a += 2;
  if (m.interruttore_fari_alti == 1) a += 4;
  if (stato_linea.alimentazione_rs == 1) a += 2;
  return a;
}

}  // namespace

void calcola_batterie() {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  const double dt = stato_corsa.passo_tempo;

  t.carico_batterie = carico();
  if (stato_corsa.stadio_servizi_ausiliari >= 2) {
    // The auxiliary services feed the battery circuits and, with the unit on, charge the battery.
    t.tensione_obiettivo_batterie = tensione_carica;
    if (t.interruttore_bipolare == 1) m.carica_batterie += dt * 50 / divisore_carica / m.capacita_batterie;
  } else if (t.interruttore_bipolare == 0) {
    t.tensione_obiettivo_batterie = 0;
  } else {
    t.tensione_obiettivo_batterie = batteria_sotto_carico(m.carica_batterie, m.capacita_batterie, t.carico_batterie,
                                                          divisore_carica, t.resistenza_carico,
                                                          t.resistenza_interna_batterie);
  }
  m.carica_batterie = valore_massimo(0.0, valore_minimo(100.0, m.carica_batterie));

  double& tensione = stato_suoni.tensione_batterie;
  avvicina_valore(tensione, t.tensione_obiettivo_batterie, 20 * dt);
  avvicina_valore(m.tensione_circuito_batterie, t.tensione_obiettivo_batterie, 50 * dt);
  if (t.tensione_obiettivo_batterie == 0) m.tensione_circuito_batterie = 0;
  if (tensione == 0 && m.tensione_batterie_disegnata != 0) m.tensione_batterie_disegnata = 1;

  // The contactor: open below the threshold (the unit switched off with it) or without switch CC,
  // closed again 2 V above the threshold with CC on; the desk key off always opens it.
  int32_t& contattore = m.interruttore_batterie;
  m.interruttore_batterie_precedente = contattore;
  if (contattore == 1) {
    if (tensione < m.soglia_batterie) {
      contattore = 0;
      t.interruttore_bipolare = 0;
    }
    if (m.interruttore_cc == 0) contattore = 0;
  } else if (tensione > m.soglia_batterie + 2 && m.interruttore_cc == 1) {
    contattore = 1;
  }
  if (m.chiave_banco == 0) contattore = 0;

  m.luce_fari = valore_massimo(0.2 * m.interruttore_fari_bassi, 0.8 * m.interruttore_fari_alti) * tensione / 24;
}

void calcola_corrente_ausiliari() {
  const StatoMezzo& m = stato_mezzo;
  double& corrente = stato_taf.corrente_ausiliari;
  if (stato_corsa.stadio_servizi_ausiliari < 2) {
    corrente = 0;
    return;
  }
  corrente = m.compressore1_in_moto == 1 ? 25 : 20;
  if (m.compressore2_in_moto == 1) corrente += 5;
}

}  // namespace taf
