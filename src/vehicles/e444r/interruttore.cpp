// The low-voltage circuits between the driver's switches and the traction circuit, once a frame
// after the levers: the main circuit breaker (IR), the REC lamp, the four timed stages of the
// auxiliary converter (GS) with its two voltmeters dipping while heavy loads start, the VM letter
// of the display and the blink phase of the display's letters.
#include <cmath>
#include <cstdint>

#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/sound_mixer.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/comandi_comuni.h"
#include "vehicles/comune/servizi_ausiliari.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

// Letters lit 0.6 s and dark 0.8 s in every 1.4 s of the time of day.
void fase_lampeggio() {
  const double t = platform::seconds_since_midnight();
  stato_e444r.lampeggio_display = static_cast<int64_t>(std::floor(t * 10)) % 14 > 7 ? 1 : 0;
}

// The breaker closes when Timer_ir ticks, one interval after the close button was pressed with
// air and batteries and the combination lever at 0, provided the button is still held.
void interruttore_principale() {
  const StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  platform::Timer& timer_ir = controlli_form2().Timer_ir;
  if (m.comando_chiusura_ir == 1) {
    const bool aria = c.pressione_serbatoi_principali > 4.0 || m.pressione_serbatoio_pantografo > 4.0;
    if (aria && m.interruttore_batterie == 1 && stato_e444r.e444r_combinazione_richiesta == 0)
      timer_ir.set_enabled(true);  // a running timer goes on
  } else {
    timer_ir.set_enabled(false);
  }
  if (m.comando_apertura_ir == 1 || m.interruttore_batterie == 0) c.ir_chiuso = 0;
}

// The loads that pull the converter voltmeters down while they start.
void inneschi_cadute(StatoE444r::record_cadute_gs& k) {
  const StatoE444r& e = stato_e444r;
  StatoSuoni& s = stato_suoni;
  auto& obiettivo = k.caduta_tensione_gs_obiettivo;
  if (e.ventilazione_reostato == 1 && k.ventilazione_reostato_vista != 1) obiettivo[0] = 40;
  k.ventilazione_reostato_vista = e.ventilazione_reostato;

  const int32_t vm1 = s.Timer_vm1.enabled() ? 1 : 0;
  if (vm1 == 1 && k.timer_vm1_visto != 1) obiettivo = {50, 50};
  k.timer_vm1_visto = vm1;

  // The motor ventilators' start sound: past 48 % and past 85 % of it, group 2 dips again.
  if (s.Timer_vm1.enabled() || s.Timer_vm2.enabled()) {
    if (s.buffer_vm) {
      const int64_t ultimo_centro = static_cast<int64_t>(s.dati_vm_centro.size()) - 1;
      const int64_t ultimo_inizio = static_cast<int64_t>(s.dati_vm_inizio.size()) - 1;
      const double p =
          static_cast<double>(s.buffer_vm->get_current_position().play) + (ultimo_centro - ultimo_inizio);
      if (p > 0.48 * static_cast<double>(ultimo_centro)) k.sequenza_vm[0] = 1;
      if (p > 0.85 * static_cast<double>(ultimo_centro)) k.sequenza_vm[1] = 1;
    }
  } else {
    k.sequenza_vm = {0, 0};
  }
  for (size_t i = 0; i < 2; ++i) {
    if (k.sequenza_vm[i] == 1 && k.sequenza_vm_vista[i] != 1) obiettivo[1] = 50;
    k.sequenza_vm_vista[i] = k.sequenza_vm[i];
  }

  const int32_t compressore = stato_mezzo.compressore1_in_moto;
  if (compressore == 1 && k.compressore1_visto != 1) obiettivo = {40, 40};
  k.compressore1_visto = compressore;
}

// Each voltmeter rises and falls at 200 V/s between 0 and 380 V less its dip; a dip reaches its
// target at 300 V/s and recovers at 50 V/s.
void voltmetri_servizi_ausiliari(StatoE444r::record_cadute_gs& k) {
  StatoMezzo& m = stato_mezzo;
  const double dt = stato_corsa.passo_tempo;
  const int32_t stadio = stato_corsa.stadio_servizi_ausiliari;
  double* tensione[2] = {&m.tensione_gs1, &m.tensione_gs2};
  for (size_t i = 0; i < 2; ++i) {
    double& v = *tensione[i];
    if (stadio >= static_cast<int32_t>(2 + i))
      v = valore_minimo(v + 200 * dt, 380 - k.caduta_tensione_gs[i]);
    else
      v = valore_massimo(v - 200 * dt, 0.0);
  }
  inneschi_cadute(k);
  for (size_t i = 0; i < 2; ++i) {
    double& caduta = k.caduta_tensione_gs[i];
    double& obiettivo = k.caduta_tensione_gs_obiettivo[i];
    if (obiettivo > caduta) caduta += 300 * dt;
    if (caduta >= obiettivo) obiettivo = 0;
    if (obiettivo == 0 && caduta > 0) caduta = valore_massimo(caduta - 50 * dt, 0.0);
  }
}

// VM: steady while the ventilators run with the auxiliaries complete and their start over;
// blinking while they start, run below stage 4 or stand with the reverser off neutral; dark
// with them stopped in neutral, or with no line and both pantograph switches off.
void lettera_vm() {
  StatoE444r& e = stato_e444r;
  const StatoSuoni& s = stato_suoni;
  const bool ventilatori =
      s.buffer_vm && (s.buffer_vm->get_status() & platform::kSoundPlaying) != 0;
  const bool avviamento = s.Timer_vm1.enabled() || s.Timer_vm2.enabled();
  e.e444r_lettera_vm = 1;
  if (!ventilatori && stato_mezzo.invertitore == 0) e.e444r_lettera_vm = 0;
  if (stato_linea.tensione_pantografo < 1200 && stato_mezzo.interruttore_t1 == 0 &&
      stato_mezzo.interruttore_t2 == 0)
    e.e444r_lettera_vm = 0;
  if ((!ventilatori || stato_corsa.stadio_servizi_ausiliari < 4 || avviamento) &&
      e.lampeggio_display == 0)
    e.e444r_lettera_vm = 0;
}

}  // namespace

void circuiti_bassa_tensione(StatoE444r::record_cadute_gs& cadute) {
  fase_lampeggio();
  interruttore_principale();
  // The REC lamp; the converter starts with the switch on, the line, the breaker and the circuit
  // (stage 1 at once, then 2 after 6 s, 3 after 10 s and 4 after 16 s; any condition lost drops
  // it to 0).
  const StatoE444r& e = stato_e444r;
  aggiorna_spia_rec(e.circuito_trazione_abilitato);
  stadi_servizi_ausiliari(stato_mezzo.interruttore_gs == 1 && stato_linea.tensione_pantografo > 1200 &&
                           stato_corsa.ir_chiuso == 1 && e.circuito_trazione_abilitato == 1);
  voltmetri_servizi_ausiliari(cadute);
  lettera_vm();
}

}  // namespace e444r
