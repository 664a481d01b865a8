// The longitudinal motion of an E.444R-hauled train, once a frame: the tractive effort from the
// motor current, the adhesion step and the brake model, the gradient over the sections under the
// train, the running resistance, the buffer force of a coupling, then acceleration, speed and
// position. A speed passing through zero stops the train at exactly 0 and scores the stop. The
// couplings' elastic stretch moves the cab with the effort.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "consist/stato_convoglio.h"
#include "line/mondo.h"
#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/stato_corsa.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

int32_t segno(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

// The mean gradient (per mille, positive downhill in the line's direction) over the sections from
// the train's rear to its front.
double pendenza_media() {
  const auto& tratte = stato_linea.tratte;
  if (tratte.empty()) return 0;
  const double fronte = stato_corsa.posizione_treno_intera;
  const int64_t ultima_tratta = static_cast<int64_t>(tratte.size()) - 1;
  int64_t da = platform::round_half_even(std::max(0.0, (fronte - stato_convoglio.lunghezza_treno) / 50));
  int64_t a = platform::round_half_even(fronte / 50);
  da = std::clamp<int64_t>(da, 0, ultima_tratta);
  a = std::clamp<int64_t>(a, da, ultima_tratta);
  double somma = 0;
  for (int64_t i = da; i <= a; ++i) somma += 100.0 - tratte[static_cast<size_t>(i)].pendenza;
  return somma / static_cast<double>(a - da + 1);
}

}  // namespace

void calcola_gioco_aggancio() {
  const StatoPaesaggio& pa = stato_paesaggio;
  if (pa.aggancio_visibile > 0 && pa.distanza_aggancio < 0.1) return;
  const double pc = stato_corsa.pressione_condotta;
  const double ps = stato_convoglio.pressione_serbatoio_ausiliario;
  double a = 1;
  if (std::abs(pc - ps) > 0.001) a = std::clamp(3 * (1 - (4.76 - ps) / (pc - ps) - 0.4), 0.0, 1.0);
  const double L = stato_convoglio.lunghezza_treno;
  const double Le = L > 500 ? (L - 500) / 2 + 500 : L;
  const double ft = stato_corsa.forza_trazione, motrice = stato_mezzo.forza_frenante_motrice;
  const double X = std::abs(ft) - motrice > 0 ? Le * a * (ft - motrice) * 6e-9 : 0;
  StatoE444r& e = stato_e444r;
  double& allungamento = stato_linea.allungamento_treno;
  e.incremento_allungamento = (X - allungamento) * 0.8 * stato_corsa.passo_tempo;
  allungamento += e.incremento_allungamento;
  stato_corsa.posizione_treno += e.incremento_allungamento;
}

void valuta_frenatura() {
  if (stato_linea.fase_taglio >= 3) return;
  StatoCorsa& c = stato_corsa;
  const StatoConvoglio& cv = stato_convoglio;
  const StatoMezzo& m = stato_mezzo;
  const bool viaggiatori = cv.servizio_viaggiatori == 2;
  const double b = cv.massa_treno > 0 ? m.forza_frenatura / cv.massa_treno : 0;
  if (b > 0.4) {
    if (viaggiatori) c.penalita_servizio += (b - 0.4) * 100;
    stato_e444r.eccesso_decelerazione = (b - 0.4) * 100;
  }
  if (viaggiatori && m.forza_freno_moderabile > 500) {
    const double prima = c.penalita_servizio;
    c.penalita_servizio += m.forza_freno_moderabile * (cv.numero_rotabili / 5.0 + 1) / 3000;
    if (stato_e444r.trazione_contro_moto == 1)
      c.penalita_servizio += 50;
    else if (c.forza_trazione != 0)
      c.penalita_servizio = std::max(c.penalita_servizio - 50, prima);
  }
}

void calcola_moto_treno() {
  StatoE444r& e = stato_e444r;
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const StatoConvoglio& cv = stato_convoglio;
  const double v = c.velocita_treno;
  const double dt = c.passo_tempo;
  const double massa = cv.massa_treno;

  // 1-2: the effort, and traction against the motion (a standing train counts as moving against
  // any effort; the first notch's current costs nothing).
  const double I = m.corrente_motori;
  double forza = std::copysign(std::pow(std::abs(I), 1.3), I) * 27 *
                 (1 - e.passo_indebolimento / 14.0) * segno(m.invertitore);
  if (e.esclusione_motori == 1) forza *= 3.0 / 4.0;
  c.forza_trazione = forza;
  if (segno(v) != segno(forza) && e.trazione_contro_moto == 0) {
    e.trazione_contro_moto = 1;
    if (I > 600) {
      c.penalita_conduzione += (I - 600) / 10;
      if (cv.servizio_viaggiatori == 2) c.penalita_servizio += (I - 600) / 10;
    }
  }
  if (c.forza_trazione == 0) e.trazione_contro_moto = 0;

  // 3-5: adhesion, gradient, brakes.
  calcola_aderenza_slittamento();
  m.forza_pendenza = massa * pendenza_media() * 9.81 / 1000;
  calcola_freno_pneumatico();

  // 6-7: running resistance and the coupling's damping.
  m.forza_resistenza = v != 0 ? std::abs(v) * massa / 1000 + massa / 100 + 500 : massa / 70 + 500;
  const double aggancio = stato_paesaggio.forza_aggancio;
  const double smorzamento = std::abs(aggancio) * std::abs(v) * 4;
  const double frenanti = m.forza_freno_moderabile + m.forza_frenatura;
  if (std::abs(aggancio) > 1000 && m.forza_frenante_motrice > frenanti)
    m.forza_freno_moderabile += m.forza_frenante_motrice - frenanti;

  // 8: the driving forces against the resisting ones, which oppose the motion (or, standing, the
  // driving forces' direction; a standing train stays while they are the larger).
  const double P = aggancio + c.forza_trazione + m.forza_pendenza;
  const double R = m.forza_frenatura + smorzamento + m.forza_freno_moderabile + m.forza_resistenza;
  if (v == 0 && R > std::abs(P)) {
    e.accelerazione_treno = 0;
  } else {
    const int32_t direzione = v != 0 ? segno(v) : segno(P);
    m.forza_risultante = direzione > 0 ? P - R : P + R;
    e.accelerazione_treno = massa > 0 ? m.forza_risultante / massa : 0;
  }

  // 9-10: speed (a change of sign stops the train at exactly 0) and position (trapezoid).
  e.incremento_velocita = dt * e.accelerazione_treno;
  const double nuova = v + e.incremento_velocita;
  if ((v > 0 && nuova < 0) || (v < 0 && nuova > 0)) {
    c.velocita_treno = 0;
    mt_fermata_treno();
    valuta_frenatura();
  } else {
    c.velocita_treno = nuova;
  }
  c.posizione_treno += (c.velocita_treno + v) * dt / 2;

  // 11-12: the couplings' stretch, and a train held at the coupling point.
  if (std::abs(aggancio) < 100) calcola_gioco_aggancio();
  if (stato_paesaggio.treno_fermo_aggancio > 0) c.velocita_treno = 0;
}

}  // namespace e444r
