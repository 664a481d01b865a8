// Junctions: the diverging track's plan and length, the table of five records, the track bed along
// the diverging track, its poles, the rails under an overpass and the wires of station tracks 5 to
// 7, on a straight line along the x axis.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "line/record_scenario.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "base/form1_controlli.h"
#include "scenery/core/bivi.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/station_objects/stato_oggetti_stazione.h"
#include "scenery/stations/stato_stazioni_vista.h"
#include "support/disegni_vista.h"
#include "vista_fixture.h"

namespace {

using halvico_test::registra;
using platform::DrawCall;

// --- drawing helpers: what the recorded calls show

bool poligono(const DrawCall& c) { return c.primitive == platform::Primitive::Polygon; }
bool linee(const DrawCall& c) { return c.primitive == platform::Primitive::Polyline; }

// Filled polygons drawn in a colour.
int poligoni(const std::vector<DrawCall>& calls, int32_t colore) {
  int n = 0;
  // The comparison yields 0 or 1, so the sum counts the calls that match both shape and brush.
  for (const DrawCall& c : calls) n += poligono(c) && c.brush == static_cast<platform::Colore>(colore);
  return n;
}
// Points of the first polygon in a colour (0 when none).
size_t punti_poligono(const std::vector<DrawCall>& calls, int32_t colore) {
  for (const DrawCall& c : calls)
    if (poligono(c) && c.brush == static_cast<platform::Colore>(colore)) return c.points.size();
  return 0;
}
// Lines (shapes of the line calls) drawn in a pen colour.
int linee_colore(const std::vector<DrawCall>& calls, int32_t colore) {
  // One call may carry several separate lines, with their point counts in `counts`. An empty
  // `counts` means a single line, so a call with three entries adds 3 and one with none adds 1.
  int n = 0;
  for (const DrawCall& c : calls)
    if (linee(c) && c.pen == static_cast<platform::Colore>(colore))
      n += c.counts.empty() ? 1 : static_cast<int>(c.counts.size());
  return n;
}

// Turns a point into a pair, which gtest can compare and print on failure.
std::pair<int32_t, int32_t> xy(const platform::Punto& p) { return {p.x, p.y}; }
using coppia = std::pair<int32_t, int32_t>;

// Heading from a to b in radians: 0 along +x, positive to the left. A track turning right of the
// line therefore gives negative values.
double direzione(const record_punto_piano& a, const record_punto_piano& b) {
  return std::atan2(b.y - a.y, b.x - a.x);
}

// Common ground for the junction tests: a straight line along +x with the train and the eye at
// metre 1000, divided into sections of 50 m, so section 22 starts at metre 1100. Each palette
// entry gets a colour of its own, because the tests recognise sleepers, rails and ballast in the
// recorded calls by colour alone.
class Bivi : public VistaTest {
 protected:
  void SetUp() override {
    VistaTest::SetUp();
    linea_dritta(6000, 1000);
    tratte(121);
    stato_corsa.posizione_treno = 1000;
    stato_corsa.posizione_treno_intera = 1000;
    auto& t = vista.tavolozza;
    t[elemento::massicciata].colore = rgb_i(120, 110, 100);
    t[elemento::traversine].colore = rgb_i(90, 60, 40);
    t[elemento::traversine_sfumate].colore = rgb_i(100, 90, 80);
    t[elemento::rotaie].colore = rgb_i(80, 40, 30);
    t[elemento::rotaie_parte_superiore].colore = rgb_i(220, 220, 220);
    t[elemento::rotaie_parte_superiore].colore_galleria = rgb_i(20, 20, 20);
    t[elemento::rotaie_parte_superiore].colore_senza_fari = rgb_i(200, 200, 200);
    t[elemento::linea_aerea].colore = rgb_i(30, 30, 30);
  }

  // Record k filled as the junction object (p1 = parametro x 10 + lato) at `posizione`.
  static record_bivio& bivio(int32_t k, int32_t posizione, int32_t lato, int32_t verso, int32_t tipo,
                             int32_t classe = 0, int32_t parametro = 4) {
    // The reference points into the shared table, so filling the same k again changes what an
    // earlier caller still holds.
    record_bivio& b = vista.bivi[static_cast<size_t>(k)];
    b.posizione = posizione;
    b.lato = lato;
    b.verso = verso;
    b.tipo = tipo;
    b.classe_angolo = classe;
    b.parametro = parametro;
    // Has to come after the fields above: it works out the points of the diverging track and its
    // length from them.
    disegna_bivio_memorizza(k);
    return b;
  }

