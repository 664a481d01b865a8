// The mountains over the tunnels: their shapes, which faces a mountain draws at each distance, the
// far mountains, the colour objects, one face clipped to the view and the portal face.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "line/stato_linea.h"
#include "line/tabelle_linea.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/vista_fixture.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/disegni_vista.h"

namespace {

using halvico_test::registra;
using platform::DrawCall;
using platform::Primitive;
using platform::round_i32;

class Montagne : public VistaTest {
 protected:
  void SetUp() override {
    VistaTest::SetUp();
    controlli_form1().Picture2.move(0, 0, 600, 434);
    linea(6000);
    vista.luce_giorno = 1;
  }
  void TearDown() override {
    if (vista_immagine().recording()) vista_immagine().stop_recording();
    VistaTest::TearDown();
  }
  static void linea(int metri) {
    linea_dritta(metri, 0);
    tratte(metri / 50);
    stato_linea.limite_blocchi_linea = metri / 50 - 1;
  }
  // A tunnel of `tipo` over sections da..a.
  static void galleria_tipo(int da, int a, uint8_t tipo) {
    for (int s = da; s <= a; ++s) stato_linea.tratte[static_cast<size_t>(s)].galleria = tipo;
  }
  static void treno_a(double t) {
    stato_corsa.posizione_treno = t;
    stato_corsa.posizione_treno_intera = static_cast<int32_t>(std::floor(t));
    guarda_da(t, 0, 1, 0);
    montagna_vicina();
  }
  static std::vector<DrawCall> montagna(int32_t inizio) {
    return registra([&] { disegna_montagna(inizio); });
  }
  static std::vector<DrawCall> poligoni(const std::vector<DrawCall>& c) {
    std::vector<DrawCall> r;
    for (const auto& d : c)
      if (d.primitive == Primitive::Polygon) r.push_back(d);
    return r;
  }
  static size_t con_punti(const std::vector<DrawCall>& c, size_t n) {
    size_t k = 0;
    for (const auto& d : poligoni(c)) k += d.points.size() == n;
    return k;
  }
  static platform::Punto pixel(double x, double y, double z) {
    double tx, ty;
    trasforma_coordinate(tx, ty, x, y, z);
    return {round_i32((vista.centro_schermo_x + tx) * vista.scala_schermo_x),
            round_i32((vista.centro_schermo_y + ty) * vista.scala_schermo_y)};
  }
  static void punti(std::initializer_list<record_montagna> p) {
    auto& m = vista.tabelle_montagne[0];
    size_t i = 0;
    for (const auto& q : p) m[i++] = q;
  }
};

// The sizes of the one- and two-sided mountains: kind = 5 + 5 x right size + left size.
TEST_F(Montagne, ShapeOfTheSizedKinds) {
  struct Punto {
    size_t indice;
    double x, y, z;
  };
  struct Caso {
    int tipo;
    std::vector<Punto> punti;
  };
  const Caso casi[] = {
      {18, {{9, 48, 30, 46}, {10, -44, 30, 49}, {11, -220, 40, 250}, {14, 253, 180, 110.16}}},
      {22, {{9, 48, 30, 97.2}, {10, -44, 30, 97.2}, {11, -220, 40, 100}, {14, 253, 180, 275.4}}},
      {7, {{9, 48, 24, 1}, {10, -44, 24, 49}}},
      {10, {{9, 48, 24, 46}, {10, -44, 24, 1}}},
      {6, {{9, 48, 24, 1}, {10, -44, 24, 49}, {1, -8, 0, 0}, {8, 20, 0, 0}}},
  };
  for (const Caso& c : casi) {
    const auto& forma = vista.tabelle_montagne_graduate[static_cast<size_t>((c.tipo - 5) / 5)]
                                                       [static_cast<size_t>((c.tipo - 5) % 5)];
    for (const Punto& p : c.punti) {
      SCOPED_TRACE(testing::Message() << "kind " << c.tipo << " point " << p.indice);
      EXPECT_EQ(forma[p.indice].a, p.x);
      EXPECT_EQ(forma[p.indice].b, p.y);
      EXPECT_NEAR(forma[p.indice].c, p.z, 1e-9);
    }
  }
}

// What a kind-1 mountain straight ahead draws at each distance of its anchor (15 m before the
// tunnel): the portal face plain far off, with its arch (36 points) and the face round it (22
// points, 8 at 9 m or less) nearer, the side faces beyond the near limit.
TEST_F(Montagne, FacesByDistance) {
  galleria_tipo(60, 69, 1);  // 3000..3500, anchor 2985
  memorizza_posizione_montagne();
  struct Caso {
    double distanza;  // of the anchor
    size_t archi, facce_portale, piane;
    bool fianchi;
    double sguardo;  // rad, the view turned to the right to see the right massif from near
  };
  const Caso casi[] = {
      {-12, 0, 0, 0, false, 0},  // the tunnel starts 3 m ahead
      {4, 0, 0, 0, false, 0},
      {950, 0, 0, 1, true, 0},
      {850, 1, 1, 0, true, 0},
      {12, 1, 1, 0, true, 0.87},
      {10, 1, 1, 0, false, 0.87},
      {9, 1, 0, 0, false, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.distanza);
    treno_a(2985 - c.distanza);
    guarda_da(2985 - c.distanza, 0, std::cos(c.sguardo), -std::sin(c.sguardo));
    const auto calls = montagna(3000);
    EXPECT_EQ(con_punti(calls, 36), c.archi);
    EXPECT_EQ(con_punti(calls, 22), c.facce_portale);
    if (c.distanza == 9) {
      EXPECT_EQ(con_punti(calls, 8), 1u);
    }
    const size_t altri = poligoni(calls).size() - c.archi - c.facce_portale - (c.distanza == 9 ? 1 : 0);
    if (c.piane == 1) {
      // the portal face first, plain, then the sides
      ASSERT_FALSE(poligoni(calls).empty());
      EXPECT_LE(poligoni(calls)[0].points.size(), 5u);
    }
    if (c.fianchi)
      EXPECT_GT(altri, c.piane);
    else
      EXPECT_EQ(altri, 0u);
  }
}

// Kinds 5 and 30 have no mountain; kind 6 has only its left massif, kind 10 only its right one.
TEST_F(Montagne, KindsWithoutMountainAndOneSidedMountains) {
  struct Caso {
    uint8_t tipo;
    int lato;  // 0: nothing, -1: the side faces all left of the view's centre, +1: all right
  };
  for (const Caso& c : {Caso{5, 0}, Caso{30, 0}, Caso{6, -1}, Caso{10, 1}, Caso{1, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.tipo));
    stato_linea.tratte.assign(stato_linea.tratte.size(), {});
    galleria_tipo(60, 69, c.tipo);
    memorizza_posizione_montagne();
    treno_a(2985 - 300);
    const auto calls = poligoni(montagna(3000));
    if (c.lato == 0) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    int sinistra = 0, destra = 0;
    for (const auto& d : calls) {
      if (d.points.size() == 36 || d.points.size() == 22) continue;
      double x = 0;
      for (const auto& q : d.points) x += q.x;
      (x / static_cast<double>(d.points.size()) < 300 ? sinistra : destra)++;
    }
    if (c.lato == -1) {
      EXPECT_GT(sinistra, 0);
      EXPECT_EQ(destra, 0);
    } else if (c.lato == 1) {
      EXPECT_EQ(sinistra, 0);
      EXPECT_GT(destra, 0);
    } else {
      EXPECT_GT(sinistra, 0);
      EXPECT_GT(destra, 0);
    }
  }
}

// The far mountains: those beyond the walks' 1500 m, at most six from indice_montagna on, far to
// near, also beyond the 200th tunnel of a line.
TEST_F(Montagne, FarMountains) {
  struct Caso {
    const char* nome;
    std::vector<int> sezioni;  // first section of each one-section tunnel
    double treno;
    int32_t indice;
    size_t disegnate;
  };
  std::vector<int> molte;
  for (int k = 0; k < 240; ++k) molte.push_back(10 + 2 * k);
  for (int k = 0; k < 10; ++k) molte.push_back(520 + 10 * k);
  const Caso casi[] = {
      {"eight beyond 1500 m", {40, 44, 48, 52, 56, 60, 64, 68}, 100, 1, 6},
      {"beyond the 200th tunnel", molte, 24500, 241, 5},
      {"all within the walks' range", {40, 44}, 1000, 1, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    linea(c.sezioni.back() * 50 + 3000);
    for (size_t k = 0; k < c.sezioni.size(); ++k) {
      auto& t = stato_linea.tratte[static_cast<size_t>(c.sezioni[k])];
      t.galleria = 1;
      // A face colour of its own for each mountain.
      const int i = static_cast<int>(k);
      t.oggetti[0] = {90, static_cast<int16_t>(i * 40 % 256), static_cast<int16_t>(i * 13 % 256),
                      static_cast<int16_t>(i * 7 % 256), 0, 0};
    }
    memorizza_posizione_montagne();
    treno_a(c.treno);
    EXPECT_EQ(stato_linea.indice_montagna, c.indice);
    const auto calls = registra(disegna_montagne_lontane);
    std::vector<platform::Colore> colori;
    for (const auto& d : poligoni(calls))
      if (colori.empty() || colori.back() != d.brush) colori.push_back(d.brush);
    EXPECT_EQ(std::set<platform::Colore>(colori.begin(), colori.end()).size(), c.disegnate);
    EXPECT_EQ(colori.size(), c.disegnate) << "one mountain after the other";
  }
}

// The four colours: defaults, the colour objects of the tunnel's first section (the later slot
// wins), then light and the haze over 4500 m.
TEST_F(Montagne, ColourObjects) {
  galleria_tipo(60, 69, 1);
  memorizza_posizione_montagne();
  treno_a(2000);
  struct Oggetto {
    size_t slot;
    int16_t p1, p2, p3;
    uint8_t p5;
  };
  struct Caso {
    std::vector<Oggetto> oggetti;
    int parete[3], spigoli[3], portale[3], bordo[3];
  };
  const Caso casi[] = {
      {{}, {128, 96, 80}, {48, 48, 48}, {119, 119, 119}, {51, 51, 51}},
      {{{3, 200, 180, 160, 2}}, {128, 96, 80}, {48, 48, 48}, {200, 180, 160}, {51, 51, 51}},
      {{{1, 200, 180, 160, 2}, {5, 10, 20, 30, 2}, {7, 256 + 1, 2, 3, 0}, {8, 4, 5, 6, 3}, {9, 9, 9, 9, 4}},
       {1, 2, 3}, {48, 48, 48}, {10, 20, 30}, {4, 5, 6}},
  };
  for (const Caso& c : casi) {
    auto& t = stato_linea.tratte[60];
    t.oggetti = {};
    for (const Oggetto& o : c.oggetti) t.oggetti[o.slot] = {90, o.p1, o.p2, o.p3, 0, o.p5};
    montagna(3000);
    const StatoPaesaggio& p = stato_paesaggio;
    auto uguale = [](const record_colore& r, const int (&v)[3]) {
      return r.r == v[0] && r.g == v[1] && r.b == v[2];
    };
    EXPECT_TRUE(uguale(p.colore_parete_montagna, c.parete));
    EXPECT_TRUE(uguale(p.colore_spigoli_montagna, c.spigoli));
    EXPECT_TRUE(uguale(p.colore_portale_galleria, c.portale));
    EXPECT_TRUE(uguale(p.colore_bordo_portale_galleria, c.bordo));
  }
  // In full daylight, at 19 m the colour is its own; from 4500 m on, the haze alone.
  stato_linea.tratte[60].oggetti = {};
  treno_a(3000 - 19);
  montagna(3000);
  EXPECT_EQ(stato_paesaggio.colore_portale_galleria.colore, rgb_i(119, 119, 119));
  EXPECT_EQ(stato_paesaggio.colore_parete_montagna.colore, rgb_i(128, 96, 80));
  const int32_t foschia = sfuma_colore_distanza(rgb_i(1, 2, 3), 1e6, 0, 1);
  treno_a(3000 - 19 - 4500);
  montagna(3000);
  EXPECT_EQ(stato_paesaggio.colore_portale_galleria.colore, foschia);
  EXPECT_EQ(stato_paesaggio.colore_parete_montagna.colore, foschia);
  treno_a(3000 - 19 - 4000);
  montagna(3000);
  EXPECT_NE(stato_paesaggio.colore_parete_montagna.colore, foschia);
}

// One face: drawn whole when in view, not at all from behind or wholly beyond an edge, cut at the
// edge of the view when it reaches beyond it.
TEST_F(Montagne, FaceCulledOrClipped) {
  guarda_da(0, 0, 1, 0);
  int32_t bordo = rgb_i(1, 1, 1), riempimento = rgb_i(2, 2, 2);
  auto faccia = [&] {
    return poligoni(registra([&] {
      int32_t a = 1, b = 2, c = 3, d = 4;
      disegna_quadrilatero(a, b, c, d, bordo, riempimento);
    }));
  };
  // Corner 1 right of corner 2 (right is -y), tops above them.
  punti({{0, 0, 0}, {100, -10, 0}, {100, 10, 0}, {100, 10, 20}, {100, -10, 20}});
  auto calls = faccia();
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].points.size(), 4u);
  EXPECT_EQ(calls[0].points[0].x, pixel(100, -10, 0).x);
  EXPECT_EQ(calls[0].points[2].y, pixel(100, 10, 20).y);
  EXPECT_EQ(calls[0].brush, 0x00020202u);
  EXPECT_EQ(calls[0].pen, 0x00010101u);

