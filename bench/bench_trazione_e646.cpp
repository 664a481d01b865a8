// The E.646's equipment and motion step of one frame, as its driving loop runs it: controls, the
// camshaft group, pantograph air, batteries, auxiliary current, traction (engagement, transitions,
// motor current and relays, field weakening), motion with the adhesion step and the brakes, main
// reservoirs, starting rheostat (the line supply, which has its own step, is left out: the
// pantograph is held at 3600 V). The train of the demo run draws in parallel on the last
// full-field notch at 72 km/h; speed, position, notch, air and breaker are put back every frame so
// that each one is alike.
#include <benchmark/benchmark.h>

#include <string>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "sound/stato_suoni.h"
#include "stato.h"
#include "corsa_al_punto.h"
#include "support/corsa_dimostrativa.h"
#include "support/linea_memoria.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/e646.h"

namespace {

void BM_PassoTrazioneMotoE646(benchmark::State& state) {
  if (!halvico_bench::carica_linea_dimostrativa_per_passo(state)) return;
  platform::ManualClock orologio;
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  StatoConvoglio& s = stato_convoglio;
  halvico_bench::locomotiva_alimentata();
  m.interruttore_batterie_precedente = 1;
  e.interruttore_bipolare = 1;
  c.ir_chiuso = 1;
  c.pantografo1_alzato = 1;
  m.volume_serbatoio_pantografo = 1;
  c.stadio_servizi_ausiliari = 4;
  m.volume_serbatoi_principali = 610;
  m.portata_compressori = 42;
  m.pressione_condotta_principale = m.pressione_riferimento_distributore = m.pressione_barilotto = 5;
  s.aria_condotta_principale = 6 * s.volume_condotta_principale;
  s.aria_condotta = 6 * s.volume_condotta;
  c.pressione_condotta = 5;
  s.aria_serbatoio_ausiliario = 6 * s.volume_serbatoio_ausiliario;
  s.pressione_serbatoio_ausiliario = 5;
  c.leva_freno_continuo = 5.1;
  m.invertitore = 1;
  e.e646_combinazione = e.e646_combinazione_obiettivo = e.e646_combinazione_richiesta = 3;
  for (auto _ : state) {
    orologio.advance_ms(14);
    c.velocita_treno = 20;
    halvico_test::treno_a(8700);
    m.aria_serbatoi_principali = 9 * 610;
    c.pressione_serbatoi_principali = 8;
    // The controller's handle at its top, the last full-field notch 60.
    e.e646_posizione_roncola = 1;
    m.posizione_combinatore = e.indice_reostato = 60;
    // The air, the breaker and the combination as a drawing train keeps them.
    m.aria_serbatoio_pantografo = 9;
    m.pressione_serbatoio_pantografo = 8;
    c.ir_chiuso = 1;
    c.pantografo1_alzato = 1;
    stato_linea.tensione_pantografo = 3600;
    m.interruttore_batterie = 1;
    m.carica_batterie = 90;
    c.stadio_servizi_ausiliari = 4;
    e.trazione_interrotta = 0;
    stato_mezzo.trazione_inserita = 1;
    e.e646_combinazione = e.e646_combinazione_obiettivo = 3;
    e646::muovi_comandi();
    e646::aggiorna_cem();
    e646::calcola_compressore_pa();
    e646::calcola_batterie();
    e646::calcola_corrente_ausiliari();
    e646::aggiorna_trazione();
    e646::calcola_moto_treno();
    e646::calcola_serbatoi_principali();
    e646::calcola_temperatura_reostato();
    benchmark::DoNotOptimize(c.velocita_treno);
  }
  state.SetLabel("notch " + std::to_string(m.posizione_combinatore) + ", combination " +
                 std::to_string(e.e646_combinazione) + ", " + std::to_string(static_cast<int>(m.corrente_motori)) +
                 " A, " + std::to_string(static_cast<int>(c.forza_trazione)) + " N");
  halvico_test::scarica_corsa_dimostrativa();
  azzera_stato();
}
BENCHMARK(BM_PassoTrazioneMotoE646);

}  // namespace