  // A junction object (kind 95) in a slot of a section.
  static void oggetto_bivio_in(int32_t sezione, int32_t slot, int16_t p1, int16_t p4 = 0) {
    record_oggetto_linea& o =
        stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
    // p4 tells the two uses of the object apart. 0 is the junction itself; 10 + n is a pole marker
    // for the junction n sections back, so 12 in section 24 refers to section 22.
    o.tipo = oggetto_bivio;
    o.p1 = p1;
    o.p2 = 0;
    o.p3 = 1;
    o.p4 = p4;
  }

  static int32_t colore(int e) { return vista.tavolozza[static_cast<size_t>(e)].colore; }
};

// --- the diverging track

TEST_F(Bivi, AnArcOfClassZeroStraightensAfterItsFiftyEighthCurvedStep) {
  const record_bivio& b = bivio(0, 2000, 0, 0, 1);
  const auto& p = b.punti;
  // The first segment keeps the heading of the line and each later one turns by 0.007. Segment 57
  // to 58 thus stands at -0.399, the next reaches -0.406 (58 turns), and that heading holds to the
  // last point.
  EXPECT_NEAR(direzione(p[57], p[58]), -57 * 0.007, 1e-9);
  EXPECT_NEAR(direzione(p[58], p[59]), -0.406, 1e-9);
  EXPECT_NEAR(direzione(p[1399], p[1400]), -0.406, 1e-9);
}

TEST_F(Bivi, AnArcRunningBackStraightensOnlyAfterNineTenthsOfARadian) {
  const record_bivio& b = bivio(0, 2000, 1, 0, 1);
  const auto& p = b.punti;
  // Running back (heading pi), turning clockwise seen from above: 129 steps of 0.007 pass 0.9.
  auto giro = [&](size_t e) { return std::remainder(direzione(p[e - 1], p[e]) - M_PI, 2 * M_PI); };
  // 128 x 0.007 = 0.896 is still below 0.9, so one more turn follows and the heading stays at
  // 0.903. The remainder in `giro` keeps the angle near 0, where atan2 would otherwise jump
  // between pi and -pi.
  EXPECT_NEAR(giro(129), 128 * 0.007, 1e-9);
  EXPECT_NEAR(giro(130), 129 * 0.007, 1e-9);
  EXPECT_NEAR(giro(1400), 129 * 0.007, 1e-9);
}

TEST_F(Bivi, AJunctionFollowingAStraightLineCoincidesWithItForItsWholeLength) {
  const record_bivio& b = bivio(0, 2000, 0, 0, 2);
  EXPECT_EQ(b.lunghezza, 401);
  // Points are one metre apart, so index 1400 of a junction at 2000 that follows the line lies at
  // metre 3400.
  EXPECT_NEAR(b.punti[1400].x, 3400, 1e-6);
  EXPECT_NEAR(b.punti[1400].y, 0, 1e-6);
}

TEST_F(Bivi, WithNoSeparationTheLengthEndsAtTheFirstPointOffTheLine) {
  // Point 1 is still on the line because the first segment does not turn; point 2 is the first one
  // off it, which gives the length 2.
  EXPECT_EQ(bivio(0, 2000, 0, 0, 1, 0, 0).lunghezza, 2);
}

TEST_F(Bivi, TheSideOfTheDivergingTrackFollowsVersoBothWays) {
  struct caso {
    int32_t lato, verso;
    double segno_y;  // right of a train running along +x is -y
  } casi[] = {{0, 0, -1}, {0, 1, +1}, {1, 0, -1}, {1, 1, +1}};
  for (const caso& c : casi) {
    SCOPED_TRACE(c.lato * 10 + c.verso);
    // A junction following the line runs along it when it runs ahead.
    for (int32_t tipo : c.lato == 0 ? std::vector<int32_t>{1} : std::vector<int32_t>{1, 2}) {
      const record_bivio& b = bivio(0, 2000, c.lato, c.verso, tipo);
      // Multiplying by the expected sign turns both sides into one check: 400 m along, the track
      // must be more than 10 m away on the correct side. Type 2 with lato 0 is left out above
      // because it stays on the line, at y = 0.
      EXPECT_GT(b.punti[400].y * c.segno_y, 10) << tipo;
    }
  }
}

TEST_F(Bivi, AJunctionRunningBackNearTheLineStartStopsItsLengthThere) {
  // Straight for 150 m back from 100 m: the search would pass metre 0.
  const record_bivio& b = bivio(0, 100, 1, 0, 2);
  // Points 0 to 100 cover metres 100 down to 0, and the search stops at the next one.
  EXPECT_EQ(b.lunghezza, 101);
}

// --- the records

TEST_F(Bivi, FiveJunctionsAreHeldAndASixthWaitsForARecordToBeFreed) {
  for (int32_t n = 0; n < 6; ++n) oggetto_bivio_in(22 + 2 * n, 3, 40);
  for (int32_t n = 0; n < 6; ++n) {
    int32_t sezione = 22 + 2 * n, slot = 3;
    disegna_bivio(sezione, slot);
  }
  // The sixth object, at metre 1600, finds no free record and must not push out one of the five.
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(vista.bivi[static_cast<size_t>(k)].posizione, 1100 + 100 * k);

  // The train leaves the first junction 400 m behind: the ballast pass frees it, the sixth takes it.
  stato_corsa.posizione_treno = 1501;
  disegna_bivio_m_t_r_massicciata();
  // The junction at 1100 is now 401 m behind. Position 0 marks a record as free.
  EXPECT_EQ(vista.bivi[0].posizione, 0);
  int32_t sezione = 32, slot = 3;
  disegna_bivio(sezione, slot);
  // Section 32 starts at 32 x 50 = 1600. The p1 of 40 splits into parametro 4 and lato 0.
  EXPECT_EQ(vista.bivi[0].posizione, 1600);
  EXPECT_EQ(vista.bivi[0].lato, 0);
  EXPECT_EQ(vista.bivi[0].parametro, 4);
}

TEST_F(Bivi, RecordsBeyondTheReachAheadAreFreed) {
  bivio(2, 2050, 1, 0, 1);
  bivio(3, 2051, 1, 0, 1);
  disegna_bivio_m_t_r_massicciata();
  // With the train at 1000 the reach is 1050 m, bound included: 2050 stays and 2051 goes.
  EXPECT_EQ(vista.bivi[2].posizione, 2050);
  EXPECT_EQ(vista.bivi[3].posizione, 0);
}

TEST_F(Bivi, AJunctionInSectionZeroTakesNoRecord) {
  // Section 0 starts at metre 0, and position 0 means a free record, so a junction there could not
  // be told from an empty one.
  oggetto_bivio_in(0, 0, 40);
  int32_t sezione = 0, slot = 0;
  disegna_bivio(sezione, slot);
  for (const record_bivio& b : vista.bivi) EXPECT_EQ(b.posizione, 0);
}

TEST_F(Bivi, APoleMarkerWhoseJunctionIsNotHeldDrawsNothing) {
  oggetto_bivio_in(24, 0, 40, 12);  // marker of the junction of section 22
  int32_t sezione = 24, slot = 0;
  // A pole type other than 0 is set so that the empty result comes from the junction not being
  // held, and not from a line without overhead wires.
  vista.tipo_palo_disegno = 1;
  const auto calls = registra([&] { disegna_bivio(sezione, slot); });
  EXPECT_TRUE(calls.empty());
  for (const record_bivio& b : vista.bivi) EXPECT_EQ(b.posizione, 0);
}

TEST_F(Bivi, TheSpanOfAJunctionHasStrictBounds) {
  const record_bivio& b = bivio(1, 2000, 0, 0, 1);
  const int32_t L = b.lunghezza;
  // Keeps the table below meaningful: with a shorter span, 2003 and the last metre could coincide
  // or fall outside.
  ASSERT_GT(L, 5);
  struct caso {
    int32_t y;
    bool dentro;
  } casi[] = {{2002, false}, {2003, true}, {2000 + L - 1, true}, {2000 + L, false}};
  for (const caso& c : casi) {
    int32_t y = c.y, k = 1;
    EXPECT_EQ(bivio_no_palone(y, k), c.dentro) << c.y;
    EXPECT_EQ(bivio_no_paloneb(c.y), c.dentro) << c.y;
  }
  // While this flag is set, metre 2003, inside the span a moment ago, counts as outside for the
  // test that takes no record number.
  vista.palone_bivio_in_corso = 1;
  EXPECT_FALSE(bivio_no_paloneb(2003));
  vista.palone_bivio_in_corso = 0;
  // Running back: the span lies before the junction.
  const record_bivio& r = bivio(2, 3000, 1, 0, 1);
  // The bounds are mirrored: 2 m from the junction is still outside, and the last metre inside is
  // one short of the full length.
  int32_t y = 3000 - r.lunghezza + 1, k = 2;
  EXPECT_TRUE(bivio_no_palone(y, k));
  y = 3000 - 2;
  EXPECT_FALSE(bivio_no_palone(y, k));
}

TEST_F(Bivi, TheScreenGuardLetsItsBoundsThrough) {
  struct caso {
    double x;
    int32_t esito;
  } casi[] = {{3000, 0}, {-2000, 0}, {3000.5, 1}, {-2000.5, 1}, {0, 0}};
  for (const caso& c : casi) {
    // The value goes in first as the first argument and then as the last, so a check that skips
    // either end of the list fails. 3000 passes and 3000.5 does not.
    EXPECT_EQ(controllo_limiti(c.x, 0, 0, 0, 0, 0), c.esito) << c.x;
    EXPECT_EQ(controllo_limiti(0, 0, 0, 0, 0, c.x), c.esito) << c.x;
  }
}

// --- the track bed

TEST_F(Bivi, AJunctionRunningAheadIsDrawnOnlyOnceLessThan900MetresAhead) {
  struct caso {
    int32_t posizione, lato;
    bool disegnato;
  } casi[] = {{1950, 0, false}, {1899, 0, true}, {2040, 1, true}};
  for (const caso& c : casi) {
    SCOPED_TRACE(c.posizione);
    vista.bivi = {};
    bivio(0, c.posizione, c.lato, 0, 1);
    const auto calls = registra(disegna_bivio_m_t_r_massicciata);
    // All three junctions lie within the reach of 1050 m, so they keep their records even when
    // nothing is drawn. The limit of 900 m affects drawing only, and only for lato 0: the one at
    // 2040 is 1040 m ahead and still drawn.
    EXPECT_EQ(vista.bivi[0].posizione, c.posizione) << "held";
    EXPECT_EQ(poligoni(calls, colore(elemento::massicciata)), c.disegnato ? 1 : 0);
  }
}

TEST_F(Bivi, TheWalkEndsAtTheFirstRowOutOfViewAfterOneInView) {
  // A diverging track that runs along the line, swings far out to the right and comes back.
  record_bivio& b = bivio(0, 1100, 0, 0, 2);
  // Overwrites the points that bivio() has just computed, so it must follow that call. Rows are
  // walked from far to near: they meet the track in view from point 500 on, then out of view at
  // 499, and the part below 300 is never reached although it is in view.
  for (size_t e = 0; e <= 1400; ++e)
    b.punti[e] = {1100.0 + static_cast<double>(e), (e >= 300 && e < 500) ? -3000.0 : 0.0};
  int32_t righe_lontane = 0;  // rows on the returned part, met first
  for (int r = 0; r < numero_righe_profondita; ++r) {
    const int32_t metro = platform::round_i32(vista.righe_profondita[static_cast<size_t>(r)] / 10.0 + 1000);
    righe_lontane += metro - 1100 >= 500;
  }
  ASSERT_GT(righe_lontane, 0);
  const auto calls = registra(disegna_bivio_m_t_r_massicciata);
  // Each row adds a left and a right edge point to the bed's outline, hence two points for every
  // far row and none for the nearer ones.
  EXPECT_EQ(punti_poligono(calls, colore(elemento::massicciata)), static_cast<size_t>(2 * righe_lontane));
}

TEST_F(Bivi, TheBendTermVanishesFor20MetresOrLessAhead) {
  struct caso {
    int32_t posizione, verso;
    double curvatura;
  } casi[] = {{1100, 0, 120}, {1100, 1, -120}, {1021, 0, 41}, {1020, 0, 0}};
  for (const caso& c : casi) {
    vista.bivi = {};
    // Cleared for each case, so that a term left by the case before cannot pass for a new one.
    vista.curvatura_bivi = {};
    bivio(0, c.posizione, 1, c.verso, 1);
    disegna_bivio_m_t_r_massicciata();
    // The term is the distance ahead plus 20, with its sign from verso: 100 m gives 120 or -120,
    // and 21 m gives 41. At 20 m it drops straight to 0.
    EXPECT_DOUBLE_EQ(vista.curvatura_bivi[0], c.curvatura) << c.posizione;
  }
}

TEST_F(Bivi, SingleTrackDrawsTheFirstTrackOnlyAndDoubleTrackBoth) {
  bivio(0, 1030, 0, 0, 1);
  for (int32_t binari : {1, 2}) {
    // Each track gives one sleeper band, two rail polygons and two rail top lines, so one track
    // expects 1, 2 and 2 and two tracks expect 2, 4 and 4.
    vista.numero_binari_disegno = binari;
    const auto traversine = registra(disegna_bivio_m_t_r_traversine);
    EXPECT_EQ(poligoni(traversine, colore(elemento::traversine_sfumate)), binari);
    const auto rotaie = registra(disegna_bivio_m_t_r_rotaie);
    EXPECT_EQ(poligoni(rotaie, colore(elemento::rotaie)), 2 * binari);
    EXPECT_EQ(linee_colore(rotaie, colore(elemento::rotaie_parte_superiore)), 2 * binari);
  }
}

TEST_F(Bivi, InATunnelOnlyTheRailTopsAreDrawnInTheirTunnelColour) {
  bivio(0, 1030, 0, 0, 1);
  const auto calls = registra(disegna_bivio_galleria_rotaie);
  // Two rails on each of two tracks.
  EXPECT_EQ(linee_colore(calls, rgb_i(20, 20, 20)), 4);
  for (const DrawCall& c : calls) EXPECT_FALSE(poligono(c));
}

TEST_F(Bivi, NearSleepersLieOnlyWhereTheDivergingTrackHasLeft) {
  // Passes U + 23 down to U + 11 are drawn, four sleepers each (two rows, two tracks).
  // The far bands take the junction's part of depth rows 0 to 43 (22 m and beyond).
  struct caso {
    int32_t posizione, lato, passi, bande;
  } casi[] = {{1015, 0, 8, 2}, {1015, 1, 5, 0}, {1030, 0, 0, 2}, {1030, 1, 13, 2}};
  stato_linea.dettaglio_vicino = 1;
  for (const caso& c : casi) {
    SCOPED_TRACE(c.posizione * 10 + c.lato);
    vista.bivi = {};
    bivio(0, c.posizione, c.lato, 0, 1);
    const auto calls = registra(disegna_bivio_m_t_r_traversine);
    // The 13 passes are shared out at the junction: at metre 1015, lato 0 gets the 8 beyond it (32
    // lines) and lato 1 the 5 on the near side (20 lines). At 1030 the whole near stretch lies
    // before the junction, so lato 0 gets none and lato 1 all 13.
    EXPECT_EQ(linee_colore(calls, colore(elemento::traversine)), 4 * c.passi);
    EXPECT_EQ(poligoni(calls, colore(elemento::traversine_sfumate)), c.bande);
  }
}

// --- poles

TEST_F(Bivi, TheDivergingPolesStandFromTheLengthTo650MetresBeyond) {
  stato_corsa.posizione_treno = 1900;
  stato_corsa.posizione_treno_intera = 1900;
  linea_dritta(6000, 1900);
  const record_bivio& b = bivio(0, 2000, 0, 0, 1);
  struct caso {
    int32_t posizione;
    bool disegnato;
  } casi[] = {{2000 + b.lunghezza - 1, false}, {2000 + b.lunghezza, true}, {2650, true}, {2651, false}};
  // The wide pole serves the span up to length - 1 and the separate poles start at the length
  // itself, so the two ranges meet without a gap or an overlap. Changing one bound means changing
  // the other.
  for (const caso& c : casi) {
    vista.posizione_disegno = c.posizione;
    vista.tipo_palo_disegno = 2;
    vista.distanza_oggetto = c.posizione - 1900;
    const auto calls = registra(disegna_bivio_paloni);
    EXPECT_EQ(!calls.empty(), c.disegnato) << c.posizione;
    EXPECT_EQ(vista.tipo_palo_disegno, 2) << "restored";
    EXPECT_EQ(vista.palone_bivio_in_corso, 0);
  }
}

TEST_F(Bivi, PolesOfAJunctionAlreadyPassedStartAtTheTrain) {
  const record_bivio& b = bivio(0, 800, 0, 0, 2);  // follows the line: length 401
  ASSERT_EQ(b.lunghezza, 401);
  stato_corsa.posizione_treno = 1249.6;
  linea_dritta(6000, 1150);  // the eye well behind, so the visibility test does not decide
  for (int32_t p : {1249, 1250}) {
    // Both poles lie beyond the junction's length, which ends at 1201, and within its 650 m. Only
    // the train at 1249.6 separates them.
    vista.posizione_disegno = p;
    vista.tipo_palo_disegno = 1;
    EXPECT_EQ(!registra(disegna_bivio_paloni).empty(), p == 1250) << p;
  }
}

TEST_F(Bivi, TheWidePoleKeepsClearOfTheTrainAndOfTunnels) {
  const record_bivio& b = bivio(0, 1100, 0, 0, 2);
  ASSERT_GT(b.lunghezza, 100);
  struct caso {
    double treno;
    bool galleria;
    bool disegnato;
  } casi[] = {{1145.5, false, false}, {1144, false, true}, {1100, true, false}};
  for (const caso& c : casi) {
    // Section 23 starts at metre 1150, where the pole stands. In the other two cases the train
    // decides: 4.5 m before the pole nothing is drawn, 6 m before it the pole appears.
    stato_linea.tratte[23].galleria = c.galleria ? 1 : 0;
    stato_corsa.posizione_treno = c.treno;
    linea_dritta(6000, c.treno);
    vista.tipo_palo_disegno = 1;
    int32_t it = 1150, ib = 50, k = 0;
    vista.posizione_disegno = it;
    EXPECT_EQ(!registra([&] { disegna_bivio_palone_largo(it, ib, k); }).empty(), c.disegnato)
        << c.treno;
  }
}

TEST_F(Bivi, TheFirstWidePoleOfARunHangsTheWireWithoutStagger) {
  bivio(0, 1100, 0, 0, 2);
  vista.tipo_palo_disegno = 1;
  int32_t it = 1150, ib = 50, k = 0;
  vista.posizione_disegno = it;
  proietta_riquadro(it, 1.5, 8.0, -1);
  // The expected columns come from a projection of the pole's own metre, read before the drawing
  // call can change the shared values. The scale is in pixels per metre.
  const double sx = vista.proiezione_scala_x;
  const double x = vista.proiezione_x1 - 6 * sx;
  disegna_bivio_palone_largo(it, ib, k);
  EXPECT_EQ(vista.punti_palo[1].x, platform::round_i32(x + 4.52 * sx));
  // Straight diverging track: the next one hangs it at -0.2 m.
  disegna_bivio_palone_largo(it, ib, k);
  // The same arguments give another result because the first call leaves its mark in shared state:
  // 4.52 - 0.2 = 4.32. A run of poles therefore has to be drawn in order.
  EXPECT_EQ(vista.punti_palo[1].x, platform::round_i32(x + 4.32 * sx));
}

TEST_F(Bivi, AMarkerInsideTheSpanDrawsTheWidePole) {
  oggetto_bivio_in(22, 0, 40);
  stato_linea.tratte[22].oggetti[0].p3 = 2;  // follows the straight line: span to 1500
  oggetto_bivio_in(23, 1, 40, 11);          // marker of section 22
  stato_linea.tratte[23].oggetti[1].p3 = 2;
  vista.tipo_palo_disegno = 1;
  int32_t sezione = 22, slot = 0;
  // This call comes first because it puts the junction into a record; without it the marker below
  // would find no junction and draw nothing.
  EXPECT_TRUE(registra([&] { disegna_bivio(sezione, slot); }).empty()) << "the junction itself";
  sezione = 23, slot = 1;
  vista.posizione_disegno = 1150;
  // The marker stands at 1150, 50 m into a span that starts at 1100, so the wide pole is due
  // there.
  EXPECT_FALSE(registra([&] { disegna_bivio(sezione, slot); }).empty());
}

// --- rails under an overpass

TEST_F(Bivi, UnderOverpassesTheDeepestSetsTheRailTopColour) {
  const elemento_tavolozza& t = vista.tavolozza[elemento::rotaie_parte_superiore];
  struct caso {
    std::vector<std::pair<int32_t, int32_t>> cavalcavia;
    double treno;
    int32_t stazione;
    double rapporto;  // < 0: nothing drawn
    int linee;
  } casi[] = {
      {{{1045, 1060}}, 1000.3, 0, -1, 0},                // at the entrance: depth 0
      {{{1000, 1100}, {1030, 1200}}, 1000, 0, 45.0 / 80, 4},
      {{{1030, 1200}, {1000, 1100}}, 1000, 1, 45.0 / 80, 8},
      {{{900, 2000}}, 1000, 0, 1, 4},                    // deeper than 80 m
  };
  for (const caso& c : casi) {
    // Both tables are emptied, since an overpass left from the case before could be the deepest
    // one.
    stato_paesaggio.cavalcavia_posizioni = {};
    stato_paesaggio.cavalcavia_fini = {};
    for (size_t i = 0; i < c.cavalcavia.size(); ++i) {
      stato_paesaggio.cavalcavia_posizioni[i] = c.cavalcavia[i].first;
      stato_paesaggio.cavalcavia_fini[i] = c.cavalcavia[i].second;
    }
    stato_corsa.posizione_treno = c.treno;
    stato_corsa.stazione_corrente = c.stazione;
    const auto calls = registra(cavalcavia_ridisegna_rotaie_sopra);
    if (c.rapporto < 0) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    // Depth is measured 45 m ahead of the train. From 1000 that is metre 1045: 45 m into the
    // overpass starting at 1000 but 15 m into the one at 1030, so 45 / 80 counts in either order
    // of the table. Starting at 900 gives 145 m, which is held at 1. With a current station 8
    // lines are expected instead of 4.
    EXPECT_EQ(linee_colore(calls, miscela_colori(t.colore, t.colore_galleria, c.rapporto)), c.linee);
  }
}

TEST_F(Bivi, TheOverpassOutlineTestComparesEveryCoordinate) {
  for (size_t i = 0; i < 4; ++i) {
    vista.punti_linee[i] = {static_cast<int32_t>(10 * i), static_cast<int32_t>(20 * i)};
    stato_paesaggio.sezione_cavalcavia[i] = vista.punti_linee[i];
  }
  EXPECT_TRUE(cavalcavia_test_sezione());
  // Only the last coordinate of the last point differs, and by one pixel, so a comparison that
  // stops early would miss it.
  stato_paesaggio.sezione_cavalcavia[3].y += 1;
  EXPECT_FALSE(cavalcavia_test_sezione());
}

// --- wires of station tracks 5 to 7

class Fili567 : public Bivi {
 protected:
  void SetUp() override {
    Bivi::SetUp();
    // Points 8, 10 and 12 are where the three wires ended at the previous pole. Their new ends are
    // the two fili567 points below and point 13; each call joins old to new and then stores the
    // new ends as the old ones.
    auto& p = vista.punti_palo;
    p[8] = {100, 100};
    p[10] = {120, 110};
    p[12] = {140, 120};
    p[13] = {160, 130};
    vista.tipo_palo_disegno = 1;
    vista.palo_da_inizio_stazione = 300;
    vista.palo_a_fine_stazione = 300;
    vista.distanza_palo = 200;
    stato_oggetti_stazione.fili567_x1 = 200;
    stato_oggetti_stazione.fili567_y1 = 150;
    stato_oggetti_stazione.fili567_x2 = 220;
    stato_oggetti_stazione.fili567_y2 = 160;
  }
  static int segmenti(const std::vector<DrawCall>& calls) {
    int n = 0;
    for (const DrawCall& c : calls) n += linee(c) ? (c.counts.empty() ? 1 : static_cast<int>(c.counts.size())) : 0;
    return n;
  }
};

TEST_F(Fili567, TheThirdWireIsCutBackToColumn1500) {
  vista.punti_palo[12] = {1000, 100};
  vista.punti_palo[13] = {2000, 200};
  const auto calls = registra(fili567);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(xy(calls[0].points[4]), coppia(1000, 100));
  // The wire falls 100 over 1000 columns, so halfway, at column 1500, it is at 150. Points 4 and 5
  // of the call are the third wire, after two points for each of the others.
  EXPECT_EQ(xy(calls[0].points[5]), coppia(1500, 150));
  EXPECT_EQ(xy(vista.punti_palo[12]), coppia(1500, 150)) << "the next span starts there";
}

TEST_F(Fili567, ThirdWirePointsAboveEachOtherAreNotCut) {
  // Both ends lie beyond column 1500, but with equal x there is no slope to cut along, and
  // dividing by the difference would be a division by zero.
  vista.punti_palo[12] = {2000, 100};
  vista.punti_palo[13] = {2000, 300};
  const auto calls = registra(fili567);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(xy(calls[0].points[5]), coppia(2000, 300));
}

TEST_F(Fili567, StubsTowardTheViewerHangOnlyFromTheLastPolesAhead) {
  // Spans and stubs add up. 100 m past the start there are three spans, plus two stubs from 42 to
  // 55 m away; 100 m before the end two spans, plus one stub from 40 to 55; 50 m before the end
  // one span, plus two stubs from 24 to 55.
  struct caso {
    int32_t da_inizio, a_fine, distanza, segmenti;
  } casi[] = {
      {100, 400, 41, 3}, {100, 400, 42, 5}, {100, 400, 55, 5}, {100, 400, 56, 3},
      {400, 100, 39, 2}, {400, 100, 40, 3}, {400, 100, 55, 3}, {400, 100, 56, 2},
      {400, 50, 23, 1},  {400, 50, 24, 3},  {400, 50, 55, 3},  {400, 50, 56, 1},
      {50, 400, 45, 2},  {0, 400, 45, 1},   {400, 0, 45, 0},
  };
  for (const caso& c : casi) {
    // Run again for each case because fili567 moves the previous points, and the next case would
    // start from the moved ones.
    SetUp();
    vista.palo_da_inizio_stazione = c.da_inizio;
    vista.palo_a_fine_stazione = c.a_fine;
    vista.distanza_palo = c.distanza;
    EXPECT_EQ(segmenti(registra(fili567)), c.segmenti)
        << c.da_inizio << " " << c.a_fine << " " << c.distanza;
  }
}

TEST_F(Fili567, PastATerminusEndThePole100MetresBeforeTheEndDrawsNoSpans) {
  // Without this flag a pole 100 m before the end still gets two spans, as the table above shows.
  stato_stazioni_vista.oltre_fine_stazione_testa = 1;
  vista.palo_da_inizio_stazione = 400;
  vista.palo_a_fine_stazione = 100;
  EXPECT_TRUE(registra(fili567).empty());
}

TEST_F(Fili567, WithoutOverheadLineThePreviousPointsStay) {
  vista.tipo_palo_disegno = 0;
  const auto prima = vista.punti_palo;
  EXPECT_TRUE(registra(fili567).empty());
  for (size_t i : {8u, 10u, 12u}) EXPECT_EQ(xy(vista.punti_palo[i]), xy(prima[i])) << i;
}

TEST_F(Fili567, TheFirstPoleOfAWalkOnlyBecomesThePreviousOne) {
  // An x of 10000 on the first wire marks that there is no previous pole. It holds back all three
  // wires, yet the new ends are still stored for the next pole.
  vista.punti_palo[8].x = 10000;
  EXPECT_TRUE(registra(fili567).empty());
  EXPECT_EQ(xy(vista.punti_palo[8]), coppia(200, 150));
  EXPECT_EQ(xy(vista.punti_palo[10]), coppia(220, 160));
  EXPECT_EQ(xy(vista.punti_palo[12]), coppia(160, 130));
}

}  // namespace
