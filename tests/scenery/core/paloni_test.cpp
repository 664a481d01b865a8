// The overhead line of the plain line: pole types, the pole pass, the type-1 parts, the spans with
// their neutral sections, the wires and poles at a track-count change and the portal, checked
// through the view picture's recording mode.
#include "scenery/core/paloni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "base/stato_corsa.h"
#include "base/form1_controlli.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"

#include "scenery/core/stato_scenario_vista.h"
#include "vista_fixture.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "support/disegni_vista.h"

namespace {

using halvico_test::registra;
using platform::DrawCall;

// Shared ground for the pole tests: a straight line of 12000 m in 240 sections of 50 m, with the
// train at metre 1000. The helpers fill the line's tables directly, so a test has to place its
// change points and objects before it runs the pass.
class Paloni : public VistaTest {
 protected:
  void SetUp() override {
    VistaTest::SetUp();
    linea_dritta(12000, 1000);
    tratte(240);
    stato_corsa.posizione_treno = 1000;
    stato_corsa.posizione_treno_intera = 1000;
  }
  void TearDown() override {
    // Ends a recording that is still open before the base fixture is torn down, so that recording
    // mode does not outlast the test.
    if (vista_immagine().recording()) vista_immagine().stop_recording();
    VistaTest::TearDown();
  }
  // Writes a pole-type change point into the first free slot. Position 0 marks a slot as free, so
  // a change point cannot be placed at metre 0, and a full table leaves the call without effect.
  // Entries stay in call order, so the tests add them by rising position.
  static void tipo(int32_t posizione, int32_t t) {
    for (size_t i = 0; i < stato_linea.paloni_posizioni.size(); ++i) {
      if (stato_linea.paloni_posizioni[i] == 0) {
        stato_linea.paloni_posizioni[i] = posizione;
        stato_linea.paloni_tipi[i] = t;
        return;
      }
    }
  }
  // Puts the object into the first slot of the section whose tipo is 0; when all slots are taken
  // the object is dropped silently.
  static void oggetto(int32_t sezione, record_oggetto_linea o) {
    auto& slot = stato_linea.tratte[static_cast<size_t>(sezione)].oggetti;
    for (auto& s : slot) {
      if (s.tipo == 0) {
        s = o;
        return;
      }
    }
  }
  // A pole position as the pass leaves it before the span is drawn.
  static void posizione(int32_t P, int32_t t) {
    vista.posizione_disegno = P;
    vista.tipo_palo_disegno = t;
    // Both distances are taken from the train's position at this moment, one from the whole metre
    // and one from the exact value, so this must be called again after each move of the train.
    vista.distanza_palo = P - stato_corsa.posizione_treno_intera;
    vista.distanza_oggetto = P - stato_corsa.posizione_treno;
  }
};

// --- pole types

TEST_F(Paloni, PoleTypeLooksUpChangePointsBelowFiftyAtFifty) {
  EXPECT_EQ(tipo_paloni(1000), 0);  // no change point: no value
  tipo(50, 1);
  tipo(1000, 2);
  tipo(2000, 0);
  // Metres before the first change point take that point's type: -30 and 10 both give the 1
  // entered at metre 50.
  EXPECT_EQ(tipo_paloni(-30), 1);
  EXPECT_EQ(tipo_paloni(10), 1);
  // A change applies from its own metre on: 999 still has type 1, 1000 already has type 2.
  EXPECT_EQ(tipo_paloni(999), 1);
  EXPECT_EQ(tipo_paloni(1000), 2);
  EXPECT_EQ(tipo_paloni(1999), 2);
  EXPECT_EQ(tipo_paloni(2000), 0);
  EXPECT_EQ(tipo_paloni(5000), 0);
}

TEST_F(Paloni, PortalBecomesTypeOneOnSingleTrackAndNearAStation) {
  tipo(50, 2);
  // The table holds type 2 throughout; only the number of tracks the poles span decides whether
  // the portal is kept or replaced by type 1.
  vista.binari_paloni_disegno = 1;
  EXPECT_EQ(tipo_paloni(500), 1);
  vista.binari_paloni_disegno = 2;
  EXPECT_EQ(tipo_paloni(500), 2);

  auto& st = stato_linea.scenario.stazioni[1];
  st.inizio = 1000;
  st.fine = 1500;
  stato_corsa.stazione_corrente = 1;
  struct Caso {
    uint8_t tipo;
    int32_t disegno;
    int32_t atteso;
  };
  // The station runs from 1000 to 1500 and the replacement reaches less than 40 m beyond either
  // end: 961 and 1539 give type 1, 960 and 1540 keep the portal. The place compared is
  // posizione_disegno, not the argument, which stays 500. Station types 22, 28, 61 and 62 keep the
  // portal even at 1200, in the middle of the station.
  for (const Caso& c :
       {Caso{7, 961, 1}, Caso{7, 960, 2}, Caso{7, 1539, 1}, Caso{7, 1540, 2}, Caso{22, 1200, 2},
        Caso{28, 1200, 2}, Caso{61, 1200, 2}, Caso{62, 1200, 2}, Caso{29, 1200, 1}}) {
    st.tipo = c.tipo;
    vista.posizione_disegno = c.disegno;
    EXPECT_EQ(tipo_paloni(500), c.atteso) << int(c.tipo) << " at " << c.disegno;
  }
}

TEST_F(Paloni, StationPolesStandFrom175BeforeTo75Beyond) {
  struct Caso {
    int32_t da_inizio, a_fine, esterni, interni;
  };
  // Negative distances lie outside the station. The outer poles still stand at -175 before the
  // start and -75 past the end, and are gone one metre further out. The inner ones stand at -125
  // and -25 but not at -175 or -75, so their reach is shorter at both ends.
  for (const Caso& c : {Caso{-175, 300, 1, 0}, Caso{-176, 300, 0, 0}, Caso{-125, 300, 1, 1},
                        Caso{100, -75, 1, 0}, Caso{100, -76, 0, 0}, Caso{100, -25, 1, 1}}) {
    vista.palo_da_inizio_stazione = c.da_inizio;
    vista.palo_a_fine_stazione = c.a_fine;
    binari_paloni_in_stazione_calcola();
    EXPECT_EQ(vista.paloni_binari_stazione, c.esterni);
    EXPECT_EQ(vista.paloni_binari_stazione_interni, c.interni);
  }
}

// --- the pass

TEST_F(Paloni, StaggerAlternatesOnStraightTrack) {
  tipo(50, 1);
  treno(1000);  // the nearest pole drawn is 1050
  disegna_paloni_oggetti();
  // After the pass poligolazione1 holds the value of the last pole handled, which is the nearest.
  // The sign follows the pole's number along the line: 1050 / 50 = 21 is odd and gives -0.2, 1000
  // / 50 = 20 is even and gives 0.2.
  EXPECT_DOUBLE_EQ(vista.poligolazione1, -0.2);
  treno(950);  // the nearest pole drawn is 1000
  disegna_paloni_oggetti();
  EXPECT_DOUBLE_EQ(vista.poligolazione1, 0.2);
  // The left mast's wire point sits 4.52 m + stagger right of its mast's left edge.
  const double sx = 480.0 / 50;  // 1 m at 50 m
  // With the pole 50 m ahead, (4.52 + 0.2) * 9.6 is about 45.3 pixels. The tolerance of 1.5 covers
  // the rounding of both pixel positions.
  EXPECT_NEAR(vista.punti_palo[0].x - vista.ultimo_palo.x2, (4.52 + 0.2) * sx, 1.5);
}

TEST_F(Paloni, LastSpanMissingWhenWholeMetreModuloFiftyIs44) {
  tipo(50, 1);
  auto spans = [](double U) {
    treno(U);
    int n = 0;
    // A plain span is recognised as one polyline call holding two pieces of two points, one
    // straight wire for each of the two tracks.
    for (const DrawCall& c : registra([] { disegna_paloni_oggetti(); }))
      n += c.primitive == platform::Primitive::Polyline && c.counts == std::vector<int32_t>{2, 2};
    return n;
  };
  EXPECT_EQ(spans(1043), 10);  // nine spans between poles within 500 m, and the last one
  // Poles 1050 to 1500 are the same ten as for 1043, so their nine spans remain; 1044 % 50 = 44
  // takes away just the span next to the train.
  EXPECT_EQ(spans(1044), 9);
}

TEST_F(Paloni, NoOverheadLineDrawsNoPoleNorWire) {
  // Type 0 applies to the whole line here, so an empty recording shows that the pass draws neither
  // masts nor wires and nothing else of its own.
  tipo(50, 0);
  treno(1000);
  const auto calls = registra([] { disegna_paloni_oggetti(); });
  EXPECT_TRUE(calls.empty());
}

TEST_F(Paloni, TunnelSectionSetsWirePointsButDrawsNoMast) {
  tipo(50, 1);
  galleria(20, 30);  // 1000 to 1550 m
  treno(1000);
  const auto calls = registra([] { disegna_paloni_oggetti(); });
  // No mast: the only rectangle is the floor of the bore, across the view.
  int rettangoli = 0;
  for (const DrawCall& c : calls)
    rettangoli += c.primitive == platform::Primitive::Rectangle && c.points[1].x - c.points[0].x < 300;
  EXPECT_EQ(rettangoli, 0);
  // The spans still need their ends inside a tunnel, so the pass has to store the wire point, and
  // with it the pole's edges (x2 left, x right), even though no mast is drawn.
  EXPECT_NE(vista.punti_palo[0].x, 10000);
  EXPECT_GT(vista.ultimo_palo.x, vista.ultimo_palo.x2);
}

// --- type-1 parts

TEST_F(Paloni, MastSections) {
  struct Caso {
    int32_t w1, w2, w3, dx2, dx3;
  };
  // Each case gives the full width and the narrower second and third sections with their offsets
  // from the left edge. They stay centred to within a pixel: 14 gives 10 at +2 and 6 at +4,
  // leaving 2 and 4 pixels free on the right as well. At width 3 and below the offsets are 0, and
  // at width 0 the sections vanish.
  for (const Caso& c :
       {Caso{14, 10, 6, 2, 4}, Caso{20, 16, 12, 2, 4}, Caso{13, 9, 6, 2, 4}, Caso{11, 8, 4, 2, 4},
        Caso{10, 7, 4, 2, 3}, Caso{9, 7, 4, 1, 2}, Caso{7, 5, 3, 1, 2}, Caso{5, 3, 2, 1, 1},
        Caso{4, 2, 2, 1, 1}, Caso{3, 2, 2, 0, 0}, Caso{2, 2, 2, 0, 0}, Caso{0, 0, 0, 0, 0}}) {
    // The outputs start at -1, a value that no case expects, so a result left unwritten is
    // noticed, even for width 0.
    int32_t x2 = -1, x3 = -1, w2 = -1, w3 = -1;
    tre_sezioni_palo(100, x2, x3, c.w1, w2, w3);
    EXPECT_EQ(w2, c.w2) << c.w1;
    EXPECT_EQ(w3, c.w3) << c.w1;
    EXPECT_EQ(x2, 100 + c.dx2) << c.w1;
    EXPECT_EQ(x3, 100 + c.dx3) << c.w1;
  }
}

TEST_F(Paloni, HighInsulatorByScale) {
  posizione(1050, 1);
  // The last argument is the scale in pixels per metre, and it selects the form: nothing at 6.49,
  // a single block at 17.9, separate discs from 18. The pole must be of type 1 for any of this to
  // be drawn.
  EXPECT_TRUE(registra([] { palone1_isolatore_alto(100, 100, 6.49); }).empty());
  auto blocco = registra([] { palone1_isolatore_alto(100, 100, 17.9); });
  ASSERT_EQ(blocco.size(), 2u);
  EXPECT_EQ(blocco[1].primitive, platform::Primitive::Rectangle);
  auto dischi = registra([] { palone1_isolatore_alto(100, 100, 18); });
  ASSERT_EQ(dischi.size(), 2u);
  EXPECT_EQ(dischi[1].counts.size(), 6u);  // a wide and a core line per disc
  auto grandi = registra([] { palone1_isolatore_alto(100, 100, 23); });
  // At 23 px/m the same call carries nine pieces instead of six, so the discs no longer consist of
  // just two lines each.
  EXPECT_EQ(grandi[1].counts.size(), 9u);
  // Never left of or above pixel 2.
  auto bordo = registra([] { palone1_isolatore_alto(-50, -10, 10); });
  for (const DrawCall& c : bordo) {
    EXPECT_EQ(c.points[0].x, 2);
    EXPECT_EQ(c.points[0].y, 2);
  }
}

TEST_F(Paloni, TypeOnePartsDrawOnlyAtTypeOnePositions) {
  for (int32_t t : {0, 2}) {
    posizione(1020, t);
    // One recording covers all seven parts, so an empty result means that none of them drew. The
    // coordinates need not describe a real mast.
    EXPECT_TRUE(registra([] {
                  palone1_barra_verticale(100, 50, 14, 80);
                  palone1_barra_orizzontale(100, 50, 60, 8);
                  palone1_linea_inclinata(100, 50, 40, 10);
                  palone1_isolatore_alto(100, 100, 20);
                  palone1_poligolazione(100, 100, 20, 1);
                  palone1_palone_lontano(1, 2, 3, 4, 5, 6, 7, 8);
                  palone1_palone_lontanob(1, 2, 3, 4, 5, 6, 7, 8);
                }).empty());
  }
  posizione(1020, 1);
  const auto barra = registra([] { palone1_barra_verticale(100, 50, 14, 80); });
  ASSERT_EQ(barra.size(), 3u);  // three nested rectangles above 9 pixels
  // The second and third rectangles start 3 and 6 pixels further right than the given x and come
  // later in the recording, so they lie over the first one.
  EXPECT_EQ(barra[1].points[0].x, 103);
  EXPECT_EQ(barra[2].points[0].x, 106);
}

TEST_F(Paloni, UnderAnOverpassOnlyTheArmIsDrawnInTheOverpassColour) {
  posizione(1020, 1);
  stato_paesaggio.cavalcavia_in_corso = 1;
  // The pole at 1020 stands exactly on the start of the overpass, which counts as under it.
  stato_paesaggio.cavalcavia_inizio = 1020;
  stato_paesaggio.cavalcavia_fine = 1060;
  EXPECT_TRUE(registra([] {
                palone1_barra_verticale(100, 50, 14, 80);
                palone1_isolatore_alto(100, 100, 20);
                palone1_linea_inclinata(100, 50, 40, 10);
              }).empty());
  const auto braccio = registra([] { palone1_poligolazione(100, 100, 20, 1); });
  ASSERT_EQ(braccio.size(), 4u);  // arm, tie, insulator, bracket
  EXPECT_EQ(braccio[3].primitive, platform::Primitive::Rectangle);
  // The expected colour is the overpass arm colour faded for 20 m, the distance from the train at
  // 1000 to the pole at 1020. All four pieces of the arm share it, insulator and bracket included.
  const auto atteso = static_cast<platform::Colore>(
      sfuma_colore_distanza(vista.tavolozza[elemento::cavalcavia_poligonazione].colore, 20, 1, 3));
  for (const DrawCall& c : braccio) EXPECT_EQ(c.pen, atteso);
  EXPECT_EQ(braccio[0].points.size(), 6u);  // two copies above 8 and 15 px/m
}

TEST_F(Paloni, PortalsAreDrawnOutsideJunctionSpans) {
  tipo(50, 2);
  treno(1000);
  const auto calls = registra([] { disegna_paloni_oggetti(); });
  // A near portal is recognised by its 13-point outline. The exact number is left open because
  // distant portals use a plain 4-point outline and near ones repeat theirs for thickness.
  const auto portali = std::count_if(calls.begin(), calls.end(),
                                     [](const DrawCall& d) { return d.points.size() == 13; });
  EXPECT_GT(portali, 0);
}

// --- spans and neutral sections

class TrattoNeutro : public Paloni {
 protected:
  void SetUp() override {
    Paloni::SetUp();
    punti();
  }
  // Points 0 and 1 are the two ends of one track's wire, points 2 and 3 those of the other. They
  // are set by hand because these tests draw a single span without running the pole pass.
  static void punti() {
    vista.punti_palo[0] = {280, 200};
    vista.punti_palo[1] = {250, 250};
    vista.punti_palo[2] = {320, 200};
    vista.punti_palo[3] = {350, 250};
  }
  // The object goes into section 20, so p1 and p2 count from metre 1000: 10 and 40 put the
  // insulators at 1010 and 1040. In these tests p3 = 2 leaves the span without wire, and the
  // decimal digits of p4 choose the tracks that get insulators, units for the first and tens for
  // the second.
  static void neutro(int32_t p1, int32_t p2, int32_t p3, int32_t p4, uint8_t p5) {
    record_oggetto_linea o{};
    o.tipo = oggetto_tratto_neutro;
    o.p1 = static_cast<int16_t>(p1);
    o.p2 = static_cast<int16_t>(p2);
    o.p3 = static_cast<int16_t>(p3);
    o.p4 = static_cast<int16_t>(p4);
    o.p5 = p5;
    oggetto(20, o);
  }
  // Insulators are told apart by the number of pieces in one call: three or more, which a wire
  // does not have.
  static int isolatori(const std::vector<DrawCall>& c) {
    return static_cast<int>(
        std::count_if(c.begin(), c.end(), [](const DrawCall& d) { return d.counts.size() >= 3; }));
  }
  // A span drawn here gives one single-piece polyline per wire, unlike the plain span of the pass,
  // which puts both wires into one call.
  static int fili(const std::vector<DrawCall>& c) {
    return static_cast<int>(std::count_if(c.begin(), c.end(), [](const DrawCall& d) {
      return d.primitive == platform::Primitive::Polyline && d.counts.size() == 1;
    }));
  }
};

TEST_F(TrattoNeutro, NoWireSpanDrawsNothingOfItsOwn) {
  neutro(0, 5, 2, 11, 1);
  treno(990);
  posizione(1000, 1);
  const auto calls = registra([] { disegna_linea_aerea_tratto_neutro(1000, 2); });
  // No wire and no insulator: at most the section's boards.
  EXPECT_EQ(fili(calls), 0);
  EXPECT_EQ(isolatori(calls), 0);
  for (const DrawCall& d : calls) EXPECT_EQ(d.primitive, platform::Primitive::Rectangle);
}

TEST_F(TrattoNeutro, InsulatorsNearTheSpanAndTheWires) {
  // With p4 = 1 only the first track has insulators, hence two of them at 1010 and 1040, while
  // both tracks keep their wires.
  neutro(10, 40, 0, 1, 1);
  treno(1000);
  posizione(1000, 1);
  auto calls = registra([] { disegna_linea_aerea_tratto_neutro(1000, 2); });
  EXPECT_EQ(isolatori(calls), 2);
  EXPECT_EQ(fili(calls), 2);
  // The projection results come back as the pole left them.
  EXPECT_EQ(vista.proiezione_x1, 0);

  // 8 m or less to the first insulator and board 1010 less than 9 m ahead: gone.
  treno(1002);
  posizione(1000, 1);
  // The wire points get their starting values back, so that each stage draws the same span
  // whatever the previous call left in them.
  punti();
  calls = registra([] { disegna_linea_aerea_tratto_neutro(1000, 2); });
  // The first insulator is 1010 - 1002 = 8 m ahead and drops out; the second, 38 m ahead, stays.
  EXPECT_EQ(isolatori(calls), 1);

  // 160 m ahead the insulators are under 4 px/m: the wire alone.
  treno(850);
  posizione(1000, 1);
  punti();
  calls = registra([] { disegna_linea_aerea_tratto_neutro(1000, 2); });
  // At 1010 - 850 = 160 m one metre is 480 / 160 = 3 pixels wide, and the insulator at 1040 is
  // smaller still.
  EXPECT_EQ(isolatori(calls), 0);
  EXPECT_EQ(fili(calls), 2);

  // The span's pole 200 m ahead or more: no insulators.
  treno(800);
  posizione(1000, 1);
  calls = registra([] { disegna_linea_aerea_tratto_neutro(1000, 2); });
  // The limit is measured to the pole of the span and includes 200 m itself: 1000 - 800.
  EXPECT_EQ(isolatori(calls), 0);
}

TEST_F(TrattoNeutro, PoleTypeZeroDrawsNothingAtAll) {
  neutro(10, 40, 0, 11, 1);
  treno(1000);
  posizione(1000, 0);
  EXPECT_TRUE(registra([] { disegna_linea_aerea_tratto_neutro(1000, 2); }).empty());
  // This second object takes the next free slot beside the first one. With pole type 0 neither of
  // them produces any drawing.
  neutro(0, 0, 0, 0, 0);
  EXPECT_TRUE(registra([] { disegna_linea_aerea_tratto_neutro(1000, 2); }).empty());
}

TEST_F(TrattoNeutro, SingleTrackOverheadLineIgnoresTheSecondDigit) {
  neutro(10, 40, 0, 11, 1);
  treno(1000);
  posizione(1000, 1);
  vista.numero_binari_linea_aerea = 1;
  auto calls = registra([] { disegna_linea_aerea_tratto_neutro(1000, 2); });
  // The 11 in p4 asks for both tracks, but the number of overhead lines has the last word: with
  // one line only the first track's wire is drawn. With two, each track gets its wire and its two
  // insulators, four in all.
  EXPECT_EQ(fili(calls), 1);
  vista.numero_binari_linea_aerea = 2;
  calls = registra([] { disegna_linea_aerea_tratto_neutro(1000, 2); });
  EXPECT_EQ(fili(calls), 2);
  EXPECT_EQ(isolatori(calls), 4);
}

// --- track-count changes

class CambioBinari : public Paloni {
 protected:
  void SetUp() override {
    Paloni::SetUp();
    vista.posizione_cambio_binari = 2000;
    vista.numero_binari_disegno = 2;
    // The four points have distinct coordinates, so a test can tell when one of them has been
    // replaced by another.
    for (int i = 0; i < 4; ++i) vista.punti_palo[static_cast<size_t>(i)] = {100 * i, 10 * i};
  }
  // Draws the change wires for the span that starts at pole P and returns the number of draw
  // calls. The call may move points 2 and 3, so they are laid out afresh each time; the moved
  // values can be read afterwards.
  static int linee(int32_t P) {
    for (int i = 0; i < 4; ++i) vista.punti_palo[static_cast<size_t>(i)] = {100 * i, 10 * i};
    return static_cast<int>(registra([P] { binari_linea_aerea(P); }).size());
  }
};

TEST_F(CambioBinari, ShortTransitionSpansNextToTheChange) {
  vista.lunghezza_cambio_binari = 0;
  EXPECT_EQ(linee(1950), 1);
  // Before the change the second wire joins the first at point 2, after it at point 3. So of the
  // two spans beside the change each has one end on the driven track's wire.
  EXPECT_EQ(vista.punti_palo[2].x, vista.punti_palo[0].x);
  EXPECT_EQ(linee(2000), 1);
  EXPECT_EQ(vista.punti_palo[3].x, vista.punti_palo[1].x);
  EXPECT_EQ(linee(1900), 0);
  EXPECT_EQ(linee(2050), 0);
  // The train position can end a span before the train has passed its far pole: at 1990 the span
  // from 1950 is gone, while the one from 2000 is still drawn.
  treno(1990);  // C - 10 no longer ahead of the train
  EXPECT_EQ(linee(1950), 0);
  EXPECT_EQ(linee(2000), 1);
  treno(2041);
  EXPECT_EQ(linee(2000), 0);
  vista.numero_binari_disegno = 1;
  treno(1000);
  EXPECT_EQ(linee(1950), 0);
}

TEST_F(CambioBinari, LongTransitionSpansFourPoles) {
  vista.lunghezza_cambio_binari = 1;
  // Class 1 stretches the transition over two spans before the change and two after it; class 0
  // has just the spans from 1950 and 2000.
  for (int32_t P : {1900, 1950, 2000, 2050}) EXPECT_EQ(linee(P), 1) << P;
  for (int32_t P : {1850, 2100}) EXPECT_EQ(linee(P), 0) << P;
  // A span lasts until the train is 40 m past its first pole: 1900 + 40 = 1940 still draws it,
  // 1941 does not.
  treno(1941);
  EXPECT_EQ(linee(1900), 0);
  treno(1940);
  EXPECT_EQ(linee(1900), 1);
}

TEST_F(CambioBinari, NearTrainPointHeight) {
  // Recomputes the row of the wire point 5.5 m ahead of the train. At 1996 m, (199600 + 550) %
  // 5000 = 150 gives f = 0.03, so the point lies at 2000 + 50 * 0.03 = 2001.5 m. The lateral
  // offset is interpolated between both ends with the same f and negated, because the right side
  // of this line has negative y.
  auto y_atteso = [](int32_t P, double lontano, double vicino, double h) {
    const double f =
        static_cast<double>(platform::round_i32(stato_corsa.posizione_treno * 100 + 550) % 5000) /
        5000;
    const double x = P + 50 * f;  // straight line along x; laterals move y
    const double y = -(vicino + (lontano - vicino) * f);
    double tx = 0, ty = 0;
    trasforma_coordinate(tx, ty, x, y, h);
    return platform::round_i32((vista.centro_schermo_y + ty) * vista.scala_schermo_y);
  };
  vista.poligolazione1 = 0.2;
  vista.poligolazione2 = -0.2;
  vista.lunghezza_cambio_binari = 0;
  treno(1996);
  linee(2000);  // case 2: full far end to the driven track, 5.76 m
  EXPECT_EQ(vista.punti_palo[3].y, y_atteso(2000, 0.2 + 3.57, -0.2, 5.76));
  // Makes sure that the two heights fall on different pixel rows here; otherwise the check above
  // could not tell 5.76 m from 5.625 m.
  EXPECT_NE(y_atteso(2000, 0.2 + 3.57, -0.2, 5.76), y_atteso(2000, 0.2 + 3.57, -0.2, 5.625));
  vista.lunghezza_cambio_binari = 1;
  linee(2000);  // case 5: half to the driven track, 5.625 m
  EXPECT_EQ(vista.punti_palo[3].y, y_atteso(2000, 0.2 + 1.85, -0.2, 5.625));
}

TEST_F(CambioBinari, PoleParts) {
  posizione(1100, 1);
  vista.poligolazione1 = 0.2;
  // The pole is drawn while the second-track factor lies between 0.3 and 0.7, both included; 0.29
  // and 0.71 are just outside.
  for (auto [f, disegna] : {std::pair{0.3, true}, std::pair{0.7, true}, std::pair{0.29, false},
                            std::pair{0.71, false}, std::pair{0.5, true}}) {
    vista.fattore_secondo_binario = f;
    // The value -7 marks the point as untouched, which shows that a pole left out does not move
    // the wire end either.
    vista.punti_palo[3] = {-7, -7};
    const auto calls = registra([] { binari_paloni(1100); });
    EXPECT_EQ(!calls.empty(), disegna) << f;
    EXPECT_EQ(vista.punti_palo[3].x != -7, disegna) << f;
  }
  // The second track's wire hangs 2.06 m + stagger right of the line axis.
  vista.fattore_secondo_binario = 0.5;
  registra([] { binari_paloni(1100); });
  proietta_riquadro(1100, 2.26, 5.8, 1);
  EXPECT_NEAR(vista.punti_palo[3].x, vista.proiezione_x1, 1);
  // Section 22 starts at metre 1100, so the pole is in a tunnel. Unlike the ordinary pass, this
  // part then leaves the wire point alone as well.
  galleria(22, 22);
  vista.punti_palo[3] = {-7, -7};
  EXPECT_TRUE(registra([] { binari_paloni(1100); }).empty());
  EXPECT_EQ(vista.punti_palo[3].x, -7);
}

// --- portal

class Portale : public Paloni {
 protected:
  // Sets the projection results by hand, so palone2 can be tested at any combination of distance
  // and scale. The reduced vertical scale keeps the ratio of 1.35 that the projection itself
  // produces.
  static std::vector<DrawCall> portale(int32_t distanza, double sx, double st = 0.2,
                                       double x0 = 100) {
    vista.distanza_palo = distanza;
    vista.distanza_oggetto = distanza;
    vista.poligolazione1 = st;
    vista.proiezione_x1 = x0;
    vista.proiezione_y1 = 100;
    vista.proiezione_scala_x = sx;
    vista.proiezione_scala_y = sx;
    vista.proiezione_scala_y_ridotta = sx / 1.35;
    return registra([] { palone2(); });
  }
};

TEST_F(Portale, BareOutlineFrom250Metres) {
  auto calls = portale(250, 2);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].points.size(), 4u);
  calls = portale(249, 2);
  EXPECT_EQ(calls[0].points.size(), 13u);
  // At 2 px/m the edges lie 0.17 m left and 13.02 m right of the projected point: 99.66 rounds to
  // 100 and 126.04 to 126.
  EXPECT_EQ(vista.ultimo_palo.x2, platform::round_i32(100 - 0.34));
  EXPECT_EQ(vista.ultimo_palo.x, platform::round_i32(100 + 26.04));
}

