// The E.646's line supply, air supply and battery on a line held in memory: the pantographs'
// sweep and timers, the delayed messages of zones entered wrongly, the auxiliaries' supply and its
// switch-on penalties; the governor, the compressor buttons, the contactors' air; the battery's
// loads, contactor and fans, the auxiliary current's surges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shell/crea_controlli.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "sound/stato_suoni.h"
#include "support/linea_memoria.h"
#include "support/scripted_boxes.h"
#include "vehicles/e646/e646.h"

namespace {

using halvico_test::linea_vuota;
using halvico_test::metti_oggetto;
using halvico_test::treno_a;

// A 5 km line at 3000 V under cantilever poles, the batteries on, pantograph 1 raised and the
// breaker closed, frames of 0.02 s.
class AlimentazioneE646 : public ::testing::Test {
 protected:
  // Runs before each test, and the sweep test also calls it midway to start its second case from a
  // fresh line.
  void SetUp() override {
    crea_controlli();
    linea_vuota(5000);
    // The tests read 3000 V at the pantograph from this 120, which makes one unit worth 25 V.
    for (auto& t : stato_linea.tratte) t.tensione_linea = 120;
    stato_linea.paloni_posizioni[1] = 50;
    stato_linea.paloni_tipi[1] = 1;
    StatoMezzo& m = stato_mezzo;
    m.interruttore_batterie = m.interruttore_batterie_precedente = 1;
    // The switch and its drawn state are set together: a difference between the two is what the
    // frame takes as a new command, and here the pantograph must already be up.
    m.interruttore_t1 = m.interruttore_t1_disegnato = 1;
    // 6 bar is above both the pressure that lets a pantograph rise and the 1.5 bar under which it
    // drops, so air plays no part unless a test lowers it.
    m.pressione_serbatoio_pantografo = 6;
    stato_corsa.pantografo1_alzato = 1;
    stato_corsa.ir_chiuso = 1;
    stato_e646.circuito_trazione_abilitato = 1;
    stato_corsa.passo_tempo = 0.02;
    // Message code k shows text number 2k, so codes 200 to 205 need texts 400 to 410. Each text
    // names its own number, which lets a test tell from the box which code was shown.
    for (int k = 200; k <= 205; ++k) imposta_testo(2 * k, "testo " + std::to_string(2 * k));
    e646::aggiorna_alimentazione_linea(0);
  }
  // Some tests end with a message still waiting on Timer1, such as the sweep test with its code
  // 201. Stopping it keeps that wait from running on into the next test.
  void TearDown() override { controlli_form2().Timer1.set_enabled(false); }

