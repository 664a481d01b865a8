// The E.444R's equipment and motion step of one frame, as the driving loop runs it: controls and
// low-voltage circuits, pantograph air, batteries, traction, motion with the adhesion step and the
// brake model, main reservoirs, starting rheostat (the line supply, which has its own benchmark, is
// left out: the pantograph is held at 3600 V). The train of the demo run draws in parallel at
// 72 km/h; speed, position, notch, air and breaker are put back every frame so that each one is
// alike.
#include <benchmark/benchmark.h>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "stato.h"
#include "corsa_al_punto.h"
#include "support/corsa_dimostrativa.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

void BM_PassoTrazioneMotoE444r(benchmark::State& state) {
  if (!halvico_bench::carica_linea_dimostrativa_per_passo(state)) return;
  platform::ManualClock orologio;
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  StatoConvoglio& s = stato_convoglio;
  halvico_bench::locomotiva_alimentata();
  e.interruttore_bipolare = 1;
  c.ir_chiuso = 1;
  m.interruttore_t1_disegnato = m.interruttore_batterie_precedente = 1;
  c.pantografo1_alzato = 1;
  m.volume_serbatoio_pantografo = 1;
  m.aria_serbatoio_pantografo = 9;
  m.pressione_serbatoio_pantografo = 8;
  e.circuito_trazione_abilitato = 1;
  c.stadio_servizi_ausiliari = 4;
  m.volume_serbatoi_principali = 570;
  m.portata_compressori = 42;
  m.aria_serbatoi_principali = 10 * 570;
  c.pressione_serbatoi_principali = 9;
  m.pressione_condotta_principale = 7;
  s.aria_condotta_principale = 8 * s.volume_condotta_principale;
  s.aria_condotta = 6 * s.volume_condotta;
  c.pressione_condotta = 5;
  s.aria_serbatoio_ausiliario = 6 * s.volume_serbatoio_ausiliario;
  s.pressione_serbatoio_ausiliario = 5;
  m.pressione_barilotto = m.pressione_riferimento_distributore = 5;
  c.leva_freno_continuo = 5;
  m.invertitore = e.comando_invertitore = 1;
  m.leva_invertitore = 1;
  e.e444r_corrente_regolazione = 1000;
  m.leva_regolazione_avviamento = 1;
  e.e444r_combinazione_richiesta = e.e444r_combinazione = 4;
  m.leva_combinazione = 1;
  stato_mezzo.trazione_inserita = 1;
  for (auto _ : state) {
    orologio.advance_ms(14);
    c.velocita_treno = 20;
    c.posizione_treno = c.posizione_treno_intera = 8700;
    m.posizione_combinatore = 60;
    // The air, the breaker and the combination as a drawing train keeps them.
    m.aria_serbatoi_principali = 10 * 570;
    c.pressione_serbatoi_principali = 9;
    m.aria_serbatoio_pantografo = 9;
    m.pressione_serbatoio_pantografo = 8;
    c.ir_chiuso = 1;
    c.pantografo1_alzato = 1;
    stato_linea.tensione_pantografo = 3600;
    m.interruttore_batterie = 1;
    m.carica_batterie = 90;
    c.stadio_servizi_ausiliari = 4;
    e.circuito_trazione_abilitato = 1;
    e.trazione_interrotta = 0;
    stato_mezzo.trazione_inserita = 1;
    e.e444r_combinazione = 4;
    e444r::muovi_comandi();
    e444r::calcola_compressore_pa();
    e444r::calcola_batterie();
    e444r::aggiorna_trazione();
    e444r::calcola_moto_treno();
    e444r::calcola_serbatoi_principali();
    e444r::calcola_temperatura_reostato();
    benchmark::DoNotOptimize(c.velocita_treno);
  }
  state.SetLabel("notch " + std::to_string(m.posizione_combinatore) + ", " +
                 std::to_string(static_cast<int>(m.corrente_motori)) + " A, " +
                 std::to_string(static_cast<int>(stato_linea.tensione_pantografo)) + " V");
  halvico_test::scarica_corsa_dimostrativa();
}
BENCHMARK(BM_PassoTrazioneMotoE444r);

}  // namespace
