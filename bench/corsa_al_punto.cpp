/*
 * Prepares the global state that driving benchmarks run on, by two routes. One makes the
 * application, loads a line, builds the window and starts a driving loop on a manual clock; the
 * other only clears the state and loads the demo line. Either route returns false after a failed
 * load, and the caller must then stop.
 */
#include "corsa_al_punto.h"

#include <cstdlib>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/forms.h"
#include "platform/sound_mixer.h"
#include "shell/crea_controlli.h"
#include "shell/finestre.h"
#include "sound/stato_suoni.h"
#include "stato.h"
#include "support/corsa_dimostrativa.h"
#include "support/vista_linea.h"
#include "vehicles/stato_mezzo.h"

namespace halvico_bench {

void applicazione_senza_schermo() {
  static bool fatta = false;
  if (fatta) return;
  static int argc = 1;
  static char nome[] = "halvico_bench";
  static char* argv[] = {nome, nullptr};
  // The final 0 keeps a value already in the environment, so QT_QPA_PLATFORM=xcb set outside still
  // wins. Qt chooses its platform when the application is made, so this comes first.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::init_application(argc, argv);
  fatta = true;
}

bool avvia_al_punto(benchmark::State& state, const Punto& p, const char* tipo_mezzo, void (*avvio)(),
                    std::unique_ptr<platform::ManualClock>& orologio) {
  applicazione_senza_schermo();
  azzera_stato();
  // On failure `orologio` is still as the caller passed it, possibly null.
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, p.linea, p.scenario)) {
    state.SkipWithError("the line cannot be read");
    return false;
  }
  crea_controlli();
  sistema_finestre();
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
  orologio = std::make_unique<platform::ManualClock>();
  stato_corsa.tipo_mezzo = tipo_mezzo;
  stato_corsa.fotogrammi_richiesti = 1000;
  // Set after the load and before `avvio`, so the point replaces the scenario's own start.
  stato_linea.scenario.stato_iniziale.posizione_iniziale = p.posizione;
  avvio();
  platform::form1().show();
  platform::do_events();
  return true;
}

bool carica_linea_dimostrativa_per_passo(benchmark::State& state) {
  azzera_stato();
  if (halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR)) return true;
  state.SkipWithError("the demo line cannot be read");
  return false;
}

void locomotiva_alimentata() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  c.passo_tempo = 0.014;
  stato_linea.tensione_pantografo = 3600;
  c.tensione_linea_indicata = 3600;
  m.interruttore_t1 = m.interruttore_batterie = m.interruttore_cc = m.interruttore_gs = 1;
  m.carica_batterie = 90;
  m.capacita_batterie = 200;
  m.soglia_batterie = 16;
  // One assignment gives the sound state and the vehicle the same voltage.
  stato_suoni.tensione_batterie = m.tensione_circuito_batterie = 27;
}

}  // namespace halvico_bench
