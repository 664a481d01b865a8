// The TAF's equipment and motion step of one frame, as its driving loop runs it: pantograph air,
// batteries, auxiliary current, traction, motion with the adhesion step and the air brake, main
// reservoirs (the line supply is left out: both pantographs are held at 3600 V). The single unit
// pulls at 72 km/h on the manual torque lever at 0.5 on the demo line; speed, position and air are
// put back every frame so that each one is alike.
#include <benchmark/benchmark.h>

#include <string>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "sound/stato_suoni.h"
#include "stato.h"
#include "corsa_al_punto.h"
#include "support/corsa_dimostrativa.h"
#include "support/linea_memoria.h"
#include "support/unita_taf_prova.h"
#include "vehicles/taf/taf.h"

namespace {

void BM_PassoTrazioneMotoTaf(benchmark::State& state) {
  if (!halvico_bench::carica_linea_dimostrativa_per_passo(state)) return;
  platform::ManualClock orologio;
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  halvico_test::unita_taf_carica();
  c.passo_tempo = 0.014;
  m.interruttore_t1 = m.interruttore_t2 = m.interruttore_batterie = m.interruttore_batterie_precedente = 1;
  m.interruttore_cc = m.interruttore_gs = m.chiave_banco = 1;
  m.carica_batterie = 90;
  m.capacita_batterie = 110;
  m.soglia_batterie = 16;
  stato_suoni.tensione_batterie = 27;
  c.ir_chiuso = 1;
  c.stadio_servizi_ausiliari = 4;
  m.portata_compressori = 55;
  m.volume_serbatoio_pantografo = 8;
  t.interruttore_bipolare = t.taf_pulsante_pannello = 1;
  t.corrente_impostata = 1500;
  t.tensione_linea_entro_limite = 1;
  m.invertitore = 1;
  t.leva_coppia_manuale = 0.5;
  t.sforzo_impostato = 107000;
  t.sforzo_carrello_1 = t.sforzo_carrello_2 = 53500;
  t.tempo_inserzione_carrello = {10, 10};
  for (auto _ : state) {
    orologio.advance_ms(14);
    c.velocita_treno = 20;
    halvico_test::treno_a(8700);
    halvico_test::serbatoi_principali_a(8);
    m.aria_serbatoio_pantografo = 7 * 8;
    stato_linea.tensione_pantografo = t.tensione_linea_pantografo2 = 3600;
    taf::calcola_compressore_pa();
    taf::calcola_batterie();
    taf::calcola_corrente_ausiliari();
    taf::aggiorna_trazione();
    taf::calcola_moto_treno();
    taf::calcola_serbatoi_principali();
    benchmark::DoNotOptimize(c.velocita_treno);
  }
  state.SetLabel(std::to_string(static_cast<int>(stato_corsa.forza_trazione)) + " N, " +
                 std::to_string(static_cast<int>(stato_mezzo.corrente_motori)) + " A");
  halvico_test::scarica_corsa_dimostrativa();
  azzera_stato();
}
BENCHMARK(BM_PassoTrazioneMotoTaf);

}  // namespace
