// The E.444R's traction step, train motion, starting rheostat and the stabling and cab-change
// exercises, frame by frame with a clock stepped by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "stato.h"
#include "platform/boxes.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

constexpr double passo = 0.01;

// The locomotive ready to draw: breaker closed, batteries on, a pantograph up under 3600 V, full
// main reservoirs, the reverser forward, the regulation lever at its top (1000 A).
void pronta(double tensione = 3600) {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  c.passo_tempo = passo;
  c.ir_chiuso = 1;
  m.interruttore_batterie = 1;
  m.interruttore_t1 = 1;
  stato_linea.tensione_pantografo = tensione;
  c.tensione_linea_indicata = tensione;
  c.pressione_serbatoi_principali = 9;
  m.invertitore = 1;
  stato_e444r.e444r_corrente_regolazione = 1000;
}

class Trazione : public ::testing::Test {
 protected:
  void TearDown() override {
    ControlliForm2& f2 = controlli_form2();
    f2.Timer_generale[1].set_enabled(false);
    f2.Timer_generale[2].set_enabled(false);
    f2.Timer_444r_attesa_transizione.set_enabled(false);
  }
  platform::ManualClock orologio_{1000, 10 * 3600.0};

  // Frames of `passo` with the clock and the timers stepped alongside.
  void fotogrammi(int n) {
    for (int i = 0; i < n; ++i) {
      orologio_.advance_ms(static_cast<uint32_t>(passo * 1000));
      stato_corsa.orologio += passo;
      platform::run_due_timers();
      e444r::aggiorna_trazione();
    }
  }
};

TEST_F(Trazione, MotorCurrentFromNotchSpeedAndField) {
  struct Caso {
    int32_t tacca;
    double velocita;  // m/s
    int32_t campo;
    double corrente;  // A
  };
  // 3600 / 7.265; 3600 / (2.921 + 2.288 x 0.15 x 10 + 0.0013 x 1000); 3600 / 0.633 = 5687 is
  // replaced by 2200; parallel 70 at 30 m/s, field step 0: 3600 / (0.917 + 0.00012 x 27000) = 866.0.
  const std::vector<Caso> casi = {{1, 0, 0, 495.5},    {10, 10, 0, 470.4},  {45, 0, 0, 2200},
                                  {70, 30, 0, 866.0}};
  for (const Caso& k : casi) {
    azzera_stato();
    pronta();
    stato_mezzo.posizione_combinatore = k.tacca;
    stato_mezzo.trazione_inserita = 1;
    stato_e444r.e444r_combinazione = 4;  // so that no run-down opens the contactors
    stato_corsa.velocita_treno = k.velocita;
    stato_e444r.passo_indebolimento = k.campo;
    e444r::aggiorna_trazione();
    EXPECT_NEAR(stato_mezzo.corrente_motori, k.corrente, 0.05) << "notch " << k.tacca;
  }
}

TEST_F(Trazione, AutomaticNotchingStopsAtFullFieldSeriesAndWithTheLeverAtZero) {
  // Series with the lever at its top: the controller closes at 1 and notches every 0.21 s while
  // the current is below 1000 A; standing, it stops where the current reaches the set-point.
  pronta();
  stato_e444r.e444r_combinazione_richiesta = 2;
  stato_e444r.e444r_combinazione = 2;
  fotogrammi(1);
  EXPECT_EQ(stato_mezzo.trazione_inserita, 1);
  EXPECT_EQ(stato_mezzo.posizione_combinatore, 1);
  fotogrammi(100);
  // 1 s at 0.22 s a step (whole frames past 0.21 s): 4 steps.
  EXPECT_EQ(stato_mezzo.posizione_combinatore, 5);
  fotogrammi(2000);
  const int32_t tacca = stato_mezzo.posizione_combinatore;
  EXPECT_GT(tacca, 5);
  EXPECT_LT(tacca, 45);
  EXPECT_GT(stato_mezzo.corrente_motori, 1000);  // the step that passed the set-point was the last
  const auto& R = stato_e444r.resistenze_avviamento;
  EXPECT_LT(3600 / R[tacca - 1], 1000);

  // The regulation lever at 0 (300 A): the automatic combinations never step up.
  for (int32_t combinazione : {2, 4}) {
    azzera_stato();
    pronta();
    stato_e444r.e444r_corrente_regolazione = 300;
    stato_e444r.e444r_combinazione_richiesta = combinazione;
    stato_e444r.e444r_combinazione = combinazione;
    fotogrammi(200);
    EXPECT_EQ(stato_mezzo.posizione_combinatore, 1) << "combination " << combinazione;
  }
  // Combination M still does, one notch a push.
  azzera_stato();
  pronta();
  stato_e444r.e444r_corrente_regolazione = 300;
  stato_e444r.e444r_combinazione_richiesta = 1;
  stato_e444r.e444r_combinazione = 1;
  for (int i = 0; i < 3; ++i) {
    stato_e444r.comando_manuale_piu = 1;
    fotogrammi(30);
  }
  EXPECT_EQ(stato_mezzo.posizione_combinatore, 3);
}

