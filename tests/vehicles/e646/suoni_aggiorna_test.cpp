// The E.646's fast sound tick: its 15 ms gate, the motor volume's steps towards the tractive
// effort's, the notching clicks by notch and direction, the clicks a combination change leaves
// pending, the transition completed by the end of its sound, the clicks of a traction cut-out, the
// cam switch and the controller's sounds, and the emergency air.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "sound/stato_suoni.h"
#include "support/linea_memoria.h"
#include "support/suoni_prova.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e646/e646.h"

namespace {

// An empty buffer handle counts as silent, so it can be asked of a sound that was not loaded. Any
// nonzero status, one-shot or looping, counts as sounding.
bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

// Fixture for the fast sound tick. It runs on a hand-moved clock and starts from a state in which
// the tick should have nothing to play, so whatever a test hears comes from the one value it
// changed. Tests move the state, call tick() and read the click back with scatto().
class AggiornaE646 : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    stato_e646.reset();
    halvico_test::linea_vuota(5000);
    StatoSuoni& s = stato_suoni;
    int n = 0;
    // The counter gives every buffer a file name of its own. The samples are all 128, the midpoint
    // of unsigned 8-bit sound, so only status and volume matter to the tests.
    for (buffer_suono* b :
         {&s.buffer_chiudi_apri, &s.buffer_ce_aprichiudi2, &s.buffer_apri, &s.buffer_apri2,
          &s.buffer_apri_a, &s.buffer_cem, &s.buffer_roncola_s, &s.buffer_roncola_a,
          &s.buffer_roncola_fcne, &s.buffer_roncola_rbc, &s.buffer_roncola_fi,
          &s.buffer_roncola_fcsa, &s.buffer_roncola_r, &s.buffer_freno, &s.buffer_sfreno,
          &s.buffer_rapida})
      carica_8bit(*b, std::to_string(++n).append(".wav"), std::vector<uint8_t>(4000, 128));
    // The transition sound: 0.1 s.
    carica_8bit(s.buffer_transizione, "transizione.wav", std::vector<uint8_t>(4410, 128));
    // Factor 1 keeps scaled and real milliseconds equal. A closed breaker and 8 bar of main air
    // are both needed for notching clicks; the tests that want silence take one of them away.
    stato_corsa.fattore_tempo = 1;
    stato_corsa.pressione_serbatoi_principali = 8;
    stato_corsa.ir_chiuso = 1;
    // Handle, pipe, equalising reservoir and auxiliary reservoir all stand at 5 bar, so there is
    // no pressure difference to call for brake air while the clicks are being checked.
    stato_corsa.leva_freno_continuo = 5;
    stato_corsa.pressione_condotta = 5;
    stato_mezzo.pressione_barilotto = 5;
    stato_convoglio.pressione_serbatoio_ausiliario = 5;
  }
  void TearDown() override {
    // The locomotive's state is global and outlives the fixture, so it is cleared here as well as
    // in SetUp, lest a pending click or cut-out reach the next test.
    stato_e646.reset();
    SuoniProva::TearDown();
  }

  // One acting run of the tick, 20 ms after the last.
  void tick() {
    // 20 ms is past the 15 ms gate, so one call here is one acting run. Patterns such as "every
    // second run" are counted in these calls.
    orologio.advance_ms(20);
    e646::suoni_aggiorna();
  }

  // The click that sounded since the last look ("" none), with its volume; every click is stopped.
  static std::string scatto() {
    // Both alternating opening buffers report as "alt", so a test does not depend on which of the
    // two had its turn.
    StatoSuoni& s = stato_suoni;
    const std::pair<const char*, buffer_suono*> sorgenti[] = {
        {"pool1", &s.buffer_chiudi_apri}, {"pool2", &s.buffer_ce_aprichiudi2},
        {"alt", &s.buffer_apri},          {"alt", &s.buffer_apri2},
        {"apri_a", &s.buffer_apri_a}};
    // Clicks sounding together are joined with " + ", so an unexpected second click fails the
    // comparison instead of hiding behind the first. Stopping what was heard makes the next call
    // report new clicks only.
    std::string r;
    for (const auto& [nome, b] : sorgenti) {
      if (!suona(*b)) continue;
      if (!r.empty()) r += " + ";
      r += std::string(nome) + " " + std::to_string((*b)->get_volume());
      (*b)->stop();
    }
    return r;
  }

  platform::ManualClock orologio;
};

