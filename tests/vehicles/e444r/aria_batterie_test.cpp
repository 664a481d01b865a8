// The E.444R's air and low-voltage auxiliaries: the brake valve's filling stroke and overcharge,
// air in and out of the brake pipe and auxiliary reservoir, the cylinder curve, the compressors'
// governor, safety valve, air users and main pipe, the battery and its contactor, the pantograph
// reservoir and its cylinders; and a battery capacity of 0 refused at load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "line/file_scenario.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/file_linea.h"
#include "support/temp_folder.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

// The constants an E.444R run starts from, the step 0.1 s.
void locomotiva(double passo = 0.1) {
  StatoMezzo& m = stato_mezzo;
  // The tests write every rate per second and multiply it by this step, so a gain of 20 V a second
  // is 2 V for each call at the default 0.1 s.
  stato_corsa.passo_tempo = passo;
  m.volume_serbatoi_principali = 570;
  m.portata_compressori = 42;
  // Air is stored as (pressure + 1) x volume, so air equal to volume reads 0 bar. The pantograph
  // reservoir, the three cylinders and the main pipe all start empty in that sense, at 1.0 over
  // 1.0 or 630 over 630.
  m.volume_serbatoio_pantografo = 1.0;
  m.aria_serbatoio_pantografo = 1.0;
  // After the equal air and volume come the rates for filling, leaking and exhausting. The
  // cylinder test below multiplies them by the step and a pressure, as in 0.1 x 2 x 0.6 for the
  // exhaust of cylinder 2.
  m.cilindro_pantografo1 = {0.2, 0.2, 0.3, 0.005, 0.6};
  m.cilindro_pantografo2 = {1.0, 1.0, 0.3, 0.01, 0.6};
  m.cilindro_ir = {0.05, 0.05, 0.5, 0.005, 6.0};
  m.soglia_batterie = 16;
  m.capacita_batterie = 70;
  // The charge is a percentage, unlike the capacity above it, although both are 70 here.
  m.carica_batterie = 70;
  stato_convoglio.volume_condotta = 100;
  stato_convoglio.volume_serbatoio_ausiliario = 100;
  stato_convoglio.volume_condotta_principale = 630;
  stato_convoglio.aria_condotta_principale = 630;
}

// Sets the air and the pressure together so that they describe one state: 9 bar gives (9 + 1) x
// 570 = 5700. The volume is read here, so locomotiva() has to run first.
void serbatoi_a(double pressione) {
  stato_mezzo.aria_serbatoi_principali = (pressione + 1) * stato_mezzo.volume_serbatoi_principali;
  stato_corsa.pressione_serbatoi_principali = pressione;
}

// Each call of the step stands for one frame of passo_tempo, so 10 calls at 0.1 s are one
// simulated second. The plain function pointer suits steps that work on the global state alone.
void ripeti(int passi, void (*passo)()) {
  for (int i = 0; i < passi; ++i) passo();
}

// --------------------------------------------------------------------------- brake air

TEST(AriaFreno, CylinderCurveBelowFourBarAndIdentityAbove) {
  // The curve and the identity do not meet exactly: just under 4 bar the curve already gives
  // 4.002, and at 4 the output is 4. The tolerance of 0.0005 is fine enough to see that.
  const struct {
    double ingresso, uscita;
  } casi[] = {{0, 0},         {0.5, 0.136}, {1, 0.321}, {2, 0.962}, {3, 2.131},
              {3.5, 2.968},   {3.9999, 4.002}, {4, 4},  {5.3, 5.3}};
  for (const auto& c : casi) {
    double p = c.ingresso;
    EXPECT_NEAR(calcola_curva_cilindri(p), c.uscita, 0.0005) << c.ingresso;
  }
}

TEST(AriaFreno, AirInAndOutOfThePipeAndTheAuxiliaryReservoirNeverGivesANegativePressure) {
  locomotiva();
  StatoConvoglio& s = stato_convoglio;
  s.aria_condotta = 100;
  s.aria_serbatoio_ausiliario = 100;
  // With 100 of volume, the air runs 350, -150, -50, 100, 110. Pressure is air / 100 - 1 held at 0
  // from below, so the three middle values all read 0 and only the last one lifts it to 0.1 bar.
  const struct {
    double quantita, pressione;
  } passi[] = {{250, 2.5}, {-500, 0}, {100, 0}, {150, 0}, {10, 0.1}};
  for (const auto& p : passi) {
    // Each function gets its own variable, so whatever the first does to its argument cannot reach
    // the second.
    double a = p.quantita, b = p.quantita;
    aggiungi_aria_condotta(a);
    aggiungi_aria_serbatoio_ausiliario(b);
    EXPECT_NEAR(stato_corsa.pressione_condotta, p.pressione, 1e-12) << p.quantita;
    EXPECT_NEAR(s.pressione_serbatoio_ausiliario, p.pressione, 1e-12) << p.quantita;
  }
  EXPECT_NEAR(s.aria_condotta, 110, 1e-9);  // the air below zero had to be given back first
}

