// Switching the TAF unit on and off, frame by frame with a clock stepped by hand: the push buttons'
// 0.9 s hold (also across midnight and the tick count's wrap), the start-up's length and its waits,
// the breaker's conditions and what opens it, the bogies enabled again, the auxiliary services'
// stages, the desk key's compressors and new start-up, and the monitor's start-up timing.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "vehicles/mezzi.h"
#include "vehicles/taf/taf.h"

namespace {

constexpr double passo = 0.1;

// A unit switched off with its panel's bipolar switch on, batteries on, air charged, 3000 V at both
// pantographs; frames of 0.1 s.
class AccensioneTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    StatoMezzo& m = stato_mezzo;
    StatoTaf& t = stato_taf;
    stato_corsa.passo_tempo = passo;
    stato_corsa.pressione_serbatoi_principali = 8;
    m.interruttore_batterie = 1;
    t.taf_pulsante_pannello = 1;
    stato_linea.tensione_pantografo = t.tensione_linea_pantografo2 = 3000;
    stato_corsa.stadio_servizi_ausiliari = 0;
  }
  void fotogrammi(int n) {
    for (int i = 0; i < n; ++i) {
      taf::aggiorna_accensione_spegnimento();
      orologio_.advance_ms(100);
    }
  }
  // The unit on, its start-up over, the desk key in, the breaker closed on pantograph 1.
  void in_servizio() {
    StatoTaf& t = stato_taf;
    StatoMezzo& m = stato_mezzo;
    t.interruttore_bipolare = 1;
    m.chiave_banco = m.chiave_banco_disegnato = 1;
    m.interruttore_t1 = 1;
    stato_corsa.pantografo1_alzato = 1;
    stato_corsa.ir_chiuso = 1;
    t.taf_stato_accensione = 1;
  }
  platform::ManualClock orologio_;
};

// The switch-on button held for a number of frames, with the desk key and the pantograph switches.
struct CasoAccensione {
  int fotogrammi_tenuto;
  int32_t chiave, t1, t2, pannello;
  int32_t acceso;
  double avviamento;  // the start-up's length (s)
};

TEST_F(AccensioneTaf, HeldMoreThanNineTenthsTheButtonSwitchesOnForAStartUpOf13Or57Or87Seconds) {
  const CasoAccensione casi[] = {
      {8, 0, 0, 0, 1, 0, 0},      // 0.8 s: nothing
      {9, 0, 0, 0, 1, 0, 0},      // 0.9 s: not more than 0.9
      {10, 0, 0, 0, 1, 1, 13},    // 1.0 s
      {10, 1, 0, 0, 1, 1, 57},    // desk key in
      {10, 1, 1, 0, 1, 1, 87},    // and a pantograph switch on
      {10, 1, 0, 1, 1, 1, 87},
      {10, 0, 1, 1, 1, 1, 13},    // the switches count only with the key
      {20, 0, 0, 0, 0, 0, 0},     // the panel's bipolar switch off
  };
  for (const CasoAccensione& k : casi) {
    StatoTaf& t = stato_taf;
    StatoMezzo& m = stato_mezzo;
    t = StatoTaf{};
    SetUp();
    m.chiave_banco = m.chiave_banco_disegnato = k.chiave;
    m.interruttore_t1 = k.t1;
    m.interruttore_t2 = k.t2;
    t.taf_pulsante_pannello = k.pannello;
    t.corrente_impostata = 1500;
    t.velocita_impostata = 80;
    fotogrammi(1);
    t.taf_pulsante_accensione = 1;
    fotogrammi(k.fotogrammi_tenuto);
    EXPECT_EQ(t.interruttore_bipolare, k.acceso) << k.fotogrammi_tenuto << " " << k.chiave << k.t1 << k.t2;
    if (k.acceso == 1) {
      EXPECT_EQ(t.avviamento_in_corso, 1);
      // Counted down from the frame it switched on.
      EXPECT_NEAR(t.tempo_avviamento, k.avviamento - passo, 1e-9) << k.chiave << k.t1 << k.t2;
      EXPECT_EQ(t.corrente_impostata, 600);
      EXPECT_EQ(t.velocita_impostata, 0);
      EXPECT_NEAR(t.tempo_accensione, passo, 1e-9);
    }
  }
}

TEST_F(AccensioneTaf, TheHoldIsMeasuredOnAMonotonicClockAcrossMidnightAndTheTickCountsWrap) {
  // 0.5 s before midnight and before the tick count wraps.
  platform::ManualClock orologio(0xFFFFFE00u, 86399.5);
  StatoTaf& t = stato_taf;
  const auto fotogramma = [&] {
    taf::aggiorna_accensione_spegnimento();
    orologio.advance_ms(100);
  };
  fotogramma();
  t.taf_pulsante_accensione = 1;
  for (int f = 0; f < 8; ++f) fotogramma();
  EXPECT_EQ(t.interruttore_bipolare, 0);
  fotogramma();
  fotogramma();
  EXPECT_EQ(t.interruttore_bipolare, 1);
}

