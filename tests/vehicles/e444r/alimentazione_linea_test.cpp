// The E.444R's line supply on a line held in memory: the pantographs' sweep over the way run, the
// delayed messages of zones entered wrongly, the bridging penalty, the smoothing of the current
// drawn, supply interruptions and the place before the start of the line.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <string>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "shell/crea_controlli.h"
#include "support/linea_memoria.h"
#include "support/scripted_boxes.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

using halvico_test::linea_vuota;
using halvico_test::metti_oggetto;
using halvico_test::treno_a;

// A 5 km line at 3000 V under cantilever poles, the batteries on and pantograph 1 raised (its
// switch as last drawn, so no command moves it), frames of 0.02 s.
class AlimentazioneLinea : public ::testing::Test {
 protected:
  void SetUp() override {
    crea_controlli();
    linea_vuota(5000);
    for (auto& t : stato_linea.tratte) t.tensione_linea = 120;
    stato_linea.paloni_posizioni[1] = 50;
    stato_linea.paloni_tipi[1] = 1;
    StatoMezzo& m = stato_mezzo;
    m.interruttore_batterie = m.interruttore_batterie_precedente = 1;
    m.interruttore_t1 = m.interruttore_t1_disegnato = 1;
    m.interruttore_t2 = m.interruttore_t2_disegnato = 0;
    m.pressione_serbatoio_pantografo = 6;
    stato_corsa.pantografo1_alzato = 1;
    stato_corsa.passo_tempo = 0.02;
    for (int k = 200; k <= 205; ++k) imposta_testo(2 * k, "testo " + std::to_string(2 * k));
  }
  void TearDown() override { controlli_form2().Timer1.set_enabled(false); }

  // A neutral section of kind `tipo` (class tipo + 2) from `inizio` to `fine` m of section `sezione`.
  static void zona(int32_t sezione, int16_t inizio, int16_t fine, int16_t tipo) {
    metti_oggetto(sezione, oggetto_tratto_neutro, inizio, fine, tipo, 1);
  }
  static void fotogramma() { e444r::aggiorna_alimentazione_linea(1); }
  // The train drawing `a` A, steady.
  static void corrente(double a) {
    stato_mezzo.corrente_motori = a;
    stato_e444r.corrente_assorbita = a;
  }
  // The pantographs last evaluated at `da`, the train now at `a`: one frame.
  static void corsa(double da, double a) {
    stato_e444r.posizione_pantografi = da;
    treno_a(a);
    fotogramma();
  }
};

// Pantograph 1 runs 2.5 m behind the train's position; the zone is the metre 2010..2011.
struct CasoSpazzata {
  double da, a;
  bool taglio;
};

TEST_F(AlimentazioneLinea, TheSweepEvaluatesEveryStepOfTheWayButNotAJump) {
  zona(40, 10, 11, 0);
  const CasoSpazzata casi[] = {
      {2000, 2019, true},       // 19 m: every 0.45 m, the one-metre zone is met
      {2000.5, 2019.5, true},   // (steps of 1.45 m would pass over it: 2012.1, 2013.55)
      {2019, 2000, true},       // and the same backwards
      {2000, 2021, false},      // more than 20 m: the new place only
      {2013, 2013, true},       // standing with the pantograph in the zone
      {2013.6, 2013.2, true},   // a move under 0.45 m is taken in one step, at the new place
      {2012.4, 2012.8, true},
      {2000, 2000.4, false},
  };
  for (const CasoSpazzata& k : casi) {
    stato_paesaggio.dimensione_arco = {0, 0};
    stato_e444r.taglio_in_corso = 0;
    corsa(k.da, k.a);
    EXPECT_EQ(stato_e444r.posizione_pantografi, k.a);
    // The first step of a cut strikes the arc of a pantograph leaving the wire.
    EXPECT_EQ(stato_paesaggio.dimensione_arco[0] == 100, k.taglio) << k.da << " -> " << k.a;
  }
}

TEST_F(AlimentazioneLinea, OnLiveWireTheVoltmeterClimbsAtTwoThousandVoltsASecondToTheLine) {
  treno_a(1000);
  for (int i = 0; i < 50; ++i) fotogramma();
  EXPECT_DOUBLE_EQ(stato_corsa.tensione_linea_indicata, 50 * 0.02 * 2000);
  for (int i = 0; i < 100; ++i) fotogramma();
  EXPECT_DOUBLE_EQ(stato_corsa.tensione_linea_indicata, 3000);
  // Lowered: no voltage.
  stato_corsa.pantografo1_alzato = 0;
  stato_mezzo.interruttore_t1 = stato_mezzo.interruttore_t1_disegnato = 0;
  fotogramma();
  EXPECT_EQ(stato_linea.tensione_pantografo, 0);
}

