// The E.444R's cab drawings and driver input: the display's letters and blinking, the braked-weight
// selector, the dial needles and brake handles, the key commands of the program's key map and the
// mouse rules of switches, the desk key, the knobs' hit rows and the drags.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "consist/stato_convoglio.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/numbers.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

// Turns a centre, a radius and an angle in radians into a pixel. Centre and offset are summed
// before the rounding, and through the platform's own round_i32, so the tests can compare needle
// tips and knobs exactly instead of within a tolerance.
platform::Punto punto(int cx, int cy, double r, double a) {
  return {platform::round_i32(cx + r * std::cos(a)), platform::round_i32(cy + r * std::sin(a))};
}

// Every sprite of Picture13 is (item + 1) x 3 pixels, so a recorded copy tells which item it was;
// the recording of the cab and the panel runs through the test.
class CabinaE444r : public ::testing::Test {
 protected:
  void SetUp() override {
    // The images are loaded before the loop below sizes the sprites, so the sizes in force during
    // a test are the ones the loop gives.
    carica_immagini_generale();
    auto& elementi = controlli_form1().Picture13;
    for (size_t i = 0; i < elementi.size(); ++i)
      elementi[i]->surface().resize(static_cast<int>(i) + 1, 3);
    platform::form1().surface().start_recording();
    comandi_immagine().start_recording();
    // With the batteries off the display shows nothing but its blank sprite, so each test starts
    // with them on and the one about the dark display switches them off itself.
    stato_mezzo.interruttore_batterie = 1;
  }
  void TearDown() override {
    // The surfaces, controls and clock source are shared by the whole program, so what a test
    // changed on them is put back here; otherwise the next test would start with a recording, a
    // visible panel or a fixed hour.
    platform::form1().surface().stop_recording();
    comandi_immagine().stop_recording();
    controlli_form1().Picture_comandi.set_visible(false);
    for (auto& e : controlli_form1().Picture13) e->move(0, 0, 0, 0);
    platform::set_time_of_day_source({});
  }
  // Stopping hands over the recorded calls and recording starts again at once, so each read gives
  // only what was drawn since the read before. The loops rely on this when they expect an exact
  // number of polygons on every round.
  static std::vector<platform::DrawCall> chiamate(platform::Surface& s) {
    std::vector<platform::DrawCall> v = s.stop_recording();
    s.start_recording();
    return v;
  }
  // The sprites copied onto the cab, by destination x (item numbers).
  static std::multimap<int, int> copie_cabina() {
    // A multimap, because two sprites can land on the same x, as a lever's mask and knob do. The
    // second point of a BitBlt holds the copied size: a width of 51 means item 50.
    std::multimap<int, int> m;
    for (const auto& c : chiamate(platform::form1().surface()))
      if (c.primitive == platform::Primitive::BitBlt) m.emplace(c.points[0].x, c.points[1].x - 1);
    return m;
  }
  // Reads the same recording as copie_cabina and empties it too, so after one drawing a test can
  // ask for its sprites or for its polygons, not for both in turn.
  static std::vector<std::vector<platform::Punto>> poligoni() {
    std::vector<std::vector<platform::Punto>> v;
    for (const auto& c : chiamate(platform::form1().surface()))
      if (c.primitive == platform::Primitive::Polygon) v.push_back(c.points);
    return v;
  }
};

// --------------------------------------------------------------------------- display

