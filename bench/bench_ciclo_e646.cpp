// The E.646's driving loop at fixed points of the demo line (its regional 2315) and of the review
// line (its regional 2121): the whole frame (with the main window shown on the headless platform,
// so that the frame's refresh really paints it before the frame returns), the view of the line as
// the frame draws it, and the full cab redraw. The clock steps 1 ms a frame at a target of 1000
// frames a second, so the frame pacing adds no wait of its own; the train is put a metre on and
// back frame by frame, so that the view changes as on a run.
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
#include "scenery/stations/stazioni_vista.h"
#include "shell/crea_controlli.h"
#include "shell/finestre.h"
#include "sound/stato_suoni.h"
#include "stato.h"
#include "corsa_al_punto.h"
#include "support/vista_linea.h"
#include "vehicles/comune/vista.h"
#include "vehicles/e646/e646.h"

namespace {

using PuntoE646 = halvico_bench::Punto;

// The heavy places: the station layouts and their throats, the tunnel portals, the bridges and the
// level crossing.
constexpr PuntoE646 kPuntiE646[] = {
    {"Prato_Vaiano", "2315", 300, "Prato Centrale throat"},
    {"Prato_Vaiano", "2315", 4200, "Santa Lucia"},
    {"Prato_Vaiano", "2315", 6350, "before the bridge"},
    {"Prato_Vaiano", "2315", 7850, "La Briglia throat"},
    {"Prato_Vaiano", "2315", 9150, "tunnel portal"},
    {"Rassegna", "2121", 250, "Borgo Castellano throat"},
    {"Rassegna", "2121", 3650, "Sant'Ilario throat"},
    {"Rassegna", "2121", 6650, "Pieve Lunata"},
    {"Rassegna", "2121", 8400, "level crossing"},
    {"Rassegna", "2121", 16900, "Monte Serrone portal"},
};

// Starts the driving loop with the train at the point, the main window laid out and shown, and
// runs a few frames (the world tick's round robin finds the current station). False (with the
// error given) when the line cannot be read.
bool avvia_punto(benchmark::State& state, const PuntoE646& p, std::unique_ptr<platform::ManualClock>& orologio) {
  if (!halvico_bench::avvia_al_punto(state, p, "646", e646::avvio_ciclo_guida, orologio)) return false;
  for (int i = 0; i < 8; ++i) {
    orologio->advance_ms(1);
    e646::fotogramma_ciclo_guida();
  }
  return true;
}

void termina_punto(benchmark::State& state, const PuntoE646& p, std::unique_ptr<platform::ManualClock>& orologio) {
  state.SetLabel(std::string(p.linea) + " " + std::to_string(static_cast<int>(p.posizione)) + " m " + p.nome +
                 ", station " + std::to_string(stato_corsa.stazione_corrente));
  stato_corsa.fine_ciclo_guida = 0;
  platform::form1().hide();
  platform::do_events();
  orologio.reset();
}

// One whole frame, with its paint of the window.
void BM_FotogrammaE646(benchmark::State& state) {
  const PuntoE646& p = kPuntiE646[state.range(0)];
  std::unique_ptr<platform::ManualClock> orologio;
  if (!avvia_punto(state, p, orologio)) return;
  const double posizione = stato_corsa.posizione_treno;
  bool avanti = false;
  for (auto _ : state) {
    avanti = !avanti;
    stato_corsa.posizione_treno = posizione + (avanti ? 1 : 0);
    orologio->advance_ms(1);
    if (!e646::fotogramma_ciclo_guida()) {
      state.SkipWithError("the run ended");
      break;
    }
    benchmark::ClobberMemory();
  }
  termina_punto(state, p, orologio);
}
BENCHMARK(BM_FotogrammaE646)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// The view of the line alone, as the frame draws it for the E.646.
void BM_VistaLineaE646(benchmark::State& state) {
  const PuntoE646& p = kPuntiE646[state.range(0)];
  std::unique_ptr<platform::ManualClock> orologio;
  if (!avvia_punto(state, p, orologio)) return;
  for (auto _ : state) {
    stato_corsa.stato_galleria = 0;
    comune::disegna_vista_linea(schema_tipo_stazione, e646::suoni_aggiorna);
    benchmark::ClobberMemory();
  }
  termina_punto(state, p, orologio);
}
BENCHMARK(BM_VistaLineaE646)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// The full cab redraw (after a scroll or a restore).
void BM_CabinaCompletaE646(benchmark::State& state) {
  const PuntoE646& p = kPuntiE646[state.range(0)];
  std::unique_ptr<platform::ManualClock> orologio;
  if (!avvia_punto(state, p, orologio)) return;
  for (auto _ : state) {
    e646::ridisegna_cabina_completa();
    benchmark::ClobberMemory();
  }
  termina_punto(state, p, orologio);
}
BENCHMARK(BM_CabinaCompletaE646)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

}  // namespace
