// The TAF's traction and electric brake, frame by frame on a line held in memory: the two ramps,
// the bogie ramp's timing, dead bands and change of sign, the effort demand of the torque levers
// and of the brake valve, the current limit and the line power, the cut-outs and their release, the
// torque mode, the speed regulator, the electric brake's speed window, the slip cap and slip heat,
// the random failures with a fixed random source, and the motor and line currents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "support/linea_memoria.h"
#include "vehicles/taf/taf.h"

namespace {

constexpr double passo = 0.1;

// A unit ready to run: breaker closed on 3000 V, batteries and auxiliary services on, reverser
// forward, brake valve in running position with the pipe and the main reservoirs charged, both
// bogies enabled, 1500 A set; frames of 0.1 s. Standing at 1000 m of a 5 km line of adhesion 100.
class TrazioneTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(5000);
    for (auto& t : stato_linea.tratte) t.aderenza = 100;
    halvico_test::treno_a(1000);
    StatoCorsa& c = stato_corsa;
    StatoMezzo& m = stato_mezzo;
    StatoTaf& t = stato_taf;
    c.passo_tempo = passo;
    stato_linea.tensione_pantografo = 3000;
    t.tensione_linea_pantografo2 = 3000;
    t.tensione_linea_entro_limite = 1;
    c.ir_chiuso = 1;
    m.interruttore_batterie = 1;
    c.stadio_servizi_ausiliari = 4;
    m.invertitore = 1;
    c.leva_freno_continuo = 5.1;
    c.pressione_condotta = 5;
    m.pressione_riferimento_distributore = 5;
    c.pressione_serbatoi_principali = 8;
    t.carrello_1_abilitato = t.carrello_2_abilitato = 1;
    t.corrente_impostata = 1500;
    auto& p = stato_linea.scenario.stato_iniziale.parametri;
    p[18] = 20;
    p[19] = 30;
    p[23] = 10;
  }
  static void fotogrammi(int n) {
    for (int i = 0; i < n; ++i) taf::aggiorna_trazione();
  }
};

struct CasoRampa {
  double valore, obiettivo, velocita, atteso;
};

TEST_F(TrazioneTaf, TheRampSlowsToAThirdAndASixthNearAPositiveTargetAndNeverPassesIt) {
  const CasoRampa casi[] = {
      {0, 100, 10, 1},            // a step of rate x 0.1 s
      {0, -100, 10, -1},          // downwards
      {94, 100, 60, 100},         // 6 % away: the whole rate, stopping on the target
      {95, 100, 60, 97},          // 5 %: a third
      {98, 100, 60, 99},          // 2 %: a sixth
      {-98, -100, 60, -100},      // no slowing towards a negative target
      {0.01, 0, 10, 0},           // nor towards 0
      {100, 100, 60, 100},
  };
  for (const CasoRampa& k : casi)
    EXPECT_DOUBLE_EQ(taf::rampa_valore(k.valore, k.obiettivo, k.velocita), k.atteso) << k.valore << " " << k.obiettivo;
}

// One call of the bogie ramp at 22000 N/s from the bogie's timing state.
struct CasoCarrello {
  const char* nome;
  double sforzo, obiettivo;
  double inserzione, dopo_riduzione, precedente;
  double atteso, inserzione_dopo, dopo_riduzione_dopo;
};

