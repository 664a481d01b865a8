// What the E.646's desk lamps show: the combination and field-weakening lamps with their blink, the
// wheel-lock and anti-slip lamps with the 10 s lamp test on the simulated clock, the breaker lamp,
// the door-lock lamp and the flashing code-75 lamp.
#include <gtest/gtest.h>

#include <vector>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "stato.h"
#include "vehicles/e646/e646.h"

namespace {

StatoMezzo& m = stato_mezzo;
StatoCorsa& c = stato_corsa;
StatoE646& e = stato_e646;

// The series-parallel lamp as the cam switch lights it, then the blink, for `n` frames of 0.1 s;
// returns what the lamp showed in each frame.
std::vector<int32_t> lampeggio(int32_t tacca, int n) {
  m.posizione_combinatore = tacca;
  c.passo_tempo = 0.1;
  std::vector<int32_t> visti;
  for (int i = 0; i < n; ++i) {
    e.spia_serie_parallelo = tacca > 0 ? 1 : 0;
    e646::aggiorna_spie_combinazione();
    visti.push_back(e.spia_serie_parallelo);
    e.spia_serie_parallelo_disegnata = e.spia_serie_parallelo;
  }
  return visti;
}

TEST(SpieE646, CombinationLampsAreSteadyOnRunningNotchesAndBlinkBetweenThem) {
  for (int32_t tacca : {32, 43, 52, 60}) {
    azzera_stato();
    const auto visti = lampeggio(tacca, 40);
    EXPECT_EQ(std::vector<int32_t>(40, 1), visti) << tacca;
  }
  azzera_stato();
  EXPECT_EQ(std::vector<int32_t>(5, 0), lampeggio(0, 5));
  // Between them: a second lit, a second dark (frames of 0.1 s).
  azzera_stato();
  const auto visti = lampeggio(40, 40);
  int accesi = 0;
  for (int32_t v : visti) accesi += v;
  EXPECT_EQ(visti[0], 1);
  EXPECT_EQ(visti[9], 1);
  EXPECT_EQ(visti[11], 0);
  EXPECT_EQ(visti[19], 0);
  EXPECT_EQ(visti[22], 1);
  EXPECT_NEAR(accesi, 20, 2);
  // A change of the lamps asks for the controller's redraw; cut-off traction puts them out.
  EXPECT_EQ(e.ridisegna_roncola, 1);
  azzera_stato();
  e.trazione_interrotta = 1;
  EXPECT_EQ(std::vector<int32_t>(3, 0), lampeggio(32, 3));
}

TEST(SpieE646, OpeningTheBreakerPutsTheFieldWeakeningLampsOutAndRedrawsTheController) {
  azzera_stato();
  m.posizione_combinatore = 43;
  c.ir_chiuso = 1;
  e.passo_indebolimento = e.passo_indebolimento_precedente = 2;
  e646::aggiorna_spie_combinazione();
  EXPECT_EQ(e.spie_indebolimento_accese, 1);
  e.spie_indebolimento_disegnate = 1;
  e.ridisegna_roncola = 0;
  c.ir_chiuso = 0;
  e646::aggiorna_spie_combinazione();
  EXPECT_EQ(e.spie_indebolimento_accese, 0);
  EXPECT_EQ(e.spie_indebolimento_disegnate, -1);
  EXPECT_EQ(e.ridisegna_roncola, 1);
  // A new step lights its lamp at once, even in the dark second of the blink.
  azzera_stato();
  c.ir_chiuso = 1;
  m.posizione_combinatore = 40;
  e.tempo_lampeggio_combinazione = 1.5;
  e.passo_indebolimento = 1;
  e646::aggiorna_spie_combinazione();
  EXPECT_EQ(e.spie_indebolimento_accese, 1);
  EXPECT_EQ(e.spie_indebolimento_disegnate, -1);
}

TEST(SpieE646, AntiSlipLampsNeedVAndTheBatteriesAndTestForTenSimulatedSeconds) {
  azzera_stato();
  c.orologio = 30000;
  m.interruttore_batterie = 1;
  m.stato_assi[2] = 1;  // a relay tripped
  EXPECT_EQ(e646::spie_antislittante(), (std::array<int32_t, 7>{0, 0, 0, 0, 0, 0, 0}));
  e.e646_pulsante_v = 1;
  EXPECT_EQ(e646::spie_antislittante(), (std::array<int32_t, 7>{1, 0, 1, 0, 0, 0, 0}));
  // The lamp test from the moment V was switched on: 10 s of the simulated clock.
  m.stato_assi[2] = 0;
  e.e646_ora_evento_aderenza = 30000;
  c.orologio = 30009.9;
  EXPECT_EQ(e646::spie_antislittante(), (std::array<int32_t, 7>{1, 1, 1, 1, 1, 1, 1}));
  c.orologio = 30010;
  EXPECT_EQ(e646::spie_antislittante(), (std::array<int32_t, 7>{1, 0, 0, 0, 0, 0, 0}));
  // The test button lights them all; without batteries nothing is lit.
  m.pulsante_prova_antislittante = 1;
  EXPECT_EQ(e646::spie_antislittante(), (std::array<int32_t, 7>{1, 1, 1, 1, 1, 1, 1}));
  m.interruttore_batterie = 0;
  EXPECT_EQ(e646::spie_antislittante(), (std::array<int32_t, 7>{0, 0, 0, 0, 0, 0, 0}));
}

TEST(SpieE646, LockedWheelsLightARandomAxleEveryHalfSecondAndAStandstillPutsThemOut) {
  azzera_stato();
  platform::set_random_source([] { return 0.5; });  // axle 4
  c.velocita_treno = 5;
  m.pattinamento = 1;
  c.orologio = 100;
  e646::aggiorna_pattinamento_assi();
  EXPECT_EQ(m.pattinamento_assi[4], 1);
  // Unlocked: the axle drawn goes out, but not before half a second.
  m.pattinamento = 0;
  c.orologio = 100.4;
  e646::aggiorna_pattinamento_assi();
  EXPECT_EQ(m.pattinamento_assi[4], 1);
  c.orologio = 100.6;
  e646::aggiorna_pattinamento_assi();
  EXPECT_EQ(m.pattinamento_assi[4], 0);
  m.pattinamento_assi = {0, 1, 1, 1, 1, 1, 1};
  c.velocita_treno = 0;
  e646::aggiorna_pattinamento_assi();
  EXPECT_EQ(m.pattinamento_assi, (std::array<int32_t, 7>{}));
  platform::set_random_source({});
}

TEST(SpieE646, BreakerDoorLockAndCodeSeventyFiveLamps) {
  const struct {
    int32_t chiuso, fase, batterie, accesa;
  } ir[] = {{1, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {0, 0, 1, 0}, {1, 0, 0, 0}};
  for (const auto& k : ir) {
    azzera_stato();
    c.ir_chiuso = k.chiuso;
    e.stato_chiusura_ir = k.fase;
    m.interruttore_batterie = k.batterie;
    EXPECT_EQ(e646::spia_ir_accesa(), k.accesa) << k.chiuso << k.fase << k.batterie;
  }
  const struct {
    int32_t prova, batterie, prima, dopo;
  } porte[] = {{1, 1, 0, 1}, {0, 1, 0, 0}, {0, 1, 1, 1}, {1, 0, 1, 0}, {0, 0, 1, 0}};
  for (const auto& k : porte) {
    azzera_stato();
    e.pulsante_prova_blocco_porte = k.prova;
    m.interruttore_batterie = k.batterie;
    stato_linea.spia_porte_chiuse = k.prima;
    e646::aggiorna_spia_porte_chiuse();
    EXPECT_EQ(stato_linea.spia_porte_chiuse, k.dopo) << k.prova << k.batterie << k.prima;
  }
  azzera_stato();
  EXPECT_TRUE(e646::spia_75_accesa(0.85));
  stato_linea.scenario.stato_iniziale.valore_168 = 1;
  const struct {
    double ora;
    bool accesa;
  } lampeggio_75[] = {{0, true}, {0.75, true}, {0.85, false}, {1.35, false}, {1.45, true}};
  for (const auto& k : lampeggio_75) EXPECT_EQ(e646::spia_75_accesa(k.ora), k.accesa) << k.ora;
}

}  // namespace
