// The cut of the train at the terminus and the coupling's too-fast touch, with the hidden form's
// timers driven by a scripted tick count and a scripted wall clock.
#include <gtest/gtest.h>

#include <string>

#include "line/oggetti_scenario.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "shell/crea_controlli.h"
#include "support/linea_memoria.h"
#include "support/scripted_boxes.h"
#include "vehicles/stato_mezzo.h"

namespace {

class Taglio : public ::testing::Test {
 protected:
  void SetUp() override {
    crea_controlli();
    carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
    halvico_test::linea_vuota(10000);
    platform::set_tick_source([this] { return tick; });
    platform::set_time_of_day_source([this] { return ora; });
    halvico_test::treno_a(5000);
  }
  void TearDown() override {
    ferma_timer_aggancio_taglio();
    platform::set_tick_source(nullptr);
    platform::set_time_of_day_source(nullptr);
  }
  // `secondi` of frames of 100 ms: the cut handler, then the due timers.
  void per(double secondi) {
    for (int i = 0; i < static_cast<int>(secondi * 10 + 0.5); ++i) {
      tick += 100;
      ora += 0.1;
      ogg_taglio();
      platform::run_due_timers();
    }
  }
  uint32_t tick = 1000;
  double ora = 36000;
};

TEST_F(Taglio, TheCutGoesThroughItsPhasesToTheEndOfTheScenario) {
  StatoLinea& l = stato_linea;
  l.fase_taglio = 1;
  per(39.9);
  EXPECT_EQ(l.fase_taglio, 1);
  per(0.2);
  EXPECT_EQ(l.fase_taglio, 2);
  // 30 s standing with REC off; a moment with REC on starts them again.
  per(20);
  stato_mezzo.comando_rec = 1;
  per(0.1);
  stato_mezzo.comando_rec = 0;
  per(29.8);
  EXPECT_EQ(l.fase_taglio, 2);
  per(0.3);
  EXPECT_EQ(l.fase_taglio, 3);
  EXPECT_EQ(l.posizione_taglio, 5000);
  // The push: 0.2 m into the buffers (150,000 N) for 20 s, eased to 0.1 m, then 30 s held.
  stato_corsa.posizione_treno = 4999.8;
  per(20);
  stato_corsa.posizione_treno = 4999.9;
  per(1);
  EXPECT_NEAR(stato_paesaggio.forza_aggancio, 75000, 1);
  stato_corsa.posizione_treno = 4999.5;  // beyond what the buffers give: held at 0.35 m
  per(29.9);
  EXPECT_EQ(stato_corsa.posizione_treno, 5000 - 0.35);
  EXPECT_EQ(l.fase_taglio, 3);
  per(0.2);
  EXPECT_EQ(l.fase_taglio, 4);
  // Standing still for 15 s of wall clock; moving holds the end off to 7 s after it stops.
  stato_corsa.velocita_treno = 0.5;
  per(10);
  stato_corsa.velocita_treno = 0;
  per(6.9);
  EXPECT_EQ(stato_corsa.tempo_fine_scenario, 0);
  per(0.2);
  EXPECT_EQ(stato_corsa.tempo_fine_scenario, 1.0);
}

TEST_F(Taglio, TimersWaitWhileTheRunIsPaused) {
  stato_linea.fase_taglio = 1;
  stato_corsa.pausa = -1;
  per(60);
  EXPECT_EQ(stato_linea.fase_taglio, 1);
  // It fired at 40 s and did nothing; it fires again at 80 s.
  stato_corsa.pausa = 0;
  per(19.9);
  EXPECT_EQ(stato_linea.fase_taglio, 1);
  per(0.3);
  EXPECT_EQ(stato_linea.fase_taglio, 2);
  // With a stabling exercise to follow, the end of the cut leads into it.
  stato_linea.scenario.stato_iniziale.parametri[2] = 1;
  stato_linea.fase_taglio = 4;
  stato_linea.posizione_taglio = 5000;
  stato_linea.ora_reale_taglio = ora;
  per(15.1);
  EXPECT_EQ(stato_linea.manovra_conclusa, 1);
  EXPECT_EQ(stato_corsa.tempo_fine_scenario, 0);
}

TEST_F(Taglio, ATouchTooFastEndsTheRunThreeSecondsLater) {
  halvico_test::ScriptedBoxes scatole;
  scatole.answer(platform::kBoxYes);
  controlli_form2().Timer_aggancio_errore.set_enabled(true);
  stato_corsa.velocita_treno = 0;  // the train has stopped since
  per(2.9);
  EXPECT_TRUE(scatole.shown().empty());
  per(0.2);
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text.rfind(testo(420), 0), 0u);
}

}  // namespace
