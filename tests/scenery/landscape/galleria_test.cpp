// The tunnel seen from inside: which rings and exits each walk position adds, the ring geometry,
// the floor and the rail tops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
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

::testing::AssertionResult uguali(const platform::Punto& a, const platform::Punto& b) {
  if (a.x == b.x && a.y == b.y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") != (" << b.x << ", " << b.y << ")";
}

class Galleria : public VistaTest {
 protected:
  void SetUp() override {
    VistaTest::SetUp();
    controlli_form1().Picture2.move(0, 0, 600, 434);
    linea_dritta(6000, 0);
    tratte(120);
    stato_linea.limite_blocchi_linea = 119;
    vista.luce_giorno = 1;
  }
  void TearDown() override {
    if (vista_immagine().recording()) vista_immagine().stop_recording();
    VistaTest::TearDown();
  }
  // Sections da..a in a tunnel, the tunnel table rebuilt and the train put at `treno`.
  static void galleria_tratte(int da, int a) {
    galleria(da, a);
    memorizza_posizione_montagne();
    ASSERT_EQ(stato_linea.inizi_montagne[1], da * 50);
  }
  static void treno_a(double t) {
    stato_corsa.posizione_treno = t;
    stato_corsa.posizione_treno_intera = static_cast<int32_t>(std::floor(t));
    guarda_da(t, 0, 1, 0);
    montagna_vicina();
  }
  static std::vector<DrawCall> prospettiva(int32_t p) {
    vista.posizione_disegno = p;
    return registra(galleria_prospettiva);
  }
  static std::vector<DrawCall> poligoni(const std::vector<DrawCall>& c, size_t punti = 0) {
    std::vector<DrawCall> r;
    for (const auto& d : c)
      if (d.primitive == Primitive::Polygon && (punti == 0 || d.points.size() == punti)) r.push_back(d);
    return r;
  }
  static int conta(const std::vector<DrawCall>& c, Primitive p) {
    int n = 0;
    for (const auto& d : c) n += d.primitive == p;
    return n;
  }
  // Point k of the ring at metre s, seen from the eye on the straight line's axis.
  static platform::Punto punto_anello(int32_t s, int k, double spostamento = 0, double larghezza = 1) {
    proietta_riquadro(s, 0, 2.88, 1);
    const double a = -0.6981 + 0.26692 * k;
    const double sx = vista.proiezione_scala_x;
    return {round_i32((6 * std::cos(a) + 2) * sx * larghezza + vista.proiezione_x1 - spostamento * sx),
            round_i32(vista.proiezione_y1 - 6 * std::sin(a) * 0.75 * vista.proiezione_scala_y)};
  }
};

// Which rings and exit each walk position adds: (train, position) -> exit drawn, the ring metres.
TEST_F(Galleria, RingsAndExitPerWalkPosition) {
  galleria_tratte(40, 59);  // 2000..3000
  struct Caso {
    const char* nome;
    double treno;
    int32_t p;
    bool uscita;
    std::vector<int32_t> anelli;  // far to near
  };
  const std::vector<Caso> casi = {
      {"exit 10 m ahead: nothing", 2990, 3000, false, {}},
      {"exit 100 m ahead: drawn, two rings", 2900, 3000, true, {2960, 2935}},
      {"position 150 m ahead in the bore: two rings", 2300, 2450, false, {2410, 2385}},
      {"position 300 m ahead: one ring", 2100, 2400, false, {2335}},
      {"position 40 m ahead: one ring, never nearer than 5 m", 2010.5, 2050, false, {2016}},
      {"inside the train's tunnel 600 m ahead: no ring", 2100, 2700, false, {}},
      {"inside the train's tunnel 500 m ahead: a ring", 2100, 2600, false, {2535}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    stato_corsa.stato_galleria = 0;
    vista.galleria_interna = 0;
    treno_a(c.treno);
    const auto calls = prospettiva(c.p);
    if (c.treno == 2990) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    // The floor comes first, once.
    EXPECT_EQ(conta(calls, Primitive::Rectangle), 1);
    const auto anelli = poligoni(calls);
    ASSERT_EQ(anelli.size(), c.anelli.size());
    for (size_t i = 0; i < anelli.size(); ++i) {
      // The first ring without an exit is a vault alone; after it, bands of 36 points.
      const bool solo = i == 0 && !c.uscita;
      ASSERT_EQ(anelli[i].points.size(), solo ? 18u : 36u);
      // The ring's right foot: first in a vault, next to the other ring's foot in a band.
      const platform::Punto atteso = punto_anello(c.anelli[i], 0);
      bool trovato = false;
      for (size_t j : solo ? std::vector<size_t>{0} : std::vector<size_t>{17, 18}) {
        const platform::Punto q = anelli[i].points[j];
        trovato = trovato || (std::abs(q.x - atteso.x) <= 1 && std::abs(q.y - atteso.y) <= 1);
      }
      EXPECT_TRUE(trovato) << c.anelli[i];
    }
    if (c.uscita) {
      // The first band has the exit ring (10 m before the exit) as its far edge.
      const platform::Punto u = punto_anello(2990, 5);
      EXPECT_NEAR(anelli[0].points[54 - 36 + 5].x, u.x, 2);
      EXPECT_NEAR(anelli[0].points[54 - 36 + 5].y, u.y, 2);
      EXPECT_EQ(stato_corsa.stato_galleria, 1);
    }
  }
}

// An exit more than 200 m ahead behind a bend is not drawn and adds no ring.
TEST_F(Galleria, ExitHiddenByABend) {
  galleria_tratte(40, 59);
  // The line turns sharply left from metre 2950: the exit's line point 50 m before it lies far off
  // the straight line from the train to the exit.
  auto& p = stato_linea.punti_linea;
  for (size_t i = 2950; i < p.size(); ++i) p[i] = {2950.0, static_cast<double>(i) - 2950};
  treno_a(2700);
  stato_corsa.stato_galleria = 1;
  EXPECT_TRUE(prospettiva(3000).empty());
  EXPECT_EQ(stato_corsa.stato_galleria, 0);
  // On a straight line the same exit is drawn.
  linea_dritta(6000, 2700);
  const auto calls = prospettiva(3000);
  EXPECT_EQ(poligoni(calls, 36).size(), 1u);
}

// A ring that the bend ahead hides sets the next one to start anew as a vault alone.
TEST_F(Galleria, RingHiddenByABendStartsTheBoreAnew) {
  galleria_tratte(20, 99);  // 1000..5000
  auto& p = stato_linea.punti_linea;
  for (size_t i = 1300; i < p.size(); ++i) p[i] = {1300.0, static_cast<double>(i) - 1300};
  treno_a(1100);
  stato_corsa.stato_galleria = 1;
  int32_t s = 1500;  // 200 m round the bend
  EXPECT_TRUE(registra([&] { galleria_sezione(s); }).empty());
  EXPECT_EQ(stato_corsa.stato_galleria, 2);
  s = 1250;
  const auto calls = registra([&] { galleria_sezione(s); });
  ASSERT_EQ(poligoni(calls).size(), 1u);
  EXPECT_EQ(poligoni(calls)[0].points.size(), 18u);
  EXPECT_EQ(stato_corsa.stato_galleria, 1);
}

// The vault alone copies its lower half into the upper one; each further ring fills the band.
TEST_F(Galleria, VaultThenBands) {
  galleria_tratte(20, 99);
  treno_a(1100);
  stato_corsa.stato_galleria = 2;
  vista.galleria_interna = 0;
  const auto& r = stato_paesaggio.punti_sezione_galleria;
  vista.posizione_disegno = 1350;
  int32_t s = 1300;
  const auto a = registra([&] { galleria_sezione(s); });
  EXPECT_EQ(vista.galleria_interna, 1);
  for (int k = 0; k < 18; ++k) {
    EXPECT_TRUE(uguali(r[static_cast<size_t>(54 + k)], r[static_cast<size_t>(53 - k)]));
    EXPECT_TRUE(uguali(r[static_cast<size_t>(54 + k)], punto_anello(1300, k)));
  }
  s = 1250;
  const auto b = registra([&] { galleria_sezione(s); });
  EXPECT_EQ(vista.galleria_interna, 0);
  ASSERT_EQ(poligoni(b).size(), 1u);
  EXPECT_EQ(poligoni(b)[0].points.size(), 36u);
  EXPECT_TRUE(uguali(poligoni(b)[0].points[0], punto_anello(1300, 17))) << "the far ring, reversed";
  EXPECT_TRUE(uguali(poligoni(b)[0].points[18], punto_anello(1250, 0))) << "the near ring, in order";
  EXPECT_EQ(poligoni(b)[0].pen, 0u) << "the bore is black in clear weather";
}

// On single track the rings move 1.6 m left; the exit ring 1.8 m left at its own scale and 0.8
// times as wide, the projection's outputs left as they were.
TEST_F(Galleria, SingleTrack) {
  galleria_tratte(20, 99);
  treno_a(1100);
  vista.numero_binari_disegno = 1;
  vista.galleria_interna = 1;
  int32_t s = 1200;
  galleria_sezione(s);
  const auto& r = stato_paesaggio.punti_sezione_galleria;
  for (int k : {0, 9, 17}) EXPECT_TRUE(uguali(r[static_cast<size_t>(54 + k)], punto_anello(1200, k, 1.6)));

  proietta_riquadro(777, 1, 2, 1);
  const double x1 = vista.proiezione_x1, sx = vista.proiezione_scala_x, sy = vista.proiezione_scala_y;
  vista.galleria_interna = 0;
  int32_t m = 1400;
  fine_galleria(m);
  EXPECT_EQ(vista.proiezione_x1, x1);
  EXPECT_EQ(vista.proiezione_scala_x, sx);
  EXPECT_EQ(vista.proiezione_scala_y, sy);
  proietta_riquadro(1400, 0, 0, 1);
  const double sm = vista.proiezione_scala_x;
  proietta_riquadro(1400, 0, 2.88, 1);
  const double a0 = -0.6981;
  EXPECT_NEAR(r[54].x,
              (6 * std::cos(a0) + 2) * 0.8 * vista.proiezione_scala_x + vista.proiezione_x1 - 1.8 * sm, 1);
  EXPECT_NEAR(r[54].y, vista.proiezione_y1 - 6 * std::sin(a0) * 0.75 * vista.proiezione_scala_y, 1);
}

// In a station in a tunnel the bore holds the station's tracks and the line's: the wall on the side
// of the station track the train has eased onto follows that track, the other stays where the
// line's is; on the plain line the bore stands 4 m left and 8 m right of the track.
TEST_F(Galleria, StationBoreHoldsTheStationTracks) {
  galleria_tratte(40, 59);  // 2000..3000
  record_stazione& st = stato_linea.scenario.stazioni[1];
  const record_stazione salvata = st;
  st.inizio = 2000;
  st.fine = 2500;
  st.riferimento = 2250;
  st.variante_gola = 1;
  st.opzione_80 = 1;
  struct Caso {
    const char* nome;
    int32_t stazione;
    uint8_t primo_binario;
    double sinistra, destra;  // the walls (m, right positive) at the ring's centre row
  };
  const Caso casi[] = {{"plain line", 0, 0, -4, 8},
                       {"station, train on its first track", 1, 1, -10.8, 8},
                       {"station, train on its second track", 1, 0, -6.5, 8}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    st.primo_binario = c.primo_binario;
    stato_corsa.stazione_corrente = c.stazione;
    treno_a(2100);
    stato_corsa.stato_galleria = 2;
    vista.galleria_interna = 0;
    int32_t s = 2250;
    const auto calls = registra([&] { galleria_sezione(s); });
    const auto volta = poligoni(calls, 18);
    ASSERT_EQ(volta.size(), 1u);
    int32_t minimo = 100000, massimo = -100000;
    for (const platform::Punto& p : volta[0].points) {
      minimo = std::min(minimo, p.x);
      massimo = std::max(massimo, p.x);
    }
    proietta_riquadro(2250, c.sinistra, 2.88, 1);
    const double tolleranza = 0.1 * vista.proiezione_scala_x + 1;
    EXPECT_NEAR(minimo, vista.proiezione_x1, tolleranza);
    proietta_riquadro(2250, c.destra, 2.88, 1);
    EXPECT_NEAR(massimo, vista.proiezione_x1, tolleranza);
  }
  stato_corsa.stazione_corrente = 0;
  st = salvata;
}

// The floor: its rectangle and the rail tops drawn again over it.
TEST_F(Galleria, FloorAndRailTops) {
  galleria_tratte(40, 59);  // 2000..3000
  auto& testa = vista.tavolozza[elemento::rotaie_parte_superiore];
  testa.colore_galleria = rgb_i(100, 0, 0);
  testa.colore = rgb_i(0, 0, 200);
  const int32_t T = testa.colore_galleria, O = testa.colore;
  struct Caso {
    const char* nome;
    double treno;
    int32_t stato_pavimento;
    int32_t sinistra, alto, destra, basso;  // -1: from the mouth's projection
    int32_t colore;
    int rotaie;  // polylines drawn
  };
  const int32_t misto_ingresso = miscela_colori(T, O, (40.0 - 25) / 36);
  const int32_t misto_uscita = miscela_colori(O, T, (30.0 - 20) / 39);
  const std::vector<Caso> casi = {
      {"entrance 40 m ahead: the floor ends at the mouth", 1960, 2, -1, 192, -1, -1, misto_ingresso, 1},
      {"entrance 20 m ahead: the floor across the view", 1980, 2, 50, 192, 600, 380, T, 1},
      {"in the bore, no exit in view", 2400, 2, 50, 192, 600, 380, T, 1},
      {"exit 30 m ahead", 2970, 1, 50, -2, 600, 380, misto_uscita, 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    treno_a(c.treno);
    stato_paesaggio.stato_pavimento_galleria = c.stato_pavimento;
    vista.posizione_disegno = 2500;
    vista.galleria_interna = 0;
    stato_paesaggio.punti_sezione_galleria[54] = {0, 150};
    const auto calls = registra(galleria_mtr);
    ASSERT_GE(calls.size(), 2u);
    ASSERT_EQ(calls[0].primitive, Primitive::Rectangle);
    const auto& r = calls[0].points;
    if (c.sinistra == -1) {
      proietta_riquadro(2000 - 15, 0, 2.88, 1);
      const double sx = vista.proiezione_scala_x, x1 = vista.proiezione_x1;
      // The mouth's feet, with the corrections of the usual widths.
      int32_t sinistra = round_i32((6 * std::cos(3.57262) + 2) * sx + x1);
      int32_t destra = round_i32((6 * std::cos(-0.6981) + 2) * sx + x1 + 5);
      if (destra > 365 && destra < 420) destra += 15;
      if (sinistra > 100 && sinistra < 225) sinistra -= 82;
      EXPECT_EQ(r[0].x, std::max(2, sinistra));
      EXPECT_EQ(r[1].x, destra);
      EXPECT_GT(r[1].y, 232);
      EXPECT_EQ(r[1].y, round_i32(vista.proiezione_y1 - 6 * std::sin(-0.6981) * 0.75 * vista.proiezione_scala_y));
    } else {
      EXPECT_EQ(r[0].x, c.sinistra);
      EXPECT_EQ(r[1].x, c.destra);
      EXPECT_EQ(r[1].y, c.basso);
    }
    EXPECT_EQ(r[0].y, c.alto == -2 ? 150 : c.alto);
    EXPECT_EQ(calls[0].pen, 0u);
    EXPECT_EQ(calls[1].primitive, Primitive::Polyline);
    EXPECT_EQ(calls[1].counts.size(), 4u) << "four rails on the plain line";
    EXPECT_EQ(calls[1].pen, static_cast<platform::Colore>(c.colore));
  }

  // In a station the eight rails of its layout are drawn again.
  treno_a(2400);
  stato_corsa.stazione_corrente = 1;
  stato_paesaggio.stato_pavimento_galleria = 2;
  auto calls = registra(galleria_mtr);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[1].counts.size(), 8u);

  // A floor whose bottom is at or above row 232 draws no rail tops: the mouth seen from far off.
  stato_corsa.stazione_corrente = 0;
  treno_a(1500);
  calls = registra(galleria_mtr);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_LE(calls[0].points[1].y, 232);
}

// The far rail tops (the track bed's dots of rows 2 to 19) that the floor covers are lit again in
// the rail tops' tunnel colour; a dot outside the floor, or one the bed did not draw (its pixel
// not in the rail tops' daylight colour), is left as it is.
TEST_F(Galleria, FarRailTopsUnderTheFloorAreLitAgain) {
  galleria_tratte(40, 59);  // 2000..3000
  auto& testa = vista.tavolozza[elemento::rotaie_parte_superiore];
  testa.colore_galleria = rgb_i(100, 0, 0);
  testa.colore_senza_fari = rgb_i(0, 200, 0);
  const auto T = static_cast<platform::Colore>(testa.colore_galleria);
  const auto giorno = static_cast<platform::Colore>(testa.colore_senza_fari);
  const auto altro = platform::rgb(10, 20, 30);
  treno_a(2400);  // no exit in view: the floor from row 192
  stato_paesaggio.stato_pavimento_galleria = 2;
  vista.posizione_disegno = 2500;
  platform::Surface& im = vista_immagine();
  im.fill_rect(0, 0, 600, 434, altro);
  auto& lontani = vista.punti_testa_rotaie_lontani;
  for (auto& q : lontani) q = {-10, -10};
  struct Punto {
    size_t indice;
    platform::Punto dove;
    platform::Colore prima, dopo;
  };
  const Punto punti[] = {
      {0, {290, 196}, giorno, T},        // rail 0, under the floor
      {18 + 17, {310, 230}, giorno, T},  // rail 1's nearest dot
      {54, {350, 210}, giorno, T},       // rail 3
      {1, {291, 190}, giorno, giorno},   // above the floor's top row
      {19, {309, 200}, altro, 0},        // not drawn by the bed: the floor covers it
      {72, {200, 220}, giorno, 0},       // rail 4: the plain line has four, the floor covers it
  };
  for (const Punto& p : punti) {
    lontani[p.indice] = p.dove;
    im.set_pixel(p.dove.x, p.dove.y, p.prima);
  }
  galleria_mtr();
  for (const Punto& p : punti) EXPECT_EQ(im.get_pixel(p.dove.x, p.dove.y), p.dopo) << p.indice;
}

// Beyond the 200th tunnel of a line the floor still ends at the mouth of the tunnel ahead.
TEST_F(Galleria, FloorAtTheMouthBeyondTheTwoHundredthTunnel) {
  linea_dritta(40000, 0);
  tratte(700);
  stato_linea.limite_blocchi_linea = 699;
  for (int k = 0; k < 250; ++k) galleria(10 + 2 * k, 10 + 2 * k);  // the last at section 508
  memorizza_posizione_montagne();
  ASSERT_EQ(stato_linea.numero_montagne, 250);
  treno_a(508 * 50 - 40);
  EXPECT_EQ(stato_linea.indice_montagna, 250);
  stato_paesaggio.stato_pavimento_galleria = 2;
  vista.posizione_disegno = 508 * 50 + 50;
  const auto calls = registra(galleria_mtr);
  ASSERT_FALSE(calls.empty());
  EXPECT_NE(calls[0].points[1].x, 600) << "the floor's right edge is the mouth's";
  EXPECT_LT(calls[0].points[1].y, 380);
}

}  // namespace