TEST_F(AggiornaE646, TwoCallsFourteenMillisecondsApartActOnce) {
  stato_corsa.fattore_tempo = 2;
  tick();
  // A call held back by the gate must leave this time alone, so that short intervals add up: 14 ms
  // and then 1 ms make the 15 that act. Were it moved on every call, calls 14 ms apart would never
  // act.
  const uint32_t acting = stato_suoni.tick_suoni_precedente;
  stato_mezzo.posizione_combinatore = 1;
  orologio.advance_ms(14);
  e646::suoni_aggiorna();
  EXPECT_EQ(stato_suoni.intervallo_tick_ms, 14);
  EXPECT_EQ(stato_suoni.tick_suoni_precedente, acting);
  EXPECT_EQ(scatto(), "");
  orologio.advance_ms(1);
  e646::suoni_aggiorna();
  // The gate compares real milliseconds and the scaling comes after: at factor 2 the held call
  // still reads 14, though 28 scaled would have passed.
  EXPECT_EQ(stato_suoni.intervallo_tick_ms, 30);  // 15 ms scaled by the time factor
  EXPECT_EQ(scatto(), "pool1 -100");
}

TEST_F(AggiornaE646, TheMotorVolumeStepsDownToTheTargetOfANearlyNullEffort) {
  stato_corsa.forza_trazione = 80000;
  // The previous volume starts at the value expected for 80000, so the first run has no step to
  // make and the descent below begins from a known -1350.
  stato_e646.volume_motori_precedente = -1350;
  tick();
  EXPECT_EQ(stato_e646.volume_motori, -1350);
  stato_corsa.forza_trazione = 50;
  std::vector<double> volumi;
  for (int i = 0; i < 16; ++i) {
    tick();
    volumi.push_back(stato_e646.volume_motori);
  }
  // The steps shrink on the way down: two of 3000, one of 700, seven of 200, four of 100, then 40
  // to land on -9890 without passing it. The repeated last value shows that the volume rests
  // there.
  EXPECT_EQ(volumi, (std::vector<double>{-4350, -7350, -8050, -8250, -8450, -8650, -8850, -9050,
                                         -9250, -9450, -9550, -9650, -9750, -9850, -9890, -9890}));
  // A slipping wheelset keeps the tone up at -1900 at least.
  stato_e646.velocita_slittamento_suono = 1;
  // The effort is still 50, so the rise from -9890 is due to the slip alone. Twenty runs give the
  // volume time to climb, and it must stop exactly at -1900.
  for (int i = 0; i < 20; ++i) tick();
  EXPECT_EQ(stato_e646.volume_motori, -1900);
}

