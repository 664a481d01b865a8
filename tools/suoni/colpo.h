// A strike: what a contact, a wheel on a joint, a piston or a drop of rain makes. A short click of
// noise, a low thump whose pitch falls as it dies, and the ringing modes of the struck body, each
// dying away at its own rate; rendered until every part is 80 dB down, so nothing is ever cut.
#pragma once

#include <cstdint>
#include <vector>

#include "suoni/base.h"

namespace suoni {

struct Modo {
  double hz = 0;            // pitch (a thump: its pitch once settled)
  double decadimento = 0;   // s, time constant of the decay
  double livello = -200;    // dB relative to the strike
};

struct Colpo {
  std::vector<Modo> modi;  // the body's ringing modes
  Modo tonfo;              // a low thump (hz 0: none)
  double scoppio_basso = 0, scoppio_alto = 0;  // band of the click of noise (Hz)
  Modo scoppio;            // its decay and level (hz unused)
  double variazione = 0;   // random spread of the mode pitches from strike to strike (fraction)

  // Seconds until every part is 80 dB down.
  double durata() const;
};

// One strike at gain `g`, its pitches scaled by `scala`; `seme` picks its phases and spread.
Segnale suona_colpo(const Colpo& c, double g, double scala, uint64_t seme);

}  // namespace suoni