TEST_F(CabinaE444r, DisplayLetterBlinksOffTheRunningNotchesAndShowsNotchAndFieldStep) {
  constexpr int X = 300;
  // Time of day 100.0 s: Int(1000) mod 18 = 10, a dark phase; 100.9 s: 1009 mod 18 = 1, lit.
  struct {
    // The letter is steady at some notches and blinks at others, so notches 30 and 60 appear once
    // in each phase, while 45, 70 and 20 are tried in the dark phase, where a steady letter must
    // still show.
    int tacca, trazione, combinazione;
    double ora;
    int passo;
    int lettera;  // sprite at x + 3, -1 none
    // Digit d is item 90 + d: notch 45 gives 94 and 95, notch 5 gives 90 and 95. The field step
    // uses the same items, step 3 being 93, except that step 0 is item 102 and not the digit 90.
    int decine, unita, campo;
  } casi[] = {
      {45, 1, 2, 100.0, 0, 103, 94, 95, 102},  // S steady at 45
      {70, 1, 4, 100.0, 3, 101, 97, 90, 93},   // P steady at 70; step 3 twice
      {30, 1, 2, 100.0, 0, -1, 93, 90, 102},   // dark phase off the running notches
      {30, 1, 2, 100.9, 0, 103, 93, 90, 102},  // lit phase
      {60, 1, 4, 100.9, 5, 101, 96, 90, 95},
      {60, 1, 4, 100.0, 5, -1, 96, 90, 95},
      {20, 1, 1, 100.0, 0, 127, 92, 90, 102},  // M steady below 47 in combination 1
      {5, 0, 0, 100.0, 0, 85, 90, 95, 102},    // no traction: the bar; notch 5 shows 0 5
      {0, 0, 0, 100.0, 1, 85, -1, -1, 91},     // notch 0: no digits
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << "notch " << c.tacca << " at " << c.ora);
    // The clock source stays installed after this round ends, so it captures its own copy of the
    // hour and not a reference into the loop.
    const double ora = c.ora;
    platform::set_time_of_day_source([ora] { return ora; });
    stato_mezzo.posizione_display = {X, 400};
    stato_mezzo.posizione_combinatore = c.tacca;
    // No case has notch -1, so the previous notch differs from the current one in every round,
    // whatever the round before left.
    stato_mezzo.posizione_combinatore_precedente = -1;
    stato_mezzo.trazione_inserita = c.trazione;
    stato_e444r.e444r_combinazione = c.combinazione;
    stato_e444r.passo_indebolimento = c.passo;
    e444r::aggiorna_display();
    e444r::disegna_display();
    const auto m = copie_cabina();
    ASSERT_EQ(m.count(X), 1u);  // the blank display first
    EXPECT_EQ(m.find(X)->second, 50);
    const int lettera = c.lettera;
    if (lettera < 0) {
      // In the dark phase nothing at all is copied at the letter's place; the blank display
      // underneath is what shows.
      EXPECT_EQ(m.count(X + 3), 0u);
    } else {
      ASSERT_EQ(m.count(X + 3), 1u);
      EXPECT_EQ(m.find(X + 3)->second, lettera);
    }
    if (c.decine < 0) {
      EXPECT_EQ(m.count(X + 16) + m.count(X + 27), 0u);
    } else {
      EXPECT_EQ(m.find(X + 16)->second, c.decine);
      EXPECT_EQ(m.find(X + 27)->second, c.unita);
    }
    // The field step is drawn twice, at 39 and 50 pixels from the display's left edge, with the
    // same sprite both times.
    EXPECT_EQ(m.find(X + 39)->second, c.campo);
    EXPECT_EQ(m.find(X + 50)->second, c.campo);
  }
}

TEST_F(CabinaE444r, DisplayBlankWithBatteriesOffAndBlinkingBarAgainstAnAppliedBrake) {
  platform::set_time_of_day_source([] { return 100.0; });  // a dark phase
  stato_mezzo.posizione_display = {300, 400};
  stato_mezzo.posizione_combinatore = 45;
  stato_mezzo.trazione_inserita = 1;
  stato_mezzo.interruttore_batterie = 0;
  e444r::aggiorna_display();
  e444r::disegna_display();
  auto m = copie_cabina();
  // The only copy is the blank display, item 50: no letter, digits or field step, although the
  // notch is 45 with traction on.
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m.begin()->second, 50);

  // Traction asked with the brake handle below 5 bar and the interlock on: the bar, blinking.
  stato_mezzo.interruttore_batterie = 1;
  // This flag is on as -1, while the batteries and traction flags beside it are on as 1.
  stato_mezzo.blocco_trazione_frenatura_attivo = -1;
  stato_corsa.leva_freno_continuo = 4.5;
  stato_e444r.e444r_combinazione_richiesta = 2;
  e444r::aggiorna_display();
  e444r::disegna_display();
  // The indicator state is already 1 in the dark phase. Blinking only withholds the sprite, so the
  // state can be checked at any moment but the bar itself only in a lit one.
  EXPECT_EQ(stato_e444r.e444r_stato_indicatore, 1);
  m = copie_cabina();
  EXPECT_EQ(m.count(303), 0u);  // dark phase
  platform::set_time_of_day_source([] { return 100.9; });
  e444r::aggiorna_display();
  e444r::disegna_display();
  m = copie_cabina();
  ASSERT_EQ(m.count(303), 1u);
  // Item 85 is the same bar the display shows with no traction; here it replaces the letter
  // although traction is still inserted.
  EXPECT_EQ(m.find(303)->second, 85);
}

// --------------------------------------------------------------------------- panel

