// The E.646's driving loop: one whole frame, with the main window shown on the headless platform
// so that the frame's refresh really paints it, at five fixed points of the demo line with its
// E.646 regional. The clock steps 1 ms a frame at a target of 1000 frames a second, so the frame
// pacing adds no wait of its own; the train is put a metre on and back frame by frame, so that the
// view changes as on a run. The cab's own drawing is not built yet: the figures are the view, the
// equipment steps and the rules of the line.
#include <benchmark/benchmark.h>

#include <cstdlib>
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
#include "vehicles/e646/e646.h"

namespace {

struct PuntoE646 {
  double posizione;
  const char* nome;
};
constexpr PuntoE646 kPuntiE646[] = {
    {300, "Prato Centrale throat"}, {4200, "Santa Lucia"},      {6350, "before the bridge"},
    {7850, "La Briglia throat"},    {9150, "tunnel portal"},
};

void BM_FotogrammaE646(benchmark::State& state) {
  static int argc = 1;
  static char nome[] = "halvico_bench";
  static char* argv[] = {nome, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  static const bool applicazione = (platform::init_application(argc, argv), true);
  (void)applicazione;
  const PuntoE646& p = kPuntiE646[state.range(0)];
  azzera_stato();
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Prato_Vaiano", "2315")) {
    state.SkipWithError("the line cannot be read");
    return;
  }
  crea_controlli();
  sistema_finestre();
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
  platform::ManualClock orologio;
  stato_corsa.tipo_mezzo = "646";
  stato_corsa.fotogrammi_richiesti = 1000;
  stato_linea.scenario.stato_iniziale.posizione_iniziale = p.posizione;
  e646::avvio_ciclo_guida();
  platform::form1().show();
  platform::do_events();
  // A few frames first: the world tick's round robin finds the current station.
  for (int i = 0; i < 8; ++i) {
    orologio.advance_ms(1);
    e646::fotogramma_ciclo_guida();
  }
  const double posizione = stato_corsa.posizione_treno;
  bool avanti = false;
  for (auto _ : state) {
    avanti = !avanti;
    stato_corsa.posizione_treno = posizione + (avanti ? 1 : 0);
    orologio.advance_ms(1);
    if (!e646::fotogramma_ciclo_guida()) {
      state.SkipWithError("the run ended");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(static_cast<int>(p.posizione)) + " m " + p.nome + ", station " +
                 std::to_string(stato_corsa.stazione_corrente));
  stato_corsa.fine_ciclo_guida = 0;
  platform::form1().hide();
  platform::do_events();
}
BENCHMARK(BM_FotogrammaE646)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