// The messages of a class-3 zone by the current drawn: at exactly 300 A a warning, above it the
// end of the run; either shows 3 s after the pantograph entered.
struct CasoMessaggio {
  double corrente;
  int32_t codice;
  const char* testo;
  platform::BoxButtons bottoni;
};

class MessaggiZona : public AlimentazioneLinea, public ::testing::WithParamInterface<CasoMessaggio> {};

TEST_P(MessaggiZona, ShowsItsTextThreeSecondsAfterThePantographEntered) {
  const CasoMessaggio& k = GetParam();
  platform::ManualClock orologio;
  halvico_test::ScriptedBoxes scatole;
  if (k.bottoni == platform::BoxButtons::YesNo) scatole.answer(platform::kBoxYes);
  zona(40, 10, 30, 1);
  corrente(k.corrente);
  corsa(2000, 2014);
  EXPECT_EQ(stato_e444r.codice_messaggio, k.codice);
  EXPECT_EQ(stato_linea.tensione_pantografo, 0);
  orologio.advance_ms(2999);
  platform::run_due_timers();
  fotogramma();
  EXPECT_TRUE(scatole.shown().empty()) << "not before 3 s";
  orologio.advance_ms(1);
  platform::run_due_timers();
  fotogramma();
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text.substr(0, std::string(k.testo).size()), k.testo);
  EXPECT_EQ(scatole.shown()[0].buttons, k.bottoni);
  EXPECT_EQ(stato_e444r.codice_messaggio, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Correnti, MessaggiZona,
    ::testing::Values(CasoMessaggio{300, 201, "testo 402", platform::BoxButtons::Ok},
                      CasoMessaggio{301, 202, "testo 404", platform::BoxButtons::YesNo}));

TEST_F(AlimentazioneLinea, PausedTimeDoesNotCountTowardsAMessagesDelay) {
  platform::ManualClock orologio;
  halvico_test::ScriptedBoxes scatole;
  zona(40, 10, 30, 1);
  corrente(100);
  corsa(2000, 2014);
  ASSERT_EQ(stato_e444r.codice_messaggio, 201);
  orologio.advance_ms(1000);
  platform::run_due_timers();
  stato_corsa.pausa = -1;
  orologio.advance_ms(4000);
  platform::run_due_timers();
  stato_corsa.pausa = 0;
  fotogramma();
  EXPECT_TRUE(scatole.shown().empty()) << "the pause held the delay";
  orologio.advance_ms(3000);
  platform::run_due_timers();
  fotogramma();
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text, "testo 402");
}

TEST_F(AlimentazioneLinea, BothPantographsBridgingAShortZoneCostAHundredPointsOnceAndOneASecond) {
  // 5 m of zone between the pantographs (2.5 m and 11.5 m behind the train), both on live wire.
  zona(40, 10, 15, 0);
  stato_mezzo.interruttore_t2 = stato_mezzo.interruttore_t2_disegnato = 1;
  stato_corsa.pantografo2_alzato = 1;
  stato_e444r.posizione_pantografi = 2019;
  treno_a(2019);
  for (int i = 0; i < 50; ++i) fotogramma();
  EXPECT_EQ(stato_e444r.ponte_attivo, 1);
  EXPECT_NEAR(stato_corsa.penalita_linea, 100 + 50 * 0.02, 1e-9);
  EXPECT_GT(stato_linea.tensione_pantografo, 2900) << "bridging is not a cut";
  // Past the zone the bridging ends; a new bridging costs the hundred points again.
  treno_a(2030);
  fotogramma();
  EXPECT_EQ(stato_e444r.penalita_ponte_data, 0);
}

// The current drawn follows its target by passo_tempo x 5, x 3 or x 1.
struct CasoCorrente {
  double passo_tempo, frazione;
};

