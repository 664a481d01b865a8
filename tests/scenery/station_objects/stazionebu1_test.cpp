// The pole walk of the bu1 stations, in the open and in a tunnel: where it stops and the last span
// over the train, the stagger, the departure signal, the station's parts in the tunnel (the
// platform strip, the building in the wall, cut near the train), and the views of La Briglia (demo
// line), Valdirupe and Fornacelle (review line) as the running program draws them (saved as PNG
// with HALVICO_VISTE set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "line/stato_linea.h"
#include "platform/surface.h"
#include "scenery/core/paloni.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/station_objects/paloni_stazione_comuni.h"
#include "scenery/station_objects/vista_stazione.h"
#include "support/linea_rassegna.h"

namespace {

using namespace vista_stazione;
using platform::DrawCall;
using platform::Primitive;

// The calls of the walk alone, drawn again over the view of the train at `treno`.
std::vector<DrawCall> chiamate(double treno) {
  disegna(treno);
  platform::Surface& im = vista_immagine();
  im.start_recording();
  disegna_stazionebu1_paloni_oggetti();
  return im.stop_recording();
}

int conta(const std::vector<DrawCall>& c, Primitive p) {
  return static_cast<int>(std::count_if(c.begin(), c.end(), [&](const DrawCall& d) { return d.primitive == p; }));
}

class StazioneBu1 : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR)); }
};

// The walk stops at the first position below the train's whole metre + 6; the last span then runs
// from the pole there to the wire point 5.5 m ahead of the train, except when the whole metre
// leaves 44 modulo 50 (the last pole is then exactly 6 m ahead).
TEST_F(StazioneBu1, WalkEndAndLastSpan) {
  struct Caso {
    double treno;
    int32_t dopo_ultima;  // the position below the last one drawn
    bool campata;
  };
  const Caso casi[] = {{8044, 8000, false}, {8043, 8000, true}, {8045, 8050, true}, {8006, 8000, true}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.treno);
    disegna(c.treno);
    ASSERT_EQ(stato_corsa.stazione_corrente, 3);
    EXPECT_EQ(vista.posizione_disegno, c.dopo_ultima);
    const auto& pp = vista.punti_palo;
    if (!c.campata) {
      // The last pole's wire ends were handed on and nothing moved them.
      EXPECT_EQ(pp[1].x, pp[0].x);
      EXPECT_EQ(pp[3].x, pp[2].x);
      continue;
    }
    EXPECT_NE(pp[1].y, pp[0].y);
    // The own wire's point lies over the line 5.5 m ahead of the train.
    double x = 0, y = 0;
    punto_laterale(static_cast<int32_t>(std::floor(c.treno + 5.5)), 0, x, y);
    EXPECT_NEAR(vista.filo_x, x, 1.0);
    EXPECT_NEAR(vista.filo_y, y, 1.0);
  }
}

// The stagger: on the side of the curve at the pole, else of the curve 20 m behind it, else on
// straight track +0.2 m at multiples of 100 m and -0.2 m between them.
TEST(StazioneBu1Poligolazione, ByTheCurveOrThePosition) {
  struct Caso {
    int32_t curva, curva_indietro, posizione;
    double atteso;
  };
  const Caso casi[] = {{0, 0, 8100, 0.2},  {0, 0, 8150, -0.2}, {3, -8, 8150, 0.2},
                       {-1, 8, 8100, -0.2}, {0, 2, 8150, 0.2},  {0, -16, 8100, -0.2}};
  for (const Caso& c : casi)
    EXPECT_DOUBLE_EQ(paloni_stazione::poligolazione(c.curva, c.curva_indietro, c.posizione), c.atteso)
        << c.curva << " " << c.curva_indietro << " " << c.posizione;
}

