// The start of a TAF run on the demo line: the start record's values taken with their limits, the
// pantographs the air allows, a scenario made for another vehicle, the settling's per-run reset, and
// the repeater and the first random failure before the first frame.
#include <gtest/gtest.h>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "support/corsa_dimostrativa.h"
#include "vehicles/taf/taf.h"

namespace {

// Starts a TAF run from the demo scenario and checks the state it leaves behind. Each test writes
// its inputs into the scenario's start record and lets taf::inizializza_mezzo turn them into
// vehicle state. Except in the limits test, taf::stabilizza_mezzo then settles that state, and the
// last two tests go on to taf::prepara_partenza. Results are read from global structures such as
// stato_corsa, stato_mezzo and stato_taf, so the cases of one test share them and must set again
// whatever an earlier case may have changed.
class AvvioCorsaTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR));
    stato_corsa.tipo_mezzo = "TAF";
    stato_linea.scenario.mezzo_di_trazione = "TAF (ALE 506 + LE 736 + LE 736 + ALE 426)";
  }
  void TearDown() override { halvico_test::scarica_corsa_dimostrativa(); }
  static record_stato_iniziale& iniziale() { return stato_linea.scenario.stato_iniziale; }
  static void avvia() {
    taf::inizializza_mezzo();
    taf::stabilizza_mezzo();
  }
};

TEST_F(AvvioCorsaTaf, StartValuesAreTakenWithinTheirLimits) {
  // The valve is held between 2.73 and 5.4, and exactly 5.0 moves to 5.1, while 4.5 passes
  // unchanged. A pipe pressure of 8 is cut to 7. A percentage of 90 rises to 105, 142 is kept and
  // 0 ends as 125. Current codes 0, 2 and 3 give 600, 1300 and 1500 A, and the unknown 7 falls
  // back to 1300.
  struct {
    const char* caso;
    double leva, condotta_principale, percentuale, codice_corrente;
    double leva_attesa, condotta_attesa;
    int32_t percentuale_attesa;
    double corrente_attesa;
  } casi[] = {
      {"valve exactly in running position", 5.0, 6, 0, 0, 5.1, 6, 125, 600},
      {"valve past full release", 6.0, 8, 90, 3, 5.4, 7, 105, 1500},
      {"valve below emergency", 2.0, 7, 142, 2, 2.73, 7, 142, 1300},
      {"an unknown current code", 4.5, 5, 0, 7, 4.5, 5, 125, 1300},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    record_stato_iniziale& i = iniziale();
    i.leva_freno_continuo = c.leva;
    i.pressione_condotta_principale = c.condotta_principale;
    i.parametri[25] = c.percentuale;
    i.parametri[14] = c.codice_corrente;
    // Set again for every case because the second and third change it to 105 and 142, and the
    // cases with percentage 0 expect 125.
    stato_convoglio.percentuale_massa_frenata = 125;
    i.tempo_assestamento = 0;
    taf::inizializza_mezzo();
    EXPECT_DOUBLE_EQ(stato_corsa.leva_freno_continuo, c.leva_attesa);
    EXPECT_DOUBLE_EQ(stato_mezzo.pressione_condotta_principale, c.condotta_attesa);
    EXPECT_EQ(stato_convoglio.percentuale_massa_frenata, c.percentuale_attesa);
    EXPECT_DOUBLE_EQ(stato_taf.corrente_impostata, c.corrente_attesa);
    // The unit's own constants.
    EXPECT_DOUBLE_EQ(stato_corsa.base_visuale, 19);
    EXPECT_EQ(stato_corsa.altezza_cabina, 287);
    EXPECT_DOUBLE_EQ(stato_mezzo.volume_serbatoio_pantografo, 8);
    // The reservoir keeps an amount of air, pressure times volume: 3.5 in the record becomes 3.5 x
    // 8 = 28.
    EXPECT_DOUBLE_EQ(stato_mezzo.aria_serbatoio_pantografo, i.aria_serbatoio_pantografo * 8);
    EXPECT_DOUBLE_EQ(stato_mezzo.cilindro_pantografo2.volume, 0.2);
  }
}

