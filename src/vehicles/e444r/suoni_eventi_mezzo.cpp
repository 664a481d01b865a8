// The E.444R's event sounds, once a frame: the rolling background, the motor blowers, the master
// controller's contactor and disconnector clicks, field weakening, anti-slip relays and slip tone,
// sanding, pantographs, REC and main breaker, the static converter's hum, the safety valve, the
// speed recorder, the hand-brake wheel and the noises of the cab's switches and keys. A switch
// sounds in the frame in which it differs from its copy as last drawn on the cab.
#include <algorithm>
#include <cmath>
#include <string>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "sound/suoni_linea.h"
#include "sound/suoni_ciclici.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzo.h"

namespace e444r {

namespace {

using platform::round_i32;

using comune::ferma;
using comune::suona;
using comune::una_volta;
constexpr auto interruttore = comune::suono_interruttore;
constexpr auto pantografo = comune::suono_pantografo;

// 2: the motor blowers start with the reverser out of neutral and the auxiliaries at stage 3, and
// run down after 4 s in neutral or when the auxiliaries drop out.
void ventilatori() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  // L and A are the byte sizes of the blowers' loop and attack samples; they serve only to place
  // the run-down when the blowers stop early.
  const int64_t L = static_cast<int64_t>(s.dati_vm_centro.size());
  const int64_t A = static_cast<int64_t>(s.dati_vm_inizio.size());
  if (m.invertitore != 0) {
    // Any frame with the reverser out of neutral restarts the neutral count, so the 4 s must pass
    // without a return to a running direction.
    s.tempo_invertitore_neutro = 0;
    if (m.ventilazione_motori == 0 && c.stadio_servizi_ausiliari >= 3) {
      s.tempo_ventilatori_accesi = 0;
      // A restart waits while the run-down is still in its first half. Until then
      // ventilazione_motori stays 0, so the attempt is repeated each frame and the running time is
      // held near zero.
      if (suoni_test_oltre_meta() == 0) {
        suoni_ciclo_avvia(s.buffer_vm, s.dati_vm_inizio, s.dati_vm_centro, s.Timer_vm1, nullptr);
        m.ventilazione_motori = 1;
        ferma(s.buffer_vm_fine);
      }
    }
  } else if (!s.Timer_vm1.enabled() && !s.Timer_vm2.enabled()) {
    // Neutral time counts only while both blower timers are idle, so the wait cannot run out while
    // one of them is pending.
    s.tempo_invertitore_neutro += c.passo_tempo;
  }
  s.tempo_ventilatori_accesi += c.passo_tempo;

