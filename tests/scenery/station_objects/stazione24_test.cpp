// The pole walk of the two-track stations (layout 24), in the open and in a tunnel: the hand-over
// to the tunnel walk and the station's parts in the tunnel, the halt's gantry and dwarf signals,
// the zone-end staggers on curves, the wire count of the near span with and without crossovers,
// the kilometre posts inside the station, and the views of Campore and Serrone Interna on the
// review line as the running program draws them (saved as PNG with HALVICO_VISTE set).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include "scenery/landscape/paesaggio.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/station_objects/paloni_stazione_comuni.h"
#include "scenery/station_objects/stato_oggetti_stazione.h"
#include "scenery/station_objects/vista_stazione.h"
#include "scenery/stations/stato_stazioni_vista.h"
#include "support/linea_rassegna.h"

namespace {

using namespace vista_stazione;
using platform::DrawCall;
using platform::Primitive;

constexpr size_t campore = 4, serrone_interna = 7;

// The calls of the walk alone, drawn again over the view of the train at `treno`, after `prima`
// (run once the train is placed) has changed what the test needs.
template <typename F>
std::vector<DrawCall> chiamate(double treno, F prima) {
  disegna(treno);
  prima();
  platform::Surface& im = vista_immagine();
  im.start_recording();
  disegna_stazione24_paloni_oggetti();
  return im.stop_recording();
}
std::vector<DrawCall> chiamate(double treno) {
  return chiamate(treno, [] {});
}

// The polygons the walk draws last (the station's parts in a tunnel come after everything else).
int poligoni_finali(const std::vector<DrawCall>& c) {
  int n = 0;
  for (auto i = c.rbegin(); i != c.rend() && i->primitive == Primitive::Polygon; ++i) ++n;
  return n;
}

// Pole types from `da` on: `tipo` at `da` and at the far end of its span, then type-2 portals again.
void tipo_palo_da(int32_t da, int32_t tipo) {
  auto& pos = stato_linea.paloni_posizioni;
  auto& tipi = stato_linea.paloni_tipi;
  const size_t libero = static_cast<size_t>(std::find(pos.begin() + 1, pos.end(), 0) - pos.begin());
  ASSERT_LT(libero + 1, pos.size());
  pos[libero] = da;
  tipi[libero] = tipo;
  pos[libero + 1] = da + 100;
  tipi[libero + 1] = 2;
}

class Stazione24 : public halvico_test::SuRassegna<> {};

// A station whose reference lies in a tunnel section is drawn by the tunnel walk, which ends with
// the station's parts in the tunnel; a station in the open ends with its near span's wires.
TEST_F(Stazione24, TunnelHandOver) {
  struct Caso {
    size_t stazione;
    bool galleria_forzata;
    bool parti_in_galleria;
  };
  const Caso casi[] = {{serrone_interna, false, true}, {campore, false, false}, {campore, true, true}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.stazione << " " << c.galleria_forzata);
    const record_stazione& s = stazione(c.stazione);
    const auto walk = chiamate(s.riferimento - 100, [&] {
      if (c.galleria_forzata) stato_linea.tratte[static_cast<size_t>(s.riferimento / 50)].galleria = 1;
    });
    ASSERT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(c.stazione));
    EXPECT_EQ(poligoni_finali(walk) > 0, c.parti_in_galleria);
  }
}

// Serrone Interna's parts in the tunnel, from 450 m before its reference: the platform strip and,
// with option 86, the passenger building's recess in the wall (front face and windows, end face),
// cut 18 m ahead of the train, gone once its far end is within 19 m, its end face gone within
// 27 m. The position being drawn stays a line metre after them.
TEST_F(Stazione24, StationPartsInTheTunnel) {
  record_stazione& s = stazione(serrone_interna);
  const int32_t r = s.riferimento;
  struct Caso {
    int32_t treno;
    bool piattaforma;
    int facce;
  };
  const Caso casi[] = {{r - 460, false, 0}, {r - 40, true, 3}, {r - 22, true, 2},
                       {r - 16, true, 2},   {r - 15, true, 0}, {r + 30, true, 0}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.treno);
    s.opzione_86 = 0;
    const int senza = poligoni_finali(chiamate(c.treno));
    ASSERT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(serrone_interna));
    s.opzione_86 = 1;
    const int con = poligoni_finali(chiamate(c.treno));
    EXPECT_EQ(senza > 0, c.piattaforma);
    EXPECT_EQ(con - senza, c.facce);
    const int32_t U = stato_corsa.posizione_treno_intera;
    EXPECT_EQ(vista.posizione_disegno % 50, 0);
    EXPECT_LT(vista.posizione_disegno, U + 6);
    EXPECT_GE(vista.posizione_disegno, U + 6 - 50);
  }
}