// The departure signal on the left mast 50 m before the zone end: one disc per lit lamp (a dark
// lamp draws none), none at all with option 83; where no pole stands there it gets a short mast.
TEST_F(StazioneBu1, DepartureSignalDiscsAndItsOwnMast) {
  record_stazione& s = stazione(3);
  const double treno = s.fine - 50 - 60;
  auto ellissi = [&](std::array<int16_t, 3> luci, uint8_t opzione_83) {
    s.opzione_83 = opzione_83;
    for (auto& a : stato_linea.aspetti_segnali_partenza) a = 0;
    for (size_t l = 0; l < 3; ++l) stato_linea.aspetti_segnali_partenza[4 + l] = luci[l];
    return conta(chiamate(treno), Primitive::Ellipse);
  };
  const int spente = ellissi({0, 0, 0}, 0);
  const int una = ellissi({2, 0, 0}, 0) - spente;
  EXPECT_GT(una, 0);
  EXPECT_EQ(ellissi({2, 4, 0}, 0) - spente, 2 * una);
  EXPECT_EQ(ellissi({2, 0, 3}, 0) - spente, 2 * una);
  EXPECT_EQ(ellissi({2, 4, 3}, 0) - spente, 3 * una);
  EXPECT_EQ(ellissi({2, 4, 3}, 1), ellissi({0, 0, 0}, 1));

  // Where no pole stands beyond the signal's position, the signal gets a short mast of its own:
  // two bars and an arm more than the signal and bracket alone.
  auto segnale = [&](bool palo) {
    int n[2] = {0, 0};
    for (uint8_t opzione_83 : {0, 1}) {
      s.opzione_83 = opzione_83;
      disegna(treno);
      if (!palo) {
        auto& pos = stato_linea.paloni_posizioni;
        auto& tipi = stato_linea.paloni_tipi;
        const size_t libero = static_cast<size_t>(std::find(pos.begin() + 1, pos.end(), 0) - pos.begin());
        pos[libero] = s.fine;
        tipi[libero] = 0;
        pos[libero + 1] = s.fine + 50;
        tipi[libero + 1] = 1;
      }
      platform::Surface& im = vista_immagine();
      im.start_recording();
      disegna_stazionebu1_paloni_oggetti();
      const auto c = im.stop_recording();
      n[opzione_83] = conta(c, Primitive::Rectangle) + conta(c, Primitive::Polygon);
    }
    return n[0] - n[1];
  };
  EXPECT_EQ(segnale(false) - segnale(true), 3);
}

// The second name board stands 50 m before the zone end, or 100 m with a short platform; never in
// a tunnel section. With the train 90 m before the end only the board 50 m before it is far enough
// ahead to be drawn.
TEST_F(StazioneBu1, SecondNameBoardByThePlatform) {
  record_stazione& s = stazione(3);
  struct Caso {
    uint8_t ridotto;
    bool galleria;
    bool cartello;
  };
  const Caso casi[] = {{0, false, true}, {1, false, false}, {0, true, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << int{c.ridotto} << " " << c.galleria);
    s.marciapiede_ridotto = c.ridotto;
    disegna(s.fine - 90);
    if (c.galleria) stato_linea.tratte[static_cast<size_t>((s.fine - 50) / 50)].galleria = 1;
    platform::Surface& im = vista_immagine();
    im.start_recording();
    disegna_stazionebu1_paloni_oggetti();
    const auto walk = im.stop_recording();
    EXPECT_EQ(conta(walk, Primitive::DrawText) > 0, c.cartello);
  }
}

class StazioneBu1Galleria : public halvico_test::SuRassegna<> {};

// The polygons the walk draws last (the station's parts in the tunnel come after everything else).
int poligoni_finali(const std::vector<DrawCall>& c) {
  int n = 0;
  for (auto i = c.rbegin(); i != c.rend() && i->primitive == Primitive::Polygon; ++i) ++n;
  return n;
}

