// The TAF cab's drawing: buttons and switches by their tests of state, the lamps' supply rules and
// the lamp test, the left monitor's pages with their tick boxes and the instruments page's return,
// the right monitor's start-up lettering, the read-outs, the needles, the manual torque lever's
// knob and the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/strumenti.h"
#include "vehicles/taf/taf.h"

namespace {

// Every item of Picture13 the cab draws, each as wide as its number and 2 rows high (item 127, the
// start-up lettering, 60 rows; item 60, the dark screen, 50; items 24 and 25, the lever's knob
// and its mask, 9 rows): a copy tells its item by its width.
class CabinaTaf : public ::testing::Test {
 protected:
  // A new item drawn by the cab must be added here, otherwise its copies do not have its number as
  // width and copiati() cannot name it. TearDown walks the same list to take the sizes back to 0.
  static constexpr int kElementi[] = {10, 11, 17, 18, 19, 20, 21, 22, 24, 25, 35, 36, 37, 38, 39, 40, 41, 42,
                                      43, 44, 45, 49, 50, 51, 52, 53, 60, 61, 62, 63, 64, 65, 68, 69, 72,
                                      73, 74, 75, 96, 97, 98, 99, 100, 101, 102, 103, 127, 148, 149, 150,
                                      151, 152};
  void SetUp() override {
    carica_immagini_generale();
    for (int i : kElementi) {
      const int alto = i == 127 ? 60 : i == 60 ? 50 : i == 24 || i == 25 ? 9 : 2;
      controlli_form1().Picture13[static_cast<size_t>(i)]->move(0, 0, i, alto);
    }
    // From here the state is set so that a drawing call has little to do: the copies of the drawn
    // values are level with a cab at rest, the battery is above its threshold and the switch-on
    // time of 100 s is past the lamps' times. A test then sees what it changes itself.
    StatoMezzo& m = stato_mezzo;
    StatoTaf& t = stato_taf;
    m.soglia_batterie = 16;
    stato_suoni.tensione_batterie = 24;
    t.tempo_accensione = t.tempo_accensione_oltre = 100;
    t.pagina_monitor = t.pagina_monitor_disegnata = 1;
    t.passi_scritte_accensione_disegnati = 0;
    m.ir_chiuso_disegnato = stato_corsa.ir_chiuso = 1;
    m.spia_porte_chiuse_disegnata = stato_linea.spia_porte_chiuse = 0;
    t.spia_freno_a_molla_disegnata = t.stato_avviamento_disegnato = t.spia_sospensioni_disegnata = 0;
    m.stato_assi_disegnato[0] = t.spia_freno_applicato_disegnata = t.stato_lampade_disegnato = 0;
    for (int32_t* d : {&m.comando_tromba_disegnato, &m.comando_sabbiere_disegnato, &m.comando_fischio_disegnato,
                       &t.taf_pulsante_apertura_porte_sx_disegnato, &t.taf_tasto_apertura_porte_sx_disegnato,
                       &t.comando_chiusura_porte_sinistre_disegnato, &t.taf_pulsante_apertura_porte_dx_disegnato,
                       &t.taf_tasto_apertura_porte_dx_disegnato, &t.comando_chiusura_porte_destre_disegnato,
                       &m.chiave_banco_disegnato, &m.interruttore_cc_disegnato, &m.interruttore_t1_disegnato,
                       &m.interruttore_t2_disegnato, &m.interruttore_cd_disegnato, &m.interruttore_gs_disegnato,
                       &m.comando_apertura_ir_disegnato, &m.comando_chiusura_ir_disegnato,
                       &m.interruttore_fari_bassi_disegnato, &m.interruttore_fari_alti_disegnato,
                       &t.taf_interruttore_test_disegnato, &t.taf_interruttore_freno_a_molla_disegnato})
      *d = 0;
    // Recording starts last, so loading the images and sizing the items leave no calls in it.
    platform::form1().surface().start_recording();
  }
  void TearDown() override {
    platform::form1().surface().stop_recording();
    for (int i : kElementi) controlli_form1().Picture13[static_cast<size_t>(i)]->move(0, 0, 0, 0);
  }
  // What was drawn since the last look.
  static std::vector<platform::DrawCall> chiamate() {
    // stop_recording hands over the calls made so far and a new recording starts at once, so a
    // look also clears the way for the next step.
    std::vector<platform::DrawCall> v = platform::form1().surface().stop_recording();
    platform::form1().surface().start_recording();
    return v;
  }
  // The items copied (by their widths), in order.
  static std::vector<int> copiati() {
    std::vector<int> v;
    for (const platform::DrawCall& c : chiamate())
      if (c.primitive == platform::Primitive::BitBlt) v.push_back(c.points[1].x);
    // For a BitBlt points[0] is the destination and points[1] the size, unlike a text, whose two
    // points are opposite corners.
    return v;
  }
};

// --------------------------------------------------------------------------- buttons and switches

TEST_F(CabinaTaf, ButtonsShowAnyStateButZeroSwitchesOfTheLastRowsOnlyOne) {
  // The rows share one running state and are not put back: the trumpet's 0 is drawn only because
  // the row before left 2, and headlight switch 1 copies item 43 alone because 2 has already lit
  // lamp 74. Changing the order changes the expected items.
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  struct {
    int32_t* stato;
    int32_t valore;
    std::vector<int> elementi;
  } casi[] = {
      {&stato_suoni.comando_tromba, 2, {39}},       {&stato_suoni.comando_tromba, 0, {40}},
      {&m.comando_sabbiere, 1, {41}},               {&m.comando_apertura_ir, 2, {19}},
      {&m.interruttore_t2, 1, {11}},                {&m.interruttore_t2, 0, {10}},
      {&m.interruttore_gs, 1, {11}},                {&m.chiave_banco, 1, {151}},
      {&m.interruttore_cc, 1, {149}},               {&m.comando_chiusura_porte_destre, 1, {102}},
      {&t.taf_tasto_apertura_porte_dx, 1, {100}},   {&t.taf_pulsante_apertura_porte_dx, 1, {100}},
      // A headlight switch at 2 is drawn off, but lights the headlights lamp (any value above 0).
      {&m.interruttore_fari_bassi, 2, {44, 74}},    {&m.interruttore_fari_bassi, 1, {43}},
      {&t.taf_interruttore_freno_a_molla, 2, {44}}, {&t.taf_interruttore_freno_a_molla, -1, {44}},
  };
  for (const auto& c : casi) {
    *c.stato = c.valore;
    taf::disegna_spie_interruttori();
    EXPECT_EQ(copiati(), c.elementi) << c.valore << " item " << c.elementi[0];
    // Drawn once: nothing the next time.
    taf::disegna_spie_interruttori();
    EXPECT_TRUE(copiati().empty());
  }
}

TEST_F(CabinaTaf, TheKeyAndTheMouseOfADoorButtonEachRedrawItAndTheDoorsCopiesFollow) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  t.posizione_pulsante_apertura_porte_sx = {20, 30};
  // Key and mouse have separate states and separate drawn copies but share one picture, so
  // pressing both copies item 96 twice. The open doors add no copy of their own.
  t.taf_pulsante_apertura_porte_sx = 1;
  t.taf_tasto_apertura_porte_sx = 1;
  m.porte_sinistre_aperte = 1;
  m.porte_destre_aperte = 1;
  taf::disegna_spie_interruttori();
  EXPECT_EQ(copiati(), (std::vector<int>{96, 96}));
  // The key let go while the mouse still holds it: the key's row draws it released.
  t.taf_tasto_apertura_porte_sx = 0;
  taf::disegna_spie_interruttori();
  // Item 97 comes although the mouse state is still 1: the key's row looks at its own state only.
  EXPECT_EQ(copiati(), std::vector<int>{97});
  EXPECT_EQ(m.porte_sinistre_disegnate, 1);
  EXPECT_EQ(m.porte_destre_disegnate, 1);
}

