// The E.646's traction step: traction engaged and cut out (breaker, battery, coupling, air, line
// voltage, brake pipe), the one-step combination transitions with their rheostat index, the motor
// current and its relays, the field weakening stepping down off the economy notches, the jerk and
// passenger-comfort checks, the line current following the motor current, the end of a run after
// running against the reverser; and the heating of the starting rheostat.
#include <cmath>

#include "base/funzioni_comuni.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/stato_convoglio.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/comune/controlli_guida.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

bool tacca_economica(int32_t n) { return n == 32 || n == 43 || n == 52 || n == 60; }

int32_t combinazione_tacca(int32_t n) { return n > 52 ? 3 : n > 43 ? 2 : n > 32 ? 1 : 0; }

// 1. Engagement, cut-outs, the line-voltage watch and the brake pipe.
void inserimento() {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  int32_t& inserita = stato_mezzo.trazione_inserita;
  const int32_t n = m.posizione_combinatore;
  const double V = stato_linea.tensione_pantografo;

  inserita = n > 0 ? 1 : 0;
  if (e.trazione_interrotta == 1 && n == 0) {
    e.tacca_suono_contattori = 0;
    e.trazione_interrotta = 0;
  }
  if (c.ir_chiuso == 0 || m.interruttore_batterie == 0 || stato_paesaggio.stato_aggancio == 4)
    e.trazione_interrotta = 1;
  if (e.trazione_interrotta == 1) {
    inserita = 0;
    m.corrente_motori = 0;
  }
  if (c.pressione_serbatoi_principali < 5.5) inserita = 0;
  e.circuito_trazione_abilitato = 1;

  bool guasto = false;
  const bool alzato = m.interruttore_t1 == 1 || m.interruttore_t2 == 1;
  if (V < 1600 && alzato) {
    if (V < 100 || e.tempo_tensione_bassa > 0.2) guasto = true;
    else e.tempo_tensione_bassa += c.passo_tempo;
  } else {
    e.tempo_tensione_bassa = 0;
  }
  if (V > 1600 && !alzato) guasto = true;
  if (guasto) {
    e.trazione_interrotta = 1;
    e.circuito_trazione_abilitato = 0;
  }

  if (e.taglio_trazione_condotta == 0 && c.pressione_condotta < 3.5) e.taglio_trazione_condotta = -1;
  if (n == 0 && c.pressione_condotta > 4.5) e.taglio_trazione_condotta = 0;
  if (e.taglio_trazione_condotta == -1) e.trazione_interrotta = 1;
}

// 2. The combination asked, the transition started and completed (after 4 s at the latest), the
// rheostat index while it runs.
void transizione() {
  StatoE646& e = stato_e646;
  const StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const double ora = platform::monotonic_seconds();

  e.e646_combinazione_richiesta = combinazione_tacca(m.posizione_combinatore);
  if (e.esclusione_motori > 0) e.e646_combinazione_richiesta = valore_minimo(e.e646_combinazione_richiesta, 2);

  if (e.cem_non_allineato == 0 && e.e646_combinazione_obiettivo == e.e646_combinazione &&
      m.interruttore_batterie > 0 && c.pressione_serbatoi_principali > 5.5) {
    if (e.e646_combinazione_richiesta > e.e646_combinazione_obiettivo && e.trazione_interrotta == 0) {
      ++e.e646_combinazione_obiettivo;
      if (m.stato_assi[0] > 0) c.penalita_conduzione += 100;
      if (e.passo_indebolimento > 0) c.penalita_conduzione += 5 * std::pow(2.0, e.passo_indebolimento - 1);
    } else if (e.e646_combinazione_richiesta < e.e646_combinazione_obiettivo) {
      --e.e646_combinazione_obiettivo;
    }
    if (e.e646_combinazione_obiettivo != e.e646_combinazione) {
      e.suono_transizione_richiesto = 1;
      e.ora_inizio_transizione = ora;
    }
  }

  e.indice_reostato = m.posizione_combinatore;
  if (e.e646_combinazione != e.e646_combinazione_obiettivo) {
    if (e.e646_combinazione_obiettivo > e.e646_combinazione) e.indice_reostato = 2;
    else e.indice_reostato = e.e646_combinazione == 1 ? 15 : 4;
    if (std::fabs(e.ora_inizio_transizione - ora) > 4) {
      e.e646_combinazione = e.e646_combinazione_obiettivo;
      e.suono_transizione_richiesto = 0;
    }
  }
}