  // Stages 1 and 2 of the auxiliaries prevent a start but do not stop blowers already running;
  // only stage 0 or the neutral wait does.
  if ((s.tempo_invertitore_neutro > 4 || c.stadio_servizi_ausiliari == 0) && m.ventilazione_motori == 1) {
    if (s.buffer_vm_fine) {
      if (s.tempo_ventilatori_accesi < 2 && s.buffer_vm) {
        // Stopped while starting: the run-down begins as far in as the attack had come.
        const int64_t dimensione = s.buffer_vm_fine->get_caps().buffer_bytes;
        const int64_t P = s.buffer_vm->get_current_position().play;
        // The start is counted back from the end of the run-down, four bytes for each byte the
        // play cursor has passed L - A. With L = 100000, A = 40000 and P = 65000 the cursor is
        // 5000 bytes past, so the last 20000 bytes are played; a longer attack leaves a longer
        // run-down.
        const int64_t x = dimensione - 4 * (P - (L - A));
        // A result outside the buffer, or within 10 bytes of either end, leaves the cursor where
        // it stood. This also keeps a negative x from reaching the unsigned cast, and discards a P
        // below L - A, which would give a start beyond the end.
        if (10 < x && x < dimensione - 10) s.buffer_vm_fine->set_current_position(static_cast<uint32_t>(x));
      }
      s.buffer_vm_fine->play(false);
    }
    ferma(s.buffer_vm);
    // Both timers are switched off with the loop, so neither can act on the cycle after it has
    // been stopped; an enabled timer would also hold up the next neutral count.
    s.Timer_vm1.set_enabled(false);
    s.Timer_vm2.set_enabled(false);
    m.ventilazione_motori = 0;
  }
}

// The values are five apart but each leaves a remainder of 2, so multiples of five such as 15 or
// 20 do not match.
bool scatto_multiplo_di_cinque(int32_t n) { return n == 12 || n == 17 || n == 22 || n == 27 || n == 32 || n == 37; }

// The contactor clicks of one notch step.
void scatti_combinatore(int32_t n, int32_t precedente) {
  // Going up, notches 46 to 49 alternate opening and closing clicks; the descending switch below
  // gives each of them the opposite click.
  if (n > precedente) {
    switch (n) {
      case 1: suoni_chiudi(-400); return;
      case 46: suoni_apri_alternato(-100); return;
      case 47: suoni_chiudi(-600); return;
      case 48: suoni_apri_alternato(0); return;
      case 49: suoni_chiudi(-800); return;
      default: break;
    }
    // The double click needs a single step, 11 to 12 for instance. When the traction step jumps a
    // band, as from 7 to 12 above 80 km/h, the notch lands here with a larger difference and makes
    // no sound.
    if (scatto_multiplo_di_cinque(n)) {
      if (n == precedente + 1) suoni_chiudi_apri(-200);
    } else if (n == 56 || n == 61 || n == 66) {
      if (n == precedente + 1) suoni_chiudi_apri(0);
    } else {
      suoni_chiudi(n < 45 ? -800 : -1000);
    }
    return;
  }
  // The caller passes only differing notches, so from here on the controller has moved down.
  // Arrival at 0 has its own sound, whose loudness depends on the current.
  switch (n) {
    case 0: suoni_apri_a(); break;
    case 46: suoni_chiudi(-600); break;
    case 47: suoni_apri_alternato(0); break;
    case 48: suoni_chiudi(-1000); break;
    case 49: suoni_apri_alternato(-200); break;
    default: suoni_apri_alternato(-400); break;
  }
}

// The disconnector's clicks have sounded: the disconnection's state as the sounds now know it.
void Timer_suoni_disinserzione_Timer() {
  stato_suoni.Timer_suoni_disinserzione.set_enabled(false);
  StatoE444r& e = stato_e444r;
  e.stato_suono_disinserzione = 0;
  // A change of state that came while the disconnector was sounding is marked as already heard;
  // otherwise combinatore would add a click for it in the next frame.
  e.stato_disinserzione_suono = e.stato_disinserzione;
}

// 3: the disconnector's click, then the notch and disconnection clicks.
void combinatore() {
  StatoSuoni& s = stato_suoni;
  StatoE444r& e = stato_e444r;
  const StatoMezzo& m = stato_mezzo;
  int32_t& stato = e.stato_suono_disinserzione;
  buffer_suono* dis[] = {&s.buffer_dis1, &s.buffer_dis2, &s.buffer_dis3};
  // aggiorna_trazione writes 1, 2 or 3 to choose the clip. The value 10 set below means it has
  // been started, so later frames wait for its end instead of restarting it.
  if (stato >= 1 && stato <= 3) una_volta(*dis[stato - 1], 0);
  if (stato != 0) {
    stato = 10;
    if (!suona(s.buffer_dis1) && !suona(s.buffer_dis2) && !suona(s.buffer_dis3)) {
      s.Timer_suoni_disinserzione.on_timer = Timer_suoni_disinserzione_Timer;
      s.Timer_suoni_disinserzione.set_enabled(true);
    }
    // While the disconnector is sounding, the notch clicks are skipped, not queued.
    return;
  }
  // State 0 can also come from aggiorna_trazione, which clears it in combinations 2 and 4, so a
  // clip still playing is cut here.
  for (buffer_suono* b : dis) ferma(*b);
  // The previous notch is refreshed by each traction step, not here. This must run once between
  // two steps: twice would repeat the click, and a missed frame would lose it.
  if (m.posizione_combinatore != m.posizione_combinatore_precedente)
    scatti_combinatore(m.posizione_combinatore, m.posizione_combinatore_precedente);
  if (e.stato_disinserzione != e.stato_disinserzione_suono) {
    if (e.stato_disinserzione == 1)
      suoni_chiudi(-1000);
    else
      suoni_apri_alternato(-900);
    e.stato_disinserzione_suono = e.stato_disinserzione;
  }
}

// 5-7: anti-slip relays, the slip tone and sanding.
void antislittante() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  const double ora = platform::seconds_since_midnight();
  // The relays stay silent during the test and for one second after it. The absolute value matters
  // at midnight, when the clock falls back to 0: a plain difference would stay negative and mute
  // them.
  if (std::fabs(ora - s.ora_prova_antislittante) > 1 && m.pulsante_prova_antislittante == 0 &&
      m.interruttore_batterie == 1) {
    for (size_t a = 1; a <= 4; ++a) {
      if (m.intervento_assi[a] == 1 && m.intervento_assi_disegnato[a] == 0) suoni_chiudi(-800);
      if (m.intervento_assi[a] != 1 && m.intervento_assi_disegnato[a] == 1) suoni_apri_alternato(-200);
    }
  }
  if (m.pulsante_prova_antislittante == 1) s.ora_prova_antislittante = ora;

