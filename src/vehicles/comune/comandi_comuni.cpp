#include "vehicles/comune/comandi_comuni.h"

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/stato_mezzo.h"

namespace {

// The brake handles' return (bar/s, and per second for the independent handle).
constexpr double velocita_ritorno_freno = 0.8;

double limita(double valore, double minimo, double massimo) {
  return valore_minimo(valore_massimo(valore, minimo), massimo);
}

}  // namespace

void muovi_leva_freno_continuo(double velocita, double obiettivo, double& tempo_in_riempimento) {
  StatoCorsa& c = stato_corsa;
  double& leva = c.leva_freno_continuo;
  const double dt = c.passo_tempo;
  // The return modes of the preferences: 0 none, 0.2 short, 0.26 long, 0.261 timed.
  const double ritorno = c.ritorno_freno_marcia;
  const double passo = velocita_ritorno_freno * dt;
  // A key is read at the end of a frame, and the step after it moves the handle over that whole
  // frame, as if the key had gone down at its start; the frame the key is let go in, read at its
  // end, moves the handle not at all. With frames alike the two make up for each other, and the
  // handle travels 0.8 bar for each second between the press and the release as read. A frame that
  // stalled as the key went down would move it on for the whole stall: the first step of a new rate
  // counts no longer than the step before it.
  double& velocita_precedente = stato_mezzo.velocita_leva_freno_continuo_precedente;
  double& passo_precedente = stato_mezzo.passo_tempo_leva_freno_continuo_precedente;
  const double passo_tasto =
      velocita != velocita_precedente ? valore_minimo(dt, passo_precedente) : dt;
  velocita_precedente = velocita;
  passo_precedente = dt;
  if (velocita == 1.0) {
    leva = obiettivo - (c.mouse_y_pressione - c.mouse_y) * 0.018;
  } else if (velocita != 0) {
    leva += velocita * passo_tasto * 0.01;
  } else if (leva > 5.0 && ritorno > 0) {
    if (leva < 5.0 + ritorno) avvicina_valore(leva, 5.1, passo);
    if (tempo_in_riempimento < 2.0 && leva > 5.1) leva = valore_massimo(leva - passo, 5.1);
  }
  leva = limita(leva, 2.73, 5.3);
  // The timed return: held in the filling zone for 2 s since it was last below 5.1, the handle
  // stays where it is released.
  if (ritorno > 0.2605 && leva >= 5.27 && velocita != 0) tempo_in_riempimento += dt;
  if (leva < 5.1) tempo_in_riempimento = 0;
  if (ritorno < 0.2605) tempo_in_riempimento = 10;
}

void muovi_leva_freno_moderabile(double velocita, double trascinamento) {
  const StatoCorsa& c = stato_corsa;
  double& leva = stato_mezzo.leva_freno_moderabile;
  if (velocita == 1.0) {
    leva = (c.mouse_y_pressione - c.mouse_y) * 0.015 + trascinamento;
  } else if (velocita != 0) {
    leva += velocita * c.passo_tempo * 0.01;
  } else if (leva > 1) {
    leva = valore_massimo(leva - velocita_ritorno_freno * c.passo_tempo, 1.0);
  }
  leva = limita(leva, 0, 1.08);
}

void muovi_volantino_freno_a_mano(int32_t& rotazione, double lento, bool banco) {
  StatoMezzo& m = stato_mezzo;
  double& posizione = m.volantino_freno_a_mano;
  double passo = rotazione * stato_corsa.passo_tempo * 0.1;
  if (posizione > lento) passo *= 2.75 - 2.5 * posizione;
  if (banco && ((posizione == 0 && passo < 0) || (posizione == 1 && passo > 0))) passo = 0;
  posizione += passo;
  if (posizione > 1) {
    posizione = 1;
    rotazione = 0;
    m.volantino_freno_a_mano_disegnato = 0;
  }
  if (posizione < 0) {
    posizione = 0;
    rotazione = 0;
    m.volantino_freno_a_mano_disegnato = 1;
  }
}

void aggiorna_spia_rec(int32_t circuito_trazione_abilitato) {
  const StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const double p = c.pressione_serbatoi_principali;
  if (m.comando_rec == 1) {
    if (p > 6.0 && m.interruttore_batterie == 1 && c.ir_chiuso == 1) c.spia_rec = 1;
  } else {
    c.spia_rec = 0;
  }
  if (!(m.comando_rec == 1 && c.ir_chiuso == 1 && m.interruttore_batterie == 1 && p >= 5.0 &&
        circuito_trazione_abilitato == 1 && stato_linea.tensione_pantografo >= 1600))
    c.spia_rec = 0;
}