// 4. Off the economy notches (or with the pipe's cut or the breaker open) the field weakening
// steps down, one step each tempo_minimo_passo_indebolimento.
void indebolimento() {
  StatoE646& e = stato_e646;
  const StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  if (c.pressione_serbatoi_principali > 5.5) {
    const bool dovuto = !tacca_economica(m.posizione_combinatore) || e.taglio_trazione_condotta == -1 ||
                        c.ir_chiuso == 0;
    if (dovuto && e.passo_indebolimento > 0 &&
        e.tempo_passo_indebolimento > e.tempo_minimo_passo_indebolimento && m.interruttore_batterie > 0) {
      e.richiesta_indebolimento_meno = 0;
      e.tempo_passo_indebolimento = 0;
      --e.passo_indebolimento;
    }
  }
  if (e.passo_indebolimento == 0) e.richiesta_indebolimento_meno = 0;
  e.tempo_passo_indebolimento += c.passo_tempo;
}

// 5. The comfort of the passengers: letting the notch go with both brake and effort strong.
void comfort() {
  const StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const StatoConvoglio& cv = stato_convoglio;
  if (cv.servizio_viaggiatori != 2 || m.posizione_combinatore != 0 || m.posizione_combinatore_precedente == 0 ||
      stato_mezzo.trazione_contro_moto != 0)
    return;
  const double fm = std::fabs(m.forza_freno_moderabile), ft = std::fabs(c.forza_trazione);
  if (fm > 30000 && ft > 30000) c.penalita_servizio += (ft + fm - 60000) / 30000 * (cv.numero_rotabili / 5.0 + 1);
}

}  // namespace

void aggiorna_trazione() {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  const double dt = stato_corsa.passo_tempo;

  inserimento();
  transizione();
  if (stato_mezzo.trazione_inserita == 1) calcola_corrente_motori();
  else m.corrente_motori = 0;
  indebolimento();
  controllo_strappi_trazione(0);
  comfort();

  // 6. The line current follows the motor current at 2000 A/s.
  double& I = m.corrente_linea;
  if (m.corrente_motori > I) I = valore_minimo(I + 2000 * dt, m.corrente_motori);
  if (m.corrente_motori < I) I = valore_massimo(I - 2000 * dt, m.corrente_motori);

  // 7. Running against the reverser: the end-of-run question about 3 s after the breaker opened.
  if (e.tempo_marcia_contraria > 0.5) e.tempo_marcia_contraria += dt;
  if (e.tempo_marcia_contraria > 4) {
    e.tempo_marcia_contraria = 0;
    messaggio_fine_corsa(testo(414));
  }
}

void calcola_temperatura_reostato() {
  StatoE646& e = stato_e646;
  StatoCorsa& c = stato_corsa;
  const StatoMezzo& m = stato_mezzo;
  const double dt = c.passo_tempo;
  const int32_t n = m.posizione_combinatore;
  const bool ventilatori = m.ventilatori_in_moto == 1;
  double h = m.corrente_motori - 50;
  if (ventilatori) {
    h = std::fabs(m.corrente_motori) - 100;
    h *= h > 0 ? 0.7 : 1.3;
  }
  double& t4 = e.temperatura_reostato[4];
  double& t2 = e.temperatura_reostato[2];
  t4 += tacca_economica(n) ? (ventilatori ? -1.6 : -0.8) * dt : h * 0.008 * dt;
  t4 = valore_massimo(t4, 20.0);
  const bool scalda2 = n <= 14 || (n >= 33 && n <= 36) || (n >= 44 && n <= 46) || n == 53 || n == 54;
  t2 += scalda2 ? h * 0.02 * dt : (ventilatori ? -2.0 : -1.0) * dt;
  t2 = valore_massimo(t2, 20.0);
  if (t2 > 800 || t4 > 800) return messaggio_fine_corsa(testo(82));
  for (double t : {t2, t4}) {
    if (t > 550) c.penalita_conduzione += dt;
    else if (t > 450) c.penalita_conduzione += 0.5 * dt;
  }
}

}  // namespace e646