  struct Caso {
    const char* nome;
    std::vector<record_montagna> p;
    size_t punti;
  };
  const Caso casi[] = {
      {"seen from behind", {{0, 0, 0}, {100, 10, 0}, {100, -10, 0}, {100, -10, 20}, {100, 10, 20}}, 0},
      // edge-on, corner 1 0.005 rad left of corner 2: still drawn
      {"within 0.01", {{0, 0, 0}, {100, 0.5, 0}, {100, 0, 0}, {100, 0, 20}, {100, 0.5, 20}}, 4},
      {"beyond the left edge", {{0, 0, 0}, {100, 100, 0}, {100, 200, 0}, {100, 200, 20}, {100, 100, 20}}, 0},
      {"beyond the right edge", {{0, 0, 0}, {100, -200, 0}, {100, -100, 0}, {100, -100, 20}, {100, -200, 20}}, 0},
      // the feet beside the eye, the sides rising far ahead: their eye-level points are in view
      {"feet beside the eye, sides rising into view",
       {{0, 0, 0}, {1, -20, 0}, {1, 20, 0}, {400, 20, 10}, {400, -20, 10}}, 4},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    std::copy(c.p.begin(), c.p.end(), vista.tabelle_montagne[0].begin());
    calls = faccia();
    if (c.punti == 0) {
      EXPECT_TRUE(calls.empty());
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_GE(calls[0].points.size(), c.punti);
    }
  }