TEST_F(TrazioneTaf, EachBogieRampsByItsOwnTimingDeadBandsAndSignChange) {
  const CasoCarrello casi[] = {
      {"traction 1.4 s after idle: not yet", 0, 53500, 1.4, 5, 0, 0, 1.5, 5.1},
      {"traction 1.6 s after idle: the whole rate", 0, 53500, 1.6, 5, 0, 2200, 1.7, 5.1},
      {"more than 10 % below: the whole rate", 47000, 53500, 5, 5, 47000, 49200, 5.1, 5.1},
      {"within 10 %: a third", 49000, 53500, 5, 5, 49000, 49000 + 2200.0 / 3, 5.1, 5.1},
      {"within 5 %: a sixth", 52000, 53500, 5, 5, 52000, 52000 + 2200.0 / 6, 5.1, 5.1},
      {"falling: twice the rate", 53500, 20000, 5, 5, 53500, 49100, 5.1, 5.1},
      {"an effort that fell holds", 20000, 53500, 5, 0.5, 20000, 20000, 5.1, 0.6},
      {"and falling starts the hold", 40000, 53500, 5, 5, 45000, 42200, 5.1, 0.1},
      {"braking 0.4 s after idle: not yet", 0, -20000, 0.4, 5, 0, 0, 0.5, 5.1},
      {"braking 0.6 s after idle", 0, -20000, 0.6, 5, 0, -2200, 0.7, 5.1},
      {"traction dead band under 7500 N", 0, 5000, 2, 5, 0, 0, 2.1, 5.1},
      {"braking dead band under 4000 N", 0, -3000, 1, 5, 0, 0, 0.1, 5.1},
      {"a change of sign stops at an idle 0", 1000, -50000, 5, 5, 1000, 0, 0.1, 5.1},
      {"idle with no effort asked", 0, 0, 5, 5, 0, 0, 0.1, 5.1},
  };
  StatoTaf& t = stato_taf;
  for (const CasoCarrello& k : casi) {
    t.tempo_inserzione_carrello[1] = k.inserzione;
    t.tempo_dopo_riduzione[1] = k.dopo_riduzione;
    t.sforzo_ingresso_precedente[1] = k.precedente;
    EXPECT_NEAR(taf::rampa_sforzo_carrello(k.sforzo, k.obiettivo, 22000, 1), k.atteso, 1e-9) << k.nome;
    EXPECT_NEAR(t.tempo_inserzione_carrello[1], k.inserzione_dopo, 1e-9) << k.nome;
    EXPECT_NEAR(t.tempo_dopo_riduzione[1], k.dopo_riduzione_dopo, 1e-9) << k.nome;
    EXPECT_DOUBLE_EQ(t.sforzo_ingresso_precedente[1], k.sforzo) << k.nome;
    // Bogie 1's timing is its own.
    EXPECT_EQ(t.tempo_inserzione_carrello[0], 0) << k.nome;
  }
}

TEST_F(TrazioneTaf, TheManualLeverAtHalfAsks107000NewtonsEachBogieRisesToHalfAfterASecondAndAHalf) {
  StatoTaf& t = stato_taf;
  t.leva_coppia_manuale = 0.5;
  double precedente = 0;
  int primo = -1;
  for (int f = 1; f <= 200; ++f) {
    taf::aggiorna_trazione();
    EXPECT_EQ(t.modo_trazione_taf, 1);
    EXPECT_DOUBLE_EQ(t.sforzo_carrello_1, t.sforzo_carrello_2) << f;
    // Never faster than 22000 N/s.
    EXPECT_LE(t.sforzo_carrello_1 - precedente, 2200 + 1e-6) << f;
    EXPECT_GE(t.sforzo_carrello_1, precedente) << f;
    if (primo < 0 && t.sforzo_carrello_1 > 0) primo = f;
    precedente = t.sforzo_carrello_1;
  }
  // The set effort reached the lever's demand; the bogies left idle after 1.5 s, in the 16th frame.
  EXPECT_DOUBLE_EQ(t.sforzo_impostato, 107000);
  EXPECT_EQ(primo, 16);
  EXPECT_DOUBLE_EQ(t.sforzo_carrello_1, 53500);
  EXPECT_DOUBLE_EQ(stato_corsa.forza_trazione, 107000);
  EXPECT_EQ(t.trazione_interrotta, 0);
  // Standing, at 0.5 m/s of the formula: (0 + 0.5) x 107000 / 3000 / 0.81.
  EXPECT_NEAR(stato_mezzo.corrente_motori, 0.5 * 107000 / 3000 / 0.81, 1e-9);
}

// The current limit and the line power at speed: each bogie settles at the smaller of half the set
// effort (the manual lever all the way out) and I x 0.405 x U / (v + 0.5).
struct CasoLimiteCorrente {
  double kmh, corrente_impostata, tensione;
  double limite;  // A
};

