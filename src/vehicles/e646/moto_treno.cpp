// The motion of an E.646-hauled train, once a frame: the tractive effort from the motor current,
// traction against the motion, the adhesion step, the mean gradient under the train, the brake
// model, the running resistance and the buffer force of a coupling, then acceleration, speed and
// position. A speed passing through zero stops the train at exactly 0 and scores the braking; the
// couplings' stretch moves the cab with the effort (both as for the E.444R, whose routines serve).
#include <algorithm>
#include <cmath>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/mondo.h"
#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

int32_t segno(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

// The mean gradient (per mille, positive downhill) over the sections from the train's rear to its
// front; sections beyond either end of the line read as the nearest end's.
double pendenza_media() {
  const auto& tratte = stato_linea.tratte;
  if (tratte.empty()) return 0;
  const int64_t ultima = static_cast<int64_t>(tratte.size()) - 1;
  const double fronte = stato_corsa.posizione_treno_intera;
  const int64_t da = std::clamp<int64_t>(
      platform::round_half_even(std::max(0.0, (fronte - stato_convoglio.lunghezza_treno) / 50)), 0, ultima);
  const int64_t a = std::clamp<int64_t>(platform::round_half_even(fronte / 50), da, ultima);
  double somma = 0;
  for (int64_t i = a; i >= da; --i) somma += 100.0 - tratte[static_cast<size_t>(i)].pendenza;
  return somma / static_cast<double>(a - da + 1);
}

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

void calcola_moto_treno() {
  StatoE444r& moto = stato_e444r;
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const StatoConvoglio& cv = stato_convoglio;
  const double v = c.velocita_treno;
  const double dt = c.passo_tempo;
  const double massa = cv.massa_treno;

  c.forza_trazione = forza_da_corrente();
  if (segno(v) != segno(c.forza_trazione) && moto.trazione_contro_moto == 0) {
    moto.trazione_contro_moto = 1;
    const double I = m.corrente_motori;
    if (I > 600) {
      c.penalita_conduzione += (I - 600) / 10;
      if (cv.servizio_viaggiatori == 2) c.penalita_servizio += (I - 600) / 10;
    }
  }
  if (moto.trazione_contro_moto == 1 && c.forza_trazione == 0) moto.trazione_contro_moto = 0;

  calcola_aderenza_caratteristica();
  m.forza_pendenza = massa * pendenza_media() * 9.81 / 1000;
  calcola_freno_pneumatico();

  m.forza_resistenza = v == 0 ? massa / 70 + 500 : std::fabs(v) * massa / 1000 + massa / 100 + 500;
  const double aggancio = stato_paesaggio.forza_aggancio;
  const double R = std::fabs(aggancio) * std::fabs(v) * 4;
  const double scarto = m.forza_frenante_motrice - (m.forza_freno_moderabile + m.forza_frenatura);
  if (std::fabs(aggancio) > 1000 && scarto > 0) m.forza_freno_moderabile += scarto;

  const double D = aggancio + c.forza_trazione + m.forza_pendenza;
  const double B = m.forza_frenatura + R + m.forza_freno_moderabile + m.forza_resistenza;
  if (v == 0 && std::fabs(D) < B) {
    moto.accelerazione_treno = 0;
  } else {
    const double s = v != 0 ? v : D;
    m.forza_risultante = s > 0 ? D - B : D + B;
    moto.accelerazione_treno = massa > 0 ? m.forza_risultante / massa : 0;
  }

  moto.incremento_velocita = dt * moto.accelerazione_treno;
  const double nuova = v + moto.incremento_velocita;
  if ((v > 0 && nuova < 0) || (v < 0 && nuova > 0)) {
    c.velocita_treno = 0;
    mt_fermata_treno();
    e444r::valuta_frenatura();
  } else {
    c.velocita_treno = nuova;
  }
  c.posizione_treno += (c.velocita_treno + v) * dt / 2;

  if (std::fabs(aggancio) < 100) e444r::calcola_gioco_aggancio();
  if (stato_paesaggio.treno_fermo_aggancio > 0) c.velocita_treno = 0;
}

}  // namespace e646
