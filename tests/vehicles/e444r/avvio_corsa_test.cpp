// The start of an E.444R run on the demo line: the start record's values taken with their limits,
// the settling time turned into steps of 0.2 s, the pantographs, combination, notch, current
// setpoint and field weakening the settling leaves, and the departure keeping a restored run's
// supervision code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "platform/forms.h"
#include "platform/surface.h"
#include "documents/stato_documenti.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/corsa_dimostrativa.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

// Loads the demo run into the program's global state before a test and unloads it afterwards.
// Tests write to the start record first and start the run second, because the start functions take
// their input from these globals. Both names of the locomotive are set: the run's vehicle type,
// and the scenario's traction unit, which some cases below replace with another vehicle's.
class AvvioCorsaE444r : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed load is fatal here, so gtest skips the test body instead of running it on state
    // that was not loaded.
    ASSERT_TRUE(halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR));
    stato_corsa.tipo_mezzo = "444R";
    stato_linea.scenario.mezzo_di_trazione = "E.444R 050";
  }
  void TearDown() override { halvico_test::scarica_corsa_dimostrativa(); }
  // Returns a reference into the loaded scenario, not a copy, so what a test assigns through it is
  // what the next start reads.
  static record_stato_iniziale& iniziale() { return stato_linea.scenario.stato_iniziale; }
  // The order matters: the first call takes over the start record, the second settles the
  // locomotive from those values. Tests that check only the values taken over call the first one
  // alone.
  static void avvia() {
    e444r::inizializza_mezzo();
    e444r::stabilizza_mezzo();
  }
};

TEST_F(AvvioCorsaE444r, TheSettlingTimeRunsStepsOfAFifthOfASecond) {
  // The pantograph reservoir, with nothing to refill it, leaks 0.002 of its pressure a second: the
  // pressure it keeps tells how many 0.2 s steps ran.
  struct {
    double tempo;
    int passi;
  } casi[] = {{0, 0}, {-5, 0}, {60, 300}, {0.5, 2}, {1.0, 5}};
  for (const auto& c : casi) {
    record_stato_iniziale& i = iniziale();
    i.tempo_assestamento = c.tempo;
    i.aria_serbatoio_pantografo = 6;  // 5 bar in a volume of 1
    i.pressione_serbatoi_principali = 0;
    // The contactor is global state that the previous case's settling may have changed, so it is
    // opened again before each start.
    stato_mezzo.interruttore_batterie = 0;
    avvia();
    // Reservoirs hold an amount of air that includes the atmosphere's share: 6 in a volume of 1 is
    // 6 / 1 - 1 = 5 bar on the gauge.
    const double p = stato_mezzo.aria_serbatoio_pantografo / stato_mezzo.volume_serbatoio_pantografo - 1;
    // The logarithm below needs a positive pressure, so the test stops here otherwise.
    ASSERT_GT(p, 0) << c.tempo;
    const double passi = std::log(p / 5) / std::log(1 - 0.2 * 0.002);
    EXPECT_NEAR(passi, c.passi, 1e-6) << c.tempo << " s";
    // The step length is left at 0.2 s even when no step ran, as in the cases of 0 and -5 s.
    EXPECT_DOUBLE_EQ(stato_corsa.passo_tempo, 0.2);
  }
}