TEST_F(TrazioneTaf, TheCurrentLimitFallsAbove100KmhAndCapsEachBogieByTheLinePower) {
  const CasoLimiteCorrente casi[] = {
      {100, 1500, 3000, 1500},
      {150, 1500, 3000, 962.5},
      {180, 1500, 3000, 640},
      {180, 1500, 2000, 640},   // a lower line gives less power
      {200, 1500, 4000, 425},   // 1500 - 100 x 10.75
      {200, 300, 4000, 300},    // the set current is the smaller
      {100, 1000, 3000, 1000},
  };
  StatoTaf& t = stato_taf;
  for (const CasoLimiteCorrente& k : casi) {
    const double v = k.kmh / 3.6;
    stato_corsa.velocita_treno = v;
    t.corrente_impostata = k.corrente_impostata;
    stato_linea.tensione_pantografo = t.tensione_linea_pantografo2 = k.tensione;
    t.leva_coppia_manuale = 1;
    t.sforzo_impostato = 214000;
    t.sforzo_carrello_1 = t.sforzo_carrello_2 = 0;
    t.tempo_inserzione_carrello = {5, 5};
    fotogrammi(600);
    const double atteso = std::min(107000.0, k.limite * 0.405 * k.tensione / (v + 0.5));
    EXPECT_NEAR(t.sforzo_carrello_1, atteso, 1e-6) << k.kmh << " " << k.corrente_impostata;
    EXPECT_NEAR(t.sforzo_carrello_2, atteso, 1e-6) << k.kmh << " " << k.corrente_impostata;
    // The motor current is then the limit itself: (v + 0.5) x 2 x I x 0.405 x U / (v + 0.5) / U / 0.81.
    if (atteso < 107000) {
      EXPECT_NEAR(stato_mezzo.corrente_motori, k.limite, 1e-6) << k.kmh;
    }
  }
}

TEST_F(TrazioneTaf, AtOneHundredVoltsOrLessTheBogiesPullWithNoMotorCurrent) {
  StatoTaf& t = stato_taf;
  t.leva_coppia_manuale = 0.5;
  fotogrammi(100);
  ASSERT_GT(t.sforzo_carrello_1, 0);
  stato_linea.tensione_pantografo = t.tensione_linea_pantografo2 = 100;
  taf::aggiorna_trazione();
  EXPECT_GT(t.sforzo_carrello_1, 0);
  EXPECT_EQ(stato_mezzo.corrente_motori, 0);
}

// The electric brake of the brake valve's positions, running at 100 km/h with both levers at rest.
struct CasoValvola {
  double valvola;
  double sforzo;  // the set effort it settles at (N)
  int32_t taglio;
};

TEST_F(TrazioneTaf, TheBrakeValveBelow4885CutsTractionAndBrakesElectricallyByItsPosition) {
  const CasoValvola casi[] = {
      {5.1, 0, 0},
      {4.9, 0, 0},
      {4.88, -25000, 1},
      {4.7, -50000, 1},
      {4.5, -75000, 1},
      {4.29, -100000, 1},
      {3.0, -100000, 1},
  };
  StatoTaf& t = stato_taf;
  for (const CasoValvola& k : casi) {
    t.sforzo_impostato = t.sforzo_carrello_1 = t.sforzo_carrello_2 = 0;
    t.trazione_interrotta = t.taglio_trazione_taf = t.taglio_trazione_taf_segnalato = 0;
    t.velocita_alta_taf = 0;
    stato_corsa.velocita_treno = 100 / 3.6;
    stato_corsa.leva_freno_continuo = k.valvola;
    fotogrammi(30);
    EXPECT_DOUBLE_EQ(t.sforzo_impostato, k.sforzo) << k.valvola;
    EXPECT_EQ(t.taglio_trazione_taf, k.taglio) << k.valvola;
    EXPECT_EQ(t.taglio_trazione_taf_segnalato, k.taglio) << k.valvola;
    // Above 30 km/h the bogies brake with half each.
    EXPECT_EQ(t.velocita_alta_taf, k.sforzo < 0 ? 1 : 0) << k.valvola;
    if (k.sforzo < 0) {
      EXPECT_LT(t.sforzo_carrello_1, 0) << k.valvola;
      EXPECT_DOUBLE_EQ(stato_corsa.forza_trazione, t.sforzo_carrello_1 + t.sforzo_carrello_2) << k.valvola;
      // Energy returned to the line: a negative motor current.
      EXPECT_LT(stato_mezzo.corrente_motori, 0) << k.valvola;
    }
  }
}

