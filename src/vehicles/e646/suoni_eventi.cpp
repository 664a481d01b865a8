// The E.646's event sounds, once a frame: the rolling background, the motor blowers and the two
// main compressors with their start, loop and run-down, the field-weakening click, the slip tone,
// the sanders, the battery switch, the cab's switches and push-buttons, the pantographs, the main
// breaker (whose closing sequence the closing click drives), the repeater key, the safety valve,
// the reverser, the speed recorder and the hand-brake wheel; and the two contactor click pools.
// A switch sounds in the frame in which it differs from its copy as last drawn on the cab.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "sound/suoni_ciclici.h"
#include "sound/suoni_linea.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

using comune::ferma;
using comune::suona;
using comune::una_volta;
using platform::round_i32;

std::string percorso_suono(const std::string& nome) {
  return comune::percorso_suono(voci().prefisso_suoni, nome);
}

// A machine whose sound starts, loops and runs down: when it runs, the flag its sound keeps, its
// looping slot with the start and loop data, its run-down slot, its two sequencing timers, the
// run-down's speed against the start's (k), the run-down's volume (none: as loaded), the volume of
// the contactor click of a restart during the run-down, the time since its sound started.
struct macchina {
  bool in_moto;
  int32_t& suono;
  buffer_suono& ciclo;
  const dati_suono& inizio;
  const dati_suono& centro;
  buffer_suono& coda;
  platform::Timer& timer1;
  platform::Timer& timer2;
  int64_t k;
  bool volume_coda_fisso;
  int32_t volume_scatto;
  double& tempo;
};

void sequenza(const macchina& x) {
  StatoSuoni& s = stato_suoni;
  const int64_t Ls = int64_t(x.inizio.size()), Lc = int64_t(x.centro.size());
  if (x.in_moto && x.suono == 0) {
    int64_t P = Lc - Ls;
    bool scatto = false;
    if (suona(x.coda)) {
      // Started again while it runs down: the start goes on from as far as the run-down had come
      // back, never past 201 bytes before the buffer's end (the start data ends there).
      const int64_t dimensione = x.coda->get_caps().buffer_bytes;
      const int64_t cursore = x.coda->get_current_position().play;
      P += int64_t(std::nearbyint(double(dimensione - cursore) / double(x.k)));
      P = std::min(P, Lc - 201);
      x.coda->stop();
      scatto = true;
    }
    suoni_ciclo_avvia(x.ciclo, x.inizio, x.centro, x.timer1, nullptr);
    if (x.ciclo && P >= 0) x.ciclo->set_current_position(uint32_t(P));
    if (scatto) {
      suoni_carica_wav(s.buffer_batterie, percorso_suono("ce_com_ven"), 0);
      una_volta(s.buffer_batterie, x.volume_scatto);
    }
    x.suono = 1;
    x.tempo = 0;
  }
  x.tempo += stato_corsa.passo_tempo;
  if (!x.in_moto && x.suono == 1) {
    if (x.coda) {
      x.coda->set_current_position(0);
      if (x.tempo < 4 && x.ciclo) {
        // Stopped while still starting: the run-down begins as far in as the start had come.
        const int64_t dimensione = x.coda->get_caps().buffer_bytes;
        const int64_t Q = int64_t(x.ciclo->get_current_position().play) - (Lc - Ls);
        const int64_t R = dimensione - x.k * Q;
        if (10 < R && R < dimensione - 10) x.coda->set_current_position(uint32_t(R));
      }
      if (!x.volume_coda_fisso) x.coda->set_volume(0);
      x.coda->play(false);
    }
    ferma(x.ciclo);
    x.timer1.set_enabled(false);
    x.timer2.set_enabled(false);
    x.suono = 0;
  }
}

void macchine() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  sequenza({e.e646_pulsante_v != 0 && e.ausiliari_alimentati == 1, m.ventilazione_motori, s.buffer_vm,
            s.dati_vm_inizio, s.dati_vm_centro, s.buffer_vm_fine, s.Timer_vm1, s.Timer_vm2, 4, true,
            0, e.tempo_ventilazione});
  sequenza({m.compressore1_in_moto > 0, s.suono_compressori, s.buffer_compressore1,
            s.dati_compressore1_inizio, s.dati_compressore1_centro, s.buffer_compressore1_fine,
            s.Timer_compressori11, s.Timer_compressori12, 2, false, 0, e.tempo_compressore1_suono});
  sequenza({m.compressore2_in_moto > 0, e.suono_compressore2, s.buffer_compressore2,
            s.dati_compressore2_inizio, s.dati_compressore2_centro, s.buffer_compressore2_fine,
            s.Timer_compressori21, s.Timer_compressori22, 2, false, -400,
            e.tempo_compressore2_suono});
}