TEST_F(Portale, ThicknessCopiesGrowWithTheScale) {
  auto contorni = [](const std::vector<DrawCall>& c) {
    return std::count_if(c.begin(), c.end(),
                         [](const DrawCall& d) { return d.points.size() == 13; });
  };
  EXPECT_EQ(contorni(portale(100, 6.25)), 1);
  // Between 6.25 and 6.26 px/m a second outline appears, and at 25 px/m there are three. Each copy
  // is a separate call of 13 points.
  EXPECT_EQ(contorni(portale(100, 6.26)), 2);
  EXPECT_EQ(contorni(portale(20, 25)), 3);
}

TEST_F(Portale, StaggerChoosesTheRegistrationArms) {
  // Finds the first polygon call with eight pieces, the cantilevers, and returns the x of its
  // ninth point; -1 means that no such call was recorded.
  auto k3 = [](const std::vector<DrawCall>& c) {
    for (const DrawCall& d : c)
      if (d.primitive == platform::Primitive::Polygon && d.counts.size() == 8) return d.points[8].x;
    return -1;
  };
  const double sx = 10;
  EXPECT_EQ(k3(portale(50, sx, 0.2)), platform::round_i32(100 + 4.43 * sx));
  // Zero stagger takes the same arm as a negative one: 100 + 48.4 gives 148, against 144 for the
  // positive stagger.
  EXPECT_EQ(k3(portale(50, sx, 0.0)), platform::round_i32(100 + 4.84 * sx));
  EXPECT_EQ(k3(portale(50, sx, -0.2)), platform::round_i32(100 + 4.84 * sx));
  // st = 0: the ties (the two 6-point polygons after the cantilevers) rise straight up.
  const auto calls = portale(50, sx, 0.0);
  bool dopo_mensole = false;
  int tiranti = 0;
  for (const DrawCall& d : calls) {
    if (d.primitive == platform::Primitive::Polygon && d.counts.size() == 8) dopo_mensole = true;
    // Six points alone do not identify a tie, so only the polygons that follow the cantilevers are
    // counted; the order of drawing is part of the check.
    if (dopo_mensole && d.primitive == platform::Primitive::Polygon && d.points.size() == 6) {
      ++tiranti;
      EXPECT_EQ(d.points[1].x, d.points[0].x);
      // The rise is 0.13 * 10 = 1.3, rounded to one pixel, and upwards means a smaller y.
      EXPECT_EQ(d.points[1].y, d.points[0].y - platform::round_i32(0.13 * sx));
    }
  }
  EXPECT_EQ(tiranti, 2);
}

TEST_F(Portale, RectanglesNeverLeftOfOrAbovePixelTwo) {
  // From -400 the whole portal, about 130 pixels wide, lies left of the picture. Its rectangles
  // are moved to pixel 2 and not left out, as the count of four below confirms.
  const auto calls = portale(50, 10, 0.2, -400);
  int n = 0;
  for (const DrawCall& d : calls) {
    if (d.primitive != platform::Primitive::Rectangle) continue;
    ++n;
    EXPECT_GE(d.points[0].x, 2);
    EXPECT_GE(d.points[0].y, 2);
  }
  EXPECT_EQ(n, 4);  // two clamps, two bases
}

}  // namespace