// --------------------------------------------------------------------------- lamps

TEST_F(CabinaTaf, LampsNeedTheirTimeAndTheBatteryInclusiveAndTheTestLightsOnlySuppliedOnes) {
  StatoTaf& t = stato_taf;
  // The main switch open lamp, exactly at its 9 s and the threshold: lit for 0 and for 2.
  t.tempo_accensione = 9;
  stato_suoni.tensione_batterie = 16;
  // Starting from a drawn copy of 1, each value differs from the one before, so the lamp is
  // redrawn every time: 0 lights it with item 21, 1 darkens it with 22, 2 lights it again.
  for (const auto& [ir, elemento] : {std::pair{0, 21}, std::pair{1, 22}, std::pair{2, 21}}) {
    stato_corsa.ir_chiuso = ir;
    taf::disegna_spie_interruttori();
    const std::vector<int> v = copiati();
    ASSERT_FALSE(v.empty()) << ir;
    // Only the first copy is compared, because the lamps still waiting for their time follow it in
    // the same call.
    EXPECT_EQ(v[0], elemento) << ir;
  }
  // Below their times the other timed lamps are dark in every call, the wheel-slip lamp is not.
  std::vector<int> buie = {51, 73, 75};
  EXPECT_EQ(copiati().size(), 0u);
  taf::disegna_spie_interruttori();
  EXPECT_EQ(copiati(), buie);

  // The lamp test with the battery below the threshold: every lamp dark.
  t.taf_interruttore_test = 1;
  // The copy is set with the switch, so the switch itself is not redrawn and the lists below hold
  // lamps alone.
  t.taf_interruttore_test_disegnato = 1;
  stato_suoni.tensione_batterie = 15.99;
  taf::disegna_spie_interruttori();
  EXPECT_EQ(copiati(), (std::vector<int>{22, 69, 51, 53, 50, 36, 73, 75}));
  // At the threshold: the lamps whose time has come lit, the others dark.
  stato_suoni.tensione_batterie = 16;
  taf::disegna_spie_interruttori();
  // Items 21, 68, 52, 49 and 35 are the lit pictures of 22, 69, 53, 50 and 36, while 51, 73 and 75
  // stay dark, since 9 s is still too early for them.
  EXPECT_EQ(copiati(), (std::vector<int>{21, 68, 51, 52, 49, 35, 73, 75}));
}

