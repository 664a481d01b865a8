// The E.646's fast sound tick, which acts at most every 15 ms of the tick count: the line's sounds,
// the brake air (the shared one, with a least difference of 0.03 bar while an overcharge is
// eliminated), the horn, whistle and first-raise compressor, the motor tone's volume and stream,
// the running sounds, and the locomotive's mechanical sounds: the contactor clicks of notching,
// the combination transition (which the end of its sound completes), the clicks of a traction
// cut-out, the cam switch and the controller handle. And the restore of the looping sounds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "base/stato_corsa.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

using platform::round_i32;
using comune::una_volta;
using comune::ferma;

double segno(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

// 6: the motor tone's volume by the tractive effort, moved towards it in steps.
void volume_motori() {
  StatoE646& e = stato_e646;
  const double F = std::fabs(stato_corsa.forza_trazione);
  double v = std::min(-250.0, F / 160 - 1850);
  if (F < 80000) v = std::min(-250.0, F / 83 - 2314);
  if (F < 100) v = -9890;
  if (e.velocita_slittamento_suono > 0) v = std::max(v, -1900.0);
  const double p = e.volume_motori_precedente;
  const double D = v - p;
  if (std::fabs(D) > 4000)
    v = p + 3000 * segno(D);
  else if (std::fabs(D) > 2000)
    v = p + 700 * segno(D);
  else if (std::fabs(D) > 500)
    v = p + 200 * segno(D);
  else if (std::fabs(D) > 100)
    v = p + 100 * segno(D);
  e.volume_motori = e.volume_motori_precedente = v;
  comune::imposta_volume(stato_suoni.buffer_motori, v);
}

// The click of a notch step to notch n, up or down.
void scatto_tacca(int32_t n, bool salita) {
  auto economica = [](int32_t t) { return t == 32 || t == 43 || t == 52 || t == 60; };
  if (salita) {
    if (n == 33 || n == 44 || n == 53)
      comune::suoni_apri_alternato(-600);
    else if (n >= 1 && n <= 32)
      suoni_ce_aprichiudi_1(n == 1 ? -100 : n <= 5 ? -500 : n <= 29 ? -1000 : -400);
    else if (n >= 34)
      suoni_ce_aprichiudi_2(n == 34 || n == 45 || n == 54 || economica(n) ? -400 : -1000);
    return;
  }
  if (n == 0)
    suoni_apri_a();
  else if (n <= 4)
    comune::suoni_apri_alternato(-300);
  else if (n <= 28)
    suoni_ce_aprichiudi_1(-500);
  else if (n <= 30)
    comune::suoni_apri_alternato(-1000);
  else if (economica(n))
    return;
  else if (n == 31 || n == 33 || n == 42 || n == 44 || n == 51 || n == 53 || n == 59)
    comune::suoni_apri_alternato(-300);
  else
    suoni_ce_aprichiudi_2(-500);
}

bool traccia_libera() {
  const StatoE646& e = stato_e646;
  const StatoCorsa& c = stato_corsa;
  return c.ir_chiuso == 1 && e.trazione_interrotta == 0;
}

// 9: the contactor clicks of notching, held back for 0.1 s after a combination change, with the
// breaker open, traction cut out or too little air.
void scatti_contattori() {
  StatoE646& e = stato_e646;
  const StatoCorsa& c = stato_corsa;
  const int32_t n = stato_mezzo.posizione_combinatore;
  e.contattori_suono_abilitati =
      e.e646_combinazione_obiettivo == e.e646_combinazione || e.suono_transizione_richiesto == 1;
  if (std::fabs(platform::monotonic_seconds() - e.ora_cambio_combinazione) < 0.1 ||
      !traccia_libera() || c.pressione_serbatoi_principali < 5.5)
    e.contattori_suono_abilitati = 0;
  if (e.contattori_suono_abilitati == 0) {
    if (n == 0 && e.tacca_suono_contattori > 0 && traccia_libera()) {
      suoni_apri_a();
      e.tacca_suono_contattori = 0;
    }
    return;
  }
  // The clicks a combination change left to play, one every second acting run; a notch change
  // made meanwhile has none of its own.
  if (e.scatti_contattori_pendenti > 0) {
    e.tacca_suono_contattori = n;
    if (e.scatto_pendente_alterno == 0) {
      e.scatto_pendente_alterno = 1;
      --e.scatti_contattori_pendenti;
      suoni_ce_aprichiudi_2(-1000);
    } else {
      e.scatto_pendente_alterno = 0;
    }
  }
  if (n != e.tacca_suono_contattori) scatto_tacca(n, n > e.tacca_suono_contattori);
  e.tacca_suono_contattori = n;
}

// 10: a combination transition: its sound starts, and when it has ended the transition is done;
// the contactors of the notches beyond the new combination's first then click one by one.
void transizione() {
  StatoE646& e = stato_e646;
  StatoSuoni& s = stato_suoni;
  if (e.e646_combinazione_obiettivo == e.e646_combinazione) return;
  if (e.suono_transizione_richiesto == 1) {
    e.suono_transizione_richiesto = 0;
    una_volta(s.buffer_transizione, s.buffer_transizione ? s.buffer_transizione->get_volume() : 0);
    return;
  }
  if (s.buffer_transizione && s.buffer_transizione->get_status() == platform::kSoundPlaying) return;
  e.e646_combinazione = e.e646_combinazione_obiettivo;
  e.ora_cambio_combinazione = platform::monotonic_seconds();
  if (e.e646_combinazione_richiesta != e.e646_combinazione) return;
  const int32_t n = stato_mezzo.posizione_combinatore;
  if (n == 34 || n == 42 || n == 45 || n == 51 || n == 54 || n == 59 || (n >= 1 && n <= 4) ||
      (n >= 29 && n <= 31))
    e.tacca_suono_contattori = n;
  if (stato_corsa.ir_chiuso != 1) return;
  const int32_t k = e.e646_combinazione;
  if (k == 3 && n > 55)
    e.scatti_contattori_pendenti = round_i32((n - 55) * 1.5);
  else if (k == 2 && n > 46)
    e.scatti_contattori_pendenti = n - 47;
  else if (k == 1 && n > 35)
    e.scatti_contattori_pendenti = round_i32((n - 36) / 2.0);
  else if (k == 0 && n > 2)
    e.scatti_contattori_pendenti = round_i32((n - 3) / 4.0);
}

// 11: a traction cut-out opens the contactors one every second acting run, min(notch, 5) clicks,
// the last the opening click.
void scatti_taglio() {
  StatoE646& e = stato_e646;
  const int32_t n = stato_mezzo.posizione_combinatore;
  if (e.trazione_interrotta == 1 && e.conto_scatti_taglio == 0) {
    e.conto_scatti_taglio = n <= 0 ? 1 : n >= 5 ? 12 : 2 + 2 * n;
    e.tacca_suono_contattori = n;
  }
  if (e.conto_scatti_taglio > 1) --e.conto_scatti_taglio;
  if (e.trazione_interrotta == 0) e.conto_scatti_taglio = 0;
  switch (e.conto_scatti_taglio) {
    case 2: suoni_apri_a(); break;
    case 4:
    case 10: comune::suoni_apri_alternato(-600); break;
    case 6:
    case 8: comune::suoni_apri_alternato(-300); break;
    default: break;
  }
}

// 12: the cam switch's step, the controller handle's sounds and its ratchet.
void cem_roncola() {
  StatoE646& e = stato_e646;
  StatoSuoni& s = stato_suoni;
  auto riavvia = [](buffer_suono& b) { una_volta(b, b ? b->get_volume() : 0); };
  if (e.posizione_cem != e.posizione_cem_suonata) {
    e.posizione_cem_suonata = e.posizione_cem;
    riavvia(s.buffer_cem);
  }
  const std::pair<int32_t*, buffer_suono*> richieste[] = {
      {&e.richiesta_suono_roncola_s, &s.buffer_roncola_s},
      {&e.richiesta_suono_roncola_a, &s.buffer_roncola_a},
      {&e.richiesta_suono_roncola_fcne, &s.buffer_roncola_fcne},
      {&e.richiesta_suono_roncola_rbc, &s.buffer_roncola_rbc},
      {&e.richiesta_suono_roncola_fi, &s.buffer_roncola_fi},
      {&e.richiesta_suono_roncola_fcsa, &s.buffer_roncola_fcsa}};
  for (const auto& [richiesta, buffer] : richieste) {
    if (*richiesta != 1) continue;
    *richiesta = 0;
    riavvia(*buffer);
  }
  if (e.e646_serie_suoni_roncola == 1) {
    // One ratchet per notch passed.
    if (e.roncola_in_movimento == 1 && e.e646_tacca_selezionata != e.tacca_selezionata_suono) {
      ferma(s.buffer_roncola_r);
      riavvia(s.buffer_roncola_r);
    }
  } else if (e.roncola_in_movimento == 1) {
    if (!comune::suona(s.buffer_roncola_r))
      comune::avvia_in_ciclo(s.buffer_roncola_r, s.buffer_roncola_r ? s.buffer_roncola_r->get_volume() : 0);
  } else {
    ferma(s.buffer_roncola_r);
  }
  e.tacca_selezionata_suono = e.e646_tacca_selezionata;
}

// A machine's looping sound after a pause: its loop at once when it runs, else silence.
void riprendi_macchina(bool in_moto, int32_t& suono, buffer_suono& b, const dati_suono& centro,
                       platform::Timer& t1, platform::Timer& t2) {
  suono = in_moto ? 1 : 0;
  if (!in_moto) {
    ferma(b);
    return;
  }
  t1.set_enabled(false);
  t2.set_enabled(false);
  comune::riprendi_ciclo(b, centro);
}

}  // namespace

