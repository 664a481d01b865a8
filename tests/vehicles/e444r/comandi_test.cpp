// The E.444R's levers and handles, frame by frame: the reverser's thresholds, the automatic brake
// handle's return modes, the field-weakening steps, the manual lever's one-shot latch, the
// hand-brake wheel's rates, the combination lever and the traction interlocks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "line/stato_linea.h"
#include "stato.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

// n frames of dt seconds.
void fotogrammi(int n, double dt = 0.01) {
  stato_corsa.passo_tempo = dt;
  for (int i = 0; i < n; ++i) e444r::muovi_comandi();
}

// A lever dragged by the mouse to `posizione` of its 100-pixel travel (pressed at y 300).
void trascina(int32_t& corsa, double& trascinamento, double posizione) {
  corsa = 100;
  trascinamento = 0;
  stato_corsa.mouse_y_pressione = 300;
  stato_corsa.mouse_y = 300 - static_cast<int32_t>(std::lround(posizione * 100));
}

struct CasoInvertitore {
  bool trascinata;
  double posizione;  // dragged to, or resting at
  int32_t comando_atteso, invertitore_atteso;
};

TEST(Invertitore, CommandAndDirectionThresholds) {
  const CasoInvertitore casi[] = {
      {false, 0.5, 0, 0},  {true, 0.3, 0, -1},  {true, 0.19, -1, -1}, {true, 0.2, 0, -1},
      {true, 0.34, 0, 0},  {true, 0.66, 0, 0},  {true, 0.67, 0, 1},   {true, 0.8, 0, 1},
      {true, 0.81, 1, 1},  {true, 0.0, -1, -1}, {true, 1.0, 1, 1},
  };
  for (const CasoInvertitore& c : casi) {
    StatoE444r& e = stato_e444r;
    e.comando_invertitore = 0;
    e.leva_invertitore_trascinata = c.trascinata ? 1.0 : 0.0;
    stato_mezzo.leva_invertitore = c.posizione;
    trascina(e.corsa_leva_invertitore, e.leva_invertitore_trascinamento, c.posizione);
    fotogrammi(1);
    EXPECT_NEAR(stato_mezzo.leva_invertitore, c.posizione, 1e-9) << c.posizione;
    EXPECT_EQ(e.comando_invertitore, c.comando_atteso) << c.posizione;
    EXPECT_EQ(stato_mezzo.invertitore, c.invertitore_atteso) << c.posizione;
  }
}

TEST(Invertitore, ReleasedItRunsToTheCommandedEndAt2_4PerSecond) {
  StatoE444r& e = stato_e444r;
  stato_mezzo.leva_invertitore = 0.5;
  e.comando_invertitore = 1;
  fotogrammi(10);  // 0.1 s
  EXPECT_NEAR(stato_mezzo.leva_invertitore, 0.74, 1e-9);
  EXPECT_EQ(stato_mezzo.invertitore, 1);
  fotogrammi(20);
  EXPECT_EQ(stato_mezzo.leva_invertitore, 1.0);
  e.comando_invertitore = 0;
  fotogrammi(100);
  EXPECT_EQ(stato_mezzo.leva_invertitore, 0.5);
  EXPECT_EQ(stato_mezzo.invertitore, 0);
}

// --- the automatic brake handle

struct CasoRitorno {
  double modo;        // ritorno_freno_marcia
  double rilasciata;  // bar, where the handle is left
  double tenuta;      // s held by key (rate +80) at the handle's top before the release
  double attesa;      // bar after 5 s released
};

