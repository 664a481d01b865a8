// The E.646's 24 V battery (its loads, the charge from the line once the fans run, the discharge
// through an internal resistance that grows as it empties, the voltages, the contactor with its
// 2 V hysteresis, the ammeter, the headlights) and the current of the line-fed auxiliaries with the
// starting surge of the fans and compressors.
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "vehicles/e646/e646.h"
#include "vehicles/comune/equipaggiamento_comune.h"

namespace e646 {

namespace {

// The battery's loads (A): the first raise always, the desk's circuits with the CC switch on, the
// line contactors of the notch, the headlights and the cab-signal repeater.
double carichi() {
  const StatoE646& e = stato_e646;
  const StatoMezzo& m = stato_mezzo;
  const int32_t tacca = m.posizione_combinatore;
  double a = 2;
  if (stato_mezzo.interruttore_primo_alzamento == 1) a += 30;
  if (m.interruttore_cc > 0) {
    if (m.comando_chiusura_ir == 1 || stato_corsa.ir_chiuso == 1) a += 3;
    a += e.e646_pulsante_v == 1 ? 1 : 0;
    a += m.interruttore_t1 == 1 ? 1 : 0;
    a += m.interruttore_t2 == 1 ? 1 : 0;
    a += m.comando_rec == 1 ? 1 : 0;
    if (tacca > 0) a += 2;
    if (e.e646_combinazione_richiesta == e.e646_combinazione && stato_corsa.ir_chiuso == 1) {
      if (tacca >= 53) a += 38 * rampa(53, 60, tacca);
      else if (tacca >= 44) a += 38 * rampa(44, 52, tacca);
      else if (tacca >= 33) a += 38 * rampa(33, 43, tacca);
      else if (tacca >= 2) a += 38 * rampa(1, 32, tacca);
    }
  }
  if (m.interruttore_fari_bassi == 1) a += 2;
  if (m.interruttore_fari_alti == 1) a += 4;
  if (stato_linea.alimentazione_rs == 1) a += 2;
  return a;
}

}  // namespace

void calcola_batterie() {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  const double dt = stato_corsa.passo_tempo;
  double& tensione = stato_suoni.tensione_batterie;

  // The fans and the charger start after 3 s of line supply with the V button on (simulated time:
  // a pause or midnight changes nothing).
  m.ventilatori_in_moto = 0;
  if (e.e646_pulsante_v == 1 && e.ausiliari_alimentati == 1) {
    e.tempo_alimentazione_ventilatori += dt;
    if (e.tempo_alimentazione_ventilatori > 3) m.ventilatori_in_moto = 1;
  } else {
    e.tempo_alimentazione_ventilatori = 0;
  }

  e.carico_batterie = carichi();
  if (m.ventilatori_in_moto == 1) {
    e.tensione_batterie_obiettivo = 27;
    if (e.interruttore_bipolare == 1) m.carica_batterie += dt * 50 / 3.6 / m.capacita_batterie;
  } else if (e.interruttore_bipolare == 0) {
    e.tensione_batterie_obiettivo = 0;
  } else {
    e.tensione_batterie_obiettivo = batteria_sotto_carico(m.carica_batterie, m.capacita_batterie, e.carico_batterie,
                                                          3.6, e.resistenza_carico, e.resistenza_interna);
  }
  m.carica_batterie = valore_massimo(0.0, valore_minimo(m.carica_batterie, 100.0));

  segui_tensione_batterie(e.tensione_batterie_obiettivo);

  if (e.interruttore_bipolare == 0) e.corrente_batterie_obiettivo = 0;
  else if (m.ventilatori_in_moto == 1)
    e.corrente_batterie_obiettivo = (100 - m.carica_batterie) / 5 + 4 - e.carico_batterie / 10;
  else e.corrente_batterie_obiettivo = -tensione * valore_massimo(0.00001, e.carico_batterie) / 24;
  avvicina_valore(m.corrente_batterie, e.corrente_batterie_obiettivo, 40 * dt);

  m.luce_fari = valore_massimo(0.2 * m.interruttore_fari_bassi, 0.8 * m.interruttore_fari_alti) * tensione / 24;
}

void calcola_corrente_ausiliari() {
  StatoE646& e = stato_e646;
  const StatoMezzo& m = stato_mezzo;
  const double dt = stato_corsa.passo_tempo;
  const bool alimentati = e.ausiliari_alimentati == 1;
  const bool ventilatori = e.e646_pulsante_v == 1 && alimentati;

  e.corrente_ausiliari_obiettivo = 0;
  if (alimentati) {
    if (e.e646_pulsante_s == 1) e.corrente_ausiliari_obiettivo += 3;
    if (e.e646_pulsante_v == 1) e.corrente_ausiliari_obiettivo += 9 + (1 - e.avviamento_ventilatori) * 35.5;
    if (m.compressore1_in_moto == 1) e.corrente_ausiliari_obiettivo += 4.5 + (1 - e.avviamento_compressore1) * 25.5;
    if (m.compressore2_in_moto == 1) e.corrente_ausiliari_obiettivo += 4.5 + (1 - e.avviamento_compressore2) * 25.5;
  }
  const auto avvia = [dt](double& fattore, bool acceso) {
    fattore = valore_massimo(0.0, valore_minimo(1.0, fattore + (acceso ? 0.3 : -0.3) * dt));
  };
  avvia(e.avviamento_ventilatori, ventilatori);
  avvia(e.avviamento_compressore1, m.compressore1_in_moto == 1);
  avvia(e.avviamento_compressore2, m.compressore2_in_moto == 1);
  avvicina_valore(e.corrente_ausiliari, e.corrente_ausiliari_obiettivo, 30 * dt);
}

}  // namespace e646
