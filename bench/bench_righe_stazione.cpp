// The station row model on the Rassegna line: the 85 rows of one frame at each station (one of
// every layout), with the train 20 m into the zone, as the station's track-bed pass walks them:
// the row values, then the layout's row routine inside the zone or the line tracks and throat
// crossovers outside. The plain-line track bed's whole frame is the yardstick (bench_bivi).
#include <benchmark/benchmark.h>

#include <string>

#include "line/stato_linea.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/stato_corsa.h"

#include "support/vista_linea.h"

namespace {

void righe_frame(const voce_schema_stazione& v, const zona_stazione& z) {
  const int32_t bande = v.schema == schema_stazione::s7 || v.schema == schema_stazione::s760 ? 7 : 4;
  azzera_righe_stazione();
  int32_t lontani = 0, testa = 0;
  for (int32_t r = 0; r < numero_righe_profondita; ++r) {
    calcola_riga_stazione(r);
    if (riga_in_zona(z.allargamento)) {
      z.riga(lontani, testa);
    } else {
      comunicazioni_gola(v.schema != schema_stazione::sbu1 ? gola_esterna::completa : gola_esterna::bu1);
      riga_fuori_zona(lontani, testa, bande);
    }
  }
}

void BM_RigheStazione(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117")) {
    state.SkipWithError("the Rassegna line cannot be read");
    return;
  }
  const int indice = static_cast<int>(state.range(0));
  const record_stazione& st = stato_linea.scenario.stazioni[static_cast<size_t>(indice)];
  halvico_test::posiziona_treno_vista(st.inizio + 20.0);
  stato_corsa.stazione_corrente = indice;
  const voce_schema_stazione v = schema_tipo_stazione(st.tipo);
  const zona_stazione z = zona_massicciata(v.massicciata, st);
  for (auto _ : state) {
    righe_frame(v, z);
    benchmark::ClobberMemory();
  }
  state.SetLabel(st.nome + " (type " + std::to_string(st.tipo) + ")");
}
// Rassegna's stations of layouts 7, 760, 460, 24 together, 23, 2360, 24 spread, bu1, bu2, bu260.
BENCHMARK(BM_RigheStazione)->DenseRange(1, 11)->Unit(benchmark::kMicrosecond);

// The whole track-bed pass of the station's layout: rows, ground, ballast, sleepers, rails, rail
// tops and platforms drawn on the view picture.
void BM_MassicciataStazione(benchmark::State& state) {
  if (!halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117")) {
    state.SkipWithError("the Rassegna line cannot be read");
    return;
  }
  const int indice = static_cast<int>(state.range(0));
  const record_stazione& st = stato_linea.scenario.stazioni[static_cast<size_t>(indice)];
  halvico_test::posiziona_treno_vista(st.inizio + 20.0);
  stato_corsa.stazione_corrente = indice;
  const voce_schema_stazione v = schema_tipo_stazione(st.tipo);
  for (auto _ : state) {
    v.massicciata();
    benchmark::ClobberMemory();
  }
  state.SetLabel(st.nome + " (type " + std::to_string(st.tipo) + ")");
}
BENCHMARK(BM_MassicciataStazione)->DenseRange(1, 12)->Unit(benchmark::kMicrosecond);

}  // namespace
