// The E.444R's per-frame cab and supply steps on the demo line: the line supply with both
// pantographs raised, for a standing train (one sweep step) and for a train 19.8 m on since the last
// frame (44 sweep steps); the cab switches and lamps in a frame with no change.
#include <benchmark/benchmark.h>

#include "line/stato_linea.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "shell/crea_controlli.h"
#include "support/corsa_dimostrativa.h"
#include "support/linea_memoria.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

void BM_AlimentazioneLinea(benchmark::State& state) {
  if (!halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR)) {
    state.SkipWithError("the demo line cannot be read");
    return;
  }
  const double salto = static_cast<double>(state.range(0)) / 10;
  StatoMezzo& m = stato_mezzo;
  m.interruttore_batterie = m.interruttore_batterie_precedente = 1;
  m.interruttore_t1 = m.interruttore_t1_disegnato = m.interruttore_t2 = m.interruttore_t2_disegnato = 1;
  m.pressione_serbatoio_pantografo = 6;
  stato_corsa.pantografo1_alzato = stato_corsa.pantografo2_alzato = 1;
  stato_corsa.passo_tempo = 0.014;
  halvico_test::treno_a(1500);
  e444r::aggiorna_alimentazione_linea(0);
  for (auto _ : state) {
    stato_e444r.posizione_pantografi = 1500 - salto;
    e444r::aggiorna_alimentazione_linea(1);
    benchmark::DoNotOptimize(stato_corsa.tensione_linea_indicata);
  }
  state.SetLabel(salto == 0 ? "standing" : "19.8 m since the last frame");
  halvico_test::scarica_corsa_dimostrativa();
}
BENCHMARK(BM_AlimentazioneLinea)->Arg(0)->Arg(198);

void BM_SpieInterruttoriSenzaCambi(benchmark::State& state) {
  crea_controlli();
  stato_mezzo.posizione_interruttore_t1 = {10, 300};
  e444r::disegna_spie_interruttori();
  for (auto _ : state) {
    e444r::disegna_spie_interruttori();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SpieInterruttoriSenzaCambi);

}  // namespace