TEST_F(CabinaE444r, BrakedWeightSelectorTakesOnlyItsFourPositionsShownOrNot) {
  stato_mezzo.posizione_selettore_pmf = {40, 60};
  struct {
    // A value off the four positions is not taken to the nearest one: 120 lies 5 from 125 and yet
    // becomes 105, as 100 does, while 140 and 150 become 135. The positions 135, 130, 125 and 105
    // stay as they are, with sprites 54 to 57 in that order.
    int32_t dato, atteso, sprite;
  } casi[] = {{120, 105, 57}, {140, 135, 54}, {135, 135, 54}, {130, 130, 55},
              {125, 125, 56}, {105, 105, 57}, {150, 135, 54}, {100, 105, 57}};
  // The drawing routine also corrects the train's datum, and it has to do so with the panel hidden
  // as well, since the value belongs to the train and not to the picture.
  for (bool visibile : {false, true}) {
    controlli_form1().Picture_comandi.set_visible(visibile);
    for (const auto& c : casi) {
      stato_convoglio.percentuale_massa_frenata = c.dato;
      // No braked weight is -1, so the value last drawn differs from the current one and the
      // selector is due for drawing in every case.
      stato_e444r.percentuale_massa_frenata_disegnata = -1;
      e444r::disegna_altri_comandi();
      EXPECT_EQ(stato_convoglio.percentuale_massa_frenata, c.atteso) << c.dato;
      // The routine draws the panel's other controls too, so the selector's sprite is searched for
      // at its own x of 40 instead of being expected as the only copy.
      bool vista = false;
      for (const auto& k : chiamate(comandi_immagine()))
        if (k.primitive == platform::Primitive::BitBlt && k.points[0].x == 40)
          vista = vista || k.points[1].x - 1 == c.sprite;
      EXPECT_TRUE(vista) << c.dato;
    }
  }
}

// --------------------------------------------------------------------------- needles and handles

TEST_F(CabinaE444r, DuplexGaugeStandsOnItsMarksNearFiveAndZero) {
  stato_mezzo.posizione_doppio_manometro = {200, 300};
  struct {
    // The scale is p * 0.519 + 2.118, so 5 bar stands at 4.713 and 0 at 2.118. Close to those two
    // marks the needle sits exactly on them: 4.995 and 5.009 both give 4.713, while 4.989 and 0.02
    // already follow the scale.
    double p, angolo;
  } casi[] = {{4.995, 4.713}, {5.009, 4.713}, {4.989, 4.989 * 0.519 + 2.118},
              {0.005, 2.118}, {0.02, 0.02 * 0.519 + 2.118}, {3.5, 3.5 * 0.519 + 2.118}};
  for (const auto& c : casi) {
    stato_corsa.pressione_condotta = c.p;
    e444r::disegna_lancetta_doppio_manometro();
    const auto v = poligoni();
    // Two needles are drawn, and the brake pipe's is the second. Its polygon has 7 points with the
    // tip first, 32 pixels from the centre.
    ASSERT_EQ(v.size(), 2u);
    ASSERT_EQ(v[1].size(), 7u);
    EXPECT_EQ(v[1][0].x, punto(200, 300, 32, c.angolo).x) << c.p;
    EXPECT_EQ(v[1][0].y, punto(200, 300, 32, c.angolo).y) << c.p;
    // What is noted as drawn is the pressure itself and not the mark it was moved to: 4.995 stays
    // 4.995.
    EXPECT_EQ(stato_mezzo.pressione_condotta_disegnata, c.p);
  }
}

// Both needles are held at the end of their dials by limiting the value before it becomes an
// angle. A ceiling of 90 is drawn as 77, at 77 * 0.070469 + 2.1678 = 7.594 radians, and a current
// of 2000 as 1230, at 7.350.
TEST_F(CabinaE444r, CeilingNeedleAndFirstAmmeterStopAtFullScale) {
  stato_mezzo.posizione_tachimetro = {400, 300};
  stato_corsa.opzioni_diagnostiche[2] = -1;
  stato_corsa.velocita_treno = -10;  // running back reads forward
  for (double consentita : {50.0, 77.0, 90.0}) {
    stato_linea.velocita_consentita_rs = consentita;
    e444r::disegna_lancetta_tachimetro();
    const auto v = poligoni();
    // The ceiling needle is drawn first and the speed needle second, so v[0] and v[1] tell them
    // apart. With the option off the speed needle is the only polygon left.
    ASSERT_EQ(v.size(), 2u);
    const double a = std::min(consentita, 77.0) * 0.070469 + 2.1678;
    EXPECT_EQ(v[0][0].x, punto(400, 300, 44, a).x);
    EXPECT_EQ(v[0][0].y, punto(400, 300, 44, a).y);
    const double b = 10 * 0.070469 + 2.1678;
    EXPECT_EQ(v[1][0].x, punto(400, 300, 49, b).x);
    // The needle uses the speed without its sign, but the value noted as drawn keeps it, so -10 is
    // stored and not 10.
    EXPECT_EQ(stato_mezzo.velocita_treno_disegnata, -10);
  }
  // With the option off only the speed needle.
  stato_corsa.opzioni_diagnostiche[2] = 0;
  e444r::disegna_lancetta_tachimetro();
  EXPECT_EQ(poligoni().size(), 1u);

  stato_mezzo.posizione_amperometro_linea = {100, 100};
  stato_mezzo.posizione_amperometro_linea_2 = {200, 100};
  for (double i : {600.0, 1230.0, 2000.0}) {
    stato_mezzo.corrente_linea = i;
    e444r::disegna_lancetta_amperometro();
    const auto v = poligoni();
    ASSERT_EQ(v.size(), 2u);
    // Only the first ammeter is checked here, drawn as the first polygon. The second moves at a
    // limited speed, so its place depends on the steps before and has a test of its own.
    const double a = std::min(i, 1230.0) * 0.00416 + 2.2335;
    EXPECT_EQ(v[0][0].x, punto(100, 100, 24, a).x) << i;
    EXPECT_EQ(v[0][0].y, punto(100, 100, 24, a).y) << i;
  }
}

