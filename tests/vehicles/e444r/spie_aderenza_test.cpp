// The E.444R cab's switches and lamps redrawn on change, and adhesion, wheel slip and the anti-slip
// lamps with their test button. Each sprite of Picture13 is made as wide as its number, so the
// width of a copy onto the cab tells which sprite was drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "sound/stato_suoni.h"
#include "support/linea_memoria.h"
#include "support/scripted_boxes.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

// Base for the cab drawing tests. A test changes the state globals, calls a drawing function of
// the e444r namespace, then reads disegnati() for the numbers of the sprites it copied, in drawing
// order. The controls and the form's surface are shared by the whole program, so TearDown stops
// the recording and sets the sprite sizes back to 0.
class SpriteNumerati : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_immagini_generale();
    auto& elementi = controlli_form1().Picture13;
    // Sprite i becomes i wide and 1 high at the origin, so a copy of sprite 21 is recorded as 21
    // wide. Element 0 keeps its own size.
    for (int i = 1; i <= 152; ++i) elementi[static_cast<size_t>(i)]->move(0, 0, i, 1);
    platform::form1().surface().start_recording();
  }
  void TearDown() override {
    platform::form1().surface().stop_recording();
    auto& elementi = controlli_form1().Picture13;
    for (int i = 1; i <= 152; ++i) elementi[static_cast<size_t>(i)]->move(0, 0, 0, 0);
  }
  // The sprites copied onto the cab since the last call, by number.
  static std::vector<int> disegnati() {
    // Reading empties the record: the recording is stopped to take its calls, then started again.
    // Two reads in a row therefore give an empty second list, and tests call this without using
    // the result to discard earlier draws.
    std::vector<int> v;
    // The second point of a BitBlt record holds the size of the copy, so its x is the width and
    // thus the sprite number.
    for (const platform::DrawCall& c : platform::form1().surface().stop_recording())
      if (c.primitive == platform::Primitive::BitBlt) v.push_back(c.points[1].x);
    platform::form1().surface().start_recording();
    return v;
  }
  // Every element of the cab placed (the anti-slip test button at element 0 of the slip lamps).
  static void cabina_completa() {
    StatoMezzo& m = stato_mezzo;
    int n = 0;
    // Seventeen places in the order in which the cab draws them, at x = 10, 30, 50 and so on to
    // 330. Starting from 10 matters because a place left at its empty value counts as absent from
    // the layout. The test button set below makes eighteen.
    for (posizione_cabina* p :
         {&m.posizione_interruttore_t1, &m.posizione_interruttore_t2, &m.posizione_interruttore_gs,
          &m.posizione_interruttore_cd, &m.posizione_interruttore_vr, &m.posizione_interruttore_cc,
          &m.posizione_ir_comando_apertura, &m.posizione_ir_comando_chiusura,
          &m.posizione_spia_ir_aperto, &m.posizione_rec_comando, &m.posizione_rec_spia,
          &m.posizione_chiave_banco, &m.posizione_interruttore_fari_alti, &m.posizione_tromba,
          &m.posizione_sabbiere, &m.posizione_fischio, &m.posizione_interruttore_fari_bassi})
      *p = {10 + 20 * n++, 300};
    m.posizioni_antislittante_x[0] = 500;
    m.posizioni_antislittante_y[0] = 300;
  }
};

// --------------------------------------------------------------------------- cab switches and lamps

using SpieInterruttori = SpriteNumerati;

TEST_F(SpieInterruttori, AfterAWholeCabRedrawAllEighteenDrawOnceThenOnlyOnChange) {
  cabina_completa();
  StatoMezzo& m = stato_mezzo;
  m.interruttore_t1 = 1;
  m.interruttore_cc = 1;
  m.interruttore_batterie = m.interruttore_batterie_precedente = 1;
  stato_corsa.ir_chiuso = 0;  // the IR-open lamp lit
  stato_suoni.comando_tromba = 2;
  e444r::disegna_spie_interruttori();
  // The order is checked too: 11 is the first pantograph switch on, the four 10s are switches off,
  // 149 is the CC switch on, 21 the lit breaker lamp. The last two 46s are different elements, the
  // low headlights and the test button, which share their sprites.
  EXPECT_EQ(disegnati(), (std::vector<int>{11, 10, 10, 10, 10, 149, 20, 18, 21, 14, 16, 152, 43, 39,
                                           42, 38, 46, 46}));
  e444r::disegna_spie_interruttori();
  EXPECT_TRUE(disegnati().empty()) << "a frame with no change draws nothing";
  m.interruttore_t2 = 1;
  e444r::disegna_spie_interruttori();
  EXPECT_EQ(disegnati(), (std::vector<int>{11}));
}

