// The motion of an E.646-hauled train, once a frame: the tractive effort from the motor current,
// traction against the motion, the adhesion step, the mean gradient under the train, the brake
// model, the running resistance and the buffer force of a coupling, then acceleration, speed and
// position. A speed passing through zero stops the train at exactly 0 and scores the braking; the
// couplings' stretch moves the cab with the effort; the scoring, the stretch, the gradient and the
// motion are the shared ones.
#include <cmath>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/e646/e646.h"
#include "vehicles/comune/equipaggiamento_comune.h"

namespace e646 {

namespace {

int32_t segno(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

// The tractive effort of the motor current: sign(I) |I|^1.3, so that a small negative current
// gives a small negative effort.
double forza_da_corrente() {
  const StatoE646& e = stato_e646;
  const StatoMezzo& m = stato_mezzo;
  const double I = m.corrente_motori;
  double F = std::copysign(std::pow(std::fabs(I), 1.3), I) * 62 * (1 - e.passo_indebolimento / 14.0) *
             1.1750819672131148 * segno(m.invertitore);
  if (e.esclusione_motori > 0) F *= e.e646_combinazione == 1 ? 0.5 : 0.75;
  return F;
}

}  // namespace

void valuta_frenatura() {
  valuta_frenatura_fermata(stato_mezzo.eccesso_decelerazione, stato_mezzo.trazione_contro_moto);
}

void calcola_gioco_aggancio() { gioco_aggancio_locomotiva(); }

void calcola_moto_treno() {
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const StatoConvoglio& cv = stato_convoglio;
  const double v = c.velocita_treno;
  const double massa = cv.massa_treno;

  c.forza_trazione = forza_da_corrente();
  if (segno(v) != segno(c.forza_trazione) && stato_mezzo.trazione_contro_moto == 0) {
    stato_mezzo.trazione_contro_moto = 1;
    const double I = m.corrente_motori;
    if (I > 600) {
      c.penalita_conduzione += (I - 600) / 10;
      if (cv.servizio_viaggiatori == 2) c.penalita_servizio += (I - 600) / 10;
    }
  }
  if (stato_mezzo.trazione_contro_moto == 1 && c.forza_trazione == 0) stato_mezzo.trazione_contro_moto = 0;

  calcola_aderenza_caratteristica();
  m.forza_pendenza = massa * pendenza_media() * 9.81 / 1000;
  calcola_freno_pneumatico();

  m.forza_resistenza = v == 0 ? massa / 70 + 500 : std::fabs(v) * massa / 1000 + massa / 100 + 500;
  const double aggancio = stato_paesaggio.forza_aggancio;
  muovi_treno(v, m.accelerazione_treno, m.incremento_velocita, valuta_frenatura);

  if (std::fabs(aggancio) < 100) calcola_gioco_aggancio();
  if (stato_paesaggio.treno_fermo_aggancio > 0) c.velocita_treno = 0;
}

}  // namespace e646
