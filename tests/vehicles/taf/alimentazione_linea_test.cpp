// The TAF's line supply on a line held in memory: raising and dropping the pantographs, the
// messages of neutral sections and stretches without wire, supply gaps, arcing points with their
// current limits, the current taken from the line, the two voltmeters, negative object parameters,
// the tail outside the line and the running with both pantographs raised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/form1_controlli.h"
#include "shell/crea_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "support/linea_memoria.h"
#include "support/scripted_boxes.h"
#include "vehicles/comune/alimentazione_linea_comune.h"
#include "vehicles/taf/taf.h"

namespace {

using halvico_test::metti_oggetto;
using halvico_test::treno_a;

// A 5 km line at 3000 V without line resistance under cantilever poles; the 104 m unit with the
// battery on, pantograph 1 raised (its switch as last drawn), the main switch closed, the pantograph
// reservoir at 6 bar; frames of 0.02 s; the texts 400 to 406 named by their number.
class AlimentazioneTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    crea_controlli();
    halvico_test::linea_elettrificata(5000);
    StatoMezzo& m = stato_mezzo;
    StatoCorsa& c = stato_corsa;
    c.ir_chiuso = m.interruttore_batterie = m.interruttore_batterie_precedente = 1;
    c.pantografo1_alzato = m.interruttore_t1 = m.interruttore_t1_disegnato = 1;
    m.interruttore_t2_disegnato = 0;
    m.pressione_serbatoio_pantografo = 6;
    stato_taf.carrello_1_abilitato = stato_taf.carrello_2_abilitato = 1;
    stato_convoglio.lunghezza_treno = 104;
    stato_corsa.passo_tempo = 0.02;
    for (int k = 200; k <= 203; ++k) imposta_testo(2 * k, "testo " + std::to_string(2 * k));
  }
  void TearDown() override {
    ControlliForm2& f2 = controlli_form2();
    for (platform::Timer* t : {&f2.Timer1, &f2.Timer_pantografo1s, &f2.Timer_pantografo1g,
                               &f2.Timer_pantografo2s, &f2.Timer_pantografo2g})
      t->set_enabled(false);
  }
  static void fotogramma() { taf::aggiorna_alimentazione_linea(1); }
  static void fotogrammi(int n) {
    for (int i = 0; i < n; ++i) fotogramma();
  }
  // The motors' current, taken from the line already.
  static void corrente(double a) { stato_taf.corrente_captata = stato_mezzo.corrente_motori = a; }
  // One frame with the train at `a`, the pantographs last sampled at `da`.
  static void corsa(double da, double a) {
    treno_a(a);
    stato_taf.posizione_campionata = da;
    fotogramma();
  }
  // Pantograph 2 raised too, both in use since the main switch closed.
  static void due_pantografi() {
    StatoMezzo& m = stato_mezzo;
    m.interruttore_t2 = m.interruttore_t2_disegnato = 1;
    stato_corsa.pantografo2_alzato = 1;
    stato_taf.taf_stato_accensione = 3;
  }
};

TEST_F(AlimentazioneTaf, ARaiseWithTheReservoirAtExactlyFourBarStartsNoTimerThenRisesOnceAboveIt) {
  StatoMezzo& m = stato_mezzo;
  ControlliForm2& f2 = controlli_form2();
  stato_corsa.pantografo1_alzato = 0;
  m.interruttore_t1_disegnato = 0;  // switched on in this frame
  m.pressione_serbatoio_pantografo = 4;
  treno_a(1000);
  fotogramma();
  EXPECT_EQ(m.movimento_pantografo1, 1) << "the raise is commanded";
  EXPECT_FALSE(f2.Timer_pantografo1s.enabled());
  m.interruttore_t1_disegnato = 1;
  fotogramma();
  EXPECT_FALSE(f2.Timer_pantografo1s.enabled());
  // The first frame above 4 bar starts the 4 s raise, with the switch still on.
  m.pressione_serbatoio_pantografo = 4.01;
  fotogramma();
  EXPECT_EQ(m.movimento_pantografo1, 0);
  ASSERT_TRUE(f2.Timer_pantografo1s.enabled());
  EXPECT_EQ(f2.Timer_pantografo1s.interval(), 4000);
  EXPECT_EQ(stato_linea.tensione_pantografo, 0) << "a lowered pantograph has no voltage";
  // Raised by its timer, it takes the line's voltage.
  platform::ManualClock orologio;
  f2.Timer_pantografo1s.set_enabled(false);
  f2.Timer_pantografo1s.set_enabled(true);
  orologio.advance_ms(4000);
  platform::run_due_timers();
  EXPECT_EQ(stato_corsa.pantografo1_alzato, 1);
  fotogramma();
  EXPECT_DOUBLE_EQ(stato_linea.tensione_pantografo, 3000);
}

