// Bridge railings and the bridge sound state, and the rivers, roads, railways and overpass floors
// painted across the view under the track bed, on the demo line's straight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/linea_memoria.h"
#include "support/vista_linea.h"

namespace {

using platform::DrawCall;
using platform::Primitive;

// The tests work on shared globals (vista, stato_linea, stato_paesaggio, stato_corsa), so every
// case writes the entries it depends on before drawing. The helpers record the draw calls of a
// single drawing function, and the tests count those calls or compare their screen rows.
class Ponti : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
    halvico_test::posiziona_treno_vista(1300);
    vista.numero_binari_disegno = 2;
  }
// Recording starts and stops around the one call, so the result holds just the railing of this
// section. The slot needs a named variable to pass, and its value afterwards is ignored.
static std::vector<DrawCall> ringhiera(int32_t sezione) {
    int32_t slot = 0;
    vista_immagine().start_recording();
    disegna_ponte_ringhiera(sezione, slot);
    return vista_immagine().stop_recording();
  }
  // Crossings and overpass floors come back in one list in drawing order, so a test that expects
  // an exact count relies on the other table adding nothing.
  static std::vector<DrawCall> sotto_la_linea() {
    vista_immagine().start_recording();
    disegna_fiume_strada_ferrovia_mtr();
    return vista_immagine().stop_recording();
  }
  // Screen row of metre m at depth k (ground 5.75), as the structures place it.
  static int32_t riga(int32_t metro, double k) {
    // The projection leaves its result in vista, overwriting the previous one. The tests therefore
    // record the drawing first and work out the expected rows afterwards.
    proietta_riquadro(metro, 2.0, 4.2, -1);
    return platform::round_i32(vista.proiezione_y1 + k * vista.proiezione_scala_y_ridotta);
  }
  // Fills entry 0 and zeroes the other five, so a single crossing is registered. The parameters
  // are indexed by parameter first and entry second; p2 stays 0.
  static void attraversamento(int32_t posizione, int16_t p1, int16_t p3, int16_t p4) {
    stato_paesaggio.ponti_fsf_posizione = {posizione, 0, 0, 0, 0, 0};
    stato_paesaggio.ponti_fsf_parametri = {{{p1}, {0}, {p3}, {p4}}};
  }
  // The far and near rows of the band drawn as polygon i.
  static std::pair<int32_t, int32_t> righe(const DrawCall& d) { return {d.points[0].y, d.points[3].y}; }

 private:
  halvico_test::CartellaSalvata cartella_;
};

// Posts stand one metre apart, so 30 m gives 31. From 1800 they go out as 10 + 10 + 10 + 1, four
// calls; from 1880 in pairs, 16 calls. From 1907 the posts at 1910 to 1912 are at most 5 m ahead,
// which leaves 1913 to 1940: 28 posts, one per call.
TEST_F(Ponti, LightRailingPostsAndBatches) {
  struct Caso {
    int16_t p1, p4;
    double treno;
    int pali, chiamate;
  };
  // the last section of a 130 m bridge: 1910 to 1940, 31 posts; batches of 10 from 110 m, of 2
  // from 30 m; posts 5 m ahead or nearer are left out
  for (const Caso& c : {Caso{130, 1, 1800, 31, 4}, Caso{130, 1, 1880, 31, 16}, Caso{130, 1, 1907, 28, 28},
                        Caso{130, 0, 1800, 51, 6}}) {
    SCOPED_TRACE(testing::Message() << c.p1 << " " << c.p4 << " from " << c.treno);
    // Removes the bridge of the previous case, so that its length and p4 cannot affect this one.
    stato_linea.tratte[40].oggetti = {};
    halvico_test::metti_oggetto(40, oggetto_ponte, c.p1, 0, 0, c.p4, 0);
    halvico_test::posiziona_treno_vista(c.treno);
    int linee = 0, chiamate = 0;
    for (const DrawCall& d : ringhiera(40)) {
      EXPECT_EQ(d.primitive, Primitive::Polyline);
      linee += static_cast<int>(d.counts.size());
      ++chiamate;
    }
    // With 31 posts this is 62 post lines plus 60 handrail pieces, 122 in all, however they are
    // batched.
    EXPECT_EQ(linee, 2 * c.pali + 2 * (c.pali - 1));  // posts on both sides, handrails between
    EXPECT_EQ(chiamate, c.chiamate);
  }
}