// --------------------------------------------------------------------------- monitors

TEST_F(CabinaTaf, TheSetCurrentPageTicksTheBoxOfTheCurrentAndBoxOneForAnyOther) {
  StatoTaf& t = stato_taf;
  // The four boxes differ only in y, 1 to 4, so the y of a copy tells which box was ticked.
  t.posizione_casella_attivazione_1 = {10, 1};
  t.posizione_casella_attivazione_2 = {10, 2};
  t.posizione_casella_attivazione_3 = {10, 3};
  t.posizione_casella_attivazione_4 = {10, 4};
  t.pagina_monitor = 3;
  struct {
    double corrente;
    // 1300.4 still ticks box 2, so the current need not be exact, and 1200, which has no box,
    // ticks box 1 like 1500.
    int casella;
  } casi[] = {{1500, 1}, {600, 4}, {1000, 3}, {1300, 2}, {1300.4, 2}, {1200, 1}};
  for (const auto& c : casi) {
    t.corrente_impostata = c.corrente;
    taf::disegna_spie_interruttori();
    std::vector<platform::DrawCall> v;
    for (const platform::DrawCall& d : chiamate())
      if (d.primitive == platform::Primitive::BitBlt && d.points[1].x >= 63) v.push_back(d);
    // The page (first time only), four empty boxes, then the ticked one.
    ASSERT_GE(v.size(), 5u) << c.corrente;
    const platform::DrawCall& spunta = v.back();
    EXPECT_EQ(spunta.points[1].x, 65);
    EXPECT_EQ(spunta.points[0].y, c.casella) << c.corrente;
    // Checks the four copies before the last one. The ASSERT_GE above keeps size() - 5 from
    // wrapping below zero.
    for (size_t k = v.size() - 5; k + 1 < v.size(); ++k) EXPECT_EQ(v[k].points[1].x, 64);
  }
}