TEST_F(AvvioCorsaE444r, StartValuesAreTakenWithinTheirLimits) {
  // The handle is held between 2.73 and 5.4 bar, and exactly 5.0 becomes 5.1 while 4.99 stays as
  // it is. With the main pipe checked, 8 bar is cut to 7 and 6 is kept; unchecked, 8 becomes 5.
  struct {
    const char* caso;
    double leva;                // brake-valve handle of the start record, bar
    double condotta_principale;  // main pipe, bar
    bool check_condotta;
    double percentuale;  // parametri[25]
    double leva_attesa, condotta_attesa;
    int32_t percentuale_attesa;
  } casi[] = {
      {"handle exactly in running position", 5.0, 6, true, 0, 5.1, 6, 125},
      {"handle just below it", 4.99, 6, true, 100, 4.99, 6, 105},
      {"handle past full release", 6.0, 8, true, 142, 5.4, 7, 142},
      {"handle below emergency, no main pipe", 2.0, 8, false, 104.6, 2.73, 5, 105},
  };
  for (const auto& c : casi) {
    record_stato_iniziale& i = iniziale();
    i.leva_freno_continuo = c.leva;
    i.pressione_condotta_principale = c.condotta_principale;
    i.parametri[25] = c.percentuale;
    // The value a zero parametri[25] must leave in place. Other inputs replace it: 100 is raised
    // to 105, 104.6 becomes the whole number 105, and 142 passes unchanged.
    stato_convoglio.percentuale_massa_frenata = 125;
    controlli_configurazione().Check_condotta_principale.set_value(c.check_condotta ? 1 : 0);
    e444r::inizializza_mezzo();
    EXPECT_DOUBLE_EQ(stato_corsa.leva_freno_continuo, c.leva_attesa) << c.caso;
    EXPECT_DOUBLE_EQ(stato_mezzo.pressione_condotta_principale, c.condotta_attesa) << c.caso;
    // The amount of air must agree with the pressure just taken: at 7 bar the pipe holds 8 times
    // its volume. Setting one without the other would make the two disagree on the first frame.
    EXPECT_DOUBLE_EQ(stato_convoglio.aria_condotta_principale,
                     (c.condotta_attesa + 1) * stato_convoglio.volume_condotta_principale)
        << c.caso;
    EXPECT_EQ(stato_convoglio.percentuale_massa_frenata, c.percentuale_attesa) << c.caso;
  }
}

// A chained scenario's new offset is the old offset plus the previous end minus the new start,
// rounded to a whole metre and reduced to the remainder of 1000. The last case is not chained and
// must keep 123.25; its fraction would be lost if the calculation ran, giving 123.
TEST_F(AvvioCorsaE444r, PlacingTheTrainCarriesTheRecorderPaperOfAChainedScenario) {
  struct {
    int32_t continua;
    double offset, fine_precedente, posizione;
    double offset_atteso;
  } casi[] = {
      {1, 300, 8000, 5000, 300},    // 3300 m of paper: 300 past the last thousand
      {1, 0, 2000, 6500.5, -500},   // -4500.5 rounds to the even -4500; the sign of the dividend
      {1, 0, 5000, 5000.5, 0},      // -0.5 rounds to the even 0
      {0, 123.25, 8000, 5000, 123.25},
  };
  for (const auto& c : casi) {
    iniziale().posizione_iniziale = c.posizione;
    stato_documenti.zona_continua = c.continua;
    stato_documenti.zona_offset_carta = c.offset;
    stato_linea.posizione_fine_scenario = c.fine_precedente;
    e444r::inizializza_mezzo();
    EXPECT_EQ(stato_corsa.posizione_treno, c.posizione);
    EXPECT_EQ(stato_linea.posizione_partenza, c.posizione);
    EXPECT_DOUBLE_EQ(stato_documenti.zona_offset_carta, c.offset_atteso) << c.posizione;
    // The chaining flag is used up by the start, so starting again does not move the paper a
    // second time.
    EXPECT_EQ(stato_documenti.zona_continua, 0);
  }
}