TEST_F(Ponti, RightRailingMovesInWithOneTrack) {
  halvico_test::metti_oggetto(40, oggetto_ponte, 130, 0, 0, 1, 0);
  halvico_test::posiziona_treno_vista(1850);
  vista.numero_binari_disegno = 2;
  const int32_t due = ringhiera(40)[0].points[2].x;  // the right post at 1940 (after the left one)
  vista.numero_binari_disegno = 1;
  const int32_t uno = ringhiera(40)[0].points[2].x;
  // Projects the post's own metre again to get the horizontal scale there, which turns the 3.47 m
  // shift into pixels. The tolerance of 1 covers the rounding of the two posts.
  proietta_riquadro(1940, 1.85, 4.2, -1);
  EXPECT_NEAR(due - uno, 3.47 * vista.proiezione_scala_x, 1);
}

TEST_F(Ponti, OtherStylesDrawNothing) {
  halvico_test::metti_oggetto(40, oggetto_ponte, 120, 2, 0, 0, 1);
  halvico_test::posiziona_treno_vista(1900);
  // 7 is a marker that none of the parapet cases expects: finding it unchanged shows that style 2
  // leaves the sound state alone as well as drawing nothing.
  stato_corsa.ringhiera_ponte = 7;
  EXPECT_TRUE(ringhiera(40).empty());
  EXPECT_EQ(stato_corsa.ringhiera_ponte, 7);
}

TEST_F(Ponti, ParapetSoundStateAlongTheBridge) {
  // a 120 m parapet bridge: sections 40 (1903-1947, first), 41 (1953-1997), 42 (2003-2047, last)
  halvico_test::metti_oggetto(40, oggetto_ponte, 120, 1, 0, 0, 1);
  // The last two arguments mark the ends of the bridge: p5 = 1 on the first section, p4 = 1 on the
  // last, both 0 in between.
  halvico_test::metti_oggetto(41, oggetto_ponte, 120, 1, 0, 0, 0);
  halvico_test::metti_oggetto(42, oggetto_ponte, 120, 1, 0, 1, 0);
  struct Caso {
    int32_t sezione;
    double treno;
    int32_t stato;
  };
  // The end sections change state partway along: section 40 gives 1 at 1918 but 2 at 1930, section
  // 42 gives 2 at 2015 but 3 at 2028. Section 41 gives 0 while the train is still 53 m short of
  // it.
  for (const Caso& c : {Caso{40, 1918, 1}, Caso{40, 1895, 1}, Caso{41, 1970, 2}, Caso{40, 1930, 2},
                        Caso{42, 2028, 3}, Caso{42, 2015, 2}, Caso{41, 1900, 0}}) {
    SCOPED_TRACE(testing::Message() << "section " << c.sezione << ", train at " << c.treno);
    halvico_test::posiziona_treno_vista(c.treno);
    stato_corsa.ringhiera_ponte = 0;
    ringhiera(c.sezione);
    EXPECT_EQ(stato_corsa.ringhiera_ponte, c.stato);
  }
}

TEST_F(Ponti, ParapetNearAndFar) {
  halvico_test::metti_oggetto(40, oggetto_ponte, 120, 1, 0, 0, 1);  // 1903 to 1947
  struct Caso {
    double treno;
    size_t chiamate;
  };
  // from 1700 the far end lies beyond 200 m: one call for everything; from 1900 each side of each
  // of the 11 steps (1947 down to 1907, all more than 5 m ahead) at once, and no closing face
  // within 8 m
  for (const Caso& c : {Caso{1700, 1}, Caso{1900, 2 * 11}}) {
    SCOPED_TRACE(c.treno);
    halvico_test::posiziona_treno_vista(c.treno);
    const std::vector<DrawCall> d = ringhiera(40);
    EXPECT_EQ(d.size(), c.chiamate);
    size_t quadrilateri = 0;
    for (const DrawCall& x : d) {
      EXPECT_EQ(x.primitive, Primitive::Polygon);
      quadrilateri += x.counts.size();
    }
    // Per side: one quadrilateral for the first step, three for each of the other ten, and one
    // closing face. From 1900 the near end at 1903 is 3 m ahead, so the closing face drops out: 62
    // instead of 64.
    EXPECT_EQ(quadrilateri, c.treno == 1700 ? 2u * (1 + 10 * 3 + 1) : 2u * (1 + 10 * 3));
  }
}