TEST(FrenoContinuo, ReturnIntoTheRunningPositionByMode) {
  const CasoRitorno casi[] = {
      {0.2, 5.15, 0, 5.1},   {0.2, 5.25, 0, 5.25},  {0.2, 5.05, 0, 5.1},  {0.2, 4.9, 0, 4.9},
      {0.26, 5.25, 0, 5.1},  {0.26, 5.28, 0, 5.28}, {0.0, 5.15, 0, 5.15}, {0.261, 5.2, 0, 5.1},
      {0.261, 5.29, 0, 5.1}, {0.261, 5.3, 1.5, 5.1}, {0.261, 5.3, 2.5, 5.3},
  };
  for (const CasoRitorno& c : casi) {
    // A frame in the running zone first: the filling-zone time as the mode keeps it.
    stato_corsa.ritorno_freno_marcia = c.modo;
    stato_corsa.leva_freno_continuo = 4.0;
    stato_e444r.velocita_leva_freno_continuo = 0;
    fotogrammi(1);
    stato_corsa.leva_freno_continuo = c.rilasciata;
    stato_e444r.velocita_leva_freno_continuo = c.tenuta > 0 ? 80 : 0;
    fotogrammi(static_cast<int>(std::lround(c.tenuta / 0.01)));
    stato_e444r.velocita_leva_freno_continuo = 0;
    fotogrammi(500);
    EXPECT_NEAR(stato_corsa.leva_freno_continuo, c.attesa, 1e-9)
        << "mode " << c.modo << " released at " << c.rilasciata << " held " << c.tenuta;
  }
}

TEST(FrenoContinuo, TheShortReturnRunsAt0_8BarPerSecond) {
  stato_corsa.ritorno_freno_marcia = 0.2;
  stato_corsa.leva_freno_continuo = 4.0;
  fotogrammi(1);
  stato_corsa.leva_freno_continuo = 5.15;
  fotogrammi(5);
  EXPECT_NEAR(stato_corsa.leva_freno_continuo, 5.11, 1e-9);
  fotogrammi(1);
  EXPECT_NEAR(stato_corsa.leva_freno_continuo, 5.102, 1e-9);
  fotogrammi(1);
  EXPECT_EQ(stato_corsa.leva_freno_continuo, 5.1);
}

TEST(FrenoContinuo, TheTimedModeCountsTheFillingZoneSinceTheHandleWasLastBelow5_1) {
  stato_corsa.ritorno_freno_marcia = 0.261;
  StatoE444r& e = stato_e444r;
  stato_corsa.leva_freno_continuo = 5.3;
  e.velocita_leva_freno_continuo = 80;
  fotogrammi(150);  // 1.5 s in the zone
  e.velocita_leva_freno_continuo = 0;
  fotogrammi(500);  // back to 5.1: not below it, the count stays
  EXPECT_NEAR(e.tempo_maniglia_sovraccarica, 1.5, 1e-9);
  e.velocita_leva_freno_continuo = 80;
  fotogrammi(100);  // to 5.3 in 0.25 s, then 0.75 s more in the zone: 2 s and more in total
  e.velocita_leva_freno_continuo = 0;
  fotogrammi(500);
  EXPECT_NEAR(stato_corsa.leva_freno_continuo, 5.3, 1e-9);
  // Down below 5.1 and up again: the count starts afresh.
  e.velocita_leva_freno_continuo = -80;
  fotogrammi(50);
  e.velocita_leva_freno_continuo = 80;
  fotogrammi(100);
  e.velocita_leva_freno_continuo = 0;
  fotogrammi(500);
  EXPECT_NEAR(stato_corsa.leva_freno_continuo, 5.1, 1e-9);
}

TEST(FrenoContinuo, BothHandlesStayInsideTheirRanges) {
  StatoE444r& e = stato_e444r;
  StatoCorsa& c = stato_corsa;
  struct Caso {
    double velocita;
    double freno_atteso, moderabile_atteso;
  } casi[] = {{80, 5.3, 1.08}, {-80, 2.73, 0}};
  for (const Caso& k : casi) {
    c.leva_freno_continuo = 4;
    stato_mezzo.leva_freno_moderabile = 0.5;
    e.velocita_leva_freno_continuo = e.velocita_freno_moderabile = k.velocita;
    fotogrammi(1000);
    EXPECT_EQ(c.leva_freno_continuo, k.freno_atteso);
    EXPECT_EQ(stato_mezzo.leva_freno_moderabile, k.moderabile_atteso);
  }
  // Dragged far past either end.
  e.velocita_leva_freno_continuo = e.velocita_freno_moderabile = 1.0;
  e.leva_freno_continuo_obiettivo = 4;
  e.freno_moderabile_trascinamento = 0.5;
  c.mouse_y_pressione = 300;
  c.mouse_y = 1300;
  fotogrammi(1);
  EXPECT_EQ(c.leva_freno_continuo, 5.3);
  EXPECT_EQ(stato_mezzo.leva_freno_moderabile, 0);
  c.mouse_y = -700;
  fotogrammi(1);
  EXPECT_EQ(c.leva_freno_continuo, 2.73);
  EXPECT_EQ(stato_mezzo.leva_freno_moderabile, 1.08);
  // Released past full, the independent handle springs back to 1 at 0.8 per second.
  e.velocita_freno_moderabile = 0;
  fotogrammi(5);
  EXPECT_NEAR(stato_mezzo.leva_freno_moderabile, 1.04, 1e-9);
  fotogrammi(100);
  EXPECT_EQ(stato_mezzo.leva_freno_moderabile, 1.0);
}

