// The motion of the TAF unit, once a frame: the effort in the reverser's direction, the adhesion
// step with the bogie slip tests, the gradient under the whole train, the air brake, the running
// resistance, then speed and position; a speed passing through zero stops the train at exactly 0
// and scores the braking of the stop.
#include <cmath>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/taf/taf.h"

namespace taf {

void valuta_frenatura() {
  // Traction against the motion is a locomotive's mark: the unit's motion never sets it.
  valuta_frenatura_fermata(stato_mezzo.eccesso_decelerazione, 0);
}

void calcola_moto_treno() {
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const double massa = stato_convoglio.massa_treno;
  const double v = c.velocita_treno;

  const int32_t verso = m.invertitore > 0 ? 1 : m.invertitore < 0 ? -1 : 0;
  c.forza_trazione *= verso;
  calcola_aderenza_slittamento();
  m.forza_pendenza = massa * pendenza_media() * 9.81 / 1000;
  calcola_freno_pneumatico();
  m.forza_resistenza = v == 0 ? massa / 150 : std::fabs(v) * massa / 2000 + massa / 200;
  muovi_treno(v, m.accelerazione_treno, m.incremento_velocita, valuta_frenatura);
  // A train held at the coupling point in this frame.
  if (stato_paesaggio.treno_fermo_aggancio > 0) c.velocita_treno = 0;
}

}  // namespace taf