TEST_F(Trazione, FirstStepUpAfterAStepDownIsRefusedOnce) {
  // Combination M at notch 6 (standing, under the relays' setting): one step down, then a push up asked as soon as a step may come.
  pronta();
  StatoE444r& e = stato_e444r;
  e.e444r_combinazione_richiesta = e.e444r_combinazione = 1;
  stato_mezzo.trazione_inserita = 1;
  stato_mezzo.posizione_combinatore = 6;
  e.e444r_tempo_transizione = 1;
  e.comando_manuale_meno = 1;
  fotogrammi(1);
  // The run-down lands on notch 4 and goes on to 3, 0.1 s late.
  ASSERT_EQ(stato_mezzo.posizione_combinatore, 3);
  // Each frame asks a step up: the first one elapsed is refused and delays the next by 0.21 s.
  std::vector<double> passi;
  for (int i = 1; i <= 80; ++i) {
    e.comando_manuale_piu = 1;
    const int32_t prima = stato_mezzo.posizione_combinatore;
    fotogrammi(1);
    if (stato_mezzo.posizione_combinatore != prima) passi.push_back(i * passo);
  }
  ASSERT_FALSE(passi.empty());
  EXPECT_EQ(stato_mezzo.posizione_combinatore, 3 + static_cast<int32_t>(passi.size()));
  // Down at 0; refused at 0.22 s; up no sooner than 0.42 s after the refusal.
  EXPECT_GE(passi.front(), 0.22 + 0.42 - 1e-9);
}

TEST_F(Trazione, ParallelTransitionAndTheCostOfCrossingFortyNineAtLowSpeed) {
  struct Caso {
    double kmh;
    double penalita;
  };
  // L = (3600 - 2500) / 100 + 60 = 71; at 30 km/h 3 x (71 - 30) = 123; at 71 km/h nothing.
  for (const Caso& k : std::vector<Caso>{{30, 123}, {71, 0}, {100, 0}}) {
    azzera_stato();
    pronta();
    // 2000 V at the pantograph keeps the current under the set-point at 30 km/h (816 A), so the
    // controller may step; the voltmeter shows 3600 V.
    stato_linea.tensione_pantografo = 2000;
    StatoE444r& e = stato_e444r;
    e.e444r_combinazione_richiesta = e.e444r_combinazione = 4;
    stato_mezzo.trazione_inserita = 1;
    e.e444r_tempo_transizione = 1;
    stato_mezzo.posizione_combinatore = 49;
    stato_corsa.velocita_treno = k.kmh / 3.6;
    e444r::aggiorna_trazione();
    EXPECT_EQ(stato_mezzo.posizione_combinatore, 50) << k.kmh;
    EXPECT_NEAR(stato_corsa.penalita_conduzione, k.penalita, 1e-9) << k.kmh;
  }
}

TEST_F(Trazione, AllAxlesSlippingRunTheControllerDownOneNotchPerInterval) {
  pronta();
  StatoE444r& e = stato_e444r;
  e.e444r_combinazione_richiesta = e.e444r_combinazione = 2;
  stato_mezzo.trazione_inserita = 1;
  stato_mezzo.posizione_combinatore = 20;
  for (int i = 1; i <= 4; ++i) stato_mezzo.stato_assi[i] = 1;
  stato_corsa.velocita_treno = 5;
  fotogrammi(100);
  // 1 s, one step each 0.22 s of whole frames.
  EXPECT_EQ(stato_mezzo.posizione_combinatore, 16);
  // One axle slipping: no step up while it lasts.
  stato_mezzo.stato_assi = {};
  stato_mezzo.stato_assi[2] = 1;
  fotogrammi(100);
  EXPECT_EQ(stato_mezzo.posizione_combinatore, 16);
  EXPECT_LT(e.e444r_tempo_transizione, 0);
  // Once it ends: 0.61 s to the first step asked, refused once as the first up after a down
  // (the relay's), then 0.42 s more.
  stato_mezzo.stato_assi = {};
  fotogrammi(100);
  EXPECT_EQ(stato_mezzo.posizione_combinatore, 16);
  fotogrammi(10);
  EXPECT_EQ(stato_mezzo.posizione_combinatore, 17);
}

