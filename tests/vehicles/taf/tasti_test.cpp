// The TAF's keys through its input entry: each command of its key map pressed and released, the
// panel's push buttons only while the panel is shown, the door keys only with the batteries on and
// opening only a standing train, a desk switch during the start-up, a key bound to two commands and
// a hold of the mouse that a key leaves alone.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "sound/stato_suoni.h"
#include "vehicles/taf/taf.h"

namespace {

// Every command n of the key map bound to the key with code n, no shift; the batteries on, the
// other-controls panel shown.
class TastiTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = 11; n <= ultimo_comando_tasti; ++n)
      aggiungi_tasto_comando(stato_corsa.tasti[static_cast<size_t>(n)], 0, static_cast<int16_t>(n));
    stato_mezzo.interruttore_batterie = 1;
    controlli_form1().Picture_comandi.set_visible(true);
  }
  void TearDown() override { controlli_form1().Picture_comandi.set_visible(false); }
  static void premi(int n) { taf::gestisci_input(evento_input::tasto_premuto, static_cast<int16_t>(n), 0, 0, 0); }
  // A release comes with whatever shift state is held.
  static void rilascia(int n) { taf::gestisci_input(evento_input::tasto_rilasciato, static_cast<int16_t>(n), 4, 0, 0); }
};

// A command that sets a state: its value before, after the press and after the release.
struct CasoStato {
  int comando;
  int32_t* stato;
  int32_t prima, premuto, rilasciato;
};

TEST_F(TastiTaf, EachSwitchButtonAndMomentaryCommandOnPressAndRelease) {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  const CasoStato casi[] = {
      {11, &m.chiave_rs, 1, 0, 0},
      {12, &m.chiave_rs, 0, 1, 1},
      {13, &m.chiave_rs, 1, 2, 2},
      {13, &m.chiave_rs, 0, 0, 0},                      // only from position 1
      {17, &stato_suoni.comando_tromba, 0, 1, 0},
      {18, &m.comando_fischio, 0, 1, 0},
      {19, &m.comando_sabbiere, 0, 1, 0},
      {20, &t.comando_invertitore, 1, 0, 0},
      {21, &t.comando_invertitore, 0, 1, 1},
      {22, &t.comando_invertitore, 0, -1, -1},
      {34, &m.interruttore_t1, 0, 1, 1},
      {34, &m.interruttore_t1, 1, 0, 0},
      {35, &m.interruttore_t2, 0, 1, 1},
      {36, &m.interruttore_gs, 0, 1, 1},
      {37, &m.interruttore_cd, 1, 0, 0},
      {39, &m.comando_apertura_ir, 0, 1, 0},
      {40, &m.comando_chiusura_ir, 0, 1, 0},
      {41, &m.interruttore_fari_bassi, 0, 1, 1},
      {42, &m.interruttore_fari_alti, 1, 0, 0},
      {44, &t.taf_pulsante_pannello, 0, 1, 1},
      {45, &t.taf_pulsante_primo_alzamento, 0, 1, 0},
      {45, &t.interruttore_primo_alzamento, 0, 1, 1},  // the compressor's run asked
      {46, &t.taf_interruttore_freno_a_molla, 0, 1, 1},
      {49, &m.interruttore_cc, 1, 0, 0},
      {50, &t.taf_interruttore_test, 0, 1, 0},
      {72, &m.comando_chiusura_porte_sinistre, 0, 1, 0},
      {73, &m.comando_chiusura_porte_destre, 0, 1, 0},
      {74, &t.taf_pulsante_accensione, 0, 1, 0},
      {75, &t.taf_pulsante_spegnimento, 0, 1, 0},
      {76, &t.pagina_monitor_richiesta, 3, 1, 1},
      {77, &t.pagina_monitor_richiesta, 1, 2, 2},
      {78, &t.pagina_monitor_richiesta, 1, 3, 3},
  };
  for (const CasoStato& k : casi) {
    *k.stato = k.prima;
    premi(k.comando);
    EXPECT_EQ(*k.stato, k.premuto) << k.comando << " from " << k.prima;
    rilascia(k.comando);
    EXPECT_EQ(*k.stato, k.rilasciato) << k.comando << " from " << k.prima;
  }
}

