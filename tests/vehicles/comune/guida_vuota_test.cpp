// The empty driving loop on the demo line: ten minutes of simulated time with a scripted clock and
// a train moved along the line; the world tick runs every frame and the current station follows
// the train.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "vehicles/comune/ciclo_guida_vuoto.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/corsa_dimostrativa.h"

namespace {

class GuidaVuota : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR)); }
  void TearDown() override {
    controlli_form1().v_tollerante.click();
    halvico_test::scarica_corsa_dimostrativa();
  }
};

TEST_F(GuidaVuota, TenMinutesAlongTheDemoLineGiveItsStationsInOrder) {
  platform::ManualClock orologio;
  stato_corsa.posizione_treno = 0;
  // The scripted driver keeps one speed whatever the line says: no speed supervision, no
  // passengers (so no overspeed penalties), and a permission to pass every signal (the train ahead
  // and the departure timetables hold some).
  controlli_form1().v_nessun_controllo.click();
  stato_convoglio.servizio_viaggiatori = 1;
  avvio_guida_vuoto();
  EXPECT_EQ(stato_corsa.posizione_treno, 515) << "the scenario's start, at the platform of Prato Centrale";

  const double inizio = stato_corsa.orologio;
  const double velocita = 18;  // m/s
  std::vector<int32_t> sequenza;
  int fotogrammi = 0;
  while (stato_corsa.orologio - inizio < 600) {
    orologio.advance_ms(40);
    stato_linea.consenso_supero_segnale = 1;
    // It runs through the stations without stopping: every departure counts as dwelled.
    stato_linea.partenza_senza_sosta = 1;
    fotogramma_guida_vuoto();
    ++fotogrammi;
    // The vehicle's motion step, standing for a driven train.
    stato_corsa.velocita_treno = velocita;
    stato_corsa.posizione_treno += velocita * stato_corsa.passo_tempo;
    if (sequenza.empty() || sequenza.back() != stato_corsa.stazione_corrente)
      sequenza.push_back(stato_corsa.stazione_corrente);
    ASSERT_NE(stato_corsa.fine_ciclo_guida, 1) << "the run ended at " << stato_corsa.posizione_treno;
  }
  EXPECT_EQ(fotogrammi, 15000);
  EXPECT_NEAR(stato_corsa.posizione_treno, 515 + 600 * velocita, 1.0);
  // Prato Centrale, plain line, Santa Lucia, plain line, La Briglia, plain line, Vaiano.
  EXPECT_EQ(sequenza, (std::vector<int32_t>{1, 0, 2, 0, 3, 0, 4}));
  EXPECT_EQ(stato_corsa.penalita_servizio, 0);
  EXPECT_EQ(stato_corsa.penalita_linea, 0);
}

TEST_F(GuidaVuota, AStandingTrainKeepsItsStationAndTheTickRunsEveryFrame) {
  platform::ManualClock orologio;
  stato_linea.scenario.stato_iniziale.posizione_iniziale = 4200;  // inside Santa Lucia
  avvio_guida_vuoto();
  const double inizio = stato_corsa.orologio;
  std::vector<int32_t> fasi;
  for (int i = 0; i < 300; ++i) {
    orologio.advance_ms(20);
    fotogramma_guida_vuoto();
    if (i < 4) fasi.push_back(stato_linea.fase_mt_treno);
  }
  EXPECT_EQ(stato_corsa.stazione_corrente, 2);
  // The world tick's round robin steps once a frame and the clock follows the tick count.
  EXPECT_EQ(fasi, (std::vector<int32_t>{1, 2, 0, 1}));
  EXPECT_NEAR(stato_corsa.orologio - inizio, 6.0, 1e-6);
  EXPECT_EQ(stato_corsa.posizione_treno, 4200);
  EXPECT_NEAR(stato_corsa.passo_tempo, 0.02, 1e-9);
}

TEST_F(GuidaVuota, PausedFramesServeDueTimersAndReturnWithAHandSteppedClock) {
  // While paused the frame blocks until an event or a timer; with the clock stepped by hand it
  // never blocks, and the timers still fire as the clock says.
  platform::ManualClock orologio;
  stato_corsa.posizione_treno = 700;
  avvio_guida_vuoto();
  stato_corsa.richiesta_pausa = -1;
  fotogramma_guida_vuoto();
  ASSERT_EQ(stato_corsa.pausa, -1);
  platform::Timer timer;
  int scatti = 0;
  timer.on_timer = [&] { ++scatti; };
  timer.set_interval(50);
  timer.set_enabled(true);
  const double orologio_corsa = stato_corsa.orologio;
  for (int i = 0; i < 10; ++i) {
    orologio.advance_ms(10);
    fotogramma_guida_vuoto();
  }
  EXPECT_EQ(scatti, 2);
  EXPECT_EQ(stato_corsa.pausa, -1);
  EXPECT_EQ(stato_corsa.orologio, orologio_corsa);  // the run's clock stands still
}

}  // namespace
