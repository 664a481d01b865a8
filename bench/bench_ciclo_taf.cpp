// One whole frame of the TAF's driving loop at five fixed points of the demo line's TAF scenario,
// with the main window shown on the headless platform so that the frame's refresh really paints
// it. The clock steps 1 ms a frame at a target of 1000 frames a second, so the frame pacing adds no
// wait of its own; the train is put a metre on and back again frame by frame, so that the view
// changes as on a run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/sound_mixer.h"
#include "shell/crea_controlli.h"
#include "shell/finestre.h"
#include "sound/stato_suoni.h"
#include "stato.h"
#include "support/vista_linea.h"
#include "vehicles/taf/taf.h"

namespace {

struct PuntoTaf {
  double posizione;
  const char* nome;
};

constexpr PuntoTaf kPuntiTaf[] = {
    {300, "Prato Centrale throat"}, {4200, "Santa Lucia"},      {6350, "before the bridge"},
    {7850, "La Briglia throat"},    {9150, "tunnel portal"},
};

// The headless application, once for the whole run of the benchmarks.
struct ApplicazioneSenzaSchermo {
  ApplicazioneSenzaSchermo() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static char nome[] = "halvico_bench";
    static char* argomenti[] = {nome, nullptr};
    static int numero = 1;
    platform::init_application(numero, argomenti);
  }
};

void BM_FotogrammaTaf(benchmark::State& state) {
  static ApplicazioneSenzaSchermo applicazione;
  const PuntoTaf& p = kPuntiTaf[state.range(0)];
  azzera_stato();
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Prato_Vaiano", "546")) {
    state.SkipWithError("the line cannot be read");
    return;
  }
  crea_controlli();
  sistema_finestre();
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
  auto orologio = std::make_unique<platform::ManualClock>();
  StatoCorsa& c = stato_corsa;
  c.tipo_mezzo = "TAF";
  c.fotogrammi_richiesti = 1000;
  stato_linea.scenario.stato_iniziale.posizione_iniziale = p.posizione;
  taf::avvio_ciclo_guida();
  stato_taf.pagina_monitor = 1;
  platform::form1().show();
  platform::do_events();
  // A few frames first: the world tick's round robin finds the current station, the first paints.
  for (int i = 0; i < 8; ++i) {
    orologio->advance_ms(1);
    taf::fotogramma_ciclo_guida();
  }
  const double posizione = c.posizione_treno;
  bool avanti = false;
  for (auto _ : state) {
    avanti = !avanti;
    c.posizione_treno = posizione + (avanti ? 1 : 0);
    orologio->advance_ms(1);
    if (!taf::fotogramma_ciclo_guida()) {
      state.SkipWithError("the run ended");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string("546 ") + std::to_string(static_cast<int>(p.posizione)) + " m " + p.nome +
                 ", station " + std::to_string(c.stazione_corrente));
  c.fine_ciclo_guida = 0;
  platform::form1().hide();
  platform::do_events();
}
BENCHMARK(BM_FotogrammaTaf)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