// Either source is enough if its value is above 3. The two values differ in kind: the pantograph
// reservoir's is an amount of air, so 4 in a volume of 1 is 3 bar, while the main reservoirs' is a
// pressure.
TEST_F(AvvioCorsaE444r, PantographsGoUpWithAirAndTheLineIsThenLive) {
  struct {
    double aria_pantografo, serbatoi;
    int t1, t2;
    int alzato1, alzato2;
  } casi[] = {
      {4, 0, 1, 0, 1, 0},    // the pantograph reservoir holds them
      {1, 5, 0, 1, 0, 1},    // the main reservoirs do
      {3, 3, 1, 1, 0, 0},    // neither has more than 3
      {8, 8, 0, 0, 0, 0},    // both switches off
  };
  for (const auto& c : casi) {
    record_stato_iniziale& i = iniziale();
    // With no settling time no step runs, so the results come from the start values and not from
    // air that moved meanwhile.
    i.tempo_assestamento = 0;
    i.aria_serbatoio_pantografo = c.aria_pantografo;
    i.pressione_serbatoi_principali = c.serbatoi;
    i.interruttore_t1 = static_cast<uint8_t>(c.t1);
    i.interruttore_t2 = static_cast<uint8_t>(c.t2);
    // These switches and parametri[13] are cleared so that T1 and T2 alone decide the desk key,
    // which the last case expects to be out.
    i.interruttore_vr = i.interruttore_cd = i.interruttore_gs = 0;
    i.parametri[13] = 0;
    // A case with a raised pantograph leaves this at 1; without the reset it would carry over into
    // the cases that expect 0.
    stato_e444r.circuito_trazione_abilitato = 0;
    avvia();
    EXPECT_EQ(stato_corsa.pantografo1_alzato, c.alzato1) << c.aria_pantografo << " " << c.serbatoi;
    EXPECT_EQ(stato_corsa.pantografo2_alzato, c.alzato2) << c.aria_pantografo << " " << c.serbatoi;
    // In the third case both switches are on and the desk key is in, yet the line voltage stays 0:
    // the voltage follows the pantographs actually raised, not their switches.
    const bool su = c.alzato1 + c.alzato2 > 0;
    EXPECT_EQ(stato_linea.tensione_pantografo, su ? 3600 : 0);
    EXPECT_EQ(stato_corsa.tensione_linea_indicata, su ? 3600 : 0);
    EXPECT_EQ(stato_e444r.circuito_trazione_abilitato, su ? 1 : 0);
    // With any switch on the desk key is in, whatever the scenario says.
    EXPECT_EQ(stato_mezzo.chiave_banco, c.t1 + c.t2 > 0 ? 1 : 0);
  }
}