TEST_F(AvvioCorsaTaf, PantographsRiseOnlyWithAirToHoldThem) {
  // Either reservoir alone is enough: 3.5 in one raises both pantographs even with 0 in the other,
  // while 3 in both raises neither.
  struct {
    double serbatoio_pantografo, serbatoi_principali;
    int32_t alzato;
    double tensione;
  } casi[] = {{3, 3, 0, 0}, {3.5, 0, 1, 3600}, {0, 3.5, 1, 3600}};
  for (const auto& c : casi) {
    record_stato_iniziale& i = iniziale();
    i.interruttore_t1 = i.interruttore_t2 = 1;
    i.aria_serbatoio_pantografo = c.serbatoio_pantografo;
    i.pressione_serbatoi_principali = c.serbatoi_principali;
    i.tempo_assestamento = 0;
    // Cleared before each start, otherwise the 3600 V left by the second case could make the third
    // pass without a new reading.
    stato_taf.tensione_linea_pantografo2 = 0;
    avvia();
    EXPECT_EQ(stato_corsa.pantografo1_alzato, c.alzato) << c.serbatoio_pantografo << " " << c.serbatoi_principali;
    EXPECT_EQ(stato_corsa.pantografo2_alzato, c.alzato);
    EXPECT_DOUBLE_EQ(stato_linea.tensione_pantografo, c.tensione);
    EXPECT_DOUBLE_EQ(stato_taf.tensione_linea_pantografo2, c.tensione);
  }
}

TEST_F(AvvioCorsaTaf, AScenarioMadeForAnotherVehicleStartsWithItsOwnControlsAtRest) {
  record_stato_iniziale& i = iniziale();
  i.parametri[20] = 1;    // bogie 1 excluded
  i.parametri[11] = 1;    // electric brake exclusion imposed
  i.parametri[12] = 80;   // set speed
  i.parametri[14] = 3;    // 1500 A
  i.parametri[21] = 0.6;  // automatic torque lever
  i.combinazione_richiesta = 40;
  avvia();
  EXPECT_EQ(stato_taf.carrello_1_abilitato, 0);
  EXPECT_EQ(stato_taf.esclusioni_taf[0], 1);
  EXPECT_EQ(stato_taf.velocita_impostata, 80);
  EXPECT_DOUBLE_EQ(stato_taf.leva_coppia_manuale, 0.4);

  // Only the vehicle type changes. The record still holds the values above, so the zeros and the
  // 1000 A below show that they are not taken.
  stato_corsa.tipo_mezzo = "444R";
  avvia();
  EXPECT_EQ(stato_taf.esclusione_motori_scenario, 0);
  EXPECT_EQ(stato_taf.carrello_1_abilitato, 1);
  EXPECT_EQ(stato_taf.esclusioni_taf[0], 0);
  EXPECT_DOUBLE_EQ(stato_taf.corrente_impostata, 1000);
  EXPECT_DOUBLE_EQ(stato_taf.leva_coppia_manuale, 0);
  EXPECT_DOUBLE_EQ(stato_taf.leva_coppia_automatica, 0);
  EXPECT_EQ(stato_taf.velocita_impostata, 0);
  // The sound's followers keep the record's levers.
  EXPECT_DOUBLE_EQ(stato_taf.leva_coppia_manuale_seguita, 0.4);
  EXPECT_DOUBLE_EQ(stato_taf.leva_coppia_automatica_seguita, 0.6);
}

