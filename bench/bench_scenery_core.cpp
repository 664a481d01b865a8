// The scenery core's per-frame arithmetic: projecting boxes, recomputing the palette, fading
// colours.
#include <benchmark/benchmark.h>

#include <cmath>

#include "line/stato_linea.h"
#include "platform/surface.h"
#include "base/stato_corsa.h"
#include "base/form1_controlli.h"
#include "scenery/landscape/paesaggio.h"
#include "vehicles/stato_mezzo.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/riempimenti.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/tabelle_iniziali.h"
#include "scenery/landscape/stato_paesaggio.h"

namespace {

// A gently curving line of 12 km with the eye at metre 1000 looking ahead.
void prepara_linea() {
  vista.reset();
  stato_linea.reset();
  inizializza_generale();
  auto& p = stato_linea.punti_linea;
  p.resize(12000);
  double x = 0, y = 0, rotta = 0;
  for (auto& punto : p) {
    punto = {x, y};
    rotta += 1.0 / 2000;
    x += std::cos(rotta);
    y += std::sin(rotta);
  }
  const auto& o = p[1000];
  const auto& r = p[990];
  stato_corsa.osservatore_x = o.x;
  stato_corsa.osservatore_y = o.y;
  stato_corsa.direzione_x = o.x - r.x + 1e-10;
  stato_corsa.direzione_y = o.y - r.y;
  stato_linea.tratte.assign(240, {});
}

// 10,000 boxes: a point and its companion each, spread over the visible 1500 m and both sides.
void BM_proietta_10000_riquadri(benchmark::State& state) {
  prepara_linea();
  double somma = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      proietta_riquadro(1010 + (i % 1500), (i % 7) - 3.0, (i % 5) * 1.5, (i & 1) ? 1 : -1);
      somma += vista.proiezione_x1 + vista.proiezione_scala_y;
    }
  }
  benchmark::DoNotOptimize(somma);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_proietta_10000_riquadri);

void BM_proietta_rapido_10000(benchmark::State& state) {
  prepara_linea();
  double somma = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      proietta_riquadro_rapido(1010 + (i % 1500), (i % 7) - 3.0, 0, 1);
      somma += vista.proiezione_y1;
    }
  }
  benchmark::DoNotOptimize(somma);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_proietta_rapido_10000);

// A whole recomputation of the palette, as a change of daylight or headlights makes it.
void BM_luminosita_colori(benchmark::State& state) {
  prepara_linea();
  for (auto& e : vista.tavolozza) {
    e.r = 180;
    e.g = 120;
    e.b = 60;
    e.luce_minima = 2;
    e.sensibilita = 10;
    e.galleria = e;
  }
  vista.luce_giorno = 0.37;
  stato_mezzo.luce_fari = 0.8;
  for (auto _ : state) {
    luminosita_colori();
    benchmark::DoNotOptimize(vista.tavolozza[5].colore);
  }
}
BENCHMARK(BM_luminosita_colori);

// One fading per drawn part in fog: the open-air walk of up to 16 sections each time.
void BM_sfuma_colore_distanza_nebbia_1000(benchmark::State& state) {
  prepara_linea();
  stato_corsa.posizione_treno = 1000;
  stato_paesaggio.distanza_nebbia = 300;
  stato_paesaggio.riga_nebbia = 150;
  vista.luce_giorno = 0.8;
  int32_t somma = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) somma += sfuma_colore_distanza(0x406080, i * 1.3, 0, 1);
  }
  benchmark::DoNotOptimize(somma);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_sfuma_colore_distanza_nebbia_1000);

// The track bed's row fills: seven bands over the 85 depth rows, as the plain line draws its
// ballast.
void BM_riempi_fasce_7(benchmark::State& state) {
  prepara_linea();
  for (int b = 0; b < 7; ++b)
    for (int r = 0; r < 85; ++r) {
      vista.punti_massicciata[static_cast<size_t>(170 * b + r)].x = 250 - 2 * r + 10 * b;
      vista.punti_massicciata[static_cast<size_t>(170 * b + 169 - r)].x = 260 + 2 * r + 10 * b;
    }
  platform::Surface& immagine = vista_immagine();
  immagine.fore_color = 0x406080;
  for (auto _ : state) riempi_fasce(170, vista.punti_massicciata.data(), 7, 0);
  state.SetItemsProcessed(state.iterations() * 7 * 191);
}
BENCHMARK(BM_riempi_fasce_7);

}  // namespace