// --- field weakening

// One press of the step-up key: the lever runs to the top, and the key is let go at once.
void premi_indebolimento_piu() {
  stato_e444r.direzione_leva_indebolimento_campo = 1;
  fotogrammi(1);
  stato_e444r.direzione_leva_indebolimento_campo = 0;
  fotogrammi(30);  // 0.3 s: to the top and halfway back
}

struct CasoIndebolimento {
  int32_t tacca, passo, passo_atteso;
};

TEST(Indebolimento, OneKeyPressStepsUpOnlyAtTheFullFieldNotches) {
  const CasoIndebolimento casi[] = {{45, 0, 1}, {70, 2, 3}, {45, 4, 5}, {45, 5, 5},
                                    {70, 5, 5}, {44, 0, 0}, {46, 0, 0}, {0, 0, 0}};
  for (const CasoIndebolimento& c : casi) {
    StatoE444r& e = stato_e444r;
    e.richiesta_indebolimento_piu = 0;
    e.prossimo_passo_indebolimento = 0;
    e.tempo_passo_indebolimento = 7;
    stato_corsa.orologio = 1000;
    stato_mezzo.leva_indebolimento_campo = 0.5;
    stato_mezzo.posizione_combinatore = c.tacca;
    e.passo_indebolimento = c.passo;
    premi_indebolimento_piu();
    EXPECT_EQ(e.passo_indebolimento, c.passo_atteso) << "notch " << c.tacca;
    EXPECT_EQ(e.tempo_passo_indebolimento, c.passo_atteso != c.passo ? 0 : 7);
    // The request is taken whether a step came or not, with its 0.6 s lock-out.
    EXPECT_EQ(e.richiesta_indebolimento_piu, 2) << "notch " << c.tacca;
    EXPECT_DOUBLE_EQ(e.prossimo_passo_indebolimento, 1000.6) << "notch " << c.tacca;
  }
}

TEST(Indebolimento, ANewStepNeedsTheLockOutOverAndTheLeverBackBelow0_7) {
  StatoE444r& e = stato_e444r;
  stato_corsa.orologio = 50;
  stato_mezzo.leva_indebolimento_campo = 0.5;
  stato_mezzo.posizione_combinatore = 45;
  premi_indebolimento_piu();
  EXPECT_EQ(e.passo_indebolimento, 1);
  premi_indebolimento_piu();  // within 0.6 s
  EXPECT_EQ(e.passo_indebolimento, 1);
  stato_corsa.orologio = 50.7;
  fotogrammi(20);  // lever back at rest
  EXPECT_EQ(e.richiesta_indebolimento_piu, 0);
  premi_indebolimento_piu();
  EXPECT_EQ(e.passo_indebolimento, 2);
  // The step-down key reaches the bottom and asks once.
  e.direzione_leva_indebolimento_campo = -1;
  fotogrammi(1);
  e.direzione_leva_indebolimento_campo = 0;
  fotogrammi(60);
  EXPECT_EQ(e.richiesta_indebolimento_meno, 1);
  EXPECT_EQ(stato_mezzo.leva_indebolimento_campo, 0.5);
}