TEST_F(AlimentazioneTaf, BelowOneAndAHalfBarBothPantographsDropAtOnce) {
  due_pantografi();
  treno_a(1000);
  stato_mezzo.pressione_serbatoio_pantografo = 1.49;
  fotogramma();
  EXPECT_EQ(stato_corsa.pantografo1_alzato, 0);
  EXPECT_EQ(stato_corsa.pantografo2_alzato, 0);
  EXPECT_EQ(stato_linea.tensione_pantografo, 0);
  EXPECT_EQ(stato_taf.tensione_linea_pantografo2, 0);
}

TEST_F(AlimentazioneTaf, DuringTheStartUpARaiseIsIgnoredAndALowerIsCarriedOut) {
  StatoMezzo& m = stato_mezzo;
  ControlliForm2& f2 = controlli_form2();
  stato_taf.avviamento_in_corso = 1;
  treno_a(1000);
  // Pantograph 2 switched on: nothing.
  m.interruttore_t2 = 1;
  fotogramma();
  EXPECT_FALSE(f2.Timer_pantografo2s.enabled());
  // Pantograph 1 switched off: lowered in 1 s, its sound asked since it is raised.
  m.interruttore_t1 = 0;
  fotogramma();
  EXPECT_EQ(m.movimento_pantografo1, 2);
  ASSERT_TRUE(f2.Timer_pantografo1g.enabled());
  EXPECT_EQ(f2.Timer_pantografo1g.interval(), 1000);
}

TEST_F(AlimentazioneTaf, TheBatteryContactorOpeningLowersARaisedPantograph) {
  StatoMezzo& m = stato_mezzo;
  m.interruttore_batterie = 0;
  treno_a(1000);
  fotogramma();
  EXPECT_EQ(m.movimento_pantografo1, 2);
  EXPECT_TRUE(controlli_form2().Timer_pantografo1g.enabled());
}

// The message of a neutral section entered with pantograph 1: its class (the object's third
// parameter), the current, one or both pantographs in use.
struct CasoMessaggio {
  int16_t classe;
  bool due;
  double corrente;
  int32_t codice;
  platform::BoxButtons bottoni;
  const char* testo;
};

class MessaggiTrattoNeutro : public AlimentazioneTaf, public ::testing::WithParamInterface<CasoMessaggio> {};

TEST_P(MessaggiTrattoNeutro, ItsBoxOpensThreeSecondsAfterTheEntry) {
  const CasoMessaggio& k = GetParam();
  if (k.due) due_pantografi();
  halvico_test::ScriptedBoxes scatole;
  // The end of the run asks whether to start again.
  if (k.bottoni == platform::BoxButtons::YesNo) scatole.answer(platform::kBoxYes);
  platform::ManualClock orologio;
  // Section 40 (2000 m): the zone from 2010 to 2030 m.
  metti_oggetto(40, oggetto_tratto_neutro, 10, 30, k.classe, 1);
  corrente(k.corrente);
  corsa(2000, 2014);
  EXPECT_EQ(stato_taf.messaggio_pendente, k.codice);
  EXPECT_EQ(stato_linea.tensione_pantografo, 0) << "pantograph 1 in the zone";
  // Frames of 20 ms with the unit standing in the zone, until the box opens.
  int fotogrammi_attesa = 0;
  while (scatole.shown().empty() && fotogrammi_attesa < 400) {
    orologio.advance_ms(20);
    platform::run_due_timers();
    fotogramma();
    ++fotogrammi_attesa;
  }
  EXPECT_EQ(fotogrammi_attesa, 150) << "3 s after the entry";
  ASSERT_EQ(scatole.shown().size(), 1u);
  const platform::BoxRecord& scatola = scatole.shown()[0];
  EXPECT_EQ(scatola.text.rfind(k.testo, 0), 0u) << scatola.text;
  EXPECT_EQ(scatola.buttons, k.bottoni);
  EXPECT_EQ(stato_taf.messaggio_pendente, 0);
}