TEST_F(Trazione, ReturnFromParallelOpensAtFiftyAndSeriesClosesAgainAtOne) {
  pronta();
  StatoE444r& e = stato_e444r;
  e.e444r_combinazione_richiesta = e.e444r_combinazione = 3;
  stato_mezzo.trazione_inserita = 1;
  stato_mezzo.posizione_combinatore = 70;
  stato_corsa.velocita_treno = 30;  // 866 A at notch 70
  std::vector<int32_t> tacche;
  for (int i = 0; i < 300 && stato_mezzo.trazione_inserita == 1; ++i) {
    fotogrammi(1);
    if (tacche.empty() || tacche.back() != stato_mezzo.posizione_combinatore)
      tacche.push_back(stato_mezzo.posizione_combinatore);
  }
  // Landing notches 64, 59, 51, then 50 where the contactors open.
  EXPECT_EQ(tacche, (std::vector<int32_t>{70, 63, 58, 50, 0}));
  EXPECT_EQ(e.e444r_limite_velocita_superato, 1);
  // Series asked at once is worked as a return until 400 ms after the opening.
  e.e444r_combinazione_richiesta = e.e444r_combinazione = 2;
  fotogrammi(20);
  EXPECT_EQ(stato_mezzo.trazione_inserita, 0);
  fotogrammi(50);
  EXPECT_EQ(stato_mezzo.trazione_inserita, 1);
  EXPECT_GE(stato_mezzo.posizione_combinatore, 1);
  EXPECT_LE(stato_mezzo.posizione_combinatore, 45);
}

TEST_F(Trazione, CircuitReenablesOnAMonotonicWaitWhateverTheTimeOfDay) {
  // The circuit is disabled with no line under a raised pantograph; it is enabled again 1.2 s
  // later by the tick count, even though the time of day jumps across midnight meanwhile.
  pronta(0);
  e444r::aggiorna_trazione();
  EXPECT_EQ(stato_e444r.circuito_trazione_abilitato, 0);
  stato_linea.tensione_pantografo = 3600;
  platform::ManualClock mezzanotte(orologio_.ms(), 86399.9);
  mezzanotte.advance_ms(300);  // the time of day is now past midnight
  e444r::aggiorna_trazione();
  EXPECT_EQ(stato_e444r.circuito_trazione_abilitato, 0);
  mezzanotte.advance_ms(1000);
  e444r::aggiorna_trazione();
  EXPECT_EQ(stato_e444r.circuito_trazione_abilitato, 1);
}

// --- motion

class Moto : public ::testing::Test {
 protected:
  platform::ManualClock orologio_{1000, 10 * 3600.0};
  void SetUp() override {
    stato_corsa.passo_tempo = passo;
    stato_convoglio.massa_treno = 500000;
    stato_convoglio.lunghezza_treno = 300;
    stato_linea.tratte.assign(200, record_tratta{});
    for (auto& t : stato_linea.tratte) {
      t.pendenza = 100;
      t.aderenza = 100;  // an adhesion limit far above the efforts here
    }
  }
};

TEST_F(Moto, EffortFromCurrentAndField) {
  struct Caso {
    double corrente;
    int32_t campo, invertitore, esclusione;
    double forza;
  };
  const double piena = std::pow(1000.0, 1.3) * 27;  // 214,469 N
  EXPECT_NEAR(piena, 214469, 1);
  const std::vector<Caso> casi = {{1000, 0, 1, 0, piena},
                                  {1000, 5, 1, 0, piena * 9 / 14},
                                  {1000, 0, -1, 0, -piena},
                                  {1000, 0, 1, 1, piena * 3 / 4},
                                  {0, 0, 1, 0, 0}};
  for (const Caso& k : casi) {
    SetUp();
    stato_mezzo.corrente_motori = k.corrente;
    stato_e444r.passo_indebolimento = k.campo;
    stato_mezzo.invertitore = k.invertitore;
    stato_e444r.esclusione_motori = k.esclusione;
    e444r::calcola_moto_treno();
    EXPECT_NEAR(stato_corsa.forza_trazione, k.forza, 1e-6 * piena);
  }
}