// An adhesion event (of the simulated clock) within the last 10 s.
bool evento_aderenza_recente() {
  return std::fabs(stato_corsa.orologio - stato_e646.e646_ora_evento_aderenza) < 10;
}

// 4-5: the slip warning tone (only with the blowers running) and the sanders.
void slittamento_sabbia() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  int32_t assi = 0;
  for (size_t a = 1; a <= 6; ++a) assi += m.stato_assi[a] + m.pattinamento_assi[a];
  const bool avviso = e.e646_pulsante_v > 0 &&
                      (evento_aderenza_recente() || assi > 0 || m.pulsante_prova_antislittante == 1);
  if (avviso && s.suono_slittamento_attivo == 0 && m.ventilazione_motori == 1) {
    if (s.buffer_sl_nota) s.buffer_sl_nota->play(true);
    s.suono_slittamento_attivo = 1;
  } else if (!avviso && s.suono_slittamento_attivo == 1) {
    ferma(s.buffer_sl_nota);
    s.suono_slittamento_attivo = 0;
  }

  e.sabbia_richiesta = m.comando_sabbiere > 0 || (m.stato_assi[0] > 0 && e.e646_pulsante_v > 0) ||
                               (evento_aderenza_recente() && stato_mezzo.trazione_inserita > 0)
                           ? 1
                           : 0;
  if (stato_corsa.pressione_serbatoi_principali < 4.0 || m.interruttore_batterie == 0)
    e.sabbia_richiesta = 0;
  if (e.sabbia_richiesta == 1 && m.suono_sabbia_attivo == 0) {
    comune::avvia_in_ciclo(s.buffer_sabbia, s.buffer_sabbia ? s.buffer_sabbia->get_volume() : 0);
    m.suono_sabbia_attivo = 1;
  } else if (e.sabbia_richiesta == 0 && m.suono_sabbia_attivo == 1) {
    ferma(s.buffer_sabbia);
    m.suono_sabbia_attivo = 0;
  }
}

// 6-8: the battery switch, the cab's switches and push-buttons, and the pantographs between the
// first-raise switch and the first pantograph's switch.
void interruttori() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  if (e.interruttore_bipolare != e.interruttore_bipolare_suonato &&
      e.interruttore_bipolare_suonato != -1) {
    ferma(s.buffer_bipolare);
    suoni_carica_wav(s.buffer_bipolare,
                     percorso_suono(e.interruttore_bipolare == 1 ? "bipolare_on" : "bipolare_off"), 0);
    una_volta(s.buffer_bipolare, 0);
  }
  e.interruttore_bipolare_suonato = e.interruttore_bipolare;

  buffer_suono& on = s.buffer_int_on_banco;
  buffer_suono& off = s.buffer_int_off_banco;
  const auto interruttore = [&](int32_t valore, int32_t disegnato, int32_t volume) {
    comune::suono_interruttore(valore, disegnato, on, volume, off, volume);
  };
  interruttore(m.interruttore_primo_alzamento, m.interruttore_primo_alzamento_disegnato, 0);
  if (m.interruttore_t1_disegnato != -1)
    comune::suono_pantografo(m.movimento_pantografo1, m.cilindro_pantografo1,
                             s.buffer_pantografo1_on, s.buffer_pantografo1_off);
  if (m.interruttore_t2_disegnato != -1)
    comune::suono_pantografo(m.movimento_pantografo2, m.cilindro_pantografo2,
                             s.buffer_pantografo2_on, s.buffer_pantografo2_off);
  interruttore(m.interruttore_t1, m.interruttore_t1_disegnato, 0);
  interruttore(m.interruttore_t2, m.interruttore_t2_disegnato, 0);
  interruttore(e.e646_pulsante_v, e.e646_pulsante_v_disegnato, 0);
  interruttore(m.interruttore_cd, m.interruttore_cd_disegnato, 0);
  interruttore(e.e646_pulsante_c1, e.e646_pulsante_c1_disegnato, 0);
  interruttore(e.e646_pulsante_c2, e.e646_pulsante_c2_disegnato, 0);
  interruttore(e.e646_pulsante_s, e.e646_pulsante_s_disegnato, 0);
  interruttore(m.interruttore_cc, m.interruttore_cc_disegnato, 0);
  interruttore(m.interruttore_fari_bassi, m.interruttore_fari_bassi_disegnato, -700);
  interruttore(m.interruttore_fari_alti, m.interruttore_fari_alti_disegnato, -700);
  if (m.comando_rec != m.comando_rec_disegnato && m.comando_rec_disegnato != -1) una_volta(on, 0);
}

