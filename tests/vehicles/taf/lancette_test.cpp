// The TAF's needles, handles and lever knobs as drawn: the speedometer's five points either way
// of travel, the duplex needles on their marks near 5 and 0 bar, the battery bar held inside its
// scale, the effort needle's smoothing, the ammeter showing the line less the auxiliaries, the
// brake handles with their knobs kept for the mouse, and the three sliding levers; the repeater's
// lamps of the TAF; the other-controls panel's four elements.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "documents/stato_documenti.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/forms.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/strumenti.h"
#include "vehicles/taf/taf.h"

namespace {

using comune::punto_polare;

// The coordinates as a pair, which gtest compares in one expectation and prints with both values
// when they differ.
std::pair<int32_t, int32_t> xy(platform::Punto p) { return {p.x, p.y}; }

// Picture13's items the drawers copy, each as wide as its number (so that a copy tells its item)
// and 9 rows high.
class StrumentiTaf : public ::testing::Test {
 protected:
  // The items that get a telling size. A drawer copying an item outside this list would not be
  // recognised by its width, so a newly tested picture has to be added here.
  static constexpr int kElementi[] = {27,  28,  30,  31,  47,  48,  54,  55,  56,  57,  58,  59,  104,
                                      105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117,
                                      118, 119, 120, 121, 122, 123, 124, 125, 126, 134, 135};
  // Recording starts last, so nothing done by the setup itself counts as drawn. The step of 0.1 s
  // is what turns the effort needle's 60000 N/s into 6000 N a call. Form and panel are two
  // separate surfaces, each with its own recording.
  void SetUp() override {
    carica_immagini_generale();
    for (int i : kElementi) controlli_form1().Picture13[static_cast<size_t>(i)]->move(0, 0, i, 9);
    stato_corsa.passo_tempo = 0.1;
    platform::form1().surface().start_recording();
    comandi_immagine().start_recording();
  }
  // The controls are shared by the whole test program, so the sizes go back to 0. The state
  // structures are not restored here: each test sets the values it depends on.
  void TearDown() override {
    platform::form1().surface().stop_recording();
    comandi_immagine().stop_recording();
    for (int i : kElementi) controlli_form1().Picture13[static_cast<size_t>(i)]->move(0, 0, 0, 0);
  }
  // Takes what was drawn on the surface since the last call and starts recording again, so each
  // reading in a loop holds its own pass alone. Reading therefore also empties: a second call
  // without drawing in between gives nothing.
  static std::vector<platform::DrawCall> chiamate(platform::Surface& s = platform::form1().surface()) {
    std::vector<platform::DrawCall> v = s.stop_recording();
    s.start_recording();
    return v;
  }
  // The items copied (by their widths) and where, in order.
  struct copia {
    int elemento, x, y;
    bool operator==(const copia&) const = default;
  };
  // Keeps the BitBlt calls and drops every other primitive. A copy's points[0] is its destination
  // and points[1] its size, so a width of 118 means item 118. It reads through chiamate and so
  // uses up the recording too.
  static std::vector<copia> copiati(platform::Surface& s = platform::form1().surface()) {
    std::vector<copia> v;
    for (const platform::DrawCall& c : chiamate(s))
      if (c.primitive == platform::Primitive::BitBlt)
        v.push_back({c.points[1].x, c.points[0].x, c.points[0].y});
    return v;
  }
};

TEST_F(StrumentiTaf, TheSpeedometerShowsTheSpeedEitherWayAndKeepsItsSign) {
  stato_mezzo.posizione_tachimetro = {200, 300};
  for (double v : {0.0, 10.0, -10.0, 44.4}) {
    stato_corsa.velocita_treno = v;
    taf::disegna_lancetta_tachimetro();
    const std::vector<platform::DrawCall> d = chiamate();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].primitive, platform::Primitive::Polygon);
    ASSERT_EQ(d[0].points.size(), 5u);
    // The angle comes from the speed without its sign: at 10 and at -10 it is 1.11635 + 2.2327 =
    // 3.34905 rad. The sign survives in velocita_treno_disegnata alone, which is compared with v
    // itself.
    const double a = 0.111635 * std::abs(v) + 2.2327;
    EXPECT_EQ(xy(d[0].points[0]), xy(punto_polare(200, 300, 39, a))) << v;
    EXPECT_EQ(xy(d[0].points[2]), xy(punto_polare(200, 300, 8, a - 0.17))) << v;
    EXPECT_EQ(stato_mezzo.velocita_treno_disegnata, v);
  }
  EXPECT_DOUBLE_EQ(taf::angolo_tachimetro(-10), taf::angolo_tachimetro(10));
}