TEST_F(AggiornaE646, EachNotchStepPlaysTheClickOfItsNotchAndDirection) {
  // Notch left, notch reached, click expected. The notch reached decides: a jump of two plays one
  // click, 3 -> 5 sounding like 4 -> 5. Going up into 33, 44 and 53 takes an "alt" click, while
  // coming back down out of them is silent.
  struct {
    int32_t da, a;
    const char* atteso;
  } casi[] = {{0, 1, "pool1 -100"},   {1, 2, "pool1 -500"},   {4, 5, "pool1 -500"},
              {5, 6, "pool1 -1000"},  {28, 29, "pool1 -1000"}, {29, 30, "pool1 -400"},
              {31, 32, "pool1 -400"}, {32, 33, "alt -600"},    {33, 34, "pool2 -400"},
              {34, 35, "pool2 -1000"}, {42, 43, "pool2 -400"}, {43, 44, "alt -600"},
              {44, 45, "pool2 -400"}, {51, 52, "pool2 -400"},  {52, 53, "alt -600"},
              {58, 59, "pool2 -1000"}, {59, 60, "pool2 -400"}, {3, 5, "pool1 -500"},
              // down
              {1, 0, "apri_a -800"},  {2, 1, "alt -300"},      {5, 4, "alt -300"},
              {6, 5, "pool1 -500"},   {30, 29, "alt -1000"},   {31, 30, "alt -1000"},
              {32, 31, "alt -300"},   {33, 32, ""},            {34, 33, "alt -300"},
              {36, 35, "pool2 -500"}, {43, 42, "alt -300"},    {44, 43, ""},
              {46, 45, "pool2 -500"}, {53, 52, ""},            {60, 59, "alt -300"},
              {59, 58, "pool2 -500"}, {50, 48, "pool2 -500"}};
  for (const auto& c : casi) {
    stato_mezzo.posizione_combinatore = c.da;
    // Setting the last sounded notch along with the position makes the first run silent, so the
    // move from the previous case's notch is not heard as a step.
    stato_e646.tacca_suono_contattori = c.da;
    tick();
    ASSERT_EQ(scatto(), "") << c.da;
    stato_mezzo.posizione_combinatore = c.a;
    tick();
    EXPECT_EQ(scatto(), c.atteso) << c.da << " -> " << c.a;
    EXPECT_EQ(stato_e646.tacca_suono_contattori, c.a);
  }
}

TEST_F(AggiornaE646, NoNotchingClickWithTheBreakerOpenButTheLastOpeningAtNoughtWithItClosed) {
  // Position and last sounded notch start equal, so the move to 11 is a single step that would
  // click if the breaker were closed.
  stato_mezzo.posizione_combinatore = stato_e646.tacca_suono_contattori = 10;
  stato_corsa.ir_chiuso = 0;
  stato_mezzo.posizione_combinatore = 11;
  tick();
  EXPECT_EQ(scatto(), "");
  // Low air holds the clicks back too; at notch 0 with the breaker closed the opening click sounds.
  stato_corsa.ir_chiuso = 1;
  stato_corsa.pressione_serbatoi_principali = 5;
  stato_mezzo.posizione_combinatore = 0;
  // With this current drawn the opening click comes at -350, louder than the -800 of the plain 1
  // -> 0 step in the table above.
  stato_mezzo.corrente_linea_disegnata = 300;
  tick();
  EXPECT_EQ(scatto(), "apri_a -350");
  EXPECT_EQ(stato_e646.tacca_suono_contattori, 0);
}

TEST_F(AggiornaE646, PendingClicksSoundEverySecondRunAndSwallowTheNotchesMovedMeanwhile) {
  stato_mezzo.posizione_combinatore = stato_e646.tacca_suono_contattori = 40;
  stato_e646.scatti_contattori_pendenti = 3;
  std::vector<std::string> sentiti;
  for (int i = 0; i < 8; ++i) {
    // The notch moves from 40 to 42 while clicks are still pending. Runs 0, 2 and 4 play the three
    // pending ones, and the silence from run 5 on shows that the two notches are not played late.
    if (i == 1) stato_mezzo.posizione_combinatore = 41;
    if (i == 2) stato_mezzo.posizione_combinatore = 42;
    tick();
    sentiti.push_back(scatto());
  }
  EXPECT_EQ(sentiti, (std::vector<std::string>{"pool2 -1000", "", "pool2 -1000", "", "pool2 -1000",
                                               "", "", ""}));
  EXPECT_EQ(stato_e646.scatti_contattori_pendenti, 0);
}