// Traction holds when the reverser is off neutral and the combination is 2 or 4. The notch is then
// 45 in series or 70 in parallel, unless the scenario gives its own, which is cut at 70 (90
// becomes 70), and the setpoint is 350 A whatever was asked. Without traction the notch is 0,
// traction counts as interrupted and the setpoint is held between 300 and 1000 A. Another
// vehicle's setpoint is not taken over: 800 becomes 300.
TEST_F(AvvioCorsaE444r, CombinationNotchCurrentAndFieldWeakeningAfterSettling) {
  struct {
    const char* caso;
    const char* mezzo;  // the scenario's traction unit
    int32_t invertitore;
    double combinazione;  // 25 x the combination
    int trazione;
    double tacca, corrente, passo, velocita;  // start notch, setpoint A, weakening step, km/h
    int32_t combinazione_attesa, tacca_attesa, interrotta;
    double corrente_attesa;
    int32_t passo_atteso;
  } casi[] = {
      {"neutral reverser", "E.444R", 0, 100, 1, 30, 500, 2, 0, 0, 0, 1, 500, 2},
      {"series with traction", "e.444r", 1, 50, 1, 0, 500, 2, 0, 2, 45, 0, 350, 2},
      {"parallel with traction", "444R", -1, 100, 1, 0, 500, 7, 0, 4, 70, 0, 350, 5},
      {"start notch of the scenario", "444R", 1, 50, 1, 30, 500, 2.5, 0, 2, 30, 0, 350, 2},
      {"start notch beyond the last", "444R", 1, 100, 1, 90, 500, -1, 0, 4, 70, 0, 350, 0},
      {"combination 1 drops traction", "444R", 1, 25, 1, 30, 2000, 1, 0, 1, 0, 1, 1000, 1},
      {"setpoint below its range", "444R", 1, 0, 0, 0, 100, 0, 0, 0, 0, 1, 300, 0},
      {"another vehicle's scenario", "E.646", 1, 0, 0, 0, 800, 2, 0, 0, 0, 1, 300, 5},
      {"another's, running", "E.646", 1, 0, 0, 0, 800, 2, 25, 0, 0, 1, 300, 0},
      {"another's, with traction", "E.646", 1, 50, 1, 0, 800, 2, 0, 2, 45, 0, 350, 0},
  };
  for (const auto& c : casi) {
    stato_linea.scenario.mezzo_di_trazione = c.mezzo;
    record_stato_iniziale& i = iniziale();
    i.tempo_assestamento = 0;
    i.comando_invertitore = c.invertitore;
    i.combinazione_richiesta = c.combinazione;
    i.trazione_inserita = static_cast<uint8_t>(c.trazione);
    i.valore_124 = c.tacca;
    i.corrente_regolazione = c.corrente;
    // The weakening step is cut to a whole number from 0 to 5: 2.5 gives 2, 7 gives 5 and -1 gives
    // 0. For another vehicle's scenario the value is ignored: the result is 5 at standstill
    // without traction, and 0 when running or with traction.
    i.valore_144 = c.passo;
    i.velocita_iniziale = c.velocita;
    // Reset so that a 1 found after the start was set by this start and not left by the case
    // before.
    stato_e444r.trazione_interrotta = 0;
    avvia();
    const StatoE444r& e = stato_e444r;
    const StatoMezzo& m = stato_mezzo;
    EXPECT_EQ(m.invertitore, c.invertitore) << c.caso;
    // Maps the reverser's -1, 0 and 1 to lever positions 0, 0.5 and 1.
    EXPECT_DOUBLE_EQ(m.leva_invertitore, (c.invertitore + 1) / 2.0) << c.caso;
    EXPECT_EQ(e.e444r_combinazione_richiesta, c.combinazione_attesa) << c.caso;
    EXPECT_DOUBLE_EQ(m.leva_combinazione, c.combinazione_attesa * 0.25) << c.caso;
    EXPECT_EQ(m.posizione_combinatore, c.tacca_attesa) << c.caso;
    EXPECT_EQ(e.trazione_interrotta, c.interrotta) << c.caso;
    EXPECT_DOUBLE_EQ(e.e444r_corrente_regolazione, c.corrente_attesa) << c.caso;
    // The lever gives the setpoint back through the control movement's 700 x lever + 300.
    EXPECT_DOUBLE_EQ(m.leva_regolazione_avviamento * 700 + 300, c.corrente_attesa) << c.caso;
    EXPECT_EQ(e.passo_indebolimento, c.passo_atteso) << c.caso;
    // A run that starts at standstill begins with the passenger exchange under way; the one case
    // at 25 km/h does not.
    EXPECT_EQ(stato_linea.scambio_viaggiatori_in_corso, c.velocita == 0 ? 1 : 0) << c.caso;
  }
}

TEST_F(AvvioCorsaE444r, TheSettledBatteryKeepsTheBreakerAndTheHeatingLampOnlyWhenItStaysOn) {
  struct {
    int cc, ir, gs;
    int32_t batterie, ir_atteso, stadio, rec;
  } casi[] = {
      {1, 1, 1, 1, 1, 4, 1},  // the converter charges the battery: everything stays
      {0, 1, 1, 0, 0, 0, 0},  // CC off opens the battery contactor, the breaker, and so the converter
      {1, 1, 0, 1, 1, 0, 1},  // no converter without GS
      {1, 0, 1, 1, 0, 0, 0},  // an open breaker: no heating
  };
  for (const auto& c : casi) {
    record_stato_iniziale& i = iniziale();
    i.tempo_assestamento = 0;
    i.interruttore_bipolare = 1;
    i.interruttore_cc = static_cast<uint8_t>(c.cc);
    i.ir_chiuso = static_cast<uint8_t>(c.ir);
    i.interruttore_gs = static_cast<uint8_t>(c.gs);
    // Pantograph 1 goes up with the 6 units of air given below, so the line is live and the
    // converter can reach stage 4 when GS is on.
    i.interruttore_t1 = 1;
    i.comando_rec = 1;
    i.aria_serbatoio_pantografo = 6;
    i.pressione_serbatoi_principali = 7;
    // Starting from 0 shows that the start itself brings the voltage above 16. It does so even
    // with CC off, so in that case the open contactor comes from the switch and not from a flat
    // battery.
    stato_suoni.tensione_batterie = 0;
    // The lamp is lit beforehand, so the cases that expect 0 prove that the start puts it out. It
    // stays lit without GS, so it depends on the breaker and not on the converter.
    stato_corsa.spia_rec = 1;
    avvia();
    EXPECT_EQ(stato_mezzo.interruttore_batterie, c.batterie) << c.cc << c.ir << c.gs;
    EXPECT_EQ(stato_corsa.ir_chiuso, c.ir_atteso) << c.cc << c.ir << c.gs;
    EXPECT_EQ(stato_corsa.stadio_servizi_ausiliari, c.stadio) << c.cc << c.ir << c.gs;
    EXPECT_EQ(stato_corsa.spia_rec, c.rec) << c.cc << c.ir << c.gs;
    EXPECT_GT(stato_suoni.tensione_batterie, 16) << c.cc << c.ir << c.gs;
  }
}