TEST_F(StrumentiTaf, DuplexNeedlesStandOnTheirMarksNearFiveAndZeroBar) {
  // Close to a mark the needle takes the mark's own angle. The plain formula at 4.995 would give
  // 4.7104, but 4.713 is expected, the value for exactly 5 (5 x 0.519 + 2.118). At 5.011 the
  // formula is back. The two needles differ by a constant 0.008 rad.
  struct {
    double bar, condotta, barilotto;
  } casi[] = {{4.995, 4.713, 4.705},
              {5.0, 4.713, 4.705},
              {5.011, 5.011 * 0.519 + 2.118, 5.011 * 0.519 + 2.11},
              {0.005, 2.118, 2.11},
              {-0.005, 2.118, 2.11},
              {3.5, 3.5 * 0.519 + 2.118, 3.5 * 0.519 + 2.11}};
  for (const auto& c : casi) {
    EXPECT_DOUBLE_EQ(comune::angolo_condotta(c.bar), c.condotta) << c.bar;
    EXPECT_DOUBLE_EQ(comune::angolo_barilotto(c.bar), c.barilotto) << c.bar;
  }
  // Both drawn copies first, the pipe's needle under the equalising reservoir's.
  stato_mezzo.posizione_doppio_manometro = {50, 60};
  // A pressure inside the band around 5: the needle must stand at 4.713 while the drawn copy keeps
  // 4.995, not the 5 of the mark.
  stato_corsa.pressione_condotta = 4.995;
  stato_mezzo.pressione_barilotto = 3;
  taf::disegna_lancetta_doppio_manometro();
  const std::vector<platform::DrawCall> d = chiamate();
  ASSERT_EQ(d.size(), 2u);
  ASSERT_EQ(d[0].points.size(), 7u);
  EXPECT_EQ(xy(d[0].points[0]), xy(punto_polare(50, 60, 30, 4.713)));
  EXPECT_EQ(xy(d[1].points[0]), xy(punto_polare(50, 60, 27, 3 * 0.519 + 2.11)));
  EXPECT_EQ(stato_mezzo.pressione_condotta_disegnata, 4.995);
  EXPECT_EQ(stato_mezzo.pressione_barilotto_disegnata, 3);
}

TEST_F(StrumentiTaf, TheBatteryBarStaysOnItsScaleWhileItsCopyKeepsTheVoltage) {
  stato_mezzo.posizione_voltmetro_batterie = {700, 380};
  struct {
    double volt;
    // The expected row of the bar, falling by about 1.63 a volt from 434 at 0 V to 385 at 30 V.
    // Below 0 and above 30 the row stays at the end of the scale, so -3 shares 434 and 31 shares
    // 385.
    int32_t riga;
  } casi[] = {{0, 434}, {-3, 434}, {24, 395}, {30, 385}, {31, 385}, {10, 418}};
  for (const auto& c : casi) {
    stato_suoni.tensione_batterie = c.volt;
    taf::disegna_lancetta_voltmetro_batterie();
    const std::vector<platform::DrawCall> d = chiamate();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].primitive, platform::Primitive::Polyline);
    ASSERT_EQ(d[0].points.size(), 5u);
    EXPECT_EQ(xy(d[0].points[0]), xy((platform::Punto{701, c.riga}))) << c.volt;
    EXPECT_EQ(xy(d[0].points[2]), xy((platform::Punto{714, c.riga - 1}))) << c.volt;
    // Limiting the row leaves the voltage alone: -3 and 31 come back here unchanged.
    EXPECT_EQ(stato_mezzo.tensione_batterie_disegnata, c.volt);
  }
}