  // Reaching past the left edge: the far corners give way to the crossings on the edge plane,
  // the one on the foot at height 0.
  punti({{0, 0, 0}, {100, -10, 0}, {100, 200, 0}, {100, 200, 20}, {100, -10, 20}});
  calls = faccia();
  ASSERT_EQ(calls.size(), 1u);
  const auto& q = calls[0].points;
  ASSERT_EQ(q.size(), 4u);
  const double y = 100 * vista.tangente_campo_visivo;  // the left plane at x = 100
  EXPECT_EQ(q[0].x, pixel(100, -10, 0).x);
  EXPECT_EQ(q[1].x, pixel(100, y, 0).x);
  EXPECT_EQ(q[1].y, pixel(100, y, 0).y);
  EXPECT_EQ(q[2].x, pixel(100, y, 20).x);
  EXPECT_EQ(q[2].y, pixel(100, y, 20).y);
  EXPECT_EQ(q[1].x, q[2].x) << "the cut follows the edge of the view";
  EXPECT_EQ(q[3].y, pixel(100, -10, 20).y);
}

// The portal face: the arch placed in screen space from the track point, single track moved left
// and narrowed; at 9 m or less only the wall left of the arch; a right foot beyond x 600 raised.
TEST_F(Montagne, PortalFace) {
  treno_a(1000);
  struct Caso {
    int binari;
    int32_t distanza;
    bool lontano_destra;
  };
  for (const Caso& c : {Caso{2, 40, false}, Caso{1, 40, false}, Caso{2, 9, false}, Caso{2, 12, true}}) {
    SCOPED_TRACE(testing::Message() << c.binari << " tracks at " << c.distanza);
    vista.numero_binari_disegno = c.binari;
    stato_paesaggio.distanza_montagna = c.distanza;
    const int32_t m = 1000 + c.distanza;
    const double ld = c.lontano_destra ? 200 : 20;
    punti({{static_cast<double>(m), 0, 0},
           {static_cast<double>(m), -ld, 0},
           {static_cast<double>(m), 8, 0},
           {m + 30.0, 44, 50},
           {m + 30.0, -48, 60}});
    int32_t pd = 1, ps = 2, cs = 3, cd = 4, bp = 11, cp = 12, bg = 13, cg = 14, rif = m;
    double destro = 20, sinistro = -8;
    const auto calls = poligoni(registra([&] {
      disegna_quadrilatero_ingresso_galleria(pd, ps, cs, cd, bp, cp, bg, cg, rif, destro, sinistro);
    }));
    ASSERT_EQ(calls.size(), 2u);
    // The arch: inner point k at index 18 + k.
    proietta_riquadro(m, 0, 2.88, 1);
    double sx = vista.proiezione_scala_x, x1 = vista.proiezione_x1;
    const double sy = 0.75 * vista.proiezione_scala_y;
    if (c.binari == 1) {
      x1 -= 1.6 * sx;
      sx *= 0.8;
    }
    ASSERT_EQ(calls[0].points.size(), 36u);
    EXPECT_EQ(calls[0].brush, 14u);
    for (int k : {0, 8, 17}) {
      const double a = -0.6981 + k * 0.26692;
      EXPECT_EQ(calls[0].points[static_cast<size_t>(18 + k)].x, round_i32((6 * std::cos(a) + 2) * sx + x1));
      EXPECT_EQ(calls[0].points[static_cast<size_t>(18 + k)].y, round_i32(vista.proiezione_y1 - 6 * std::sin(a) * sy));
    }
    // Flat feet half a metre wider.
    EXPECT_EQ(calls[0].points[17].y, calls[0].points[18].y);
    EXPECT_EQ(calls[0].points[0].y, calls[0].points[35].y);
    const auto& f = calls[1].points;
    EXPECT_EQ(calls[1].brush, 12u);
    if (c.distanza <= 9) {
      ASSERT_EQ(f.size(), 8u);
      EXPECT_EQ(f[6].x, -2);
      EXPECT_EQ(f[6].y, -2);
      EXPECT_EQ(f[7].x, -2);
      EXPECT_EQ(f[7].y, 382);
      continue;
    }
    ASSERT_EQ(f.size(), 22u);
    EXPECT_EQ(f[19].x, pixel(m + 30.0, -48, 60).x);
    EXPECT_EQ(f[20].x, pixel(m + 30.0, 44, 50).x);
    if (c.lontano_destra) {
      // 12 m from the anchor: the right foot pulled in to 12 / 20 of its offset, then raised.
      const platform::Punto p = pixel(m, -ld * 12 / 20, 0);
      ASSERT_GT(p.x, 600);
      EXPECT_EQ(f[18].x, p.x + 4);
      EXPECT_EQ(f[18].y, round_i32(p.y - std::pow(p.x - 600, 1.3) * 0.011));
    } else {
      EXPECT_EQ(f[18].x, pixel(m, -ld, 0).x);
    }
  }
}