// Which sprite a state gives: the horn, whistle and sanders are lit for any command, the headlight
// switches and the test button only for 1.
struct CasoAcceso {
  // Pointers to members let one loop set any command and read back the value remembered as drawn.
  int32_t StatoMezzo::*stato;
  int32_t StatoMezzo::*disegnato;
  int32_t valore;
  int sprite;
};

// The remembered value is the command itself, not the sprite. Going from 0 to 2 therefore redraws
// the high headlight switch with 43, the same dark sprite it already had, and going on to 1 draws
// 44.
TEST_F(SpieInterruttori, CommandButtonsLightForAnyValueHeadlightsAndTestButtonOnlyForOne) {
  cabina_completa();
  e444r::disegna_spie_interruttori();
  // Discards the eighteen first draws, so that each row below sees its own change alone.
  disegnati();
  using M = StatoMezzo;
  const CasoAcceso casi[] = {
      {&M::comando_fischio, &M::comando_fischio_disegnato, 2, 37},
      {&M::comando_sabbiere, &M::comando_sabbiere_disegnato, 2, 41},
      {&M::interruttore_fari_alti, &M::interruttore_fari_alti_disegnato, 2, 43},
      {&M::interruttore_fari_alti, &M::interruttore_fari_alti_disegnato, 1, 44},
      {&M::interruttore_fari_bassi, &M::interruttore_fari_bassi_disegnato, 2, 46},
      {&M::interruttore_fari_bassi, &M::interruttore_fari_bassi_disegnato, 1, 45},
      {&M::pulsante_prova_antislittante, &M::pulsante_prova_antislittante_disegnato, 2, 46},
      {&M::pulsante_prova_antislittante, &M::pulsante_prova_antislittante_disegnato, 1, 45},
  };
  for (const CasoAcceso& k : casi) {
    stato_mezzo.*k.stato = k.valore;
    e444r::disegna_spie_interruttori();
    EXPECT_EQ(disegnati(), (std::vector<int>{k.sprite})) << k.valore;
    EXPECT_EQ(stato_mezzo.*k.disegnato, k.valore);
  }
  // The horn command lives in the sound state, not in StatoMezzo, so it cannot be a row of the
  // table. The value 1 gives 39, as 2 does in the whole cab test.
  stato_suoni.comando_tromba = 1;
  e444r::disegna_spie_interruttori();
  EXPECT_EQ(disegnati(), (std::vector<int>{39}));
}

TEST_F(SpieInterruttori, TheBreakerOpenLampFollowsTheBatteriesWithTheBreakerStillOpen) {
  cabina_completa();
  StatoMezzo& m = stato_mezzo;
  stato_corsa.ir_chiuso = 0;
  m.interruttore_batterie = m.interruttore_batterie_precedente = 1;
  e444r::disegna_spie_interruttori();
  disegnati();
  // The breaker stays open throughout, so only the difference between the batteries' present and
  // previous values can cause a redraw. The test sets the previous value by hand: 1 then 0 draws
  // the dark lamp, 0 and 0 draws nothing, 0 then 1 draws the lit one.
  m.interruttore_batterie_precedente = 1;
  m.interruttore_batterie = 0;
  e444r::disegna_spie_interruttori();
  EXPECT_EQ(disegnati(), (std::vector<int>{22})) << "dark without batteries";
  m.interruttore_batterie_precedente = 0;
  e444r::disegna_spie_interruttori();
  EXPECT_TRUE(disegnati().empty());
  m.interruttore_batterie = 1;
  e444r::disegna_spie_interruttori();
  EXPECT_EQ(disegnati(), (std::vector<int>{21})) << "lit again";
}