// The electric brake's window: available above parametri[19] km/h; ending below parametri[23]
// km/h while the air brake is applied, below parametri[18] km/h otherwise.
struct CasoFinestra {
  double kmh;
  int32_t prima;
  double caduta_condotta;  // the pipe below the distributor's reference (bar)
  int32_t dopo;
};

TEST_F(TrazioneTaf, TheElectricBrakeComesAbove30AndEndsBelow20OrBelow10WithTheAirBrakeApplied) {
  const CasoFinestra casi[] = {
      {31, 0, 0, 1},   {29, 0, 0, 0},    {25, 1, 0, 1},    {19, 1, 0, 0},
      {19, 1, 0.2, 1}, {11, 1, 0.2, 1},  {9, 1, 0.2, 0},   {19, 1, 0.1, 0},  // 0.1 bar: not applied
  };
  StatoTaf& t = stato_taf;
  StatoCorsa& c = stato_corsa;
  for (const CasoFinestra& k : casi) {
    c.velocita_treno = k.kmh / 3.6;
    c.leva_freno_continuo = 4.7;
    c.pressione_condotta = 5 - k.caduta_condotta;
    t.velocita_alta_taf = k.prima;
    t.sforzo_impostato = -10000;
    taf::aggiorna_trazione();
    EXPECT_EQ(t.velocita_alta_taf, k.dopo) << k.kmh << " " << k.caduta_condotta;
  }
}

// What ends the electric brake whatever the speed.
struct CasoFineFrenatura {
  const char* nome;
  void (*prepara)();
};

TEST_F(TrazioneTaf, TheElectricBrakeEndsWithTheExclusionReversingTheBreakerOrLowAir) {
  const CasoFineFrenatura casi[] = {
      {"excluded on the monitor", [] { stato_taf.esclusioni_taf[0] = 1; }},
      {"reverser against the motion", [] { stato_mezzo.invertitore = -1; }},
      {"breaker open", [] { stato_corsa.ir_chiuso = 0; }},
      {"auxiliary services below stage 2", [] { stato_corsa.stadio_servizi_ausiliari = 1; }},
      {"main reservoirs below 5.5 bar", [] { stato_corsa.pressione_serbatoi_principali = 5.4; }},
  };
  StatoTaf& t = stato_taf;
  for (const CasoFineFrenatura& k : casi) {
    SetUp();
    t.esclusioni_taf = {};
    stato_corsa.velocita_treno = 80 / 3.6;
    stato_corsa.leva_freno_continuo = 4.7;
    fotogrammi(30);
    ASSERT_EQ(t.velocita_alta_taf, 1) << k.nome;
    ASSERT_LT(t.sforzo_carrello_1, 0) << k.nome;
    k.prepara();
    fotogrammi(30);
    EXPECT_EQ(t.velocita_alta_taf, 0) << k.nome;
    EXPECT_EQ(t.sforzo_carrello_1, 0) << k.nome;
    EXPECT_EQ(t.sforzo_carrello_2, 0) << k.nome;
  }
}

TEST_F(TrazioneTaf, AfterABrakeValveCutTheRegulatorsBrakeStaysOffUntilBothLeversRestWithNoEffort) {
  StatoTaf& t = stato_taf;
  StatoCorsa& c = stato_corsa;
  c.velocita_treno = 80 / 3.6;
  t.velocita_impostata = 60;
  t.leva_coppia_automatica = 0.5;
  c.leva_freno_continuo = 4.7;
  fotogrammi(20);
  ASSERT_EQ(t.taglio_trazione_taf_segnalato, 1);
  // The valve back in running position: the regulator asks to brake, but the mark keeps the
  // electric brake off while the lever is out.
  c.leva_freno_continuo = 5.1;
  fotogrammi(50);
  EXPECT_LT(t.sforzo_impostato, 0);
  EXPECT_EQ(t.velocita_alta_taf, 0);
  EXPECT_EQ(t.sforzo_carrello_1, 0);
  // Both levers at rest and the set effort back at 0 release the mark and the cut.
  t.leva_coppia_automatica = 0;
  fotogrammi(50);
  EXPECT_EQ(t.sforzo_impostato, 0);
  EXPECT_EQ(t.taglio_trazione_taf_segnalato, 0);
  EXPECT_EQ(t.taglio_trazione_taf, 0);
  EXPECT_EQ(t.trazione_interrotta, 0);
}