void suoni_aggiorna() {
  if (!comune::passo_suoni()) return;
  comune::suoni_passi_comuni(
      {suoni_aria_freno, volume_motori, suoni_motori, suoni_scambi, suoni_rotaie_giunzioni});
  scatti_contattori();
  transizione();
  scatti_taglio();
  cem_roncola();
}

void suoni_aria_freno() {
  StatoE646& e = stato_e646;
  comune::suoni_aria_freno(0.03, e.pressione_riferimento_freno, e.ora_rapida_rs);
}

void suoni_apri_a() {
  const double i = stato_mezzo.corrente_linea_disegnata;
  const int32_t volume = i > 450 ? 0 : i > 350 ? -100 : i > 250 ? -350 : i > 150 ? -700 : -800;
  una_volta(stato_suoni.buffer_apri_a, volume);
}

void suoni_ripristina_mezzo() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  comune::azzera_indicatori_suoni();
  riprendi_macchina(e.e646_pulsante_v != 0 && e.ausiliari_alimentati == 1, m.ventilazione_motori,
                    s.buffer_vm, s.dati_vm_centro, s.Timer_vm1, s.Timer_vm2);
  riprendi_macchina(m.compressore1_in_moto == 1, s.suono_compressori, s.buffer_compressore1,
                    s.dati_compressore1_centro, s.Timer_compressori11, s.Timer_compressori12);
  riprendi_macchina(m.compressore2_in_moto == 1, e.suono_compressore2, s.buffer_compressore2,
                    s.dati_compressore2_centro, s.Timer_compressori21, s.Timer_compressori22);
  // The battery switch and the reverser are taken as they stand, without a click.
  e.interruttore_bipolare_suonato = -1;
  e.invertitore_suono = -2;
}

}  // namespace e646