TEST_F(StrumentiTaf, TheEffortNeedleFollowsFastFarSlowNearAndNeverSlowsTowardsBraking) {
  StatoTaf& t = stato_taf;
  t.posizione_chilonewton = {600, 360};
  // The needle's target is the sum of both bogies, 50000 N here, while the 40000 N below is the
  // set effort, which has its own marker.
  t.sforzo_carrello_1 = t.sforzo_carrello_2 = 25000;
  t.sforzo_disegnato = 0;
  t.sforzo_impostato = 40000;
  std::vector<double> passi;
  for (int i = 0; i < 20; ++i) {
    const double prima = t.sforzo_disegnato;
    taf::disegna_lancetta_chilonewton();
    passi.push_back(t.sforzo_disegnato - prima);
  }
  // 60000 N/s over 0.1 s while more than 20000 N away, then 30000 N/s, slower within 6 % and 3 %.
  EXPECT_DOUBLE_EQ(passi[0], 6000);
  // Five steps of 6000 bring the needle to 30000. The fifth starts at 24000, still 26000 short;
  // the sixth starts exactly 20000 short, which no longer counts as far, so it is 3000.
  EXPECT_DOUBLE_EQ(passi[4], 6000);
  EXPECT_DOUBLE_EQ(passi[5], 3000);
  // The size of the last steps is left open: they must be smaller than 3000 and, by the next
  // check, must not carry the needle past its target.
  EXPECT_LT(passi.back(), 3000);
  EXPECT_LE(t.sforzo_disegnato, 50000);
  EXPECT_EQ(t.sforzo_impostato_disegnato, 40000);
  // The marker of the set effort first, the needle over it at the smoothed effort.
  const std::vector<platform::DrawCall> d = chiamate();
  // The recording holds all twenty calls of the loop, so the pair belonging to the last one is
  // counted from the end.
  ASSERT_GE(d.size(), 2u);
  EXPECT_EQ(xy(d[d.size() - 2].points[0]), xy(punto_polare(600, 360, 37, 0.0000063 * 40000 + 3.142)));
  EXPECT_EQ(xy(d.back().points[0]), xy(punto_polare(600, 360, 39, 0.0000063 * t.sforzo_disegnato + 3.142)));
  // Towards braking the full rate holds to the end.
  t.sforzo_carrello_1 = t.sforzo_carrello_2 = -10000;
  // The target is now -20000, 10000 away, so each call moves 3000: -13000, -16000, -19000.
  t.sforzo_disegnato = -10000;
  for (int i = 0; i < 3; ++i) taf::disegna_lancetta_chilonewton();
  EXPECT_DOUBLE_EQ(t.sforzo_disegnato, -19000);
}

TEST_F(StrumentiTaf, TheAmmeterShowsTheLineLessTheAuxiliariesAndKeepsTheLineCurrent) {
  StatoMezzo& m = stato_mezzo;
  m.posizione_amperometro_linea = {348, 348};
  m.corrente_linea = 600;
  stato_taf.corrente_ausiliari = 100;
  taf::disegna_lancetta_amperometro();
  const std::vector<platform::DrawCall> d = chiamate();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].primitive, platform::Primitive::Polyline);
  ASSERT_EQ(d[0].points.size(), 5u);
  // 600 of the line less 100 of the auxiliaries leaves 500, so the angle is 0.521 + 4.71225 =
  // 5.23325 rad. The drawn copy checked below keeps the full 600.
  const double a = 0.001042 * 500 + 4.71225;
  EXPECT_EQ(xy(d[0].points[0]), xy(punto_polare(348, 348, 22, a)));
  EXPECT_EQ(xy(d[0].points[2]), xy(punto_polare(348, 348, 5, a + 3.1415)));
  // A polyline does not close itself, so the outline has to end on its first point.
  EXPECT_EQ(xy(d[0].points[4]), xy(d[0].points[0]));
  EXPECT_EQ(m.corrente_linea_disegnata, 600);
}