// The needle moves by at most 30 * passo_tempo a step, which is 0.3 radians at 0.01 s. The current
// of 1000 asks for 1000 * 0.00416 + 2.2335 = 6.3935 radians, a climb of 4.16 from rest.
TEST_F(CabinaE444r, SecondAmmeterFallsAtThirtyRadiansASecondBelowNotch47) {
  stato_mezzo.posizione_amperometro_linea = {100, 100};
  stato_mezzo.posizione_amperometro_linea_2 = {200, 100};
  stato_corsa.passo_tempo = 0.01;
  stato_mezzo.corrente_linea = 1000;
  const double a1 = 1000 * 0.00416 + 2.2335;
  stato_mezzo.posizione_combinatore = 60;
  stato_e444r.angolo_amperometro_linea_2 = 2.2335;
  e444r::disegna_lancetta_amperometro();
  EXPECT_NEAR(stato_e444r.angolo_amperometro_linea_2, 2.2335 + 0.3, 1e-12);  // rising, 0.3 a step
  // The climb of 4.16 radians takes 14 steps of at most 0.3. With the step above this makes 21, so
  // the needle must also stop on its value instead of passing it.
  for (int i = 0; i < 20; ++i) e444r::disegna_lancetta_amperometro();
  EXPECT_DOUBLE_EQ(stato_e444r.angolo_amperometro_linea_2, a1);
  // The current is still 1000, so the fall comes from the notch alone: below 47 the needle leaves
  // 6.3935 and is at 6.0935 after one step.
  stato_mezzo.posizione_combinatore = 40;
  e444r::disegna_lancetta_amperometro();
  EXPECT_NEAR(stato_e444r.angolo_amperometro_linea_2, a1 - 0.3, 1e-12);
  // No current at all: both at zero at once.
  stato_mezzo.corrente_linea = 0;
  e444r::disegna_lancetta_amperometro();
  // One step covers the whole 3.86 radians from 6.0935 to rest, so with no current the limit of
  // 0.3 a step does not apply.
  EXPECT_DOUBLE_EQ(stato_e444r.angolo_amperometro_linea_2, 2.2335);
}

TEST_F(CabinaE444r, BrakeHandlesKeepTheirKnobsForTheMouse) {
  stato_mezzo.posizione_freno_continuo = {500, 400};
  stato_corsa.leva_freno_continuo = 5.0;
  e444r::disegna_freno_continuo();
  // The handle's angle follows from the pressure: 5.0 bar gives 0.99 radians, which puts the knob
  // 60 pixels out, at about (533, 450). The stored knob is where a mouse press later looks for the
  // handle, so it has to match the drawing.
  const double a = 5.0 * 0.95 - 3.76;
  EXPECT_NEAR(a, 0.99, 1e-12);
  EXPECT_EQ(stato_mezzo.manopola_freno_continuo.x, punto(500, 400, 60, a).x);
  EXPECT_EQ(stato_mezzo.manopola_freno_continuo.y, punto(500, 400, 60, a).y);
  const auto v = poligoni();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[1].size(), 12u);

  // Without its place no handle, the knob kept, the value drawn noted.
  stato_mezzo.posizione_freno_continuo = {};
  stato_corsa.leva_freno_continuo = 3.0;
  e444r::disegna_freno_continuo();
  EXPECT_TRUE(poligoni().empty());
  EXPECT_EQ(stato_mezzo.manopola_freno_continuo.x, punto(500, 400, 60, a).x);
  EXPECT_EQ(stato_mezzo.leva_freno_continuo_disegnata, 3.0);

  stato_mezzo.posizione_freno_moderabile = {600, 400};
  stato_mezzo.leva_freno_moderabile = 1;
  e444r::disegna_freno_moderabile();
  // At position 1 the angle is 0.785 - 1.454 = -0.669 radians, so the tip, 50 pixels out, stands
  // above the pivot at about (639, 369).
  EXPECT_EQ(stato_mezzo.punta_freno_moderabile.x, punto(600, 400, 50, 0.785 - 1.454).x);
  EXPECT_EQ(stato_mezzo.punta_freno_moderabile.y, punto(600, 400, 50, 0.785 - 1.454).y);
}