// In a tunnel the bore stands round the tracks the train runs on: at Serrone Interna, the train on
// the station's second track 7.8 m left of the line, the departure signal ahead stays in view, its
// lit heads over the dark of the bore.
TEST_F(Stazione24, InTheTunnelTheDepartureSignalStaysInView) {
  const record_stazione& s = stazione(serrone_interna);
  auto pixel = [&](bool accesi) {
    lampade_memorizzate(serrone_interna);
    if (!accesi)
      for (auto& a : stato_linea.aspetti_segnali_partenza) a = 0;
    disegna(s.fine - 80);
    EXPECT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(serrone_interna));
    const platform::Surface& im = vista_immagine();
    std::vector<platform::Colore> p;
    for (int y = 0; y < 190; ++y)
      for (int x = 0; x < im.width(); ++x) p.push_back(im.get_pixel(x, y));
    return p;
  };
  ASSERT_GT(stazione(serrone_interna).segnali_partenza[1].luci[0], 0);
  const auto accesi = pixel(true), spenti = pixel(false);
  ASSERT_EQ(accesi.size(), spenti.size());
  int diversi = 0;
  for (size_t i = 0; i < accesi.size(); ++i) diversi += accesi[i] != spenti[i];
  EXPECT_GT(diversi, 30) << "the lit heads show";
}

// The vault of the bore at metre `m` as the tunnel drawer draws a first ring, and its centre row.
std::vector<platform::Punto> volta_galleria(int32_t m, double& riga_centro) {
  const int32_t interna = vista.galleria_interna, stato = stato_corsa.stato_galleria;
  stato_corsa.stato_galleria = 2;
  platform::Surface& im = vista_immagine();
  im.start_recording();
  int32_t s = m;
  galleria_sezione(s);
  const auto c = im.stop_recording();
  riga_centro = vista.proiezione_y1;
  vista.galleria_interna = interna;
  stato_corsa.stato_galleria = stato;
  if (c.empty() || c.back().primitive != Primitive::Polygon) return {};
  return c.back().points;
}

// Whether (x, y) lies inside the closed polygon.
bool dentro(const std::vector<platform::Punto>& poligono, double x, double y) {
  bool d = false;
  for (size_t i = 0, j = poligono.size() - 1; i < poligono.size(); j = i++) {
    const double xi = poligono[i].x, yi = poligono[i].y, xj = poligono[j].x, yj = poligono[j].y;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) d = !d;
  }
  return d;
}

// Serrone Interna's departure signals hang free in the bore: the train on the station's first
// track, seen from the last 120 m of the station, the heads of the signals of tracks 2 and 3
// (track 3 lit for the test) lie wholly inside the vault of the bore at the signals' metre.
TEST_F(Stazione24, InTheTunnelTheDepartureSignalsHangInsideTheBore) {
  const record_stazione& s = stazione(serrone_interna);
  ASSERT_NE(s.primo_binario, 0);
  const int32_t metro_segnali = s.fine - 50;
  for (double treno : {s.fine - 120.0, s.fine - 100.0, s.fine - 80.0}) {
    SCOPED_TRACE(treno);
    const auto walk = chiamate(treno, [&] {
      lampade_memorizzate(serrone_interna);
      stato_linea.aspetti_segnali_partenza[8] = 2;
      stato_linea.aspetti_segnali_partenza[9] = 4;
    });
    ASSERT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(serrone_interna));
    double cy = 0;
    const auto volta = volta_galleria(metro_segnali, cy);
    ASSERT_EQ(volta.size(), 18u);
    int teste = 0;
    for (const DrawCall& d : walk) {
      if (d.primitive != Primitive::Ellipse || d.points.size() != 2) continue;
      const platform::Punto a = d.points[0], b = d.points[1];
      if ((a.y + b.y) / 2 >= cy) continue;  // the dwarf signals on the ground
      ++teste;
      for (const platform::Punto p : {a, b, platform::Punto{a.x, b.y}, platform::Punto{b.x, a.y}})
        EXPECT_TRUE(dentro(volta, p.x, p.y)) << "a head's corner at " << p.x << ", " << p.y;
    }
    EXPECT_GE(teste, 8) << "two heads of two signals, each a plate and its lamp";
  }
}

