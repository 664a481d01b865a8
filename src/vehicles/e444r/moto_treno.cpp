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
#include "vehicles/comune/equipaggiamento_comune.h"

namespace e444r {

namespace {

int32_t segno(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

}  // namespace

void calcola_gioco_aggancio() { gioco_aggancio_locomotiva(); }

void valuta_frenatura() {
  valuta_frenatura_fermata(stato_mezzo.eccesso_decelerazione, stato_mezzo.trazione_contro_moto);
}

void calcola_moto_treno() {
  StatoE444r& e = stato_e444r;
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const StatoConvoglio& cv = stato_convoglio;
  const double v = c.velocita_treno;
  const double massa = cv.massa_treno;

  // 1-2: the effort, and traction against the motion (a standing train counts as moving against
  // any effort; the first notch's current costs nothing).
  const double I = m.corrente_motori;
  double forza = std::copysign(std::pow(std::abs(I), 1.3), I) * 27 *
                 (1 - e.passo_indebolimento / 14.0) * segno(m.invertitore);
  if (e.esclusione_motori == 1) forza *= 3.0 / 4.0;
  c.forza_trazione = forza;
  if (segno(v) != segno(forza) && stato_mezzo.trazione_contro_moto == 0) {
    stato_mezzo.trazione_contro_moto = 1;
    if (I > 600) {
      c.penalita_conduzione += (I - 600) / 10;
      if (cv.servizio_viaggiatori == 2) c.penalita_servizio += (I - 600) / 10;
    }
  }
  if (c.forza_trazione == 0) stato_mezzo.trazione_contro_moto = 0;

  // 3-5: adhesion, gradient, brakes.
  calcola_aderenza_slittamento();
  m.forza_pendenza = massa * pendenza_media() * 9.81 / 1000;
  calcola_freno_pneumatico();

  // 6: running resistance.
  m.forza_resistenza = v != 0 ? std::abs(v) * massa / 1000 + massa / 100 + 500 : massa / 70 + 500;
  const double aggancio = stato_paesaggio.forza_aggancio;

  // 7-10: the coupling's push or pull and its damping, the driving forces against the resisting
  // ones, then speed and position.
  muovi_treno(v, m.accelerazione_treno, m.incremento_velocita, valuta_frenatura);

  // 11-12: the couplings' stretch, and a train held at the coupling point.
  if (std::abs(aggancio) < 100) calcola_gioco_aggancio();
  if (stato_paesaggio.treno_fermo_aggancio > 0) c.velocita_treno = 0;
}

}  // namespace e444r
