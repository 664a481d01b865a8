// The TAF's battery and auxiliary loads: the voltage a full battery settles to under the base load,
// charging from the auxiliary services, the loads switched on, the contactor's thresholds with the
// unit switched off below them, the desk key, the unit off, the headlights and the auxiliary current.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "vehicles/taf/taf.h"

namespace {

constexpr double passo = 0.2;

// A full battery of 110 on the desk with the key in and CC on, the unit switched on, contactor closed
// at 24 V, frames of 0.2 s.
class BatterieTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    StatoMezzo& m = stato_mezzo;
    m.capacita_batterie = 110;
    m.carica_batterie = 100;
    m.soglia_batterie = 16;
    m.chiave_banco = 1;
    m.interruttore_cc = 1;
    m.interruttore_batterie = 1;
    stato_taf.interruttore_bipolare = 1;
    stato_suoni.tensione_batterie = 24;
    m.tensione_circuito_batterie = 24;
    stato_corsa.passo_tempo = passo;
  }
  static void fotogrammi(int n) {
    for (int i = 0; i < n; ++i) taf::calcola_batterie();
  }
};

TEST_F(BatterieTaf, AFullBatteryUnderTheBaseLoadSettlesTo25VoltsTimes2Point4Over2Point425) {
  stato_mezzo.interruttore_cc = 0;  // only the base load of 10 A
  stato_mezzo.chiave_banco = 1;
  stato_suoni.tensione_batterie = stato_mezzo.tensione_circuito_batterie = 20;
  taf::calcola_batterie();
  const StatoTaf& t = stato_taf;
  EXPECT_DOUBLE_EQ(t.carico_batterie, 10);
  EXPECT_DOUBLE_EQ(t.resistenza_carico, 2.4);
  const double interna = 1 / (100 / 50.0 + 1 / 400.0) / 20;
  EXPECT_DOUBLE_EQ(t.resistenza_interna_batterie, interna);
  EXPECT_NEAR(interna, 0.02497, 1e-5);
  EXPECT_DOUBLE_EQ(t.tensione_obiettivo_batterie, 25 * 2.4 / (2.4 + interna));
  EXPECT_NEAR(t.tensione_obiettivo_batterie, 24.74, 0.01);
  // The charge falls by E / R x dt / 8 / capacity.
  EXPECT_NEAR(stato_mezzo.carica_batterie, 100 - 25 / 2.4 * passo / 8 / 110, 1e-12);
  // The voltmeter moves 20 V/s, the circuits 50 V/s, neither past the target.
  EXPECT_DOUBLE_EQ(stato_suoni.tensione_batterie, 20 + 20 * passo);
  EXPECT_DOUBLE_EQ(stato_mezzo.tensione_circuito_batterie, t.tensione_obiettivo_batterie);
  // Switch CC off opens the contactor, the unit stays on.
  EXPECT_EQ(stato_mezzo.interruttore_batterie, 0);
  EXPECT_EQ(t.interruttore_bipolare, 1);
}

// The load on the battery by the switches.
struct CasoCarico {
  const char* nome;
  void (*imposta)();
  double carico;
};

TEST_F(BatterieTaf, TheLoadAddsTheDeskCircuitsBehindCcAndTheLampsAndRepeaterWhatever) {
  const CasoCarico casi[] = {
      {"key and CC", [] {}, 20},
      {"CC off", [] { stato_mezzo.interruttore_cc = 0; }, 10},
      {"first-raise compressor", [] { stato_taf.tempo_compressore_ausiliario = 12; }, 50},
      {"closing command", [] { stato_mezzo.comando_chiusura_ir = 1; }, 23},
      {"main switch closed", [] { stato_corsa.ir_chiuso = 1; }, 23},
      {"GS, T1, T2, REC",
       [] {
         StatoMezzo& m = stato_mezzo;
         m.interruttore_gs = m.interruttore_t1 = m.interruttore_t2 = m.comando_rec = 1;
       },
       24},
      {"switches without CC",
       [] {
         StatoMezzo& m = stato_mezzo;
         m.interruttore_cc = 0;
         m.interruttore_gs = m.interruttore_t1 = 1;
         stato_corsa.ir_chiuso = 1;
       },
       10},
      {"headlights and repeater without CC",
       [] {
         StatoMezzo& m = stato_mezzo;
         m.interruttore_cc = 0;
         m.interruttore_fari_bassi = m.interruttore_fari_alti = 1;
         stato_linea.alimentazione_rs = 1;
       },
       18},
  };
  for (const CasoCarico& k : casi) {
    SetUp();
    k.imposta();
    taf::calcola_batterie();
    EXPECT_DOUBLE_EQ(stato_taf.carico_batterie, k.carico) << k.nome;
    StatoMezzo& m = stato_mezzo;
    stato_taf.tempo_compressore_ausiliario = 0;
    m.comando_chiusura_ir = m.interruttore_gs = m.interruttore_t1 = m.interruttore_t2 = m.comando_rec = 0;
    m.interruttore_fari_bassi = m.interruttore_fari_alti = 0;
    stato_corsa.ir_chiuso = 0;
    stato_linea.alimentazione_rs = 0;
  }
}