// The desk's lever: held, one step; the next needs it released for more than 0.6 s.
TEST(Indebolimento, AtTheDeskAHeldLeverGivesOneStep) {
  struct Caso {
    double rilascio;  // s
    int32_t passi;    // steps after hold, release, hold
  } casi[] = {{0.5, 1}, {0.7, 2}};
  for (const Caso& c : casi) {
    StatoE444r& e = stato_e444r;
    stato_corsa.banco_in_uso = -1;
    stato_corsa.orologio = 100;
    e.prossimo_passo_indebolimento = 0;
    e.passo_indebolimento = 0;
    stato_mezzo.posizione_combinatore = 70;
    auto tieni = [&](int32_t richiesta, double secondi) {
      e.richiesta_indebolimento_piu = richiesta;  // as the desk's input step keeps it
      for (int i = 0; i < static_cast<int>(std::lround(secondi / 0.01)); ++i) {
        stato_corsa.orologio += 0.01;
        fotogrammi(1);
      }
    };
    tieni(1, 2.0);
    EXPECT_EQ(e.passo_indebolimento, 1);
    tieni(0, c.rilascio);
    tieni(1, 1.0);
    EXPECT_EQ(e.passo_indebolimento, c.passi) << "released " << c.rilascio << " s";
  }
}

// --- the manual-control lever's latch

struct PassoManuale {
  double posizione;    // dragged to
  int richieste;       // notch-up requests counted so far
};

TEST(ComandoManuale, OnePushToTheTopGivesOneNotchUp) {
  StatoE444r& e = stato_e444r;
  e.comando_manuale_trascinato = 1;
  const PassoManuale passi[] = {{0.5, 0}, {1.0, 1}, {0.96, 1}, {0.8, 1}, {1.0, 1},
                                {0.74, 1}, {0.97, 2}, {0.5, 2}, {0.04, 2}, {1.0, 3}};
  int richieste = 0;
  for (const PassoManuale& p : passi) {
    trascina(e.corsa_leva_comando_manuale, e.comando_manuale_trascinamento, p.posizione);
    for (int i = 0; i < 20; ++i) {
      fotogrammi(1);
      // The traction step takes each request.
      if (e.comando_manuale_piu == 1) ++richieste;
      e.comando_manuale_piu = 0;
    }
    EXPECT_EQ(richieste, p.richieste) << "after dragging to " << p.posizione;
  }
  EXPECT_EQ(e.comando_manuale_meno, 1);  // the drag below 0.05
}

TEST(ComandoManuale, AKeyPressCarriesTheLeverThroughItsStrokeForOneRequest) {
  StatoE444r& e = stato_e444r;
  stato_mezzo.leva_comando_manuale = 0.5;
  e.comando_manuale_tasto = 1;
  fotogrammi(1);
  e.comando_manuale_tasto = 0;
  int richieste = 0;
  for (int i = 0; i < 100; ++i) {
    fotogrammi(1);
    if (e.comando_manuale_piu == 1) ++richieste;
    e.comando_manuale_piu = 0;
  }
  EXPECT_EQ(richieste, 1);
  EXPECT_EQ(stato_mezzo.leva_comando_manuale, 0.5);
  EXPECT_EQ(e.blocco_passo_manuale, 0);
}

// --- the hand-brake wheel

struct CasoVolantino {
  bool banco;
  double posizione;
  int32_t rotazione;
  double posizione_attesa;  // after one frame of 0.1 s
  int32_t rotazione_attesa;
};