// Each cut-out cause on its own, the levers at rest: the cut of the frame, its latch, and whether the
// traction circuit stays closed (the causes tested before the pressure drop open it).
struct CasoTaglio {
  const char* nome;
  void (*causa)();
  int32_t interrotta, latch, inserita;
};

TEST_F(TrazioneTaf, EachCutOutCauseCutsTractionAndTheStageBelowTwoOnlyForTheFrame) {
  const CasoTaglio casi[] = {
      {"reverser neutral", [] { stato_mezzo.invertitore = 0; }, 1, 1, 0},
      {"breaker open", [] { stato_corsa.ir_chiuso = 0; }, 1, 1, 0},
      {"batteries off", [] { stato_mezzo.interruttore_batterie = 0; }, 1, 1, 0},
      {"vehicles being coupled", [] { stato_paesaggio.stato_aggancio = 4; }, 1, 1, 0},
      {"auxiliary stage 1", [] { stato_corsa.stadio_servizi_ausiliari = 1; }, 1, 0, 0},
      {"main reservoirs below 6 bar", [] { stato_corsa.pressione_serbatoi_principali = 5.9; }, 1, 1, 0},
      {"brake pipe below 3.5 bar", [] { stato_corsa.pressione_condotta = 3.4; }, 1, 1, 1},
      {"rolling back in forward", [] { stato_corsa.velocita_treno = -1.1; }, 1, 1, 1},
      {"rolling forward in neutral", [] { stato_corsa.velocita_treno = 1.1; stato_mezzo.invertitore = 0; }, 1, 1, 0},
      {"rolling back 1 m/s: not yet", [] { stato_corsa.velocita_treno = -1.0; }, 0, 0, 1},
      {"main reservoirs at 6 bar: enough", [] { stato_corsa.pressione_serbatoi_principali = 6.0; }, 0, 0, 1},
  };
  StatoTaf& t = stato_taf;
  for (const CasoTaglio& k : casi) {
    SetUp();
    stato_paesaggio.stato_aggancio = 0;
    stato_corsa.velocita_treno = 0;
    t.trazione_interrotta = t.taglio_trazione_taf = t.taglio_trazione_condotta = 0;
    stato_mezzo.trazione_inserita = 1;
    k.causa();
    taf::aggiorna_trazione();
    EXPECT_EQ(t.trazione_interrotta, k.interrotta) << k.nome;
    EXPECT_EQ(t.taglio_trazione_taf, k.latch) << k.nome;
    EXPECT_EQ(stato_mezzo.trazione_inserita, k.inserita) << k.nome;
  }
}

TEST_F(TrazioneTaf, TheBrakePipeLatchHoldsUntilThePipeIsAbove45Bar) {
  StatoTaf& t = stato_taf;
  StatoCorsa& c = stato_corsa;
  const struct {
    double condotta;
    int32_t latch;
  } passi[] = {{3.6, 0}, {3.4, -1}, {4.0, -1}, {4.5, -1}, {4.51, 0}, {4.0, 0}};
  for (const auto& p : passi) {
    c.pressione_condotta = p.condotta;
    taf::aggiorna_trazione();
    EXPECT_EQ(t.taglio_trazione_condotta, p.latch) << p.condotta;
  }
}