TEST_F(CabinaTaf, TheExclusionsPageDrawsThreeBoxesAndLeavesTheFourth) {
  StatoTaf& t = stato_taf;
  t.posizione_casella_attivazione_4 = {99, 99};
  t.pagina_monitor = 2;
  t.carrello_1_abilitato = 1;
  t.carrello_2_abilitato = 0;
  t.esclusioni_taf[0] = 1;
  taf::disegna_spie_interruttori();
  // Page 62, then the boxes of bogie 1, bogie 2 and esclusioni_taf[0]. The third works the other
  // way round: 1 leaves it empty (64) and 0 ticks it (65).
  EXPECT_EQ(copiati(), (std::vector<int>{62, 65, 64, 64}));
  // Every call draws the boxes again; the page only when it changes.
  t.esclusioni_taf[0] = 0;
  taf::disegna_spie_interruttori();
  EXPECT_EQ(copiati(), (std::vector<int>{65, 64, 65}));
}

TEST_F(CabinaTaf, BackToTheInstrumentsPageTheFivePageInstrumentsAreDueAgain) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  stato_corsa.tensione_linea_indicata = 3000;
  t.velocita_impostata = 60;
  t.tensione_linea_digitale = 3010;
  m.corrente_linea = 200;
  t.corrente_impostata = 1000;
  m.tensione_linea_disegnata = 3000;
  t.pagina_monitor = 2;
  taf::disegna_spie_interruttori();
  // The calls of the change to page 2 are thrown away, so front() below is the first copy of the
  // return to page 1.
  copiati();
  EXPECT_EQ(m.tensione_linea_disegnata, 3000) << "pages 2 and 3 leave them";
  t.pagina_monitor = 1;
  taf::disegna_spie_interruttori();
  EXPECT_EQ(copiati().front(), 61);
  // Each copy is put off its value: 2 above it, or 1 for the line current, where 200 gives 201. A
  // copy that differs from its value is what makes the instrument due for drawing.
  EXPECT_EQ(m.tensione_linea_disegnata, 3002);
  EXPECT_EQ(t.velocita_impostata_disegnata, 62);
  EXPECT_EQ(t.tensione_linea_digitale_disegnata, 3012);
  EXPECT_EQ(m.corrente_linea_disegnata, 201);
  EXPECT_EQ(t.corrente_impostata_disegnata, 1002);
}

TEST_F(CabinaTaf, TheStartUpLetteringGrowsFiveRowsAStepInsideItsWindowOnly) {
  StatoTaf& t = stato_taf;
  // With 0.5 the random interval is 1.25 s, and a step of 1.3 s passes it on every call.
  platform::set_random_source([] { return 0.5; });
  stato_corsa.passo_tempo = 1.3;
  t.tempo_accensione = 10;
  std::vector<int> righe;
  for (int i = 0; i < 3; ++i) {
    taf::disegna_spie_interruttori();
    for (const platform::DrawCall& d : chiamate())
      if (d.primitive == platform::Primitive::BitBlt && d.points[1].x == 127) righe.push_back(d.points[1].y);
  }
  // A step each time 1.3 s exceed the last interval of 1.25 s: 8, 13, 18 rows.
  EXPECT_EQ(righe, (std::vector<int>{8, 13, 18}));
  // At exactly 5 s, at exactly 28 s and with the battery exactly at the threshold: outside, the
  // dark screen and the top 3 rows.
  for (const auto& [tempo, batteria] : {std::pair{5.0, 24.0}, std::pair{28.0, 24.0}, std::pair{10.0, 16.0}}) {
    // Four steps would show 23 rows, so the reset to 0 steps can be seen in the 3 rows copied.
    t.passi_scritte_accensione = 4;
    t.passi_scritte_accensione_disegnati = 4;
    t.tempo_accensione = tempo;
    stato_suoni.tensione_batterie = batteria;
    taf::disegna_spie_interruttori();
    EXPECT_EQ(t.passi_scritte_accensione, 0) << tempo;
    std::vector<int> v;
    for (const platform::DrawCall& d : chiamate())
      if (d.primitive == platform::Primitive::BitBlt && (d.points[1].x == 127 || d.points[1].x == 60))
        v.push_back(d.points[1].y);
    EXPECT_EQ(v, (std::vector<int>{50, 3})) << tempo;
  }
  // Removes the fixed source, which is global and would otherwise carry over into later tests.
  platform::set_random_source({});
}

