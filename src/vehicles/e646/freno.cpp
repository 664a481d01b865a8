// The E.646's pneumatic brake, one step a frame: the locomotives' shared brake with the E.646's
// figures (a stronger independent brake that takes more air, the high-speed step between 15 and
// 16 m/s, the holding of a standing train) and its six axles; the wheels' lock is timed while an
// over-current relay of its motor groups is tripped.
#include <limits>

#include "vehicles/e646/e646.h"
#include "vehicles/comune/freno_comune.h"

namespace e646 {

void calcola_freno_pneumatico() {
  static constexpr caratteristiche_freno caratteristiche{
      .pendenza_moderabile = 8.0,
      .quota_leva_moderabile = 0.53,
      .forza_moderabile = 145000,
      .aria_moderabile = 30,
      .alta_velocita_inserzione = 16,
      .alta_velocita_disinserzione = 15,
      .alta_velocita_massima = std::numeric_limits<double>::infinity(),
      .aderenza_trattenuta = 3125,
      .aderenza_bloccata = 1800,
      .aderenza_libera = 3000,
      .assi = 6};
  freno_pneumatico(caratteristiche, stato_e646.pressione_moderabile_precedente,
                   stato_mezzo.trazione_inserita, stato_mezzo.stato_assi[0] > 0);
}

}  // namespace e646