// High beams give 0.8 with or without the low ones, and low beams alone 0.2. The resistor
// temperature is 20 + 7 times the record's value: 10 gives 90 and 2.5 gives 37.5.
TEST_F(AvvioCorsaE444r, LightsMotorExclusionAndResistorHeatFromTheStartRecord) {
  struct {
    const char* mezzo;
    int bassi, alti;
    double esclusione, riscaldamento;
    double luce;
    int32_t esclusione_scenario, esclusione_attesa;
    double temperatura;
  } casi[] = {
      {"444R", 1, 1, 2, 0, 0.8, 2, 1, 20},
      {"444R", 1, 0, 1, 10, 0.2, 1, 1, 90},
      {"444R", 0, 0, 0, 2.5, 0, 0, 0, 37.5},
      {"E.646", 0, 1, 2, 0, 0.8, 0, 0, 20},  // a scenario of another vehicle excludes nothing
  };
  for (const auto& c : casi) {
    stato_linea.scenario.mezzo_di_trazione = c.mezzo;
    record_stato_iniziale& i = iniziale();
    i.interruttore_fari_bassi = static_cast<uint8_t>(c.bassi);
    i.interruttore_fari_alti = static_cast<uint8_t>(c.alti);
    i.parametri[20] = c.esclusione;
    i.valore_176 = c.riscaldamento;
    e444r::inizializza_mezzo();
    // Checked between the two calls, since the headlight level is already set when the start
    // record is taken over.
    EXPECT_DOUBLE_EQ(stato_mezzo.luce_fari, c.luce) << c.mezzo << c.bassi << c.alti;
    e444r::stabilizza_mezzo();
    // The scenario's own number is kept here, while the working value below is just on or off: 2
    // becomes 1.
    EXPECT_EQ(stato_e444r.esclusione_motori_scenario, c.esclusione_scenario) << c.mezzo;
    EXPECT_EQ(stato_e444r.esclusione_motori, c.esclusione_attesa) << c.mezzo;
    for (double t : stato_e444r.temperatura_reostato) EXPECT_DOUBLE_EQ(t, c.temperatura) << c.mezzo;
  }
}

TEST_F(AvvioCorsaE444r, SettlingForcesEveryCabElementToBeDrawnOnTheFirstFrame) {
  // These stand for values a previous run has drawn. A cab element is redrawn when its value
  // differs from the one remembered, so settling must replace them with markers such as -1 or an
  // hour of 100.
  stato_mezzo.interruttore_t1_disegnato = 1;
  stato_e444r.percentuale_massa_frenata_disegnata = 125;
  stato_mezzo.velocita_treno_disegnata = 20;
  stato_mezzo.corrente_batterie_disegnata = 0;
  stato_mezzo.chiave_rs_precedente = 1;
  avvia();
  const StatoE444r& e = stato_e444r;
  const StatoMezzo& m = stato_mezzo;
  EXPECT_EQ(m.interruttore_t1_disegnato, -1);
  EXPECT_EQ(e.percentuale_massa_frenata_disegnata, -1);
  EXPECT_EQ(m.velocita_treno_disegnata, -1.0);
  EXPECT_EQ(m.corrente_batterie_disegnata, -100.0);
  EXPECT_EQ(m.chiave_rs_precedente, -1);
  EXPECT_EQ(m.orologio_disegnato_ore, 100);
  EXPECT_EQ(m.leva_regolazione_avviamento_disegnata, -1.0);
  EXPECT_EQ(m.leva_combinazione_disegnata, 1.0);
}

