// The coupling manoeuvre: the train held at the coupling point, the buffer gap and force, the
// scoring of a touch too fast, the coupling timers, and the train lengthened after the coupling.
#include <algorithm>
#include <cmath>

#include "consist/stato_convoglio.h"
#include "line/linea.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "sound/suoni.h"
#include "vehicles/stato_mezzo.h"

namespace {

ControlliForm2& modulo() { return controlli_form2(); }

// Scores a touch at `v` km/h when the standing vehicles ask for it.
void penalizza(double v) {
  // Called only above 2 km/h, so the charge starts just over 100: 3 km/h costs 200, 6 km/h costs
  // 500.
  if (stato_paesaggio.penalita_velocita_aggancio == 1) stato_corsa.penalita_servizio += 100 + (v - 2) * 100;
}

// Moves the exact and the whole-metre position together and recomputes the viewpoint, so that the
// view agrees with the held train.
void ferma_treno_a(double posizione) {
  StatoCorsa& c = stato_corsa;
  c.posizione_treno = posizione;
  c.posizione_treno_intera = platform::round_i32(posizione);
  stato_paesaggio.treno_fermo_aggancio = 1;
  calcola_punto_vista();
}

}  // namespace

// Runs one time step of the manoeuvre for the object in this section and slot, which must exist.
// stato_aggancio carries the progress between steps and timers: 1 touched, 2 automatic touch too
// fast, 3 linked, 4 vehicles added.
void disegna_aggancio_sequenza(int32_t sezione, int32_t slot) {
  StatoPaesaggio& p = stato_paesaggio;
  StatoCorsa& c = stato_corsa;
  ControlliForm2& f = modulo();
  const record_oggetto_linea& o =
      stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
  const double punto = 50.0 * sezione;
  const double v = std::fabs(c.velocita_treno) * 3.6;
  p.treno_fermo_aggancio = 0;
  p.forza_aggancio = 0;

  // Integer division: p5 from -9 to 9 selects buffers, anything else the automatic coupler.
  if (o.p5 / 10 == 0) {
    // Buffers and link.
    if (c.posizione_treno > punto + 0.35) ferma_treno_a(punto + 0.35);
    // The old gap must be saved before the new one is computed: the change of sign between them
    // marks the touch, so sound and penalty come once per contact and not at every step.
    p.distanza_aggancio_precedente = p.distanza_aggancio;
    p.distanza_aggancio = punto - c.posizione_treno - 0.1;
    if (p.distanza_aggancio < 0 && p.distanza_aggancio_precedente >= 0) {
      suono_aggancio_respingenti();
      if (v > 5) {
        penalizza(v);
        f.Timer_aggancio_errore.set_enabled(true);
      } else if (v > 2) {
        penalizza(v);
      }
      if (p.stato_aggancio < 1) p.stato_aggancio = 1;
    }
    // The train is held at most 0.35 m past the point, so the gap is at least -0.45 and the force
    // at least -337500.
    if (p.distanza_aggancio < 0) p.forza_aggancio = p.distanza_aggancio * 750000;
    if (p.stato_aggancio < 3) {
      // The link is made only if the buffers stay pressed until the timer fires: the gap must be
      // below about -0.173 m, and easing off earlier cancels the timer.
      if (p.forza_aggancio < -130000) {
        if (!f.timer_aggancio_meccanico.enabled()) f.timer_aggancio_meccanico.set_enabled(true);
      } else if (f.timer_aggancio_meccanico.enabled()) {
        f.timer_aggancio_meccanico.set_enabled(false);
      }
    }
    if (p.stato_aggancio == 4 && stato_mezzo.comando_rec != 0) {
      // Switched off and on at each step while the command is given, to re-arm the final timer.
      f.timer_aggancio_fine.set_enabled(false);
      f.timer_aggancio_fine.set_enabled(true);
    }
  } else {
    // Automatic coupler: coupled at the first touch.
    if (c.posizione_treno > punto) {
      ferma_treno_a(punto);
      // The position has just been set to the point, so this is true only if the previous step
      // ended short of it. State 2 bars a second attempt after a touch that was too fast.
      if (c.posizione_treno > p.posizione_precedente_aggancio && p.stato_aggancio <= 1) {
        suono_aggancio_automatico();
        p.stato_aggancio = 4;
        if (v > 5) {
          penalizza(v);
          f.Timer_aggancio_errore.set_enabled(true);
          p.stato_aggancio = 2;
        } else if (v > 2) {
          penalizza(v);
        }
        if (p.stato_aggancio == 4) {
          aggancio_aggiungi_rotabili();
          f.timer_aggancio_fine.set_enabled(true);
        }
      }
    }
    // Stored before the coupled hold below shifts the train to 0.12 m past the point.
    p.posizione_precedente_aggancio = c.posizione_treno;
  }

  // Coupled: the train cannot pull away from the vehicles.
  if (p.stato_aggancio >= 3 && c.posizione_treno < punto + 0.13) {
    p.treno_fermo_aggancio = 1;
    p.forza_aggancio = 0;
    c.posizione_treno = punto + 0.12;
  }

  if (p.stato_aggancio >= 4) {
    StatoConvoglio& t = stato_convoglio;
    const double dt = c.passo_tempo;
    // The train grows by 5 m per second instead of jumping to its new length, and the pipe volume
    // follows: 100 m gives 430.
    if (t.lunghezza_treno < p.lunghezza_treno_aggancio) {
      t.lunghezza_treno += 5 * dt;
      t.volume_condotta_principale = 4 * t.lunghezza_treno + 30;
      // 5 * 4 is the volume gained per second; the new pipe arrives with 0.8 of the air that the
      // present pressure would put in it.
      t.aria_condotta_principale += (stato_mezzo.pressione_condotta_principale + 1) * dt * 5 * 4 * 0.8;
    }
    if (p.carica_condotta_aggancio < p.lunghezza_treno_aggancio) {
      p.carica_condotta_aggancio += 20 * dt;
      // The drain is limited to 200 per second and fades near the end: with 50 left it is 100.
      double q = std::min(200.0, 2 * (p.lunghezza_treno_aggancio - p.carica_condotta_aggancio)) * dt;
      // The factor is 1 at 3.5, so the drain changes without a jump; at 3.0 it is halved.
      if (c.pressione_condotta < 3.5) q *= c.pressione_condotta - 2.5;
      t.aria_condotta -= q;
      t.aria_serbatoio_ausiliario = t.aria_condotta;
    }
  }
}