  static void fotogramma() { e646::aggiorna_alimentazione_linea(1); }
  // The pantographs last looked at `da`, the train at `a`, drawing `corrente` A: one frame.
  static void da_a(double da, double a, double corrente) {
    // The order matters: the pantographs' last position is written while the train stands at `da`,
    // and only then does the train move, so the one frame has exactly the stretch from `da` to `a`
    // to sweep.
    treno_a(da);
    stato_e646.posizione_pantografi = da;
    stato_mezzo.corrente_motori = corrente;
    // The current the line logic last saw is made equal to the present one, so the frame meets a
    // steady draw and not a sudden change of current.
    stato_e646.corrente_vista_linea = corrente;
    treno_a(a);
    fotogramma();
  }
  // Timer1 runs out: the next frame shows the pending message.
  static void attendi_messaggio(platform::ManualClock& orologio) {
    // Advancing the clock does not by itself run a timer: the due timers must be run next, and the
    // box appears only in the frame after that.
    orologio.advance_ms(3000);
    platform::run_due_timers();
    fotogramma();
  }
};

TEST_F(AlimentazioneE646, TheRaisedPantographReadsTheLineAndFeedsTheAuxiliaries) {
  treno_a(1000);
  // 200 frames of 0.02 s are 4 s, which leaves the indicated voltage time to settle on the line's
  // value.
  for (int i = 0; i < 200; ++i) fotogramma();
  EXPECT_NEAR(stato_linea.tensione_pantografo, 3000, 1e-9);
  EXPECT_NEAR(stato_corsa.tensione_linea_indicata, 3000, 1e-9);
  EXPECT_EQ(stato_e646.ausiliari_alimentati, 1);
  // No auxiliaries with the breaker open, or with the traction circuit disabled.
  stato_corsa.ir_chiuso = 0;
  fotogramma();
  EXPECT_EQ(stato_e646.ausiliari_alimentati, 0);
  // The breaker is closed again first, so that the disabled circuit is the only cause left for the
  // auxiliaries being off.
  stato_corsa.ir_chiuso = 1;
  stato_e646.circuito_trazione_abilitato = 0;
  fotogramma();
  EXPECT_EQ(stato_e646.ausiliari_alimentati, 0);
}

TEST_F(AlimentazioneE646, APantographBeforeTheLinesStartReadsLiveWire) {
  // At 5 m the rear pantograph stands 7.5 m before the line's start: live wire, as for every
  // family, and no message of a stretch without wire.
  StatoMezzo& m = stato_mezzo;
  // Pantograph 2 is put up directly, with switch and drawn state equal, so no rise is commanded.
  // It stands 12.5 m behind the front: 5 - 12.5 = -7.5 m.
  m.interruttore_t2 = m.interruttore_t2_disegnato = 1;
  stato_corsa.pantografo2_alzato = 1;
  treno_a(5);
  fotogramma();
  EXPECT_EQ(stato_e646.contatto2, 1);
  EXPECT_EQ(stato_e646.codice_messaggio_linea, 0);
  EXPECT_FALSE(controlli_form2().Timer1.enabled());
}

// Poles are 50 m apart, so section 20 starts at 1000 m and the neutral wire runs from 1010 to 1012
// m. Pantograph 1, 2.5 m behind the front, goes from 1002.5 to 1012.5 m: both ends of the move are
// on live wire, so a look at the end points alone would miss it.
TEST_F(AlimentazioneE646, TheSweepSeesAShortNeutralSectionInsideAFramesTravelButNotAcrossAJump) {
  // A 2 m neutral section with insulators (class 3) 10 to 12 m beyond the pole of section 20.
  metti_oggetto(20, oggetto_tratto_neutro, 10, 12, 1, 11);
  // 10 m in one frame carries pantograph 1 over it: the sweep finds it, the arc starts.
  da_a(1005, 1015, 100);
  EXPECT_EQ(stato_e646.arco_in_corso, 1);
  EXPECT_EQ(stato_e646.codice_messaggio_linea, 201);
  // A jump of more than 20 m over it is taken at once: no pass looks at the section.
  SetUp();
  // The section is laid again because SetUp has just put an empty line in its place.
  metti_oggetto(20, oggetto_tratto_neutro, 10, 12, 1, 11);
  da_a(990, 1030, 100);
  EXPECT_EQ(stato_e646.arco_in_corso, 0);
  // The last position looked at still moves on to 1030, so the next frame does not go back over
  // the skipped stretch.
  EXPECT_DOUBLE_EQ(stato_e646.posizione_pantografi, 1030);
}

// One way of entering a zone wrongly and the message expected from it.
struct caso_messaggio {
  const char* nome;
  int16_t tipo_zona;       // p3 of the neutral section: 0 class 2, 1 class 3, 2 no wire
  bool due_pantografi;
  double corrente;
  // The box must show text number 2 x codice.
  int32_t codice;
  // Whether showing the message also ends the run; otherwise it is only a warning.
  bool fine_corsa;
};

class MessaggiZonaE646 : public AlimentazioneE646, public ::testing::WithParamInterface<caso_messaggio> {};

TEST_P(MessaggiZonaE646, TheCodeWaitsThreeSecondsThenShowsItsText) {
  const caso_messaggio& k = GetParam();
  // The clock stands before the frame that starts Timer1, so the three seconds are counted on the
  // hand-stepped time.
  platform::ManualClock orologio;
  halvico_test::ScriptedBoxes scatole;
  // A 30 m section from 10 to 40 m beyond the pole at 1000 m.
  metti_oggetto(20, oggetto_tratto_neutro, 10, 40, k.tipo_zona, 11);
  if (k.due_pantografi) {
    stato_corsa.pantografo2_alzato = 1;
    stato_mezzo.interruttore_t2 = stato_mezzo.interruttore_t2_disegnato = 1;
  }
  // Both pantographs inside the section, or pantograph 1 alone at its start.
  const double x = k.due_pantografi ? 1036 : 1014;
  // With both up the front is at 1036 m and the pantographs at 1033.5 and 1023.5 m, both between
  // 1010 and 1040. Alone, pantograph 1 is at 1011.5 m. The 0.4 m step stays inside the section in
  // both cases.
  da_a(x - 0.4, x, k.corrente);
  EXPECT_EQ(stato_e646.codice_messaggio_linea, k.codice) << k.nome;
  EXPECT_TRUE(scatole.shown().empty());
  attendi_messaggio(orologio);
  ASSERT_EQ(scatole.shown().size(), 1u) << k.nome;
  // Only the first 9 characters are compared, the length of "testo 400", so whatever follows them
  // in the box does not matter.
  EXPECT_EQ(scatole.shown()[0].text.substr(0, 9), "testo " + std::to_string(2 * k.codice)) << k.nome;
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, k.fine_corsa ? 1 : 0) << k.nome;
  // The code returns to 0 once the box has been shown, so the same message is not shown again in
  // the next frame.
  EXPECT_EQ(stato_e646.codice_messaggio_linea, 0);
}

