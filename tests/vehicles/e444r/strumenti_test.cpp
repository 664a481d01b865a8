// The E.444R's cab colour file, its gauge needles and clock, and its other-controls panel: the
// selector's steps, the hit boxes, the hand-brake wheel and the panel's full redraw when shown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "consist/stato_convoglio.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

// The clock's expected angle is built on this shortened pi. At 12 o'clock it gives 2q - q/2 =
// 4.71225, against 4.71239 for the exact value, which rounds to the same pixel.
constexpr double q = 3.1415;

// Point at radius r and angle a (radians) from a centre, rounded to whole pixels after the centre
// is added. Screen y grows downward, so an angle of -q/2 points up and a growing angle turns
// clockwise.
platform::Punto punto(int cx, int cy, double r, double a) {
  return {platform::round_i32(cx + r * std::cos(a)), platform::round_i32(cy + r * std::sin(a))};
}

// --------------------------------------------------------------------------- colour file

TEST(ColoriCabina, RecordsOfAKeyAndThreeComponents) {
  // The slot is the index in colori_cabina that is read back after the load. In the failing rows
  // it holds zeros, because a record cut short or with a bad number must leave the slot's
  // components and packed colour at zero.
  struct {
    std::string file;
    int32_t risultato;
    int slot;
    int r, g, b;
  } casi[] = {
      {"\"tachimetro lancetta\", 1, 2, 3\r\n", 0, 0, 1, 2, 3},
      {"\"tachimetro lancetta\", 300, 256, -1\r\n", 0, 0, 44, 0, 255},  // low eight bits
      {"\"Tachimetro lancetta\", 1, 2, 3\r\n", 0, 0, 0, 0, 0},          // case counts
      {"", 0, 0, 0, 0, 0},                                                // empty file
      {"\"indicatore tetto velocit\xE0 rs\", 9, 8, 7", 0, 1, 9, 8, 7},    // no last line end
      {"\"orologio cifre\", 1, 1, 1\r\n\"orologio cifre\", 5, 6, 7\r\n", 0, 20, 5, 6, 7},
      {"sconosciuta, 1, 2, 3\r\nvoltmetro lancetta gs2, 4, 5, 6\r\n", 0, 40, 4, 5, 6},
      {"\"tachimetro lancetta\"\r\n", 1, 0, 0, 0, 0},                   // ends after the key
      {"\"tachimetro lancetta\", 1\r\n", 1, 0, 0, 0, 0},                // after red
      {"\"tachimetro lancetta\", 1, 2\r\n", 1, 0, 0, 0, 0},             // after green
      {"\"tachimetro lancetta\", rosso, 2, 3\r\n", 3, 0, 0, 0, 0},      // no number
  };
  for (const auto& c : casi) {
    // Every row starts from zero colours. Without this, the 1, 2, 3 of the first row would still
    // be in slot 0 when later rows expect nothing there.
    stato_mezzo.colori_cabina = {};
    EXPECT_EQ(e444r::leggi_colori_cabina(c.file), c.risultato) << c.file;
    const record_colore_cabina& k = stato_mezzo.colori_cabina[static_cast<size_t>(c.slot)];
    EXPECT_EQ(k.r, c.r) << c.file;
    EXPECT_EQ(k.g, c.g) << c.file;
    EXPECT_EQ(k.b, c.b) << c.file;
    // The packed colour has red in the low byte, then green, then blue, and is made from the
    // components already cut to eight bits: 44, 0, 255 gives 44 + 65536 x 255 = 16711724.
    EXPECT_EQ(k.colore, c.r + 256 * c.g + 65536 * c.b) << c.file;
  }
}

TEST(ColoriCabina, TheProgramsFileNamesEveryKeyAndAMissingFileIsAnError) {
  stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
  ASSERT_EQ(e444r::carica_colori_cabina(), 0);
  // Only these slots are checked; gaps such as 9 and 12 to 19 are not looked at. The test for a
  // nonzero packed colour also means that a key set to pure black in the program's file would fail
  // here.
  const int slot[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 20, 21, 22,
                      23, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 39, 40};
  for (int s : slot) EXPECT_NE(stato_mezzo.colori_cabina[static_cast<size_t>(s)].colore, 0) << s;
  // The folder is meant not to exist, so there is no file to open. Only a nonzero result is asked
  // for, not a particular code.
  stato_corsa.cartella_programma = std::string(HALVICO_PROGRAM_DIR) + "/nessuna";
  EXPECT_NE(e444r::carica_colori_cabina(), 0);
}