TEST_F(AccensioneTaf, TheStartUpRuns13SecondsAndTheSwitchOffButtonHoldsIt20SecondsFromItsLastFrame) {
  StatoTaf& t = stato_taf;
  t.taf_pulsante_accensione = 1;
  fotogrammi(11);
  ASSERT_EQ(t.interruttore_bipolare, 1);
  t.taf_pulsante_accensione = 0;
  fotogrammi(50);
  EXPECT_EQ(t.avviamento_in_corso, 1);
  // The switch-off button pressed during the start-up: no switch-off, the countdown stands 20 s.
  t.taf_pulsante_spegnimento = 1;
  fotogrammi(15);
  EXPECT_EQ(t.interruttore_bipolare, 1);
  t.taf_pulsante_spegnimento = 0;
  const double rimasto = t.tempo_avviamento;
  fotogrammi(199);
  EXPECT_DOUBLE_EQ(t.tempo_avviamento, rimasto);
  fotogrammi(2);
  EXPECT_LT(t.tempo_avviamento, rimasto);
  // Then it runs out in the time it had left.
  int f = 2;
  while (t.avviamento_in_corso == 1 && f < 1000) {
    fotogrammi(1);
    ++f;
  }
  EXPECT_NEAR(f * passo, rimasto, 2 * passo);
  EXPECT_LE(t.tempo_avviamento, 0);
}

// Switching off: the button held with the desk key out and no start-up running.
struct CasoSpegnimento {
  int32_t chiave, avviamento, stadio, pannello, premuto;
  int fotogrammi_tenuto;
  int32_t acceso;
};

TEST_F(AccensioneTaf, TheSwitchOffButtonNeedsTheDeskKeyOutAndNoStartUpAndTheBipolarSwitchOffAlsoSwitchesOff) {
  const CasoSpegnimento casi[] = {
      {0, 0, 4, 1, 1, 10, 0},   // switched off
      {0, 0, 4, 1, 1, 8, 1},    // not held long enough
      {1, 0, 4, 1, 1, 20, 1},   // desk key in
      {0, 1, 4, 1, 1, 20, 1},   // start-up running
      {0, 0, 1, 0, 0, 1, 0},    // stage below 2 with the panel's switch off
      {0, 0, 2, 0, 0, 1, 1},    // stage 2: the switch alone does not
  };
  for (const CasoSpegnimento& k : casi) {
    StatoTaf& t = stato_taf;
    t = StatoTaf{};
    SetUp();
    t.interruttore_bipolare = 1;
    stato_mezzo.chiave_banco = stato_mezzo.chiave_banco_disegnato = k.chiave;
    t.avviamento_in_corso = k.avviamento;
    t.tempo_avviamento = k.avviamento == 1 ? 100 : 0;
    t.taf_pulsante_pannello = k.pannello;
    stato_corsa.stadio_servizi_ausiliari = k.stadio;
    fotogrammi(1);
    // The stage as it stands (GS off would take it down in the next frame).
    stato_mezzo.interruttore_gs = 1;
    stato_corsa.ir_chiuso = 1;
    t.taf_pulsante_spegnimento = k.premuto;
    fotogrammi(k.fotogrammi_tenuto);
    EXPECT_EQ(t.interruttore_bipolare, k.acceso) << k.chiave << k.avviamento << k.stadio << k.pannello;
  }
}

// The breaker's closing command held 2 s from a unit on with its start-up over: whether it closes.
struct CasoChiusura {
  const char* nome;
  void (*prepara)();
  int32_t chiuso;
};

