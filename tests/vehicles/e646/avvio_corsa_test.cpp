// The start of an E.646 run from a scenario's start record: where the train starts, the air and
// the brake handle, the main pipe's limit, the settling passes, the controller's start notch and
// the notch in force, the exclusion and the CEM drum, the pantographs and the line, the braked
// weight, the doors and the repeater powered by its key.
#include <gtest/gtest.h>

#include <functional>

#include "shell/crea_controlli.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "stato.h"
#include "support/linea_memoria.h"
#include "vehicles/e646/e646.h"

namespace {

StatoCorsa& c = stato_corsa;
StatoMezzo& m = stato_mezzo;
StatoE646& e = stato_e646;
// This refers to a record inside stato_linea, so a write through it changes the loaded scenario
// itself, and the start sees it without any copying back.
record_stato_iniziale& iniziale = stato_linea.scenario.stato_iniziale;

// A 10 km line whose first station's zone ends at 2 km, a 300 m train with 100-unit pipes, and a
// start record of a locomotive ready to go: reservoirs at 8 bar, pipe at 5, handle in running
// position, pantograph 1 up, breaker closed, battery full, reverser forward.
void scenario() {
  // The state is global and shared by the cases, so the reset comes before the assignments, which
  // would otherwise mix with what the previous start left.
  azzera_stato();
  crea_controlli();
  halvico_test::linea_vuota(10000);
  // The staged program folder, for the cab layout the start reads.
  c.cartella_programma = HALVICO_PROGRAM_DIR;
  c.tipo_mezzo = "646";
  // The notch and exclusion in the record are imposed only when this names the E.646; the tests
  // below rely on it.
  stato_linea.scenario.mezzo_di_trazione = "E.646";
  stato_linea.scenario.stazioni[1].tipo = 1;
  stato_linea.scenario.stazioni[1].fine = 2000;
  StatoConvoglio& t = stato_convoglio;
  t.lunghezza_treno = 300;
  t.volume_condotta = t.volume_condotta_principale = 100;
  // This figure stands when parametri[25] of the record is 0; a 50 there gives 105 instead.
  t.percentuale_massa_frenata = 90;
  iniziale.pressione_serbatoi_principali = 8;
  iniziale.aria_serbatoio_pantografo = 5;
  iniziale.pressione_condotta = iniziale.pressione_riferimento_distributore = 5;
  iniziale.pressione_condotta_principale = 5;
  iniziale.leva_freno_continuo = 5;
  iniziale.interruttore_t1 = 1;
  iniziale.ir_chiuso = 1;
  // The record is filled in by hand and does not pass through carica_scenario, which refuses a
  // capacity of 0, so a usable capacity has to be set here.
  iniziale.capacita_batterie = 100;
  iniziale.carica_batterie = 100;
  iniziale.comando_invertitore = 1;
}

// The order matters: the record is taken over first, then the settling works on it, and the
// repeater is prepared last. Tests that set a value between two of these steps call them one by
// one instead.
void avvio() {
  e646::inizializza_mezzo();
  e646::stabilizza_mezzo();
  e646::prepara_partenza();
}

// prepara alters the fresh scenario before the start and verifica checks the outcome after it. The
// lambdas need no captures because they work on the namespace's references.
struct caso {
  const char* nome;
  std::function<void()> prepara;
  std::function<void()> verifica;
};

TEST(AvvioCorsaE646, TheStartRecordSetsTheLocomotiveUp) {
  // A zone end of 2000 puts the train at 1884, 116 short of it. The same margin from 400 would
  // give 284, but the start gives 320, 20 more than the train's length. A recorded position
  // overrides both. The handle is adjusted too: 2.0 is raised to 2.73 and 6.0 lowered to 5.4.
  const caso casi[] = {
      {"zone end 2000", [] {}, [] { EXPECT_EQ(c.posizione_treno, 1884); }},
      {"zone end 400", [] { stato_linea.scenario.stazioni[1].fine = 400; },
       [] { EXPECT_EQ(c.posizione_treno, 320); }},
      {"first station of type 7", [] { stato_linea.scenario.stazioni[1].tipo = 7; },
       [] { EXPECT_EQ(c.posizione_treno, 320); }},
      {"recorded position", [] { iniziale.posizione_iniziale = 5000; },
       [] { EXPECT_EQ(c.posizione_treno, 5000); }},
      {"handle 5.0", [] {}, [] { EXPECT_DOUBLE_EQ(c.leva_freno_continuo, 5.1); }},
      {"handle 2.0", [] { iniziale.leva_freno_continuo = 2; },
       [] { EXPECT_DOUBLE_EQ(c.leva_freno_continuo, 2.73); }},
      {"handle 6.0", [] { iniziale.leva_freno_continuo = 6; },
       [] { EXPECT_DOUBLE_EQ(c.leva_freno_continuo, 5.4); }},
      {"main pipe unticked", [] { iniziale.pressione_condotta_principale = 6; },
       [] { EXPECT_LE(m.pressione_condotta_principale, 5); }},
      {"main pipe ticked",
       [] {
         // The value lies above the 7 bar limit so that the result shows the limit at work and not
         // the recorded pressure.
         iniziale.pressione_condotta_principale = 7.5;
         controlli_configurazione().Check_condotta_principale.set_value(1);
       },
       [] { EXPECT_NEAR(m.pressione_condotta_principale, 7, 1e-9); }},
      {"braked weight 50", [] { iniziale.parametri[25] = 50; },
       [] { EXPECT_EQ(stato_convoglio.percentuale_massa_frenata, 105); }},
      {"braked weight 0", [] {}, [] { EXPECT_EQ(stato_convoglio.percentuale_massa_frenata, 90); }},
      {"pantograph and line", [] {},
       [] {
         // No frame runs between the start and these checks, so the pantograph must already be up,
         // unlike in the cold start, where it takes 4 s from its switch.
         EXPECT_EQ(c.pantografo1_alzato, 1);
         EXPECT_EQ(stato_linea.tensione_pantografo, 3600);
         EXPECT_EQ(c.stadio_servizi_ausiliari, 4);
         EXPECT_EQ(e.ausiliari_alimentati, 1);
         EXPECT_EQ(e.circuito_trazione_abilitato, 1);
       }},
      {"no air to raise them",
       [] {
         // Both air sources are lowered while the pantograph switch and the breaker stay on, so
         // the missing air alone keeps the line from feeding the auxiliaries.
         iniziale.pressione_serbatoi_principali = 3;
         iniziale.aria_serbatoio_pantografo = 3;
       },
       [] {
         EXPECT_EQ(c.pantografo1_alzato, 0);
         EXPECT_EQ(c.tensione_linea_indicata, 0);
         EXPECT_EQ(e.ausiliari_alimentati, 0);
       }},
      {"constants", [] {},
       [] {
         EXPECT_EQ(c.altezza_cabina, 297);
         // The cold start test sets the same 610 and 37 by hand, so a change to either constant
         // concerns both tests.
         EXPECT_EQ(m.volume_serbatoi_principali, 610);
         EXPECT_EQ(m.portata_compressori, 37);
         EXPECT_EQ(e.e646_serie_suoni_roncola, 2);
         EXPECT_EQ(m.numero_codici_rs, 0);
         EXPECT_EQ(c.base_visuale, 8);
       }},
      {"doors at rest",
       [] {
         iniziale.limite_corrente = 1;
         stato_convoglio.modalita_porte = 2;
       },
       [] {
         EXPECT_EQ(m.porte_sinistre_aperte, 1);
         EXPECT_EQ(m.porte_destre_aperte, 0);
         EXPECT_EQ(stato_linea.spia_porte_chiuse, 0);
         EXPECT_EQ(stato_linea.scambio_viaggiatori_in_corso, 1);
       }},
      {"doors when moving",
       [] {
         iniziale.limite_corrente = 1;
         // The record holds km/h and the state m/s: 36 / 3.6 = 10.
         iniziale.velocita_iniziale = 36;
       },
       [] {
         EXPECT_EQ(m.porte_sinistre_aperte, 0);
         EXPECT_EQ(stato_linea.spia_porte_chiuse, 1);
         EXPECT_DOUBLE_EQ(c.velocita_treno, 10);
       }},
      {"rheostat", [] { iniziale.valore_176 = 10; },
       [] { EXPECT_EQ(e.temperatura_reostato[2], 90); }},
  };
  for (const caso& k : casi) {
    // Rebuilding the scenario for each row keeps one row's changes out of the next; prepara has to
    // follow it, or its changes would be overwritten.
    scenario();
    k.prepara();
    avvio();
    SCOPED_TRACE(k.nome);
    k.verifica();
  }
}

TEST(AvvioCorsaE646, TheStartNotchCodeSelectsTheEconomyNotchesAndNothingElse) {
  const struct {
    double codice;
    // Only the exact codes 25, 50, 75 and 100 select a notch; 150 and -25 give 0 and are not held
    // to the nearest valid code.
    int32_t tacca, combinazione;
  } casi[] = {{0, 0, 0}, {25, 32, 0}, {50, 43, 1}, {75, 52, 2}, {100, 60, 3}, {150, 0, 0}, {-25, 0, 0}};
  for (const auto& k : casi) {
    scenario();
    e.e646_tacca_selezionata = 43;  // a previous run's
    iniziale.combinazione_richiesta = k.codice;
    // Traction is requested in each row, yet it stays on only where the code gives a notch above
    // 0.
    iniziale.trazione_inserita = 1;
    avvio();
    EXPECT_EQ(e.e646_tacca_selezionata, k.tacca) << k.codice;
    EXPECT_EQ(m.posizione_combinatore, k.tacca) << k.codice;
    EXPECT_DOUBLE_EQ(e.e646_posizione_roncola, e646::calcola_posizione_roncola()) << k.codice;
    EXPECT_EQ(e.e646_combinazione, k.combinazione) << k.codice;
    // Without an exclusion the drum stands at 4 x combination + 1, so notch 60 in combination 3
    // gives 13.
    EXPECT_EQ(e.posizione_cem, 4 * k.combinazione + 1) << k.codice;
    EXPECT_EQ(stato_mezzo.trazione_inserita, k.tacca > 0 ? 1 : 0) << k.codice;
  }
}

TEST(AvvioCorsaE646, AScenarioForThisVehicleImposesNotchAndExclusion) {
  const struct {
    double tacca, esclusione;
    int32_t in_forza, escluso, combinazione, cem;
  } casi[] = {
      {0, 0, 60, 0, 3, 13},   // the code's notch
      {70, 0, 60, 0, 3, 13},  // held to 60
      {40, 0, 40, 0, 1, 5},
      {0, 2, 60, 2, 2, 37},   // with an exclusion at most parallel: 4 x 2 + 12 x 2 + 5
      {0, 9, 60, 4, 2, 61},   // an exclusion above 4 counts as 4
  };
  for (const auto& k : casi) {
    scenario();
    // Code 100 alone gives notch 60, so the row with 40 shows that a nonzero valore_124 takes
    // precedence over the code.
    iniziale.combinazione_richiesta = 100;
    iniziale.valore_124 = k.tacca;
    // An exclusion lowers the combination from 3 to 2 but leaves the notch at 60. The 9 counts as
    // 4, which puts the drum at 4 x 2 + 12 x 4 + 5 = 61.
    iniziale.parametri[20] = k.esclusione;
    avvio();
    EXPECT_EQ(m.posizione_combinatore, k.in_forza) << k.tacca << " " << k.esclusione;
    EXPECT_EQ(e.esclusione_motori, k.escluso) << k.tacca << " " << k.esclusione;
    EXPECT_EQ(e.e646_combinazione, k.combinazione) << k.tacca << " " << k.esclusione;
    EXPECT_EQ(e.posizione_cem, k.cem) << k.tacca << " " << k.esclusione;
  }
  // A scenario for another vehicle imposes neither.
  scenario();
  stato_linea.scenario.mezzo_di_trazione = "E.444R";
  // Both values are nonzero, so the zeros expected below can only come from their being ignored.
  iniziale.valore_124 = 40;
  iniziale.parametri[20] = 2;
  avvio();
  EXPECT_EQ(m.posizione_combinatore, 0);
  EXPECT_EQ(e.esclusione_motori, 0);
}

TEST(AvvioCorsaE646, WithTheReverserInNeutralTheHandleStandsAtZeroAndTheNotchKeepsItsValue) {
  scenario();
  iniziale.comando_invertitore = 0;
  // Code 50 means notch 43, which must survive although the handle itself is shown at 0.
  iniziale.combinazione_richiesta = 50;
  avvio();
  EXPECT_EQ(e.e646_posizione_roncola, 0);
  EXPECT_EQ(m.posizione_combinatore, 43);
  EXPECT_EQ(e.manopola_invertitore, 0);
}

TEST(AvvioCorsaE646, TheSettlingRunsOneStepEveryFifthOfASecond) {
  const struct {
    double tempo;
    int passi;
  } casi[] = {{0, 0}, {1, 5}, {1.4, 7}};
  // In doubles 1.4 / 0.2 comes out just below 7, so a step count that merely truncated would run 6
  // steps; this row guards against that.
  for (const auto& k : casi) {
    scenario();
    // With the handle below running position the filling stroke's timer falls by each step.
    iniziale.leva_freno_continuo = 4;
    iniziale.tempo_assestamento = k.tempo;
    // The timer serves as a step counter: 7 steps of 0.2 take it from -10 to -11.4.
    // prepara_partenza is left out so that only the settling is measured.
    stato_linea.tempo_colpo_riempimento = -10;
    e646::inizializza_mezzo();
    e646::stabilizza_mezzo();
    EXPECT_NEAR(stato_linea.tempo_colpo_riempimento, -10 - 0.2 * k.passi, 1e-9) << k.tempo;
  }
}

TEST(AvvioCorsaE646, TheRepeaterIsPoweredByItsKeyAndABatteryAboveSixteenVolts) {
  const struct {
    int32_t chiave;
    double batteria;
    int32_t alimentato;
  } casi[] = {{1, 24, 1}, {1, 16, 0}, {0, 24, 0}};
  // The row with exactly 16 V stays unpowered, so the threshold itself does not count as enough.
  for (const auto& k : casi) {
    scenario();
    m.chiave_rs = k.chiave;
    e646::inizializza_mezzo();
    e646::stabilizza_mezzo();
    // The voltage is written after the settling and just before prepara_partenza, so that the
    // repeater is judged on the row's value and not on what the settling left.
    stato_suoni.tensione_batterie = k.batteria;
    e646::prepara_partenza();
    EXPECT_EQ(stato_linea.alimentazione_rs, k.alimentato) << k.chiave << " " << k.batteria;
    // This follows the key alone: with the key on it is 1 even at 16 V, where the repeater has no
    // power. With the key off it is -1, which matches neither key position.
    EXPECT_EQ(m.chiave_rs_precedente, k.chiave == 1 ? 1 : -1);
    EXPECT_EQ(stato_suoni.stato_suono_freno, 2);
  }
}

}  // namespace