TEST(AriaFreno, FillingStrokeLastsAtMostFifteenSecondsAndTwiceTheTimeSinceThePipeWasFull) {
  locomotiva();
  StatoCorsa& c = stato_corsa;
  double& tempo = stato_linea.tempo_colpo_riempimento;
  // A value of -10 stands for no stroke under way. The counter runs down from the stroke's length
  // once one begins.
  tempo = -10;
  serbatoi_a(9);
  c.leva_freno_continuo = 5.3;
  calcola_sovraccarica();
  EXPECT_NEAR(tempo, 15 - 0.1, 1e-9);  // 41.5 s capped at 15 s, then one step
  EXPECT_DOUBLE_EQ(stato_mezzo.pressione_colpo_riempimento, 7.2);

  // The pipe full (handle above 5 bar), then 5 s in running position with the pipe emptied.
  const struct {
    double attesa, colpo;
  } casi[] = {{5.0, 2 * 5.1 - 0.1}, {7.4, 2 * 7.5 - 0.1}, {20.0, 15 - 0.1}};
  // The call that starts the stroke adds its own step to the wait and then takes one from the
  // stroke: 5.0 s becomes 5.1, doubled 10.2, less 0.1 leaves 10.1. A wait of 7.4 s gives exactly
  // the 15 s limit, and 20 s is cut to it.
  for (const auto& k : casi) {
    tempo = -10;
    c.leva_freno_continuo = 5.1;
    c.pressione_condotta = 5.0;
    calcola_sovraccarica();
    c.leva_freno_continuo = 5.0;
    c.pressione_condotta = 0;
    // Rounding keeps the count right where the division lands just under a whole number;
    // truncating would then lose a step and shift the expected stroke by 0.2 s.
    ripeti(static_cast<int>(std::lround(k.attesa / 0.1)), calcola_sovraccarica);
    c.leva_freno_continuo = 5.3;
    calcola_sovraccarica();
    EXPECT_NEAR(tempo, k.colpo, 1e-6) << k.attesa;
  }
}

TEST(AriaFreno, TheWaitSinceThePipeWasFullIsSimulatedTimeAcrossMidnight) {
  locomotiva();
  // Two seconds before midnight, so the 50 steps of 0.1 s carry the clock past 86400 to about 3. A
  // wait taken as a clock difference would come out near -86395 s instead of 5.
  double ora = 86398.0;  // the host's clock passes midnight during the wait
  platform::set_time_of_day_source([&] { return ora; });
  StatoCorsa& c = stato_corsa;
  stato_linea.tempo_colpo_riempimento = -10;
  c.leva_freno_continuo = 5.1;
  c.pressione_condotta = 5.0;
  calcola_sovraccarica();
  c.leva_freno_continuo = 5.0;
  c.pressione_condotta = 0;
  for (int i = 0; i < 50; ++i) {
    ora = std::fmod(ora + 0.1, 86400.0);
    calcola_sovraccarica();
  }
  c.leva_freno_continuo = 5.3;
  calcola_sovraccarica();
  // The same 10.1 s as for a 5 s wait without midnight: 50 steps and the starting one make 5.1 s,
  // doubled, less the step just run.
  EXPECT_NEAR(stato_linea.tempo_colpo_riempimento, 2 * 5.1 - 0.1, 1e-6);
  // The source holds a reference to the local variable ora, so it has to be removed before the
  // test returns.
  platform::set_time_of_day_source({});
}

TEST(AriaFreno, HandleReturnModeMovesTheFillingThreshold) {
  const struct {
    // The handle stays at 5.25 bar in all four cases. That reaches the filling threshold for the
    // first two values and falls short of it for 0.26 and 0.261.
    double ritorno;
    bool colpo;
  } casi[] = {{0, true}, {0.2, true}, {0.26, false}, {0.261, false}};
  for (const auto& k : casi) {
    // A stroke in one case leaves an overcharge that would show up in the next, so the state is
    // cleared each time. The constants go with it, which is why locomotiva() comes after the reset
    // and serbatoi_a() after that.
    stato_mezzo.reset();
    stato_linea.tempo_colpo_riempimento = -10;
    locomotiva();
    serbatoi_a(9);
    stato_corsa.ritorno_freno_marcia = k.ritorno;
    stato_corsa.leva_freno_continuo = 5.25;
    stato_corsa.pressione_condotta = 0;
    stato_mezzo.pressione_barilotto = 5.0;
    calcola_sovraccarica();
    EXPECT_EQ(stato_linea.tempo_colpo_riempimento > 0, k.colpo) << k.ritorno;
    EXPECT_DOUBLE_EQ(stato_mezzo.sovraccarico_condotta, k.colpo ? 0.4 : 0.0) << k.ritorno;
  }
}