TEST_F(AccensioneTaf, TheBreakerClosesAfterOneAndAHalfSecondsOfCommandOnlyWithEveryConditionMet) {
  const CasoChiusura casi[] = {
      {"every condition met", [] {}, 1},
      {"both switches on, pantograph 2 still down", [] { stato_mezzo.interruttore_t2 = 1; }, 0},
      {"both switches on, both up", [] { stato_mezzo.interruttore_t2 = 1; stato_corsa.pantografo2_alzato = 1; }, 1},
      {"one pantograph at 2300 V", [] { stato_linea.tensione_pantografo = 2300; stato_taf.tensione_linea_pantografo2 = 0; }, 1},
      {"both below 2300 V", [] { stato_linea.tensione_pantografo = stato_taf.tensione_linea_pantografo2 = 2299; }, 0},
      {"only the pantograph reservoir above 4 bar",
       [] { stato_corsa.pressione_serbatoi_principali = 3; stato_mezzo.pressione_serbatoio_pantografo = 4.1; }, 1},
      {"no air", [] { stato_corsa.pressione_serbatoi_principali = 4; stato_mezzo.pressione_serbatoio_pantografo = 4; }, 0},
      {"batteries off", [] { stato_mezzo.interruttore_batterie = 0; }, 0},
      {"desk key out", [] { stato_mezzo.chiave_banco = stato_mezzo.chiave_banco_disegnato = 0; }, 0},
      {"start-up running", [] { stato_taf.avviamento_in_corso = 1; stato_taf.tempo_avviamento = 100; }, 0},
      {"reverser forward", [] { stato_mezzo.invertitore = 1; }, 0},
      {"manual torque lever out", [] { stato_taf.leva_coppia_manuale = 0.04; }, 0},
      {"automatic torque lever out", [] { stato_taf.leva_coppia_automatica = 0.04; }, 0},
      {"GS on", [] { stato_mezzo.interruttore_gs = 1; }, 0},
  };
  for (const CasoChiusura& k : casi) {
    stato_taf = StatoTaf{};
    stato_mezzo.interruttore_t2 = stato_mezzo.interruttore_gs = stato_mezzo.invertitore = 0;
    stato_corsa.pantografo2_alzato = 0;
    stato_mezzo.pressione_serbatoio_pantografo = 0;
    SetUp();
    in_servizio();
    stato_corsa.ir_chiuso = 0;
    k.prepara();
    fotogrammi(1);
    stato_mezzo.comando_chiusura_ir = 1;
    fotogrammi(14);
    EXPECT_EQ(stato_corsa.ir_chiuso, 0) << k.nome;
    fotogrammi(6);
    EXPECT_EQ(stato_corsa.ir_chiuso, k.chiuso) << k.nome;
    if (k.chiuso == 1) {
      EXPECT_EQ(stato_taf.taf_stato_accensione, stato_mezzo.interruttore_t1 + 2 * stato_mezzo.interruttore_t2);
    }
    stato_mezzo.comando_chiusura_ir = 0;
  }
}

TEST_F(AccensioneTaf, TheClosingCommandDuringTheStartUpHoldsItsCountdown20SecondsFromItsLastFrame) {
  StatoTaf& t = stato_taf;
  in_servizio();
  stato_corsa.ir_chiuso = 0;
  t.avviamento_in_corso = 1;
  t.tempo_avviamento = 5;
  stato_mezzo.comando_chiusura_ir = 1;
  fotogrammi(30);
  EXPECT_EQ(stato_corsa.ir_chiuso, 0);
  EXPECT_NEAR(t.tempo_attesa_avviamento, 20 - passo, 1e-9);
  stato_mezzo.comando_chiusura_ir = 0;
  fotogrammi(150);
  EXPECT_DOUBLE_EQ(t.tempo_avviamento, 5);
}

TEST_F(AccensioneTaf, TheClosingCommandEnablesFailedBogiesAgainUnlessTheScenarioExcludesThemAndCoolsThem) {
  const struct {
    int32_t esclusione;
    int32_t carrello1, carrello2;
  } casi[] = {{0, 1, 1}, {1, 0, 1}, {2, 1, 0}};
  for (const auto& k : casi) {
    StatoTaf& t = stato_taf;
    t = StatoTaf{};
    SetUp();
    in_servizio();
    t.carrello_1_abilitato = t.carrello_2_abilitato = 0;
    t.guasto_carrello_1 = t.guasto_carrello_2 = 1;
    t.esclusione_motori_scenario = k.esclusione;
    stato_mezzo.tempi_assi[3] = 40;
    stato_mezzo.tempi_assi[4] = 30;
    stato_mezzo.comando_chiusura_ir = 1;
    fotogrammi(1);
    EXPECT_EQ(t.carrello_1_abilitato, k.carrello1) << k.esclusione;
    EXPECT_EQ(t.carrello_2_abilitato, k.carrello2) << k.esclusione;
    EXPECT_EQ(stato_mezzo.tempi_assi[3], 0);
    EXPECT_EQ(stato_mezzo.tempi_assi[4], 0);
    stato_mezzo.comando_chiusura_ir = 0;
  }
}

// What opens a closed breaker, and the start-up that follows.
struct CasoApertura {
  const char* nome;
  void (*causa)();
};