// 9-10: the REC lamp and the main breaker. The closing click moves the breaker's closing sequence
// on: the control movement closes the breaker once it has sounded.
void rec_interruttore_principale() {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  const StatoCorsa& c = stato_corsa;
  if (c.spia_rec != m.spia_rec_disegnato && m.spia_rec_disegnato != -1) {
    if (m.comando_rec == 1)
      suoni_ce_aprichiudi_1(-100);
    else
      comune::suoni_apri_alternato(-100);
  }
  if (m.ir_chiuso_disegnato == -1) return;
  if (c.ir_chiuso == 0 && m.ir_chiuso_disegnato == 1) suoni_ir_apertura();
  if (e.stato_chiusura_ir == 1) {
    e.stato_chiusura_ir = 2;
    suoni_ce_aprichiudi_2(0);
  }
  if (c.ir_chiuso == 1 && m.ir_chiuso_disegnato == 0) {
    e.stato_chiusura_ir = 0;
    suoni_ce_aprichiudi_1(0);
  }
}

// A slot busy with a click: playing once (a looping slot counts as free).
bool occupato(const buffer_suono& b) {
  return b && b->get_status() == platform::kSoundPlaying;
}

// One click of a pool: the recording's own slot when it is free, else a copy of the recording in
// the first free slot of the pools' own; dropped when all are busy. The pools' slots serve no other
// sound, so a click never cuts a looping sound off.
void scatto_pool(buffer_suono& registrazione, const char* nome, double volume) {
  StatoSuoni& s = stato_suoni;
  const int32_t v = round_i32(volume);
  if (!registrazione) return;
  if (!occupato(registrazione)) {
    una_volta(registrazione, v);
    return;
  }
  for (buffer_suono* slot : {&s.buffer_dis1, &s.buffer_dis2, &s.buffer_dis3,
                             &s.buffer_chiave_banco_off, &s.buffer_chiave_banco_on, &s.buffer_ce2}) {
    if (occupato(*slot)) continue;
    if (suoni_carica_wav_in_corsa(*slot, percorso_suono(nome))) una_volta(*slot, v);
    return;
  }
}

}  // namespace

void suoni_eventi() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;

  comune::suono_fondo();
  macchine();

  // 3: field weakening.
  if (e.passo_indebolimento != e.passo_indebolimento_precedente &&
      e.passo_indebolimento_precedente != -1) {
    ferma(s.buffer_ic);
    una_volta(s.buffer_ic, s.buffer_ic ? s.buffer_ic->get_volume() : 0);
  }

  slittamento_sabbia();
  interruttori();
  rec_interruttore_principale();

  // 11-13: the repeater key, an arc, the safety valve.
  comune::suono_interruttore(m.chiave_rs, m.chiave_rs_precedente, s.buffer_rs_chiave_on, 0,
                             s.buffer_rs_chiave_off, 0);
  const StatoPaesaggio& p = stato_paesaggio;
  if (p.intensita_arco_disegnata == 0 && p.intensita_arco > 0) suoni_arco(round_i32(p.intensita_arco));
  if (m.valvola_sicurezza_aperta == 1) {
    if (s.buffer_valvola_sp && !suona(s.buffer_valvola_sp)) s.buffer_valvola_sp->play(true);
  } else {
    ferma(s.buffer_valvola_sp);
  }

  // 14: the reverser's drum, played on from where it stands.
  if (m.invertitore != e.invertitore_suono && e.invertitore_suono != -2) {
    buffer_suono& b = m.invertitore == 0 ? s.buffer_invertitore_zero : s.buffer_invertitore;
    if (b) {
      b->set_volume(0);
      b->play(false);
    }
  }
  e.invertitore_suono = m.invertitore;

  // 15-16: the speed recorder when the scenario asks for it; the hand-brake wheel.
  if (stato_linea.scenario.stato_iniziale.parametri[3] == 1.0 && s.buffer_tachigrafo &&
      !suona(s.buffer_tachigrafo))
    s.buffer_tachigrafo->play(true);
  comune::suono_volantino(voci().prefisso_suoni);
}

void suoni_ce_aprichiudi_1(double volume) {
  scatto_pool(stato_suoni.buffer_chiudi_apri, "ce_aprichiudi_1", volume);
}

void suoni_ce_aprichiudi_2(double volume) {
  scatto_pool(stato_suoni.buffer_ce_aprichiudi2, "ce_aprichiudi_2", volume);
}

void suoni_ir_apertura() {
  int32_t x = round_i32(stato_mezzo.corrente_linea_disegnata);
  const int32_t n = stato_mezzo.posizione_combinatore;
  x *= n > 52 ? 4 : n > 43 ? 3 : n > 32 ? 2 : 1;
  const int32_t volume = x > 1500 ? 0 : x > 1000 ? -100 : x > 800 ? -300 : x > 500 ? -400 : -600;
  una_volta(stato_suoni.buffer_ir_apertura, volume);
}

}  // namespace e646