TEST_F(AlimentazioneLinea, TheCurrentDrawnMovesAFixedShareOfTheWayEachFrame) {
  treno_a(1000);
  const CasoCorrente casi[] = {{0.04, 0.2}, {0.2, 0.2}, {0.08, 0.24}, {0.01, 0.05}};
  for (const CasoCorrente& k : casi) {
    stato_corsa.passo_tempo = k.passo_tempo;
    stato_e444r.corrente_assorbita = 100;
    stato_mezzo.corrente_motori = 600;
    fotogramma();
    EXPECT_NEAR(stato_e444r.corrente_assorbita, 100 + 500 * k.frazione, 1e-9) << k.passo_tempo;
  }
  // A restored run takes the target at once; no target, no current.
  stato_mezzo.ripristino_circuito_pendente[0] = 1;
  fotogramma();
  EXPECT_EQ(stato_e444r.corrente_assorbita, 600);
  EXPECT_EQ(stato_mezzo.ripristino_circuito_pendente[0], 0);
  stato_mezzo.corrente_motori = 0;
  fotogramma();
  EXPECT_EQ(stato_e444r.corrente_assorbita, 0);
}

TEST_F(AlimentazioneLinea, PantographsLostUnderLoadDoNotReplaceAPendingMessage) {
  StatoMezzo& m = stato_mezzo;
  treno_a(1000);
  corrente(1000);
  stato_corsa.pantografo1_alzato = 0;
  stato_e444r.circuito_trazione_abilitato = 1;
  m.pressione_serbatoio_pantografo = 3;  // too low for the raise to start again
  // A warning pending: it stays, and the arc of the lost pantographs is struck all the same.
  m.tensione_pantografo_precedente = 3000;
  stato_e444r.codice_messaggio = 201;
  controlli_form2().Timer1.set_enabled(true);
  fotogramma();
  EXPECT_EQ(stato_e444r.codice_messaggio, 201);
  EXPECT_GT(stato_paesaggio.intensita_arco, 0);
  // Nothing pending: the end of the run is due.
  controlli_form2().Timer1.set_enabled(false);
  stato_e444r.codice_messaggio = 0;
  m.tensione_pantografo_precedente = 3000;
  fotogramma();
  EXPECT_EQ(stato_e444r.codice_messaggio, 203);
  EXPECT_TRUE(controlli_form2().Timer1.enabled());
}

// The dead time of a supply interruption from its two parameters (a negative one counts as 0).
struct CasoInterruzione {
  int16_t p1, p2;
  double tempo;
};

TEST_F(AlimentazioneLinea, ASupplyInterruptionActsOncePerPassageForItsDeadTime) {
  platform::set_random_source([] { return 0.5; });
  const CasoInterruzione casi[] = {{4, 0, 8}, {4, 9, 8 + 0.5 * (27 - 8)}, {-4, 0, 0}, {-4, -9, 0}, {4, -9, 4}};
  for (const CasoInterruzione& k : casi) {
    linea_vuota(5000);
    for (auto& t : stato_linea.tratte) t.tensione_linea = 120;
    stato_linea.paloni_posizioni[1] = 50;
    stato_linea.paloni_tipi[1] = 1;
    metti_oggetto(20, oggetto_evento_circuito, k.p1, k.p2);
    stato_e444r.tempo_interruzione = 0;
    stato_linea.in_tratto_neutro = 0;
    treno_a(1000);
    stato_e444r.posizione_pantografi = 1000;
    fotogramma();
    const double atteso = std::max(0.0, k.tempo - 0.02);
    EXPECT_NEAR(stato_e444r.tempo_interruzione, atteso, 1e-9) << k.p1 << " " << k.p2;
    EXPECT_EQ(stato_linea.in_tratto_neutro, 1);
  }
  // Once per passage: the time runs out while the train is still in the section.
  stato_e444r.tempo_interruzione = 0;
  fotogramma();
  EXPECT_EQ(stato_e444r.tempo_interruzione, 0);
  EXPECT_GT(stato_linea.tensione_pantografo, 0);
  // Two sections on it is left behind.
  treno_a(1110);
  fotogramma();
  EXPECT_EQ(stato_linea.in_tratto_neutro, 1) << "still within two sections";
  treno_a(1160);
  fotogramma();
  EXPECT_EQ(stato_linea.in_tratto_neutro, 0);
}