TEST_F(AccensioneTaf, TheBreakerOpensOnASwitchChangeItsCommandTheBatteriesOrLowVoltageAndANewStartUpFollows) {
  const CasoApertura casi[] = {
      {"T2 switched on as well", [] { stato_mezzo.interruttore_t2 = 1; }},
      {"T1 switched off", [] { stato_mezzo.interruttore_t1 = 0; }},
      {"opening command", [] { stato_mezzo.comando_apertura_ir = 1; }},
      {"batteries off", [] { stato_mezzo.interruttore_batterie = 0; }},
      {"pantograph 1 under 1900 V", [] { stato_linea.tensione_pantografo = 1899; }},
  };
  for (const CasoApertura& k : casi) {
    StatoTaf& t = stato_taf;
    t = StatoTaf{};
    stato_mezzo.interruttore_t2 = stato_mezzo.comando_apertura_ir = 0;
    SetUp();
    in_servizio();
    fotogrammi(5);
    ASSERT_EQ(stato_corsa.ir_chiuso, 1) << k.nome;
    k.causa();
    fotogrammi(1);
    EXPECT_EQ(stato_corsa.ir_chiuso, 0) << k.nome;
    EXPECT_EQ(t.avviamento_in_corso, 1) << k.nome;
    EXPECT_NEAR(t.tempo_avviamento, 10 - passo, 1e-9) << k.nome;
  }
  // Pantograph 2 under 1900 V counts only with its switch on.
  stato_taf = StatoTaf{};
  SetUp();
  in_servizio();
  stato_taf.tensione_linea_pantografo2 = 0;
  fotogrammi(5);
  EXPECT_EQ(stato_corsa.ir_chiuso, 1);
}

TEST_F(AccensioneTaf, WithGSOnAndTheBreakerClosedTheServicesReachStage4In16Seconds) {
  collega_gestori_mezzi();  // the stage timer's handler, as the program connects it
  in_servizio();
  stato_mezzo.interruttore_gs = 1;
  platform::Timer& timer = controlli_form2().Timer_444r_gs_ritardo_attivazione;
  fotogrammi(1);
  EXPECT_EQ(stato_corsa.stadio_servizi_ausiliari, 1);
  EXPECT_TRUE(timer.enabled());
  EXPECT_EQ(timer.interval(), 6000);
  // The timer's own steps.
  for (int passo_timer = 2; passo_timer <= 4; ++passo_timer) {
    timer.on_timer();
    EXPECT_EQ(stato_corsa.stadio_servizi_ausiliari, passo_timer);
  }
  EXPECT_FALSE(timer.enabled());
  fotogrammi(1);
  EXPECT_EQ(stato_corsa.stadio_servizi_ausiliari, 4);
  // GS off: back to 0.
  stato_mezzo.interruttore_gs = 0;
  fotogrammi(1);
  EXPECT_EQ(stato_corsa.stadio_servizi_ausiliari, 0);
}

TEST_F(AccensioneTaf, TheDeskKeyTurnedInAsksForTheCompressorsAndStartsA14SecondStartUpHeld30WhenOneRuns) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  t.interruttore_bipolare = 1;
  m.chiave_banco = 1;
  m.chiave_banco_disegnato = 0;
  fotogrammi(1);
  EXPECT_EQ(t.richiesta_compressore, 1);
  EXPECT_EQ(t.tempo_avviamento, 14);
  EXPECT_EQ(t.tempo_attesa_avviamento, 0);
  // Drawn (the cab's redraw): it counts down; turned out while it runs: a new one, held 30 s.
  m.chiave_banco_disegnato = 1;
  fotogrammi(10);
  EXPECT_EQ(t.avviamento_in_corso, 1);
  EXPECT_NEAR(t.tempo_avviamento, 13, 1e-9);
  m.chiave_banco = 0;
  fotogrammi(1);
  EXPECT_NEAR(t.tempo_attesa_avviamento, 30, 1e-9);
  EXPECT_DOUBLE_EQ(t.tempo_avviamento, 14);
  // Before the first drawing (-1) the key counts as unchanged.
  t = StatoTaf{};
  m.chiave_banco = 1;
  m.chiave_banco_disegnato = -1;
  fotogrammi(1);
  EXPECT_EQ(t.richiesta_compressore, 0);
  EXPECT_EQ(t.tempo_avviamento, 0);
}

TEST_F(AccensioneTaf, TheMonitorsSecondClockRunsAfter13SecondsWithTheKeyAndIsHeldBackEarlyInAStartUp) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  m.chiave_banco = m.chiave_banco_disegnato = 1;
  // The switch-on button held long enough already, whatever the monotonic clock read before.
  t.istante_pulsanti_liberi = platform::monotonic_seconds() - 1;
  t.taf_pulsante_accensione = 1;
  fotogrammi(11);
  ASSERT_EQ(t.interruttore_bipolare, 1);
  // Early in the start-up with no pantograph switch: at most -20.
  EXPECT_EQ(t.tempo_accensione_oltre, -20);
  m.interruttore_t1 = 1;
  fotogrammi(1);
  EXPECT_EQ(t.tempo_accensione_oltre, -35);
  fotogrammi(200);
  EXPECT_NEAR(t.tempo_accensione, 21.2, 1e-6);
  // Held at -35 up to 12 s, running with the frames from 13 s on.
  EXPECT_NEAR(t.tempo_accensione_oltre, -35 + (21.2 - 13), 0.15);
}

}  // namespace