// --------------------------------------------------------------------------- read-outs, needles, lever, clock

TEST_F(CabinaTaf, ReadOutsAreHalfTheSetCurrentTheVoltageAndTheSetSpeedRoundedHalfToEven) {
  StatoTaf& t = stato_taf;
  stato_mezzo.posizione_corrente_impostata = {100, 200};
  t.posizione_velocita_impostata = {50, 60};
  t.posizione_voltmetro_linea_digitale = {10, 20};
  // 1201 / 2 = 600.5 gives 600 and -2.5 gives -2, both to the even neighbour. A positive number
  // starts with a space where the minus sign would stand.
  struct {
    void (*disegna)();
    double* valore;
    double v;
    const char* testo;
    int larghezza;
  } casi[] = {
      {taf::disegna_corrente_impostata, &t.corrente_impostata, 600, " 300", 33},
      {taf::disegna_corrente_impostata, &t.corrente_impostata, 1201, " 600", 33},
      {taf::disegna_voltmetro_linea_digitale, &t.tensione_linea_digitale, 3000.5, " 3000", 37},
      {taf::disegna_voltmetro_linea_digitale, &t.tensione_linea_digitale, -2.5, "-2", 37},
  };
  for (const auto& c : casi) {
    *c.valore = c.v;
    c.disegna();
    const std::vector<platform::DrawCall> v = chiamate();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].text, c.testo);
    EXPECT_EQ(v[0].points[1].x - v[0].points[0].x, c.larghezza);
    EXPECT_EQ(v[0].points[1].y - v[0].points[0].y, 13);
    EXPECT_EQ(v[0].format, 293u);
    EXPECT_EQ(*c.valore, c.v) << "the exact value kept";
  }
  t.velocita_impostata = 0;
  taf::disegna_velocita_impostata();
  const std::vector<platform::DrawCall> v = chiamate();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].text, " 0");
  EXPECT_EQ(v[0].points[0].x, 50);
  EXPECT_EQ(t.velocita_impostata_disegnata, 0);
}

// Turns an angle and a radius into a pixel. Screen y grows downwards, so a larger angle turns
// clockwise. With centre 100, 100, radius 22 and angle 2.24, x = 100 - 13.65 rounds to 86 and y =
// 100 + 17.25 rounds to 117, down on the left.
platform::Punto punto(int cx, int cy, double r, double a) {
  return {platform::round_i32(cx + r * std::cos(a)), platform::round_i32(cy + r * std::sin(a))};
}

TEST_F(CabinaTaf, NeedlesOfTheVoltmeterTheReservoirsAndBothCylinders) {
  StatoMezzo& m = stato_mezzo;
  m.posizione_voltmetro_linea = {100, 100};
  m.posizione_manometro_serbatoi = {200, 100};
  m.posizione_manometro_cilindri = {300, 100};
  for (const auto& [volt, angolo] : {std::pair{0.0, 2.24}, std::pair{2000.0, 4.72}}) {
    stato_corsa.tensione_linea_indicata = volt;
    taf::disegna_lancetta_voltmetro_linea();
    const std::vector<platform::DrawCall> v = chiamate();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].primitive, platform::Primitive::Polyline);
    ASSERT_EQ(v[0].points.size(), 5u);
    EXPECT_EQ(v[0].points[0].x, punto(100, 100, 22, angolo).x) << volt;
    EXPECT_EQ(v[0].points[0].y, punto(100, 100, 22, angolo).y) << volt;
    EXPECT_EQ(v[0].points[4].x, v[0].points[0].x);
    EXPECT_EQ(m.tensione_linea_disegnata, volt);
  }
  stato_corsa.pressione_serbatoi_principali = 5;
  taf::disegna_lancetta_manometro_serbatoi();
  std::vector<platform::DrawCall> v = chiamate();
  ASSERT_EQ(v.size(), 1u);
  ASSERT_EQ(v[0].points.size(), 7u);
  // 5 x 0.519 + 2.11 = 4.705 rad. This needle's outline has seven points, against five for the
  // voltmeter's.
  EXPECT_EQ(v[0].points[0].x, punto(200, 100, 23, 5 * 0.519 + 2.11).x);
  // Equal cylinder pressures: bogie 2's narrower needle over bogie 1's.
  m.pressione_cilindri_1 = stato_taf.pressione_cilindri_2 = 2;
  taf::disegna_lancetta_manometro_cilindri();
  v = chiamate();
  ASSERT_EQ(v.size(), 2u);
  const double a = 2 * 0.519 + 2.11;
  // each with its short counterweight, bogie 2's the shorter
  const auto coda1 = comune::lancetta_con_coda(23, 14, 0.065, 5)[3];
  // Both expected tails come from the shared helper, so the test checks the sizes passed to it,
  // not its geometry. Point 3 gives a radius and an angle offset, which is added to the needle's
  // angle of 3.148 rad.
  const auto coda2 = comune::lancetta_con_coda(23, 14, 0.05, 4)[3];
  EXPECT_EQ(v[0].points[3].x, punto(300, 100, coda1.raggio, a + coda1.scarto).x);
  EXPECT_EQ(v[1].points[3].x, punto(300, 100, coda2.raggio, a + coda2.scarto).x);
  EXPECT_EQ(m.pressione_cilindri_1_disegnata, 2);
  EXPECT_EQ(stato_taf.pressione_cilindri_2_disegnata, 2);
}