TEST_F(Moto, GradientIsTheMeanOverTheSectionsUnderTheTrain) {
  // Front at 1000 m, 300 m long: sections 14 to 20. Section i falls (i - 10) per mille.
  for (int i = 0; i < 200; ++i) stato_linea.tratte[i].pendenza = static_cast<uint8_t>(100 - (i - 10));
  stato_corsa.posizione_treno = stato_corsa.posizione_treno_intera = 1000;
  e444r::calcola_moto_treno();
  // Mean of 4 .. 10 = 7 per mille.
  EXPECT_NEAR(stato_mezzo.forza_pendenza, 500000 * 7 * 9.81 / 1000, 1e-6);
}

TEST_F(Moto, AStandingTrainStartsOnceTheEffortBeatsItsResistance) {
  // mass / 70 + 500 = 7642.9 N; the current whose effort just passes it, and one just short.
  const double soglia = 500000 / 70.0 + 500;
  const double corrente = std::pow(soglia / 27, 1 / 1.3);
  stato_mezzo.invertitore = 1;
  stato_mezzo.corrente_motori = corrente * 0.99;
  e444r::calcola_moto_treno();
  EXPECT_EQ(stato_corsa.velocita_treno, 0);
  stato_mezzo.corrente_motori = corrente * 1.01;
  e444r::calcola_moto_treno();
  EXPECT_GT(stato_corsa.velocita_treno, 0);
}

TEST_F(Moto, ABrakingTrainStopsAtExactlyZeroAndScoresTheStop) {
  // An emergency application on a charged train, both ways: the brake force opposes the motion,
  // and the frame that would change the speed's sign leaves it at exactly 0 and scores the stop.
  for (double v0 : {10.0, -10.0}) {
    SetUp();
    StatoCorsa& c = stato_corsa;
    StatoConvoglio& s = stato_convoglio;
    StatoMezzo& m = stato_mezzo;
    s.servizio_viaggiatori = 2;
    s.massa_frenata = 1.25 * s.massa_treno;
    s.volume_condotta = 100;
    s.aria_condotta = 100;
    c.pressione_condotta = 0;
    s.volume_serbatoio_ausiliario = 100;
    s.aria_serbatoio_ausiliario = 600;
    s.pressione_serbatoio_ausiliario = 5;
    m.volume_serbatoi_principali = 570;
    m.aria_serbatoi_principali = 10 * 570;
    c.pressione_serbatoi_principali = 9;
    m.pressione_riferimento_distributore = 5;
    m.pressione_condotta_principale = 7;
    s.volume_condotta_principale = 100;
    s.aria_condotta_principale = 800;
    s.rapidita_freno_convoglio = 1;
    c.leva_freno_continuo = 2.8;
    m.ricalcola_freni = -1;
    c.velocita_treno = v0;
    c.penalita_servizio = 0;
    stato_mezzo.eccesso_decelerazione = 0;
    double contrario = 0, forza_alla_fermata = 0;
    int fotogrammi = 0;
    while (c.velocita_treno != 0 && fotogrammi < 3000) {
      e444r::calcola_moto_treno();
      contrario = std::min(contrario, c.velocita_treno * (v0 > 0 ? 1 : -1));
      forza_alla_fermata = m.forza_frenatura;
      ++fotogrammi;
    }
    EXPECT_EQ(c.velocita_treno, 0.0) << v0;
    EXPECT_EQ(contrario, 0.0) << "the speed never changed sign";
    const double b = forza_alla_fermata / s.massa_treno;
    ASSERT_GT(b, 0.4);
    EXPECT_NEAR(stato_mezzo.eccesso_decelerazione, (b - 0.4) * 100, 1e-9);
    EXPECT_NEAR(c.penalita_servizio, (b - 0.4) * 100, 1e-9);
    // Standing, the brakes hold it.
    for (int i = 0; i < 10; ++i) e444r::calcola_moto_treno();
    EXPECT_EQ(c.velocita_treno, 0.0);
  }
}

// --- starting rheostat and fans

class Reostato : public ::testing::Test {
 protected:
  platform::ManualClock orologio_{1000, 10 * 3600.0};
  void SetUp() override {
    stato_corsa.passo_tempo = 0.1;
    stato_linea.tensione_pantografo = 3600;
    stato_mezzo.interruttore_t1 = 1;
    stato_corsa.stadio_servizi_ausiliari = 4;
  }
};