// Current separates a warning from the end of the run: in a class 3 section 100 A gives code 201
// and 500 A gives 202. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Codici, MessaggiZonaE646,
    ::testing::Values(caso_messaggio{"senza_linea", 2, false, 100, 200, true},
                      caso_messaggio{"neutro_piano", 1, false, 100, 201, false},
                      caso_messaggio{"neutro_carico", 1, false, 500, 202, true},
                      caso_messaggio{"isolato_carico", 0, false, 500, 203, true},
                      caso_messaggio{"ambedue_carico", 1, true, 500, 205, true}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(AlimentazioneE646, OnePantographInANeutralSectionWhileTheOtherHasContactWarnsOnce) {
  platform::ManualClock orologio;
  halvico_test::ScriptedBoxes scatole;
  metti_oggetto(20, oggetto_tratto_neutro, 10, 40, 1, 11);
  stato_corsa.pantografo2_alzato = 1;
  stato_mezzo.interruttore_t2 = stato_mezzo.interruttore_t2_disegnato = 1;
  // Pantograph 1 (2.5 m behind) at 1012 inside, pantograph 2 (12.5 m behind) at 1002 on live wire.
  da_a(1014.1, 1014.5, 0);
  EXPECT_EQ(stato_e646.codice_messaggio_linea, 204);
  attendi_messaggio(orologio);
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text.substr(0, 9), "testo 408");
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 0);
}

TEST_F(AlimentazioneE646, BridgingANeutralSectionCostsAHundredPointsOnceAndTimeWhileItLasts) {
  // A 3 m section between the two pantographs, both on live wire either side.
  metti_oggetto(20, oggetto_tratto_neutro, 14, 17, 1, 11);
  stato_corsa.pantografo2_alzato = 1;
  stato_mezzo.interruttore_t2 = stato_mezzo.interruttore_t2_disegnato = 1;
  // The section lies from 1014 to 1017 m. With the front at 1020.3 m the pantographs are at 1017.8
  // and 1007.8 m, one on each side of it.
  da_a(1020, 1020.3, 0);
  EXPECT_EQ(stato_e646.ponte_neutro, 1);
  EXPECT_NEAR(stato_corsa.penalita_linea, 100 + 0.02, 1e-9);
  da_a(1020.3, 1020.6, 0);
  // The second frame adds only its 0.02 s, one point per second of bridging; the 100 points are
  // not charged again while the same bridging lasts.
  EXPECT_NEAR(stato_corsa.penalita_linea, 100 + 0.04, 1e-9);
}

TEST_F(AlimentazioneE646, ADeadSectionCutsTheVoltageForItsTime) {
  metti_oggetto(40, oggetto_evento_circuito, 4, 0);  // 4^1.5 = 8 s
  treno_a(2000);
  fotogramma();
  // The frame that meets the section already takes its own 0.02 s off the 8 s, and voltage and
  // auxiliaries fall in that same frame.
  EXPECT_DOUBLE_EQ(stato_e646.tempo_tratto_morto, 8 - 0.02);
  EXPECT_EQ(stato_linea.tensione_pantografo, 0);
  EXPECT_EQ(stato_e646.ausiliari_alimentati, 0);
}

