// The E.444R's continuous sounds: the fast sound tick, which runs at most every 15 ms of the tick
// count, and the air of the automatic brake with the two sounds of the cab-signal repeater (the
// shared brake air, with a least difference of 0.02 bar while an overcharge is eliminated).
#include <cstdint>

#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/stato_mezzo.h"

namespace e444r {

void suoni_aggiorna() {
  if (!comune::passo_suoni()) return;
  comune::suoni_passi_comuni({suoni_aria_freno,
                              [] {
                                buffer_suono& b = stato_suoni.buffer_motori;
                                if (b) b->set_volume(volume_motori(stato_corsa.forza_trazione));
                              },
                              suoni_motori, suoni_scambi, suoni_rotaie_giunzioni});
}

void suoni_aria_freno() {
  StatoSuoni& s = stato_suoni;
  comune::suoni_aria_freno(0.02, s.riferimento_aria_freno, s.ora_frenatura_rs);
}

}  // namespace e444r