TEST_F(SpieInterruttori, AnElementTheLayoutDoesNotPlaceIsNeverDrawn) {
  cabina_completa();
  StatoMezzo& m = stato_mezzo;
  m.posizione_fischio = {};
  m.comando_fischio = 1;
  e444r::disegna_spie_interruttori();
  EXPECT_EQ(disegnati().size(), 17u);
  EXPECT_EQ(m.comando_fischio_disegnato, 1) << "taken as drawn";
  // Without the first pantograph switch's place, its whole group is taken as drawn.
  m.posizione_interruttore_t1 = {};
  // A remembered value of -1 differs from the commands' present 0, so each of these four would be
  // redrawn if its group were not skipped.
  for (int32_t* d : {&m.interruttore_t2_disegnato, &m.interruttore_cc_disegnato,
                     &m.chiave_banco_disegnato, &m.comando_sabbiere_disegnato})
    *d = -1;
  e444r::disegna_spie_interruttori();
  EXPECT_EQ(disegnati(), (std::vector<int>{42})) << "the sanders only, outside the group";
}

// --------------------------------------------------------------------------- adhesion and slip

class Aderenza : public SpriteNumerati {
 protected:
  // The base SetUp runs first, to number the sprites and start the recording. Each later call of
  // calcola_aderenza_slittamento() then counts as one 0.1 s frame at 10 m/s.
  void SetUp() override {
    SpriteNumerati::SetUp();
    halvico_test::linea_vuota(5000);
    for (auto& t : stato_linea.tratte) t.aderenza = 100;  // limit 240,000 N
    halvico_test::treno_a(1000);
    stato_corsa.passo_tempo = 0.1;
    stato_corsa.velocita_treno = 10;
    stato_mezzo.interruttore_batterie = 1;
    StatoMezzo& m = stato_mezzo;
    for (int i = 0; i <= 4; ++i) {
      // All five places are non-zero so that the lamps count as placed: element 0 and the four
      // axles at 1 to 4, as in the axle arrays.
      m.posizioni_antislittante_x[static_cast<size_t>(i)] = 100 + 10 * i;
      m.posizioni_antislittante_y[static_cast<size_t>(i)] = 200;
      m.posizioni_antislittante_intervento_x[static_cast<size_t>(i)] = 100 + 10 * i;
      m.posizioni_antislittante_intervento_y[static_cast<size_t>(i)] = 220;
    }
  }
};

// The adhesion limit: level x 2400 N, x 1.25 with sand, + 45,000 N after a strong brake, x 3/4
// with a motor group cut out.
struct CasoLimite {
  double sabbia;
  int32_t sabbiere;
  double freno;
  int32_t esclusione;
  double limite;
};

// The last row fixes the order of the steps: 240,000 x 1.25 = 300,000, plus 45,000 = 345,000, x
// 3/4 = 258,750 N. Adding the brake's share before the sand factor would give 267,187.5.
TEST_F(Aderenza, TheLimitFromTheLineTheSandTheBrakeAndTheMotors) {
  const CasoLimite casi[] = {
      {0, 0, 0, 0, 240000},    {10, 1, 0, 0, 300000},   {0, 1, 0, 0, 240000},  // empty sandbox
      {0, 0, 30000, 0, 285000}, {0, 0, 0, 1, 180000},  {10, 1, 30000, 1, 258750},
  };
  for (const CasoLimite& k : casi) {
    StatoMezzo& m = stato_mezzo;
    m.sabbia_residua = k.sabbia;
    m.comando_sabbiere = k.sabbiere;
    m.forza_frenante_motrice = k.freno;
    // The raised adhesion outlasts the brake, so without this reset the 30,000 N row would carry
    // into the next one and give 213,750 N instead of 180,000.
    m.tempo_aderenza_aumentata = 0;
    stato_e444r.esclusione_motori = k.esclusione;
    stato_corsa.forza_trazione = 0;
    e444r::calcola_aderenza_slittamento();
    EXPECT_DOUBLE_EQ(m.limite_aderenza, k.limite) << k.sabbia << " " << k.freno << " " << k.esclusione;
  }
}