TEST_F(AlimentazioneE646, PantographsRiseInFourSecondsOnlyWithAirAndDropBelowOneAndAHalfBar) {
  platform::ManualClock orologio;
  StatoMezzo& m = stato_mezzo;
  stato_corsa.pantografo1_alzato = 0;
  m.interruttore_t1 = m.interruttore_t1_disegnato = 0;
  treno_a(1000);
  // Commanded with 4 bar: the command is seen, nothing rises.
  m.pressione_serbatoio_pantografo = 4;
  m.interruttore_t1 = 1;
  fotogramma();
  // The 1 records a rise still owed for want of air. It outlives the command itself: the drawn
  // state is made equal to the switch below, and the pressure alone then starts the timer.
  EXPECT_EQ(m.movimento_pantografo1, 1);
  EXPECT_FALSE(controlli_form2().Timer_pantografo1s.enabled());
  m.interruttore_t1_disegnato = 1;
  // The air comes: it rises 4 s later.
  m.pressione_serbatoio_pantografo = 4.2;
  fotogramma();
  EXPECT_EQ(m.movimento_pantografo1, 0);
  // 3999 ms and then 1 more fix the wait at exactly 4000 ms.
  orologio.advance_ms(3999);
  platform::run_due_timers();
  EXPECT_EQ(stato_corsa.pantografo1_alzato, 0);
  orologio.advance_ms(1);
  platform::run_due_timers();
  EXPECT_EQ(stato_corsa.pantografo1_alzato, 1);
  m.pressione_serbatoio_pantografo = 1.4;
  fotogramma();
  EXPECT_EQ(stato_corsa.pantografo1_alzato, 0);
}

TEST_F(AlimentazioneE646, FansAndCompressorsOnBeforeTheSupplyCostFiftyAndFiftyOnce) {
  StatoE646& e = stato_e646;
  treno_a(1000);
  stato_corsa.ir_chiuso = 0;
  e.e646_pulsante_v = 1;
  e.e646_pulsante_c1 = 1;
  stato_mezzo.interruttore_cd = 1;
  // With the breaker open nothing is fed yet, so the buttons alone cost no points; the charge
  // comes when the supply arrives and finds them pressed.
  fotogramma();
  EXPECT_EQ(stato_corsa.penalita_conduzione, 0);
  stato_corsa.ir_chiuso = 1;
  // Ten frames with the supply on show that the charge is made once: 50 for the fans and 50 for
  // the compressors, the same 100 in both totals.
  for (int i = 0; i < 10; ++i) fotogramma();
  EXPECT_EQ(stato_corsa.penalita_conduzione, 100);
  EXPECT_EQ(stato_corsa.penalita_linea, 100);
}

// --- air

class AriaE646 : public ::testing::Test {
 protected:
  void SetUp() override {
    crea_controlli();
    StatoMezzo& m = stato_mezzo;
    stato_corsa.passo_tempo = 0.2;
    m.volume_serbatoi_principali = 610;
    m.portata_compressori = 37;
    stato_convoglio.volume_condotta_principale = 100;
    // Air is held as (pressure + 1) x volume, so 100 in a volume of 100 is an empty pipe at 0 bar.
    stato_convoglio.aria_condotta_principale = 100;
    controlli_configurazione().Check_condotta_principale.set_value(1);
    stato_e646.ausiliari_alimentati = 1;
    stato_e646.e646_pulsante_c1 = stato_e646.e646_pulsante_c2 = 1;
  }
  // Sets the air and the pressure together so that they agree: at 9 bar, (9 + 1) x 610 = 6100.
  static void serbatoi(double p) {
    stato_mezzo.aria_serbatoi_principali = (p + 1) * stato_mezzo.volume_serbatoi_principali;
    stato_corsa.pressione_serbatoi_principali = p;
  }
};

