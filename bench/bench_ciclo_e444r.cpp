// The E.444R's driving loop at fixed points of the demo line and of the review line: the whole
// frame (with the main window shown on the headless platform, so that the frame's refresh really
// paints it before the frame returns), the view of the line as the frame
// draws it, and the full cab redraw. The clock steps 1 ms a frame at a target of 1000 frames a
// second, so the frame pacing adds no wait of its own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/sound_mixer.h"
#include "shell/crea_controlli.h"
#include "shell/finestre.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "stato.h"
#include "corsa_al_punto.h"
#include "support/vista_linea.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

using halvico_bench::Punto;

// The heavy places: the stations of the big layouts and their throats, the tunnel portal, the
// bridge, the signals and the level crossing.
constexpr Punto kPunti[] = {
    {"Prato_Vaiano", "544", 300, "Prato Centrale throat"},
    {"Prato_Vaiano", "544", 4200, "Santa Lucia"},
    {"Prato_Vaiano", "544", 6350, "before the bridge"},
    {"Prato_Vaiano", "544", 7850, "La Briglia throat"},
    {"Prato_Vaiano", "544", 9150, "tunnel portal"},
    {"Rassegna", "2117", 250, "Borgo Castellano throat"},
    {"Rassegna", "2117", 3650, "Sant'Ilario throat"},
    {"Rassegna", "2117", 6650, "Pieve Lunata"},
    {"Rassegna", "2117", 8400, "level crossing"},
    {"Rassegna", "2117", 38650, "Rocca Vallata"},
};

// The run of one point: its clock lives as long as the measurement.
struct Corsa {
  std::unique_ptr<platform::ManualClock> orologio;
};

// Starts the driving loop with the train at the point, the main window laid out and shown, and
// runs a few frames, so that the world tick's round robin has found the current station and the
// first paints are done. False (with the error given) when the line cannot be read.
bool avvia_punto(benchmark::State& state, const Punto& p, Corsa& corsa) {
  if (!halvico_bench::avvia_al_punto(state, p, "444R", e444r::avvio_ciclo_guida, corsa.orologio)) return false;
  for (int i = 0; i < 8; ++i) {
    corsa.orologio->advance_ms(1);
    e444r::fotogramma_ciclo_guida();
  }
  return true;
}

void etichetta(benchmark::State& state, const Punto& p) {
  state.SetLabel(std::string(p.linea) + " " + std::to_string(static_cast<int>(p.posizione)) +
                 " m " + p.nome + ", station " + std::to_string(stato_corsa.stazione_corrente));
}

// With HALVICO_SALVA_IMMAGINI naming a folder, the point's pictures after twenty frames (the view,
// the cab window and the control panel) are saved there as PNG with the motor buffer's bytes, to
// compare the drawing before and after a change.
void salva_immagini(int indice, Corsa& corsa) {
  const char* cartella = std::getenv("HALVICO_SALVA_IMMAGINI");
  if (cartella == nullptr || *cartella == 0) return;
  const double posizione = stato_corsa.posizione_treno;
  for (int i = 0; i < 20; ++i) {
    stato_corsa.posizione_treno = posizione + (i % 2 == 0 ? 1 : 0);
    corsa.orologio->advance_ms(1);
    e444r::fotogramma_ciclo_guida();
  }
  stato_corsa.posizione_treno = posizione;
  const std::string base = std::string(cartella) + "/" + std::to_string(indice);
  vista_immagine().save_png(base + "_vista.png");
  platform::form1().surface().save_png(base + "_cabina.png");
  comandi_immagine().save_png(base + "_comandi.png");
  if (FILE* out = std::fopen((base + "_motori.bin").c_str(), "wb")) {
    std::fwrite(stato_suoni.dati_motori.data(), 1, stato_suoni.dati_motori.size(), out);
    // And the motor hum synthesised afresh at a few speeds.
    const double velocita = stato_corsa.velocita_treno;
    for (double v : {0.0, 1.5, 2.5, -4.0, 12.0, 33.0}) {
      if (!stato_suoni.buffer_motori) break;
      stato_corsa.velocita_treno = v;
      stato_suoni.motori_posizione_scrittura = 0;
      stato_suoni.buffer_motori->set_current_position(0);
      e444r::suoni_motori();
      std::fwrite(stato_suoni.dati_motori.data(), 1, stato_suoni.dati_motori.size(), out);
    }
    stato_corsa.velocita_treno = velocita;
    std::fclose(out);
  }
}

void termina_punto(Corsa& corsa) {
  stato_corsa.fine_ciclo_guida = 0;
  platform::form1().hide();
  platform::do_events();
  corsa.orologio.reset();
}

// One whole frame, with its paint of the window. The window paints only what changed: the train
// is put a metre on and back again frame by frame, so that the view changes as on a run.
void BM_FotogrammaE444r(benchmark::State& state) {
  const Punto& p = kPunti[state.range(0)];
  Corsa corsa;
  if (!avvia_punto(state, p, corsa)) return;
  salva_immagini(static_cast<int>(state.range(0)), corsa);
  const double posizione = stato_corsa.posizione_treno;
  bool avanti = false;
  for (auto _ : state) {
    avanti = !avanti;
    stato_corsa.posizione_treno = posizione + (avanti ? 1 : 0);
    corsa.orologio->advance_ms(1);
    if (!e444r::fotogramma_ciclo_guida()) {
      state.SkipWithError("the run ended");
      break;
    }
    benchmark::ClobberMemory();
  }
  etichetta(state, p);
  termina_punto(corsa);
}
BENCHMARK(BM_FotogrammaE444r)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// The view of the line alone, as the frame draws it (the station's layout or the plain line, fog,
// far mountains, poles, wires and objects).
void BM_VistaLineaE444r(benchmark::State& state) {
  const Punto& p = kPunti[state.range(0)];
  Corsa corsa;
  if (!avvia_punto(state, p, corsa)) return;
  for (auto _ : state) {
    stato_corsa.stato_galleria = 0;
    e444r::disegna_vista_linea();
    benchmark::ClobberMemory();
  }
  etichetta(state, p);
  termina_punto(corsa);
}
BENCHMARK(BM_VistaLineaE444r)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// The full cab redraw (after a scroll or a restore).
void BM_CabinaCompletaE444r(benchmark::State& state) {
  const Punto& p = kPunti[state.range(0)];
  Corsa corsa;
  if (!avvia_punto(state, p, corsa)) return;
  for (auto _ : state) {
    e444r::ridisegna_cabina_completa();
    benchmark::ClobberMemory();
  }
  etichetta(state, p);
  termina_punto(corsa);
}
BENCHMARK(BM_CabinaCompletaE444r)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// The presentation alone, as the frame ends: the window and the view refreshed and the events
// taken, with nothing drawn since the last frame, at every point.
void BM_PresentazioneE444r(benchmark::State& state) {
  const Punto& p = kPunti[state.range(0)];
  Corsa corsa;
  if (!avvia_punto(state, p, corsa)) return;
  ControlliForm1& f = controlli_form1();
  for (auto _ : state) {
    if (f.Picture_comandi.visible()) f.Picture_comandi.refresh();
    platform::form1().refresh();
    f.Picture2.refresh();
    platform::do_events();
    benchmark::ClobberMemory();
  }
  etichetta(state, p);
  termina_punto(corsa);
}
BENCHMARK(BM_PresentazioneE444r)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

}  // namespace
