// The E.444R's continuous sounds: the fast sound tick, which runs at most every 15 ms of the tick
// count, and the air of the automatic brake with the two sounds of the cab-signal repeater.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "sound/suoni_ciclici.h"
#include "sound/suoni_linea.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/stato_mezzo.h"

namespace e444r {

using comune::suona;

void suoni_aggiorna() {
  if (!comune::passo_suoni()) return;
  StatoSuoni& s = stato_suoni;

  suoni_galleria();
  suoni_ponte();
  suoni_aria_freno();
  suoni_freno_moderabile(1);
  suoni_tromba_fischio();
  suoni_compressore_primo_alzamento();
  if (s.buffer_motori) s.buffer_motori->set_volume(volume_motori(stato_corsa.forza_trazione));
  suoni_motori();
  if (s.buffer_motori && !suona(s.buffer_motori)) s.buffer_motori->play(true);
  suoni_campana_pl();
  suoni_scambi();
  suoni_rotaie_giunzioni();
  suono_pioggia();
}

void suoni_aria_freno() { comune::suoni_aria_freno(false); }

void suoni_rampa_volume(double& volume_corrente, double& volume_precedente, int32_t& intervallo) {
  comune::suoni_rampa_volume(volume_corrente, volume_precedente, intervallo);
}

}  // namespace e444r