TEST(AriaFreno, RunningPositionCutsTheStrokeAndTakesTheOverchargeAwayInThreeMinutes) {
  locomotiva();
  StatoCorsa& c = stato_corsa;
  double& tempo = stato_linea.tempo_colpo_riempimento;
  tempo = -10;
  serbatoi_a(9);
  c.leva_freno_continuo = 5.3;
  c.pressione_condotta = 5.0;
  // A few frames in the filling position build the starting state, a running stroke and the full
  // 0.4 bar of overcharge. The two assertions stop the test if that state is not reached.
  ripeti(3, calcola_sovraccarica);
  ASSERT_GT(tempo, 0);
  ASSERT_DOUBLE_EQ(stato_mezzo.sovraccarico_condotta, 0.4);

  c.leva_freno_continuo = 5.0;
  calcola_sovraccarica();
  // The stroke is first put back to -10 and then counted down by the step of the same call, hence
  // -10.1.
  EXPECT_DOUBLE_EQ(tempo, -10 - 0.1);
  EXPECT_NEAR(stato_mezzo.sovraccarico_condotta, 0.4 - 0.1 * 0.4 / 180, 1e-12);
  ripeti(899, calcola_sovraccarica);
  EXPECT_NEAR(stato_mezzo.sovraccarico_condotta, 0.2, 1e-9);  // half after 90 s
  // With the 900 steps before, this makes 1801. The overcharge needs 1800 (180 s), and the extra
  // one absorbs rounding, so the last value is exactly 0 and not a tiny remainder.
  ripeti(901, calcola_sovraccarica);
  EXPECT_EQ(stato_mezzo.sovraccarico_condotta, 0.0);
}

TEST(AriaFreno, BetweenRunningAndFillingTheOverchargeStaysAndAStrokeTimesOut) {
  // A step of 0.125 s is exact in binary, which lets the end value be compared for equality.
  locomotiva(0.125);
  stato_corsa.ritorno_freno_marcia = 0.261;  // threshold 5.26 bar
  stato_corsa.leva_freno_continuo = 5.22;
  stato_mezzo.sovraccarico_condotta = 0.3;
  double& tempo = stato_linea.tempo_colpo_riempimento;
  tempo = 1.0;
  // From 1.0 the counter is at -0.625 after 13 steps, still above -0.7, and at -0.75 after 14. The
  // other 16 calls show that it then stays there, and that the overcharge does not move.
  ripeti(30, calcola_sovraccarica);
  EXPECT_DOUBLE_EQ(stato_mezzo.sovraccarico_condotta, 0.3);
  EXPECT_EQ(tempo, -0.75);  // stops at the first value not above -0.7
}

// --------------------------------------------------------------------------- main reservoirs

TEST(SerbatoiPrincipali, GovernorThresholdsAreStrict) {
  // Between 8.4 and 9.5 bar the compressors keep the state they had, and the limits themselves
  // belong to that band. The CD switch runs them even at 10 bar, but below stage 4 nothing does,
  // neither CD nor a low pressure.
  const struct {
    double pressione;
    int in_moto_prima, cd, stadio, in_moto_dopo;
  } casi[] = {
      {9.5, 1, 0, 4, 1},     {9.5001, 1, 0, 4, 0}, {8.4, 0, 0, 4, 0}, {8.3999, 0, 0, 4, 1},
      {10.0, 0, 1, 4, 1},    {7.0, 1, 0, 3, 0},    {7.0, 0, 1, 3, 0}, {0.0, 0, 0, 4, 1},
  };
  for (const auto& k : casi) {
    stato_mezzo.reset();
    locomotiva();
    serbatoi_a(k.pressione);
    stato_mezzo.compressore1_in_moto = stato_mezzo.compressore2_in_moto = k.in_moto_prima;
    stato_mezzo.interruttore_cd = k.cd;
    stato_corsa.stadio_servizi_ausiliari = k.stadio;
    const double aria = stato_mezzo.aria_serbatoi_principali;
    e444r::calcola_serbatoi_principali();
    SCOPED_TRACE(k.pressione);
    EXPECT_EQ(stato_mezzo.compressore1_in_moto, k.in_moto_dopo);
    EXPECT_EQ(stato_mezzo.compressore2_in_moto, k.in_moto_dopo);
    // Delivery falls as the pressure rises: 0.1 x 42 x 50 / 50 = 4.2 for a frame at 0 bar, 3.5 at
    // 10 bar. A stopped pair adds nothing.
    EXPECT_NEAR(stato_mezzo.aria_serbatoi_principali - aria,
                k.in_moto_dopo ? 0.1 * 42 * 50 / (k.pressione + 50) : 0, 1e-9);
  }
}