TEST_F(CabinaTaf, TheManualLeverAtOneStandsAtItsPlaceAtZeroItsTravelLower) {
  StatoTaf& t = stato_taf;
  t.posizione_leva_coppia_manuale = {40, 300};
  t.corsa_leva_coppia_manuale = 90;
  // y = 300 + 90 x (1 - lever): 0.5 gives 345.
  for (const auto& [leva, y] : {std::pair{1.0, 300}, std::pair{0.0, 390}, std::pair{0.5, 345}}) {
    t.leva_coppia_manuale = leva;
    taf::disegna_leva_coppia_manuale();
    const std::vector<platform::DrawCall> v = chiamate();
    ASSERT_EQ(v.size(), 2u);
    // MergePaint ORs the inverted mask into the background and SrcAnd then ANDs the knob over it.
    // The other way round, the mask would wipe out the knob.
    EXPECT_EQ(v[0].raster_op, platform::RasterOp::MergePaint);
    EXPECT_EQ(v[1].raster_op, platform::RasterOp::SrcAnd);
    EXPECT_EQ(v[1].points[0].y, y) << leva;
    // The knob's band reaches from 2 rows above its top to its last row, 9 being the height given
    // in SetUp: 298 to 308 for y = 300.
    EXPECT_EQ(t.leva_coppia_manuale_y_alto, y - 2);
    EXPECT_EQ(t.leva_coppia_manuale_y_basso, y + 9 - 1);
    EXPECT_EQ(t.leva_coppia_manuale_disegnata, leva);
  }
}

TEST_F(CabinaTaf, TheClockWritesTwoDigitsEachAndNothingWhileTheTimeStands) {
  StatoCorsa& c = stato_corsa;
  stato_mezzo.posizione_orologio = {400, 430};
  c.orologio_ore = 9;
  c.orologio_minuti = 5;
  c.orologio_secondi = 7;
  taf::ripristina_sfondo_orologio();
  taf::disegna_orologio();
  std::vector<std::string> testi;
  int sfondi = 0;
  for (const platform::DrawCall& d : chiamate()) {
    if (d.primitive == platform::Primitive::DrawText) testi.push_back(d.text);
    if (d.primitive == platform::Primitive::BitBlt && d.points[1].x == 148) ++sfondi;
  }
  EXPECT_EQ(sfondi, 1);
  // Seconds, minutes and hours are written in that order, then the two colons, and 7 becomes 07.
  EXPECT_EQ(testi, (std::vector<std::string>{"07", "05", "09", ":", ":"}));
  taf::ripristina_sfondo_orologio();
  taf::disegna_orologio();
  // Neither call draws while the time is unchanged, so the background is not copied over digits
  // that would not be written again.
  EXPECT_TRUE(chiamate().empty());
}

}  // namespace
