// Dwarf signals, speed indicator boards, pantograph-lowering and neutral-section boards, indicator
// signs, stop boards and the signals of crossings without barriers, checked through the view
// picture's recording mode on a straight line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/segnaletica_fixture.h"
#include "scenery/lineside/stato_segnaletica.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/disegni_vista.h"

namespace {

using halvico_test::registra;
using platform::DrawCall;
using platform::Primitive;

constexpr platform::Colore kLuce = 0xF0F0F0, kStruttura = 0x202020, kGiallo = 0x00C8F0,
                           kNero = 0x101010, kBianco = 0xEEEEEE, kRighe = 0x0000C0;

class CartelliLinea : public SegnaleticaTest {
 protected:
  void SetUp() override {
    SegnaleticaTest::SetUp();
    treno(1000);
    colore(elemento::marmotta_luce, kLuce);
    colore(elemento::marmotta_struttura, kStruttura);
    colore(elemento::marmotta_bordo, kStruttura);
    colore(elemento::abbassamento_archetti_tratto_neutro_righe, kRighe);
    colore(elemento::tabella_orientamento_fermata_nero, kNero);
    colore(elemento::tabella_orientamento_fermata_bianco, kBianco);
    colore(elemento::segnale_protezione_pl_senza_barriere_luce, kGiallo);
    platform::set_time_of_day_source([] { return 36000.0; });  // tenth 0, second 0: all lit
  }
  // The section `sezione` drawn with the distances a walk would give it.
  static void a_distanza(int32_t sezione) {
    vista.posizione_disegno = sezione * 50;
    vista.distanza_palo = sezione * 50 - stato_corsa.posizione_treno_intera;
    vista.distanza_oggetto = sezione * 50 - stato_corsa.posizione_treno;
  }
};

// --- dwarf signals

TEST_F(CartelliLinea, DwarfHousingAndLampsByScale) {
  struct Caso {
    double scala;
    int32_t aspetto;
    size_t poligoni, ellissi, linee;
  } casi[] = {
      {1.49, 1, 0, 0, 0},  // too small
      {1.5, 1, 1, 0, 1},   // housing, lamps A lost, B a bar
      {6, 1, 1, 0, 1},
      {6, 2, 1, 0, 1},     // C a vertical bar
      {20, 1, 1, 2, 0},    // A and B as dots
      {20, 2, 1, 2, 0},
      {20, 5, 1, 1, 0},    // A alone
      {20, 0, 1, 1, 0},
  };
  for (const Caso& c : casi) {
    const auto ch = registra([&] { disegna_marmotta(100, 300, c.scala, c.aspetto); });
    EXPECT_EQ(di(ch, Primitive::Polygon).size(), c.poligoni) << c.scala << " " << c.aspetto;
    EXPECT_EQ(di(ch, Primitive::Ellipse).size(), c.ellissi) << c.scala << " " << c.aspetto;
    EXPECT_EQ(di(ch, Primitive::Polyline).size(), c.linee) << c.scala << " " << c.aspetto;
  }
}

TEST_F(CartelliLinea, DwarfBarsAndLampOffsets) {
  // At 6 px/m aspect 1 is a 4 px horizontal bar from the housing's left edge...
  auto ch = registra([] { disegna_marmotta(100, 300, 6, 1); });
  auto linee = di(ch, Primitive::Polyline);
  ASSERT_EQ(linee.size(), 1u);
  EXPECT_EQ(linee[0].points[0].x, 100);
  EXPECT_EQ(linee[0].points[1].x, 104);
  EXPECT_EQ(linee[0].points[0].y, linee[0].points[1].y);
  // ...and aspect 2 a 4 px vertical bar upwards from the lower lamp row.
  ch = registra([] { disegna_marmotta(100, 300, 6, 2); });
  linee = di(ch, Primitive::Polyline);
  ASSERT_EQ(linee.size(), 1u);
  EXPECT_EQ(linee[0].points[0].x, linee[0].points[1].x);
  EXPECT_EQ(linee[0].points[0].y - linee[0].points[1].y, 4);
  // At 2 px/m the bar is 2 px.
  ch = registra([] { disegna_marmotta(100, 300, 2, 1); });
  linee = di(ch, Primitive::Polyline);
  ASSERT_EQ(linee.size(), 1u);
  EXPECT_EQ(linee[0].points[1].x - linee[0].points[0].x, 2);
  // Lamp A: no extra pixel at 20 px/m (0.6), one at 14 (0.42) and 30 (0.9).
  for (auto [scala, sinistra] : {std::pair{20.0, 101}, {14.0, 101}, {30.0, 102}}) {
    ch = registra([s = scala] { disegna_marmotta(100, 300, s, 5); });
    auto e = di(ch, Primitive::Ellipse);
    ASSERT_EQ(e.size(), 1u) << scala;
    EXPECT_EQ(e[0].points[0].x, sinistra) << scala;
    EXPECT_EQ(e[0].points[1].x - e[0].points[0].x, platform::round_i32(0.15 * scala)) << scala;
    EXPECT_EQ(e[0].brush, kLuce);
  }
}

TEST_F(CartelliLinea, DwarfFlashingFollowsTheWallClock) {
  auto lampade = [](double secondi, int32_t aspetto) {
    platform::set_time_of_day_source([secondi] { return secondi; });
    return di(registra([&] { disegna_marmotta(100, 300, 20, aspetto); }), Primitive::Ellipse).size();
  };
  // Phases 0 and 1 lit, 2 dark; aspect 3 blinks A and C together, 5 blinks A alone.
  EXPECT_EQ(lampade(3000, 3), 2u);
  EXPECT_EQ(lampade(3001, 3), 2u);
  EXPECT_EQ(lampade(3002, 3), 0u);
  EXPECT_EQ(lampade(3002, 5), 0u);
  EXPECT_EQ(lampade(3004, 5), 1u);
  EXPECT_EQ(lampade(3002, 1), 2u);  // steady
}

TEST_F(CartelliLinea, LineDwarfWithinItsRange) {
  int32_t sezione = 22;
  vista.distanza_palo = 131;
  EXPECT_TRUE(registra([&] { disegna_marmotta_linea(sezione, 1, 1); }).empty());
  vista.distanza_palo = 130;
  EXPECT_FALSE(registra([&] { disegna_marmotta_linea(sezione, 1, 1); }).empty());
  EXPECT_DOUBLE_EQ(stato_segnaletica.distanza_marmotta, 100);
}

// --- speed indicator boards

TEST_F(CartelliLinea, SpeedBoardsOfBothSides) {
  int32_t sezione = 24, i = 0;
  slot(sezione).tipo = oggetto_indicatore_velocita;
  slot(sezione).p1 = 2418;
  a_distanza(sezione);
  int32_t lato = 0;
  EXPECT_EQ(testi(registra([&] { disegna_indicatori_vmax(sezione, lato, i); })),
            (std::vector<std::string>{"120"}));
  lato = 1;
  EXPECT_EQ(testi(registra([&] { disegna_indicatori_vmax(sezione, lato, i); })),
            (std::vector<std::string>{"90"}));
  // Only the right board for p1 = 18, and a 5 km/h left board for p1 = 100.
  const int32_t b = sezione * 50;
  slot(sezione).p1 = 18;
  EXPECT_EQ(lati_oggetto(slot(sezione), b, 1000), 2);
  slot(sezione).p1 = 100;
  EXPECT_EQ(lati_oggetto(slot(sezione), b, 1000), 1);
}

TEST_F(CartelliLinea, SpeedBoardPlatesStackUpwards) {
  int32_t sezione = 22, i = 0, lato = 1;
  record_oggetto_linea& o = slot(sezione);
  o.tipo = oggetto_indicatore_velocita;
  a_distanza(sezione);
  struct Caso {
    int16_t p1, p2, p3, p4;
    int piastre;
    std::vector<std::string> testi;
  } casi[] = {
      {18, 0, 0, 0, 1, {"90"}},
      {18, 12, 0, 0, 2, {"90", "60"}},
      {20, 0, 0, 1, 2, {"100"}},
      {24, 16, 12, 2, 4, {"120", "80", "60"}},
  };
  for (const Caso& c : casi) {
    o.p1 = c.p1, o.p2 = c.p2, o.p3 = c.p3, o.p4 = c.p4;
    const auto ch = registra([&] { disegna_indicatori_vmax(sezione, lato, i); });
    EXPECT_EQ(testi(ch), c.testi) << c.p1;
    const auto pp = di(ch, Primitive::Polygon);
    ASSERT_FALSE(pp.empty());
    EXPECT_EQ(static_cast<int>(pp[0].counts.size()), c.piastre) << c.p1;
    // The highest plate's top: 2.05 + 0.27 n metres above the rail, within rounding.
    const double sy = vista.proiezione_scala_y;
    const double rotaia = vista.proiezione_y1 + 8 * sy;
    const int32_t alto = pp[0].points[static_cast<size_t>(4 * c.piastre - 3)].y;
    EXPECT_NEAR((rotaia - alto) / sy, 2.05 + 0.8 * c.piastre / 3, 2.5 / sy) << c.p1;
  }
}

// --- pantograph-lowering and neutral-section boards

TEST_F(CartelliLinea, PantographBoardsBySideAndStation) {
  int32_t sezione = 22, i = 0;
  record_oggetto_linea& o = slot(sezione);
  o.tipo = oggetto_tabella_abbassare_pantografi;
  o.p1 = 3;  // plain boards: one rectangle each
  a_distanza(sezione);
  auto tavole = [&](int16_t p4) {
    o.p4 = p4;
    return di(registra([&] { disegna_abbassamento_archetti(sezione, i); }), Primitive::Rectangle).size();
  };
  EXPECT_EQ(tavole(11), 2u);
  EXPECT_EQ(tavole(1100), 0u);
  EXPECT_EQ(tavole(2), 0u);
  // Inside a station that shifts the view, the outer-track boards appear too.
  record_stazione& st = stato_linea.scenario.stazioni[1];
  st.inizio = 900;
  st.fine = 1400;
  st.opzione_80 = 1;
  stato_corsa.stazione_corrente = 1;
  EXPECT_EQ(tavole(1100), 2u);
  EXPECT_EQ(tavole(1111), 4u);
  st.opzione_80 = 0;
  EXPECT_EQ(tavole(1111), 2u);
}

TEST_F(CartelliLinea, PantographSignsAndNeutralSectionShapes) {
  // Near enough for the colours to stand unfaded.
  vista.proiezione_scala_x = 40;
  vista.distanza_oggetto = 0;
  auto barre = [](const std::vector<DrawCall>& c) {
    std::vector<DrawCall> r;
    for (const DrawCall& d : c)
      if (d.primitive == Primitive::Rectangle && d.brush == kRighe) r.push_back(d);
    return r;
  };
  EXPECT_EQ(barre(registra([] { disegna_cartello_abbassamento_archetti(0, 100, 100); })).size(), 2u);
  const auto verticale = barre(registra([] { disegna_cartello_abbassamento_archetti(2, 100, 100); }));
  ASSERT_EQ(verticale.size(), 1u);
  EXPECT_GT(verticale[0].points[1].y - verticale[0].points[0].y, verticale[0].points[1].x - verticale[0].points[0].x);
  EXPECT_EQ(barre(registra([] { disegna_cartello_abbassamento_archetti(1, 100, 100); })).size(), 1u);
  EXPECT_TRUE(barre(registra([] { disegna_cartello_abbassamento_archetti(3, 100, 100); })).empty());
  // Neutral section: the strokes float above the bar with flag 0 and reach it with flag 1.
  for (int n : {0, 1}) {
    const auto b = barre(registra([n] { disegna_cartello_tratto_neutro(n, 200, 200, 1000); }));
    ASSERT_EQ(b.size(), 3u);
    const int32_t alto_barra = b[0].points[0].y;
    EXPECT_EQ(b[1].points[1].y == alto_barra, n == 1) << n;
    EXPECT_EQ(b[2].points[1].y == alto_barra, n == 1) << n;
  }
}

// --- indicator sign and stop board

TEST_F(CartelliLinea, IndicatorSignRowsAndGroups) {
  int32_t sezione = 22;
  a_distanza(sezione);
  struct Caso {
    std::string testo;
    std::vector<std::string> caratteri;
  } casi[] = {
      {"(ABC)", {"A", "B", "C"}},
      {"x(AB)y(CDEF)", {"A", "B", "C", "D", "E", "F"}},
      {"(A)(B)(C)(D)", {"A", "B", "C"}},
      {"(AB)(CD", {"A", "B"}},  // an unclosed group is not shown
      {"nessun gruppo", {}},
      {"(AB", {}},
  };
  for (const Caso& c : casi) {
    const auto ch = registra([&] { disegna_cartello_indicatore(sezione, c.testo); });
    EXPECT_EQ(testi(ch), c.caratteri) << c.testo;
    if (c.caratteri.empty()) {
      EXPECT_TRUE(ch.empty()) << c.testo;
    }
  }
  // Two groups of 2 and 4: the second row runs two cells past the board's right edge.
  const auto ch = registra([&] { disegna_cartello_indicatore(sezione, "(AB)(CDEF)"); });
  const auto celle = di(ch, Primitive::DrawText);
  const platform::Rettangolo tavola = stato_segnaletica.rettangolo_cartello;
  EXPECT_LT(celle[1].points[1].x, tavola.right);
  EXPECT_GT(celle[5].points[1].x, tavola.right);
  EXPECT_GT(celle[2].points[0].y, celle[0].points[0].y);
  // Too near: nothing.
  vista.distanza_palo = 20;
  EXPECT_TRUE(registra([&] { disegna_cartello_indicatore(sezione, "(AB)"); }).empty());
  vista.distanza_palo = 21;
  EXPECT_FALSE(registra([&] { disegna_cartello_indicatore(sezione, "(AB)"); }).empty());
}

TEST_F(CartelliLinea, StopBoardSidesDotsAndStripes) {
  const int32_t b = 1100;
  record_oggetto_linea o;
  o.tipo = oggetto_tabella_pl_63;
  for (auto [p2, lati] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 0}}) {
    o.p2 = static_cast<int16_t>(p2);
    EXPECT_EQ(lati_oggetto(o, b, 1000), lati) << p2;
  }
  // Dots by scale: none at 18 px/m, single pixels at 20, circles at 26 (treno moved for scale).
  int32_t sezione = 22, i = 0, lato = 0;
  slot(sezione).tipo = oggetto_tabella_pl_63;
  auto puntini = [&](double distanza) {
    treno(sezione * 50 - 33 - distanza);
    a_distanza(sezione);
    const auto ch = registra([&] { disegna_tabella_fermata(sezione, lato, i); });
    return std::pair{di(ch, Primitive::SetPixel).size(), di(ch, Primitive::Ellipse).size()};
  };
  // Find the distances giving the three scales on this eye.
  double d18 = 0, d20 = 0, d26 = 0;
  for (double d = 200; d > 2; d -= 0.05) {
    treno(sezione * 50 - 33 - d);
    proietta_riquadro(sezione * 50 - 33, 2, 4.2, -1);
    const double sx = vista.proiezione_scala_x;
    if (d18 == 0 && sx >= 17.5 && sx <= 18) d18 = d;
    if (d20 == 0 && sx >= 20 && sx <= 21) d20 = d;
    if (d26 == 0 && sx >= 26 && sx <= 27) d26 = d;
  }
  ASSERT_GT(d18, 0);
  ASSERT_GT(d20, 0);
  ASSERT_GT(d26, 0);
  EXPECT_EQ(puntini(d18), (std::pair<size_t, size_t>{0, 0}));
  EXPECT_EQ(puntini(d20), (std::pair<size_t, size_t>{6, 0}));
  EXPECT_EQ(puntini(d26), (std::pair<size_t, size_t>{0, 6}));
  // p1 = 5: the two-stripe plate; 1: one stripe; 0: none.
  // The shapes of each polygon call: the post's five bands, then the stripe plate's stripes.
  auto poligoni = [&](int16_t p1) {
    slot(sezione).p1 = p1;
    treno(sezione * 50 - 33 - d26);
    a_distanza(sezione);
    std::vector<std::vector<int32_t>> forme;
    for (const DrawCall& d : di(registra([&] { disegna_tabella_fermata(sezione, lato, i); }), Primitive::Polygon))
      forme.push_back(d.counts);
    return forme;
  };
  using Forme = std::vector<std::vector<int32_t>>;
  EXPECT_EQ(poligoni(0), (Forme{{4, 4, 4, 4, 4}}));
  EXPECT_EQ(poligoni(1), (Forme{{4, 4, 4, 4, 4}, {6}}));
  EXPECT_EQ(poligoni(5), (Forme{{4, 4, 4, 4, 4}, {4, 4}}));
  // In a tunnel: no post and no bands, the plate and its stripes stay.
  galleria(sezione - 1, sezione - 1);
  EXPECT_EQ(poligoni(5), (Forme{{4, 4}}));
}

