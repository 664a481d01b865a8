// One whole frame of the E.444R's driving loop on the demo line, the train standing at fixed
// points: plain line, neutral section, station, tunnel, curve. The clock steps 1 ms a frame at a
// target of 1000 frames a second, so the frame pacing adds no wait of its own.
#include <benchmark/benchmark.h>

#include <string>

#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/sound_mixer.h"
#include "shell/form1_controlli.h"
#include "shell/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/corsa_dimostrativa.h"
#include "support/vista_linea.h"
#include "vehicles/e444r/e444r.h"

namespace {

struct Punto {
  double posizione;
  const char* nome;
};
constexpr Punto kPunti[] = {{8700, "plain line"},
                            {2485, "neutral section"},
                            {4200, "station"},
                            {9300, "tunnel"},
                            {1300, "curve"}};

void BM_FotogrammaE444r(benchmark::State& state) {
  const Punto& p = kPunti[state.range(0)];
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR)) {
    state.SkipWithError("the demo line cannot be read");
    return;
  }
  crea_controlli();
  // A mixer with no device, for the sound set the run loads.
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
  platform::ManualClock orologio;
  stato_corsa.tipo_mezzo = "444R";
  stato_corsa.fotogrammi_richiesti = 1000;
  stato_linea.scenario.stato_iniziale.posizione_iniziale = p.posizione;
  e444r::avvio_ciclo_guida();
  // A few frames first, so that the world tick's round robin has found the current station.
  for (int i = 0; i < 6; ++i) {
    orologio.advance_ms(1);
    e444r::fotogramma_ciclo_guida();
  }
  for (auto _ : state) {
    orologio.advance_ms(1);
    if (!e444r::fotogramma_ciclo_guida()) {
      state.SkipWithError("the run ended");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(p.nome) + " " + std::to_string(static_cast<int>(p.posizione)) +
                 " m, station " + std::to_string(stato_corsa.stazione_corrente));
  stato_corsa.fine_ciclo_guida = 0;
}
BENCHMARK(BM_FotogrammaE444r)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