void aggancio_aggiungi_rotabili() {
  // Counts from 1, then adds p1 of each following section until the first one without the object.
  // Values 3 and 4 give 8 vehicles, hence 200 m.
  int32_t conteggio = 1;
  int32_t k = platform::round_i32(stato_corsa.posizione_treno / 50);
  for (;;) {
    ++k;
    int slot = 0;
    if (!trova_oggetto_sezione(k, oggetto_aggiunta_rotabili, slot)) break;
    conteggio += stato_linea.tratte[static_cast<size_t>(k)].oggetti[static_cast<size_t>(slot)].p1;
  }
  // Sets only the state and the target length; disegna_aggancio_sequenza then stretches the train
  // step by step.
  stato_paesaggio.stato_aggancio = 4;
  stato_paesaggio.lunghezza_treno_aggancio = 25.0 * conteggio;
}

void Timer_aggancio_errore_Timer() {
  // During a pause the timer stays enabled, so its action is put off to a later tick and not lost.
  // The other handlers do the same.
  if (stato_corsa.pausa != 0) return;
  modulo().Timer_aggancio_errore.set_enabled(false);
  messaggio_fine_corsa(testo(420));
}

// First link of the chain: this timer starts the pneumatic one, which adds the vehicles and starts
// the final one. Each switches itself off and so acts once.
void timer_aggancio_meccanico_Timer() {
  if (stato_corsa.pausa != 0) return;
  ControlliForm2& f = modulo();
  f.timer_aggancio_meccanico.set_enabled(false);
  f.timer_aggancio_pneumatico.set_enabled(true);
  suono_aggancio_maglia();
  stato_paesaggio.stato_aggancio = 3;
}

void timer_aggancio_pneumatico_Timer() {
  if (stato_corsa.pausa != 0) return;
  ControlliForm2& f = modulo();
  f.timer_aggancio_pneumatico.set_enabled(false);
  aggancio_aggiungi_rotabili();
  f.timer_aggancio_fine.set_enabled(true);
}

void timer_aggancio_fine_Timer() {
  if (stato_corsa.pausa != 0) return;
  modulo().timer_aggancio_fine.set_enabled(false);
  // A nonzero parameter only marks the manoeuvre as concluded; otherwise the scenario's end time
  // is set.
  if (stato_linea.scenario.stato_iniziale.parametri[2] != 0)
    stato_linea.manovra_conclusa = 1;
  else
    stato_corsa.tempo_fine_scenario = 1.0;
}

// Stops all seven timers so that no pending step acts later; the coupling state itself is left as
// it is.
void ferma_timer_aggancio_taglio() {
  ControlliForm2& f = modulo();
  f.Timer_aggancio_errore.set_enabled(false);
  f.timer_aggancio_meccanico.set_enabled(false);
  f.timer_aggancio_pneumatico.set_enabled(false);
  f.timer_aggancio_fine.set_enabled(false);
  f.Timer_taglio_scarica1.set_enabled(false);
  f.Timer_taglio_scarica2.set_enabled(false);
  f.Timer_taglio_sgancio_maglia.set_enabled(false);
}