// The anti-slip device lamp lit on the first run's cab picture is drawn again on the fresh
// picture of a second run started without leaving the program, though the battery is on in both.
TEST_F(AvvioCorsaE444r, ASecondRunDrawsTheAntiSlipDeviceLampOnItsOwnCabPicture) {
  StatoMezzo& m = stato_mezzo;
  carica_immagini_generale();
  // The sprite gets a size for this test, and the last line sets it back to zero because the
  // control is shared program state.
  controlli_form1().Picture13[60]->move(0, 0, 6, 6);  // the lit lamp's sprite
  platform::Surface& cabina = platform::form1().surface();
  // Draws the lamps while the cab surface records its calls, then looks for a BitBlt whose first
  // point is the device lamp's place. The place is read at the time of the call, so the run must
  // have been started first.
  const auto lampada_disegnata = [&] {
    cabina.start_recording();
    e444r::disegna_spie_antislittante();
    bool vista = false;
    // At the device lamp's place in the layout the run read.
    const platform::Punto p{m.posizioni_antislittante_intervento_x[0],
                            m.posizioni_antislittante_intervento_y[0]};
    for (const platform::DrawCall& c : cabina.stop_recording())
      if (c.primitive == platform::Primitive::BitBlt && c.points[0].x == p.x && c.points[0].y == p.y)
        vista = true;
    return vista;
  };
  record_stato_iniziale& i = iniziale();
  i.interruttore_bipolare = 1;
  i.interruttore_cc = 1;
  avvia();
  ASSERT_EQ(m.interruttore_batterie, 1);
  EXPECT_TRUE(lampada_disegnata()) << "the first run lights the lamp";
  // Drawing remembers the lit state. If the second start kept this 1, the unchanged lamp would be
  // skipped and the new picture would stay without it; the reset to -1 is what forces the drawing.
  EXPECT_EQ(m.stato_assi_disegnato[0], 1);
  avvia();
  ASSERT_EQ(m.interruttore_batterie, 1);
  EXPECT_EQ(m.stato_assi_disegnato[0], -1);
  EXPECT_TRUE(lampada_disegnata()) << "the second run's picture gets its lamp too";
  controlli_form1().Picture13[60]->move(0, 0, 0, 0);
}

TEST_F(AvvioCorsaE444r, TheDepartureKeepsTheSupervisionCodeOfARestoredRun) {
  struct {
    int32_t chiave;
    int32_t ripristinato;
    bool mantenuto;
  } casi[] = {{1, 1, true}, {1, 0, false}, {0, 1, true}};
  for (const auto& c : casi) {
    avvia();
    // These values are set after the start and before the departure, so that settling cannot
    // overwrite them and the checks see the departure's work alone.
    stato_mezzo.chiave_rs = c.chiave;
    stato_suoni.tensione_batterie = 24;
    stato_linea.codice_rs_controllo = 180;
    stato_documenti.scenario_ripristinato = c.ripristinato;
    stato_mezzo.posizione_combinatore = 45;
    e444r::prepara_partenza();
    if (c.mantenuto) EXPECT_EQ(stato_linea.codice_rs_controllo, 180) << c.chiave;
    else EXPECT_NE(stato_linea.codice_rs_controllo, 180) << "the powered repeater's first code change";
    // The restored mark serves one departure and is cleared even when the key is out, so a later
    // run is not taken for a restored one.
    EXPECT_EQ(stato_documenti.scenario_ripristinato, 0);
    // The first frame sees a notch change and draws the display again.
    EXPECT_EQ(stato_mezzo.posizione_combinatore_precedente, 44);
    EXPECT_EQ(stato_e444r.codice_display_disegnato, -1);
    EXPECT_EQ(stato_e444r.passo_indebolimento_precedente, -1);
    EXPECT_EQ(stato_suoni.stato_suono_freno, 2);
  }
}

}  // namespace
