// The TAF's control movement, frame by frame at 40 ms on a tick count the test moves: the brake
// valve's return modes, the speed lever's detents with the set speed and their repeat, the keys that
// take it halfway or to zero, the monitor's pages, the spring-brake lamp, the reverser, and a lever
// dragged with no travel.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "platform/clock.h"
#include "sound/stato_suoni.h"
#include "vehicles/taf/taf.h"

namespace {

class ComandiTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_tick_source([this] { return tick_; });
    for (int n = 11; n <= ultimo_comando_tasti; ++n)
      aggiungi_tasto_comando(stato_corsa.tasti[static_cast<size_t>(n)], 0, static_cast<int16_t>(n));
    StatoTaf& t = stato_taf;
    stato_corsa.passo_tempo = 0.04;
    stato_corsa.pressione_serbatoi_principali = 8;
    stato_suoni.tensione_batterie = 24;
    stato_mezzo.soglia_batterie = 16;
    t.tempo_accensione_oltre = 100;
    t.leva_velocita = 0.712;
    t.scatto_leva_velocita = t.scatto_leva_velocita_precedente = 2;
    t.pagina_monitor = t.pagina_monitor_richiesta = t.pagina_monitor_richiesta_precedente = 1;
    passa(3.0);  // the moments of the last changes well behind
  }
  void TearDown() override { platform::set_tick_source(nullptr); }
  // Frames of 40 ms for `secondi`.
  void passa(double secondi) {
    for (int i = 0; i < static_cast<int>(secondi / 0.04 + 0.5); ++i) {
      tick_ += 40;
      taf::muovi_comandi();
    }
  }
  static void premi(int n) { taf::gestisci_input(evento_input::tasto_premuto, static_cast<int16_t>(n), 0, 0, 0); }
  static void rilascia(int n) { taf::gestisci_input(evento_input::tasto_rilasciato, static_cast<int16_t>(n), 0, 0, 0); }
  uint32_t tick_ = 100000;
};

TEST_F(ComandiTaf, TheBrakeValveReturnsToRunningPositionAsTheReturnModeSays) {
  struct {
    double ritorno, rilasciato, tenuto_s, atteso;
  } casi[] = {
      {0.2, 5.15, 0, 5.1},   {0.2, 5.25, 0, 5.25},  {0.26, 5.25, 0, 5.1}, {0, 5.3, 0, 5.3},
      {0.261, 5.3, 3, 5.3},  {0.261, 5.3, 1, 5.1},
  };
  for (const auto& c : casi) {
    stato_corsa.ritorno_freno_marcia = c.ritorno;
    stato_corsa.leva_freno_continuo = 5.0;
    stato_taf.tempo_posizione_riempimento = 0;
    passa(0.04);
    // The filling key pushes it up to the setting, and on for the time held there.
    premi(24);
    while (stato_corsa.leva_freno_continuo < c.rilasciato - 1e-9) passa(0.04);
    stato_taf.velocita_leva_freno_continuo = 0;
    stato_corsa.leva_freno_continuo = c.rilasciato;
    if (c.tenuto_s > 0) {
      stato_taf.velocita_leva_freno_continuo = 80;
      passa(c.tenuto_s);
    }
    rilascia(24);
    passa(1.0);
    EXPECT_NEAR(stato_corsa.leva_freno_continuo, c.atteso, 1e-9)
        << c.ritorno << " released at " << c.rilasciato << " held " << c.tenuto_s << " s";
  }
}

TEST_F(ComandiTaf, TheSpeedLeverStepsTheSetSpeedAtItsDetentsAndSpringsBack) {
  StatoTaf& t = stato_taf;
  t.velocita_impostata = 60;
  premi(65);
  passa(0.2);  // past 0.9: the plus detent
  EXPECT_EQ(t.scatto_leva_velocita, 3);
  EXPECT_EQ(t.velocita_impostata, 65);
  passa(1.8);
  EXPECT_EQ(t.velocita_impostata, 65);  // not yet 2 s in the detent
  passa(0.4);
  EXPECT_EQ(t.velocita_impostata, 70);
  passa(1.0);
  EXPECT_EQ(t.velocita_impostata, 75);
  rilascia(65);
  passa(0.2);
  EXPECT_DOUBLE_EQ(t.leva_velocita, 0.712);
  EXPECT_EQ(t.scatto_leva_velocita, 2);
  EXPECT_EQ(t.velocita_impostata, 75);

  // To zero: the set speed zeroed; the minus detent on the way back changes nothing; the next plus
  // adds 5 again.
  premi(66);
  passa(1.0);
  EXPECT_EQ(t.scatto_leva_velocita, 0);
  EXPECT_EQ(t.velocita_impostata, 0);
  rilascia(66);
  passa(0.5);
  EXPECT_EQ(t.scatto_leva_velocita, 2);
  EXPECT_EQ(t.velocita_impostata, 0);
  premi(65);
  passa(0.2);
  rilascia(65);
  passa(0.5);
  EXPECT_EQ(t.velocita_impostata, 5);

  // The halfway key stops at 0.4, in the minus detent, and holds there while held.
  premi(60);
  passa(1.0);
  EXPECT_NEAR(t.leva_velocita, 0.4, 1e-5);
  EXPECT_EQ(t.scatto_leva_velocita, 1);
  EXPECT_EQ(t.velocita_impostata, 0);
  rilascia(60);
  passa(0.5);
  EXPECT_DOUBLE_EQ(t.leva_velocita, 0.712);
}