INSTANTIATE_TEST_SUITE_P(
    CorrentiTaf, MessaggiTrattoNeutro,
    ::testing::Values(CasoMessaggio{1, false, 300, 201, platform::BoxButtons::Ok, "testo 402"},
                      CasoMessaggio{1, false, 301, 202, platform::BoxButtons::YesNo, "testo 404"},
                      // Both pantographs: pantograph 1 carries half of the current.
                      CasoMessaggio{1, true, 600, 201, platform::BoxButtons::Ok, "testo 402"},
                      CasoMessaggio{1, true, 602, 202, platform::BoxButtons::YesNo, "testo 404"},
                      CasoMessaggio{0, false, 301, 203, platform::BoxButtons::YesNo, "testo 406"}));

TEST_F(AlimentazioneTaf, AClassZeroSectionEnteredBelowTheLimitCutsTheVoltageAndShowsNothing) {
  platform::ManualClock orologio;
  halvico_test::ScriptedBoxes scatole;
  metti_oggetto(40, oggetto_tratto_neutro, 10, 30, 0, 1);
  corrente(250);
  corsa(2000, 2014);
  EXPECT_EQ(stato_taf.messaggio_pendente, 0);
  EXPECT_EQ(stato_linea.tensione_pantografo, 0);
  // The arc of the pantograph leaving the wire: 250^0.2 - 0.3.
  EXPECT_NEAR(stato_paesaggio.intensita_arco, std::pow(250, 0.2) - 0.3, 1e-12);
  // Out of it the voltage is back and the passage is over.
  corsa(2034, 2036);
  EXPECT_GT(stato_linea.tensione_pantografo, 2900);
  EXPECT_EQ(stato_taf.arco_neutro_fatto, 0);
  EXPECT_TRUE(scatole.shown().empty());
}

TEST_F(AlimentazioneTaf, ARaisedPantographWhereNoContactWireStandsEndsTheRunThreeSecondsLater) {
  platform::ManualClock orologio;
  halvico_test::ScriptedBoxes scatole;
  scatole.answer(platform::kBoxYes);
  // No contact wire from 3000 m on.
  stato_linea.paloni_posizioni[2] = 3000;
  stato_linea.paloni_tipi[2] = 0;
  corsa(2940, 2955);  // 50 m ahead of pantograph 1 there is none
  EXPECT_EQ(stato_taf.messaggio_pendente, 200);
  orologio.advance_ms(1000);
  platform::run_due_timers();
  fotogramma();
  EXPECT_EQ(stato_linea.tensione_pantografo, 0) << "held at 0 while the message waits";
  orologio.advance_ms(2000);
  platform::run_due_timers();
  fotogramma();
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text.substr(0, 9), "testo 400");
}

TEST_F(AlimentazioneTaf, WithBothPantographsLoweredNeutralSectionsHaveNoEffect) {
  platform::ManualClock orologio;
  stato_corsa.pantografo1_alzato = 0;
  stato_mezzo.interruttore_t1 = stato_mezzo.interruttore_t1_disegnato = 0;
  metti_oggetto(40, oggetto_tratto_neutro, 10, 30, 1, 1);
  corrente(500);
  corsa(2000, 2014);
  EXPECT_EQ(stato_taf.messaggio_pendente, 0);
  EXPECT_EQ(stato_taf.arco_neutro_fatto, 0);
}

// A supply gap of (p1, p2) in the train's section: the seconds without voltage (random 0.5).
struct CasoInterruzione {
  int16_t p1, p2;
  double secondi;
};