TEST(SerbatoiPrincipali, SafetyValveOpensAbove10_2ClosesBelow9_8AndCostsAPointASecond) {
  const struct {
    double pressione;
    int aperta_prima, aperta_dopo;
  } casi[] = {{10.2, 0, 0}, {10.21, 0, 1}, {9.8, 1, 1}, {9.79, 1, 0}};
  for (const auto& k : casi) {
    stato_mezzo.reset();
    // The penalty adds up in stato_corsa, apart from the state reset above, so it is cleared by
    // hand for each case.
    stato_corsa.penalita_conduzione = 0;
    locomotiva();
    serbatoi_a(k.pressione);
    stato_mezzo.valvola_sicurezza_aperta = k.aperta_prima;
    const double aria = stato_mezzo.aria_serbatoi_principali;
    e444r::calcola_serbatoi_principali();
    SCOPED_TRACE(k.pressione);
    EXPECT_EQ(stato_mezzo.valvola_sicurezza_aperta, k.aperta_dopo);
    EXPECT_NEAR(stato_corsa.penalita_conduzione, k.aperta_dopo ? 0.1 : 0, 1e-12);
    // The loss grows with the excess over 9.8 bar: at 10.21 bar it is (41 + 21) x 0.1 = 6.2 in the
    // frame. At exactly 9.8 bar an open valve still passes 2.1, because it closes only below that.
    EXPECT_NEAR(aria - stato_mezzo.aria_serbatoi_principali,
                k.aperta_dopo ? ((k.pressione - 9.8) * 100 + 21) * 0.1 : 0, 1e-9);
  }

  // The CD switch keeps the compressors on: the valve holds the reservoirs, one point a second.
  stato_mezzo.reset();
  stato_corsa.penalita_conduzione = 0;
  locomotiva();
  serbatoi_a(10.0);
  stato_mezzo.interruttore_cd = 1;
  stato_corsa.stadio_servizi_ausiliari = 4;
  double massima = 0;
  // 600 frames are 60 s, so the penalty can reach 60 at most. From 10 bar the valve opens after
  // some 3 s and then stays open: the pressure settles near 9.94 bar, where the delivery of about
  // 35 a second equals the loss of 14 + 21. That is above the 9.8 bar at which it would close.
  for (int i = 0; i < 600; ++i) {
    e444r::calcola_serbatoi_principali();
    massima = std::max(massima, stato_corsa.pressione_serbatoi_principali);
  }
  EXPECT_LT(massima, 10.3);
  EXPECT_GT(stato_corsa.penalita_conduzione, 40);
  EXPECT_LE(stato_corsa.penalita_conduzione, 60 + 1e-9);
}

TEST(SerbatoiPrincipali, TickedMainPipeSettlesAtSevenBarAndNeverFeedsBack) {
  locomotiva();
  controlli_configurazione().Check_condotta_principale.set_value(1);
  stato_corsa.stadio_servizi_ausiliari = 4;
  serbatoi_a(9);
  // 300 s of simulated time, enough to come within 0.01 bar of 7. The second check is one-sided
  // because the pipe must approach 7 bar from below without passing it.
  ripeti(3000, e444r::calcola_serbatoi_principali);
  EXPECT_NEAR(stato_mezzo.pressione_condotta_principale, 7.0, 0.01);
  EXPECT_LE(stato_mezzo.pressione_condotta_principale, 7.0);

  // Reservoirs below the pipe: no air goes back.
  stato_corsa.stadio_servizi_ausiliari = 0;
  // With the auxiliary services at stage 0 the compressors are stopped, so any change in the
  // reservoirs' air could come only from the pipe, which stands 2 bar higher.
  serbatoi_a(5);
  const double aria = stato_mezzo.aria_serbatoi_principali;
  e444r::calcola_serbatoi_principali();
  EXPECT_DOUBLE_EQ(stato_mezzo.aria_serbatoi_principali, aria);
  EXPECT_NEAR(stato_mezzo.pressione_condotta_principale, 7.0, 0.01);
}

TEST(SerbatoiPrincipali, UntickedMainPipeFollowsTheAuxiliaryReservoir) {
  locomotiva();
  StatoConvoglio& s = stato_convoglio;
  s.aria_serbatoio_ausiliario = 600;  // 5 bar
  s.pressione_serbatoio_ausiliario = 5;
  serbatoi_a(8);
  const double aria = stato_mezzo.aria_serbatoi_principali;
  e444r::calcola_serbatoi_principali();
  // q = 5 x 0.1 x 0.1 x 10000 = 500 from the auxiliary reservoir, 1.2 from the reservoirs.
  EXPECT_NEAR(s.aria_condotta_principale, 630 + 500 + 1.2, 1e-9);
  // The 500 taken from 600 leaves 100, the auxiliary reservoir's own volume, so this one frame
  // brings it from 5 bar to 0.
  EXPECT_NEAR(s.aria_serbatoio_ausiliario, 100, 1e-9);
  EXPECT_NEAR(aria - stato_mezzo.aria_serbatoi_principali, 1.2, 1e-9);
}