TEST(FrenoAMano, WheelRatesAndEnds) {
  const CasoVolantino casi[] = {
      {false, 0.5, 1, 0.51, 1},          {false, 0.5, -1, 0.49, -1},
      {false, 0.9, 1, 0.91, 1},          {false, 0.95, 1, 0.95375, 1},  // x 0.375
      {false, 0.99, -1, 0.98725, -1},    {false, 0.8, 1, 0.81, 1},
      {true, 0.8, 1, 0.8075, 1},         {true, 0.7, 1, 0.71, 1},      // desk: slower above 0.7
      {false, 0.999, 1, 1.0, 0},         {false, 0.005, -1, 0.0, 0},
      {true, 1.0, 1, 1.0, 1},            {true, 0.0, -1, 0.0, -1},     // desk: held at its ends
      {false, 0.3, 0, 0.3, 0},
  };
  for (const CasoVolantino& c : casi) {
    stato_corsa.banco_in_uso = c.banco ? -1 : 0;
    stato_mezzo.volantino_freno_a_mano = c.posizione;
    stato_mezzo.volantino_freno_a_mano_disegnato = 0.5;
    stato_e444r.rotazione_freno_a_mano = c.rotazione;
    fotogrammi(1, 0.1);
    EXPECT_NEAR(stato_mezzo.volantino_freno_a_mano, c.posizione_attesa, 1e-12)
        << (c.banco ? "desk " : "") << c.posizione << " turning " << c.rotazione;
    EXPECT_EQ(stato_e444r.rotazione_freno_a_mano, c.rotazione_attesa) << c.posizione;
  }
}

TEST(FrenoAMano, AtAnEndTheWheelIsRedrawn) {
  stato_mezzo.volantino_freno_a_mano = 0.999;
  stato_mezzo.volantino_freno_a_mano_disegnato = 0.999;
  stato_e444r.rotazione_freno_a_mano = 1;
  fotogrammi(1, 0.1);
  EXPECT_EQ(stato_mezzo.volantino_freno_a_mano_disegnato, 0);
  stato_mezzo.volantino_freno_a_mano = 0.001;
  stato_mezzo.volantino_freno_a_mano_disegnato = 0.001;
  stato_e444r.rotazione_freno_a_mano = -1;
  fotogrammi(1, 0.1);
  EXPECT_EQ(stato_mezzo.volantino_freno_a_mano_disegnato, 1);
}

// --- starting regulation, combination, whistle, interlocks

TEST(Leve, TheRegulationLeverSetsTheCurrentSetPoint) {
  StatoE444r& e = stato_e444r;
  e.velocita_leva_regolazione_avviamento = 0.5;  // a key: offset 1,000,000, to the end
  e.leva_regolazione_avviamento_trascinamento = 1e6;
  fotogrammi(100);
  EXPECT_NEAR(stato_mezzo.leva_regolazione_avviamento, 0.5, 1e-9);
  EXPECT_NEAR(e.e444r_corrente_regolazione, 650, 1e-9);
  fotogrammi(200);
  EXPECT_EQ(stato_mezzo.leva_regolazione_avviamento, 1.0);
  EXPECT_EQ(e.e444r_corrente_regolazione, 1000);
  // A drag stops a moving lever where it passes the drag's target.
  trascina(e.corsa_leva_regolazione_avviamento, e.leva_regolazione_avviamento_trascinamento, 0.3);
  e.leva_regolazione_avviamento_trascinamento = 0.0025;  // target 0.3025
  e.velocita_leva_regolazione_avviamento = -0.5;
  fotogrammi(200);
  EXPECT_EQ(e.velocita_leva_regolazione_avviamento, 0);
  EXPECT_NEAR(stato_mezzo.leva_regolazione_avviamento, 0.3, 1e-9);
}

TEST(Leve, TheCombinationChangesWhenTheLeverReachesItsDetent) {
  StatoE444r& e = stato_e444r;
  stato_corsa.pressione_condotta = 5.0;  // a full brake pipe: no interlock
  e.e444r_combinazione_richiesta = 2;
  fotogrammi(41);  // 0.41 s at 1.2 per second: 0.492, short of 0.5
  EXPECT_EQ(e.e444r_combinazione, 0);
  fotogrammi(1);
  EXPECT_EQ(stato_mezzo.leva_combinazione, 0.5);
  EXPECT_EQ(e.e444r_combinazione, 2);
  // Dragged, the request is in force at once.
  e.leva_combinazione_trascinata = 1.0;
  trascina(e.corsa_leva_combinazione, e.leva_combinazione_trascinamento, 0.6);
  e.e444r_combinazione_richiesta = 3;
  fotogrammi(1);
  EXPECT_EQ(e.e444r_combinazione, 3);
  EXPECT_NEAR(stato_mezzo.leva_combinazione, 0.6, 1e-9);
}