TEST_F(AlimentazioneTaf, ASupplyGapCutsTheVoltageForP1ToTheOneAndAHalfSecondsOrUpToP2s) {
  platform::set_random_source([] { return 0.5; });
  const CasoInterruzione casi[] = {
      {4, 0, 8},              // 4^1.5
      {1, 9, 1 + (27 - 1) * 0.5},
      {-4, 0, 0},             // a negative time counts as 0
      {4, -9, 8 - 8 * 0.5},   // a negative upper bound counts as 0
  };
  for (const CasoInterruzione& k : casi) {
    halvico_test::linea_elettrificata(5000);
    stato_linea.in_tratto_neutro = 0;
    stato_taf.tempo_interruzione = 0;
    metti_oggetto(30, oggetto_evento_circuito, k.p1, k.p2);
    treno_a(1500);
    fotogramma();
    EXPECT_EQ(stato_linea.in_tratto_neutro, 1);
    EXPECT_NEAR(stato_taf.tempo_interruzione, std::max(0.0, k.secondi - 0.02), 1e-9) << k.p1 << " " << k.p2;
    int senza = k.secondi > 0 ? 1 : 0;
    while (stato_linea.tensione_pantografo == 0 && senza < 10000) {
      fotogramma();
      ++senza;
    }
    // The count took the first frame with voltage too.
    EXPECT_NEAR((senza - (k.secondi > 0 ? 1 : 0)) * 0.02, k.secondi, 0.021) << k.p1 << " " << k.p2;
    // The stretch ends two sections past the object: a new entry cuts again.
    treno_a(1600);
    fotogramma();
    EXPECT_EQ(stato_linea.in_tratto_neutro, 1);
    treno_a(1650);
    fotogramma();
    EXPECT_EQ(stato_linea.in_tratto_neutro, 0);
  }
}

// An arcing point of `classe` at the front, the current through pantograph 1.
struct CasoLimite {
  int16_t classe;
  double corrente;
  bool apre;
};

TEST_F(AlimentazioneTaf, AnArcingPointOpensTheMainSwitchAboveItsClasssLimit) {
  platform::set_random_source([] { return 0.5; });
  const CasoLimite casi[] = {
      {0, 401, true},  {0, 400, false}, {3, 1001, true}, {3, 1000, false}, {4, 501, true},
      {5, 281, true},  {5, 280, false}, {1, 5000, false}, {2, 5000, false}, {6, 5000, false},
      {-3, 401, true},  // a negative class counts as class 0
  };
  for (const CasoLimite& k : casi) {
    halvico_test::linea_elettrificata(5000);
    metti_oggetto(30, oggetto_evento_arco, k.classe);
    stato_corsa.ir_chiuso = 1;
    stato_taf.tempo_avviamento = 0;
    stato_taf.arco_classe0_anteriore = 0;
    stato_taf.attesa_arco_anteriore = stato_taf.caduta_arco_anteriore = 0;
    corrente(k.corrente);
    treno_a(1500);
    stato_corsa.velocita_treno = 10;
    fotogramma();
    EXPECT_EQ(stato_corsa.ir_chiuso, k.apre ? 0 : 1) << k.classe << " " << k.corrente;
    EXPECT_EQ(stato_taf.tempo_avviamento, k.apre ? 10 : 0) << k.classe << " " << k.corrente;
    // The point's loss, 10 V a class unit, beyond its arc's dip (which fades by 6 V in the frame).
    const int32_t c = std::max<int32_t>(0, k.classe);
    const double dip = c == 0 ? 0 : 1.5 * (stato_taf.caduta_arco_anteriore + 300 * 0.02);
    EXPECT_NEAR(stato_linea.tensione_pantografo, 3000 - 10.0 * c - dip, 1e-9) << k.classe;
  }
}