TEST_F(Reostato, GroupsHeatOnlyOnTheNotchesWhereTheyCarryCurrent) {
  struct Caso {
    int32_t tacca;
    std::array<bool, 5> scalda;  // groups 1 to 4
  };
  const std::vector<Caso> casi = {{1, {false, true, true, true, true}},
                                  {15, {false, false, false, true, true}},
                                  {45, {false, false, false, false, false}},
                                  {50, {false, false, true, true, true}},
                                  {58, {false, false, false, true, true}},
                                  {70, {false, false, false, false, false}}};
  for (const Caso& k : casi) {
    azzera_stato();
    SetUp();
    stato_mezzo.posizione_combinatore = k.tacca;
    stato_mezzo.corrente_motori = 495.5;
    for (int i = 0; i < 10; ++i) e444r::calcola_temperatura_reostato();
    for (int g = 1; g <= 4; ++g) {
      if (k.scalda[g])
        EXPECT_GT(stato_e444r.temperatura_reostato[g], 20.5) << k.tacca << " group " << g;
      else
        EXPECT_EQ(stato_e444r.temperatura_reostato[g], 20.0) << k.tacca << " group " << g;
    }
  }
  // Notch 1 at 495.5 A from 20 deg C: group 1 gains about 13.1 deg C in a second.
  azzera_stato();
  SetUp();
  stato_mezzo.posizione_combinatore = 1;
  stato_mezzo.corrente_motori = 495.5;
  for (int i = 0; i < 10; ++i) e444r::calcola_temperatura_reostato();
  EXPECT_NEAR(stato_e444r.temperatura_reostato[1] - 20, 13.1, 0.3);
}

TEST_F(Reostato, FansCoolTwiceAsFastAndFollowSpeedStageAndLine) {
  // Cooling of a hot group, fans stopped (0.5) and running (1).
  for (int32_t ventole : {0, 1}) {
    azzera_stato();
    SetUp();
    stato_linea.tensione_pantografo = 0;
    stato_mezzo.interruttore_t1 = 0;
    stato_e444r.ventilazione_reostato = ventole;
    stato_e444r.temperatura_reostato[1] = 120;
    e444r::calcola_temperatura_reostato();
    const double f = ventole == 1 ? 1 : 0.5;
    EXPECT_NEAR(stato_e444r.temperatura_reostato[1], 120 - 0.1 * 100 * 0.02 * f, 1e-9);
  }

  struct Caso {
    double kmh;
    int32_t tacca, stadio;
    double tensione, temperatura;
    int32_t stato;
  };
  const std::vector<Caso> casi = {
      {50, 30, 3, 3600, 20, 2},     // low speed under power, converter not complete: VR blinks
      {50, 30, 4, 3600, 20, 1},     // ... complete: running
      {100, 30, 4, 3600, 20, 0},    // fast, cool, no reason
      {100, 0, 4, 3600, 200, 1},    // hot resistors
      {100, 0, 4, 3600, 700, 2},    // too hot
      {100, 0, 4, 0, 200, 0},       // no line and no pantograph: stopped, hot or not
  };
  for (const Caso& k : casi) {
    azzera_stato();
    SetUp();
    stato_corsa.velocita_treno = k.kmh / 3.6;
    stato_mezzo.posizione_combinatore = k.tacca;
    stato_corsa.stadio_servizi_ausiliari = k.stadio;
    if (k.tensione == 0) {
      stato_linea.tensione_pantografo = 0;
      stato_mezzo.interruttore_t1 = 0;
    }
    stato_e444r.temperatura_reostato[2] = k.temperatura;
    e444r::calcola_temperatura_reostato();
    EXPECT_EQ(stato_e444r.ventilazione_reostato, k.stato) << k.kmh << " km/h notch " << k.tacca;
  }
}

TEST_F(Reostato, FansRunFortySecondsAfterTheLastReasonOnTheTickCount) {
  stato_corsa.velocita_treno = 10;
  stato_mezzo.posizione_combinatore = 10;
  e444r::calcola_temperatura_reostato();
  ASSERT_EQ(stato_e444r.ventilazione_reostato, 1);
  stato_corsa.velocita_treno = 30;
  // Midnight passes meanwhile: the run-on still lasts its 40 s.
  platform::ManualClock mezzanotte(orologio_.ms(), 86399.0);
  for (int s = 1; s <= 45; ++s) {
    mezzanotte.advance_ms(1000);
    e444r::calcola_temperatura_reostato();
    EXPECT_EQ(stato_e444r.ventilazione_reostato, s < 40 ? 1 : 0) << s << " s";
  }
}