TEST_F(Ponti, RiverBanksAndWater) {
  struct Caso {
    int32_t avanti;
    int16_t larghezza;
    int32_t sponda, allargamento;
    double profondita;
    int bande;
  };
  for (const Caso& c : {Caso{30, 18, 7, 0, 0.9, 3}, Caso{30, 148, 40, 0, 2, 3}, Caso{30, 300, 40, 0, 2, 3},
                        Caso{400, 60, 13, 35, 1.2269, 3}, Caso{-60, 70, 0, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.larghezza << " m river " << c.avanti << " m ahead");
    const int32_t P = 1300 + c.avanti;
    attraversamento(P, c.larghezza, 1, 0);
    const std::vector<DrawCall> d = sotto_la_linea();
    ASSERT_EQ(static_cast<int>(d.size()), c.bande);
    if (c.bande == 0) continue;
    // The bands come in the order near bank, water, far bank. For the 18 m river at 1330 the near
    // bank falls from 1330 to 1337, the water reaches 1341 and the far bank climbs back to ground
    // level at 1348.
    const int32_t m1 = P + c.sponda + c.allargamento;
    const int32_t m2 = std::min(P + c.larghezza - c.sponda, 2100);
    EXPECT_EQ(righe(d[0]), std::make_pair(riga(m1, 5.75 + c.profondita), riga(P, 5.75)));
    EXPECT_NEAR(righe(d[1]).first, riga(m2, 5.75 + c.profondita), 0);
    EXPECT_EQ(righe(d[2]).first, riga(std::min(P + c.larghezza, 2100), 5.75));
  }
}

TEST_F(Ponti, FarRiversAndRoads) {
  struct Caso {
    int32_t avanti;
    int16_t p1, p3, p4;
    int bande;
  };
  // The pairs 699/700 and 2/3 pin the far limit for a river and the near limit for a road. The
  // river starting 140 m back is left out although its far side is still 10 m ahead.
  for (const Caso& c : {Caso{700, 150, 1, 0, 0}, Caso{699, 150, 1, 0, 3}, Caso{-140, 150, 1, 0, 0},
                        Caso{2, 12, 0, 5, 0}, Caso{3, 12, 0, 5, 1}, Caso{40, 12, 0, 4, 1}, Caso{40, 12, 0, 10, 0},
                        Caso{40, 12, 0, 9000, 0}}) {
    SCOPED_TRACE(testing::Message() << c.avanti << " m ahead, p3 " << c.p3 << " p4 " << c.p4);
    attraversamento(1300 + c.avanti, c.p1, c.p3, c.p4);
    const std::vector<DrawCall> d = sotto_la_linea();
    EXPECT_EQ(static_cast<int>(d.size()), c.bande);
    if (c.avanti == 699) {
      EXPECT_EQ(righe(d[2]).first, riga(2100, 5.75));  // the far bank cut at 800 m
    }
  }
}

TEST_F(Ponti, RoadSurfaceByLayout) {
  struct Caso {
    int16_t p4;
    int32_t larghezza;
    bool segni;  // lane markings drawn over the surface
  };
  // The width follows p4 alone: p1 stays 12 while the surface goes from 10 to 37 m. With p4 = 7 it
  // runs from 1340 to 1361, at depth 8.25, 2.5 below the ground level of 5.75.
  for (const Caso& c : {Caso{1, 10, false}, Caso{4, 14, false}, Caso{5, 14, true}, Caso{6, 14, true},
                        Caso{7, 21, true}, Caso{8, 28, true}, Caso{9, 37, true}}) {
    SCOPED_TRACE(c.p4);
    attraversamento(1340, 12, 0, c.p4);
    const std::vector<DrawCall> d = sotto_la_linea();
    ASSERT_GE(d.size(), 1u);
    EXPECT_EQ(righe(d[0]), std::make_pair(riga(1340 + c.larghezza, 8.25), riga(1340, 8.25)));
    EXPECT_EQ(d[0].points[1].x, 600);
    EXPECT_EQ(d.size() > 1, c.segni);
  }
}

TEST_F(Ponti, RailwayTracksByLayout) {
  struct Caso {
    int16_t p4;
    bool disegnata;
  };
  // Checks only whether something is drawn, not the shape of the tracks.
  for (const Caso& c : {Caso{1000, true}, Caso{3000, true}, Caso{8000, true}, Caso{9000, false}, Caso{0, false}}) {
    SCOPED_TRACE(c.p4);
    attraversamento(1340, 12, 0, c.p4);
    EXPECT_EQ(!sotto_la_linea().empty(), c.disegnata);
  }
}

TEST_F(Ponti, ConcreteFloorUnderAnOverpass) {
  stato_paesaggio.cavalcavia_posizioni = {1305, 0, 0, 0, 0, 0};
  stato_paesaggio.cavalcavia_fini = {1360, 0, 0, 0, 0, 0};
  const std::vector<DrawCall> d = sotto_la_linea();
  ASSERT_EQ(d.size(), 1u);
  // The overpass begins 5 m ahead, but its floor starts at 1309, 9 m ahead of the train, the same
  // near limit that cavalcavia_visibili gives.
  EXPECT_EQ(righe(d[0]), std::make_pair(riga(1360, 5.75), riga(1309, 5.75)));
  EXPECT_EQ(d[0].brush, static_cast<platform::Colore>(vista.tavolozza[elemento::cavalcavia_cemento].colore));
}

}  // namespace
