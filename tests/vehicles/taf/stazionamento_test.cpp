// The TAF's two exercises that end a run: stabling (the unit secured and switched off ends the
// scenario 4 s later) and cab change (an end of the scenario already begun is held at its start
// until the desk has been left right for more than 4 s), each condition on its own.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/stato_corsa.h"
#include "vehicles/taf/taf.h"

namespace {

constexpr double passo = 0.1;

// Frames of 0.1 s.
class EserciziTaf : public ::testing::Test {
 protected:
  void SetUp() override { stato_corsa.passo_tempo = passo; }
  // The unit secured: GS and both pantograph switches off, pipe and brake valve at 3.5 bar, the
  // hand brake at 0.9, the unit switched off.
  static void stazionata() {
    StatoMezzo& m = stato_mezzo;
    m.interruttore_gs = m.interruttore_t1 = m.interruttore_t2 = 0;
    stato_corsa.pressione_condotta = stato_corsa.leva_freno_continuo = 3.5;
    m.volantino_freno_a_mano = 0.9;
    stato_taf.interruttore_bipolare = 0;
  }
  // The desk left for the other end: key out, pipe at 0.2 bar, brake valve at 3.5, repeater key not
  // at 1, unit on, independent brake at 0.05.
  static void banco_lasciato() {
    StatoMezzo& m = stato_mezzo;
    m.chiave_banco = 0;
    stato_corsa.pressione_condotta = 0.2;
    stato_corsa.leva_freno_continuo = 3.5;
    m.chiave_rs = 2;
    stato_taf.interruttore_bipolare = 1;
    m.leva_freno_moderabile = 0.05;
  }
};

struct CasoEsercizio {
  const char* nome;
  void (*guasta)();
};

TEST_F(EserciziTaf, StablingEndsTheScenarioFourSecondsAfterEveryConditionHolds) {
  const CasoEsercizio casi[] = {
      {"all met", [] {}},
      {"GS on", [] { stato_mezzo.interruttore_gs = 1; }},
      {"T1 on", [] { stato_mezzo.interruttore_t1 = 1; }},
      {"T2 on", [] { stato_mezzo.interruttore_t2 = 1; }},
      {"pipe at 3.51 bar", [] { stato_corsa.pressione_condotta = 3.51; }},
      {"valve at 3.51 bar", [] { stato_corsa.leva_freno_continuo = 3.51; }},
      {"hand brake at 0.85", [] { stato_mezzo.volantino_freno_a_mano = 0.85; }},
      {"unit on", [] { stato_taf.interruttore_bipolare = 1; }},
  };
  for (const CasoEsercizio& k : casi) {
    StatoCorsa& c = stato_corsa;
    c.tempo_fine_scenario = 0;
    stato_taf.tempo_stazionamento = 0;
    stazionata();
    k.guasta();
    const bool tutte = k.guasta == casi[0].guasta;
    for (int f = 0; f < 39; ++f) taf::controllo_stazionamento();
    EXPECT_EQ(c.tempo_fine_scenario, 0) << k.nome;
    for (int f = 0; f < 3; ++f) taf::controllo_stazionamento();
    EXPECT_EQ(c.tempo_fine_scenario, tutte ? 1.0 : 0.0) << k.nome;
    if (!tutte) {
      EXPECT_EQ(stato_taf.tempo_stazionamento, 0) << k.nome;
    }
  }
}

TEST_F(EserciziTaf, TurningTheHandBrakeTo09EndsTheRunFourSecondsLaterAndAnEndUnderWayIsLeftAlone) {
  StatoCorsa& c = stato_corsa;
  stazionata();
  stato_mezzo.volantino_freno_a_mano = 0.85;
  for (int f = 0; f < 100; ++f) taf::controllo_stazionamento();
  EXPECT_EQ(c.tempo_fine_scenario, 0);
  stato_mezzo.volantino_freno_a_mano = 0.9;
  for (int f = 0; f < 42; ++f) taf::controllo_stazionamento();
  EXPECT_EQ(c.tempo_fine_scenario, 1.0);
  c.tempo_fine_scenario = 3.2;
  taf::controllo_stazionamento();
  EXPECT_EQ(c.tempo_fine_scenario, 3.2);
}

TEST_F(EserciziTaf, ACabChangeHoldsABegunEndUntilTheDeskHasBeenLeftRightForMoreThanFourSeconds) {
  const CasoEsercizio casi[] = {
      {"all met", [] {}},
      {"desk key in", [] { stato_mezzo.chiave_banco = 1; }},
      {"pipe at 0.3 bar", [] { stato_corsa.pressione_condotta = 0.3; }},
      {"valve at 3.6 bar", [] { stato_corsa.leva_freno_continuo = 3.6; }},
      {"repeater key at 1", [] { stato_mezzo.chiave_rs = 1; }},
      {"unit off", [] { stato_taf.interruttore_bipolare = 0; }},
      {"independent brake at 0.1", [] { stato_mezzo.leva_freno_moderabile = 0.1; }},
  };
  for (const CasoEsercizio& k : casi) {
    StatoCorsa& c = stato_corsa;
    stato_taf.tempo_cambio_banco = 0;
    banco_lasciato();
    k.guasta();
    const bool tutte = k.guasta == casi[0].guasta;
    // The end of the run begun elsewhere and running on.
    c.tempo_fine_scenario = 1.0;
    for (int f = 0; f < 39; ++f) {
      c.tempo_fine_scenario += passo;
      taf::controllo_cambio_banco();
      EXPECT_EQ(c.tempo_fine_scenario, 1.0) << k.nome << " " << f;
    }
    for (int f = 0; f < 6; ++f) {
      c.tempo_fine_scenario += passo;
      taf::controllo_cambio_banco();
    }
    if (tutte) {
      EXPECT_GT(c.tempo_fine_scenario, 1.0) << k.nome;
    } else {
      EXPECT_EQ(c.tempo_fine_scenario, 1.0) << k.nome;
      EXPECT_EQ(stato_taf.tempo_cambio_banco, 0) << k.nome;
    }
  }
}

TEST_F(EserciziTaf, ACabChangeNeverStartsAnEndOfItsOwn) {
  banco_lasciato();
  for (int f = 0; f < 100; ++f) taf::controllo_cambio_banco();
  EXPECT_EQ(stato_corsa.tempo_fine_scenario, 0);
  EXPECT_NEAR(stato_taf.tempo_cambio_banco, 10, 1e-9);
}

}  // namespace
