// The TAF's keys (also the 642's): a key pressed or released sets switches, momentary commands and
// the rates and targets of the levers and handles, which the next frame's control movement moves.
// The panel's push buttons answer only while the other-controls panel is shown, the door keys only
// with the batteries on; their releases act in any case.
#include <cmath>
#include <cstdint>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "vehicles/comune/comandi_comuni.h"
#include "vehicles/comune/tasti_comuni.h"
#include "vehicles/taf/comandi_tasti.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

using C = comando_tasto;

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

// A lever or handle run by its key towards `o` at `v` for as long as the key is held, from the
// key's own time.
void leva(double& velocita, double& obiettivo, tempo_comando& tempo, double v, double o) {
  cambia_velocita(velocita, v, tempo);
  obiettivo = o;
}

}  // namespace

void gestisci_tasto_premuto(int16_t& tasto, int16_t& maiuscole) {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  auto k = [&](C n) { return tasto_di_comando(static_cast<int>(n), tasto, maiuscole); };

  if (k(C::altri_comandi)) mostra_altri_comandi();
  if (pannello_visibile()) {
    if (k(C::bipolare)) inverti(t.taf_pulsante_pannello);
    if (k(C::primo_alzamento)) t.taf_pulsante_primo_alzamento = t.interruttore_primo_alzamento = 1;
    if (k(C::accensione)) t.taf_pulsante_accensione = 1;
    if (k(C::spegnimento)) t.taf_pulsante_spegnimento = 1;
  }
  tasti_momentanei_premuti(tasto, maiuscole);
  if (k(C::freno_continuo_frenatura))
    leva(t.velocita_leva_freno_continuo, t.leva_freno_continuo_obiettivo,
         t.tempo_leva_freno_continuo, -velocita_maniglie, -fine_corsa);
  if (k(C::freno_continuo_sfrenatura))
    leva(t.velocita_leva_freno_continuo, t.leva_freno_continuo_obiettivo,
         t.tempo_leva_freno_continuo, velocita_maniglie, fine_corsa);
  if (k(C::freno_moderabile_sfrenatura))
    cambia_velocita(t.velocita_freno_moderabile, -velocita_maniglie, t.tempo_freno_moderabile);
  if (k(C::freno_moderabile_frenatura))
    cambia_velocita(t.velocita_freno_moderabile, velocita_maniglie, t.tempo_freno_moderabile);
  tasti_ripetizione_segnali(tasto, maiuscole);
  if (k(C::ir_apertura)) m.comando_apertura_ir = 1;
  if (k(C::ir_chiusura)) m.comando_chiusura_ir = 1;
  if (k(C::interruttore_t1)) interruttore_banco(m.interruttore_t1);
  if (k(C::interruttore_t2)) interruttore_banco(m.interruttore_t2);
  if (k(C::interruttore_gs)) interruttore_banco(m.interruttore_gs);
  if (k(C::interruttore_cd)) interruttore_banco(m.interruttore_cd);
  if (k(C::interruttore_cc)) inverti(m.interruttore_cc);
  if (k(C::fari_anabbaglianti)) inverti(m.interruttore_fari_bassi);
  if (k(C::fari_abbaglianti)) inverti(m.interruttore_fari_alti);
  if (k(C::interruttore_test)) t.taf_interruttore_test = 1;
  if (k(C::freno_a_molla)) inverti(t.taf_interruttore_freno_a_molla);
  if (m.interruttore_batterie == 1) {
    // The doors open only on a standing train; the close keys only ask.
    const bool fermo = std::fabs(stato_corsa.velocita_treno) < 0.001;
    if (k(C::apertura_porte_sinistre)) {
      t.taf_tasto_apertura_porte_sx = 1;
      if (fermo) m.porte_sinistre_aperte = 1;
    }
    if (k(C::chiusura_porte_sinistre)) m.comando_chiusura_porte_sinistre = 1;
    if (k(C::apertura_porte_destre)) {
      t.taf_tasto_apertura_porte_dx = 1;
      if (fermo) m.porte_destre_aperte = 1;
    }
    if (k(C::chiusura_porte_destre)) m.comando_chiusura_porte_destre = 1;
  }
  if (k(C::invertitore_zero)) t.comando_invertitore = 0;
  if (k(C::invertitore_avanti)) t.comando_invertitore = 1;
  if (k(C::invertitore_indietro)) t.comando_invertitore = -1;
  if (k(C::coppia_manuale_su))
    leva(t.velocita_leva_coppia_manuale, t.leva_coppia_manuale_obiettivo,
         t.tempo_leva_coppia_manuale, velocita_leve_coppia, fine_corsa);
  if (k(C::coppia_manuale_giu))
    leva(t.velocita_leva_coppia_manuale, t.leva_coppia_manuale_obiettivo,
         t.tempo_leva_coppia_manuale, -velocita_leve_coppia, -fine_corsa);
  if (k(C::coppia_automatica_su))
    leva(t.velocita_leva_coppia_automatica, t.leva_coppia_automatica_obiettivo,
         t.tempo_leva_coppia_automatica, velocita_leve_coppia, fine_corsa);
  if (k(C::coppia_automatica_giu))
    leva(t.velocita_leva_coppia_automatica, t.leva_coppia_automatica_obiettivo,
         t.tempo_leva_coppia_automatica, -velocita_leve_coppia, -fine_corsa);
  if (k(C::leva_velocita_su))
    leva(t.velocita_leva_velocita, t.leva_velocita_obiettivo, t.tempo_leva_velocita,
         velocita_leva_velocita, fine_corsa);
  if (k(C::leva_velocita_giu))
    leva(t.velocita_leva_velocita, t.leva_velocita_obiettivo, t.tempo_leva_velocita,
         -velocita_leva_velocita, -fine_corsa);
  if (k(C::leva_velocita_a_meta))
    leva(t.velocita_leva_velocita, t.leva_velocita_obiettivo, t.tempo_leva_velocita,
         -velocita_leva_velocita, arresto_leva_velocita);
  if (k(C::pagina_monitor_1)) t.pagina_monitor_richiesta = 1;
  if (k(C::pagina_monitor_2)) t.pagina_monitor_richiesta = 2;
  if (k(C::pagina_monitor_3)) t.pagina_monitor_richiesta = 3;
}