// --- signals of crossings without barriers

TEST_F(CartelliLinea, CrossingSignalsWithoutBarriers) {
  int32_t sezione = 24, i = 0;
  record_oggetto_linea& o = slot(sezione);
  o.tipo = oggetto_segnale_pl_senza_barriere;
  o.p1 = 7;
  o.p2 = 1;
  // Lamp, number plate: p1 = 7 reads "7PL"; the lamp lit from 199 m.
  struct Caso {
    double distanza;
    int16_t p2;
    double ora;
    size_t lampade;
  } casi[] = {
      {199, 1, 36000.0, 1}, {200, 1, 36000.0, 0}, {150, 0, 36000.0, 0},
      {80, 0, 36000.0, 1},  {150, 1, 36000.9, 0}, {80, 1, 36000.9, 1},
  };
  for (const Caso& c : casi) {
    o.p2 = c.p2;
    platform::set_time_of_day_source([o = c.ora] { return o; });
    treno(sezione * 50 - c.distanza);
    a_distanza(sezione);
    const auto ch = registra([&] { disegna_segnale_protezione_pl_senza_barriere(sezione, i); });
    EXPECT_EQ(di(ch, Primitive::Ellipse).size(), c.lampade) << c.distanza << " " << c.p2 << " " << c.ora;
    EXPECT_EQ(testi(ch), (std::vector<std::string>{"7PL"}));
  }
  o.p1 = 1;
  EXPECT_TRUE(testi(registra([&] { disegna_segnale_protezione_pl_senza_barriere(sezione, i); })).empty());
  // The warning signal: "PL" in the triangle from 129 m.
  o.tipo = oggetto_oggetto_linea;
  for (auto [distanza, lettere] : {std::pair{140.0, false}, {129.0, true}}) {
    treno(sezione * 50 - distanza);
    a_distanza(sezione);
    const auto t = testi(registra([&] { disegna_segnale_attenzione_pl_senza_barriere(sezione, i); }));
    EXPECT_EQ(std::find(t.begin(), t.end(), "PL") != t.end(), lettere) << distanza;
  }
}

}  // namespace
