// The TAF's fast sound tick: at most every 15 ms of the tick count it keeps the line's sounds, the
// brake air, the synthesised motor sound and the track sounds going, and plays its own small
// sounds: the brake valve's clicks as it passes the electric brake's steps, the battery hum, the
// detents of the two torque levers and of the speed lever.
#include <cmath>

#include "base/stato_corsa.h"
#include "platform/numbers.h"
#include "sound/stato_suoni.h"
#include "sound/suoni_ciclici.h"
#include "sound/suoni_linea.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

using comune::suona;
using comune::una_volta;

// Moves the follower `x` of `obiettivo` at `passo`, keeping it within `banda` of it.
void segui(double& x, double obiettivo, double banda, double passo) {
  if (x + banda < obiettivo) {
    x += passo;
    if (x + banda > obiettivo) x = obiettivo - banda;
  } else if (x - banda > obiettivo) {
    x -= passo;
    if (x - banda < obiettivo) x = obiettivo + banda;
  }
}


// The electric brake's step the brake valve stands at: 0 running, 1 to 3 its steps, 4 beyond.
int32_t fascia_rubinetto(double p) {
  if (p < 4.3) return 4;
  if (p < 4.685) return 3;
  if (p < 4.785) return 2;
  if (p < 4.885) return 1;
  return 0;
}

void scatti_rubinetto_freno() {
  StatoSuoni& s = stato_suoni;
  StatoTaf& t = stato_taf;
  double& x = t.rubinetto_freno_seguito;
  segui(x, stato_corsa.leva_freno_continuo, 0.03, 0.007 * s.intervallo_tick_ms);
  if (x < 4.0) x = 4.0;
  const int32_t fascia = fascia_rubinetto(x);
  if (fascia != t.fascia_rubinetto_freno_precedente && t.fascia_rubinetto_freno_precedente != -1) {
    buffer_suono* scatti[] = {&s.buffer_freno_a_mano, &s.buffer_dis1, &s.buffer_dis2, &s.buffer_dis3,
                              &s.buffer_freno_a_mano};
    una_volta(*scatti[fascia], 0);
  }
  t.fascia_rubinetto_freno_precedente = fascia;
}

void ronzio_batterie() {
  StatoSuoni& s = stato_suoni;
  StatoTaf& t = stato_taf;
  const double base = t.fondo_batterie_frequenza;
  if (s.tensione_batterie > 25) {
    t.ronzio_volume_obiettivo = -500;
    t.ronzio_frequenza_obiettivo = base;
  } else if (t.interruttore_bipolare == 1 && s.tensione_batterie > 14) {
    t.ronzio_volume_obiettivo = -900;
    t.ronzio_frequenza_obiettivo = 0.92 * base;
  } else {
    t.ronzio_volume_obiettivo = -5000;
    t.ronzio_frequenza_obiettivo = 0.7 * base;
  }
  double k = 0.5;
  if (t.tempo_accensione < 5) k = 1;
  if (std::fabs(t.ronzio_volume - t.ronzio_volume_obiettivo) > 500) k = 3;
  avvicina_valore(t.ronzio_frequenza, t.ronzio_frequenza_obiettivo, 0.8 * s.intervallo_tick_ms);
  avvicina_valore(t.ronzio_volume, t.ronzio_volume_obiettivo, 0.4 * k * s.intervallo_tick_ms);

  buffer_suono& b = s.buffer_vm;
  if (b) {
    if (std::fabs(t.ronzio_volume - t.ronzio_volume_impostato) > 1) b->set_volume(platform::round_i32(t.ronzio_volume));
    if (std::fabs(t.ronzio_frequenza - t.ronzio_frequenza_impostata) > 1)
      b->set_frequency(uint32_t(std::max(0, platform::round_i32(t.ronzio_frequenza))));
    if (t.interruttore_bipolare == 1 && !suona(b)) {
      b->set_frequency(uint32_t(std::max(0, platform::round_i32(t.ronzio_frequenza))));
      b->set_volume(platform::round_i32(t.ronzio_volume));
      b->play(true);
    } else if (t.interruttore_bipolare != 1 && suona(b) && t.ronzio_volume < -4500) {
      b->stop();
    }
  }
  t.ronzio_frequenza_impostata = t.ronzio_frequenza;
  t.ronzio_volume_impostato = t.ronzio_volume;
}

// A torque lever's detents: its follower, which only follows the bottom of the travel, clicks
// `a` crossing 0.06 and `b` crossing 0.16.
void scatti_leva_coppia(double leva, double& seguita, double& precedente, buffer_suono& a, buffer_suono& b) {
  segui(seguita, leva, 0.03, 0.001 * stato_suoni.intervallo_tick_ms);
  if (seguita > 0.2) seguita = 0.2;
  const auto passa = [&](double soglia) {
    return (seguita >= soglia && precedente <= soglia) || (seguita <= soglia && precedente >= soglia);
  };
  if (passa(0.06)) una_volta(a, 0);
  if (passa(0.16)) una_volta(b, 0);
  precedente = seguita;
}

}  // namespace

void suoni_aggiorna() {
  if (!comune::passo_suoni(false)) return;
  StatoSuoni& s = stato_suoni;
  StatoTaf& t = stato_taf;

  suoni_galleria();
  suoni_ponte();
  comune::suoni_aria_freno(0.02, s.riferimento_aria_freno, s.ora_frenatura_rs, true);
  suoni_freno_moderabile(0);
  suoni_tromba_fischio();
  suoni_compressore_primo_alzamento();
  suoni_motori();
  if (s.buffer_motori && !suona(s.buffer_motori)) {
    s.buffer_motori->set_volume(-500);
    s.buffer_motori->play(true);
  }
  suoni_campana_pl();
  suoni_scambi();
  suoni_rotaie_giunzioni();
  suono_pioggia();

  scatti_rubinetto_freno();
  ronzio_batterie();
  scatti_leva_coppia(t.leva_coppia_manuale, t.leva_coppia_manuale_seguita, t.leva_coppia_manuale_seguita_precedente,
                     s.buffer_lcm_a, s.buffer_lcm_b);
  scatti_leva_coppia(t.leva_coppia_automatica, t.leva_coppia_automatica_seguita,
                     t.leva_coppia_automatica_seguita_precedente, s.buffer_lca_a, s.buffer_lca_b);
  if (t.scatto_leva_velocita != t.scatto_leva_velocita_sentito)
    una_volta(t.scatto_leva_velocita == 2 ? s.buffer_lv_neutra : s.buffer_lv, 0);
  t.scatto_leva_velocita_sentito = t.scatto_leva_velocita;
}

}  // namespace taf