TEST_F(AvvioCorsaTaf, TheSettlingLeavesTheCabAtRestAndEveryElementToBeDrawn) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  record_stato_iniziale& i = iniziale();
  i.comando_invertitore = 1;
  i.interruttore_t1 = 1;
  i.ir_chiuso = 1;
  i.velocita_iniziale = 0;
  i.parametri[5] = 1;  // left doors open
  i.capacita_batterie = 110;
  i.carica_batterie = 85;
  i.interruttore_cc = 1;  // the battery contactor's control circuits
  // From here to the visible picture the state is made dirty on purpose, so that each reset
  // checked below has something to undo.
  t.velocita_leva_coppia_manuale = 0.32;
  t.leva_velocita = 0.2;
  t.avviamento_in_corso = 1;
  t.taf_pulsante_accensione = 1;
  t.pagina_monitor = 3;
  // Equal to the lever's rest position of 0.712: if this copy were kept, the lever would pass for
  // already drawn. The start must push it to -2.
  t.leva_velocita_disegnata = 0.712;
  m.chiave_banco_disegnato = 1;
  controlli_form1().Picture_comandi.set_visible(true);
  avvia();
  EXPECT_FALSE(controlli_form1().Picture_comandi.visible());
  EXPECT_EQ(m.invertitore, 1);
  EXPECT_EQ(t.comando_invertitore, 1);
  EXPECT_DOUBLE_EQ(m.leva_invertitore, 1.0);
  EXPECT_EQ(stato_corsa.stadio_servizi_ausiliari, 4);
  EXPECT_EQ(t.taf_stato_accensione, 1);
  EXPECT_EQ(m.interruttore_batterie, 1);
  EXPECT_EQ(t.interruttore_bipolare, 1);
  EXPECT_EQ(stato_corsa.ir_chiuso, 1);
  EXPECT_DOUBLE_EQ(t.velocita_leva_coppia_manuale, 0);
  EXPECT_DOUBLE_EQ(t.leva_velocita, 0.712);
  EXPECT_EQ(t.scatto_leva_velocita, 2);
  EXPECT_EQ(t.avviamento_in_corso, 0);
  EXPECT_EQ(t.taf_pulsante_accensione, 0);
  EXPECT_DOUBLE_EQ(t.tempo_accensione_oltre, 100);
  EXPECT_EQ(t.pagina_monitor, 1);
  EXPECT_EQ(m.porte_sinistre_aperte, 1);
  EXPECT_EQ(stato_linea.spia_porte_chiuse, 0);
  EXPECT_EQ(stato_linea.scambio_viaggiatori_in_corso, 1);
  EXPECT_DOUBLE_EQ(t.leva_velocita_disegnata, -2.0);
  EXPECT_EQ(m.chiave_banco_disegnato, -1);
  EXPECT_EQ(t.invertitore_suono, -2);
  EXPECT_DOUBLE_EQ(m.tempo_slittamento_2, 15);
}

TEST_F(AvvioCorsaTaf, TheRepeaterIsPoweredOnlyWithItsKeyInAndTheBatteryAbove16V) {
  // Exactly 16 V is not enough, and a key at 2 does not count as in.
  struct {
    int32_t chiave;
    double batterie;
    int32_t alimentazione;
  } casi[] = {{1, 24, 1}, {1, 16, 0}, {0, 24, 0}, {2, 24, 0}};
  for (const auto& c : casi) {
    avvia();
    stato_mezzo.chiave_rs = c.chiave;
    stato_suoni.tensione_batterie = c.batterie;
    // Set to 1 beforehand, so a 0 afterwards proves that prepara_partenza cut the supply.
    stato_linea.alimentazione_rs = 1;
    taf::prepara_partenza();
    EXPECT_EQ(stato_linea.alimentazione_rs, c.alimentazione) << c.chiave << " " << c.batterie;
    EXPECT_EQ(stato_suoni.stato_suono_freno, 2);
  }
}

TEST_F(AvvioCorsaTaf, TheFirstRandomFailureIsDrawnInsideItsWindowOnlyWhenOneIsGiven) {
  record_stato_iniziale& i = iniziale();
  avvia();
  // A marker outside the window: it must survive while the window's upper end, parameter 16, is 0.
  stato_taf.tempo_guasto = 77;
  i.parametri[15] = 100;
  i.parametri[16] = 0;
  taf::prepara_partenza();
  EXPECT_DOUBLE_EQ(stato_taf.tempo_guasto, 77);
  i.parametri[16] = 300;
  taf::prepara_partenza();
  // No random source is fixed here, so only the range is checked: 100 may come out, 300 may not.
  EXPECT_GE(stato_taf.tempo_guasto, 100);
  EXPECT_LT(stato_taf.tempo_guasto, 300);
}

}  // namespace