struct caso_regolatore {
  double pressione;
  int32_t richiesta_prima;
  int32_t in_moto;
};

class RegolatoreE646 : public AriaE646, public ::testing::WithParamInterface<caso_regolatore> {};

// Between 8.4 and 9.5 bar the governor keeps its former request: at 9.0 the compressors run only
// if they were already asked for. Both limits are strict, since exactly 8.4 does not start them
// and exactly 9.5 does not stop them.
TEST_P(RegolatoreE646, RunsFromBelowEightPointFourToAboveNinePointFive) {
  const caso_regolatore& k = GetParam();
  serbatoi(k.pressione);
  stato_e646.richiesta_compressori = k.richiesta_prima;
  e646::calcola_serbatoi_principali();
  EXPECT_EQ(stato_mezzo.compressore1_in_moto, k.in_moto) << k.pressione;
  EXPECT_EQ(stato_mezzo.compressore2_in_moto, k.in_moto) << k.pressione;
}

INSTANTIATE_TEST_SUITE_P(Soglie, RegolatoreE646,
                         ::testing::Values(caso_regolatore{8.39, 0, 1}, caso_regolatore{8.4, 0, 0},
                                           caso_regolatore{9.0, 1, 1}, caso_regolatore{9.0, 0, 0},
                                           caso_regolatore{9.5, 1, 1}, caso_regolatore{9.51, 1, 0}));

// At 7 bar the governor would call for air, so only the buttons and the supply decide here.
// Cutting the supply stops compressor 2 although its button stays pressed.
TEST_F(AriaE646, ACompressorNeedsItsButtonAndTheSupply) {
  serbatoi(7);
  stato_mezzo.interruttore_cd = 1;
  stato_e646.e646_pulsante_c1 = stato_e646.e646_pulsante_c2 = 0;
  e646::calcola_serbatoi_principali();
  EXPECT_EQ(stato_mezzo.compressore1_in_moto + stato_mezzo.compressore2_in_moto, 0);
  stato_e646.e646_pulsante_c2 = 1;
  e646::calcola_serbatoi_principali();
  EXPECT_EQ(stato_mezzo.compressore1_in_moto, 0);
  EXPECT_EQ(stato_mezzo.compressore2_in_moto, 1);
  stato_e646.ausiliari_alimentati = 0;
  e646::calcola_serbatoi_principali();
  EXPECT_EQ(stato_mezzo.compressore2_in_moto, 0);
}

struct caso_contattori {
  int32_t da, a;
  // In the reservoirs' unit of air, pressure x volume. From 9 bar a use of 6 leaves 6094, and 6094
  // / 610 - 1 is about 8.99 bar.
  double aria;
};

class AriaContattoriE646 : public AriaE646, public ::testing::WithParamInterface<caso_contattori> {};

TEST_P(AriaContattoriE646, ANewNotchTakesItsContactorsAir) {
  const caso_contattori& k = GetParam();
  // The compressors add nothing and the full main pipe draws nothing, so the whole difference
  // across the single call is the contactors' air.
  stato_e646.ausiliari_alimentati = 0;  // no compressor
  serbatoi(9);
  // The main pipe full at 7 bar: it takes nothing from the reservoirs.
  stato_mezzo.pressione_condotta_principale = 7;
  stato_convoglio.aria_condotta_principale = 8 * stato_convoglio.volume_condotta_principale;
  stato_mezzo.posizione_combinatore_precedente = k.da;
  stato_mezzo.posizione_combinatore = k.a;
  const double prima = stato_mezzo.aria_serbatoi_principali;
  e646::calcola_serbatoi_principali();
  EXPECT_NEAR(prima - stato_mezzo.aria_serbatoi_principali, k.aria, 1e-9) << k.da << "->" << k.a;
}

// Only steps up use air: 33 to 34 takes 6, 34 to 33 takes none. The steps 33 to 34, 44 to 45 and
// 53 to 54 each leave the first notch of a new combination.
INSTANTIATE_TEST_SUITE_P(
    Tacche, AriaContattoriE646,
    ::testing::Values(caso_contattori{0, 1, 2}, caso_contattori{3, 4, 2}, caso_contattori{4, 5, 0},
                      caso_contattori{28, 29, 2}, caso_contattori{30, 31, 2}, caso_contattori{33, 34, 6},
                      caso_contattori{41, 42, 6}, caso_contattori{44, 45, 6}, caso_contattori{50, 51, 6},
                      caso_contattori{53, 54, 6}, caso_contattori{58, 59, 6}, caso_contattori{59, 60, 0},
                      caso_contattori{34, 33, 0}));