TEST_F(TrazioneTaf, TheFirstLeverMovedChoosesTheModeAndTakingTheOtherCutsUntilBothRest) {
  StatoTaf& t = stato_taf;
  t.leva_coppia_manuale = 0.5;
  fotogrammi(30);
  ASSERT_EQ(t.modo_trazione_taf, 1);
  // Both levers out: the mode stays, traction goes on.
  t.leva_coppia_automatica = 0.5;
  fotogrammi(5);
  EXPECT_EQ(t.modo_trazione_taf, 1);
  EXPECT_EQ(t.taglio_trazione_taf, 0);
  // The manual lever back with the automatic one out: cut, the demand falls to 0.
  t.leva_coppia_manuale = 0;
  fotogrammi(5);
  EXPECT_EQ(t.taglio_trazione_taf, 1);
  EXPECT_EQ(t.trazione_interrotta, 1);
  EXPECT_EQ(t.modo_trazione_taf, 1);
  fotogrammi(100);
  EXPECT_EQ(t.sforzo_carrello_1, 0);
  EXPECT_EQ(t.taglio_trazione_taf, 1);
  // Both at rest with no effort: released, no mode; then the automatic lever alone chooses mode 2.
  t.leva_coppia_automatica = 0;
  fotogrammi(2);
  EXPECT_EQ(t.taglio_trazione_taf, 0);
  EXPECT_EQ(t.modo_trazione_taf, 0);
  t.leva_coppia_automatica = 0.5;
  taf::aggiorna_trazione();
  EXPECT_EQ(t.modo_trazione_taf, 2);
}

TEST_F(TrazioneTaf, NoEffortWhileTheStartUpRunsOrTheBreakerIsOpen) {
  StatoTaf& t = stato_taf;
  t.leva_coppia_manuale = 1;
  t.avviamento_in_corso = 1;
  fotogrammi(20);
  EXPECT_EQ(t.sforzo_impostato, 0);
  t.avviamento_in_corso = 0;
  stato_corsa.ir_chiuso = 0;
  fotogrammi(20);
  EXPECT_EQ(t.sforzo_impostato, 0);
  stato_corsa.ir_chiuso = 1;
  taf::aggiorna_trazione();
  EXPECT_GT(t.sforzo_impostato, 0);
}

TEST_F(TrazioneTaf, AnEmptyingPipeAtSpeedBrakesWith50000Newtons) {
  StatoTaf& t = stato_taf;
  stato_corsa.velocita_treno = 50 / 3.6;
  stato_corsa.pressione_condotta = 2.2;
  fotogrammi(20);
  EXPECT_DOUBLE_EQ(t.sforzo_impostato, -50000);
}

// The speed regulator of the automatic torque lever.
struct CasoRegolatore {
  double kmh;
  int32_t impostata;
  double leva, accelerazione;
  int32_t attiva_prima;
  double scarto_prima;
  double sforzo;
  int32_t attiva;
  double scarto;
};

TEST_F(TrazioneTaf, TheRegulatorAsks100000NewtonsAKmhBeyondItsOffsetWithinTheLeversReach) {
  const CasoRegolatore casi[] = {
      {30, 60, 1, 0, 0, 0, 214000, 1, 0.703},      // far below: the lever's whole effort
      {30, 60, 0.5, 0, 0, 0, 107000, 1, 0.703},
      {59.5, 60, 1, 0, 0, 0, 0, 0, 0.703},         // within the offset: nothing, not engaged
      {59, 60, 1, 0, 1, 0.703, 31700, 1, 0.683},   // engaged: the offset shrinks 0.2 km/h a second
      {59.9, 60, 1, 0, 1, 0.003, 9700, 0, 0.003},  // under 15000 N: disengaged
      {58, 60, 1, 1.0, 1, 0.003, 40000, 1, 0.003}, // accelerating: (140000 - 120000) x 2 km/h
      {65, 60, 0, 0, 0, 0, -25000, 1, 0.703},      // above: electric braking, at least 25000 N
      {65, 60, 1, 0, 0, 0, -100000, 1, 0.703},     // and up to the lever's 75000 N more
      {60.5, 60, 1, 0, 0, 0, 0, 0, 0.703},         // within the offset
  };
  StatoTaf& t = stato_taf;
  for (const CasoRegolatore& k : casi) {
    stato_corsa.velocita_treno = k.kmh / 3.6;
    t.velocita_impostata = k.impostata;
    t.leva_coppia_automatica = k.leva;
    stato_mezzo.accelerazione_treno = k.accelerazione;
    t.regolazione_attiva = k.attiva_prima;
    t.scarto_regolazione = k.scarto_prima;
    const double sforzo = taf::regola_velocita_automatica();
    EXPECT_NEAR(sforzo, k.sforzo, 1e-6) << k.kmh << " " << k.leva;
    EXPECT_EQ(t.regolazione_attiva, k.attiva) << k.kmh << " " << k.leva;
    EXPECT_NEAR(t.scarto_regolazione, k.scarto, 1e-12) << k.kmh << " " << k.leva;
    EXPECT_DOUBLE_EQ(t.sforzo_regolazione, sforzo);
  }
}