TEST(Leve, TheWhistleFollowsItsCommand) {
  for (int32_t comando : {0, 1, 2}) {
    stato_mezzo.comando_fischio = comando;
    fotogrammi(1);
    EXPECT_EQ(stato_suoni.fischio_attivo, comando > 0 ? 1 : 0);
  }
}

struct CasoBlocco {
  const char* nome;
  int32_t blocco_attivo;
  double leva_freno, condotta, tensione;
  int32_t pattinamento, pattinamento_inizio;
  int32_t combinazione_attesa, taglio_freno, taglio_condotta, taglio_pattinamento;
};

TEST(BlocchiTrazione, TheCombinationDropsWhenTheBrakeThePipeOrAWheelLockCuts) {
  const CasoBlocco casi[] = {
      {"free", -1, 5.1, 5.0, 3000, 0, 0, 2, 0, 0, 0},
      {"brake applied, live line", -1, 4.9, 5.0, 3000, 0, 0, 0, -1, 0, 0},
      {"brake applied, interlock off", 0, 4.9, 5.0, 3000, 0, 0, 2, 0, 0, 0},
      {"brake applied, dead line", -1, 4.9, 5.0, 1100, 0, 0, 2, 0, 0, 0},
      {"low pipe", 0, 5.1, 3.4, 3000, 0, 0, 0, 0, -1, 0},
      {"wheel lock", 0, 5.1, 5.0, 3000, 1, 0, 0, 0, 0, 1},
      {"wheel lock against the brakes", 0, 5.1, 5.0, 3000, 1, 1, 2, 0, 0, 0},
  };
  for (const CasoBlocco& c : casi) {
    azzera_stato();
    StatoE444r& e = stato_e444r;
    stato_mezzo.blocco_trazione_frenatura_attivo = c.blocco_attivo;
    stato_corsa.ritorno_freno_marcia = 0;
    stato_corsa.leva_freno_continuo = c.leva_freno;
    stato_corsa.pressione_condotta = c.condotta;
    stato_linea.tensione_pantografo = c.tensione;
    stato_mezzo.pattinamento = c.pattinamento;
    stato_mezzo.pattinamento_inizio = c.pattinamento_inizio;
    stato_mezzo.leva_combinazione = 0.5;
    e.e444r_combinazione_richiesta = 2;
    e.e444r_combinazione = 2;
    fotogrammi(1);
    EXPECT_EQ(e.e444r_combinazione, c.combinazione_attesa) << c.nome;
    EXPECT_EQ(e.e444r_taglio_trazione_freno, c.taglio_freno) << c.nome;
    EXPECT_EQ(e.taglio_trazione_condotta, c.taglio_condotta) << c.nome;
    EXPECT_EQ(stato_mezzo.taglio_trazione_pattinamento, c.taglio_pattinamento) << c.nome;
    EXPECT_EQ(e.trazione_interrotta, c.taglio_freno == -1 || c.taglio_condotta == -1 ? 1 : 0)
        << c.nome;
  }
}

TEST(BlocchiTrazione, TheBrakeCutClearsWithTheLeverAt0AndTheBrakeReleased) {
  StatoE444r& e = stato_e444r;
  stato_corsa.ritorno_freno_marcia = 0;
  stato_corsa.pressione_condotta = 5.0;
  e.e444r_taglio_trazione_freno = -1;
  e.e444r_combinazione_richiesta = 0;
  // The desk clears it from 4.8 bar, the keyboard from 5.0.
  struct Caso {
    int32_t banco;
    double leva;
    int32_t atteso;
  } casi[] = {{0, 4.9, -1}, {0, 5.05, 0}, {-1, 4.7, -1}, {-1, 4.85, 0}};
  for (const Caso& c : casi) {
    e.e444r_taglio_trazione_freno = -1;
    stato_corsa.banco_in_uso = c.banco;
    stato_corsa.leva_freno_continuo = c.leva;
    fotogrammi(1);
    EXPECT_EQ(e.e444r_taglio_trazione_freno, c.atteso) << c.banco << " " << c.leva;
  }
}

}  // namespace