TEST_F(AriaE646, TheMainReservoirsFillTheEmptyPantographReservoirAtOnceTo6Bar) {
  StatoMezzo& m = stato_mezzo;
  m.volume_serbatoio_pantografo = 1;
  m.aria_serbatoio_pantografo = 1;
  m.cilindro_pantografo1 = {0.2, 0.2, 0.3, 0.005, 0.6};
  m.cilindro_pantografo2 = {1.0, 1.0, 0.3, 0.01, 0.6};
  m.cilindro_ir = {0.05, 0.05, 0.5, 0.005, 6.0};
  serbatoi(8);
  e646::calcola_compressore_pa();
  // The fill stops at 6 bar although the main reservoirs hold 8: in a volume of 1, an air content
  // of 7 is 7 / 1 - 1 = 6 bar.
  EXPECT_NEAR(m.aria_serbatoio_pantografo, 7 - 0.2 * 0 * 0.002, 1e-9);
  // The pressure is worked out from the air found at the start of the call, 1 / 1 - 1 = 0, and the
  // filling comes after it.
  EXPECT_DOUBLE_EQ(m.pressione_serbatoio_pantografo, 0);  // shown from the next frame
  e646::calcola_compressore_pa();
  EXPECT_NEAR(m.pressione_serbatoio_pantografo, 6, 1e-9);
}

// --- battery and auxiliary current

class BatterieE646 : public ::testing::Test {
 protected:
  void SetUp() override {
    StatoMezzo& m = stato_mezzo;
    stato_corsa.passo_tempo = 0.1;
    stato_e646.interruttore_bipolare = 1;
    m.interruttore_cc = 1;
    m.interruttore_batterie = 1;
    m.capacita_batterie = 90;
    m.carica_batterie = 80;
    m.soglia_batterie = 16;
    stato_suoni.tensione_batterie = 24;
  }
};

TEST_F(BatterieE646, TheBipolarSwitchOpenTakesTheVoltageDownAndTheContactorOpensAtTheThreshold) {
  stato_e646.interruttore_bipolare = 0;
  e646::calcola_batterie();
  EXPECT_DOUBLE_EQ(stato_suoni.tensione_batterie, 22);  // 20 V/s
  EXPECT_EQ(stato_mezzo.tensione_circuito_batterie, 0);
  int fotogrammi = 1;
  // The voltage falls 2 V a frame, through 20, 18 and 16 to 14. At 16 it is not yet under the
  // threshold, so the contactor opens at 14. The cap of 100 frames ends the loop if it never
  // opens.
  while (stato_mezzo.interruttore_batterie == 1 && fotogrammi < 100) {
    e646::calcola_batterie();
    ++fotogrammi;
  }
  EXPECT_LT(stato_suoni.tensione_batterie, 16);
  EXPECT_GE(stato_suoni.tensione_batterie, 14);
  EXPECT_EQ(stato_e646.corrente_batterie_obiettivo, 0);
}

TEST_F(BatterieE646, TheCcSwitchOffOpensTheContactorInTheSameFrame) {
  stato_mezzo.interruttore_cc = 0;
  e646::calcola_batterie();
  EXPECT_EQ(stato_mezzo.interruttore_batterie, 0);
  // The previous state still reads closed after the call, so the opening can be seen as a change
  // in this frame.
  EXPECT_EQ(stato_mezzo.interruttore_batterie_precedente, 1);
}