// A command that moves a lever or handle: the rate and the target it sets on the press; the
// release stops it.
struct CasoLeva {
  int comando;
  double* velocita;
  double premuto;
  double* obiettivo;  // none for the independent brake
  double fine;
};

TEST_F(TastiTaf, EachLeverAndHandleRunsAtItsRateTowardsItsTargetWhileItsKeyIsHeld) {
  StatoTaf& t = stato_taf;
  const CasoLeva casi[] = {
      {23, &t.velocita_leva_freno_continuo, -80, &t.leva_freno_continuo_obiettivo, -1000000},
      {24, &t.velocita_leva_freno_continuo, 80, &t.leva_freno_continuo_obiettivo, 1000000},
      {25, &t.velocita_freno_moderabile, -80, nullptr, 0},
      {26, &t.velocita_freno_moderabile, 80, nullptr, 0},
      {63, &t.velocita_leva_coppia_manuale, 0.32, &t.leva_coppia_manuale_obiettivo, 1000000},
      {62, &t.velocita_leva_coppia_manuale, -0.32, &t.leva_coppia_manuale_obiettivo, -1000000},
      {64, &t.velocita_leva_coppia_automatica, 0.32, &t.leva_coppia_automatica_obiettivo, 1000000},
      {61, &t.velocita_leva_coppia_automatica, -0.32, &t.leva_coppia_automatica_obiettivo, -1000000},
      {65, &t.velocita_leva_velocita, 0.8, &t.leva_velocita_obiettivo, 1000000},
      {66, &t.velocita_leva_velocita, -0.8, &t.leva_velocita_obiettivo, -1000000},
      {60, &t.velocita_leva_velocita, -0.8, &t.leva_velocita_obiettivo, -123456},  // stops at 0.4
  };
  for (const CasoLeva& k : casi) {
    premi(k.comando);
    EXPECT_EQ(*k.velocita, k.premuto) << k.comando;
    if (k.obiettivo != nullptr) {
      EXPECT_EQ(*k.obiettivo, k.fine) << k.comando;
    }
    rilascia(k.comando);
    EXPECT_EQ(*k.velocita, 0) << k.comando;
  }
}

TEST_F(TastiTaf, WithThePanelHiddenItsButtonsDoNothingButTheirReleasesStillAct) {
  StatoTaf& t = stato_taf;
  controlli_form1().Picture_comandi.set_visible(false);
  for (int n : {44, 45, 74, 75}) premi(n);
  EXPECT_EQ(t.taf_pulsante_pannello, 0);
  EXPECT_EQ(t.taf_pulsante_primo_alzamento, 0);
  EXPECT_EQ(t.interruttore_primo_alzamento, 0);
  EXPECT_EQ(t.taf_pulsante_accensione, 0);
  EXPECT_EQ(t.taf_pulsante_spegnimento, 0);
  t.taf_pulsante_accensione = t.taf_pulsante_spegnimento = t.taf_pulsante_primo_alzamento = 1;
  for (int n : {45, 74, 75}) rilascia(n);
  EXPECT_EQ(t.taf_pulsante_accensione, 0);
  EXPECT_EQ(t.taf_pulsante_spegnimento, 0);
  EXPECT_EQ(t.taf_pulsante_primo_alzamento, 0);
}

// The door-open keys: the batteries and the speed.
struct CasoPorte {
  int32_t batterie;
  double velocita;
  int32_t tenuto, aperte;
};