TEST_F(StrumentiTaf, BrakeHandlesKeepTheirKnobsForTheMouse) {
  StatoMezzo& m = stato_mezzo;
  m.posizione_freno_continuo = {70, 535};
  m.posizione_freno_moderabile = {178, 570};
  struct {
    double continuo, moderabile;
  } casi[] = {{5.0, 0.0}, {3.5, 1.0}, {2.73, 0.5}};
  for (const auto& c : casi) {
    stato_corsa.leva_freno_continuo = c.continuo;
    m.leva_freno_moderabile = c.moderabile;
    taf::disegna_freno_continuo();
    taf::disegna_freno_moderabile();
    const std::vector<platform::DrawCall> d = chiamate();
    ASSERT_EQ(d.size(), 4u);
    // The angles of the two handles. The continuous brake at 5.0 gives 4.75 - 3.76 = 0.99, the
    // other at 1.0 gives 0.785 - 1.454 = -0.669. Each handle is drawn as two shapes, lever then
    // knob, so d[0] and d[1] belong to the first and d[2] and d[3] to the second.
    const double a = 0.95 * c.continuo - 3.76, b = 0.785 - 1.454 * c.moderabile;
    EXPECT_EQ(d[0].points.size(), 4u);
    EXPECT_EQ(xy(d[0].points[0]), xy(punto_polare(70, 535, 15, a + 0.25)));
    // The knobs' centres, on the lever's axis. The drawers must store these same points, and the
    // knobs' outlines are measured from them instead of from the pivots.
    const platform::Punto k = punto_polare(70, 535, 60, a), p = punto_polare(178, 570, 50, b);
    EXPECT_EQ(stato_mezzo.manopola_freno_continuo.x, k.x);
    EXPECT_EQ(stato_mezzo.manopola_freno_continuo.y, k.y);
    ASSERT_EQ(d[1].points.size(), 12u);
    EXPECT_EQ(xy(d[1].points[0]), xy(punto_polare(k.x, k.y, 8, 0)));
    EXPECT_EQ(xy(d[2].points[2]), xy(punto_polare(178, 570, 50, b - 0.03)));
    EXPECT_EQ(stato_mezzo.punta_freno_moderabile.x, p.x);
    EXPECT_EQ(stato_mezzo.punta_freno_moderabile.y, p.y);
    EXPECT_EQ(xy(d[3].points[0]), xy(punto_polare(p.x, p.y, 7, 0)));
    EXPECT_EQ(m.leva_freno_continuo_disegnata, c.continuo);
    EXPECT_EQ(m.leva_freno_moderabile_disegnata, c.moderabile);
  }
}

TEST_F(StrumentiTaf, TheThreeSlidingLeversStandByTheirTravelAndKeepTheirKnobsRows) {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  m.posizione_leva_invertitore = {700, 452};
  t.posizione_leva_coppia_automatica = {626, 452};
  t.posizione_leva_velocita = {662, 452};
  // With 98 px of travel a lever at v stands at row 452 + 98 x (1 - v): 452 at 1, 550 at 0, 501 at
  // 0.5. At 0.25 the result is 525.5 and row 526 is expected.
  t.corsa_leva_invertitore = t.corsa_leva_coppia_automatica = t.corsa_leva_velocita = 98;
  struct {
    // One row for each lever: its drawer, the addresses of its value, drawn copy and knob rows,
    // then its two items and its column. A mixed-up field or picture in one drawer thus fails on
    // that lever.
    void (*disegna)();
    double* valore;
    double* disegnata;
    estensione_manopola_taf* manopola;
    int maschera, pomo, x;
  } leve[] = {
      {taf::disegna_leva_invertitore, &m.leva_invertitore, &m.leva_invertitore_disegnata,
       &t.manopola_leva_invertitore, 134, 135, 700},
      {taf::disegna_leva_coppia_automatica, &t.leva_coppia_automatica, &t.leva_coppia_automatica_disegnata,
       &t.manopola_leva_coppia_automatica, 27, 28, 626},
      {taf::disegna_leva_velocita, &t.leva_velocita, &t.leva_velocita_disegnata, &t.manopola_leva_velocita, 30,
       31, 662},
  };
  for (const auto& l : leve)
    for (const auto& [v, y] : {std::pair{1.0, 452}, std::pair{0.0, 550}, std::pair{0.5, 501}, std::pair{0.25, 526}}) {
      *l.valore = v;
      l.disegna();
      const std::vector<platform::DrawCall> d = chiamate();
      ASSERT_EQ(d.size(), 2u);
      // The order matters: MergePaint first whitens the background where the mask is black, then
      // SrcAnd lays the knob into that white. The other way round the mask would wipe out the
      // knob.
      EXPECT_EQ(d[0].raster_op, platform::RasterOp::MergePaint);
      EXPECT_EQ(d[0].points[1].x, l.maschera);
      EXPECT_EQ(d[1].raster_op, platform::RasterOp::SrcAnd);
      EXPECT_EQ(d[1].points[1].x, l.pomo);
      EXPECT_EQ(xy(d[1].points[0]), xy((platform::Punto{l.x, y}))) << l.x << " " << v;
      EXPECT_EQ(l.manopola->alto, y - 2);
      // The 9 is the item height given in SetUp. At row 501 the knob's rows run from 499 to 509.
      EXPECT_EQ(l.manopola->basso, y + 9 - 1);
      EXPECT_EQ(*l.disegnata, v);
    }
}

