// The E.444R's pneumatic brake, one step a frame: the locomotives' shared brake with the E.444R's
// figures (its independent brake, the high-speed step, the holding of a standing train) and its
// four axles.
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/comune/freno_comune.h"

namespace e444r {

void calcola_freno_pneumatico() {
  static constexpr caratteristiche_freno caratteristiche{
      .pendenza_moderabile = 7.1,
      .quota_leva_moderabile = 0.6,
      .forza_moderabile = 132000,
      .aria_moderabile = 20,
      .alta_velocita_inserzione = 17,
      .alta_velocita_disinserzione = 16,
      .alta_velocita_massima = 44.444444,
      .aderenza_trattenuta = 2500,
      .aderenza_bloccata = 1440,
      .aderenza_libera = 2400,
      .assi = 4};
  const auto& assi = stato_mezzo.stato_assi;
  const bool rele_scattati = assi[1] != 0 || assi[2] != 0 || assi[3] != 0 || assi[4] != 0;
  freno_pneumatico(caratteristiche, stato_e444r.pressione_moderabile_precedente,
                   stato_mezzo.trazione_inserita, rele_scattati);
}

}  // namespace e444r