TEST_F(AlimentazioneLinea, AnArcingPointStrikesOneArcPerSectionAndAnArcingStretchLowersTheVoltage) {
  metti_oggetto(20, oggetto_evento_arco, 0);
  metti_oggetto(30, oggetto_evento_arco, 3);
  corrente(400);
  treno_a(1000);
  stato_e444r.posizione_pantografi = 1000;
  fotogramma();
  const double a = std::pow(400.0, 0.2) * 0.1;
  EXPECT_DOUBLE_EQ(stato_paesaggio.intensita_arco, a);
  EXPECT_DOUBLE_EQ(stato_paesaggio.dimensione_arco[0], 400.0 / 200 + 1);
  EXPECT_DOUBLE_EQ(stato_linea.tensione_pantografo, 3000 - (a + 1) * 10 * 1.5);
  // Once in the section: the next frame has only what is left of the dip.
  stato_paesaggio.intensita_arco = 0;
  fotogramma();
  EXPECT_EQ(stato_paesaggio.intensita_arco, 0);
  EXPECT_DOUBLE_EQ(stato_linea.tensione_pantografo, 3000 - ((a + 1) * 10 - 300 * 0.02) * 1.5);

  // A stretch of class 3, moving: random arcs (none with a chance of 0), 10 V x 3 less.
  platform::set_random_source([] { return 0.0; });
  stato_corsa.velocita_treno = 10;
  treno_a(1500);
  stato_e444r.posizione_pantografi = 1500;
  stato_e444r.caduta_arco = 0;
  fotogramma();
  EXPECT_EQ(stato_paesaggio.intensita_arco, 0);
  EXPECT_DOUBLE_EQ(stato_linea.tensione_pantografo, 3000 - 10 * 1.5 - 30);
}

TEST_F(AlimentazioneLinea, BeforeTheStartOfTheLineAPantographReadsLiveWire) {
  halvico_test::ScriptedBoxes scatole;
  stato_mezzo.interruttore_t2 = stato_mezzo.interruttore_t2_disegnato = 1;
  stato_corsa.pantografo2_alzato = 1;
  treno_a(5);
  stato_e444r.posizione_pantografi = 5;
  fotogramma();
  EXPECT_EQ(stato_e444r.zona_pantografo2, 1) << "pantograph 2 stands at -6.5 m";
  EXPECT_EQ(stato_e444r.zona_pantografo1, 1);
  EXPECT_GT(stato_linea.tensione_pantografo, 2900);
  EXPECT_EQ(stato_e444r.codice_messaggio, 0);
}

TEST_F(AlimentazioneLinea, APantographUnderAStretchWithoutWireEndsTheRun) {
  platform::ManualClock orologio;
  halvico_test::ScriptedBoxes scatole;
  scatole.answer(platform::kBoxYes);
  // Poles end at 3000 m: from 2950 on the wire is missing within 50 m ahead.
  stato_linea.paloni_posizioni[2] = 3000;
  stato_linea.paloni_tipi[2] = 0;
  treno_a(2960);
  stato_e444r.posizione_pantografi = 2960;
  fotogramma();
  EXPECT_EQ(stato_e444r.codice_messaggio, 200);
  EXPECT_EQ(stato_linea.tensione_pantografo, 0);
  orologio.advance_ms(3000);
  platform::run_due_timers();
  fotogramma();
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text.substr(0, 9), "testo 400");
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
}

TEST_F(AlimentazioneLinea, PressingTheSwitchRaisesAfterFourSecondsAndLowAirDropsAtOnce) {
  platform::ManualClock orologio;
  StatoMezzo& m = stato_mezzo;
  stato_corsa.pantografo1_alzato = 0;
  m.interruttore_t1 = m.interruttore_t1_disegnato = 0;
  treno_a(1000);
  m.interruttore_t1 = 1;  // pressed, not drawn yet
  fotogramma();
  EXPECT_EQ(m.movimento_pantografo1, 1);
  m.interruttore_t1_disegnato = 1;
  orologio.advance_ms(3999);
  platform::run_due_timers();
  EXPECT_EQ(stato_corsa.pantografo1_alzato, 0);
  orologio.advance_ms(1);
  platform::run_due_timers();
  EXPECT_EQ(stato_corsa.pantografo1_alzato, 1);
  fotogramma();
  EXPECT_EQ(m.movimento_pantografo1, 0);
  // The battery contactor opening lowers it in 1 s although the switch stays on.
  m.interruttore_batterie = 0;
  fotogramma();
  EXPECT_EQ(m.movimento_pantografo1, 2);
  orologio.advance_ms(1000);
  platform::run_due_timers();
  EXPECT_EQ(stato_corsa.pantografo1_alzato, 0);
  // Below 1.5 bar a raised pantograph drops in the frame.
  m.interruttore_batterie = 1;
  stato_corsa.pantografo1_alzato = 1;
  m.pressione_serbatoio_pantografo = 1.4;
  fotogramma();
  EXPECT_EQ(stato_corsa.pantografo1_alzato, 0);
}

}  // namespace
