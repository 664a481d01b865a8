// The station track beds and the terminus heads on the Rassegna line, observed through the drawing
// calls they make on the view picture: the buffer stops and hangers of the head, the fog at the
// head and the floor colour, the zones and throats of each pass, the platforms in tunnels and of
// bu1, the joining fan and extra platforms of layout 7, the previous station's near sleepers and the
// crossovers each pass draws outside the zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/traversine.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/stations/stazioni_vista.h"
#include "scenery/stations/testa_percorso.h"
#include "base/form1_controlli.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"
#include "support/linea_rassegna.h"
#include "support/vista_linea.h"
#include "support/disegni_vista.h"
#include "support/linea_memoria.h"

namespace {

using halvico_test::registra;
using platform::DrawCall;
using platform::Primitive;

constexpr int campore = 4, camorena = 5, olmeda = 6, serrone = 7, valdirupe = 8, fornacelle = 9,
              riofreddo = 10, sassomolle = 11, rocca = 12, borgo = 1, santilario = 2;

using halvico_test::stazione;
platform::Colore colore(int e) {
  return static_cast<platform::Colore>(vista.tavolozza[static_cast<size_t>(e)].colore);
}

class MassicciateStazioni : public halvico_test::SuRassegna<> {
 protected:

  // The train at `treno` with station `i` current and the eye as a run places it.
  static void treno_a(int i, double treno, int dettaglio = 0) {
    halvico_test::posiziona_treno_vista(treno, dettaglio);
    stato_corsa.stazione_corrente = i;
    calcola_punto_vista();
  }