TEST_F(TastiTaf, TheDoorKeysOpenOnlyAStandingUnitWithItsBatteriesOn) {
  const CasoPorte casi[] = {
      {1, 0, 1, 1},
      {1, -0.0009, 1, 1},
      {1, 0.001, 1, 0},    // 0.001 m/s: only held
      {1, -0.001, 1, 0},
      {0, 0, 0, 0},        // batteries off: nothing
  };
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  for (const CasoPorte& k : casi) {
    m.interruttore_batterie = k.batterie;
    stato_corsa.velocita_treno = k.velocita;
    m.porte_sinistre_aperte = m.porte_destre_aperte = 0;
    premi(70);
    premi(71);
    EXPECT_EQ(t.taf_tasto_apertura_porte_sx, k.tenuto) << k.batterie << " " << k.velocita;
    EXPECT_EQ(t.taf_tasto_apertura_porte_dx, k.tenuto) << k.batterie << " " << k.velocita;
    EXPECT_EQ(m.porte_sinistre_aperte, k.aperte) << k.batterie << " " << k.velocita;
    EXPECT_EQ(m.porte_destre_aperte, k.aperte) << k.batterie << " " << k.velocita;
    // The releases act whatever the batteries; the close keys leave the doors to the door sequence.
    m.interruttore_batterie = 0;
    rilascia(70);
    rilascia(71);
    EXPECT_EQ(t.taf_tasto_apertura_porte_sx, 0);
    EXPECT_EQ(t.taf_tasto_apertura_porte_dx, 0);
    m.interruttore_batterie = 1;
    premi(72);
    EXPECT_EQ(m.porte_sinistre_aperte, k.aperte);
  }
}

TEST_F(TastiTaf, ADeskSwitchTurnedOnDuringTheStartUpHoldsIt20SecondsAndTheKeyToggleNeedsNoDeskKey) {
  StatoTaf& t = stato_taf;
  stato_mezzo.chiave_banco = 0;
  t.avviamento_in_corso = 1;
  premi(36);
  EXPECT_EQ(stato_mezzo.interruttore_gs, 1);
  EXPECT_EQ(t.tempo_attesa_avviamento, 20);
  t.tempo_attesa_avviamento = 0;
  premi(36);
  EXPECT_EQ(stato_mezzo.interruttore_gs, 0);
  EXPECT_EQ(t.tempo_attesa_avviamento, 0);
  t.avviamento_in_corso = 0;
  premi(34);
  EXPECT_EQ(stato_mezzo.interruttore_t1, 1);
  EXPECT_EQ(t.tempo_attesa_avviamento, 0);
}

TEST_F(TastiTaf, AKeyBoundToTwelveAndThirteenTurnsTheRepeaterKeyFromZeroToTwoInOnePress) {
  aggiungi_tasto_comando(stato_corsa.tasti[13], 0, 12);
  stato_mezzo.chiave_rs = 0;
  premi(12);
  EXPECT_EQ(stato_mezzo.chiave_rs, 2);
}

TEST_F(TastiTaf, AHornHeldByTheMouseIsNeitherTakenNorEndedByTheHornKey) {
  stato_suoni.comando_tromba = 2;
  premi(17);
  EXPECT_EQ(stato_suoni.comando_tromba, 2);
  rilascia(17);
  EXPECT_EQ(stato_suoni.comando_tromba, 2);
}

TEST_F(TastiTaf, AKeyOfNoCommandChangesNothing) {
  const StatoTaf prima = stato_taf;
  const int32_t t1 = stato_mezzo.interruttore_t1, rs = stato_mezzo.chiave_rs;
  taf::gestisci_input(evento_input::tasto_premuto, 200, 0, 0, 0);
  taf::gestisci_input(evento_input::tasto_rilasciato, 200, 0, 0, 0);
  // The shift state counts on a press: command 21 with shift is another key.
  taf::gestisci_input(evento_input::tasto_premuto, 21, 1, 0, 0);
  EXPECT_EQ(stato_taf.comando_invertitore, prima.comando_invertitore);
  EXPECT_EQ(stato_taf.velocita_leva_freno_continuo, prima.velocita_leva_freno_continuo);
  EXPECT_EQ(stato_mezzo.interruttore_t1, t1);
  EXPECT_EQ(stato_mezzo.chiave_rs, rs);
}

}  // namespace