// --------------------------------------------------------------------------- needles and clock

class Strumenti : public ::testing::Test {
 protected:
  // The needles and the clock draw straight on the main form's surface. Recording must be on
  // before the drawing call, since the tests read the recorded calls and not the pixels.
  void SetUp() override { platform::form1().surface().start_recording(); }
  void TearDown() override { platform::form1().surface().stop_recording(); }
  static std::vector<platform::DrawCall> chiamate() {
    // Stopping hands over the calls recorded so far, and starting again begins an empty list. Each
    // use of this helper therefore returns just what was drawn since the previous one.
    std::vector<platform::DrawCall> v = platform::form1().surface().stop_recording();
    platform::form1().surface().start_recording();
    return v;
  }
};

// The two ends of the scale are checked. If the needle moves evenly between them, it turns (5.36 -
// 2) / 10 = 0.336 radians for each bar.
TEST_F(Strumenti, TheMainReservoirNeedleFromTwoRadiansAtZeroToFivePointThirtySixAtTenBar) {
  stato_mezzo.posizione_manometro_serbatoi = {200, 150};
  stato_mezzo.colori_cabina[6].colore = 0x123456;
  for (const auto& [bar, angolo] : {std::pair{0.0, 2.0}, std::pair{10.0, 5.36}}) {
    stato_corsa.pressione_serbatoi_principali = bar;
    e444r::disegna_lancetta_manometro_serbatoi();
    const auto v = chiamate();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].primitive, platform::Primitive::Polygon);
    ASSERT_EQ(v[0].points.size(), 7u);
    // The polygon's first point is the tip, 20 pixels from the centre along the needle's angle. At
    // 0 bar that is 200 + 20 cos 2 = 191.7 and 150 + 20 sin 2 = 168.2, so pixel (192, 168).
    EXPECT_EQ(v[0].points[0].x, punto(200, 150, 20, angolo).x) << bar;
    EXPECT_EQ(v[0].points[0].y, punto(200, 150, 20, angolo).y) << bar;
    EXPECT_EQ(v[0].brush, 0x123456u);
    EXPECT_EQ(stato_mezzo.pressione_serbatoi_principali_disegnata, bar);
  }
}

TEST_F(Strumenti, TheBatteryAmmeterStaysOnItsScaleAndRecordsATenthMore) {
  stato_mezzo.posizione_amperometro_batterie = {300, 300};
  // The first two currents are far off the scale and must stop the needle at its end angles, 2.3
  // and 7. Zero current rests at 4.711, close to straight up.
  struct {
    double corrente, angolo;
  } casi[] = {{-10000, 2.3}, {10000, 7}, {0, 4.711}};
  for (const auto& c : casi) {
    stato_mezzo.corrente_batterie = c.corrente;
    e444r::disegna_lancetta_amperometro_batterie();
    const auto v = chiamate();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].points.size(), 6u);
    EXPECT_EQ(v[0].points[0].x, punto(300, 300, 18, c.angolo).x) << c.corrente;
    EXPECT_EQ(v[0].points[0].y, punto(300, 300, 18, c.angolo).y) << c.corrente;
    // The recorded copy is the raw current plus 0.1, not the value limited to the scale: -10000
    // leaves -9999.9 although the needle stands at its end.
    EXPECT_EQ(stato_mezzo.corrente_batterie_disegnata, c.corrente + 0.1);
  }
}