// --------------------------------------------------------------------------- the repeater

class RipetizioneTaf : public StrumentiTaf {
 protected:
  // The lamps lie 20 px apart in one row, so a copy's position tells which lamp was drawn.
  void SetUp() override {
    StrumentiTaf::SetUp();
    StatoMezzo& m = stato_mezzo;
    m.posizione_rs_chiave_x = 330;
    m.posizione_rs_chiave_y = 558;
    m.posizione_rs_spia_ac = {370, 536};
    m.posizione_rs_spia_75 = {390, 536};
    m.posizione_rs_spia_120 = {410, 536};
    m.posizione_rs_spia_180 = {430, 536};
    m.posizione_rs_spia_270 = {450, 536};
    m.posizione_rs_spia_ripetizione_accesa = {330, 536};
    m.posizione_rs_spia_supero_rosso = {350, 536};
    StatoTaf& t = stato_taf;
    // The drawn copies start at 0, so that lamps left lit by an earlier test do not add copies of
    // their own.
    t.spia_rs_supero_rosso_disegnata = t.spia_rs_riconoscimento_disegnata = 0;
    t.spia_rs_prericonoscimento_disegnata = t.spia_rs_riarmo_freno_disegnata = 0;
  }
};

TEST_F(RipetizioneTaf, TheKeyPowersTheRepeaterAboveSixteenVoltsAndMarksTheRecorder) {
  // The limit is strict: at exactly 16.0 V the repeater stays off, at 16.1 V it comes on.
  for (const auto& [volt, acceso] : {std::pair{16.0, 0}, std::pair{16.1, 1}}) {
    stato_linea.alimentazione_rs = 0;
    stato_documenti.zona_marca = 0;
    stato_corsa.scarica_iniziale_rs = 0;
    stato_mezzo.chiave_rs_precedente = 0;
    stato_mezzo.chiave_rs = 1;
    stato_suoni.tensione_batterie = volt;
    int32_t modo = 0;
    taf::aggiorna_stato_rs(modo);
    // The reset drew the five code lamps, both lamps and the three buttons dark.
    const std::vector<copia> reset = copiati();
    ASSERT_EQ(reset.size(), 10u);
    EXPECT_EQ(reset[0], (copia{118, 370, 536}));
    EXPECT_EQ(reset[4], (copia{126, 450, 536}));
    taf::disegna_spie_rs();
    EXPECT_EQ(stato_linea.alimentazione_rs, acceso) << volt;
    EXPECT_EQ(stato_taf.spia_rs_ripetizione_accesa, acceso);
    EXPECT_EQ(stato_documenti.zona_marca, acceso);
    EXPECT_EQ(stato_corsa.scarica_iniziale_rs, acceso);
    const std::vector<copia> v = copiati();
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v[0], (copia{104, 330, 558}));
    // The key is drawn in both cases; the second copy comes with power alone.
    EXPECT_EQ(v.size(), acceso != 0 ? 2u : 1u);
  }
}