TEST(SerbatoiPrincipali, AirUsersAndSwitching) {
  // The horn and the sanders need the battery contactor; the whistle, the sand sound and the notch
  // change use air without it. A horn command of 2 costs no more than 1, so three users together
  // take 3 x 0.5 = 1.5.
  const struct {
    const char* nome;
    int tromba, fischio, sabbiere, suono_sabbia, batterie, combinatore_sale, indebolimento;
    double consumo;
  } casi[] = {
      {"horn", 1, 0, 0, 0, 1, 0, 0, 0.5},
      {"horn, batteries off", 1, 0, 0, 0, 0, 0, 0, 0},
      {"whistle, batteries off", 0, 1, 0, 0, 0, 0, 0, 0.5},
      {"sanders", 0, 0, 1, 0, 1, 0, 0, 0.5},
      {"sanders, batteries off", 0, 0, 1, 0, 0, 0, 0, 0},
      {"sand sound, batteries off", 0, 0, 0, 1, 0, 0, 0, 0.5},
      {"all three", 2, 1, 1, 0, 1, 0, 0, 1.5},
      {"notch up", 0, 0, 0, 0, 0, 1, 0, 2},
      {"field step, batteries on", 0, 0, 0, 0, 1, 0, 1, 1},
      {"field step, batteries off", 0, 0, 0, 0, 0, 0, 1, 0},
  };
  for (const auto& k : casi) {
    // Both states are cleared because the users are spread over them: the field step belongs to
    // stato_e444r. The horn command lies in stato_suoni, which is not reset, and is rewritten in
    // each case.
    stato_mezzo.reset();
    stato_e444r.reset();
    locomotiva();
    serbatoi_a(8);
    StatoMezzo& m = stato_mezzo;
    stato_suoni.comando_tromba = k.tromba;
    m.comando_fischio = k.fischio;
    m.comando_sabbiere = k.sabbiere;
    m.suono_sabbia_attivo = k.suono_sabbia;
    m.interruttore_batterie = k.batterie;
    m.posizione_combinatore = 10;
    // A notch up is seen as a difference from the previous position: 9 to 10 here. With 0 in the
    // table the two are equal and no air is used.
    m.posizione_combinatore_precedente = 10 - k.combinatore_sale;
    stato_e444r.passo_indebolimento = k.indebolimento;
    const double aria = m.aria_serbatoi_principali;
    e444r::calcola_serbatoi_principali();
    EXPECT_NEAR(aria - m.aria_serbatoi_principali, k.consumo, 1e-9) << k.nome;
  }
}

TEST(SerbatoiPrincipali, EmptyReservoirsReadZeroBar) {
  locomotiva();
  serbatoi_a(0);
  // Far below the 570 that means 0 bar. At the whistle's 0.5 a frame it lasts two frames, and the
  // remaining eight must push neither the air nor the pressure below 0.
  stato_mezzo.aria_serbatoi_principali = 1;
  stato_mezzo.comando_fischio = 1;
  ripeti(10, e444r::calcola_serbatoi_principali);
  EXPECT_EQ(stato_mezzo.aria_serbatoi_principali, 0.0);
  EXPECT_EQ(stato_corsa.pressione_serbatoi_principali, 0.0);
}

// --------------------------------------------------------------------------- battery

TEST(Batterie, ConverterRaisesTheVoltageAt20VoltsASecondAndChargesOnlyWithTheBipolarSwitch) {
  for (int bipolare : {0, 1}) {
    stato_mezzo.reset();
    stato_e444r.reset();
    // The battery voltage is kept in stato_suoni, so neither reset above clears it for the second
    // pass.
    stato_suoni.tensione_batterie = 0;
    locomotiva();
    stato_corsa.stadio_servizi_ausiliari = 2;
    stato_e444r.interruttore_bipolare = bipolare;
    ripeti(10, e444r::calcola_batterie);
    EXPECT_NEAR(stato_suoni.tensione_batterie, 20, 1e-9);
    // Another 2 V a frame would make 40 V, but the converter's voltage stops at 27.
    ripeti(10, e444r::calcola_batterie);
    EXPECT_DOUBLE_EQ(stato_suoni.tensione_batterie, 27);
    EXPECT_DOUBLE_EQ(stato_mezzo.tensione_circuito_batterie, 27);
    EXPECT_EQ(stato_mezzo.ventilatori_in_moto, 1);
    // The 20 calls are 2 s at 50 A, which adds 2 x 50 / 3.6 / 70, about 0.4 percent. With the
    // bipolar switch open the voltage rises just the same but the charge stays at 70.
    EXPECT_NEAR(stato_mezzo.carica_batterie, 70 + (bipolare ? 2.0 * 50 / 3.6 / 70 : 0), 1e-9);
  }
}