TEST_F(Reostato, BurntResistorsEndTheRunWithText82) {
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxYes, ""};
  });
  imposta_testo(82, "Reostato di avviamento bruciato");
  stato_e444r.temperatura_reostato[3] = 805;
  e444r::calcola_temperatura_reostato();
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  EXPECT_EQ(platform::shown_boxes()[0].text.rfind("Reostato di avviamento bruciato", 0), 0u);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
  // Just under the limit: only points, 1 a second above 550 deg C.
  azzera_stato();
  SetUp();
  stato_e444r.temperatura_reostato[3] = 790;
  e444r::calcola_temperatura_reostato();
  EXPECT_TRUE(platform::shown_boxes().empty());
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 0);
  EXPECT_NEAR(stato_corsa.penalita_conduzione, 0.1, 1e-9);
}

// --- stabling and cab change

struct CasoEsercizio {
  const char* nome;
  void (*modifica)();
  bool completa;
};

void messa_in_sosta() {
  stato_corsa.passo_tempo = 0.1;
  stato_corsa.pressione_condotta = 3.0;
  stato_corsa.leva_freno_continuo = 3.0;
  stato_mezzo.volantino_freno_a_mano = 1;
}

TEST(Stazionamento, EndsTheScenarioOnlyWhenSecuredForFourSeconds) {
  const std::vector<CasoEsercizio> casi = {
      {"secured", [] {}, true},
      {"pipe at 3.6 bar", [] { stato_corsa.pressione_condotta = 3.6; }, false},
      {"hand brake at 0.8", [] { stato_mezzo.volantino_freno_a_mano = 0.8; }, false},
      {"a pantograph switch on", [] { stato_mezzo.interruttore_t2 = 1; }, false},
      {"bipolar switch on", [] { stato_e444r.interruttore_bipolare = 1; }, false},
      {"REC on", [] { stato_mezzo.comando_rec = 1; }, false}};
  for (const CasoEsercizio& k : casi) {
    azzera_stato();
    messa_in_sosta();
    k.modifica();
    for (int i = 0; i < 39; ++i) e444r::controllo_stazionamento();
    EXPECT_EQ(stato_corsa.tempo_fine_scenario, 0) << k.nome << ": not before 4 s";
    for (int i = 0; i < 600; ++i) e444r::controllo_stazionamento();
    EXPECT_EQ(stato_corsa.tempo_fine_scenario, k.completa ? 1 : 0) << k.nome;
  }
  // Once set, the timer is left to the shell counting it up.
  azzera_stato();
  messa_in_sosta();
  stato_corsa.tempo_fine_scenario = 2.5;
  for (int i = 0; i < 60; ++i) e444r::controllo_stazionamento();
  EXPECT_EQ(stato_corsa.tempo_fine_scenario, 2.5);
}

void cabina_lasciata() {
  stato_corsa.passo_tempo = 0.1;
  stato_corsa.pressione_condotta = 0;
  stato_corsa.leva_freno_continuo = 3.0;
  stato_e444r.interruttore_bipolare = 1;
}

TEST(CambioBanco, HoldsTheEndOfTheScenarioUntilTheCabIsLeftForFourSeconds) {
  const std::vector<CasoEsercizio> casi = {
      {"left correctly", [] {}, true},
      {"cab-signal key in its passing position", [] { stato_mezzo.chiave_rs = 2; }, true},
      {"independent brake applied", [] { stato_mezzo.leva_freno_moderabile = 0.2; }, false},
      {"bipolar switch off", [] { stato_e444r.interruttore_bipolare = 0; }, false},
      {"reverser forward", [] { stato_mezzo.invertitore = 1; }, false},
      {"desk key on", [] { stato_mezzo.chiave_banco = 1; }, false},
      {"cab-signal key on", [] { stato_mezzo.chiave_rs = 1; }, false},
      {"pipe at 0.3 bar", [] { stato_corsa.pressione_condotta = 0.3; }, false}};
  for (const CasoEsercizio& k : casi) {
    azzera_stato();
    cabina_lasciata();
    k.modifica();
    // The end of the scenario was started elsewhere; the shell counts it up every frame.
    stato_corsa.tempo_fine_scenario = 1;
    for (int i = 0; i < 100; ++i) {
      stato_corsa.tempo_fine_scenario += 0.1;
      e444r::controllo_cambio_banco();
    }
    if (k.completa)
      EXPECT_GT(stato_corsa.tempo_fine_scenario, 5) << k.nome;
    else
      EXPECT_EQ(stato_corsa.tempo_fine_scenario, 1) << k.nome;
  }
}

}  // namespace