void gestisci_tasto_rilasciato(int16_t& tasto, int16_t& /*maiuscole*/) {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  auto k = [&](C n) { return tasto_di_comando(static_cast<int>(n), tasto, maiuscole_rilascio); };
  if (k(C::interruttore_test)) t.taf_interruttore_test = 0;
  tasti_momentanei_rilasciati(tasto);
  if (k(C::freno_continuo_frenatura) || k(C::freno_continuo_sfrenatura))
    cambia_velocita(t.velocita_leva_freno_continuo, 0, t.tempo_leva_freno_continuo);
  if (k(C::freno_moderabile_sfrenatura) || k(C::freno_moderabile_frenatura))
    cambia_velocita(t.velocita_freno_moderabile, 0, t.tempo_freno_moderabile);
  if (k(C::apertura_porte_sinistre)) t.taf_tasto_apertura_porte_sx = 0;
  if (k(C::apertura_porte_destre)) t.taf_tasto_apertura_porte_dx = 0;
  if (k(C::chiusura_porte_sinistre)) m.comando_chiusura_porte_sinistre = 0;
  if (k(C::chiusura_porte_destre)) m.comando_chiusura_porte_destre = 0;
  if (k(C::coppia_manuale_su) || k(C::coppia_manuale_giu))
    cambia_velocita(t.velocita_leva_coppia_manuale, 0, t.tempo_leva_coppia_manuale);
  if (k(C::coppia_automatica_su) || k(C::coppia_automatica_giu))
    cambia_velocita(t.velocita_leva_coppia_automatica, 0, t.tempo_leva_coppia_automatica);
  if (k(C::leva_velocita_su) || k(C::leva_velocita_a_meta) || k(C::leva_velocita_giu))
    cambia_velocita(t.velocita_leva_velocita, 0, t.tempo_leva_velocita);
  if (k(C::primo_alzamento)) t.taf_pulsante_primo_alzamento = 0;
  if (k(C::accensione)) t.taf_pulsante_accensione = 0;
  if (k(C::spegnimento)) t.taf_pulsante_spegnimento = 0;
  if (k(C::ir_apertura)) m.comando_apertura_ir = 0;
  if (k(C::ir_chiusura)) m.comando_chiusura_ir = 0;
}

void gestisci_input(evento_input evento, int16_t codice, int16_t maiuscole, float x, float y) {
  smista_input({gestisci_tasto_premuto, gestisci_tasto_rilasciato, gestisci_mouse_premuto, gestisci_mouse_rilasciato},
               evento, codice, maiuscole, x, y);
}

}  // namespace taf