TEST_F(RipetizioneTaf, ACodeChangeDrawsTheOldLampDarkThenTheNewLit) {
  StatoLinea& l = stato_linea;
  // Power on, key unmoved and its lamp already drawn lit: the code is the one thing left to
  // redraw, which makes the count of two copies meaningful.
  l.alimentazione_rs = 1;
  stato_mezzo.chiave_rs = stato_mezzo.chiave_rs_precedente = 1;
  stato_taf.spia_rs_ripetizione_accesa_disegnata = 1;
  l.codice_rs_precedente = 120;
  l.codice_rs = 180;
  taf::disegna_spie_rs();
  const std::vector<copia> v = copiati();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], (copia{122, 410, 536}));
  EXPECT_EQ(v[1], (copia{123, 430, 536}));
  EXPECT_EQ(l.codice_rs_controllo, 120);
  // The key to its second position with no code received: no pre-acknowledgement due.
  l.codice_rs_ricevuto = 0;
  stato_mezzo.chiave_rs = 2;
  int32_t modo = 0;
  taf::aggiorna_stato_rs(modo);
  EXPECT_EQ(l.scadenza_prericonoscimento_rs, tempo_mai);
  taf::disegna_spie_rs();
  EXPECT_EQ(stato_taf.spia_rs_supero_rosso, 1);
  const std::vector<copia> w = copiati();
  // The recording was not read after aggiorna_stato_rs, so two copies also show that turning the
  // key from 1 to 2 does not repeat the ten copies of the reset.
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], (copia{106, 330, 558}));
  EXPECT_EQ(w[1], (copia{115, 350, 536}));
}

// --------------------------------------------------------------------------- the panel

TEST_F(StrumentiTaf, TheHiddenPanelDrawsNothingAndItsSwitchsCopyFollows) {
  StatoTaf& t = stato_taf;
  controlli_form1().Picture_comandi.set_visible(false);
  t.taf_pulsante_pannello = 1;
  t.taf_pulsante_accensione = 1;
  t.taf_pannello_stato_a = 0;
  taf::disegna_altri_comandi();
  // The panel has its own surface, so it is read here instead of the form's.
  EXPECT_TRUE(copiati(comandi_immagine()).empty());
  EXPECT_EQ(t.taf_pulsante_pannello_disegnato, 1);
  EXPECT_EQ(t.taf_pannello_stato_a, 0);
}

TEST_F(StrumentiTaf, ThePanelsElementsShowLitOnlyAtOneAndTheFirstRaiseRearmsItsWarning) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  m.posizione_bipolare = {24, 40};
  m.posizione_interruttore_primo_alzamento = {116, 52};
  t.posizione_interruttore_accensione = {176, 52};
  t.posizione_interruttore_spegnimento = {236, 52};
  controlli_form1().Picture_comandi.set_visible(true);
  t.taf_pulsante_pannello = 1;
  // Not 0 and still not lit: an element lights at exactly 1. So -1 here must give item 55 and the
  // 0 of the first raise item 59, while the two elements at 1 give 47 and 56.
  t.taf_pulsante_spegnimento = -1;
  t.taf_pulsante_accensione = 1;
  t.taf_pulsante_primo_alzamento = 0;
  t.interruttore_primo_alzamento = 1;
  t.taf_pulsante_pannello_disegnato = t.pannello_comandi_stato = t.taf_pannello_stato_a = 0;
  // A drawn copy different from the button's 0, so that this element too is due for drawing.
  t.pulsante_primo_alzamento_disegnato = -1;
  taf::disegna_altri_comandi();
  const std::vector<copia> v = copiati(comandi_immagine());
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0], (copia{47, 24, 40}));
  EXPECT_EQ(v[1], (copia{55, 236, 52}));
  EXPECT_EQ(v[2], (copia{56, 176, 52}));
  EXPECT_EQ(v[3], (copia{59, 116, 52}));
  EXPECT_EQ(t.pannello_comandi_stato, -1);
  EXPECT_EQ(t.interruttore_primo_alzamento_disegnato, 1);
  EXPECT_EQ(t.segnale_serbatoio_pantografo_vuoto, -1.0);
  // Nothing changed, nothing drawn.
  taf::disegna_altri_comandi();
  EXPECT_TRUE(copiati(comandi_immagine()).empty());
  // The base TearDown does not touch the panel's visibility, so it is hidden again here for the
  // tests that follow.
  controlli_form1().Picture_comandi.set_visible(false);
}

}  // namespace
