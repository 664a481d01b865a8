// The TAF's sounds: the load of its whole set at the start of a run, and the motor synthesis of one
// 15 ms sound tick in steady running (about 331 samples at 22050 Hz, both band voices and the
// converter's note sounding: the time per iteration against 15 ms is its share of one core).
#include <benchmark/benchmark.h>

#include "base/stato_corsa.h"
#include "platform/sound_mixer.h"
#include "sound/stato_suoni.h"
#include "stato.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/taf.h"

namespace {

void prepara() {
  azzera_stato();
  stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
}

void BM_CaricaSuoniTaf(benchmark::State& state) {
  prepara();
  for (auto _ : state) taf::suoni_carica_mezzo();
  azzera_stato();
}
BENCHMARK(BM_CaricaSuoniTaf)->Unit(benchmark::kMillisecond);

void BM_TickMotoriTaf(benchmark::State& state) {
  prepara();
  taf::suoni_carica_mezzo();
  taf::prepara_bande_suono_motori();
  StatoSuoni& s = stato_suoni;
  StatoCorsa& c = stato_corsa;
  StatoTaf& t = stato_taf;
  // 22 km/h, between two bands with both voices sounding, bogie 1 pulling, the breaker closed.
  c.velocita_treno = 22 / 3.6;
  c.forza_trazione = 120000;
  c.ir_chiuso = 1;
  c.stadio_servizi_ausiliari = 4;
  stato_mezzo.invertitore = 1;
  t.sforzo_carrello_1 = 60000;
  t.carrello_1_abilitato = 1;
  t.fattore_slittamento_suono = 1;
  t.frequenza_voce_c = 605;
  s.intervallo_tick_ms = 15;
  taf::suoni_motori();
  const int64_t quindici_ms = 2 * ((s.motori_frequenza * 15 + 999) / 1000);
  for (auto _ : state) {
    // The cursor 15 ms on from where the last block's lead began.
    const uint32_t cursore =
        uint32_t((s.motori_posizione_scrittura - s.motori_byte_anticipo + quindici_ms + 2 * s.motori_byte_buffer) %
                 s.motori_byte_buffer) & ~1u;
    s.buffer_motori->set_current_position(cursore);
    taf::suoni_motori();
  }
  azzera_stato();
}
BENCHMARK(BM_TickMotoriTaf)->Unit(benchmark::kMicrosecond);

}  // namespace
