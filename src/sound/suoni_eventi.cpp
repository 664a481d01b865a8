// The short sounds of the train's events: the doors, the air of the independent brake while it
// applies or releases, the coupling and uncoupling noises, the end of the disconnector click and
// the restore of the vehicle's sounds after a pause.
#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "base/stato_corsa.h"
#include "sound/suoni.h"
#include "sound/suoni_linea.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/mezzi.h"
#include "vehicles/stato_mezzo.h"

namespace {

bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

void ferma(buffer_suono& b) {
  if (suona(b)) b->stop();
}

void una_volta(buffer_suono& b) {
  if (!b) return;
  b->set_volume(0);
  b->set_current_position(0);
  b->play(false);
}

// One side's doors: a change from the state the display took last sounds once.
void porte_lato(int32_t aperte, int32_t disegnate) {
  if (aperte == disegnate || disegnate == -1) return;
  StatoSuoni& s = stato_suoni;
  una_volta(aperte == 1 ? s.buffer_porte_apertura : s.buffer_porte_chiusura);
}

// The air of one direction at difference d: louder with |d|, full from |d| = 0.0992.
void aria(buffer_suono& suona_ora, buffer_suono& tace, double d) {
  ferma(tace);
  if (!suona_ora) return;
  const double volume = std::min(7500.0, std::pow(std::fabs(d), 0.3) * 15000) - 7500;
  suona_ora->set_volume(platform::round_i32(volume));
  if (!suona(suona_ora)) {
    suona_ora->set_current_position(0);
    suona_ora->play(true);
  }
}

}  // namespace

void suoni_porte() {
  const StatoMezzo& m = stato_mezzo;
  porte_lato(m.porte_destre_aperte, m.porte_destre_disegnate);
  porte_lato(m.porte_sinistre_aperte, m.porte_sinistre_disegnate);
}

void suoni_freno_moderabile(int32_t direzione) {
  StatoSuoni& s = stato_suoni;
  const StatoMezzo& m = stato_mezzo;
  const double differenza = m.livello_freno_moderabile - m.livello_freno_moderabile_rapido;
  const double d = direzione != 0 ? differenza : -differenza;
  if (d < -0.01) {
    aria(s.buffer_freno_m, s.buffer_sfreno_m, d);
  } else if (d > 0.01) {
    aria(s.buffer_sfreno_m, s.buffer_freno_m, d);
  } else {
    ferma(s.buffer_freno_m);
    ferma(s.buffer_sfreno_m);
  }
}

void suono_aggancio_respingenti() { una_volta(stato_suoni.buffer_aggancio_respingenti); }
void suono_aggancio_automatico() { una_volta(stato_suoni.buffer_aggancio_automatico); }
void suono_aggancio_maglia() { una_volta(stato_suoni.buffer_aggancio_maglia); }
void suono_taglio_scarica() { una_volta(stato_suoni.buffer_taglio_scarica); }
void suono_taglio_maglia() { una_volta(stato_suoni.buffer_taglio_maglia); }

void suoni_arco(int32_t) {}

void suoni_ripristina() {
  const voci_mezzo* mezzo = voci_mezzo_attivo();
  if (mezzo != nullptr && mezzo->suoni_ripristina_mezzo != nullptr) mezzo->suoni_ripristina_mezzo();
}

void Timer_suoni_disinserzione_Timer() {
  stato_suoni.Timer_suoni_disinserzione.set_enabled(false);
  StatoE444r& e = stato_e444r;
  e.stato_suono_disinserzione = 0;
  e.stato_disinserzione_suono = e.stato_disinserzione;
}
