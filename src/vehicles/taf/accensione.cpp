// Switching the TAF unit on and off, once a frame: the two push buttons of the other-controls panel
// (each held for 0.9 s), the start-up sequence with its countdown and the waits that hold it, the
// main breaker with the conditions under which it closes and what opens it, the bogies enabled
// again when it closes, the auxiliary services' stages, the compressors asked for with the desk key
// and the timing of the monitor's start-up display.
// The holds are measured on a monotonic clock: a button held across midnight is not taken as held.
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "vehicles/comune/servizi_ausiliari.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

// How long a push button and the breaker's closing command must be held (s).
constexpr double tenuta_pulsanti = 0.9, tenuta_chiusura_ir = 1.5;
// A torque lever at rest stands below this.
constexpr double leva_a_riposo = 0.033;
// The waits that hold the start-up (s).
constexpr double attesa_comando = 20, attesa_chiave = 30;

// Whether more than `durata` seconds have passed from `da` to `ora`, on the monotonic clock: its
// readings come in whole milliseconds, so a difference that only rounding puts above them is not.
bool trascorso_oltre(double da, double ora, double durata) { return ora - da > durata + 1e-6; }

int32_t pantografi_comandati() { return stato_mezzo.interruttore_t1 + 2 * stato_mezzo.interruttore_t2; }

// The line is ready unless both pantograph switches are on while one pantograph is not yet up,
// or neither pantograph has 2300 V.
bool linea_pronta() {
  const StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  if (m.interruttore_t1 == 1 && m.interruttore_t2 == 1 && (c.pantografo1_alzato == 0 || c.pantografo2_alzato == 0))
    return false;
  return stato_linea.tensione_pantografo >= 2300 || stato_taf.tensione_linea_pantografo2 >= 2300;
}

// The push buttons: switching on with the panel's bipolar switch on; switching off with the desk
// key out and no start-up running.
void pulsanti(double ora) {
  StatoTaf& t = stato_taf;
  const StatoMezzo& m = stato_mezzo;
  const bool tenuto = trascorso_oltre(t.istante_pulsanti_liberi, ora, tenuta_pulsanti);
  if (t.interruttore_bipolare == 0 && t.taf_pulsante_pannello == 1 && t.taf_pulsante_accensione == 1 && tenuto) {
    t.corrente_impostata = 600;
    t.velocita_impostata = 0;
    t.avviamento_in_corso = 1;
    t.tempo_attesa_avviamento = 0;
    t.tempo_accensione = t.tempo_accensione_oltre = 0;
    t.tempo_avviamento = 13;
    if (m.chiave_banco == 1) t.tempo_avviamento = m.interruttore_t1 == 1 || m.interruttore_t2 == 1 ? 87 : 57;
    t.interruttore_bipolare = 1;
  }
  if (t.interruttore_bipolare == 1 && t.taf_pulsante_spegnimento == 1 && tenuto && m.chiave_banco == 0 &&
      t.avviamento_in_corso == 0)
    t.interruttore_bipolare = 0;
  if (t.taf_pulsante_accensione == 0 && t.taf_pulsante_spegnimento == 0) t.istante_pulsanti_liberi = ora;
  if (t.avviamento_in_corso == 1 && t.taf_pulsante_spegnimento == 1) t.tempo_attesa_avviamento = attesa_comando;
  if (stato_corsa.stadio_servizi_ausiliari < 2 && t.taf_pulsante_pannello == 0) t.interruttore_bipolare = 0;
}