TEST_F(AlimentazioneTaf, AClassZeroPointStrikesOneArcAndWithBothPantographsHalfTheCurrentCounts) {
  metti_oggetto(30, oggetto_evento_arco, 0);
  corrente(450);
  treno_a(1500);
  fotogramma();
  EXPECT_EQ(stato_corsa.ir_chiuso, 0) << "450 A through the one pantograph";
  EXPECT_NEAR(stato_paesaggio.intensita_arco, std::pow(450, 0.2) * 0.1, 1e-12);
  EXPECT_NEAR(stato_paesaggio.dimensione_arco[0], 450 / 200.0 + 1, 1e-12);
  EXPECT_EQ(stato_paesaggio.dimensione_arco[1], 5.0);
  // One arc only while the pantograph stays on the point.
  stato_paesaggio.intensita_arco = 0;
  fotogramma();
  EXPECT_EQ(stato_paesaggio.intensita_arco, 0);
  // Both pantographs live: the limit takes half the current, the arc 35 %.
  stato_corsa.ir_chiuso = 1;
  stato_taf.arco_classe0_anteriore = 0;
  due_pantografi();
  fotogramma();
  EXPECT_EQ(stato_corsa.ir_chiuso, 1) << "225 A";
  EXPECT_NEAR(stato_paesaggio.intensita_arco, std::pow(0.35 * 450, 0.2) * 0.1, 1e-12);
  EXPECT_NEAR(stato_paesaggio.dimensione_arco[0], 0.35 * 450 / 200 + 0.4, 1e-12);
  EXPECT_EQ(stato_paesaggio.dimensione_arco[1], 3.0);
  // A small current's first weight is at least 1.
  stato_taf.arco_classe0_anteriore = 0;
  corrente(100);
  fotogramma();
  EXPECT_EQ(stato_paesaggio.dimensione_arco[0], 1.0);
}

TEST_F(AlimentazioneTaf, AtTheTailTheArcIsNotSeenAndATailBeforeTheLineHasNoPoint) {
  due_pantografi();
  // The unit's tail (104 m behind) on a class-0 point in section 28 (1400 m).
  metti_oggetto(28, oggetto_evento_arco, 0);
  corrente(300);
  stato_taf.tensione_linea_pantografo2 = 3000;
  treno_a(1504);
  fotogramma();
  EXPECT_EQ(stato_taf.arco_classe0_posteriore, 1);
  EXPECT_EQ(stato_paesaggio.intensita_arco, 0.001);
  EXPECT_NEAR(stato_paesaggio.dimensione_arco[0], 0.35 * 300 / 200 + 0.2, 1e-12);
  EXPECT_EQ(stato_paesaggio.dimensione_arco[1], 3.0);
  // Near the start of the line the tail lies before it: no section, no object, nothing breaks.
  stato_taf.arco_classe0_posteriore = 0;
  treno_a(60);
  stato_taf.posizione_campionata = 60;
  fotogrammi(5);
  EXPECT_EQ(stato_taf.arco_classe0_posteriore, 0);
  EXPECT_GT(stato_taf.tensione_linea_pantografo2, 2900);
}

// The share of its lack that the current taken from the line makes up in a frame: passo_tempo x 5,
// x 3 or x 1.
struct CasoQuota {
  double passo_tempo, quota;
};

TEST(QuotaCorrenteLinea, AFifthAtFortyMillisecondsAndAtTwoTenths) {
  const CasoQuota casi[] = {{0.04, 0.2}, {0.2, 0.2}, {0.08, 0.24}, {0.01, 0.05}, {0.05, 0.15}, {0.1, 0.1}};
  for (const CasoQuota& k : casi) EXPECT_NEAR(quota_corrente_linea(k.passo_tempo), k.quota, 1e-12) << k.passo_tempo;
}

TEST_F(AlimentazioneTaf, TheLineCurrentFollowsTheMotorsAndTheAuxiliariesEvenBelowZero) {
  StatoTaf& t = stato_taf;
  treno_a(1000);
  stato_corsa.passo_tempo = 0.04;
  t.corrente_captata = 100;
  t.corrente_ausiliari = 30;
  stato_mezzo.corrente_motori = 570;
  fotogramma();
  EXPECT_NEAR(t.corrente_captata, 100 + (600 - 100) * 0.2, 1e-9);
  // The electric brake feeding the line: the current follows below zero.
  stato_mezzo.corrente_motori = -330;
  fotogramma();
  EXPECT_NEAR(t.corrente_captata, 200 + (-300 - 200) * 0.2, 1e-9);
  fotogrammi(40);
  EXPECT_NEAR(t.corrente_captata, -300, 1);
  // A restored run takes its current at once; without demand there is none.
  stato_mezzo.ripristino_circuito_pendente[0] = 1;
  fotogramma();
  EXPECT_DOUBLE_EQ(t.corrente_captata, -300);
  EXPECT_EQ(stato_mezzo.ripristino_circuito_pendente[0], 0);
  stato_mezzo.corrente_motori = -30;
  fotogramma();
  EXPECT_EQ(t.corrente_captata, 0);
}