TEST(Batterie, LoadsOfTheBatteryAlone) {
  // Each figure contains the 4 A of the base load: the first-raise compressor adds 30, the breaker
  // coil 3, the four switches 1 each, the headlights 6 together and the cab signal 2. Notches 45
  // and 70 add 20, notch 46 only 0.8.
  const struct {
    const char* nome;
    void (*accendi)();
    double ampere;
  } casi[] = {
      {"base", [] {}, 4},
      {"first-raise compressor", [] { stato_mezzo.interruttore_primo_alzamento = 1; }, 34},
      {"breaker coil", [] { stato_mezzo.comando_chiusura_ir = 1; }, 7},
      {"breaker closed, batteries off", [] { stato_corsa.ir_chiuso = 1, stato_mezzo.interruttore_batterie = 0; }, 4},
      {"GS, T1, T2, REC", [] { stato_mezzo.interruttore_gs = stato_mezzo.interruttore_t1 = stato_mezzo.interruttore_t2 = stato_mezzo.comando_rec = 1; }, 8},
      {"low and high headlights", [] { stato_mezzo.interruttore_fari_bassi = stato_mezzo.interruttore_fari_alti = 1; }, 10},
      {"cab-signal equipment", [] { stato_linea.alimentazione_rs = 1; }, 6},
      {"notch 45", [] { stato_mezzo.posizione_combinatore = 45; }, 24},
      {"notch 46", [] { stato_mezzo.posizione_combinatore = 46; }, 4.8},
      {"notch 70", [] { stato_mezzo.posizione_combinatore = 70; }, 24},
  };
  for (const auto& k : casi) {
    stato_mezzo.reset();
    stato_e444r.reset();
    // The breaker and the cab-signal supply lie outside the two states just reset, so without
    // these lines one case's load would be carried into the next.
    stato_corsa.ir_chiuso = 0;
    stato_linea.alimentazione_rs = 0;
    locomotiva();
    stato_e444r.interruttore_bipolare = 1;
    stato_mezzo.interruttore_batterie = 1;
    stato_mezzo.interruttore_cc = 1;
    stato_suoni.tensione_batterie = 25;
    // Runs after the common setup so that a case can override it, as the one with the batteries
    // off does.
    k.accendi();
    e444r::calcola_batterie();
    EXPECT_NEAR(stato_e444r.corrente_carichi, k.ampere, 1e-9) << k.nome;
    // The bracket is the battery's voltage at its charge, 20 V plus 5 V x 70 / 100 = 23.5 V. The
    // base load of 4 A therefore takes about 0.0016 percent in one frame.
    EXPECT_NEAR(stato_mezzo.carica_batterie,
                70 - 0.1 * (70.0 / 100 * 5 + 20) * k.ampere / 24 / 3.6 / 70, 1e-9)
        << k.nome;
  }
}

TEST(Batterie, ContactorClosesAbove18VoltsAndOpensBelow16) {
  locomotiva(0.05);
  StatoMezzo& m = stato_mezzo;
  stato_corsa.stadio_servizi_ausiliari = 2;
  stato_e444r.interruttore_bipolare = 1;
  m.interruttore_cc = 1;
  m.posizione_combinatore = 12;
  // A recognisable old value, so that the -1 expected below proves it was overwritten when the
  // contactor closed.
  stato_e444r.passo_indebolimento_precedente = 3;
  // At 0.05 s a step the voltage gains 1 V a call. After 18 calls it is exactly 18 V, which is not
  // yet above the limit; the 19th call closes the contactor.
  ripeti(18, e444r::calcola_batterie);
  EXPECT_DOUBLE_EQ(stato_suoni.tensione_batterie, 18);
  EXPECT_EQ(m.interruttore_batterie, 0);
  e444r::calcola_batterie();
  EXPECT_EQ(m.interruttore_batterie, 1);
  // The previous state lags by one call, so the frame that closes the contactor can be told from
  // the ones after it. The next call brings the two level.
  EXPECT_EQ(m.interruttore_batterie_precedente, 0);
  EXPECT_EQ(m.posizione_combinatore_precedente, 11);  // the notch indicator redraws
  EXPECT_EQ(stato_e444r.passo_indebolimento_precedente, -1);
  EXPECT_EQ(stato_e444r.codice_display_disegnato, -1);
  e444r::calcola_batterie();
  EXPECT_EQ(m.interruttore_batterie_precedente, 1);

  // CC off opens it at once, whatever the voltage.
  m.interruttore_cc = 0;
  e444r::calcola_batterie();
  EXPECT_EQ(m.interruttore_batterie, 0);
}

TEST(Batterie, ABatterySettlingBetween16And18VoltsStaysOffOnceOpened) {
  locomotiva();
  StatoMezzo& m = stato_mezzo;
  m.carica_batterie = 10;  // 20.5 V behind 0.247 ohm; 24 A of load settles at about 16.4 V
  m.posizione_combinatore = 45;
  stato_e444r.interruttore_bipolare = 1;
  m.interruttore_cc = 1;
  m.interruttore_batterie = 1;
  stato_suoni.tensione_batterie = 20;
  // Five seconds let the voltage settle inside the band. It stays above 16 V, so a contactor that
  // was closed remains closed.
  ripeti(50, e444r::calcola_batterie);
  EXPECT_GT(stato_suoni.tensione_batterie, 16);
  EXPECT_LT(stato_suoni.tensione_batterie, 18);
  EXPECT_EQ(m.interruttore_batterie, 1);
  // One frame without CC opens the contactor. The same battery then cannot close it again, because
  // that takes more than 18 V: the outcome in the band depends on where it came from.
  m.interruttore_cc = 0;
  e444r::calcola_batterie();
  m.interruttore_cc = 1;
  ripeti(50, e444r::calcola_batterie);
  EXPECT_EQ(m.interruttore_batterie, 0);
}

