// The TAF's driving loop at ten fixed points, five of the demo line's 546 (its unit switched on)
// and five of Rassegna's 2119 (its unit stabled): one whole frame, with the main window shown on
// the headless platform so that the frame's refresh really paints it; the view of the line alone as
// the frame draws it; the full cab redraw. The clock steps 1 ms a frame at a target of 1000 frames
// a second, so the frame pacing adds no wait of its own; in the whole frame the train is put a
// metre on and back again frame by frame, so that the view changes as on a run.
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
#include "corsa_al_punto.h"
#include "support/unita_taf_prova.h"
#include "support/vista_linea.h"
#include "vehicles/taf/taf.h"

namespace {

using PuntoTaf = halvico_bench::Punto;

// The heavy places of both lines: the big station layouts and their throats, the bridge, the
// tunnel portals, the level crossing and the terminus.
constexpr PuntoTaf kPuntiTaf[] = {
    {"Prato_Vaiano", "546", 300, "Prato Centrale throat"},
    {"Prato_Vaiano", "546", 4200, "Santa Lucia"},
    {"Prato_Vaiano", "546", 6350, "before the bridge"},
    {"Prato_Vaiano", "546", 7850, "La Briglia throat"},
    {"Prato_Vaiano", "546", 9150, "tunnel portal"},
    {"Rassegna", "2119", 250, "Borgo Castellano throat"},
    {"Rassegna", "2119", 3650, "Sant'Ilario throat"},
    {"Rassegna", "2119", 8400, "level crossing"},
    {"Rassegna", "2119", 16900, "Monte Serrone portal"},
    {"Rassegna", "2119", 38650, "Rocca Vallata"},
};
constexpr int kUltimoPunto = static_cast<int>(sizeof(kPuntiTaf) / sizeof(kPuntiTaf[0])) - 1;

// The unit driven at one point for as long as a measurement lasts: the loop started with the train
// there, the window shown, a few frames run (the world tick's round robin finds the current
// station, the first paints are done); the window hidden again at the end.
class UnitaAlPunto {
 public:
  UnitaAlPunto(benchmark::State& state, const PuntoTaf& p) : state_(state), punto_(p) {
    // The monitor's first page, whatever page the scenario's start leaves shown. The demo line's
    // unit, which its scenario starts switched off, is measured switched on and ready to go.
    auto avvio = [] {
      if (stato_linea.scenario.nome_scenario == "546") halvico_test::unita_pronta(stato_linea.scenario);
      taf::avvio_ciclo_guida();
      stato_taf.pagina_monitor = 1;
    };
    if (!halvico_bench::avvia_al_punto(state, p, "TAF", avvio, orologio_)) return;
    for (int i = 0; i < 8; ++i) fotogramma();
    pronta_ = true;
  }
  ~UnitaAlPunto() {
    if (!pronta_) return;
    state_.SetLabel(std::string(punto_.linea) + " " + punto_.scenario + " " +
                    std::to_string(static_cast<int>(punto_.posizione)) + " m " + punto_.nome + ", station " +
                    std::to_string(stato_corsa.stazione_corrente));
    stato_corsa.fine_ciclo_guida = 0;
    platform::form1().hide();
    platform::do_events();
  }
  UnitaAlPunto(const UnitaAlPunto&) = delete;
  UnitaAlPunto& operator=(const UnitaAlPunto&) = delete;

  bool pronta() const { return pronta_; }
  // One frame a millisecond on; false once the run ended.
  bool fotogramma() {
    orologio_->advance_ms(1);
    return taf::fotogramma_ciclo_guida();
  }

 private:
  benchmark::State& state_;
  const PuntoTaf& punto_;
  std::unique_ptr<platform::ManualClock> orologio_;
  bool pronta_ = false;
};

void BM_FotogrammaTaf(benchmark::State& state) {
  UnitaAlPunto unita(state, kPuntiTaf[state.range(0)]);
  if (!unita.pronta()) return;
  StatoCorsa& c = stato_corsa;
  const double posizione = c.posizione_treno;
  bool avanti = false;
  for (auto _ : state) {
    avanti = !avanti;
    c.posizione_treno = posizione + (avanti ? 1 : 0);
    if (!unita.fotogramma()) {
      state.SkipWithError("the run ended");
      break;
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FotogrammaTaf)->DenseRange(0, kUltimoPunto)->Unit(benchmark::kMicrosecond);

// One drawing step at a point, measured alone.
void misura_disegno(benchmark::State& state, void (*disegno)()) {
  UnitaAlPunto unita(state, kPuntiTaf[state.range(0)]);
  if (!unita.pronta()) return;
  for (auto _ : state) {
    stato_corsa.stato_galleria = 0;
    disegno();
    benchmark::ClobberMemory();
  }
}

// The view of the line alone, as the frame draws it.
void BM_VistaLineaTaf(benchmark::State& state) { misura_disegno(state, taf::disegna_vista_linea); }
BENCHMARK(BM_VistaLineaTaf)->DenseRange(0, kUltimoPunto)->Unit(benchmark::kMicrosecond);

// The full cab redraw (after a scroll or a restore).
void BM_CabinaCompletaTaf(benchmark::State& state) { misura_disegno(state, taf::ridisegna_cabina_completa); }
BENCHMARK(BM_CabinaCompletaTaf)->DenseRange(0, kUltimoPunto)->Unit(benchmark::kMicrosecond);

}  // namespace