TEST_F(TrazioneTaf, ASlipCapsTheBogieAtItsEffortFalls25000ASecondAndRecoversAfter8SecondsWithout) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  t.sforzo_carrello_1 = 60000;
  t.sforzo_impostato = 214000;
  // The slip: still free in this call, the cap from the next one.
  m.stato_assi[1] = 1;
  EXPECT_DOUBLE_EQ(taf::calcola_limite_sforzo_carrello(0), 150000);
  EXPECT_EQ(t.stato_limite_carrello[0], 1);
  m.stato_assi[1] = 0;
  EXPECT_DOUBLE_EQ(taf::calcola_limite_sforzo_carrello(0), 60000);
  // 25000 N/s down to 10000 N; then it stays.
  double limite = 0;
  for (int f = 0; f < 25; ++f) limite = taf::calcola_limite_sforzo_carrello(0);
  EXPECT_NEAR(limite, 10000, 1e-6);
  EXPECT_NEAR(t.limite_sforzo_carrello[0], 10000, 1e-6);
  EXPECT_NEAR(m.tempi_assi[3], 2 * 27 * passo, 1e-9);
  // More than 8 s without slip: recovering at 15000 N/s towards half the set effort.
  int senza_slittamento = 26;
  while (t.stato_limite_carrello[0] == 1 && senza_slittamento < 200) {
    taf::calcola_limite_sforzo_carrello(0);
    ++senza_slittamento;
  }
  EXPECT_EQ(t.stato_limite_carrello[0], 2);
  EXPECT_NEAR(senza_slittamento * passo, 8.05, 0.051);
  EXPECT_NEAR(taf::calcola_limite_sforzo_carrello(0), 10000 + 1500, 1e-6);
  // Cooling while not limited; bogie 2 untouched.
  const double calore = m.tempi_assi[3];
  taf::calcola_limite_sforzo_carrello(0);
  EXPECT_NEAR(m.tempi_assi[3], calore - passo, 1e-9);
  EXPECT_EQ(t.stato_limite_carrello[1], 0);
  EXPECT_EQ(m.tempi_assi[4], 0);
  // Up to half the set effort, then free again.
  for (int f = 0; f < 100; ++f) taf::calcola_limite_sforzo_carrello(0);
  EXPECT_EQ(t.stato_limite_carrello[0], 0);
  EXPECT_DOUBLE_EQ(taf::calcola_limite_sforzo_carrello(0), 150000);
}

TEST_F(TrazioneTaf, TwentyFiveSecondsOfSlipHeatDisableTheBogieUntilTheBreakerClosesAgain) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  t.sforzo_carrello_2 = 60000;
  m.stato_assi[2] = 1;
  taf::calcola_limite_sforzo_carrello(1);
  // Slipping all the while: limited, heating 2 a second.
  for (int f = 2; f <= 249; ++f) taf::calcola_limite_sforzo_carrello(1);
  EXPECT_NEAR(m.tempi_assi[4], 49.8, 1e-6);
  EXPECT_EQ(t.carrello_2_abilitato, 1);
  for (int f = 250; f <= 252; ++f) taf::calcola_limite_sforzo_carrello(1);
  EXPECT_EQ(t.carrello_2_abilitato, 0);
  EXPECT_EQ(t.guasto_carrello_2, 1);
  EXPECT_EQ(t.carrello_1_abilitato, 1);
  EXPECT_EQ(t.guasto_carrello_1, 0);
}