TEST_F(Strumenti, AGaugeTheLayoutLacksIsNotDrawnButItsValueIsTaken) {
  // Only this gauge gets a place. The case needs the line voltmeter's place to be unset, as one
  // with coordinates would add a second polygon to the count below.
  stato_mezzo.posizione_manometro_cilindri = {120, 80};
  stato_mezzo.pressione_cilindri_1 = 3.5;
  stato_corsa.tensione_linea_indicata = 3000;
  e444r::disegna_lancetta_manometro_cilindri();
  e444r::disegna_lancetta_voltmetro_linea();
  const auto v = chiamate();
  ASSERT_EQ(v.size(), 1u) << "the first cylinder gauge alone";
  // The needle's angle is linear in the pressure: 3.5 x 0.519 + 2.11 = 3.9265 radians, which puts
  // the tip at 120 - 16.3, pixel 104.
  EXPECT_EQ(v[0].points[0].x, punto(120, 80, 23, 3.5 * 0.519 + 2.11).x);
  EXPECT_EQ(stato_mezzo.pressione_cilindri_1_disegnata, 3.5);
  EXPECT_EQ(stato_mezzo.tensione_linea_disegnata, 3000);
}

TEST_F(Strumenti, TheClockDrawsOnceASecondAndNotAtAllWithoutItsDigitalPlace) {
  carica_immagini_generale();
  stato_mezzo.posizione_orologio = {400, 20};
  stato_mezzo.posizione_orologio_lancette = {500, 40};
  stato_corsa.orologio_ore = 12;
  stato_corsa.orologio_minuti = 0;
  stato_corsa.orologio_secondi = 0;
  e444r::ripristina_sfondo_orologio();
  e444r::disegna_orologio();
  auto v = chiamate();
  std::vector<std::string> testi;
  const platform::DrawCall* ore = nullptr;
  for (const auto& c : v) {
    // The texts are kept in drawing order, which the comparison below fixes: the hours come after
    // the two pairs of zeros, and the colons last.
    if (c.primitive == platform::Primitive::DrawText) testi.push_back(c.text);
    // Only the first polygon is kept, so the check depends on the hour hand being drawn before the
    // other hands.
    if (c.primitive == platform::Primitive::Polygon && ore == nullptr) ore = &c;
  }
  EXPECT_EQ(testi, (std::vector<std::string>{"00", "00", "12", ":", ":"}));
  ASSERT_NE(ore, nullptr);
  // The hour hand a hair short of a full turn from the top.
  const double a = 12 * q / 6 - q / 2;
  // With a = 4.71225 the tip falls at x = 500 and y = 40 - 14 = 26, straight above the centre of
  // the hands.
  EXPECT_EQ(ore->points[0].x, punto(500, 40, 14, a).x);
  EXPECT_EQ(ore->points[0].y, punto(500, 40, 14, a).y);

  // The same second again: nothing restored, nothing drawn.
  e444r::ripristina_sfondo_orologio();
  e444r::disegna_orologio();
  EXPECT_TRUE(chiamate().empty());

  // Without the digital clock's place, the hands are not drawn either.
  stato_mezzo.posizione_orologio = {};
  // A new second makes a drawing due again. If the second stayed the same, the empty list would
  // come from the once-a-second gate and would prove nothing about the missing place.
  stato_corsa.orologio_secondi = 1;
  e444r::disegna_orologio();
  EXPECT_TRUE(chiamate().empty());
}

// --------------------------------------------------------------------------- panel

class Pannello : public ::testing::Test {
 protected:
  void TearDown() override {
    controlli_form1().Picture_comandi.set_visible(false);
    // The panel's sprites and backgrounds outlive the test: back to empty pictures.
    auto& elementi = controlli_form1().Picture13;
    for (size_t i : {35u, 36u, 47u, 48u, 54u, 55u, 56u, 57u, 58u, 59u, 84u})
      if (i < elementi.size()) elementi[i]->move(0, 0, 0, 0);
  }
};