  int32_t n = 0;
  for (size_t a = 1; a <= 4; ++a) n += m.stato_assi[a] + m.pattinamento_assi[a];
  // The test button sounds the tone with no axle slipping, but only with the batteries on.
  if (m.pulsante_prova_antislittante == 1 && m.interruttore_batterie == 1) n = 1;
  if (n != 0 && s.suono_slittamento_attivo == 0) {
    if (s.buffer_sl_nota) s.buffer_sl_nota->play(true);
    s.suono_slittamento_attivo = 1;
  } else if (n == 0 && s.suono_slittamento_attivo == 1) {
    ferma(s.buffer_sl_nota);
    s.suono_slittamento_attivo = 0;
  }

  bool intervento = false;
  for (size_t a = 1; a <= 4; ++a) intervento = intervento || m.intervento_assi[a] != 0;
  // Air pressure and batteries are needed only to start the sound. Once running, it ends when the
  // command is 0 and no axle relay is active, even if the pressure has fallen below 4 bar.
  if ((m.comando_sabbiere > 0 || intervento) && m.suono_sabbia_attivo == 0 &&
      stato_corsa.pressione_serbatoi_principali > 4 && m.interruttore_batterie == 1) {
    if (s.buffer_sabbia) {
      s.buffer_sabbia->set_current_position(0);
      s.buffer_sabbia->play(true);
    }
    m.suono_sabbia_attivo = 1;
  } else if (m.comando_sabbiere == 0 && !intervento && m.suono_sabbia_attivo == 1) {
    ferma(s.buffer_sabbia);
    m.suono_sabbia_attivo = 0;
  }
}

// 11: the static converter's hum, higher and louder with each machine it feeds.
void convertitore() {
  StatoSuoni& s = stato_suoni;
  const StatoMezzo& m = stato_mezzo;
  if (!s.buffer_gs) return;
  if (stato_corsa.stadio_servizi_ausiliari >= 2) {
    if (!suona(s.buffer_gs)) {
      s.buffer_gs->set_volume(-1300);
      s.buffer_gs->play(true);
    }
  } else {
    ferma(s.buffer_gs);
  }
  int32_t f = round_i32(s.gs_frequenza);
  int32_t volume = -1300;
  // Each increment is a share of the base frequency, so the steps add and do not compound. From
  // 20000 with all three machines running: 20600, 21200, 21600, and the volume rises from -1300 to
  // -1000.
  if (m.ventilazione_motori == 1) {
    f = round_i32(s.gs_frequenza * 3 / 100 + f);
    volume += 100;
  }
  if (m.compressore1_in_moto == 1) {
    f = round_i32(s.gs_frequenza * 3 / 100 + f);
    volume += 100;
  }
  if (stato_e444r.ventilazione_reostato > 0) {
    f = round_i32(s.gs_frequenza * 2 / 100 + f);
    volume += 100;
  }
  if (f != s.gs_frequenza_applicata || volume != s.gs_volume_applicato) {
    s.buffer_gs->set_frequency(static_cast<uint32_t>(std::max(0, f)));
    s.buffer_gs->set_volume(volume);
    s.gs_frequenza_applicata = f;
    s.gs_volume_applicato = volume;
  }
}