TEST_F(TrazioneTaf, RandomFailuresTakeBogie1ThenBogie2AtTimesDrawnBetweenTheTwoIntervals) {
  platform::set_random_source([] { return 0.25; });
  StatoTaf& t = stato_taf;
  auto& p = stato_linea.scenario.stato_iniziale.parametri;
  // No longest interval: no failures, the time left untouched.
  p[15] = 100;
  p[16] = 0;
  t.tempo_guasto = 0.05;
  taf::aggiorna_trazione();
  EXPECT_EQ(t.tempo_guasto, 0.05);
  EXPECT_EQ(t.carrello_1_abilitato, 1);

  p[16] = 200;
  taf::aggiorna_trazione();
  EXPECT_EQ(t.carrello_1_abilitato, 0);
  EXPECT_EQ(t.guasto_carrello_1, 1);
  EXPECT_EQ(t.carrello_2_abilitato, 1);
  EXPECT_DOUBLE_EQ(t.tempo_guasto, 125);
  fotogrammi(1249);
  EXPECT_EQ(t.carrello_2_abilitato, 1);
  fotogrammi(2);
  EXPECT_EQ(t.carrello_2_abilitato, 0);
  EXPECT_EQ(t.guasto_carrello_2, 1);
  // Neither bogie enabled: no effort, no motor current.
  t.leva_coppia_manuale = 1;
  fotogrammi(50);
  EXPECT_EQ(t.sforzo_carrello_1 + t.sforzo_carrello_2, 0);
  EXPECT_EQ(stato_mezzo.corrente_motori, 0);
  platform::set_random_source({});
}

// A failure takes bogie 1 while it is enabled, otherwise bogie 2, whatever bogie 2's state: a
// bogie 2 already off (from the monitor's exclusions page) is marked failed all the same.
TEST_F(TrazioneTaf, ARandomFailureTakesBogie2WhateverItsStateOnceBogie1IsOff) {
  platform::set_random_source([] { return 0.5; });
  const struct {
    int32_t abilitato_1, abilitato_2;
    int32_t dopo_1, guasto_1, dopo_2, guasto_2;
  } casi[] = {{1, 1, 0, 1, 1, 0}, {1, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}};
  for (const auto& k : casi) {
    StatoTaf& t = stato_taf;
    t.carrello_1_abilitato = k.abilitato_1;
    t.carrello_2_abilitato = k.abilitato_2;
    t.guasto_carrello_1 = t.guasto_carrello_2 = 0;
    auto& p = stato_linea.scenario.stato_iniziale.parametri;
    p[15] = 100;
    p[16] = 200;
    t.tempo_guasto = 0.01;
    taf::aggiorna_trazione();
    const std::string caso = std::to_string(k.abilitato_1) + std::to_string(k.abilitato_2);
    EXPECT_EQ(t.carrello_1_abilitato, k.dopo_1) << caso;
    EXPECT_EQ(t.guasto_carrello_1, k.guasto_1) << caso;
    EXPECT_EQ(t.carrello_2_abilitato, k.dopo_2) << caso;
    EXPECT_EQ(t.guasto_carrello_2, k.guasto_2) << caso;
    EXPECT_DOUBLE_EQ(t.tempo_guasto, 150) << caso;
  }
  platform::set_random_source({});
}

TEST_F(TrazioneTaf, AfterASlipEachBogieGivesAtMostTheAdhesionByteTimes500WhileItsTimerRuns) {
  StatoTaf& t = stato_taf;
  for (auto& s : stato_linea.tratte) s.aderenza = 80;
  t.leva_coppia_manuale = 0.5;
  fotogrammi(200);
  ASSERT_DOUBLE_EQ(t.sforzo_carrello_1, 53500);
  stato_mezzo.tempi_assi[1] = 3;
  taf::aggiorna_trazione();
  EXPECT_DOUBLE_EQ(stato_corsa.forza_trazione, 40000 + 53500);
  stato_mezzo.tempi_assi[1] = 0;
  taf::aggiorna_trazione();
  EXPECT_DOUBLE_EQ(stato_corsa.forza_trazione, 107000);
}

TEST_F(TrazioneTaf, TheLineCurrentFollowsMotorsAndAuxiliariesAt2000AmperesASecond) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  t.corrente_ausiliari = 150;
  taf::aggiorna_trazione();
  EXPECT_DOUBLE_EQ(m.corrente_linea, 150);
  m.corrente_linea = 1000;
  taf::aggiorna_trazione();
  EXPECT_DOUBLE_EQ(m.corrente_linea, 800);
}

}  // namespace