TEST_F(Pannello, TheBrakedWeightSelectorStepsUpAndBackDown) {
  stato_mezzo.posizione_selettore_pmf = {200, 50};
  stato_convoglio.percentuale_massa_frenata = 105;
  std::vector<int32_t> passi;
  for (int i = 0; i < 7; ++i) {
    // A value other than -1 is put back before each click, so the -1 found afterwards can only
    // have been written by that click.
    stato_linea.codice_rs_controllo = 3;
    e444r::gestisci_clic_altri_comandi(210, 60);
    passi.push_back(stato_convoglio.percentuale_massa_frenata);
    EXPECT_EQ(stato_linea.codice_rs_controllo, -1);
  }
  // The direction is remembered between clicks: 125 leads to 130 on the way up and to 105 on the
  // way down. It turns round at 135 and again at 105.
  EXPECT_EQ(passi, (std::vector<int32_t>{125, 130, 135, 130, 125, 105, 125}));

  // A percentage the selector does not offer goes to 130, and the next step goes down.
  stato_convoglio.percentuale_massa_frenata = 100;
  e444r::gestisci_clic_altri_comandi(210, 60);
  EXPECT_EQ(stato_convoglio.percentuale_massa_frenata, 130);
  // The last step of the loop went up, from 105 to 125, so going down from 130 here shows that the
  // unknown percentage also turned the direction.
  e444r::gestisci_clic_altri_comandi(210, 60);
  EXPECT_EQ(stato_convoglio.percentuale_massa_frenata, 125);
  // Outside its box (strict bounds): no step.
  e444r::gestisci_clic_altri_comandi(260, 60);
  // The two misses lie exactly on the box's sides, 60 pixels right and 24 left of the selector's
  // place, with y well inside.
  e444r::gestisci_clic_altri_comandi(176, 60);
  EXPECT_EQ(stato_convoglio.percentuale_massa_frenata, 125);
}

TEST_F(Pannello, TheHandBrakeWheelTurnsOnlyFromItsRim) {
  stato_mezzo.posizione_freno_a_mano = {100, 150};
  // With the centre at (100, 150), a click counts when it is more than 40 and less than 90 pixels
  // to one side and less than 50 above or below. The right side gives 1 and the left side -1; the
  // hub gives nothing.
  struct {
    float x, y;
    int32_t rotazione;
  } casi[] = {{140, 150, 0},  {141, 150, 1}, {189, 199, 1}, {190, 150, 0}, {141, 200, 0},
              {59, 150, -1},  {11, 110, -1}, {60, 150, 0},  {100, 150, 0}};
  for (const auto& c : casi) {
    stato_e444r.rotazione_freno_a_mano = 0;
    e444r::gestisci_clic_altri_comandi(c.x, c.y);
    EXPECT_EQ(stato_e444r.rotazione_freno_a_mano, c.rotazione) << c.x << ", " << c.y;
  }
}

TEST_F(Pannello, SwitchesToggleAndTheMotorExclusionWaitsForAnIdleController) {
  stato_mezzo.posizione_bipolare = {20, 40};
  stato_mezzo.posizione_interruttore_primo_alzamento = {116, 52};
  stato_mezzo.posizione_esclusione_motori = {150, 140};
  e444r::gestisci_clic_altri_comandi(30, 50);
  EXPECT_EQ(stato_e444r.interruttore_bipolare, 1);
  e444r::gestisci_clic_altri_comandi(30, 50);
  EXPECT_EQ(stato_e444r.interruttore_bipolare, 0);
  e444r::gestisci_clic_altri_comandi(120, 60);
  EXPECT_EQ(stato_mezzo.interruttore_primo_alzamento, 1);

  // The first row has all four conditions at rest and is the only one that lets the click through.
  // Each other row breaks a single condition, so a check dropped from the code shows up in its own
  // row.
  struct {
    int32_t scenario, combinazione, combinatore, trazione, esclusione;
  } casi[] = {{0, 0, 0, 0, 1}, {1, 0, 0, 0, 0}, {0, 2, 0, 0, 0}, {0, 0, 5, 0, 0}, {0, 0, 0, 1, 0}};
  for (const auto& c : casi) {
    // The click toggles the exclusion, so it has to start from 0 in each row; a 1 left by the
    // first row would change what the next ones mean.
    stato_e444r.esclusione_motori = 0;
    stato_e444r.esclusione_motori_scenario = c.scenario;
    stato_e444r.e444r_combinazione = c.combinazione;
    stato_mezzo.posizione_combinatore = c.combinatore;
    stato_mezzo.trazione_inserita = c.trazione;
    e444r::gestisci_clic_altri_comandi(200, 180);
    EXPECT_EQ(stato_e444r.esclusione_motori, c.esclusione)
        << c.scenario << c.combinazione << c.combinatore << c.trazione;
  }
}

