// The TAF's keys (also the 642's): a key pressed or released sets switches, momentary commands and
// the rates and targets of the levers and handles, which the next frame's control movement moves.
// The panel's push buttons answer only while the other-controls panel is shown, the door keys only
// with the batteries on; their releases act in any case.
#include <cmath>
#include <cstdint>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "vehicles/comune/tasti_comuni.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

// A key target that means: to the end stop; and the speed lever's stop at 0.4.
constexpr double fine_corsa = 1000000, arresto_leva_velocita = -123456;
// Rates: the brake handles in hundredths a second, the torque levers and the speed lever in travel
// a second.
constexpr double velocita_maniglie = 80, velocita_leve_coppia = 0.32, velocita_leva_velocita = 0.8;

bool pannello_visibile() { return controlli_form1().Picture_comandi.visible(); }

// A switch of the desk toggled; switching one on during the start-up holds it 20 s.
void interruttore_banco(int32_t& interruttore) {
  inverti(interruttore);
  StatoTaf& t = stato_taf;
  if (interruttore == 1 && t.avviamento_in_corso == 1) t.tempo_attesa_avviamento = 20;
}

void leva(double& velocita, double& obiettivo, double v, double o) {
  velocita = v;
  obiettivo = o;
}

}  // namespace

void gestisci_tasto_premuto(int16_t& tasto, int16_t& maiuscole) {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  auto k = [&](int n) { return tasto_di_comando(n, tasto, maiuscole); };

  if (k(43)) mostra_altri_comandi();
  if (pannello_visibile()) {
    if (k(44)) inverti(t.taf_pulsante_pannello);
    if (k(45)) t.taf_pulsante_primo_alzamento = t.interruttore_primo_alzamento = 1;
    if (k(74)) t.taf_pulsante_accensione = 1;
    if (k(75)) t.taf_pulsante_spegnimento = 1;
  }
  tasti_momentanei_premuti(tasto, maiuscole);
  if (k(23)) leva(t.velocita_leva_freno_continuo, t.leva_freno_continuo_obiettivo, -velocita_maniglie, -fine_corsa);
  if (k(24)) leva(t.velocita_leva_freno_continuo, t.leva_freno_continuo_obiettivo, velocita_maniglie, fine_corsa);
  if (k(25)) t.velocita_freno_moderabile = -velocita_maniglie;
  if (k(26)) t.velocita_freno_moderabile = velocita_maniglie;
  tasti_ripetizione_segnali(tasto, maiuscole);
  if (k(39)) m.comando_apertura_ir = 1;
  if (k(40)) m.comando_chiusura_ir = 1;
  if (k(34)) interruttore_banco(m.interruttore_t1);
  if (k(35)) interruttore_banco(m.interruttore_t2);
  if (k(36)) interruttore_banco(m.interruttore_gs);
  if (k(37)) interruttore_banco(m.interruttore_cd);
  if (k(49)) inverti(m.interruttore_cc);
  if (k(41)) inverti(m.interruttore_fari_bassi);
  if (k(42)) inverti(m.interruttore_fari_alti);
  if (k(50)) t.taf_interruttore_test = 1;
  if (k(46)) inverti(t.taf_interruttore_freno_a_molla);
  if (m.interruttore_batterie == 1) {
    // The doors open only on a standing train; the close keys only ask.
    const bool fermo = std::fabs(stato_corsa.velocita_treno) < 0.001;
    if (k(70)) {
      t.taf_tasto_apertura_porte_sx = 1;
      if (fermo) m.porte_sinistre_aperte = 1;
    }
    if (k(72)) m.comando_chiusura_porte_sinistre = 1;
    if (k(71)) {
      t.taf_tasto_apertura_porte_dx = 1;
      if (fermo) m.porte_destre_aperte = 1;
    }
    if (k(73)) m.comando_chiusura_porte_destre = 1;
  }
  if (k(20)) t.comando_invertitore = 0;
  if (k(21)) t.comando_invertitore = 1;
  if (k(22)) t.comando_invertitore = -1;
  if (k(63)) leva(t.velocita_leva_coppia_manuale, t.leva_coppia_manuale_obiettivo, velocita_leve_coppia, fine_corsa);
  if (k(62)) leva(t.velocita_leva_coppia_manuale, t.leva_coppia_manuale_obiettivo, -velocita_leve_coppia, -fine_corsa);
  if (k(64))
    leva(t.velocita_leva_coppia_automatica, t.leva_coppia_automatica_obiettivo, velocita_leve_coppia, fine_corsa);
  if (k(61))
    leva(t.velocita_leva_coppia_automatica, t.leva_coppia_automatica_obiettivo, -velocita_leve_coppia, -fine_corsa);
  if (k(65)) leva(t.velocita_leva_velocita, t.leva_velocita_obiettivo, velocita_leva_velocita, fine_corsa);
  if (k(66)) leva(t.velocita_leva_velocita, t.leva_velocita_obiettivo, -velocita_leva_velocita, -fine_corsa);
  if (k(60)) leva(t.velocita_leva_velocita, t.leva_velocita_obiettivo, -velocita_leva_velocita, arresto_leva_velocita);
  if (k(76)) t.pagina_monitor_richiesta = 1;
  if (k(77)) t.pagina_monitor_richiesta = 2;
  if (k(78)) t.pagina_monitor_richiesta = 3;
}

void gestisci_tasto_rilasciato(int16_t& tasto, int16_t& /*maiuscole*/) {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  auto k = [&](int n) { return tasto_di_comando(n, tasto, maiuscole_rilascio); };
  if (k(50)) t.taf_interruttore_test = 0;
  tasti_momentanei_rilasciati(tasto);
  if (k(23) || k(24)) t.velocita_leva_freno_continuo = 0;
  if (k(25) || k(26)) t.velocita_freno_moderabile = 0;
  if (k(70)) t.taf_tasto_apertura_porte_sx = 0;
  if (k(71)) t.taf_tasto_apertura_porte_dx = 0;
  if (k(72)) m.comando_chiusura_porte_sinistre = 0;
  if (k(73)) m.comando_chiusura_porte_destre = 0;
  if (k(63) || k(62)) t.velocita_leva_coppia_manuale = 0;
  if (k(64) || k(61)) t.velocita_leva_coppia_automatica = 0;
  if (k(65) || k(60) || k(66)) t.velocita_leva_velocita = 0;
  if (k(45)) t.taf_pulsante_primo_alzamento = 0;
  if (k(74)) t.taf_pulsante_accensione = 0;
  if (k(75)) t.taf_pulsante_spegnimento = 0;
  if (k(39)) m.comando_apertura_ir = 0;
  if (k(40)) m.comando_chiusura_ir = 0;
}

void gestisci_input(evento_input evento, int16_t codice, int16_t maiuscole, float x, float y) {
  switch (evento) {
    case evento_input::tasto_premuto:
      gestisci_tasto_premuto(codice, maiuscole);
      break;
    case evento_input::tasto_rilasciato:
      gestisci_tasto_rilasciato(codice, maiuscole);
      break;
    case evento_input::mouse_premuto:
      gestisci_mouse_premuto(codice, maiuscole, x, y);
      break;
    case evento_input::mouse_rilasciato:
      gestisci_mouse_rilasciato(codice, maiuscole, x, y);
      break;
  }
}

}  // namespace taf