// 17: the cab's switches and keys, unless the desk is in use without its noises.
void rumori_cabina() {
  if (stato_corsa.banco_in_uso != 0 && !controlli_form1().riproduci_rumori_interruttori_banco_.checked())
    return;
  StatoSuoni& s = stato_suoni;
  const StatoMezzo& m = stato_mezzo;
  const StatoE444r& e = stato_e444r;
  buffer_suono& on = s.buffer_int_on_banco;
  buffer_suono& off = s.buffer_int_off_banco;
  interruttore(e.interruttore_bipolare, e.interruttore_bipolare_disegnato, s.buffer_bipolare, 0,
               s.buffer_bipolare, 0);
  interruttore(stato_mezzo.interruttore_primo_alzamento, stato_mezzo.interruttore_primo_alzamento_disegnato, on, 0, off, 0);
  const int32_t massa = stato_convoglio.percentuale_massa_frenata;
  // A drawn copy of -1 keeps the change silent, so the first value set does not click.
  if (massa != e.percentuale_massa_frenata_disegnata && e.percentuale_massa_frenata_disegnata != -1)
    una_volta(on, 0);
  interruttore(m.interruttore_t1, m.interruttore_t1_disegnato, on, 0, off, 0);
  interruttore(m.interruttore_t2, m.interruttore_t2_disegnato, on, 0, off, 0);
  interruttore(m.interruttore_gs, m.interruttore_gs_disegnato, on, 0, off, 0);
  interruttore(m.interruttore_cd, m.interruttore_cd_disegnato, on, 0, off, 0);
  interruttore(m.interruttore_vr, m.interruttore_vr_disegnato, on, 0, off, 0);
  interruttore(m.interruttore_cc, m.interruttore_cc_disegnato, on, 0, off, 0);
  interruttore(m.interruttore_fari_bassi, m.interruttore_fari_bassi_disegnato, on, -300, off, -300);
  interruttore(m.interruttore_fari_alti, m.interruttore_fari_alti_disegnato, on, -500, off, -300);
  interruttore(m.pulsante_prova_antislittante, m.pulsante_prova_antislittante_disegnato, on, -600,
               off, -300);
  interruttore(m.chiave_rs, m.chiave_rs_precedente, s.buffer_rs_chiave_on, 0, s.buffer_rs_chiave_off, 0);
  if (m.comando_rec != m.comando_rec_disegnato && m.comando_rec_disegnato != -1) una_volta(on, 0);
  // Turning the key on plays the file named "off", as the recordings were made.
  interruttore(m.chiave_banco, m.chiave_banco_disegnato, s.buffer_chiave_banco_off, 0,
               s.buffer_chiave_banco_on, 0);
}

}  // namespace

