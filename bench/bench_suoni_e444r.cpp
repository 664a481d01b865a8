// The E.444R's sounds: the load of its whole set at the start of a run (57 files from the program
// folder into the mixer), and one motor-whine block as the fast sound tick writes it every 15 ms
// (about 660 bytes at 22050 Hz: the time per iteration against 15 ms is its share of one core).
#include <benchmark/benchmark.h>

#include "platform/sound_mixer.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "stato.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

void prepara() {
  azzera_stato();
  stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
}

void BM_CaricaSuoniE444r(benchmark::State& state) {
  prepara();
  for (auto _ : state) e444r::suoni_carica_mezzo();
  azzera_stato();
}
BENCHMARK(BM_CaricaSuoniE444r)->Unit(benchmark::kMillisecond);

void BM_BloccoMotoriE444r(benchmark::State& state) {
  prepara();
  e444r::suoni_carica_mezzo();
  stato_corsa.velocita_treno = 25;
  e444r::suoni_motori();
  StatoSuoni& s = stato_suoni;
  for (auto _ : state) {
    // The cursor 15 ms on from the last block's start.
    const uint32_t cursore =
        uint32_t((s.motori_posizione_scrittura - s.motori_byte_anticipo + 662 + 2 * s.motori_byte_buffer) %
                 s.motori_byte_buffer) & ~1u;
    s.buffer_motori->set_current_position(cursore);
    e444r::suoni_motori();
  }
  azzera_stato();
}
BENCHMARK(BM_BloccoMotoriE444r)->Unit(benchmark::kMicrosecond);

}  // namespace
