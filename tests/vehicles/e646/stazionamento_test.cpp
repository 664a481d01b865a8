// The E.646's end-of-run exercises: stabling starts the scenario's end once the locomotive has
// stood secured for more than 4 s; cab change holds an end started elsewhere back at 1 until the
// cab has stood left for the other end for more than 4 s. Frames of 0.1 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/stato_corsa.h"
#include "stato.h"
#include "vehicles/e646/e646.h"

namespace {

StatoMezzo& m = stato_mezzo;
StatoCorsa& c = stato_corsa;
StatoE646& e = stato_e646;

void fotogrammi(int n, void (*controllo)()) {
  for (int i = 0; i < n; ++i) controllo();
}

// Secured for stabling: REC and V off, pantographs down, pipe and handle at 3.5 bar, hand brake
// at 0.9, bipolar switch off.
void stabilita() {
  azzera_stato();
  c.passo_tempo = 0.1;
  c.pressione_condotta = 3.5;
  c.leva_freno_continuo = 3.5;
  m.volantino_freno_a_mano = 0.9;
  e.interruttore_bipolare = 0;
}

// Left for the other end: everything off, reverser in neutral, pipe at 0.2 bar, handle at 3.5,
// independent brake at 0.05, key out, bipolar switch on.
void lasciata() {
  azzera_stato();
  c.passo_tempo = 0.1;
  c.pressione_condotta = 0.2;
  c.leva_freno_continuo = 3.5;
  m.leva_freno_moderabile = 0.05;
  m.chiave_rs = 0;
  e.interruttore_bipolare = 1;
}

struct guasto {
  std::string nome;
  std::function<void()> tocca;
};

TEST(StazionamentoE646, EachUnsecuredControlKeepsTheEndFromStarting) {
  const guasto casi[] = {
      {"rec", [] { m.comando_rec = 1; }},
      {"v", [] { e.e646_pulsante_v = 1; }},
      {"t1", [] { m.interruttore_t1 = 1; }},
      {"t2", [] { m.interruttore_t2 = 1; }},
      {"condotta", [] { c.pressione_condotta = 3.51; }},
      {"leva", [] { c.leva_freno_continuo = 3.6; }},
      {"freno a mano", [] { m.volantino_freno_a_mano = 0.89; }},
      {"bipolare", [] { e.interruttore_bipolare = 1; }},
  };
  for (const guasto& k : casi) {
    stabilita();
    k.tocca();
    fotogrammi(100, e646::controllo_stazionamento);
    EXPECT_EQ(c.tempo_fine_scenario, 0) << k.nome;
    EXPECT_EQ(e.tempo_condizioni_stazionamento, 0) << k.nome;
  }
}

TEST(StazionamentoE646, SecuredForMoreThanFourSecondsTheEndStartsAndOneRunningIsLeftAlone) {
  stabilita();
  c.passo_tempo = 1;
  fotogrammi(4, e646::controllo_stazionamento);
  EXPECT_EQ(c.tempo_fine_scenario, 0);  // exactly 4 s: not yet
  fotogrammi(1, e646::controllo_stazionamento);
  EXPECT_EQ(c.tempo_fine_scenario, 1);
  // An end already running is not restarted.
  stabilita();
  c.tempo_fine_scenario = 2.5;
  fotogrammi(60, e646::controllo_stazionamento);
  EXPECT_EQ(c.tempo_fine_scenario, 2.5);
}

TEST(CambioBancoE646, EachControlLeftWrongHoldsTheEndAtOne) {
  const guasto casi[] = {
      {"c1", [] { e.e646_pulsante_c1 = 1; }},
      {"c2", [] { e.e646_pulsante_c2 = 1; }},
      {"cd", [] { m.interruttore_cd = 1; }},
      {"invertitore", [] { m.invertitore = -1; }},
      {"rec", [] { m.comando_rec = 1; }},
      {"v", [] { e.e646_pulsante_v = 1; }},
      {"t1", [] { m.interruttore_t1 = 1; }},
      {"t2", [] { m.interruttore_t2 = 1; }},
      {"condotta", [] { c.pressione_condotta = 0.21; }},
      {"leva", [] { c.leva_freno_continuo = 3.51; }},
      {"chiave", [] { m.chiave_rs = 1; }},
      {"bipolare spento", [] { e.interruttore_bipolare = 0; }},
      {"moderabile", [] { m.leva_freno_moderabile = 0.06; }},
  };
  for (const guasto& k : casi) {
    lasciata();
    k.tocca();
    c.tempo_fine_scenario = 3;
    fotogrammi(100, e646::controllo_cambio_banco);
    EXPECT_EQ(c.tempo_fine_scenario, 1) << k.nome;
  }
}

TEST(CambioBancoE646, CompletedAndThenTouchedTheEndIsHeldAgainUntilFourSecondsMore) {
  lasciata();
  c.tempo_fine_scenario = 3;
  fotogrammi(40, e646::controllo_cambio_banco);
  EXPECT_EQ(c.tempo_fine_scenario, 1);  // 4.0 s held: still held back
  c.tempo_fine_scenario = 3;
  fotogrammi(1, e646::controllo_cambio_banco);
  EXPECT_EQ(c.tempo_fine_scenario, 3);  // past 4 s the end runs
  // The reverser touched: the time starts again and the end is held back at 1.
  m.invertitore = 1;
  fotogrammi(1, e646::controllo_cambio_banco);
  EXPECT_EQ(c.tempo_fine_scenario, 1);
  EXPECT_EQ(e.tempo_condizioni_cambio_banco, 0);
  m.invertitore = 0;
  c.tempo_fine_scenario = 3;
  fotogrammi(10, e646::controllo_cambio_banco);
  EXPECT_EQ(c.tempo_fine_scenario, 1);
}

}  // namespace
