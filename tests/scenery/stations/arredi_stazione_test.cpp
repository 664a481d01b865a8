// The passenger buildings (their slots and the parts dropped as the train comes close), the station
// name boards and the orientation boards, checked through the view picture's recording mode on a
// straight line with one station.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/vista_fixture.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/disegni_vista.h"
#include "support/linea_memoria.h"

namespace {

using halvico_test::stazione;
using halvico_test::registra;
using platform::DrawCall;
using platform::Primitive;

class ArrediStazione : public VistaTest {
 protected:
  void SetUp() override {
    VistaTest::SetUp();
    controlli_form1().Picture2.move(0, 0, 600, 434);
    linea_dritta(8000, 1000);
    tratte(160);
    treno(1000);
    record_stazione s;
    s.tipo = 1;
    s.inizio = 1700;
    s.fine = 2300;
    s.riferimento = 2000;
    s.nome = "Vernio";
    stato_linea.scenario.stazioni[1] = s;
    stato_corsa.stazione_corrente = 1;
  }
  void TearDown() override {
    auto& s = vista_immagine();
    if (s.recording()) s.stop_recording();
    VistaTest::TearDown();
  }
  static void treno(int32_t p) {
    stato_corsa.posizione_treno = p;
    stato_corsa.posizione_treno_intera = p;
    guarda_da(p, 0, 1, 0);
  }
  // The walk at `posizione`, as the walks set the distances before their calls.
  static void posizione(int32_t p) {
    vista.posizione_disegno = p;
    vista.distanza_palo = p - stato_corsa.posizione_treno_intera;
    vista.distanza_oggetto = p - stato_corsa.posizione_treno;
  }
  static std::vector<DrawCall> di(const std::vector<DrawCall>& c, Primitive p) {
    std::vector<DrawCall> r;
    std::copy_if(c.begin(), c.end(), std::back_inserter(r),
                 [&](const DrawCall& d) { return d.primitive == p; });
    return r;
  }
  static std::vector<DrawCall> fabbricato(int32_t p, int32_t lato) {
    posizione(p);
    int32_t pos = p, visibile = vista.fabbricato_visibile;
    return registra([&] { disegna_fabbricato_viaggiatori(pos, visibile, lato); });
  }
  // The screen point of metre `metro` on the straight line, `laterale` m to the right, at a height.
  static platform::Punto punto(double metro, double laterale, double altezza) {
    double tx = 0, ty = 0;
    trasforma_coordinate(tx, ty, metro, -laterale, altezza);
    return {platform::round_i32((vista.centro_schermo_x + tx) * vista.scala_schermo_x),
            platform::round_i32((vista.centro_schermo_y + ty) * vista.scala_schermo_y)};
  }
  static platform::Colore sfumato(int e, double d, double fattore) {
    return static_cast<platform::Colore>(
        sfuma_colore_distanza(vista.tavolozza[static_cast<size_t>(e)].colore, d, 0, fattore));
  }
};

// --- building slots

struct CasoSlot {
  const char* nome;
  uint8_t numero, opzione_81, testa;
  int32_t visibile;
  std::vector<int32_t> posizioni;  // walk positions that draw a building
};

class SlotFabbricati : public ArrediStazione, public ::testing::WithParamInterface<CasoSlot> {};

TEST_P(SlotFabbricati, BuildingsStandAtTheirSlots) {
  const CasoSlot& c = GetParam();
  stazione(1).opzione_86 = c.numero;
  stazione(1).opzione_81 = c.opzione_81;
  stazione(1).testa = c.testa;
  vista.fabbricato_visibile = c.visibile;
  std::vector<int32_t> trovate;
  for (int32_t p = 1600; p <= 2600; p += 50)
    if (!fabbricato(p, 0).empty()) trovate.push_back(p);
  std::sort(trovate.begin(), trovate.end());
  EXPECT_EQ(trovate, c.posizioni);
}

INSTANTIATE_TEST_SUITE_P(
    Slot, SlotFabbricati,
    ::testing::Values(CasoSlot{"nessuno", 0, 0, 0, 1, {}},
                      CasoSlot{"tre_dal_riferimento", 3, 0, 0, 1, {2000, 2050, 2100}},
                      CasoSlot{"fuori_vista", 3, 0, 0, 0, {}},
                      CasoSlot{"tre_dalla_fine_anche_fuori_vista", 3, 1, 0, 0, {2200, 2250, 2300}},
                      CasoSlot{"testa_dal_riferimento", 2, 0, 1, 1, {1950, 2000}},
                      CasoSlot{"oltre_nove_sono_nove", 200, 0, 0, 1,
                               {1850, 1900, 1950, 2000, 2050, 2100, 2150, 2200, 2250}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ArrediStazione, BuildingOccupiesSeventyToThirtyMetresBeforeItsSlot) {
  stazione(1).opzione_86 = 1;
  vista.fabbricato_visibile = 1;
  treno(1850);
  const auto poligoni = di(fabbricato(2050, 0), Primitive::Polygon);
  ASSERT_FALSE(poligoni.empty());
  // The front of the left building: at lateral -17, from metre 1980 to 2020.
  const DrawCall& fronte = poligoni[0];
  ASSERT_EQ(fronte.points.size(), 4u);
  EXPECT_EQ(fronte.points[0].x, punto(1980, -17, 0).x);
  EXPECT_EQ(fronte.points[0].y, punto(1980, -17, 0).y);
  EXPECT_EQ(fronte.points[2].x, punto(2020, -17, 8).x);
  EXPECT_EQ(fronte.points[2].y, punto(2020, -17, 8).y);
}

// --- parts dropped as the train comes close

struct CasoSoglia {
  int32_t lato, primo_binario, distanza;  // distance of the block's far end ahead of the train
  size_t poligoni;  // front, doors, porch front and opening, gable, windows, porch end
};

class SoglieFabbricato : public ArrediStazione, public ::testing::WithParamInterface<CasoSoglia> {};

TEST_P(SoglieFabbricato, PartsGoOneByOne) {
  const CasoSoglia& c = GetParam();
  stazione(1).opzione_86 = 1;
  stazione(1).primo_binario = static_cast<uint8_t>(c.primo_binario);
  vista.fabbricato_visibile = 1;
  // Slot 1 at riferimento + 50 = 2050: far end of the block at 2020.
  treno(2020 - c.distanza);
  EXPECT_EQ(di(fabbricato(2050, c.lato), Primitive::Polygon).size(), c.poligoni);
}

// Right side with the first track: gable gone at 79, first door 71, porch end 60, porch 52,
// second door 44, block 40. Left side without it: 62, 54, 43, 35, 27, 23.
INSTANTIATE_TEST_SUITE_P(
    Soglie, SoglieFabbricato,
    ::testing::Values(CasoSoglia{1, 1, 80, 8}, CasoSoglia{1, 1, 79, 6}, CasoSoglia{1, 1, 72, 6},
                      CasoSoglia{1, 1, 71, 5}, CasoSoglia{1, 1, 61, 5}, CasoSoglia{1, 1, 60, 4},
                      CasoSoglia{1, 1, 53, 4}, CasoSoglia{1, 1, 52, 2}, CasoSoglia{1, 1, 45, 2},
                      CasoSoglia{1, 1, 44, 1}, CasoSoglia{1, 1, 41, 1}, CasoSoglia{1, 1, 40, 0},
                      CasoSoglia{0, 0, 63, 8}, CasoSoglia{0, 0, 62, 6}, CasoSoglia{0, 0, 55, 6},
                      CasoSoglia{0, 0, 54, 5}, CasoSoglia{0, 0, 44, 5}, CasoSoglia{0, 0, 43, 4},
                      CasoSoglia{0, 0, 36, 4}, CasoSoglia{0, 0, 35, 2}, CasoSoglia{0, 0, 28, 2},
                      CasoSoglia{0, 0, 27, 1}, CasoSoglia{0, 0, 24, 1}, CasoSoglia{0, 0, 23, 0}));

TEST_F(ArrediStazione, NearEndMovesAwayFromTheTrainWhileDoorsKeepTheirPlaces) {
  stazione(1).opzione_86 = 1;
  stazione(1).primo_binario = 1;
  vista.fabbricato_visibile = 1;
  // Right side, first track: the near end (40 m before the far end) stays 38 m ahead at least.
  auto fronte = [&](int32_t d) {
    treno(2020 - d);
    return di(fabbricato(2050, 1), Primitive::Polygon);
  };
  const auto a79 = fronte(79), a78 = fronte(78), a77 = fronte(77);
  EXPECT_NE(a79[0].points[0].x, a78[0].points[0].x);
  EXPECT_EQ(a78[0].points[0].x, a77[0].points[0].x);  // both at 38 m
  EXPECT_EQ(a78[0].points[0].y, a77[0].points[0].y);
  // The doors stay at 0.1 and 0.9 of the whole front, metres 1984 and 2016.
  ASSERT_EQ(a77.size(), 6u);
  EXPECT_EQ(a77[1].points[0].x, punto(1984, 17, 0).x);
  EXPECT_EQ(a77[2].points[0].x, punto(2016, 17, 0).x);
  EXPECT_EQ(a77[2].points[1].y, punto(2016, 17, 4.5).y);
}

TEST_F(ArrediStazione, FrontTurnedAwayIsNotDrawnAndTheGableComesAfterThePorchEnd) {
  // A line bending sharply to the right after 1900: the right building's front and porch front
  // look away from the train before the bend.
  auto& l = stato_linea.punti_linea;
  for (size_t i = 1900; i < l.size(); ++i)
    l[i] = {1900 + (static_cast<double>(i) - 1900) * 0.6, -(static_cast<double>(i) - 1900) * 0.8};
  stazione(1).opzione_86 = 1;
  vista.fabbricato_visibile = 1;
  treno(1850);
  const auto p = di(fabbricato(2050, 1), Primitive::Polygon);
  // No front, doors, porch front nor opening: the porch end, then the gable and its windows.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].counts.size(), 1u);
  EXPECT_EQ(p[1].counts.size(), 1u);
  EXPECT_EQ(p[2].counts.size(), 2u);
  // On the straight line the gable comes before the porch end.
  linea_dritta(8000, 1850);
  const auto q = di(fabbricato(2050, 1), Primitive::Polygon);
  ASSERT_EQ(q.size(), 8u);
  EXPECT_EQ(q[6].counts.size(), 2u);
  EXPECT_EQ(q[7].counts.size(), 1u);
}

// --- name boards

struct CasoCartello {
  const char* nome;
  int variante;  // 0 left, 1 right
  int32_t distanza_palo;
  bool disegnato;
};

class DistanzaCartello : public ArrediStazione,
                         public ::testing::WithParamInterface<CasoCartello> {};

TEST_P(DistanzaCartello, DrawnFromItsDistanceOn) {
  const CasoCartello& c = GetParam();
  posizione(1000 + c.distanza_palo);
  const auto chiamate = registra([&] {
    if (c.variante == 0)
      disegna_cartello_nome_stazione();
    else
      disegna_cartello_nome_stazione_dx();
  });
  EXPECT_EQ(!chiamate.empty(), c.disegnato);
}

INSTANTIATE_TEST_SUITE_P(Distanze, DistanzaCartello,
                         ::testing::Values(CasoCartello{"sinistro_31", 0, 31, true},
                                           CasoCartello{"sinistro_30", 0, 30, false},
                                           CasoCartello{"destro_39", 1, 39, true},
                                           CasoCartello{"destro_38", 1, 38, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

struct CasoLunghezza {
  const char* nome;
  int variante;  // 0 left, 1 right, 2 tunnel
  double metri;  // board length for ten letters
  double laterale, altezza;
};

class LunghezzaCartello : public ArrediStazione,
                          public ::testing::WithParamInterface<CasoLunghezza> {};

TEST_P(LunghezzaCartello, OneMetrePerLetterAndItsMargins) {
  const CasoLunghezza& c = GetParam();
  stazione(1).nome = "Montepiano";
  stazione(1).segnali_partenza[4].luci[0] = 1;
  posizione(1100);
  int32_t metro = 1080;
  const auto chiamate = registra([&] {
    if (c.variante == 0) disegna_cartello_nome_stazione();
    if (c.variante == 1) disegna_cartello_nome_stazione_dx();
    if (c.variante == 2) disegna_cartello_nome_stazione_galleria(metro);
  });
  const auto rettangoli = di(chiamate, Primitive::Rectangle);
  ASSERT_EQ(rettangoli.size(), 3u);  // board and two posts
  const auto testi = di(chiamate, Primitive::DrawText);
  ASSERT_EQ(testi.size(), 10u);
  EXPECT_EQ(testi[0].text, "M");
  EXPECT_EQ(testi[9].text, "o");
  proietta_riquadro(1080, c.laterale, 4.5, 1);
  const double sx = vista.proiezione_scala_x, sy = vista.proiezione_scala_y;
  const DrawCall& tavola = rettangoli[0];
  EXPECT_NEAR(tavola.points[1].x - tavola.points[0].x, c.metri * sx, 1.0);
  // The posts reach from the board down to the ground.
  EXPECT_EQ(rettangoli[1].points[0].y, tavola.points[1].y);
  EXPECT_NEAR(rettangoli[1].points[1].y, vista.proiezione_y1 + 4.5 * sy, 1.0);
  // Right board: starts 13 m right of the track; left and tunnel: end 0.3 (0.25) m beyond their
  // offsets to the left.
  if (c.variante == 1)
    EXPECT_NEAR(tavola.points[0].x, vista.proiezione_x1 + 12.7 * sx, 1.0);
  else
    EXPECT_NEAR(tavola.points[1].x, vista.proiezione_x1 + (c.metri - 10) / 2 * sx, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Varianti, LunghezzaCartello,
                         ::testing::Values(CasoLunghezza{"sinistro", 0, 10.6, -13.0, 4.5},
                                           CasoLunghezza{"destro", 1, 10.6, 0.0, 4.5},
                                           CasoLunghezza{"galleria", 2, 10.5, -5.5, 4.5}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ArrediStazione, NoNameNoBoardNorPosts) {
  stazione(1).nome.clear();
  stazione(1).segnali_partenza[4].luci[0] = 1;
  posizione(1100);
  int32_t metro = 1080;
  const auto chiamate = registra([&] {
    disegna_cartello_nome_stazione();
    disegna_cartello_nome_stazione_dx();
    disegna_cartello_nome_stazione_galleria(metro);
  });
  EXPECT_TRUE(chiamate.empty());
}

TEST_F(ArrediStazione, TunnelBoardNeedsTheFifthGroupsLampAndNineMetres) {
  posizione(1100);
  int32_t metro = 1080;
  EXPECT_TRUE(registra([&] { disegna_cartello_nome_stazione_galleria(metro); }).empty());
  stazione(1).segnali_partenza[4].luci[0] = 3;
  EXPECT_FALSE(registra([&] { disegna_cartello_nome_stazione_galleria(metro); }).empty());
  metro = 1009;
  EXPECT_TRUE(registra([&] { disegna_cartello_nome_stazione_galleria(metro); }).empty());
}

TEST_F(ArrediStazione, FarBoardKeepsAFontOfOnePoint) {
  posizione(2450);
  auto& im = vista_immagine();
  im.font_size = 0;
  const auto testi = di(registra([] { disegna_cartello_nome_stazione(); }), Primitive::DrawText);
  EXPECT_EQ(testi.size(), 6u);
  EXPECT_EQ(im.font_size, 1);
}

// --- orientation boards

struct CasoTabella {
  int32_t numero;
  std::vector<int> fondi;                  // elements of the four cells' fills
  std::vector<std::string> testi;          // numbers drawn, in cell order
  std::vector<int> colori_testi;           // their elements
};

class TabellaOrientamento : public ArrediStazione,
                            public ::testing::WithParamInterface<CasoTabella> {};

TEST_P(TabellaOrientamento, CellsAndNumbers) {
  const CasoTabella& c = GetParam();
  int32_t numero = c.numero, metro = 1060;
  const auto chiamate = registra([&] { disegna_tabella_orientamento(numero, metro); });
  const auto rettangoli = di(chiamate, Primitive::Rectangle);
  ASSERT_EQ(rettangoli.size(), 5u);  // the post, then the four cells
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(rettangoli[i + 1].brush, sfumato(c.fondi[i], 60, 1)) << i;
  const auto testi = di(chiamate, Primitive::DrawText);
  ASSERT_EQ(testi.size(), c.testi.size());
  for (size_t i = 0; i < testi.size(); ++i) {
    EXPECT_EQ(testi[i].text, c.testi[i]);
    EXPECT_EQ(testi[i].pen, sfumato(c.colori_testi[i], 60, 1)) << i;
  }
}

constexpr int kBianco = elemento::stazione_tabella_orientamento_bianco;
constexpr int kNero = elemento::stazione_tabella_orientamento_nero;
constexpr int kGiallo = elemento::stazione_tabella_orientamento_giallo;
constexpr int kRosso = elemento::stazione_tabella_orientamento_rosso;

INSTANTIATE_TEST_SUITE_P(
    Tabelle, TabellaOrientamento,
    ::testing::Values(
        CasoTabella{1, {kGiallo, kBianco, kBianco, kBianco}, {"9", "12", "15", "18"}, {kNero, kNero, kNero, kNero}},
        CasoTabella{2, {kRosso, kGiallo, kBianco, kBianco}, {"9", "12", "15", "18"}, {kBianco, kNero, kNero, kNero}},
        CasoTabella{3, {kBianco, kRosso, kGiallo, kBianco}, {"12", "15", "18"}, {kBianco, kNero, kNero}},
        CasoTabella{5, {kBianco, kBianco, kBianco, kRosso}, {"18"}, {kBianco}}));

TEST_F(ArrediStazione, OrientationBoardsAtTheirWalkPositions) {
  // R = 2000: boards at 2030, 2120, 2157, 2195 and 2232, each at the walk position after it.
  auto tabelle = [&](int32_t p) {
    posizione(p);
    return di(registra([] { disegna_tabelle_orientamento_stazione(); }), Primitive::Rectangle).size() / 5;
  };
  std::vector<int32_t> trovate;
  for (int32_t p = 1950; p <= 2350; p += 50)
    if (tabelle(p) > 0) trovate.push_back(p);
  EXPECT_EQ(trovate, (std::vector<int32_t>{2050, 2150, 2200, 2250}));
  EXPECT_EQ(tabelle(2150), 1u);  // board 2 (2120) only
  EXPECT_EQ(tabelle(2200), 2u);  // boards 3 (2157) and 4 (2195)
  // A board whose metre falls on a walk position is never drawn: R = 2020 puts board 1 at 2050.
  stazione(1).riferimento = 2020;
  EXPECT_EQ(tabelle(2050), 0u);
  EXPECT_EQ(tabelle(2100), 0u);
}

TEST_F(ArrediStazione, OrientationBoardDistances) {
  // Board 4 (2195, at position 2200) still drawn 10 m ahead; board 3 (2157, at 2200) gone at 47.
  auto tabelle = [&](int32_t distanza) {
    treno(2200 - distanza);
    posizione(2200);
    return di(registra([] { disegna_tabelle_orientamento_stazione(); }), Primitive::Rectangle).size() / 5;
  };
  EXPECT_EQ(tabelle(48), 2u);
  EXPECT_EQ(tabelle(47), 1u);
  EXPECT_EQ(tabelle(10), 1u);
  EXPECT_EQ(tabelle(9), 0u);
}

TEST_F(ArrediStazione, SmallBoardsHaveNoDarkOutline) {
  for (int32_t distanza : {20, 400}) {
    SCOPED_TRACE(distanza);
    int32_t numero = 1, metro = 1000 + distanza;
    const auto celle = di(registra([&] { disegna_tabella_orientamento(numero, metro); }), Primitive::Rectangle);
    ASSERT_EQ(celle.size(), 5u);
    const bool piccola = vista_immagine().font_size < 6;
    EXPECT_EQ(piccola, distanza == 400);
    for (size_t i = 1; i < 5; ++i)
      EXPECT_EQ(celle[i].pen, piccola ? celle[i].brush : sfumato(kNero, distanza, 1));
  }
}

}  // namespace