TEST_F(CabinaE444r, LeverKnobFollowsItsPositionAndALeverWithoutPlaceIsNotDrawn) {
  stato_mezzo.posizione_leva_combinazione = {100, 200};
  stato_e444r.corsa_leva_combinazione = 81;
  for (double p : {0.0, 0.5, 1.0}) {
    stato_mezzo.leva_combinazione = p;
    e444r::disegna_leva_combinazione();
    // The lever's travel runs upwards: position 1 is at the top, row 200, and position 0 at the
    // bottom, 81 rows lower at 281. The halfway row is 240.5, and using round_i32 here makes the
    // test settle that tie the way the platform does.
    const int y = platform::round_i32((1 - p) * 81 + 200);
    const auto m = copie_cabina();
    EXPECT_EQ(m.count(100), 2u);  // mask and knob
    // The knob's first and last rows both belong to it: at position 1 it covers rows 198 to 202.
    // Mouse presses are compared with these rows, so they must move with the lever.
    EXPECT_EQ(stato_e444r.manopola_leva_combinazione.alto, y - 2);
    EXPECT_EQ(stato_e444r.manopola_leva_combinazione.basso, y + 3 - 1);  // mask 27 is 3 high
  }
  stato_mezzo.posizione_leva_combinazione = {};
  stato_mezzo.leva_combinazione = 0.25;
  e444r::disegna_leva_combinazione();
  EXPECT_TRUE(copie_cabina().empty());
  EXPECT_EQ(stato_mezzo.leva_combinazione_disegnata, 0.25);
}

// --------------------------------------------------------------------------- keys