// Valdirupe lies in a tunnel: from 450 m before its reference its walk ends with the platform strip
// and, with option 86, the building in the tunnel wall: front face and door, and end wall; cut 18
// m ahead of the train, gone once its far end is within 20 m, its end wall gone within 27 m. The
// position being drawn stays a line metre after the tunnel parts.
TEST_F(StazioneBu1Galleria, StationPartsInTheTunnel) {
  record_stazione& s = stazione(8);
  const int32_t r = s.riferimento;
  struct Caso {
    int32_t treno;
    bool piattaforma;
    int facce;
  };
  // (440 m away the front face is edge-on: its two lower corners fall on one pixel column.)
  const Caso casi[] = {{r - 460, false, 0}, {r - 440, true, 1}, {r - 40, true, 3},
                       {r - 22, true, 2},   {r - 17, true, 2},  {r - 16, true, 0}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.treno);
    s.opzione_86 = 0;
    const int senza = poligoni_finali(chiamate(c.treno));
    ASSERT_EQ(stato_corsa.stazione_corrente, 8);
    s.opzione_86 = 1;
    const int con = poligoni_finali(chiamate(c.treno));
    EXPECT_EQ(senza > 0, c.piattaforma);
    EXPECT_EQ(con - senza, c.facce);
    // The fault mended: the fade distance is no line position.
    const int32_t U = stato_corsa.posizione_treno_intera;
    EXPECT_EQ(vista.posizione_disegno % 50, 0);
    EXPECT_LT(vista.posizione_disegno, U + 6);
    EXPECT_GE(vista.posizione_disegno, U + 6 - 50);
  }
}

// The departure signal hangs 0.9 m right of the left mast's anchor and 0.4 m down in the open
// (Fornacelle), 1.2 m and 4.4 m in a tunnel (Valdirupe): its first disc is centred there.
TEST_F(StazioneBu1Galleria, DepartureSignalPlaceInTheOpenAndInTheTunnel) {
  struct Caso {
    size_t stazione;
    double fuori, giu;
  };
  for (const Caso& c : {Caso{9, 0.9, 0.4}, Caso{8, 1.2, 4.4}}) {
    SCOPED_TRACE(c.stazione);
    const record_stazione& s = stazione(c.stazione);
    lampade_memorizzate(c.stazione);
    const auto chiamate_walk = chiamate(s.fine - 50 - 60);
    ASSERT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(c.stazione));
    proietta_riquadro(s.fine - 50, 1.5, 8, -1);
    const double sx = vista.proiezione_scala_x;
    const double x = vista.proiezione_x1 - 6 * sx + c.fuori * sx, y = vista.proiezione_y1 + c.giu * sx;
    bool trovato = false;
    for (const DrawCall& d : chiamate_walk) {
      if (d.primitive != Primitive::Ellipse) continue;
      const double cx = (d.points[0].x + d.points[1].x) / 2.0, cy = (d.points[0].y + d.points[1].y) / 2.0;
      trovato = trovato || (std::abs(cx - x) < 0.3 * sx && std::abs(cy - y) < 0.3 * sx);
    }
    EXPECT_TRUE(trovato) << x << " " << y;
  }
}

TEST(StazioneBu1Viste, LaBrigliaOnTheDemoLine) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
  for (double t : {7500.0, 7850.0, 8000.0, 8150.0, 8260.0}) {
    SCOPED_TRACE(t);
    lampade_memorizzate(3);
    ASSERT_EQ(disegna(t), schema_stazione::sbu1);
    ASSERT_EQ(stato_corsa.stazione_corrente, 3);
    salva("stazionebu1_la_briglia_" + std::to_string(static_cast<int>(t)));
    EXPECT_GT(non_cielo(100, 188), 400);
  }
}

TEST(StazioneBu1Viste, ValdirupeAndFornacelleOnTheReviewLine) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  struct Vista {
    const char* nome;
    size_t stazione;
    double treno;
  };
  const Vista viste[] = {{"valdirupe_400", 8, 20150}, {"valdirupe_100", 8, 20450},
                         {"valdirupe_dentro", 8, 20600}, {"valdirupe_050", 8, 20720},
                         {"fornacelle_400", 9, 23350}, {"fornacelle_100", 9, 23650},
                         {"fornacelle_dentro", 9, 23800}, {"fornacelle_050", 9, 23920}};
  for (const Vista& w : viste) {
    SCOPED_TRACE(w.nome);
    lampade_memorizzate(w.stazione);
    if (w.stazione == 8) stazione(8).opzione_86 = 1;  // the building in the tunnel wall
    ASSERT_EQ(disegna(w.treno), schema_stazione::sbu1);
    ASSERT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(w.stazione));
    salva(std::string("stazionebu1_") + w.nome);
    EXPECT_GT(non_cielo(100, 188), 400);
  }
}

}  // namespace
