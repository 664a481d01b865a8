// The E.444R's control step of one frame (levers, interlocks, breaker, REC lamp, converter and its
// voltmeters, VM letter) with every lever moving and the converter starting, the clock stepping
// 14 ms a frame as at 70 frames a second; the share of a frame is the time per iteration / 14 ms.
#include <benchmark/benchmark.h>

#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "base/stato_corsa.h"
#include "stato.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

void BM_MuoviComandiE444r(benchmark::State& state) {
  azzera_stato();
  platform::ManualClock orologio;
  StatoE444r& e = stato_e444r;
  StatoMezzo& m = stato_mezzo;
  stato_corsa.passo_tempo = 0.014;
  stato_corsa.pressione_condotta = 5;
  stato_corsa.pressione_serbatoi_principali = 8;
  stato_linea.tensione_pantografo = 3000;
  m.interruttore_batterie = m.interruttore_gs = m.comando_rec = m.comando_chiusura_ir = 1;
  e.circuito_trazione_abilitato = 1;
  int fotogramma = 0;
  for (auto _ : state) {
    // Every lever on the move, its way reversed every 2 s.
    const int verso = (fotogramma++ / 140) % 2 == 0 ? 1 : -1;
    e.comando_invertitore = verso;
    e.velocita_leva_regolazione_avviamento = 0.5 * verso;
    e.leva_regolazione_avviamento_trascinamento = 1e6 * verso;
    e.e444r_combinazione_richiesta = verso > 0 ? 4 : 0;
    e.direzione_leva_indebolimento_campo = e.comando_manuale_tasto = verso;
    e.velocita_leva_freno_continuo = e.velocita_freno_moderabile = 80 * verso;
    e.rotazione_freno_a_mano = verso;
    orologio.advance_ms(14);
    platform::run_due_timers();
    e444r::muovi_comandi();
    benchmark::ClobberMemory();
  }
  azzera_stato();
}
BENCHMARK(BM_MuoviComandiE444r)->Unit(benchmark::kNanosecond);

}  // namespace