TEST_F(Pannello, AtPositionZeroTheHandleStandsStraightAboveTheHub) {
  stato_mezzo.posizione_freno_a_mano = {78, 178};
  platform::Surface& s = comandi_immagine();
  // Position 1 is 37.698 radians, a hair under six full turns (37.699). The handle therefore comes
  // back to the same pixel at the top as at position 0.
  for (const auto& [posizione, angolo] : {std::pair{0.0, 0.0}, std::pair{1.0, 37.698}}) {
    stato_mezzo.volantino_freno_a_mano = posizione;
    s.start_recording();
    e444r::disegna_volantino_freno_mano();
    const auto v = s.stop_recording();
    // The rim (two halves), four spokes, the handle and the hub.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].points.size(), 23u);
    const platform::Punto maniglia = punto(78, 178, 41, angolo - 1.57075);
    EXPECT_EQ(v[6].primitive, platform::Primitive::Ellipse);
    // A recorded ellipse starts with the top left corner of its box, so a circle of radius 9 has
    // its first point 9 pixels left of and above its centre.
    EXPECT_EQ(v[6].points[0].x, maniglia.x - 9);
    EXPECT_EQ(v[6].points[0].y, maniglia.y - 9);
    EXPECT_EQ(v[7].points[0].x, 78 - 9);
    EXPECT_EQ(stato_mezzo.volantino_freno_a_mano_disegnato, posizione);
  }
  // These two lines check the expected value itself: the angle used in the loop really is the
  // point 41 pixels straight above the hub.
  EXPECT_EQ(punto(78, 178, 41, -1.57075).x, 78);
  EXPECT_EQ(punto(78, 178, 41, -1.57075).y, 178 - 41);
}

TEST_F(Pannello, ShowingThePanelPlacesItTopRightAndRedrawsEverything) {
  stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
  stato_mezzo.posizione_freno_a_mano = {78, 178};
  stato_mezzo.posizione_bipolare = {24, 40};
  // The drawn copies are given values that the redraw has to replace, so the comparisons further
  // down cannot pass merely because nothing was drawn.
  stato_e444r.interruttore_bipolare_disegnato = 1;
  stato_e444r.percentuale_massa_frenata_disegnata = 125;
  stato_mezzo.volantino_freno_a_mano_disegnato = 0.5;
  platform::PictureBox& pannello = controlli_form1().Picture_comandi;
  e444r::mostra_altri_comandi();
  ASSERT_TRUE(pannello.visible());
  EXPECT_EQ(pannello.top(), 0);
  EXPECT_EQ(pannello.left(), 797 - pannello.width());
  // Everything drawn anew: the drawn copies take the states (the selector's at one of its four).
  EXPECT_EQ(stato_e444r.interruttore_bipolare_disegnato, stato_e444r.interruttore_bipolare);
  EXPECT_EQ(stato_e444r.percentuale_massa_frenata_disegnata, 105);
  EXPECT_EQ(stato_mezzo.volantino_freno_a_mano_disegnato, stato_mezzo.volantino_freno_a_mano);
  // The wheel's background: 106 x 106 around its centre; the bipolar switch's: the sprite's size.
  EXPECT_EQ(controlli_form1().Picture13[84]->surface().width(), 106);
  EXPECT_EQ(controlli_form1().Picture13[48]->surface().width(), controlli_form1().Picture13[47]->surface().width());
  // The same call works as a switch: with the panel visible it hides it.
  e444r::mostra_altri_comandi();
  EXPECT_FALSE(pannello.visible());

  // The desk's reduced cab has no panel.
  stato_mezzo.cabina_completa = 0;
  // The panel is hidden at this point, so a further call would show it if the cab were complete.
  // That it stays hidden comes from cabina_completa being 0.
  e444r::mostra_altri_comandi();
  EXPECT_FALSE(pannello.visible());
}

}  // namespace