  // The station's track-bed pass, its drawing calls recorded.
  static std::vector<DrawCall> passa(int i, double treno, int dettaglio = 0) {
    treno_a(i, treno, dettaglio);
    vista_immagine().start_recording();
    schema_tipo_stazione(stazione(i).tipo).massicciata();
    return vista_immagine().stop_recording();
  }

};

// Filled polygons (single or poly) whose brush is the colour of element e.
int poligoni(const std::vector<DrawCall>& c, int e) {
  return static_cast<int>(std::count_if(c.begin(), c.end(), [&](const DrawCall& d) {
    return d.primitive == Primitive::Polygon && d.brush == colore(e) && !d.points.empty();
  }));
}

// The buffer-stop frames: one poly-polygon of groups 8, 4, 4.
const DrawCall* tronchini(const std::vector<DrawCall>& c) {
  for (const DrawCall& d : c)
    if (d.primitive == Primitive::Polygon && d.counts.size() >= 6 && d.counts[0] == 8 &&
        d.counts[1] == 4 && d.counts[2] == 4)
      return &d;
  return nullptr;
}

int ellissi(const std::vector<DrawCall>& c) {
  return static_cast<int>(std::count_if(c.begin(), c.end(),
                                        [](const DrawCall& d) { return d.primitive == Primitive::Ellipse; }));
}

TEST_F(MassicciateStazioni, BufferStopsOnlyBetween15And524MetresFromTheHead) {
  const record_stazione& st = stazione(rocca);
  passa(rocca, st.fine - 300.0);
  ASSERT_EQ(stato_stazioni_vista.fine_marciapiede_disegnata, -1);
  struct Caso {
    int32_t distanza_palo;
    bool tronchini;
  };
  for (const Caso& c : {Caso{14, false}, Caso{15, true}, Caso{150, true}, Caso{524, true},
                        Caso{525, false}}) {
    halvico_test::prepara_testa(50);
    vista.distanza_palo = c.distanza_palo;
    const std::vector<DrawCall> chiamate = registra(testa_stazione);
    const DrawCall* t = tronchini(chiamate);
    ASSERT_EQ(t != nullptr, c.tronchini) << c.distanza_palo;
    // Seven insulators, and two buffers for each of the seven stub tracks.
    EXPECT_EQ(ellissi(chiamate), c.tronchini ? 7 + 14 : 7) << c.distanza_palo;
    if (t != nullptr) {
      EXPECT_EQ(t->counts.size(), 21u);
    }
  }
  // The two-track head of layout 24: two stub tracks.
  stazione(campore).testa = 1;
  passa(campore, stazione(campore).fine - 300.0);
  ASSERT_EQ(stato_stazioni_vista.fine_marciapiede_disegnata, -1);
  halvico_test::prepara_testa(19);
  const std::vector<DrawCall> chiamate = registra(testa_stazione_2binari);
  ASSERT_NE(tronchini(chiamate), nullptr);
  EXPECT_EQ(tronchini(chiamate)->counts.size(), 6u);
  EXPECT_EQ(ellissi(chiamate), 2 + 4);
}

TEST_F(MassicciateStazioni, WithoutOverheadLineTheHangersAreFlatAndNoInsulators) {
  const record_stazione& st = stazione(rocca);
  for (int32_t tipo : {0, 1, 2}) {
    passa(rocca, st.fine - 300.0);
    halvico_test::prepara_testa(50, tipo);
    const std::vector<DrawCall> chiamate = registra(testa_stazione);
    const auto facciata = std::find_if(chiamate.begin(), chiamate.end(), [](const DrawCall& d) {
      return d.primitive == Primitive::Polygon && d.points.size() == 36;
    });
    ASSERT_NE(facciata, chiamate.end());
    for (size_t j = 0; j < 7; ++j) {
      const int32_t alto = facciata->points[6 + 4 * j].y, basso = facciata->points[7 + 4 * j].y;
      if (tipo == 0)
        EXPECT_EQ(basso, alto) << j;
      else
        EXPECT_GT(basso, alto) << j;
    }
    EXPECT_EQ(ellissi(chiamate), tipo == 0 ? 14 : 21) << tipo;
  }
}

TEST_F(MassicciateStazioni, SevenHundredMetresOrMoreBeforeTheEndNoPlatformEndNorBufferStops) {
  const record_stazione& st = stazione(rocca);
  struct Caso {
    double prima;
    int32_t disegnata;
  };
  for (const Caso& c : {Caso{701, 0}, Caso{700, 0}, Caso{699, -1}}) {
    // A platform end of an earlier frame does not count.
    stato_stazioni_vista.fine_marciapiede_disegnata = -1;
    const std::vector<DrawCall> letto = passa(rocca, st.fine - c.prima);
    EXPECT_EQ(stato_stazioni_vista.fine_marciapiede_disegnata, c.disegnata) << c.prima;
    // The platform-edge strip is the platform end's only "bordo" rectangle.
    const bool striscia = std::any_of(letto.begin(), letto.end(), [](const DrawCall& d) {
      return d.primitive == Primitive::Rectangle && d.brush == colore(elemento::stazione_marciapiede_bordo);
    });
    EXPECT_EQ(striscia, c.disegnata == -1) << c.prima;
    halvico_test::prepara_testa(50);
    vista.distanza_palo = 300;
    EXPECT_EQ(tronchini(registra(testa_stazione)) != nullptr, c.disegnata == -1) << c.prima;
  }
}

TEST_F(MassicciateStazioni, TheHeadNeedsTheFarWallOfTheSameWalk) {
  const record_stazione& st = stazione(rocca);
  passa(rocca, st.fine - 300.0);
  halvico_test::prepara_testa(50);
  EXPECT_FALSE(registra(testa_stazione).empty());
  // Drawn once: a second head in the same walk, or one after the walk skipped the far wall, draws
  // nothing rather than a hall on the platform end's rectangle.
  EXPECT_TRUE(registra(testa_stazione).empty());
  passa(rocca, st.fine - 300.0);
  halvico_test::prepara_testa(50);
  stato_stazioni_vista.rettangolo_stazione_impostato = 0;
  EXPECT_TRUE(registra(testa_stazione).empty());
}

TEST_F(MassicciateStazioni, TheFogClearsAtTheHead) {
  const record_stazione& st = stazione(rocca);
  struct Caso {
    double distanza, obiettivo_prima;
    double obiettivo, ingresso;
  };
  const Caso casi[] = {
      {250, 100, 240, 0}, {250, 900, 240, 0}, {300, 100, 190, 0}, {300, 900, 290, 0},
      {300, 250, 250, 0}, {150, 500, 0, 262.5}, {200, 500, 0, 271},
  };
  for (const Caso& c : casi) {
    passa(rocca, st.fine - 300.0);
    halvico_test::prepara_testa(50);
    vista.distanza_oggetto = c.distanza;
    StatoPaesaggio& p = stato_paesaggio;
    p.distanza_nebbia = 400;
    p.visibilita_nebbia_obiettivo = c.obiettivo_prima;
    p.visibilita_nebbia = 999;
    p.ingresso_nebbia = 0;
    testa_stazione();
    EXPECT_DOUBLE_EQ(p.visibilita_nebbia_obiettivo, c.obiettivo) << c.distanza << " " << c.obiettivo_prima;
    if (c.distanza > 200) {
      EXPECT_DOUBLE_EQ(p.visibilita_nebbia, c.obiettivo);
    }
    EXPECT_NEAR(p.ingresso_nebbia, c.ingresso, 1e-9) << c.distanza;
  }
  // Without fog nothing changes.
  passa(rocca, st.fine - 300.0);
  halvico_test::prepara_testa(50);
  stato_paesaggio.distanza_nebbia = 0;
  stato_paesaggio.visibilita_nebbia_obiettivo = 123;
  testa_stazione();
  EXPECT_EQ(stato_paesaggio.visibilita_nebbia_obiettivo, 123);
}

TEST_F(MassicciateStazioni, TheFloorTakesThePlatformColourOrUnderFogTheColourOnThePicture) {
  const record_stazione& st = stazione(rocca);
  // The floor: the 4-point polygon from the façade's opening down to the far wall's foot.
  auto pavimento = [](const std::vector<DrawCall>& c) {
    const platform::Rettangolo& R = stato_stazioni_vista.rettangolo_stazione;
    for (const DrawCall& d : c)
      if (d.primitive == Primitive::Polygon && d.points.size() == 4 && d.points[1].x == R.left &&
          d.points[1].y == R.bottom && d.points[2].x == R.right)
        return d.brush;
    ADD_FAILURE() << "no floor";
    return platform::Colore{0};
  };
  passa(rocca, st.fine - 300.0);
  halvico_test::prepara_testa(50);
  stato_paesaggio.distanza_nebbia = 0;
  EXPECT_EQ(pavimento(registra(testa_stazione)), colore(elemento::stazione_marciapiede));

  // Under fog: the pixel already on the picture at the sample point.
  passa(rocca, st.fine - 300.0);
  halvico_test::prepara_testa(50);
  stato_paesaggio.distanza_nebbia = 400;
  const int32_t cx = static_cast<int32_t>(std::lround(vista.proiezione_x1 + 10 * vista.proiezione_scala_x));
  const int32_t cy = static_cast<int32_t>(std::lround(vista.proiezione_y1 + 7.7 * vista.proiezione_scala_y));
  ASSERT_GE(cx, 0);
  ASSERT_LT(cx, vista_immagine().width());
  vista_immagine().set_pixel(cx, cy, platform::rgb(12, 34, 56));
  EXPECT_EQ(pavimento(registra(testa_stazione)), platform::rgb(12, 34, 56));

  // Under fog with the sample point off the picture: the platform colour, not an invalid one.
  for (double spostamento : {-4000.0, 4000.0}) {
    passa(rocca, st.fine - 300.0);
    halvico_test::prepara_testa(50);
    vista.proiezione_x1 += spostamento;
    stato_paesaggio.distanza_nebbia = 400;
    EXPECT_EQ(pavimento(registra(testa_stazione)), colore(elemento::stazione_marciapiede)) << spostamento;
  }
}

TEST_F(MassicciateStazioni, TrackTwoBufferStopIsClippedOnlyOnAWholePlatformEdge) {
  const record_stazione& st = stazione(rocca);
  passa(rocca, st.fine - 300.0);
  StatoStazioniVista& sv = stato_stazioni_vista;
  ASSERT_GE(sv.n_punti_marciapiede[0], 45);
  const auto punti_tronchino2 = [] {
    halvico_test::prepara_testa(50);
    vista.distanza_palo = 300;
    const std::vector<DrawCall> c = registra(testa_stazione);
    const DrawCall* t = tronchini(c);
    EXPECT_NE(t, nullptr);
    return t == nullptr ? std::vector<platform::Punto>{} :
                          std::vector<platform::Punto>(t->points.begin() + 32, t->points.begin() + 48);
  };
  // The frame as built, with the clipping skipped on an edge of too few pairs.
  const int32_t n = sv.n_punti_marciapiede[0];
  sv.n_punti_marciapiede[0] = 44;
  const auto grezzi = punti_tronchino2();
  ASSERT_EQ(grezzi.size(), 16u);
  sv.n_punti_marciapiede[0] = n;
  // Points 55 and 98 of a 44-pair polygon are stale: whatever they hold, nothing moves.
  sv.punti_marciapiede[55] = {0, 0};
  sv.punti_marciapiede[98] = {600, 400};
  sv.n_punti_marciapiede[0] = 44;
  EXPECT_EQ(punti_tronchino2()[14].x, grezzi[14].x);
  sv.n_punti_marciapiede[0] = n;
  // An edge that pulls the left strut's foot: a line well right of and above it.
  sv.punti_marciapiede[55] = {grezzi[14].x + 40, grezzi[14].y - 200};
  sv.punti_marciapiede[98] = {grezzi[14].x + 41, grezzi[14].y + 200};
  const auto tirati = punti_tronchino2();
  EXPECT_GT(tirati[14].x, grezzi[14].x);
  EXPECT_NEAR(tirati[14].x, grezzi[14].x + 40, 2);
  // An edge parallel to the left strut: its foot stays.
  const int32_t dx = grezzi[15].x - grezzi[14].x, dy = grezzi[15].y - grezzi[14].y;
  for (int32_t lato : {30, -30}) {
    sv.punti_marciapiede[55] = {grezzi[14].x + lato, grezzi[14].y};
    sv.punti_marciapiede[98] = {grezzi[14].x + lato + dx, grezzi[14].y + dy};
    const auto paralleli = punti_tronchino2();
    EXPECT_EQ(paralleli[14].x, grezzi[14].x) << lato;
    EXPECT_EQ(paralleli[14].y, grezzi[14].y) << lato;
  }
  // Edges at the ends of the pixel range or of a single point: every point stays a pixel near
  // the view, moved or not.
  for (const auto& bordo : {std::pair<platform::Punto, platform::Punto>{{-2147483647, 2147483647},
                                                                         {2147483647, -2147483647}},
                            std::pair<platform::Punto, platform::Punto>{{100, 200}, {100, 200}}}) {
    sv.punti_marciapiede[55] = bordo.first;
    sv.punti_marciapiede[98] = bordo.second;
    for (const platform::Punto& q : punti_tronchino2()) {
      EXPECT_GT(q.x, -100000);
      EXPECT_LT(q.x, 100000);
      EXPECT_GT(q.y, -100000);
      EXPECT_LT(q.y, 100000);
    }
  }
}

TEST_F(MassicciateStazioni, ZonesAndThroatsOfThePassesOfLayouts24_23Bu2AndBu1) {
  struct Caso {
    int indice;
    int32_t tipo;
    uint8_t variante;
    int32_t metro;  // relative to inizio (negative) or fine (from fine when > 10000: fine + m - 20000)
    bool dentro;
  };
  const Caso casi[] = {
      {campore, 21, 0, 0, false},        {campore, 21, 0, 1, true},
      {campore, 21, 0, 20000, false},    {campore, 21, 0, 19999, true},
      {valdirupe, 112, 0, 0, false},     {valdirupe, 112, 0, 20000, false},
      {camorena, 75, 4, -50, false},     {camorena, 75, 4, -49, true},
      {camorena, 75, 4, 20049, true},    {camorena, 75, 4, 20050, false},
      {riofreddo, 91, 4, -49, true},     {riofreddo, 91, 4, 20050, false},
      {riofreddo, 91, 0, 0, false},      {riofreddo, 91, 0, 1, true},
  };
  for (const Caso& c : casi) {
    record_stazione& st = stazione(c.indice);
    st.tipo = c.tipo;
    st.variante_gola = c.variante;
    const int32_t m = c.metro >= 10000 ? st.fine + c.metro - 20000 : st.inizio + c.metro;
    const double D = vista.righe_profondita[40];
    treno_a(c.indice, m - D / 10);
    calcola_riga_stazione(40);
    vista.posizione_disegno = m;
    vista.frazione_metro = 0;
    const zona_stazione z = zona_massicciata(schema_tipo_stazione(c.tipo).massicciata, st);
    EXPECT_EQ(riga_in_zona(z.allargamento), c.dentro) << st.nome << " " << c.metro;
  }
  // The throat goes by the variant: type 85 with variant 3 gets the 65 m throat of layout 23, type
  // 76 with variant 4 the 160 m throat of 2360.
  stazione(olmeda).variante_gola = 3;
  EXPECT_EQ(zona_massicciata(disegna_stazione23_m_t_r, stazione(olmeda)).riga, stazione23);
  stazione(camorena).tipo = 76;
  stazione(camorena).variante_gola = 4;
  EXPECT_EQ(zona_massicciata(disegna_stazione23_m_t_r, stazione(camorena)).riga, stazione2360);
  EXPECT_EQ(zona_massicciata(disegna_stazione23_m_t_r, stazione(camorena)).allargamento, 50);

  // The first inside row measures the station's curve.
  for (int i : {campore, camorena, riofreddo, valdirupe}) {
    passa(i, stazione(i).inizio + 30.0);
    EXPECT_EQ(stato_stazioni_vista.curva_stazione_calcolata, 1) << stazione(i).nome;
  }
}

TEST_F(MassicciateStazioni, AStationInATunnelShowsNoPlatforms) {
  const double treno = stazione(serrone).inizio + 40.0;
  const std::vector<DrawCall> galleria = passa(serrone, treno);
  ASSERT_GT(stato_stazioni_vista.n_punti_marciapiede[0], 0);
  EXPECT_EQ(poligoni(galleria, elemento::stazione_marciapiede), 0);
  // The same station in the open.
  const int32_t sezione = static_cast<int32_t>(std::lround(stazione(serrone).riferimento / 50.0));
  stato_linea.tratte[static_cast<size_t>(sezione)].galleria = 0;
  EXPECT_EQ(poligoni(passa(serrone, treno), elemento::stazione_marciapiede), 2);
}

TEST_F(MassicciateStazioni, Bu1PlatformsByTypeCode) {
  struct Caso {
    int32_t tipo;
    int32_t destro, sinistro;  // expected limits
  };
  // In run order: 119 first (none), then 115, 117, 119 (as 117), 113.
  const Caso casi[] = {{119, 0, 0},          {115, 0, 21000},      {117, 21000, 0},
                       {119, 21000, 0},      {113, 21000, 8000},   {121, 8000, 21000},
                       {126, 0, 21000},      {120, 0, 21000}};
  const double treno = stazione(fornacelle).inizio + 100.0;
  for (const Caso& c : casi) {
    stazione(fornacelle).tipo = c.tipo;
    const std::vector<DrawCall> chiamate = passa(fornacelle, treno);
    const StatoStazioniVista& sv = stato_stazioni_vista;
    EXPECT_EQ(sv.limite_marciapiede_destro, c.destro) << c.tipo;
    EXPECT_EQ(sv.limite_marciapiede_sinistro, c.sinistro) << c.tipo;
    // One surface polygon for each platform that has a limit.
    EXPECT_EQ(poligoni(chiamate, elemento::stazione_marciapiede), (c.destro > 0) + (c.sinistro > 0))
        << c.tipo;
  }
  // A new run starts with none, however the last one left them.
  ASSERT_EQ(carica_scenario(), 0);
  stazione(fornacelle).tipo = 119;
  EXPECT_EQ(poligoni(passa(fornacelle, treno), elemento::stazione_marciapiede), 0);
  EXPECT_EQ(stato_stazioni_vista.limite_marciapiede_destro, 0);
}

TEST_F(MassicciateStazioni, Layout7JoiningFanFrom14To29MetresPastTheStart) {
  const record_stazione& st = stazione(borgo);
  // The fan: one 60-point polyline whose every third point is the apex.
  auto ventaglio = [](const std::vector<DrawCall>& c) -> const DrawCall* {
    for (const DrawCall& d : c)
      if (d.primitive == Primitive::Polyline && d.points.size() == 60) return &d;
    return nullptr;
  };
  struct Caso {
    int32_t oltre;
    int32_t k;  // 0: no fan
  };
  for (const Caso& c : {Caso{13, 0}, Caso{14, 3}, Caso{20, 9}, Caso{26, 15}, Caso{27, 15},
                        Caso{29, 15}, Caso{30, 0}}) {
    const std::vector<DrawCall> chiamate = passa(borgo, st.inizio + c.oltre + 0.5, 1);
    const DrawCall* f = ventaglio(chiamate);
    ASSERT_EQ(f != nullptr, c.k > 0) << c.oltre;
    if (f == nullptr) continue;
    const platform::Punto Q = vista.punti_traversine_vicine[static_cast<size_t>(16 * c.k + 14)];
    const platform::Punto P = vista.punti_massicciata_vicina[396];
    EXPECT_EQ(f->points[2].x, Q.x) << c.oltre;
    EXPECT_EQ(f->points[59].y, Q.y) << c.oltre;
    EXPECT_EQ(f->points[0].x, P.x);
    EXPECT_EQ(f->points[58].x, P.x + 19 - 40);
  }
  // Without near detail, no fan.
  EXPECT_EQ(ventaglio(passa(borgo, st.inizio + 20.5, 0)), nullptr);
}

TEST_F(MassicciateStazioni, ExtraPlatformFourOnlyWithThreeAndWithoutOption84) {
  // The extra platforms as drawn: tops (brush "stazione marciapiede", groups of 4).
  auto sommita = [](const std::vector<DrawCall>& c) {
    for (const DrawCall& d : c)
      if (d.primitive == Primitive::Polygon && d.brush == colore(elemento::stazione_marciapiede) &&
          !d.counts.empty() && d.counts[0] == 4 && d.points.size() == 4 * d.counts.size())
        return static_cast<int>(d.counts.size());
    return 0;
  };
  record_stazione& st = stazione(borgo);
  int entrambe = 0, sola3 = 0;
  for (int32_t t = st.inizio - 400; t < st.fine; t += 25) {
    st.opzione_84 = 0;
    const int n = sommita(passa(borgo, t));
    const auto& stato = stato_stazioni_vista.stato_marciapiede;
    const bool due = stato[2] == 3 && stato[3] == 3;
    const int atteso = stato[2] != 3 ? 0 : (due ? 2 : 1);
    EXPECT_EQ(n, atteso) << t;
    entrambe += due;
    sola3 += stato[2] == 3 && !due;
    if (due) {
      st.opzione_84 = 1;
      EXPECT_EQ(sommita(passa(borgo, t)), 1) << t;
    }
  }
  EXPECT_GT(entrambe, 0);
  // Layout 460: only types 52 and 53 show extra platform 3.
  for (int32_t tipo : {51, 52, 53, 54}) {
    stazione(3).tipo = tipo;
    int visti = 0;
    for (int32_t t = stazione(3).inizio - 300; t < stazione(3).fine; t += 25)
      visti += sommita(passa(3, t));
    EXPECT_EQ(visti > 0, tipo == 52 || tipo == 53) << tipo;
  }
  (void)sola3;
}

TEST_F(MassicciateStazioni, NoPlatformsOnceTheNearestRowIs130MetresOrMoreBeforeTheStart) {
  const record_stazione& st = stazione(borgo);
  // The nearest row lies 10.2 m ahead; outside the zone its distance is counted from 200 m before
  // the start, so the platforms go from about 340 m before the start on.
  struct Caso {
    double prima;
    bool marciapiedi;
  };
  for (const Caso& c : {Caso{100, true}, Caso{300, true}, Caso{339, true}, Caso{341, false},
                        Caso{500, false}}) {
    const std::vector<DrawCall> chiamate = passa(borgo, st.inizio - c.prima);
    EXPECT_GT(stato_stazioni_vista.n_punti_marciapiede[0], 0) << c.prima;
    EXPECT_EQ(poligoni(chiamate, elemento::stazione_marciapiede) > 0, c.marciapiedi) << c.prima;
  }
}

TEST_F(MassicciateStazioni, PreviousStationNearSleepersOnlyJustPastItsEnd) {
  // Santilario current, Borgo behind it; the near sleepers of Borgo's end crossovers are drawn again
  // while the train is 33 to 89 or 130 to 184 m past Borgo's end. Borgo's end is moved so the
  // train stays where it is.
  stazione(borgo).opzione_78 = 0;
  const double treno = stazione(santilario).inizio - 600.5;
  const int32_t U = static_cast<int32_t>(std::floor(treno));
  auto chiamate = [&](int32_t oltre) {
    stazione(borgo).fine = U - oltre;
    return passa(santilario, treno, 1).size();
  };
  const size_t base = chiamate(10);
  struct Caso {
    int32_t oltre;
    bool ancora;
  };
  for (const Caso& c : {Caso{32, false}, Caso{33, true}, Caso{89, true}, Caso{90, false},
                        Caso{129, false}, Caso{130, true}, Caso{184, true}, Caso{185, false}}) {
    EXPECT_EQ(chiamate(c.oltre) > base, c.ancora) << c.oltre;
  }
  EXPECT_EQ(stato_corsa.stazione_corrente, santilario);
}

TEST_F(MassicciateStazioni, CrossoversEachPassDrawsOutsideTheZone) {
  // A row 75 m into the end window of the station behind (Borgo, opzione_78 = 1), with the
  // current station's own windows far away: only the previous end pair can be drawn there.
  struct Caso {
    gola_esterna gola;
    bool fine_precedente;
  };
  for (const Caso& c : {Caso{gola_esterna::completa, true}, Caso{gola_esterna::opzione_78, true},
                        Caso{gola_esterna::bu1, true}, Caso{gola_esterna::nessuna, false}}) {
    stazione(borgo).opzione_78 = 1;
    const double D = vista.righe_profondita[40];
    const int32_t m = stazione(borgo).fine + 50 + 75;
    treno_a(santilario, m - D / 10);
    calcola_riga_stazione(40);
    vista.posizione_disegno = m;
    vista.frazione_metro = 0;
    vista.numero_binari_disegno = 2;
    comunicazioni_gola(c.gola);
    EXPECT_EQ(stato_stazioni_vista.offset_binario_h, c.fine_precedente ? 4410 : 0);
  }
  // Layouts 24 and 23 without opzione_78: no crossover at their own zone ends, and the zone
  // distances of the row are left alone; with it, both pairs.
  for (uint8_t opzione : {0, 1}) {
    record_stazione& st = stazione(camorena);
    st.opzione_78 = opzione;
    for (int32_t m : {st.inizio - 125, st.fine + 125}) {
      const double D = vista.righe_profondita[40];
      treno_a(camorena, m - D / 10);
      calcola_riga_stazione(40);
      vista.posizione_disegno = m;
      vista.frazione_metro = 0;
      vista.numero_binari_disegno = 2;
      stato_stazioni_vista.distanza_inizio_stazione = 12345;
      comunicazioni_gola(gola_esterna::opzione_78);
      const double o = m < st.inizio ? vista.offset_binario_a : stato_stazioni_vista.offset_binario_h;
      EXPECT_EQ(o, opzione == 1 ? (m < st.inizio ? 4440 : 4410) : 0) << int(opzione) << " " << m;
      EXPECT_EQ(stato_stazioni_vista.distanza_inizio_stazione == 12345, opzione == 0);
    }
  }
  // bu1 keeps the previous station's end pair on a single-track line, the others clear it.
  const int32_t m = stazione(borgo).fine + 50 + 75;
  for (gola_esterna g : {gola_esterna::bu1, gola_esterna::completa}) {
    const double D = vista.righe_profondita[40];
    treno_a(santilario, m - D / 10);
    calcola_riga_stazione(40);
    vista.posizione_disegno = m;
    vista.frazione_metro = 0;
    vista.numero_binari_disegno = 1;
    comunicazioni_gola(g);
    EXPECT_EQ(stato_stazioni_vista.offset_binario_h, g == gola_esterna::bu1 ? 4410 : 0);
  }
}

TEST_F(MassicciateStazioni, SingleTrackPassesKeepTheLineTrackFactor) {
  // bu2 and bu1 keep the line's own second-track factor in the throats, the others put both line
  // tracks through the station.
  for (int i : {riofreddo, sassomolle, valdirupe, campore, camorena}) {
    const record_stazione& st = stazione(i);
    const int32_t m = st.inizio - 100;
    const double D = vista.righe_profondita[40];
    treno_a(i, m - D / 10);
    vista.numero_binari_cambio = {1, 1};  // a single-track line everywhere
    const bool bu = i == riofreddo || i == sassomolle || i == valdirupe;
    calcola_riga_stazione(40, !bu);
    const double f = vista.fattore_secondo_binario;
    EXPECT_EQ(f, bu ? 1.0 : 0.0) << st.nome;
  }
}

}  // namespace

