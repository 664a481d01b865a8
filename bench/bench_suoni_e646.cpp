// The E.646's sounds: the load of its whole set at the start of a run, and one acting run of the
// fast sound tick at 90 km/h on notch 40 with every machine running (brake air, motor volume and
// the motor tone's block of 15 ms written ahead of its cursor, the running sounds, the notching
// logic, the cam switch and the handle), the mixer's cursor moved on 15 ms between runs: the time
// per iteration against 15 ms is the tick's share of one core.
#include <benchmark/benchmark.h>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/sound_mixer.h"
#include "sound/stato_suoni.h"
#include "stato.h"
#include "vehicles/e646/e646.h"

namespace {

void prepara() {
  azzera_stato();
  stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
  stato_linea.tratte.assign(200, record_tratta{});
}

void BM_CaricaSuoniE646(benchmark::State& state) {
  prepara();
  for (auto _ : state) e646::suoni_carica_mezzo();
  azzera_stato();
}
BENCHMARK(BM_CaricaSuoniE646)->Unit(benchmark::kMillisecond);

void BM_TickSuoniE646(benchmark::State& state) {
  prepara();
  e646::suoni_carica_mezzo();
  platform::ManualClock orologio;
  StatoCorsa& c = stato_corsa;
  c.fattore_tempo = 1;
  c.velocita_treno = 25;
  c.posizione_treno = 2000;
  c.forza_trazione = 90000;
  c.ir_chiuso = 1;
  c.pressione_serbatoi_principali = 8;
  c.pressione_condotta = 5;
  c.leva_freno_continuo = 5;
  stato_mezzo.pressione_barilotto = 5;
  stato_mezzo.posizione_combinatore = stato_e646.tacca_suono_contattori = 40;
  e646::suoni_motori();
  const int fotogrammi = platform::kMixRate * 15 / 1000;
  for (auto _ : state) {
    orologio.advance_ms(15);
    e646::suoni_aggiorna();
    state.PauseTiming();
    stato_suoni.oggetto_directsound->advance(fotogrammi);
    state.ResumeTiming();
  }
  azzera_stato();
}
BENCHMARK(BM_TickSuoniE646)->Unit(benchmark::kMicrosecond);

}  // namespace
