// The E.646's cam switch (the notch of the handle, the drum following a transition, the manual
// steps, the realignment that chooses the exclusion, the lamps), its relay choosers with the random
// draws fixed, the relay lamps and the adhesion step (sand, held relays, the effort cap).
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "base/stato_corsa.h"
#include "base/testi.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "support/linea_memoria.h"
#include "support/scripted_boxes.h"
#include "vehicles/e646/e646.h"

namespace {

// One handle position and the notch it must give; the 64 positions run from k = 0 to k = 63 and
// the notches from 0 to 60.
struct caso_tacca {
  int32_t k;  // raw handle position k / 63
  int32_t tacca;
};

class TaccaRoncolaE646 : public ::testing::TestWithParam<caso_tacca> {};

TEST_P(TaccaRoncolaE646, SixtyFourHandlePositionsGiveSixtyOneNotches) {
  stato_e646.e646_posizione_roncola = GetParam().k / 63.0;
  EXPECT_EQ(e646::calcola_tacca_roncola(), GetParam().tacca) << GetParam().k;
}

// Three positions repeat the notch before them, which takes 64 positions down to 61 notches: 33
// gives 32 again, 45 gives 43 again and 55 gives 52 again. Past each repeat the notch lags k by
// one more, so k = 34 gives 33, k = 46 gives 44 and k = 63 gives 60. The cases sit on both sides
// of each repeat and at the two ends.
INSTANTIATE_TEST_SUITE_P(Posizioni, TaccaRoncolaE646,
                         ::testing::Values(caso_tacca{0, 0}, caso_tacca{31, 31}, caso_tacca{32, 32}, caso_tacca{33, 32},
                                           caso_tacca{34, 33}, caso_tacca{44, 43}, caso_tacca{45, 43},
                                           caso_tacca{46, 44}, caso_tacca{54, 52}, caso_tacca{55, 52},
                                           caso_tacca{56, 53}, caso_tacca{63, 60}));

// Air and battery for the drum, frames of 0.02 s, the clock stepped by hand.
class CemE646 : public ::testing::Test {
 protected:
  void SetUp() override {
    stato_mezzo.interruttore_batterie = 1;
    stato_corsa.pressione_serbatoi_principali = 8;
    stato_corsa.passo_tempo = 0.02;
    stato_e646.posizione_cem = 1;
  }
  platform::ManualClock orologio;
  // The clock moves 20 ms before each step, matching passo_tempo = 0.02, so code that reads the
  // clock and code that adds up frame steps see the same time pass. Fifty frames are one second.
  void fotogrammi(int n) {
    for (int i = 0; i < n; ++i) {
      orologio.advance_ms(20);
      e646::aggiorna_cem();
    }
  }
};

TEST_F(CemE646, ATransitionTurnsTheDrumFourPositionsTwoHundredMillisecondsApart) {
  StatoE646& e = stato_e646;
  e.e646_combinazione_obiettivo = 1;
  std::vector<int32_t> posizioni;
  // Sixty frames are 1.2 s, while four moves 200 ms apart need at most 0.8 s; the rest of the time
  // shows that the drum stops at 5.
  for (int i = 0; i < 60; ++i) {
    fotogrammi(1);
    // Only changes are recorded. The list is expected to begin with 2, not 1, so the first move
    // must come in the very first frame.
    if (posizioni.empty() || posizioni.back() != e.posizione_cem) posizioni.push_back(e.posizione_cem);
  }
  EXPECT_EQ(posizioni, (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(e.posizione_cem_suonata, e.posizione_cem);  // followed silently
  // The transition completed: the drum sits on series-parallel's position.
  e.e646_combinazione = 1;
  fotogrammi(1);
  EXPECT_EQ(e.posizione_cem, 5);
}

TEST_F(CemE646, AHeldButtonStepsOnceAndStepBackFromOneWrapsIntoZoneFour) {
  StatoE646& e = stato_e646;
  e.comando_elettrovalvola_cem_sx = 1;
  // One second with the button down: long enough for a second step if holding repeated it, and
  // short of the 1.5 s after which the realignment starts.
  fotogrammi(50);
  EXPECT_EQ(e.posizione_cem, 64);
  EXPECT_EQ(e.cem_non_allineato, 1);
  // Released and pressed again within 0.5 s of the step: nothing.
  e.comando_elettrovalvola_cem_sx = 0;
  // The button was held for a second, so the 0.5 s would already be over. Zeroing the counter
  // makes the step recent again, and the press 0.2 s later falls inside the wait.
  e.tempo_da_comando_cem = 0;
  fotogrammi(10);
  e.comando_elettrovalvola_cem_sx = 1;
  fotogrammi(1);
  EXPECT_EQ(e.posizione_cem, 64);
  e.comando_elettrovalvola_cem_sx = 0;
  // After 1.5 s the realignment: zone 4, series (asked) at 53, one step each 300 ms, each sounding.
  fotogrammi(80);
  EXPECT_EQ(e.esclusione_motori, 4);
  EXPECT_EQ(e.posizione_cem_obiettivo, 53);
  fotogrammi(20);
  EXPECT_LT(e.posizione_cem, 64);
  EXPECT_NE(e.posizione_cem_suonata, e.posizione_cem);
  // From 64 down to 53 there are 11 steps of 300 ms, 3.3 s in all; 300 frames give 6 s.
  fotogrammi(300);
  EXPECT_EQ(e.posizione_cem, 53);
  EXPECT_EQ(e.cem_non_allineato, 0);
}

TEST_F(CemE646, WithTractionCutTheRealignmentHeadsForTheZonesSeries) {
  StatoE646& e = stato_e646;
  e.posizione_cem = 35;  // zone 2
  e.cem_non_allineato = 1;
  e.trazione_interrotta = 1;
  // All three start at 2 so that the zeros expected below can only come from the realignment
  // dropping back to series. The drum then has 6 steps to make, from 35 to 29.
  e.e646_combinazione = e.e646_combinazione_richiesta = e.e646_combinazione_obiettivo = 2;
  fotogrammi(300);
  EXPECT_EQ(e.esclusione_motori, 2);
  EXPECT_EQ(e.posizione_cem, 29);
  EXPECT_EQ(e.e646_combinazione, 0);
  EXPECT_EQ(e.e646_combinazione_richiesta, 0);
}

TEST_F(CemE646, WithoutAirTheDrumFallsOutOfStepAndStepsAreIgnored) {
  StatoE646& e = stato_e646;
  // The button is pressed as in a manual step, but at 5.5 instead of the fixture's 8 the drum
  // stays at 1 and is only marked as out of step.
  stato_corsa.pressione_serbatoi_principali = 5.5;
  e.comando_elettrovalvola_cem_dx = 1;
  fotogrammi(5);
  EXPECT_EQ(e.posizione_cem, 1);
  EXPECT_EQ(e.cem_non_allineato, 1);
}

TEST_F(CemE646, TheLampsShowCombinationAndTargetOnlyWithANotch) {
  StatoE646& e = stato_e646;
  e.e646_combinazione_obiettivo = 1;
  fotogrammi(1);
  EXPECT_EQ(e.spia_serie + e.spia_serie_parallelo, 0);
  // With a notch set, two lamps light together because the present combination, 0, and the target,
  // 1, differ: series for the first, series-parallel for the second.
  stato_mezzo.posizione_combinatore = 33;
  fotogrammi(1);
  EXPECT_EQ(e.spia_serie, 1);
  EXPECT_EQ(e.spia_serie_parallelo, 1);
  EXPECT_EQ(e.spia_parallelo + e.spia_super_parallelo, 0);
}

// --- relays

class ReleE646 : public ::testing::Test {
 protected:
  void SetUp() override {
    // Draws come from the queue in order, and an empty queue gives 0.0, so a test must queue as
    // many values as the choice it checks will use.
    platform::set_random_source([this] {
      if (estrazioni.empty()) return 0.0;
      const double r = estrazioni.front();
      estrazioni.pop_front();
      return r;
    });
  }
  // The source holds a pointer to this fixture, so it must be removed before the fixture and its
  // queue are destroyed.
  void TearDown() override { platform::set_random_source({}); }
  std::deque<double> estrazioni;
  // Sets the relays of the given groups and leaves the others as they were; a test that needs a
  // clean start clears stato_assi itself.
  static void scattati(std::initializer_list<int> g) {
    for (int k : g) stato_mezzo.stato_assi[static_cast<size_t>(k)] = 1;
  }
};

TEST_F(ReleE646, TheDrawPicksTheWeightedGroupAndFallsBackToTheFirstEligible) {
  estrazioni = {0.8};
  e646::scegli_rele_scattato(1, 1, 1, 1, 1, 1);
  EXPECT_EQ(stato_mezzo.stato_assi[1], 1);
  EXPECT_EQ(stato_e646.rele_scattato, 1);
  // Five draws of group 1 (tripped already): the first eligible untripped group, 4.
  estrazioni = {0.8, 0.8, 0.8, 0.8, 0.8};
  // The six arguments say which of groups 1 to 6 may trip, here 1, 4 and 5. Group 1 already
  // tripped in the call above, so 4 is the first one left.
  e646::scegli_rele_scattato(1, 0, 0, 1, 1, 0);
  EXPECT_EQ(stato_e646.rele_scattato, 4);
  // No eligible group: nothing, the last relay kept.
  e646::scegli_rele_scattato(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(stato_e646.rele_scattato, 4);
}

TEST_F(ReleE646, InSuperParallelTheChainsLeaveNothingToTripWithTwoAndFiveOut) {
  scattati({2, 5});
  // The draws are spread over the range, yet relays 2 and 5 alone bar all six groups, so the
  // fallback finds nothing either and the result is 0.
  estrazioni = {0.8, 0.6, 0.4, 0.3, 0.1};
  EXPECT_EQ(e646::scegli_rele_scattato_super_parallelo(), 0);
  stato_mezzo.stato_assi = {};
  estrazioni = {0.6};  // 0.5466 < r: group 3
  EXPECT_EQ(e646::scegli_rele_scattato_super_parallelo(), 1);
  EXPECT_EQ(stato_e646.rele_scattato, 3);
}

TEST_F(ReleE646, WithAnExclusionTheMaskTakesOutTheExcludedAndTheTrippedNeighbours) {
  stato_e646.esclusione_motori = 1;  // groups 3 to 6
  scattati({3});
  estrazioni = {0.8, 0.8, 0.8, 0.8, 0.8};  // always group 1, excluded: the fallback takes 4
  EXPECT_EQ(e646::scegli_rele_scattato_esclusione(), 1);
  EXPECT_EQ(stato_e646.rele_scattato, 4);
}

TEST_F(ReleE646, TheLampOfTheTrippedRelayLightsWhenNoOtherIs) {
  StatoE646& e = stato_e646;
  e.e646_combinazione = 3;
  scattati({1, 2, 3});
  // The last tripped relay decides which lamp is lit when the others have been put out, so it has
  // to be set along with stato_assi.
  e.rele_scattato = 2;
  estrazioni = {0.9};  // "456", put out by relays 2 and 3
  e646::imposta_spie_rmx();
  EXPECT_EQ(e.spia_rmx_456, 1);  // lit again: relay 2's lamp
  EXPECT_EQ(e.spia_rmx_123 + e.spia_rmx_789 + e.spia_rmx_101112, 0);
}

// --- adhesion

class AderenzaE646 : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(5000);
    for (auto& t : stato_linea.tratte) t.aderenza = 40;  // 120000 N
    halvico_test::treno_a(1000);
    stato_corsa.passo_tempo = 0.1;
    stato_mezzo.sabbia_residua = 100;
    // Known texts let the tests below tell by its opening words which message ended the run.
    for (int k : {60, 412}) imposta_testo(k, "testo " + std::to_string(k));
  }
};

TEST_F(AderenzaE646, SandAddsAQuarterOnlyAfterOneSecondAndNotOnceItIsGone) {
  StatoMezzo& m = stato_mezzo;
  m.comando_sabbiere = 1;
  // 0.125 is exact in binary, so eight frames add up to exactly 1 s. The ninth frame starts with 1
  // s behind it and still gets no sand; the tenth starts with 1.125 s and gets 120000 * 1.25 =
  // 150000.
  stato_corsa.passo_tempo = 0.125;
  for (int i = 0; i < 9; ++i) {
    e646::calcola_aderenza_caratteristica();
    EXPECT_EQ(m.limite_aderenza, 120000) << i;
  }
  e646::calcola_aderenza_caratteristica();
  EXPECT_EQ(m.limite_aderenza, 150000);
  // The command stays on, so the return to 120000 comes from the empty sand alone, and at once.
  m.sabbia_residua = 0;
  e646::calcola_aderenza_caratteristica();
  EXPECT_EQ(m.limite_aderenza, 120000);
}

TEST_F(AderenzaE646, TheEffortIsCappedAtOnePointThreeTimesTheLimitKeepingItsSign) {
  // The cap is 1.3 * 120000 = 156000, applied to the size of the effort, so a braking value stays
  // negative.
  stato_corsa.forza_trazione = -400000;
  e646::calcola_aderenza_caratteristica();
  EXPECT_DOUBLE_EQ(stato_corsa.forza_trazione, -156000);
}

TEST_F(AderenzaE646, RelaysHeldTwentySecondsOfSimulatedTimeEndTheRunAndAPauseCountsNothing) {
  halvico_test::ScriptedBoxes scatole;
  StatoMezzo& m = stato_mezzo;
  m.stato_assi[4] = 1;
  m.grandezze_assi[0] = 100000;
  stato_corsa.passo_tempo = 0.125;
  // A slip that keeps the relay tripped, frame after frame.
  const auto fotogramma = [] {
    // The step caps the effort in place, so it is set again each frame; otherwise later frames
    // would start from the capped value.
    stato_corsa.forza_trazione = 300000;
    e646::calcola_aderenza_caratteristica();
  };
  // Real time passing (a pause) counts nothing: only the frames' steps do.
  platform::ManualClock orologio;
  orologio.advance_ms(60000);
  for (int i = 0; i < 160; ++i) fotogramma();  // 20 s exactly
  EXPECT_TRUE(scatole.shown().empty());
  // Only relay 4 was set; slot 0 is filled by the step and tells that some relay is tripped.
  EXPECT_EQ(m.stato_assi[0], 1);
  // 160 frames of 0.125 s cost 20 points, one for each simulated second. Exactly 20 s does not end
  // the run yet; the next frame, at 20.125 s, does.
  EXPECT_NEAR(stato_corsa.penalita_conduzione, 20, 1e-6);
  fotogramma();
  // ASSERT stops the test here if no box was shown, since the next line reads the first one.
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text.substr(0, 9), "testo 412");
}

TEST_F(AderenzaE646, ASlipOutOfBoundsWithARelayTrippedEndsTheRun) {
  halvico_test::ScriptedBoxes scatole;
  stato_mezzo.stato_assi[4] = 1;
  // One frame is enough at this slip, whereas 100000 in the test above is borne for 20 s.
  stato_mezzo.grandezze_assi[0] = 340001;
  stato_corsa.forza_trazione = 500000;
  e646::calcola_aderenza_caratteristica();
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text.substr(0, 8), "testo 60");
}

TEST_F(AderenzaE646, TheSpeedometerShowsGroupTwosSlip) {
  StatoMezzo& m = stato_mezzo;
  // Relay 3 is tripped and relay 2 is not: the speedometer's excess is expected to stay 0 despite
  // the slip of 100000, while inseguimento_slittamento still becomes 1.
  m.stato_assi[3] = 1;
  m.grandezze_assi[0] = 100000;
  stato_corsa.forza_trazione = 1;
  e646::calcola_aderenza_caratteristica();
  EXPECT_EQ(stato_e646.eccesso_tachimetro, 0);
  EXPECT_EQ(stato_e646.inseguimento_slittamento, 1);
}

}  // namespace
