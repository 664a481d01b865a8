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

namespace {

using comune::avvia_in_ciclo;
using comune::ferma;
using comune::suona;
constexpr auto volume = comune::imposta_volume;

// The application side (+1) or the release side (-1) of the brake air, state 1.
void lato_aria(buffer_suono& b, double d, int lato) {
  StatoSuoni& s = stato_suoni;
  double& V = s.volume_suono_freno;
  const double x = d * lato;  // > 0 on this side
  const double crescita = lato > 0 ? 2 : 3;
  if (x > 0.1) {
    if (V != 0) {
      V -= (V - 10) * s.intervallo_tick_ms * crescita / 1000;
      if (V > 0) V = 0;
      volume(b, V);
    }
  } else if (x > 0) {
    V = std::pow(x, 0.2) * 10300 - 6500;
    if (V < -2000) V = lato > 0 ? x * 187250 - 5000 : -6500 + x * 284000;
    if (V < (lato > 0 ? -4000 : -3500)) {
      ferma(b);
      s.stato_suono_freno = 0;
    } else {
      suoni_rampa_volume(V, s.volume_suono_freno_precedente, s.intervallo_tick_ms);
      volume(b, V);
    }
  }
}

}  // namespace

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

void suoni_aria_freno() {
  StatoSuoni& s = stato_suoni;
  StatoCorsa& c = stato_corsa;
  const StatoMezzo& m = stato_mezzo;
  const StatoLinea& l = stato_linea;
  const double pc = c.pressione_condotta, pb = m.pressione_barilotto;
  const double ausiliario = stato_convoglio.pressione_serbatoio_ausiliario;
  const double sovraccarico = m.sovraccarico_condotta, leva = c.leva_freno_continuo;

  // 1-5: the difference between the pressure the distributor heads for and the valve's chamber.
  double r = pc;
  if (pc < 5.3 && std::fabs(pc - pb) < 0.1) r = sovraccarico + ausiliario;
  s.riferimento_aria_freno = r;
  double d = r - pb;
  if (std::fabs(d) < 0.005) d = 0;
  if (sovraccarico > 0 && leva > 4.999 && leva < 5.1999) {
    if (pb - 0.001 < sovraccarico + ausiliario && d < 0.02) d = 0.02;
    if (pb - 0.001 < pc && d < 0.02) d = 0.02;
  }
  if (l.tempo_colpo_riempimento > 0) d = -0.3;
  if (c.pressione_serbatoi_principali < 0.3) d = 0;

  int32_t& stato = s.stato_suono_freno;
  const int32_t rs = l.frenatura_rs + l.intervento_velocita_rs;
  if (leva > 2.85 && rs == 0) {
    // 6: service application and release.
    if (stato > 1) stato = 0;
    if (suona(s.buffer_freno) && d <= 0) {
      s.buffer_freno->stop();
      stato = 0;
    }
    if (suona(s.buffer_sfreno) && d >= 0) {
      s.buffer_sfreno->stop();
      stato = 0;
    }
    if (stato == 0) {
      if (d > 0.01) {
        s.volume_suono_freno = -7000;
        avvia_in_ciclo(s.buffer_freno, s.volume_suono_freno);
        stato = 1;
      } else if (d < -0.01) {
        s.volume_suono_freno = -7000;
        avvia_in_ciclo(s.buffer_sfreno, s.volume_suono_freno);
        stato = 1;
      }
    }
    if (stato == 1) lato_aria(s.buffer_freno, d, 1);
    if (stato == 1) lato_aria(s.buffer_sfreno, d, -1);
  } else {
    // 7: emergency, by the handle or by the repeater (700 quieter).
    r = pc;
    const bool da_rs = rs >= 1;
    if (stato < 2) {
      stato = 2;
      if (da_rs) s.ora_frenatura_rs = c.orologio;
      volume(s.buffer_rapida, da_rs ? -700 : 0);
      if (s.buffer_rapida && !suona(s.buffer_rapida)) s.buffer_rapida->play(true);
      ferma(s.buffer_freno);
      ferma(s.buffer_sfreno);
    }
    if (r < 1 && stato < 3) {
      double& V = s.volume_suono_freno;
      V = r < 0.05 ? -1858 - (0.05 - r) * 50000 : 22973 - std::pow(3 - r, 0.2) * 20000;
      double limite = -3000;
      if (da_rs) {
        V -= 700;
        limite = -3700;
      }
      if (V < limite)
        stato = 3;
      else
        volume(s.buffer_rapida, V);
    }
    if (r > 0.02 && stato == 3) {
      volume(s.buffer_rapida, -8000);
      if (s.buffer_rapida && !suona(s.buffer_rapida)) s.buffer_rapida->play(true);
      stato = 2;
    }
  }
  if (stato != 2) ferma(s.buffer_rapida);
  s.volume_suono_freno_precedente = s.volume_suono_freno;

  // 9: the repeater's acknowledgement warning, 0.3 s of clock after an emergency it caused.
  if (l.attesa_riconoscimento_rs != 0 && s.suono_rs_avviato == 0) {
    if (s.ora_frenatura_rs == 0 || std::fabs(s.ora_frenatura_rs - c.orologio) > 0.3) {
      s.ora_frenatura_rs = 0;
      if (s.buffer_rs) {
        s.buffer_rs->set_current_position(0);
        s.buffer_rs->play(true);
      }
      s.suono_rs_avviato = 1;
    }
  } else if (l.attesa_riconoscimento_rs == 0 && s.suono_rs_avviato == 1) {
    ferma(s.buffer_rs);
    s.suono_rs_avviato = 0;
  }

  // 10: the initial discharge of the repeater's brake valve.
  if (c.scarica_iniziale_rs == 1) {
    if (s.buffer_rsins && !suona(s.buffer_rsins)) {
      volume(s.buffer_rsins, -std::max(300.0, (5 - r) * 500));
      s.buffer_rsins->play(false);
    }
    c.scarica_iniziale_rs = 2;
    controlli_form2().Timer_rs_scarica_iniziale.set_enabled(true);
  }
}

void suoni_rampa_volume(double& volume_corrente, double& volume_precedente, int32_t& intervallo) {
  if (intervallo == 0) return;
  const double q = std::fabs(volume_corrente - volume_precedente) / intervallo;
  if (volume_corrente > -4500 && q > 3) {
    volume_corrente = volume_corrente > volume_precedente ? volume_precedente + 3.0 * intervallo
                                                          : volume_precedente - 3.0 * intervallo;
    if (volume_corrente > 0) volume_corrente = 0;
  }
}

}  // namespace e444r