TEST(Batterie, BelowOnePercentTheVoltageCollapsesAndTheContactorOpens) {
  locomotiva();
  StatoMezzo& m = stato_mezzo;
  // By the usual rule 0.5 percent would still give 20 + 0.005 x 5, about 20 V, enough to hold the
  // contactor. Only the collapse below 1 percent brings it under 16 V.
  m.carica_batterie = 0.5;
  stato_e444r.interruttore_bipolare = 1;
  m.interruttore_cc = 1;
  m.interruttore_batterie = 1;
  stato_suoni.tensione_batterie = 24;
  m.tensione_batterie_disegnata = 24;
  ripeti(20, e444r::calcola_batterie);
  EXPECT_LT(stato_suoni.tensione_batterie, 11);
  EXPECT_EQ(m.interruttore_batterie, 0);

  // Isolated: the voltage goes to 0 and the voltmeter is asked to redraw there.
  stato_e444r.interruttore_bipolare = 0;
  ripeti(20, e444r::calcola_batterie);
  EXPECT_EQ(stato_suoni.tensione_batterie, 0.0);
  EXPECT_EQ(m.tensione_circuito_batterie, 0.0);
  // The drawn value is set to differ from the real 0 V, which is what makes the needle's last move
  // to zero appear.
  EXPECT_EQ(m.tensione_batterie_disegnata, 1.0);
  EXPECT_EQ(m.corrente_batterie, 0.0);
}

TEST(Batterie, AmmeterMovesAt40AmperesASecondAndHeadlightsFollowTheVoltage) {
  locomotiva();
  StatoMezzo& m = stato_mezzo;
  m.carica_batterie = 100;
  stato_corsa.stadio_servizi_ausiliari = 2;
  stato_e444r.interruttore_bipolare = 1;
  stato_suoni.tensione_batterie = 24;
  m.interruttore_fari_alti = 1;
  e444r::calcola_batterie();
  EXPECT_NEAR(m.corrente_batterie, 4, 1e-12);  // towards 0 / 2 + 8 - 0 / 10 = 8 A
  // The lights use the voltage already raised in this call: 24 V plus 20 V a second x 0.1 s is 26
  // V.
  EXPECT_NEAR(m.luce_fari, 0.8 * 26 / 24, 1e-12);
  e444r::calcola_batterie();
  // The second step of 4 A reaches the target of 8 A, and the third call shows that the needle
  // stops there.
  EXPECT_NEAR(m.corrente_batterie, 8, 1e-12);
  e444r::calcola_batterie();
  EXPECT_NEAR(m.corrente_batterie, 8, 1e-12);
}

// --------------------------------------------------------------------------- pantograph reservoir

TEST(CompressorePantografo, MainReservoirsRefillItUpToSixBarInOneFrame) {
  // The feed lifts the reservoir to the main pressure or to 6 bar, whichever is lower, and only
  // when the main pressure is higher. Main reservoirs at 5 bar give 5 + 1 = 6.0 of air, at 8 bar 6
  // + 1 = 7.0. The leak is still reckoned on the 3 bar before the feed.
  const struct {
    double serbatoio, principali, aria_dopo;
  } casi[] = {
      {3, 5, 6.0 - 0.1 * 3 * 0.002},
      {3, 8, 7.0 - 0.1 * 3 * 0.002},
      {5, 4, 6.0 - 0.1 * 5 * 0.002},       // main reservoirs lower: no feed
      {6.2, 8, 7.2 - 0.1 * 6.2 * 0.002},   // above 6 bar: no feed
  };
  for (const auto& k : casi) {
    stato_mezzo.reset();
    locomotiva();
    stato_mezzo.aria_serbatoio_pantografo = k.serbatoio + 1;
    stato_corsa.pressione_serbatoi_principali = k.principali;
    e444r::calcola_compressore_pa();
    EXPECT_NEAR(stato_mezzo.aria_serbatoio_pantografo, k.aria_dopo, 1e-12) << k.serbatoio;
    // The pressure is that of the start of the call: after a refill from 3 bar it still reads 3,
    // although the air has already risen.
    EXPECT_NEAR(stato_mezzo.pressione_serbatoio_pantografo, k.serbatoio, 1e-12);
  }
}

TEST(CompressorePantografo, ReliefValveAbove6_5Bar) {
  for (int interruttore : {0, 1}) {
    stato_mezzo.reset();
    stato_e444r.reset();
    stato_corsa.penalita_conduzione = 0;
    locomotiva();
    // 7.6 of air in a volume of 1 is 6.6 bar, just over the limit. The valve brings it to 6.45
    // bar, a little under the 6.5 that opened it, for a single charge of 0.25 points.
    stato_mezzo.aria_serbatoio_pantografo = 7.6;
    stato_mezzo.interruttore_primo_alzamento = interruttore;
    e444r::calcola_compressore_pa();
    EXPECT_DOUBLE_EQ(stato_mezzo.pressione_serbatoio_pantografo, 6.45);
    EXPECT_DOUBLE_EQ(stato_mezzo.aria_serbatoio_pantografo, 7.45);
    EXPECT_DOUBLE_EQ(stato_corsa.penalita_conduzione, 0.25);
    EXPECT_EQ(stato_suoni.compressore_ausiliario_in_moto, interruttore ? 2 : 0);
  }
}