TEST_F(AggiornaE646, TheEndOfTheTransitionSoundCompletesTheCombinationAndLeavesItsClicks) {
  // Combination reached, notch at that moment, clicks left pending. The notch counts as well as
  // the combination: combination 3 leaves 8 clicks at notch 60 but 2 at notch 56.
  struct {
    int32_t combinazione, tacca, pendenti;
  } casi[] = {{3, 60, 8}, {3, 56, 2}, {2, 50, 3}, {1, 40, 2}, {1, 41, 2}, {0, 11, 2}, {0, 2, 0}};
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << "combination " << c.combinazione << " notch " << c.tacca);
    StatoE646& e = stato_e646;
    e.scatti_contattori_pendenti = 0;
    // The starting combination must differ from the target, or there would be no change to
    // complete: one below it, or 1 when the target is 0, which also covers a change downwards.
    e.e646_combinazione = c.combinazione > 0 ? c.combinazione - 1 : 1;
    e.e646_combinazione_obiettivo = e.e646_combinazione_richiesta = c.combinazione;
    e.suono_transizione_richiesto = 1;
    stato_mezzo.posizione_combinatore = e.tacca_suono_contattori = c.tacca;
    tick();
    EXPECT_TRUE(suona(stato_suoni.buffer_transizione));
    tick();
    EXPECT_NE(e.e646_combinazione, c.combinazione) << "while its sound plays";
    // Longer than the 4410 samples of the transition sound, so the next run finds it ended. That
    // ending, not the number of runs, is what completes the change.
    avanza(5000);
    tick();
    EXPECT_EQ(e.e646_combinazione, c.combinazione);
    EXPECT_EQ(e.scatti_contattori_pendenti, c.pendenti);
    // No click in the 0.1 s after the change.
    EXPECT_EQ(scatto(), "");
    // Clears the clicks just counted and lets the quiet 0.1 s run out, so that neither carries
    // over into the next case.
    e.scatti_contattori_pendenti = 0;
    orologio.advance_ms(200);
  }
}

TEST_F(AggiornaE646, ACutOutOpensTheContactorsOneEverySecondRunEndingWithTheOpeningClick) {
  // The clicks fall on the second, fourth and sixth run and so on. Notch 3 gives three and notch 9
  // five, both ending with -300, -600 and the opening click; notch 0 has nothing to open and stays
  // silent.
  struct {
    int32_t tacca;
    std::vector<std::string> attesi;
  } casi[] = {
      {3, {"", "alt -300", "", "alt -600", "", "apri_a -800", "", "", "", "", "", ""}},
      {0, {"", "", "", "", "", "", "", "", "", "", "", ""}},
      {9, {"", "alt -600", "", "alt -300", "", "alt -300", "", "alt -600", "", "apri_a -800", "", ""}}};
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << "notch " << c.tacca);
    stato_e646.conto_scatti_taglio = 0;
    stato_mezzo.posizione_combinatore = stato_e646.tacca_suono_contattori = c.tacca;
    stato_e646.trazione_interrotta = 1;
    std::vector<std::string> sentiti;
    for (size_t i = 0; i < c.attesi.size(); ++i) {
      tick();
      sentiti.push_back(scatto());
    }
    EXPECT_EQ(sentiti, c.attesi);
    // The notch did not move during the cut-out, so the clicks came from its own counter. Lifting
    // the cut-out must bring that counter back to 0 for the next one to play from the start.
    stato_e646.trazione_interrotta = 0;
    tick();
    EXPECT_EQ(stato_e646.conto_scatti_taglio, 0);
  }
}

TEST_F(AggiornaE646, TheCamSwitchAndTheControllerHandlePlayWhatTheyAsk) {
  StatoE646& e = stato_e646;
  StatoSuoni& s = stato_suoni;
  e.posizione_cem = 5;
  // A position differing from the one last sounded asks for the cam switch sound, while the
  // handle's sounds are asked for by flags. The run must use up both kinds of request, or the
  // sounds would start again on every run.
  e.posizione_cem_suonata = 4;
  e.richiesta_suono_roncola_a = e.richiesta_suono_roncola_fcsa = 1;
  tick();
  EXPECT_TRUE(suona(s.buffer_cem));
  EXPECT_TRUE(suona(s.buffer_roncola_a));
  EXPECT_TRUE(suona(s.buffer_roncola_fcsa));
  EXPECT_FALSE(suona(s.buffer_roncola_s));
  EXPECT_EQ(e.richiesta_suono_roncola_a + e.richiesta_suono_roncola_fcsa, 0);
  EXPECT_EQ(e.posizione_cem_suonata, 5);

  // Sets 2 and 3: the ratchet loops while the handle winds down, and stops with it.
  e.e646_serie_suoni_roncola = 2;
  e.roncola_in_movimento = 1;
  tick();
  // The whole status is compared, not just whether it sounds, because the looping bit is what
  // tells this ratchet from the single one of set 1.
  EXPECT_EQ(s.buffer_roncola_r->get_status(), platform::kSoundPlaying | platform::kSoundLooping);
  e.roncola_in_movimento = 0;
  tick();
  EXPECT_FALSE(suona(s.buffer_roncola_r));
  // Set 1: one ratchet per notch passed.
  e.e646_serie_suoni_roncola = 1;
  e.roncola_in_movimento = 1;
  tick();
  EXPECT_FALSE(suona(s.buffer_roncola_r));
  // Movement alone was silent in this set; it is the change of selected notch that plays the
  // ratchet, once and without looping.
  e.e646_tacca_selezionata = 3;
  tick();
  EXPECT_EQ(s.buffer_roncola_r->get_status(), platform::kSoundPlaying);
}