TEST_F(ComandiTaf, AMonitorPageShowsAfterADarkSecondAndAHalfAndFallsBackAfter15s) {
  StatoTaf& t = stato_taf;
  premi(78);
  passa(1.48);
  EXPECT_EQ(t.pagina_monitor, 0);
  passa(0.08);
  EXPECT_EQ(t.pagina_monitor, 3);
  passa(13.5);
  EXPECT_EQ(t.pagina_monitor, 3);
  EXPECT_EQ(t.pagina_monitor_richiesta, 1);  // asked back 15 s after the request
  passa(0.04);
  EXPECT_EQ(t.pagina_monitor, 0);
  passa(1.6);
  EXPECT_EQ(t.pagina_monitor, 1);
  // A low battery darkens it and asks for the instruments.
  premi(77);
  passa(2);
  stato_suoni.tensione_batterie = 15;
  passa(0.04);
  EXPECT_EQ(t.pagina_monitor, 0);
  EXPECT_EQ(t.pagina_monitor_richiesta, 1);
}

TEST_F(ComandiTaf, TheSpringBrakeTakesFiveSecondsAndItsLampFollowsAndLightsOnLowAir) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  m.interruttore_batterie = 1;
  m.chiave_banco = 1;
  premi(46);
  passa(2.0);
  EXPECT_NEAR(m.volantino_freno_a_mano, 0.4, 1e-9);
  passa(3.2);
  EXPECT_DOUBLE_EQ(m.volantino_freno_a_mano, 1.0);
  EXPECT_EQ(t.rotazione_freno_a_mano, 0);
  EXPECT_EQ(t.spia_freno_a_molla_accesa, 1);
  premi(46);
  passa(30);
  EXPECT_DOUBLE_EQ(m.volantino_freno_a_mano, 0);
  EXPECT_EQ(t.spia_freno_a_molla_accesa, 0);
  stato_corsa.pressione_serbatoi_principali = 4.9;
  passa(0.04);
  EXPECT_EQ(t.spia_freno_a_molla_accesa, 1);
}

TEST_F(ComandiTaf, TheReverserRunsForwardInAFifthOfASecond) {
  stato_mezzo.leva_invertitore = 0.5;
  premi(21);
  passa(0.16);
  EXPECT_NEAR(stato_mezzo.leva_invertitore, 0.5 + 0.16 * 2.4, 1e-9);
  EXPECT_EQ(stato_mezzo.invertitore, 1);  // past 0.666
  passa(0.08);
  EXPECT_DOUBLE_EQ(stato_mezzo.leva_invertitore, 1.0);
  premi(22);
  passa(0.44);
  EXPECT_DOUBLE_EQ(stato_mezzo.leva_invertitore, 0.0);
  EXPECT_EQ(stato_mezzo.invertitore, -1);
}

TEST_F(ComandiTaf, LeversMoveAtTheirRatesToTheirStopsAndADragWithoutTravelStaysPut) {
  StatoTaf& t = stato_taf;
  premi(63);
  passa(1.0);
  EXPECT_NEAR(t.leva_coppia_manuale, 0.32, 1e-9);
  passa(3.0);
  EXPECT_DOUBLE_EQ(t.leva_coppia_manuale, 1.0);
  rilascia(63);
  premi(61);
  passa(1.0);
  EXPECT_DOUBLE_EQ(t.leva_coppia_automatica, 0);
  rilascia(61);
  // Dragged by the mouse with a travel the cab pictures never gave: it stays at its grab point.
  t.corsa_leva_coppia_manuale = 0;
  t.velocita_leva_coppia_manuale = 1.0;
  t.leva_coppia_manuale_obiettivo = 0.5;
  stato_corsa.mouse_y_pressione = 100;
  stato_corsa.mouse_y = 40;
  passa(0.04);
  EXPECT_DOUBLE_EQ(t.leva_coppia_manuale, 0.5);
  t.corsa_leva_coppia_manuale = 120;
  passa(0.04);
  EXPECT_DOUBLE_EQ(t.leva_coppia_manuale, 1.0);
}

}  // namespace
