// The E.444R's speed supervision against the cab-signal code: the permitted speed after better and
// worse codes, the alarm and the wait for the re-arm.
#include <gtest/gtest.h>

#include "line/codici_rs.h"
#include "line/stato_linea.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/linea_memoria.h"

namespace {

// Multiplying by this turns km/h into the m/s that the supervision works in: 110 km/h becomes
// 30.56.
constexpr double kmh = 1 / 3.6;

// Ceilings of a train with a braked-weight percentage of 130: 250, 225, 175 and 110 km/h. Frames
// of 0.1 s, the repeater powered.
class ControlloVelocitaRs : public ::testing::Test {
 protected:
  // The line is emptied first and the values are written after it, so the reset cannot undo them.
  // The ceiling of code 180 lives in stato_linea, the other three in stato_corsa.
  void SetUp() override {
    halvico_test::linea_vuota(0);
    stato_corsa.tetto_velocita_290 = 250 * kmh;
    stato_corsa.tetto_velocita_280 = 225 * kmh;
    stato_corsa.tetto_velocita_270 = 175 * kmh;
    stato_linea.tetto_velocita_180 = 110 * kmh;
    stato_linea.alimentazione_rs = 1;
    stato_corsa.passo_tempo = 0.1;
    stato_corsa.velocita_treno = 0;
    stato_corsa.posizione_treno = 0;
  }
  // The state is global, so what SetUp wrote goes back to 0 here and the brake timer is switched
  // off, or the next test would inherit them.
  void TearDown() override {
    controlli_form2().Timer_ritardo_ac_frenatura.set_enabled(false);
    halvico_test::linea_vuota(0);
    stato_corsa.tetto_velocita_290 = stato_corsa.tetto_velocita_280 = stato_corsa.tetto_velocita_270 = 0;
    stato_corsa.passo_tempo = 0;
    stato_corsa.velocita_treno = 0;
    stato_corsa.posizione_treno = 0;
  }