// The breaker closes after its command is held 1.5 s, with the line ready, enough air, batteries
// and desk key on, reverser in neutral, both torque levers at rest, GS off and no start-up running;
// the command alone, under the same conditions, enables the bogies again.
void chiusura_interruttore(double ora) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const bool aria = c.pressione_serbatoi_principali > 4.0 || m.pressione_serbatoio_pantografo > 4.0;
  if (m.comando_chiusura_ir == 1 && aria && m.interruttore_batterie == 1 && m.chiave_banco == 1 &&
      t.avviamento_in_corso == 0 && m.invertitore == 0 && t.leva_coppia_manuale < leva_a_riposo &&
      t.leva_coppia_automatica < leva_a_riposo) {
    if (t.guasto_carrello_1 == 1) t.carrello_1_abilitato = 1;
    if (t.guasto_carrello_2 == 1) t.carrello_2_abilitato = 1;
    if (t.esclusione_motori_scenario == 1) t.carrello_1_abilitato = 0;
    if (t.esclusione_motori_scenario == 2) t.carrello_2_abilitato = 0;
    m.tempi_assi[3] = m.tempi_assi[4] = 0;
    if (linea_pronta() && trascorso_oltre(t.istante_comando_ir_libero, ora, tenuta_chiusura_ir) && m.interruttore_gs == 0) {
      c.ir_chiuso = 1;
      t.taf_stato_accensione = pantografi_comandati();
    }
  }
  if (m.comando_chiusura_ir == 0) t.istante_comando_ir_libero = ora;
  if (t.avviamento_in_corso == 1 && m.comando_chiusura_ir == 1) t.tempo_attesa_avviamento = attesa_comando;
}

// The breaker opens on a change of the pantograph switches, its command, the batteries off or a
// pantograph switched on under 1900 V; a new 10-s start-up follows (or, while one runs, a wait).
void apertura_interruttore() {
  StatoTaf& t = stato_taf;
  const StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  if (c.ir_chiuso != 1) return;
  const bool apre = t.taf_stato_accensione != pantografi_comandati() || m.comando_apertura_ir == 1 ||
                    m.interruttore_batterie == 0 ||
                    (m.interruttore_t1 == 1 && stato_linea.tensione_pantografo < 1900) ||
                    (m.interruttore_t2 == 1 && t.tensione_linea_pantografo2 < 1900);
  if (!apre) return;
  c.ir_chiuso = 0;
  if (t.avviamento_in_corso == 1)
    t.tempo_attesa_avviamento = attesa_comando;
  else
    t.tempo_avviamento = 10;
}

// The start-up's countdown, standing still while a wait runs.
void conto_alla_rovescia() {
  StatoTaf& t = stato_taf;
  const double dt = stato_corsa.passo_tempo;
  if (t.tempo_attesa_avviamento > 0) {
    t.tempo_attesa_avviamento -= dt;
  } else if (t.tempo_avviamento > 0) {
    t.tempo_avviamento -= dt;
    t.avviamento_in_corso = t.tempo_avviamento > 0 ? 1 : 0;
  }
}

// The desk key turned (as against its lamp as last drawn): the compressors asked for when it goes
// in; with the batteries on, a new 14-s start-up, held 30 s when one was running.
void chiave_banco() {
  StatoTaf& t = stato_taf;
  const StatoMezzo& m = stato_mezzo;
  if (m.chiave_banco == m.chiave_banco_disegnato || m.chiave_banco_disegnato == -1) return;
  if (m.chiave_banco == 1) t.richiesta_compressore = 1;
  if (m.interruttore_batterie == 1) {
    t.tempo_avviamento = 14;
    if (t.avviamento_in_corso == 1) t.tempo_attesa_avviamento = attesa_chiave;
  }
}

// The monitor's start-up display: the time since switching on, and a second clock that runs with
// the desk key in after 13 s, held back early in a start-up.
void tempi_monitor() {
  StatoTaf& t = stato_taf;
  const StatoMezzo& m = stato_mezzo;
  const double dt = stato_corsa.passo_tempo;
  t.tempo_accensione += dt;
  if (m.chiave_banco == 1 && t.tempo_accensione > 13) t.tempo_accensione_oltre += dt;
  if (t.tempo_accensione < 12 && m.chiave_banco == 1 && t.avviamento_in_corso == 1) {
    if (m.interruttore_t1 == 1 || m.interruttore_t2 == 1)
      t.tempo_accensione_oltre = -35;
    else
      t.tempo_accensione_oltre = valore_minimo(t.tempo_accensione_oltre, -20.0);
  }
}

}  // namespace

void aggiorna_accensione_spegnimento() {
  const double ora = platform::monotonic_seconds();
  pulsanti(ora);
  chiusura_interruttore(ora);
  apertura_interruttore();
  stadi_servizi_ausiliari(stato_mezzo.interruttore_gs == 1 && stato_corsa.ir_chiuso == 1);
  conto_alla_rovescia();
  chiave_banco();
  tempi_monitor();
}

}  // namespace taf