TEST_F(Aderenza, AStrongBrakeRaisesTheLimitForTenSeconds) {
  StatoMezzo& m = stato_mezzo;
  m.forza_frenante_motrice = 25001;
  e444r::calcola_aderenza_slittamento();
  // With the brake gone after one frame, only the running time can keep the limit up.
  m.forza_frenante_motrice = 0;
  for (int i = 0; i < 99; ++i) e444r::calcola_aderenza_slittamento();
  EXPECT_EQ(m.limite_aderenza, 285000) << "9.9 s later";
  // Two frames, with the limit read only after the second: the hundredth falls at 10.0 s, where
  // summed steps of 0.1 may land on either side of the end.
  e444r::calcola_aderenza_slittamento();
  e444r::calcola_aderenza_slittamento();
  EXPECT_EQ(m.limite_aderenza, 240000);
}

TEST_F(Aderenza, EachSlippingAxleTakesFifteenPerCentOfTheEffortAndAPointASecond) {
  for (int n = 0; n <= 4; ++n) {
    StatoMezzo& m = stato_mezzo;
    // A value above 0 marks an axle as slipping. Rewriting all four for each n undoes what the
    // previous call did to them. With n = 4 the effort falls to 40,000 N and the penalty grows by
    // 0.4 in the frame.
    for (int i = 1; i <= 4; ++i) m.grandezze_assi[static_cast<size_t>(i)] = i <= n ? 5 : 0;
    stato_corsa.forza_trazione = 100000;
    stato_corsa.penalita_conduzione = 0;
    e444r::calcola_aderenza_slittamento();
    EXPECT_DOUBLE_EQ(stato_corsa.forza_trazione, 100000 * (1 - 0.15 * n)) << n;
    EXPECT_NEAR(stato_corsa.penalita_conduzione, n * 0.1, 1e-12);
  }
}

TEST_F(Aderenza, TheEffortIsHeldToOnePointThreeTimesTheLimit) {
  stato_corsa.forza_trazione = -500000;
  // A slip starting here would take its 15% off the effort and hide the cap. The expected -312,000
  // N also shows that the cap keeps the sign of a negative effort.
  platform::set_random_source([] { return 0.99; });  // no slip starts
  e444r::calcola_aderenza_slittamento();
  EXPECT_DOUBLE_EQ(stato_corsa.forza_trazione, -1.3 * 240000);
}

TEST_F(Aderenza, AnAxleSlippingForMoreThanFifteenSecondsEndsTheRun) {
  halvico_test::ScriptedBoxes scatole;
  // The answer is prepared before the frames run, since the message box opens inside the
  // calculation.
  scatole.answer(platform::kBoxYes);
  imposta_testo(60, "slittamento");
  stato_mezzo.grandezze_assi[3] = 9;  // no anti-slip intervention: it never recovers
  // 150 frames of 0.1 s make exactly 15 s; the next one passes the limit and opens the box.
  for (int i = 0; i < 150; ++i) e444r::calcola_aderenza_slittamento();
  EXPECT_TRUE(scatole.shown().empty()) << "15 s is still allowed";
  e444r::calcola_aderenza_slittamento();
  ASSERT_EQ(scatole.shown().size(), 1u);
  // Only the first 11 characters, the length of the word set as text 60, are compared; whatever
  // the message adds after them is left free.
  EXPECT_EQ(scatole.shown()[0].text.substr(0, 11), "slittamento");
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
}