namespace {

// Whether the near sleepers last built lay the second track's sleepers on the first track's (as
// they are on a single-track station): the second quadrilateral of the first half-metre equals
// the first.
bool seconda_sulla_prima() {
  const auto& q = vista.punti_traversine_vicine;
  for (size_t i = 0; i < 4; ++i)
    if (q[i].x != q[4 + i].x || q[i].y != q[4 + i].y) return false;
  return true;
}

TEST_F(MassicciateStazioni, SingleTrackNearSleepersOnlyForTheCurrentBuStation) {
  // Rio Freddo (bu2) and Fornacelle (bu1): the station's own near sleepers are those of a single
  // track, and the flag is down after the pass.
  for (int i : {riofreddo, fornacelle}) {
    passa(i, stazione(i).inizio + 100.5, 1);
    EXPECT_TRUE(seconda_sulla_prima()) << stazione(i).nome;
    EXPECT_EQ(stato_stazioni_vista.traversine_bu_attive, 0);
    // The same routine called afresh, outside the pass, lays both tracks.
    traversine_vicine23();
    EXPECT_FALSE(seconda_sulla_prima()) << stazione(i).nome;
  }
  // Just past Fornacelle with Rio Freddo current: the previous station's near sleepers come last,
  // and they are drawn with both tracks.
  passa(riofreddo, stazione(fornacelle).fine + 40.5, 1);
  EXPECT_FALSE(seconda_sulla_prima());
  EXPECT_EQ(stato_stazioni_vista.traversine_bu_attive, 0);
  // Ca' Morena (layout 23) is no single-track station.
  passa(camorena, stazione(camorena).inizio + 100.5, 1);
  EXPECT_FALSE(seconda_sulla_prima());
}

}  // namespace