// The dwarf signals 40 m before the zone end: a station's four, a halt's dwarfs 2 and 3, none at a
// halt with option 83.
TEST_F(Stazione24, DwarfSignalsOfStationAndHalt) {
  record_stazione& s = stazione(campore);
  auto disegnate = [&](uint8_t opzione_80, uint8_t opzione_83) {
    s.opzione_80 = opzione_80;
    s.opzione_83 = opzione_83;
    int n[2] = {0, 0};
    for (int accese : {0, 1}) {
      n[accese] = static_cast<int>(chiamate(s.fine - 100, [&] {
                                     stato_linea.aspetti_marmotte_stazione = {accese, accese, accese, accese, 0};
                                   }).size());
    }
    return n[1] - n[0];
  };
  const int stazione_piena = disegnate(1, 0);
  ASSERT_GT(stazione_piena, 0);
  EXPECT_EQ(disegnate(0, 0) * 2, stazione_piena);
  EXPECT_EQ(disegnate(0, 1), 0);
}

// The halt's gantry: the signal of track 2, and with option 78 or a throat variant that of track 3
// too; a two-track portal standing there moves the first by -0.87 x 2.8 m and the second by 2.8 m.
// With option 83 no departure signal.
TEST_F(Stazione24, HaltGantrySignals) {
  record_stazione& s = stazione(campore);
  const int32_t P = s.fine - 50;
  struct Caso {
    uint8_t opzione_78, variante_gola, opzione_83;
    int32_t tipo_palo;
    bool segnale2, segnale3;
  };
  const Caso casi[] = {{0, 0, 0, 1, true, false}, {1, 0, 0, 1, true, true}, {0, 1, 0, 1, true, true},
                       {1, 0, 0, 2, true, true},  {1, 0, 0, 0, true, true}, {1, 0, 1, 1, false, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << int{c.opzione_78} << int{c.variante_gola} << int{c.opzione_83}
                                    << " pole " << c.tipo_palo);
    s.opzione_78 = c.opzione_78;
    s.variante_gola = c.variante_gola;
    s.opzione_83 = c.opzione_83;
    const auto walk = chiamate(P - 60, [&] {
      for (auto& a : stato_linea.aspetti_segnali_partenza) a = 0;
      stato_linea.aspetti_segnali_partenza[4] = 2;  // signal 2, first lamp
      stato_linea.aspetti_segnali_partenza[8] = 2;  // signal 3, first lamp
      tipo_palo_da(P, c.tipo_palo);
    });
    ASSERT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(campore));
    proietta_riquadro(P, 1.5, 8, -1);
    const double S = vista.proiezione_scala_x;
    const double Lx = vista.proiezione_x1 - 6 * S, y = vista.proiezione_y1 + 0.4 * S;
    const double p2 = c.tipo_palo == 2 ? 2.8 : 0;
    auto disco = [&](double x) {
      for (const DrawCall& d : walk) {
        if (d.primitive != Primitive::Ellipse) continue;
        const double cx = (d.points[0].x + d.points[1].x) / 2.0, cy = (d.points[0].y + d.points[1].y) / 2.0;
        if (std::abs(cx - x) < 0.3 * S && std::abs(cy - y) < 0.3 * S) return true;
      }
      return false;
    };
    EXPECT_EQ(disco(Lx + (2.5 - 0.87 * p2) * S), c.segnale2);
    EXPECT_EQ(disco(Lx + (10.5 + p2) * S), c.segnale3);
  }
}