// The cutting between two tunnels (kind 3): built from the end of the previous tunnel, found by
// its end among the tunnels ahead.
TEST_F(Montagne, CuttingBetweenTwoTunnels) {
  struct Caso {
    const char* nome;
    int fine_precedente;  // last section of the previous tunnel
    int32_t h;            // expected metre of the previous tunnel's end points
    bool tabella_diversa;
  };
  const Caso casi[] = {
      {"only S - 1 open", 67, 50 * 69 - 59, false},
      {"S - 1 and S - 2 open", 66, 50 * 69 - 109, false},
      {"S - 1 to S - 3 open", 65, 50 * 69 - 159, false},
      {"the previous tunnel's end is not in the table", 67, 0, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    stato_linea.tratte.assign(stato_linea.tratte.size(), {});
    galleria_tipo(60, c.fine_precedente, 1);
    galleria_tipo(69, 75, 3);
    memorizza_posizione_montagne();
    ASSERT_EQ(stato_linea.inizi_montagne[2], 3450);
    if (c.tabella_diversa) stato_linea.posizioni_montagne[1] -= 50;
    treno_a(3000);
    vista.tabelle_montagne[0] = {};
    const auto calls = poligoni(montagna(3450));
    if (c.tabella_diversa) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    EXPECT_EQ(stato_linea.posizioni_montagne[1], c.h + 9);
    // Point 1 stands 22 m left of the track at the previous tunnel's end.
    EXPECT_NEAR(vista.tabelle_montagne[0][1].a, c.h, 1e-9);
    EXPECT_NEAR(vista.tabelle_montagne[0][1].b, 22, 1e-9);
    EXPECT_EQ(con_punti(calls, 36), 1u) << "the portal with its arch";
  }
}

}  // namespace