TEST_F(Aderenza, WithAMotorGroupCutOutAxleTwoNeverSlipsAndItsInterventionLampStaysDark) {
  platform::set_random_source([] { return 0.3; });  // the random axle is axle 2, onsets certain
  stato_e444r.esclusione_motori = 1;
  for (int i = 0; i < 30; ++i) {
    // Set again in each frame because the calculation writes the reduced effort back into the same
    // variable.
    stato_corsa.forza_trazione = 400000;  // far above the limit
    e444r::calcola_aderenza_slittamento();
    e444r::disegna_spie_antislittante();
    EXPECT_EQ(stato_mezzo.stato_assi[2], 0);
    EXPECT_EQ(stato_mezzo.intervento_assi[2], 0);
  }
  // Without this check the test would also pass if no axle had slipped at all.
  EXPECT_EQ(stato_mezzo.stato_assi[1], 1) << "axle 1 does slip";
  // The record has not been read during the loop, so this covers the draws of all 30 frames.
  for (int sprite : disegnati()) {
    EXPECT_NE(sprite, 62) << "slip lamp 2 lit";
    EXPECT_NE(sprite, 66) << "intervention lamp 2 lit";
  }
}

// For axle i the lit slip lamp is sprite 60 + i and the lit intervention lamp 64 + i; the dark
// ones are 70 + i and 74 + i. Pressing and releasing follow the same timing.
TEST_F(Aderenza, TheTestButtonLightsTheSlipLampsAndTheInterventionFollowsAfterSevenTenths) {
  StatoMezzo& m = stato_mezzo;
  // The sanders need sand to raise the limit to the 300,000 N checked below.
  m.sabbia_residua = 100;
  // The device lamp lights with the batteries.
  e444r::disegna_spie_antislittante();
  EXPECT_EQ(disegnati(), (std::vector<int>{60}));
  m.pulsante_prova_antislittante = 1;
  e444r::calcola_aderenza_slittamento();
  e444r::disegna_spie_antislittante();
  EXPECT_EQ(disegnati(), (std::vector<int>{61, 62, 63, 64}));
  // One frame in working order, calculation then lamps, giving the sprites drawn in it. Reading
  // them each time keeps one frame's draws out of the next.
  const auto passo = [] {
    e444r::calcola_aderenza_slittamento();
    e444r::disegna_spie_antislittante();
    return disegnati();
  };
  // Frames of 0.1 s: nothing more until 0.7 s, the device acts on the four axles by 0.8 s and its
  // lamps light in the frame after.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(passo().empty());
  EXPECT_EQ(m.intervento_assi[1], 0);
  // The frame with the press and the five after it make 0.6 s. These two reach 0.8 s, and the
  // axles are checked only then because the summed 0.1 s steps may meet 0.7 s in either frame.
  passo();
  passo();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(m.intervento_assi[static_cast<size_t>(i)], 1);
  EXPECT_EQ(passo(), (std::vector<int>{65, 66, 67, 68}));
  // With the device acting the sanders run.
  EXPECT_DOUBLE_EQ(m.limite_aderenza, 300000);
  // Released: the slip lamps go out at once, the device lets go 0.7 s later.
  m.pulsante_prova_antislittante = 0;
  EXPECT_EQ(passo(), (std::vector<int>{71, 72, 73, 74}));
  for (int i = 0; i < 5; ++i) passo();
  EXPECT_EQ(m.intervento_assi[1], 1);
  passo();
  passo();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(m.intervento_assi[static_cast<size_t>(i)], 0);
  EXPECT_EQ(passo(), (std::vector<int>{75, 76, 77, 78}));
}

TEST_F(Aderenza, AtStandstillTheWheelLockLampsAreDark) {
  // The wheel-lock lamps take their time from the clock, not from the frame step, so it is moved
  // by hand; 600 ms is past one half second.
  platform::ManualClock orologio;
  StatoMezzo& m = stato_mezzo;
  m.pattinamento = 1;
  orologio.advance_ms(600);
  e444r::disegna_spie_antislittante();
  int accese = 0;
  for (int i = 1; i <= 4; ++i) accese += m.pattinamento_assi[static_cast<size_t>(i)];
  // The sum shows that a single lamp is lit without fixing which axle it belongs to.
  EXPECT_EQ(accese, 1) << "one wheel-lock lamp lit each half second";
  // The wheel-lock state stays on, so the speed of 0 alone puts the lamps out, with no further
  // time passing.
  stato_corsa.velocita_treno = 0;
  e444r::disegna_spie_antislittante();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(m.pattinamento_assi[static_cast<size_t>(i)], 0);
}

}  // namespace