TEST_F(BatterieTaf, TheAuxiliaryServicesHoldTwentySevenVoltsAndChargeOnlyWithTheUnitOn) {
  StatoMezzo& m = stato_mezzo;
  m.carica_batterie = 50;
  stato_corsa.stadio_servizi_ausiliari = 2;
  fotogrammi(5);
  EXPECT_DOUBLE_EQ(stato_suoni.tensione_batterie, 27);
  EXPECT_DOUBLE_EQ(m.tensione_circuito_batterie, 27);
  EXPECT_NEAR(m.carica_batterie, 50 + 5 * passo * 50 / 8 / 110, 1e-12);
  stato_taf.interruttore_bipolare = 0;
  fotogrammi(5);
  EXPECT_NEAR(m.carica_batterie, 50 + 5 * passo * 50 / 8 / 110, 1e-12);
  EXPECT_DOUBLE_EQ(stato_suoni.tensione_batterie, 27);
  // The charge never passes 100 %.
  stato_taf.interruttore_bipolare = 1;
  m.carica_batterie = 99.999;
  fotogrammi(1);
  EXPECT_EQ(m.carica_batterie, 100);
}

TEST_F(BatterieTaf, WithTheUnitOffAndNoServicesBothVoltagesGoToZeroTheCircuitsAtOnce) {
  stato_taf.interruttore_bipolare = 0;
  stato_mezzo.tensione_batterie_disegnata = 5;
  taf::calcola_batterie();
  EXPECT_EQ(stato_mezzo.tensione_circuito_batterie, 0);
  EXPECT_DOUBLE_EQ(stato_suoni.tensione_batterie, 24 - 20 * passo);
  EXPECT_EQ(stato_mezzo.carica_batterie, 100) << "no load on a battery cut off";
  fotogrammi(10);
  EXPECT_EQ(stato_suoni.tensione_batterie, 0);
  // At 0 V the voltmeter's copy is pushed so that it is redrawn at 0.
  EXPECT_EQ(stato_mezzo.tensione_batterie_disegnata, 1);
}

TEST_F(BatterieTaf, BelowSixteenVoltsTheContactorAndTheUnitOpenAndOnlyTheContactorClosesAgainAboveEighteen) {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  // An empty battery: its EMF falls with the charge below 1 %.
  m.carica_batterie = 0.5;
  stato_suoni.tensione_batterie = 16.1;
  taf::calcola_batterie();
  EXPECT_EQ(m.interruttore_batterie, 0);
  EXPECT_EQ(m.interruttore_batterie_precedente, 1);
  EXPECT_EQ(t.interruttore_bipolare, 0);
  // The auxiliary services bring it back: closed again only above 18 V, the unit stays off.
  stato_corsa.stadio_servizi_ausiliari = 4;
  stato_suoni.tensione_batterie = 13.9;
  taf::calcola_batterie();  // 17.9 V: not above 18
  EXPECT_EQ(m.interruttore_batterie, 0);
  taf::calcola_batterie();  // 21.9 V
  EXPECT_EQ(m.interruttore_batterie, 1);
  EXPECT_EQ(m.interruttore_batterie_precedente, 0);
  EXPECT_EQ(t.interruttore_bipolare, 0);
  // Without CC it opens (the unit untouched) and does not close.
  t.interruttore_bipolare = 1;
  m.interruttore_cc = 0;
  taf::calcola_batterie();
  EXPECT_EQ(m.interruttore_batterie, 0);
  EXPECT_EQ(t.interruttore_bipolare, 1);
  taf::calcola_batterie();
  EXPECT_EQ(m.interruttore_batterie, 0);
}

TEST_F(BatterieTaf, TurningTheDeskKeyOffOpensTheContactorInTheSameStep) {
  StatoMezzo& m = stato_mezzo;
  m.chiave_banco = 0;
  taf::calcola_batterie();
  EXPECT_EQ(m.interruttore_batterie, 0);
  EXPECT_EQ(stato_taf.interruttore_bipolare, 1);
  // Nor does it close while the key is out, whatever the voltage.
  stato_suoni.tensione_batterie = 26;
  taf::calcola_batterie();
  EXPECT_EQ(m.interruttore_batterie, 0);
  m.chiave_banco = 1;
  taf::calcola_batterie();
  EXPECT_EQ(m.interruttore_batterie, 1);
}

TEST_F(BatterieTaf, TheHeadlightsLightTheViewByTheBatteryVoltage) {
  StatoMezzo& m = stato_mezzo;
  stato_corsa.stadio_servizi_ausiliari = 4;
  fotogrammi(20);
  m.interruttore_fari_bassi = 1;
  taf::calcola_batterie();
  EXPECT_DOUBLE_EQ(m.luce_fari, 0.2 * 27 / 24);
  m.interruttore_fari_alti = 1;
  taf::calcola_batterie();
  EXPECT_DOUBLE_EQ(m.luce_fari, 0.8 * 27 / 24);
}

// The auxiliary services' current by stage and compressors.
struct CasoAusiliari {
  int32_t stadio, compressore1, compressore2;
  double corrente;
};

TEST(CorrenteAusiliariTaf, ZeroBelowStageTwoElseTwentyAmperesPlusTheCompressors) {
  const CasoAusiliari casi[] = {
      {1, 1, 1, 0}, {2, 0, 0, 20}, {4, 1, 0, 25}, {4, 0, 1, 25}, {3, 1, 1, 30},
  };
  for (const CasoAusiliari& k : casi) {
    stato_corsa.stadio_servizi_ausiliari = k.stadio;
    stato_mezzo.compressore1_in_moto = k.compressore1;
    stato_mezzo.compressore2_in_moto = k.compressore2;
    taf::calcola_corrente_ausiliari();
    EXPECT_EQ(stato_taf.corrente_ausiliari, k.corrente) << k.stadio << k.compressore1 << k.compressore2;
  }
}

}  // namespace