TEST(CompressorePantografo, AuxiliaryCompressorRunsOnTheBatteryCircuits) {
  // The battery itself stands at 24 V in both cases; only the voltage of its circuit differs. At
  // 10 V there the compressor does not run, at 24 V it adds about 0.131 of air in the frame.
  const struct {
    double circuito, aria_dopo;
    int in_moto;
  } casi[] = {{10, 1.0, 0}, {24, 1.0 + 0.1 * 1.5 / 1.3 * (2.0 / 15 + 1), 1}};
  for (const auto& k : casi) {
    stato_mezzo.reset();
    locomotiva();
    stato_mezzo.interruttore_primo_alzamento = 1;
    stato_mezzo.tensione_circuito_batterie = k.circuito;
    stato_suoni.tensione_batterie = 24;
    e444r::calcola_compressore_pa();
    EXPECT_EQ(stato_suoni.compressore_ausiliario_in_moto, k.in_moto);
    // The leak takes the pressure the reservoir stood at after the compressor.
    const double fuga = 0.1 * (k.aria_dopo - 1) * 0.002;
    EXPECT_NEAR(stato_mezzo.aria_serbatoio_pantografo, k.aria_dopo - fuga, 1e-12);
  }
}

TEST(CompressorePantografo, CylindersFillFromTheReservoirAndGiveAirBackWhenItIsLower) {
  locomotiva();
  StatoMezzo& m = stato_mezzo;
  m.interruttore_batterie = 1;
  m.interruttore_t1 = 1;
  m.aria_serbatoio_pantografo = 4;           // 3 bar
  // 1.2 of air in 0.2 of volume is 5 bar, 2 above the reservoir, so the fill rate works backwards:
  // 0.1 x 2 x 0.3 = 0.06 returns to it.
  m.cilindro_pantografo1.aria = 0.2 * 6;      // 5 bar, held: gives 0.06 back
  m.cilindro_pantografo2.aria = 1.0 * 3;      // 2 bar, not held: exhausts
  m.comando_chiusura_ir = 1;                  // breaker open: fills from 0 bar
  e444r::calcola_compressore_pa();
  const double leak = 0.1 * 3 * 0.002;
  EXPECT_NEAR(m.cilindro_pantografo1.aria, 1.2 - 0.06 - 0.1 * 5 * 0.005, 1e-12);
  EXPECT_NEAR(m.cilindro_pantografo2.aria, 3 - 0.1 * 2 * 0.6 - 0.1 * 2 * 0.01, 1e-12);
  EXPECT_NEAR(m.cilindro_ir.aria, 0.05 + 0.1 * 3 * 0.5, 1e-12);
  // Only the 0.06 given back and the 0.15 taken by the breaker's cylinder pass through the
  // reservoir. What cylinder 2 exhausts is lost. All the flows use the 3 bar from the start of the
  // frame.
  EXPECT_NEAR(m.aria_serbatoio_pantografo, 4 - leak + 0.06 - 0.15, 1e-12);

  // A cylinder never goes below 0 bar.
  m.interruttore_t1 = 0;
  // Exhaust and leak take about 30 percent of the remaining pressure in each frame, so after 200
  // frames the air has come down to the cylinder's volume, which is 0 bar.
  ripeti(200, e444r::calcola_compressore_pa);
  EXPECT_DOUBLE_EQ(m.cilindro_pantografo1.aria, 0.2);
}

// --------------------------------------------------------------------------- load

TEST(CapacitaBatterie, AScenarioWithNoBatteryCapacityIsRefusedAtLoad) {
  halvico_test::TempFolder cartella;
  // The program folder is global to the test program, so it is kept here and put back at the end,
  // before the temporary folder goes away.
  const std::string programma = platform::program_folder();
  platform::set_program_folder(cartella.path());
  // 1 is the smallest capacity that loads, so the refusal applies to 0 alone.
  for (int capacita : {0, 1, 70}) {
    // Cleared before each load so that a capacity left by an earlier pass cannot be mistaken for
    // one just read.
    stato_linea.reset();
    record_scenario s = halvico_test::scenario_prova("Linea", "S1", 0);
    s.stato_iniziale.capacita_batterie = static_cast<uint8_t>(capacita);
    // The file name has to be made of the same two names that are passed to leggi_file_scenario,
    // joined by an underscore.
    cartella.write("scenari/Linea_S1.si3", codifica_scenario(s));
    EXPECT_EQ(leggi_file_scenario("Linea", "S1"), capacita > 0 ? 0 : errore_file_scenario) << capacita;
    EXPECT_EQ(stato_linea.scenario.stato_iniziale.capacita_batterie, capacita > 0 ? capacita : 0);
  }
  platform::set_program_folder(programma);
}

}  // namespace
