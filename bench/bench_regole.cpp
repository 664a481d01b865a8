// The rules of the line on the demo line with a train ahead: the world tick over its three-frame
// cycle with the repeater powered, one cab-signal code computation, the aspect of a signal behind
// the train ahead and one speed-supervision check.
#include <benchmark/benchmark.h>

#include "line/codici_rs.h"
#include "line/controllo_velocita.h"
#include "line/linea.h"
#include "line/mondo.h"
#include "line/segnali.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "line/treno_avanti.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/corsa_dimostrativa.h"
#include "vehicles/stato_mezzo.h"

namespace {

// The demo line loaded, the driven train at `posizione` with its repeater powered, and the train
// ahead run on until its head is at `treno_avanti` (0: no train ahead). Frames stand still after
// that (no time step), so every iteration does the same work.
bool prepara(double posizione, double treno_avanti) {
  if (!halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR)) return false;
  stato_corsa.posizione_treno = treno_avanti > 0 ? 700 : posizione;
  stato_corsa.passo_tempo = 0.1;
  for (int i = 0; i < 20000 && treno_avanti > 0 && stato_linea.treno_avanti_posizione < treno_avanti; ++i) {
    stato_corsa.orologio += stato_corsa.passo_tempo;
    mt_treno_avanti();
  }
  if (treno_avanti > 0 && stato_linea.treno_avanti_posizione < treno_avanti) return false;
  stato_corsa.posizione_treno = posizione;
  stato_corsa.passo_tempo = 0;
  stato_mezzo.chiave_rs = 1;
  stato_suoni.tensione_batterie = 24;
  stato_linea.alimentazione_rs = 1;
  return true;
}

void BM_mt_treno_con_treno_avanti(benchmark::State& state) {
  if (!prepara(static_cast<double>(state.range(0)), 3500)) {
    state.SkipWithError("demo line not prepared");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      mt_treno();
      oggetti_vari();
    }
    benchmark::DoNotOptimize(stato_linea.codice_rs_ricevuto);
  }
  state.SetLabel("3 frames");
}
BENCHMARK(BM_mt_treno_con_treno_avanti)->Arg(700)->Arg(1500);

void BM_mt_calcola_codici_rs(benchmark::State& state) {
  if (!prepara(static_cast<double>(state.range(0)), 0)) {
    state.SkipWithError("demo line not prepared");
    return;
  }
  for (auto _ : state) {
    mt_calcola_codici_rs();
    benchmark::DoNotOptimize(stato_linea.codice_rs_ricevuto);
  }
}
BENCHMARK(BM_mt_calcola_codici_rs)->Arg(700)->Arg(3000);

void BM_mt_aspetto_segnale_linea_dietro_treno_avanti(benchmark::State& state) {
  if (!prepara(700, 4600)) {
    state.SkipWithError("demo line not prepared");
    return;
  }
  int slot = 0;
  if (!trova_oggetto_sezione(38, oggetto_segnale_linea, slot)) {
    state.SkipWithError("no signal at 1900 m");
    return;
  }
  for (auto _ : state) {
    mt_aspetto_segnale_linea(38, slot);
    benchmark::DoNotOptimize(stato_linea.aspetto_segnale.luce_1);
  }
}
BENCHMARK(BM_mt_aspetto_segnale_linea_dietro_treno_avanti);

void BM_controllo_velocita(benchmark::State& state) {
  if (!prepara(10400, 0)) {
    state.SkipWithError("demo line not prepared");
    return;
  }
  stato_corsa.velocita_treno = 15;
  for (auto _ : state) {
    controllo_velocita();
    benchmark::DoNotOptimize(stato_linea.tetto_velocita_kmh);
  }
}
BENCHMARK(BM_controllo_velocita);

}  // namespace