// At the zone ends the stagger arms take fixed signs, turned by the curve at the pole: past class
// 14 one sign of the pair, past 18 both.
TEST(Stazione24Poligolazione, ZoneEndSignsFollowTheCurve) {
  struct Caso {
    int32_t da_inizio, a_fine, curva;
    std::array<double, 4> segni;
  };
  const double s = 0.2;
  const Caso casi[] = {
      {0, 500, 0, {s, 1, s, -1}},      {0, 500, 16, {s, 1, s, 1}},     {0, 500, -16, {s, -1, s, -1}},
      {500, 0, 14, {s, 1, s, -1}},     {50, 450, 0, {-1, -1, 1, 1}},   {50, 450, 16, {-1, 1, 1, 1}},
      {450, 50, 23, {1, 1, 1, 1}},     {50, 450, -16, {-1, -1, -1, 1}}, {50, 450, -23, {-1, -1, -1, -1}},
      {50, 450, 18, {-1, 1, 1, 1}},    {200, 300, 37, {s, s, s, s}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.da_inizio << " " << c.a_fine << " class " << c.curva);
    vista.palo_da_inizio_stazione = c.da_inizio;
    vista.palo_a_fine_stazione = c.a_fine;
    stato_oggetti_stazione.segno_poligolazione.fill(s);
    paloni_stazione::segni_poligolazione24(c.curva);
    for (size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(stato_oggetti_stazione.segno_poligolazione[k], c.segni[k]) << k;
  }
}

// The near span's wires: the four station wires inside a station's zone, the two line wires inside
// a halt, and at the zone ends a crossover wire only with option 78.
TEST_F(Stazione24, NearSpanWireCount) {
  record_stazione& s = stazione(campore);
  struct Caso {
    int32_t treno;  // the near span's pole 100 m before the zone start, 150 m past its end, or inside
    uint8_t opzione_80, opzione_78;
    int32_t fili;
  };
  const int32_t inizio = s.inizio, fine = s.fine;
  const Caso casi[] = {{inizio - 90, 0, 0, 2}, {inizio - 90, 0, 1, 3}, {fine + 160, 0, 0, 2},
                       {fine + 160, 0, 1, 3},   {inizio + 160, 1, 0, 4}, {inizio + 160, 0, 0, 2},
                       {inizio + 160, 1, 1, 4}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.treno << " " << int{c.opzione_80} << int{c.opzione_78});
    s.opzione_80 = c.opzione_80;
    s.opzione_78 = c.opzione_78;
    chiamate(c.treno);
    ASSERT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(campore));
    EXPECT_EQ(stato_oggetti_stazione.fili_campata_vicina, c.fili) << vista.palo_da_inizio_stazione << " " << vista.palo_a_fine_stazione << " " << vista.posizione_disegno << " " << stato_corsa.posizione_treno_intera;
  }
}

// A kilometre post inside the station's body (at least 100 m past the zone start and not past its
// end) stands only at a station with option 85, and only while the train is not in a tunnel section.
TEST_F(Stazione24, KilometrePostsInsideTheStation) {
  record_stazione& s = stazione(campore);
  s.inizio = 8900;  // the post at 9050 m lies 150 m inside the zone
  auto pezzi = [&](uint8_t opzione_85, bool treno_in_galleria) {
    s.opzione_85 = opzione_85;
    return static_cast<int>(chiamate(8960, [&] {
                              if (treno_in_galleria) stato_linea.tratte[8960 / 50].galleria = 1;
                            }).size());
  };
  EXPECT_GT(pezzi(1, false), pezzi(0, false));
  EXPECT_EQ(pezzi(1, true), pezzi(0, true));
}

// At a terminus the far wall of the two-track head's hall, set 100 m before the zone end, runs
// from 15.8 m left to 19 m right of the left reference.
TEST_F(Stazione24, TerminusHallWall) {
  record_stazione& s = stazione(campore);
  s.testa = 1;
  chiamate(s.fine - 160);
  ASSERT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(campore));
  EXPECT_EQ(stato_stazioni_vista.oltre_fine_stazione_testa, 1);
  proietta_riquadro(s.fine - 100, 1.5, 8, -1);
  const double S = vista.proiezione_scala_x, x = vista.proiezione_x1 - 6 * S;
  const platform::Rettangolo& R = stato_stazioni_vista.rettangolo_stazione;
  EXPECT_NEAR(R.left, x - 15.8 * S, 1);
  EXPECT_NEAR(R.right, x + 19 * S, 1);
}

TEST(Stazione24Viste, CamporeAndSerroneInterna) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  struct Vista {
    const char* nome;
    size_t stazione;
    double treno;
  };
  const Vista viste[] = {{"campore_400", campore, 8800},  {"campore_100", campore, 9100},
                         {"campore_dentro", campore, 9400}, {"campore_050", campore, 9620},
                         {"serrone_interna_400", serrone_interna, 17200},
                         {"serrone_interna_100", serrone_interna, 17500},
                         {"serrone_interna_dentro", serrone_interna, 17800},
                         {"serrone_interna_050", serrone_interna, 18020}};
  for (const Vista& w : viste) {
    SCOPED_TRACE(w.nome);
    lampade_memorizzate(w.stazione);
    stato_linea.aspetti_marmotte_stazione = {1, 2, 1, 0, 0};
    if (w.stazione == serrone_interna) stazione(w.stazione).opzione_86 = 1;  // its recess in the wall
    ASSERT_EQ(disegna(w.treno), schema_stazione::s24);
    ASSERT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(w.stazione));
    salva(std::string("stazione24_") + w.nome);
    EXPECT_GT(non_cielo(100, 188), 400);
  }
}

}  // namespace