class TastiE444r : public CabinaE444r {
 protected:
  void SetUp() override {
    CabinaE444r::SetUp();
    // Opened in binary so that the key map reaches leggi_tasti with its line ends untouched on
    // every platform.
    std::ifstream f(std::string(HALVICO_PROGRAM_DIR) + "/444r/tasti_444r.txt", std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of building a string.
    const std::string dati((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(leggi_tasti(dati));
  }
  // The key of a command's first binding, pressed with its shift state.
  static void premi(int n) {
    const record_tasto& t = stato_corsa.tasti[static_cast<size_t>(n)];
    e444r::gestisci_input(evento_input::tasto_premuto, t.tasto1, t.maiuscole1, 0, 0);
  }
  // The shift state is the caller's, unlike in premi, so a test can release a key with other
  // modifiers held than when it was pressed.
  static void rilascia(int n, int16_t maiuscole) {
    e444r::gestisci_input(evento_input::tasto_rilasciato, stato_corsa.tasti[static_cast<size_t>(n)].tasto1,
                          maiuscole, 0, 0);
  }
};

TEST_F(TastiE444r, TheKeyMapBindsEveryCommandOnceAndNoTwoCommandsShareAKey) {
  std::map<std::pair<int, int>, int> visti;
  for (int n = 11; n <= 54; ++n) {
    const record_tasto& t = stato_corsa.tasti[static_cast<size_t>(n)];
    EXPECT_NE(t.tasto1, 0) << n;
    // A binding is the key together with its shift state, so one key may serve two commands if
    // their shift states differ. Only the first binding of each command is compared.
    const auto chiave = std::make_pair(int{t.tasto1}, int{t.maiuscole1});
    EXPECT_EQ(visti.count(chiave), 0u) << n << " shares its key with " << visti[chiave];
    visti[chiave] = n;
  }
  // The main window's own commands keep their keys, F1 to F10.
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(stato_corsa.tasti[static_cast<size_t>(n)].tasto1, platform::VK_F1 + n - 1) << n;
}

TEST_F(TastiE444r, CombinationsNeedADirectionAndCombinationOffStepsBackFromParallel) {
  struct {
    // Asking for a combination needs the reverser out of neutral, in either direction. Switching
    // off does not: command 27 goes from 4 to 3 and from 2 or 1 to 0, even with the reverser at 0.
    int comando, invertitore, in_forza, atteso;
  } casi[] = {
      {51, 0, 0, 0}, {28, 0, 0, 0}, {29, 0, 0, 0},  // reverser neutral: nothing
      {51, 1, 0, 1}, {28, 1, 0, 2}, {29, -1, 0, 4},
      {27, 0, 4, 3}, {27, 1, 4, 3}, {27, 1, 2, 0}, {27, 0, 1, 0},
  };
  for (const auto& c : casi) {
    stato_mezzo.invertitore = c.invertitore;
    stato_e444r.e444r_combinazione = c.in_forza;
    // The request is cleared before each press, so the 3 expected from command 27 can only come
    // from the combination in force.
    stato_e444r.e444r_combinazione_richiesta = 0;
    premi(c.comando);
    EXPECT_EQ(stato_e444r.e444r_combinazione_richiesta, c.atteso) << c.comando << " " << c.invertitore;
  }
  // The reverser moves only with no combination asked and the controller at notch 0.
  stato_e444r.e444r_combinazione_richiesta = 0;
  premi(21);
  EXPECT_EQ(stato_e444r.comando_invertitore, 1);
  stato_e444r.e444r_combinazione_richiesta = 2;
  premi(22);
  // The command keeps the 1 given by the accepted press above, which shows that the press was
  // refused here for the combination asked and below for notch 3.
  EXPECT_EQ(stato_e444r.comando_invertitore, 1);
  stato_e444r.e444r_combinazione_richiesta = 0;
  stato_mezzo.posizione_combinatore = 3;
  premi(20);
  EXPECT_EQ(stato_e444r.comando_invertitore, 1);
}

TEST_F(TastiE444r, AReleaseWithShiftHeldReleasesAndHoldsAreOwned) {
  premi(30);
  EXPECT_EQ(stato_e444r.velocita_leva_regolazione_avviamento, 0.64);
  // A key has no pressed point to move towards, so the target is set far beyond any position the
  // lever can have. A mouse press sets a real one instead, such as 0.46.
  EXPECT_EQ(stato_e444r.leva_regolazione_avviamento_trascinamento, 1000000);
  // The release is recognised by the key alone. If its shift state had to match that of the press,
  // pressing Shift during the hold would leave the lever moving after the key was let go.
  rilascia(30, platform::kShiftMask);
  EXPECT_EQ(stato_e444r.velocita_leva_regolazione_avviamento, 0);
  premi(23);
  EXPECT_EQ(stato_e444r.velocita_leva_freno_continuo, -80);
  rilascia(23, platform::kCtrlMask | platform::kShiftMask);
  EXPECT_EQ(stato_e444r.velocita_leva_freno_continuo, 0);

  // A horn held by the mouse is not let go by the key's release, nor the key's by the mouse.
  stato_suoni.comando_tromba = 2;
  premi(17);
  rilascia(17, 0);
  EXPECT_EQ(stato_suoni.comando_tromba, 2);
  stato_suoni.comando_tromba = 0;
  premi(17);
  EXPECT_EQ(stato_suoni.comando_tromba, 1);
  e444r::gestisci_input(evento_input::mouse_rilasciato, 1, 0, 0, 0);
  EXPECT_EQ(stato_suoni.comando_tromba, 1);
  rilascia(17, 0);
  EXPECT_EQ(stato_suoni.comando_tromba, 0);
}

TEST_F(TastiE444r, RepeaterKeyAndPanelCommandsAnswerOnlyInTheirState) {
  premi(13);  // the key is off: no passing-at-danger position
  EXPECT_EQ(stato_mezzo.chiave_rs, 0);
  // Command 12 turns the key on, and only from there does 13 reach position 2; 11 turns it off
  // directly from 2.
  premi(12);
  premi(13);
  EXPECT_EQ(stato_mezzo.chiave_rs, 2);
  premi(11);
  EXPECT_EQ(stato_mezzo.chiave_rs, 0);

  // Panel hidden: 44 to 47 do nothing.
  for (int n : {44, 45, 46, 47}) premi(n);
  EXPECT_EQ(stato_e444r.interruttore_bipolare, 0);
  EXPECT_EQ(stato_mezzo.interruttore_primo_alzamento, 0);
  EXPECT_EQ(stato_e444r.rotazione_freno_a_mano, 0);
  EXPECT_EQ(stato_e444r.esclusione_motori, 0);
  controlli_form1().Picture_comandi.set_visible(true);
  for (int n : {44, 45, 46, 47}) premi(n);
  EXPECT_EQ(stato_e444r.interruttore_bipolare, 1);
  EXPECT_EQ(stato_mezzo.interruttore_primo_alzamento, 1);
  EXPECT_EQ(stato_e444r.rotazione_freno_a_mano, 1);  // released wheel: starts applying
  EXPECT_EQ(stato_e444r.esclusione_motori, 1);
  premi(46);
  EXPECT_EQ(stato_e444r.rotazione_freno_a_mano, -1);  // reversed while turning

  // The switches toggle by key without the desk key.
  for (int n : {34, 35, 36, 37, 48}) premi(n);
  EXPECT_EQ(stato_mezzo.interruttore_t1 + stato_mezzo.interruttore_t2 + stato_mezzo.interruttore_gs +
                stato_mezzo.interruttore_cd + stato_mezzo.interruttore_vr,
            5);
}

// --------------------------------------------------------------------------- mouse

void clic(float x, float y) {
  // Press and release go out at the same point, so whatever a press takes hold of is let go before
  // the next click.
  e444r::gestisci_input(evento_input::mouse_premuto, 1, 0, x, y);
  e444r::gestisci_input(evento_input::mouse_rilasciato, 1, 0, x, y);
}

TEST_F(CabinaE444r, MouseSwitchesNeedTheDeskKeyWhichStaysOnWhileAnyIsOn) {
  stato_mezzo.posizione_interruttore_t1 = {100, 100};
  stato_mezzo.posizione_interruttore_gs = {140, 100};
  stato_mezzo.posizione_chiave_banco = {200, 100};
  clic(105, 110);
  EXPECT_EQ(stato_mezzo.interruttore_t1, 0);
  clic(205, 105);
  EXPECT_EQ(stato_mezzo.chiave_banco, 1);
  clic(105, 110);
  clic(145, 110);
  EXPECT_EQ(stato_mezzo.interruttore_t1, 1);
  EXPECT_EQ(stato_mezzo.interruttore_gs, 1);
  clic(205, 105);
  // The desk key refuses to turn off as long as a switch is on. Once both are off, the same click
  // takes it to 0.
  EXPECT_EQ(stato_mezzo.chiave_banco, 1);  // T1 and GS on
  clic(105, 110);
  clic(145, 110);
  clic(205, 105);
  EXPECT_EQ(stato_mezzo.chiave_banco, 0);
  // Off with the mouse always works, even without the key.
  stato_mezzo.interruttore_t1 = 1;
  clic(105, 110);
  EXPECT_EQ(stato_mezzo.interruttore_t1, 0);
  // Box edges: x = X - 4 and y = Y + 25 are outside.
  stato_mezzo.chiave_banco = 1;
  clic(96, 110);
  clic(105, 125);
  EXPECT_EQ(stato_mezzo.interruttore_t1, 0);
  clic(97, 124);
  EXPECT_EQ(stato_mezzo.interruttore_t1, 1);
}

TEST_F(CabinaE444r, PassingAtDangerLampAndRepeaterKeyInOnePress) {
  stato_mezzo.posizione_rs_spia_supero_rosso = {300, 300};
  stato_mezzo.posizione_rs_chiave_x = 298;
  stato_mezzo.posizione_rs_chiave_y = 298;
  stato_mezzo.chiave_rs = 1;
  // The point lies in the boxes of both the lamp and the key. One press must move the key a single
  // step, from 1 to 2; if both boxes acted in turn, the second would bring it straight back to 1.
  clic(302, 302);
  EXPECT_EQ(stato_mezzo.chiave_rs, 2);
  clic(302, 302);  // from 2 the key turns back to 1
  EXPECT_EQ(stato_mezzo.chiave_rs, 1);
  stato_mezzo.chiave_rs = 2;
  clic(318, 318);  // the key alone
  EXPECT_EQ(stato_mezzo.chiave_rs, 1);
  stato_linea.attesa_riconoscimento_rs = 2;
  clic(318, 318);
  EXPECT_EQ(stato_mezzo.chiave_rs, 0);
  // Turning the key off also drops a pending acknowledgement: the 2 set before the click becomes
  // 0.
  EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, 0);
}

TEST_F(CabinaE444r, KnobRowsStartADragBoxEdgesHitNothingAndADropPicksTheNearestDetent) {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  m.posizione_leva_regolazione_avviamento = {100, 200};  // sprite 29: 30 x 3
  // With a travel of 100 rows one pixel is worth 0.01, so a press 6 rows above the knob's centre
  // asks for 0.4 + 0.06 = 0.46.
  e.corsa_leva_regolazione_avviamento = 100;
  e.manopola_leva_regolazione_avviamento = {195, 205};  // its mid row m = 200
  m.leva_regolazione_avviamento = 0.4;
  struct {
    float x, y;
    // A speed of 1.0 marks a drag, and the second value is then the lever's position at the press.
    // With 0.64 or -0.64 the lever moves by itself and the second value is the position to reach.
    double velocita, offset;
  } casi[] = {
      {110, 195, 1.0, 0.4},                 // knob's top row: drag
      {110, 205, 1.0, 0.4},                 // bottom row: drag
      {110, 194, 0.64, 0.4 + 6.0 / 100},    // above: up until the knob's centre reaches the press
      {110, 206, -0.64, 0.4 - 6.0 / 100},   // below
      {97, 200, 0, 0},                      // x = X - 3: edge
      {133, 200, 0, 0},                     // x = X + W + 3: edge
      {110, 192, 0, 0},                     // y = Y - 8: edge
      {110, 211, 0, 0},                     // y = Y + H + 8: edge
      {110, 193, 0.64, 0.4 + 7.0 / 100},
      {110, 210, -0.64, 0.4 - 10.0 / 100},
  };
  for (const auto& c : casi) {
    // Both values are cleared before each press, so finding them still at 0 shows that a press on
    // the edge hit nothing.
    e.velocita_leva_regolazione_avviamento = 0;
    e.leva_regolazione_avviamento_trascinamento = 0;
    e444r::gestisci_input(evento_input::mouse_premuto, 1, 0, c.x, c.y);
    EXPECT_EQ(e.velocita_leva_regolazione_avviamento, c.velocita) << c.x << "," << c.y;
    EXPECT_NEAR(e.leva_regolazione_avviamento_trascinamento, c.offset, 1e-12) << c.x << "," << c.y;
  }

  // The combination lever dropped between detents: R(2.4) = 2 and R(2.5) = 2.
  m.posizione_leva_combinazione = {300, 200};  // sprite 26: 27 x 3
  e.manopola_leva_combinazione = {205, 209};
  m.invertitore = 1;
  // Detents are 0.25 apart, so the position is multiplied by 4 before rounding: 0.6 gives 2.4 and
  // 0.625 gives 2.5, exactly between two detents, and both end at combination 2.
  for (double lasciata : {0.6, 0.625}) {
    e.e444r_combinazione_richiesta = 0;
    e444r::gestisci_input(evento_input::mouse_premuto, 1, 0, 310, 207);
    EXPECT_EQ(e.leva_combinazione_trascinata, 1.0);
    // No frame runs between press and release here, so the test puts the lever where a drag would
    // have left it.
    m.leva_combinazione = lasciata;
    e444r::gestisci_input(evento_input::mouse_rilasciato, 1, 0, 310, 207);
    EXPECT_EQ(e.e444r_combinazione_richiesta, 2) << lasciata;
    EXPECT_EQ(e.leva_combinazione_trascinata, 0.0);
  }
  // With the reverser neutral a press on the combination lever does nothing.
  m.invertitore = 0;
  e444r::gestisci_input(evento_input::mouse_premuto, 1, 0, 310, 207);
  EXPECT_EQ(e.leva_combinazione_trascinata, 0.0);
}

TEST_F(CabinaE444r, BrakeHandlePressesMoveTowardsThePressOrDragTheKnob) {
  StatoE444r& e = stato_e444r;
  stato_mezzo.posizione_freno_continuo = {500, 400};
  stato_mezzo.manopola_freno_continuo = {540, 380};
  stato_corsa.leva_freno_continuo = 4.6;
  struct {
    float x, y;
    // A press on the knob gives 1.0, a drag. Elsewhere the row decides the direction, not the
    // distance to the knob: at the pivot's row 400 the speed is -80, one row lower it is 80. At x
    // = 475, 25 pixels left of the pivot, the press misses.
    double velocita;
  } casi[] = {{545, 385, 1.0}, {520, 400, -80}, {520, 401, 80}, {475, 400, 0}, {566, 400, -80}};
  for (const auto& c : casi) {
    e.velocita_leva_freno_continuo = 0;
    e444r::gestisci_input(evento_input::mouse_premuto, 1, 0, c.x, c.y);
    EXPECT_EQ(e.velocita_leva_freno_continuo, c.velocita) << c.x << "," << c.y;
  }
  EXPECT_EQ(e.leva_freno_continuo_obiettivo, 4.6);
  // The release is sent from (0, 0), far from the handle, and must stop it all the same, since the
  // pointer may have left the handle during the hold.
  e444r::gestisci_input(evento_input::mouse_rilasciato, 1, 0, 0, 0);
  EXPECT_EQ(e.velocita_leva_freno_continuo, 0);
}

}  // namespace
