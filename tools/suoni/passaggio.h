// A train passing over a feature of the track (points, a rail joint) at a speed: every axle strikes
// each part of the feature in turn, over the rolling bed, within the recording's length.
//
// Parameters: "assi" (m of each axle behind the leading one), "parti" [{"distanza" m beyond the
// feature's start, "colpo", "livello" dB}], "durata_massima" s, "velocita_piena" km/h (where the
// strikes reach their level; slower ones are softer), "letto" {"banda" [low, high at standstill],
// "alto_per_kmh" (Hz the top rises by each km/h), "livello" dB}, and optionally
// "scoppio_in_velocita" (dB the click of noise of each strike gains from standstill to full speed,
// in proportion to the speed: a sharper crack the faster the wheels come).
#pragma once

#include <cstdint>
#include <vector>

#include "suoni/strati.h"

namespace suoni {

struct Passaggio {
  struct Parte {
    double distanza;
    Colpo colpo;
    double g;
  };
  std::vector<double> assi;
  std::vector<Parte> parti;
  double durata_massima = 0, velocita_piena = 0;
  double letto_basso = 0, letto_alto = 0, letto_alto_per_kmh = 0, letto_g = 0;
  double scoppio_in_velocita = 0;
};

Passaggio leggi_passaggio(const Parametri& p, const Catalogo& catalogo);

// The recording of a passage at `kmh`, the strikes' pitches scaled by `scala`: it ends when the
// last strike that fits within the recording's length has died away.
Segnale passaggio(const Passaggio& p, double kmh, double scala, uint64_t seme);

}  // namespace suoni