TEST_F(BatterieE646, TheFansNeedThreeSecondsOfSupplyInSimulatedTimeAndAGapRestartsThem) {
  StatoE646& e = stato_e646;
  e.e646_pulsante_v = 1;
  e.ausiliari_alimentati = 1;
  // 0.125 is exact in binary, so 24 frames add up to exactly 3 s with no rounding. The fans are
  // still stopped there and start at the 25th frame, which shows that the wait must be exceeded
  // and not just reached.
  stato_corsa.passo_tempo = 0.125;
  for (int i = 0; i < 24; ++i) e646::calcola_batterie();  // exactly 3 s
  EXPECT_EQ(stato_mezzo.ventilatori_in_moto, 0);
  // A single frame without supply throws away the whole 3 s counted, and the next 24 frames begin
  // again from nothing.
  e.ausiliari_alimentati = 0;
  e646::calcola_batterie();
  e.ausiliari_alimentati = 1;
  for (int i = 0; i < 24; ++i) e646::calcola_batterie();
  EXPECT_EQ(stato_mezzo.ventilatori_in_moto, 0);
  e646::calcola_batterie();
  EXPECT_EQ(stato_mezzo.ventilatori_in_moto, 1);
  EXPECT_EQ(e.tensione_batterie_obiettivo, 27);
  // The charge is held at 100.
  stato_mezzo.carica_batterie = 99.99999;
  for (int i = 0; i < 8; ++i) e646::calcola_batterie();
  // The comparison is exact: charging from just below full must stop on 100 and not creep past it.
  EXPECT_EQ(stato_mezzo.carica_batterie, 100);
}

struct caso_carico {
  int32_t tacca;
  double contattori;
};

class CaricoContattoriE646 : public BatterieE646, public ::testing::WithParamInterface<caso_carico> {};

TEST_P(CaricoContattoriE646, TheLineContactorsLoadFollowsTheNotchInItsCombination) {
  const caso_carico& k = GetParam();
  stato_corsa.ir_chiuso = 1;
  stato_mezzo.posizione_combinatore = k.tacca;
  const int32_t c = k.tacca > 52 ? 3 : k.tacca > 43 ? 2 : k.tacca > 32 ? 1 : 0;
  // The combination and the one requested are equal, so the load is that of a settled combination.
  stato_e646.e646_combinazione = stato_e646.e646_combinazione_richiesta = c;
  e646::calcola_batterie();
  // 2 A always, 3 A with the breaker, 2 A with a notch taken.
  EXPECT_NEAR(stato_e646.carico_batterie, 2 + 3 + (k.tacca > 0 ? 2 : 0) + k.contattori, 1e-9) << k.tacca;
}

// The load grows evenly from 0 on a combination's first notch to 38 A on its last. Notch 48 is 4
// steps into the 8 from 44 to 52, so 19 A; notch 33 opens a new combination and is back at 0.
INSTANTIATE_TEST_SUITE_P(Tacche, CaricoContattoriE646,
                         ::testing::Values(caso_carico{0, 0}, caso_carico{1, 0}, caso_carico{2, 38.0 / 31},
                                           caso_carico{32, 38}, caso_carico{33, 0}, caso_carico{43, 38},
                                           caso_carico{48, 38 * 4.0 / 8}, caso_carico{60, 38}));

TEST_F(BatterieE646, AFanStartDrawsFortyFourAndAHalfAmperesFallingToNine) {
  StatoE646& e = stato_e646;
  e.ausiliari_alimentati = 1;
  e.e646_pulsante_v = 1;
  e646::calcola_corrente_ausiliari();
  EXPECT_DOUBLE_EQ(e.corrente_ausiliari_obiettivo, 44.5);
  // The current follows its target at a limited rate: 30 A/s over 0.1 s gives 3 A in the first
  // frame, while the target is already at its peak.
  EXPECT_DOUBLE_EQ(e.corrente_ausiliari, 3);  // 30 A/s
  for (int i = 0; i < 40; ++i) e646::calcola_corrente_ausiliari();
  EXPECT_DOUBLE_EQ(e.corrente_ausiliari_obiettivo, 9);
  EXPECT_DOUBLE_EQ(e.corrente_ausiliari, 9);
  stato_mezzo.compressore1_in_moto = 1;
  e646::calcola_corrente_ausiliari();
  // A compressor's starting surge of 30 A is added to the fans' steady 9 A and does not replace
  // it.
  EXPECT_DOUBLE_EQ(e.corrente_ausiliari_obiettivo, 9 + 30);
}

}  // namespace