  // The code in force, already followed by the permitted speed.
  static void codice(int32_t c, double consentita) {
    // With both codes equal there is no change pending, so a test starts from a settled state.
    stato_linea.codice_rs = stato_linea.codice_rs_controllo = c;
    stato_linea.velocita_consentita_rs = consentita;
  }
  // The shown code changes from the followed one to `nuovo` here.
  static void cambio(int32_t nuovo) {
    // codice_rs_controllo keeps the old code; the difference between the two is what marks a
    // change in progress. The position stored here is the origin of the 1200 m fall, so
    // posizione_treno must be set before this call.
    stato_linea.codice_rs = nuovo;
    stato_linea.posizione_treno_cambio_codice_rs = stato_corsa.posizione_treno;
  }
};

// The alarm goes from 0 to 1 above the ceiling, to 2 with the lamp lit once the speed is back
// below it, and to 0 only through p_riarmo_freno().
TEST_F(ControlloVelocitaRs, Above180sCeilingUnderCode180TheAlarmWaitsForTheReArm) {
  StatoLinea& l = stato_linea;
  const double t180 = l.tetto_velocita_180;
  codice(180, t180);
  stato_corsa.velocita_treno = t180;
  mt_controllo_velocita_rs();
  EXPECT_EQ(l.intervento_velocita_rs, 0) << "at the ceiling";
  // One hundredth of a m/s is enough, because the comparison has no margin.
  stato_corsa.velocita_treno = t180 + 0.01;
  mt_controllo_velocita_rs();
  EXPECT_EQ(l.intervento_velocita_rs, 1);
  EXPECT_EQ(l.spia_rs_riarmo_freno, 0);
  EXPECT_DOUBLE_EQ(l.velocita_consentita_rs, t180);
  stato_corsa.velocita_treno = t180 - 1;
  mt_controllo_velocita_rs();
  EXPECT_EQ(l.intervento_velocita_rs, 2);
  EXPECT_EQ(l.spia_rs_riarmo_freno, 1);
  mt_controllo_velocita_rs();
  EXPECT_EQ(l.intervento_velocita_rs, 2) << "until the driver re-arms";
  p_riarmo_freno();
  EXPECT_EQ(l.intervento_velocita_rs, 0);
  EXPECT_EQ(l.spia_rs_riarmo_freno, 0);
}

// Each 0.1 s frame adds 0.5 m/s, so ten frames add 5. The followed code stays at 180 until the
// permitted speed has reached the new ceiling.
TEST_F(ControlloVelocitaRs, AfterABetterCodeThePermittedSpeedRisesFivePerSecondToTheNewCeiling) {
  StatoLinea& l = stato_linea;
  const double t180 = l.tetto_velocita_180, t290 = stato_corsa.tetto_velocita_290;
  codice(180, t180);
  cambio(290);
  for (int i = 0; i < 10; ++i) mt_controllo_velocita_rs();
  EXPECT_NEAR(l.velocita_consentita_rs, t180 + 5, 1e-9);
  EXPECT_EQ(l.codice_rs_controllo, 180);
  int frame = 10;
  // The bound of 1000 frames keeps the loop from hanging if the code never changes. The rise of
  // 38.89 m/s needs about 78 frames, or 7.8 s.
  while (l.codice_rs_controllo == 180 && frame < 1000) {
    EXPECT_LE(l.velocita_consentita_rs, t290);
    mt_controllo_velocita_rs();
    ++frame;
  }
  EXPECT_EQ(l.codice_rs_controllo, 290);
  // The comparison is exact because the last step is cut to the ceiling and does not overshoot it.
  EXPECT_EQ(l.velocita_consentita_rs, t290);
  // (250 - 110) km/h at 5 m/s per second.
  EXPECT_NEAR(frame * 0.1, (t290 - t180) / 5, 0.1 + 1e-9);
  EXPECT_EQ(l.intervento_velocita_rs, 0);
}

// After one frame the permitted speed is only T180 + 0.5, yet T180 + 20 raises no alarm: during a
// rise the train is measured against the new ceiling.
TEST_F(ControlloVelocitaRs, WhileRisingOnlyASpeedAboveTheNewCeilingRaisesTheAlarm) {
  const double t180 = stato_linea.tetto_velocita_180, t290 = stato_corsa.tetto_velocita_290;
  struct Caso {
    double velocita;
    int32_t intervento;
  };
  for (const Caso& k : {Caso{t180 + 20, 0}, Caso{t290, 0}, Caso{t290 + 0.1, 1}}) {
    SCOPED_TRACE(k.velocita);
    // The third case leaves the alarm at 1, so each case starts by clearing it.
    stato_linea.intervento_velocita_rs = 0;
    codice(180, t180);
    cambio(290);
    stato_corsa.velocita_treno = k.velocita;
    mt_controllo_velocita_rs();
    EXPECT_EQ(stato_linea.intervento_velocita_rs, k.intervento);
  }
}

// The permitted speed is T180 + 60 - distance / 20, held between T180 and the old ceiling. At 600
// m that is T180 + 30. With T290 at 250 km/h the cap holds for about the first 422 m; the cases
// with T180 + 80 lift it to show the start at T180 + 60.
TEST_F(ControlloVelocitaRs, AfterAWorseCodeThePermittedSpeedFallsOver1200Metres) {
  StatoLinea& l = stato_linea;
  struct Caso {
    double tetto_290;
    double distanza;  // m after the change
    double consentita;
    // The old code is still followed at exactly 1200 m and is replaced only beyond it.
    int32_t controllo;
  };
  const double t180 = l.tetto_velocita_180, t290 = stato_corsa.tetto_velocita_290;
  const Caso casi[] = {
      {t290, 0, t290, 290},          // T180 + 60 m/s lies above T290
      {t290, 600, t180 + 30, 290},   {t290, 900, t180 + 15, 290}, {t290, 1200, t180, 290},
      {t290, 1201, t180, 180},       {t290, 3000, t180, 180},
      {t180 + 80, 0, t180 + 60, 290}, {t180 + 80, 600, t180 + 30, 290},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(testing::Message() << k.tetto_290 << " at " << k.distanza << " m");
    stato_corsa.tetto_velocita_290 = k.tetto_290;
    // Set before cambio(), which records it as the place of the change; the train is moved on
    // afterwards.
    stato_corsa.posizione_treno = 10000;
    codice(290, k.tetto_290);
    cambio(180);
    stato_corsa.posizione_treno = 10000 + k.distanza;
    mt_controllo_velocita_rs();
    EXPECT_NEAR(l.velocita_consentita_rs, k.consentita, 1e-9);
    EXPECT_EQ(l.codice_rs_controllo, k.controllo);
    EXPECT_EQ(l.intervento_velocita_rs, 0);
  }
}

// At 600 m the permitted speed is T180 + 30, so 31 over T180 is too fast and 29 over brings the
// wait for the re-arm, although both are above the final ceiling.
TEST_F(ControlloVelocitaRs, WhileFallingASpeedAboveThePermittedOneRaisesTheAlarm) {
  StatoLinea& l = stato_linea;
  const double t180 = l.tetto_velocita_180;
  stato_corsa.posizione_treno = 10000;
  codice(290, stato_corsa.tetto_velocita_290);
  cambio(180);
  stato_corsa.posizione_treno = 10600;
  stato_corsa.velocita_treno = t180 + 31;
  mt_controllo_velocita_rs();
  EXPECT_EQ(l.intervento_velocita_rs, 1);
  stato_corsa.velocita_treno = t180 + 29;
  mt_controllo_velocita_rs();
  EXPECT_EQ(l.intervento_velocita_rs, 2);
  EXPECT_EQ(l.spia_rs_riarmo_freno, 1);
}

// Clearing the ceiling of code 290 alone is enough: the permitted speed drops from 30 to 0 in one
// call, even for code 180, whose own ceiling is set.
TEST_F(ControlloVelocitaRs, WithTheCeilingsNotSetThePermittedSpeedStaysZero) {
  StatoLinea& l = stato_linea;
  stato_corsa.tetto_velocita_290 = 0;
  for (int32_t c : {290, 180, 75}) {
    SCOPED_TRACE(c);
    // The followed code is chosen to differ from the new one, so every case is a real change.
    codice(c == 290 ? 180 : 290, 30);
    cambio(c);
    mt_controllo_velocita_rs();
    EXPECT_EQ(l.velocita_consentita_rs, 0);
  }
}

// The fall is by time, 0.5 m/s a frame, not by distance. From 10 m/s it takes 20 frames to reach 0
// within rounding, and the 21st sets exactly 0 and takes over code 75.
TEST_F(ControlloVelocitaRs, BelowCode180ThePermittedSpeedDecaysToZero) {
  StatoLinea& l = stato_linea;
  const double t180 = l.tetto_velocita_180;
  codice(180, 10);
  cambio(75);
  // The alarm is preset to show that 5 m/s, though below the permitted 9.5, does not release it
  // during the decay.
  l.intervento_velocita_rs = 1;
  stato_corsa.velocita_treno = 5;
  mt_controllo_velocita_rs();
  EXPECT_NEAR(l.velocita_consentita_rs, 9.5, 1e-9);
  EXPECT_EQ(l.intervento_velocita_rs, 1) << "no step to the re-arm before the speed reaches 0";
  for (int i = 0; i < 19; ++i) mt_controllo_velocita_rs();
  EXPECT_NEAR(l.velocita_consentita_rs, 0, 1e-9);
  EXPECT_EQ(l.codice_rs_controllo, 180);
  mt_controllo_velocita_rs();
  EXPECT_EQ(l.velocita_consentita_rs, 0);
  EXPECT_EQ(l.codice_rs_controllo, 75);
  // The train still runs at 5 m/s here: it is the permitted speed that had to reach 0, not the
  // train's.
  EXPECT_EQ(l.intervento_velocita_rs, 2);
  EXPECT_EQ(l.spia_rs_riarmo_freno, 1);
  // The ceiling of code 180 still raises the alarm.
  stato_corsa.velocita_treno = t180 + 0.01;
  mt_controllo_velocita_rs();
  EXPECT_EQ(l.intervento_velocita_rs, 1);
}

// The same excess of 10 m/s is kept throughout, so the silence comes from the power or from code
// -2 and not from the speed. Code 0 does raise the alarm.
TEST_F(ControlloVelocitaRs, WithTheRepeaterOffOrTheEquipmentOffThereIsNoAlarm) {
  StatoLinea& l = stato_linea;
  const double t180 = l.tetto_velocita_180;
  stato_corsa.velocita_treno = t180 + 10;
  codice(180, t180);
  l.alimentazione_rs = 0;
  mt_controllo_velocita_rs();
  EXPECT_EQ(l.intervento_velocita_rs, 0);
  l.alimentazione_rs = 1;
  codice(-2, 0);
  mt_controllo_velocita_rs();
  EXPECT_EQ(l.intervento_velocita_rs, 0);
  codice(0, 0);
  mt_controllo_velocita_rs();
  EXPECT_EQ(l.intervento_velocita_rs, 1);
}

}  // namespace