TEST_F(AggiornaE646, TheEmergencyAirFadesWithThePipeAndStopsAtTwoHundredthsOfABar) {
  StatoSuoni& s = stato_suoni;
  stato_corsa.leva_freno_continuo = 0;
  // The rows run in order on the same sound, and the order matters: 0.03 bar gives -2858 on the
  // way down but -8000 after the stop. For the first row 2.5^0.2 is about 1.2011, times 20000
  // about 24022, hence -1049.
  struct {
    double condotta;
    int32_t stato;
    bool suona;
    int32_t volume;
  } casi[] = {{0.5, 2, true, -1049},  // 22973 - 2.5^0.2 x 20000
              {0.03, 2, true, -2858},
              {0.025, 2, true, -8000},  // -3108 is below the floor: faded out, then at -8000
              {0.02, 3, false, -8000},
              {0.01, 3, false, -8000},
              {0.03, 2, true, -8000}};  // above 0.02 bar again: back at -8000
  for (const auto& c : casi) {
    stato_corsa.pressione_condotta = stato_mezzo.pressione_barilotto = c.condotta;
    e646::suoni_aria_freno();
    EXPECT_EQ(s.stato_suono_freno, c.stato) << c.condotta;
    EXPECT_EQ(suona(s.buffer_rapida), c.suona) << c.condotta;
    EXPECT_EQ(s.buffer_rapida->get_volume(), c.volume) << c.condotta;
  }
  // The volume ramp does not hold a change below -4500.
  double v = -4600, p = -1000;
  // For 15 ms the ramp allows a change of 45: from -1000 towards -2000 it gives -1045. The first
  // call must leave the previous volume at -1000 for the second to come out so.
  int32_t t = 15;
  comune::suoni_rampa_volume(v, p, t);
  EXPECT_EQ(v, -4600);
  v = -2000;
  comune::suoni_rampa_volume(v, p, t);
  EXPECT_EQ(v, -1045);
}

TEST_F(AggiornaE646, OvercomingAnOverchargeTheApplicationAirPlaysAsForThreeHundredthsOfABar) {
  StatoSuoni& s = stato_suoni;
  stato_corsa.leva_freno_continuo = 5.1;
  stato_mezzo.sovraccarico_condotta = 0.1;
  stato_convoglio.pressione_serbatoio_ausiliario = 4.9;
  stato_corsa.pressione_condotta = 5;
  stato_mezzo.pressione_barilotto = 5;  // below overcharge + auxiliary, d = 0 otherwise
  // The air sounds are called directly, so the interval the tick would have measured is set by
  // hand. A full second leaves the volume ramp room to reach its target in one call.
  s.intervallo_tick_ms = 1000;
  e646::suoni_aria_freno();
  EXPECT_EQ(s.stato_suono_freno, 1);
  EXPECT_TRUE(suona(s.buffer_freno));
  // 0.03^0.2 is about 0.496, times 10300 about 5108, less 6500 about -1392. The tight tolerance
  // would show a volume still held back by the ramp.
  EXPECT_NEAR(s.volume_suono_freno, std::pow(0.03, 0.2) * 10300 - 6500, 1e-9);
  EXPECT_DOUBLE_EQ(stato_e646.pressione_riferimento_freno, 5);
}

}  // namespace