// The drawn copies compared here are not updated by this function; the drawing must refresh them
// afterwards, or the same change would sound again in the next frame. The blowers are handled
// before the converter, whose pitch reads the ventilazione_motori they set.
void suoni_eventi() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  const StatoCorsa& c = stato_corsa;

  comune::suono_fondo();
  ventilatori();
  combinatore();

  // 4: field weakening.
  if (e.passo_indebolimento != e.passo_indebolimento_precedente && e.passo_indebolimento_precedente != -1)
    una_volta(s.buffer_ic, s.buffer_ic ? s.buffer_ic->get_volume() : 0);

  antislittante();
  pantografo(m.movimento_pantografo1, m.cilindro_pantografo1, s.buffer_pantografo1_on,
             s.buffer_pantografo1_off);
  pantografo(m.movimento_pantografo2, m.cilindro_pantografo2, s.buffer_pantografo2_on,
             s.buffer_pantografo2_off);

  // 9-10: REC and the main breaker.
  if (c.spia_rec != m.spia_rec_disegnato && m.spia_rec_disegnato != -1) {
    // The lamp's change triggers the sound, but the command decides which click is heard.
    if (m.comando_rec == 1)
      suoni_chiudi(-500);
    else
      suoni_apri_alternato(0);
  }
  if (c.ir_chiuso != m.ir_chiuso_disegnato && m.ir_chiuso_disegnato != -1) {
    if (c.ir_chiuso == 1)
      suoni_chiudi(0);
    else
      suoni_ir_apertura();
  }

  convertitore();

  // 12-13: the compressor taken over; an arc's hook.
  if (m.compressore1_in_moto != s.suono_compressori && c.stadio_servizi_ausiliari == 4)
    s.suono_compressori = m.compressore1_in_moto;
  const StatoPaesaggio& p = stato_paesaggio;
  // Only the passage from no drawn arc to a positive intensity sounds; an arc that grows once
  // drawn does not start it again.
  if (p.intensita_arco_disegnata == 0 && p.intensita_arco > 0)
    suoni_arco(round_i32(p.intensita_arco));

  // 14-15: the safety valve; the speed recorder when the scenario asks for it.
  if (m.valvola_sicurezza_aperta == 1) {
    if (s.buffer_valvola_sp) s.buffer_valvola_sp->play(true);
  } else {
    ferma(s.buffer_valvola_sp);
  }
  // The buffer may be empty, since the recorder's file is optional.
  if (stato_linea.scenario.stato_iniziale.parametri[3] == 1 && s.buffer_tachigrafo &&
      !suona(s.buffer_tachigrafo))
    s.buffer_tachigrafo->play(true);

  comune::suono_volantino(voci().prefisso_suoni);
  rumori_cabina();
}

void suoni_chiudi_apri(int32_t volume) { una_volta(stato_suoni.buffer_chiudi_apri, volume); }

void suoni_chiudi(int32_t volume) { una_volta(stato_suoni.buffer_chiudi, volume); }

void suoni_apri_a() {
  // The drawn line current is used because the traction step zeroes the motor current as it opens
  // the contactors, which would always give the quietest click. The limits are exclusive: 600 A
  // gives -100, exactly 550 A gives -350.
  const double i = stato_mezzo.corrente_linea_disegnata;
  const int32_t volume = i > 700 ? 0 : i > 550 ? -100 : i > 400 ? -350 : i > 300 ? -700 : -800;
  una_volta(stato_suoni.buffer_apri_a, volume);
}

void suoni_ir_apertura() {
  int32_t i = round_i32(stato_mezzo.corrente_linea_disegnata);
  // From notch 50 the current counts double: 600 A becomes 1200 and gives -100, while the same
  // reading at notch 45 gives -300.
  if (stato_mezzo.posizione_combinatore >= 50) i *= 2;
  const int32_t volume = i > 1500 ? 0 : i > 1000 ? -100 : i > 800 ? -200 : i > 500 ? -300 : -400;
  una_volta(stato_suoni.buffer_ir_apertura, volume);
}

// Returns 1 while the run-down is in its first half, and 0 when it is past the middle or silent,
// so 0 is the go-ahead for ventilatori. In a buffer of 80000 bytes, position 40000 still gives 1.
int32_t suoni_test_oltre_meta() {
  const buffer_suono& b = stato_suoni.buffer_vm_fine;
  if (!suona(b)) return 0;
  return b->get_current_position().play <= b->get_caps().buffer_bytes / 2 ? 1 : 0;
}

}  // namespace e444r