TEST_F(AlimentazioneTaf, TheCurrentDropsTheVoltageOnAWeakLineAndTheElectricBrakeRaisesIt) {
  // Impedance class 3: 2.5^3 x 0.01 ohm.
  for (auto& t : stato_linea.tratte) t.bit_linea = 3 << 1;
  treno_a(1000);
  corrente(400);
  fotogramma();
  const double r = 0.15625;
  EXPECT_NEAR(stato_taf.resistenza_linea, r, 1e-12);
  EXPECT_NEAR(stato_linea.tensione_pantografo, 3000 - 400 * r, 1e-9);
  // Braking into the line: the voltage rises, while it stays within 4000 V.
  corrente(-400);
  stato_taf.tensione_linea_entro_limite = 1;
  fotogramma();
  EXPECT_NEAR(stato_linea.tensione_pantografo, 3000 + 400 * r, 1e-9);
  EXPECT_EQ(stato_taf.tensione_linea_entro_limite, 1);
  // Above 4000 V the brake may no longer feed the line.
  for (auto& t : stato_linea.tratte) t.tensione_linea = 161;  // 4025 V
  stato_taf.velocita_alta_taf = 1;
  fotogramma();
  EXPECT_EQ(stato_taf.tensione_linea_entro_limite, 0);
  fotogramma();
  EXPECT_NEAR(stato_linea.tensione_pantografo, 4025, 1e-9) << "no rise once outside the limit";
}

TEST_F(AlimentazioneTaf, TheNeedleFollowsPantographOneAndTheDigitalVoltmeterPantographTwo) {
  due_pantografi();
  treno_a(1000);
  fotogrammi(50);
  EXPECT_DOUBLE_EQ(stato_corsa.tensione_linea_indicata, 50 * 0.02 * 2000);
  EXPECT_DOUBLE_EQ(stato_taf.tensione_linea_digitale, 50 * 0.02 * 2000);
  fotogrammi(100);
  EXPECT_DOUBLE_EQ(stato_corsa.tensione_linea_indicata, 3000);
  EXPECT_DOUBLE_EQ(stato_taf.tensione_linea_digitale, 3000);
  // Pantograph 2 lowered: the digital voltmeter falls to 0 and its copy is pushed to redraw.
  stato_corsa.pantografo2_alzato = 0;
  stato_taf.tensione_linea_digitale_disegnata = 3000;
  fotogrammi(75);
  EXPECT_EQ(stato_taf.tensione_linea_digitale, 0);
  EXPECT_EQ(stato_taf.tensione_linea_digitale_disegnata, 100);
  EXPECT_DOUBLE_EQ(stato_corsa.tensione_linea_indicata, 3000);
}

TEST_F(AlimentazioneTaf, EveryFiveHundredMetresWithBothPantographsRaisedCostALineAndADrivingPoint) {
  due_pantografi();
  stato_corsa.velocita_treno = 25;
  double p = 1000;
  treno_a(p);
  stato_taf.posizione_campionata = p;
  for (int i = 0; i < 1001; ++i) {  // 20.02 s at 25 m/s: 500.5 m
    p += 0.5;
    treno_a(p);
    fotogramma();
  }
  EXPECT_EQ(stato_corsa.penalita_linea, 1);
  EXPECT_EQ(stato_corsa.penalita_conduzione, 1);
  EXPECT_LT(stato_mezzo.distanza_due_pantografi, 1);
}

TEST_F(AlimentazioneTaf, TheStartOfARunStopsTheMessageTimerAndClearsTheCurrent) {
  controlli_form2().Timer1.set_enabled(true);
  stato_taf.messaggio_pendente = 202;
  stato_taf.arco_neutro_fatto = 1;
  stato_taf.corrente_captata = 300;
  treno_a(1000);
  taf::aggiorna_alimentazione_linea(0);
  EXPECT_FALSE(controlli_form2().Timer1.enabled());
  EXPECT_EQ(stato_taf.messaggio_pendente, 0);
  EXPECT_EQ(stato_taf.arco_neutro_fatto, 0);
  EXPECT_EQ(stato_taf.corrente_captata, 0);
  EXPECT_DOUBLE_EQ(stato_linea.tensione_alimentazione_tratta, 3000);
}

}  // namespace
