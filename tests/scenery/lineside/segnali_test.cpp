// The signals of the view: the heads, posts, arrow and rappel boards they are built from, the line
// signals with their plates, and the departure signals' plates and brake-test lamps, checked
// through the view picture's recording mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/segnaletica_fixture.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/disegni_vista.h"

namespace {

using halvico_test::registra;
using platform::DrawCall;
using platform::Primitive;

constexpr platform::Colore kBianco = 0xEEEEEE, kNero = 0x141414, kRosso = 0x1C22FF;
constexpr platform::Colore kGiallo = 0x0AC4FF, kVerde = 0x82FF28, kAcceso = 0xEBFCFF;

class Segnali : public SegnaleticaTest {
 protected:
  void SetUp() override {
    SegnaleticaTest::SetUp();
    treno(1000);
    // Distinct colours for the parts the checks tell apart.
    colore(elemento::segnale_vela_parte_bianca, kBianco);
    colore(elemento::segnale_vela_parte_nera, kNero);
    colore(elemento::segnale_luce_rossa, kRosso);
    colore(elemento::segnale_luce_gialla, kGiallo);
    colore(elemento::segnale_luce_verde, kVerde);
    colore(elemento::segnale_luci_prova_freno_luci, kAcceso);
    colore(elemento::segnale_tabella_permissivi_scritta, kAcceso);
    colore(elemento::segnale_tavole_bianco, kBianco);
    colore(elemento::segnale_tavole_nero, kNero);
    stato_segnaletica.distanza_segnale = 0;
  }
  // The flashing phase `fase` (0..15) in the middle of its tenth of a second.
  static void fase(int f) {
    platform::set_time_of_day_source([f] { return f / 10.0 + 0.05; });
  }
  static bool contiene(const std::vector<std::string>& t, const std::string& s) {
    return std::find(t.begin(), t.end(), s) != t.end();
  }
};

// --- the head

struct CasoDisco {
  const char* nome;
  double scala;
  int16_t codice;
  int32_t galleria, quadrato;
  int ellissi, rettangoli;
  platform::Rettangolo piastra;  // the first shape's box (outer plate, or the lamp alone)
  platform::Rettangolo luce;     // the lamp's box
  platform::Colore colore_luce;
};

class Disco : public Segnali, public ::testing::WithParamInterface<CasoDisco> {};

TEST_P(Disco, PlateRimAndLamp) {
  const CasoDisco& c = GetParam();
  const auto chiamate = registra([&] { disegna_disco(100, 100, c.scala, c.codice, c.galleria, c.quadrato); });
  const auto ellissi = di(chiamate, Primitive::Ellipse);
  EXPECT_EQ(static_cast<int>(ellissi.size()), c.ellissi);
  EXPECT_EQ(static_cast<int>(di(chiamate, Primitive::Rectangle).size()), c.rettangoli);
  if (chiamate.empty()) return;
  const DrawCall& prima = chiamate.front();
  EXPECT_EQ(prima.points[0].x, c.piastra.left);
  EXPECT_EQ(prima.points[0].y, c.piastra.top);
  EXPECT_EQ(prima.points[1].x, c.piastra.right);
  EXPECT_EQ(prima.points[1].y, c.piastra.bottom);
  const DrawCall& lampada = ellissi.back();
  EXPECT_EQ(lampada.points[0].x, c.luce.left);
  EXPECT_EQ(lampada.points[0].y, c.luce.top);
  EXPECT_EQ(lampada.points[1].x, c.luce.right);
  EXPECT_EQ(lampada.points[1].y, c.luce.bottom);
  EXPECT_EQ(lampada.brush, c.colore_luce);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Disco,
    ::testing::Values(
        CasoDisco{"Codice0Niente", 20, 0, 0, 0, 0, 0, {}, {}, 0},
        // r = 10: white plate, black ring inset 2, dark lamp inset 6.
        CasoDisco{"Codice1LampadaNera", 20, 1, 0, 0, 3, 0, {90, 90, 110, 110}, {96, 96, 104, 104}, kNero},
        CasoDisco{"Rosso", 20, 2, 0, 0, 3, 0, {90, 90, 110, 110}, {96, 96, 104, 104}, kRosso},
        CasoDisco{"CodiceNegativoSpento", 20, -3, 0, 0, 3, 0, {90, 90, 110, 110}, {96, 96, 104, 104}, kNero},
        CasoDisco{"Codice9Spento", 20, 9, 0, 0, 3, 0, {90, 90, 110, 110}, {96, 96, 104, 104}, kNero},
        // r = 32 narrows by 1.95 px a side; r = 11 does not narrow.
        CasoDisco{"R32Stretta", 60, 4, 0, 0, 3, 0, {70, 68, 130, 132}, {89, 87, 111, 113}, kVerde},
        CasoDisco{"R11NonStretta", 21, 3, 0, 0, 3, 0, {89, 89, 111, 111}, {95, 95, 105, 105}, kGiallo},
        // r 3 and 4: a black disc with a white outline, lamp inset 1 and 2.
        CasoDisco{"R3", 6, 2, 0, 0, 2, 0, {97, 97, 103, 103}, {98, 98, 102, 102}, kRosso},
        CasoDisco{"R4", 8, 2, 0, 0, 2, 0, {96, 96, 104, 104}, {98, 98, 102, 102}, kRosso},
        // r = 2: no plate, the lamp fills the box.
        CasoDisco{"R2SoloLuce", 4, 2, 0, 0, 1, 0, {98, 98, 102, 102}, {98, 98, 102, 102}, kRosso},
        // In a tunnel: no plate at r = 3, a black disc without rim at r = 10.
        CasoDisco{"GalleriaR3SoloLuce", 6, 2, 1, 0, 1, 0, {98, 98, 102, 102}, {98, 98, 102, 102}, kRosso},
        CasoDisco{"GalleriaR10", 20, 2, 1, 0, 2, 0, {92, 92, 108, 108}, {96, 96, 104, 104}, kRosso},
        // Square plates are rectangles; the lamp stays round.
        CasoDisco{"Quadrata", 20, 4, 0, 1, 1, 2, {90, 90, 110, 110}, {96, 96, 104, 104}, kVerde}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Segnali, FlashingLampsFollowThePhase) {
  for (int f = 0; f < 16; ++f) {
    fase(f);
    auto luce = [&](int16_t codice) {
      return di(registra([&] { disegna_disco(100, 100, 20, codice, 0, 0); }), Primitive::Ellipse)
          .back()
          .brush;
    };
    const bool acceso = f >= 9;
    EXPECT_EQ(luce(5), acceso ? kGiallo : kNero) << f;
    EXPECT_EQ(luce(6), acceso ? kVerde : kNero) << f;
    EXPECT_EQ(luce(7), acceso ? kNero : kVerde) << f;
  }
}

// --- post, arrow and rappel boards

TEST_F(Segnali, BandedPostHasNineStripes) {
  const auto fasciato = registra([] { disegna_palo_segnale(100, 50, 4, 200, 0, 1); });
  const auto r = di(fasciato, Primitive::Rectangle);
  ASSERT_EQ(r.size(), 11u);  // post, black band, nine white stripes
  EXPECT_EQ(r[1].brush, kNero);
  for (size_t k = 2; k < r.size(); ++k) {
    EXPECT_EQ(r[k].brush, kBianco);
    EXPECT_EQ(r[k].points[1].y - r[k].points[0].y, 8);  // 0.0375 x 200 rounded
  }
  EXPECT_EQ(di(registra([] { disegna_palo_segnale(100, 50, 4, 200, 0, 2); }), Primitive::Rectangle).size(), 1u);
  EXPECT_TRUE(registra([] { disegna_palo_segnale(100, 50, 4, 200, 1, 2); }).empty());
  EXPECT_EQ(di(registra([] { disegna_palo_segnale(100, 50, 4, 200, 1, 1); }), Primitive::Rectangle).size(), 10u);
}

TEST_F(Segnali, ArrowBoardBySize) {
  // h = 1.89: the plate only.
  auto c = registra([] { disegna_freccia(100, 100, 3.6, 1); });
  EXPECT_EQ(di(c, Primitive::Rectangle).size(), 1u);
  EXPECT_TRUE(di(c, Primitive::Polygon).empty());
  // h = 3.78: a short diagonal from the lower-left corner.
  c = registra([] { disegna_freccia(100, 100, 7.2, 1); });
  auto p = di(c, Primitive::Polygon);
  ASSERT_EQ(p.size(), 1u);
  ASSERT_EQ(p[0].points.size(), 8u);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(p[0].points[i].x, p[0].points[0].x);
  EXPECT_EQ(p[0].points[0].x, 97);   // L + 1
  EXPECT_EQ(p[0].points[0].y, 102);  // B - 2
  EXPECT_EQ(p[0].points[7].x, 101);
  EXPECT_EQ(p[0].points[7].y, 98);
  // h = 13.1: the full arrow, closed, its right angle at the lower left.
  c = registra([] { disegna_freccia(100, 100, 25, 1); });
  p = di(c, Primitive::Polygon);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].points[0].x, 87 + 3);
  EXPECT_EQ(p[0].points[0].y, 113 - 4);
  EXPECT_EQ(p[0].points[7].x, p[0].points[0].x);
  EXPECT_EQ(p[0].points[7].y, p[0].points[0].y);
}

struct CasoRappel {
  const char* nome;
  double scala;
  int16_t barre;
  int rettangoli;
};

class Rappel : public Segnali, public ::testing::WithParamInterface<CasoRappel> {};

TEST_P(Rappel, LitBars) {
  const CasoRappel& c = GetParam();
  const auto r = registra([&] { disegna_rappel(100, 100, c.scala, c.barre, 0); });
  EXPECT_EQ(static_cast<int>(di(r, Primitive::Rectangle).size()), c.rettangoli);
}

INSTANTIATE_TEST_SUITE_P(Casi, Rappel,
                         ::testing::Values(CasoRappel{"Nessuna", 20, 0, 1}, CasoRappel{"Una", 20, 1, 2},
                                           CasoRappel{"Due", 20, 2, 3}, CasoRappel{"TreSoloTabella", 20, 3, 1},
                                           CasoRappel{"Scala1_4SenzaBarre", 1.4, 1, 1},
                                           CasoRappel{"Scala1_5", 1.5, 1, 2}),
                         [](const auto& i) { return std::string(i.param.nome); });

// --- line signals

struct CasoP4 {
  const char* nome;
  int16_t p4;
  int sinistri, destri;  // posts seen on each side
  int rettangoli;        // posts with band and stripes (11 each), rappel board and bars, square plates
  int ellissi;           // round plates, rings and lamps
};

class DecodificaP4 : public Segnali, public ::testing::WithParamInterface<CasoP4> {};

TEST_P(DecodificaP4, SignalsOnEachSide) {
  const CasoP4& c = GetParam();
  treno(1085);  // 25 m: 19 px/m, heads 10 px in radius
  int32_t posizione = 1110;
  int16_t c1 = 33, c2 = 0, c3 = 0;
  const auto r = registra([&] { disegna_segnale(posizione, c1, c2, c3, c.p4); });
  // Posts are the rectangles 5.75 m tall; tell the sides by the eye's axis.
  const auto rettangoli = di(r, Primitive::Rectangle);
  const double centro = vista_immagine().width() / 2.0;
  int sinistri = 0, destri = 0;
  for (const DrawCall& d : rettangoli)
    if (d.points[1].y - d.points[0].y > 5 * 19) (d.points[0].x < centro ? sinistri : destri)++;
  EXPECT_EQ(sinistri, c.sinistri);
  EXPECT_EQ(destri, c.destri);
  EXPECT_EQ(static_cast<int>(rettangoli.size()), c.rettangoli);
  EXPECT_EQ(static_cast<int>(di(r, Primitive::Ellipse).size()), c.ellissi);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, DecodificaP4,
    ::testing::Values(CasoP4{"P4_0Niente", 0, 0, 0, 0, 0},
                      CasoP4{"P4_3SinistroFasciato", 3, 1, 0, 11, 3},
                      CasoP4{"P4_1DestroFasciato", 1, 0, 1, 11, 3},
                      CasoP4{"P4_4Entrambi", 4, 1, 1, 22, 6},
                      CasoP4{"P4_5SinistroFasciatoDestroSemplice", 5, 1, 1, 12, 6},
                      CasoP4{"P4_401RappelUnaBarraTesteTonde", 401, 0, 1, 13, 3},
                      CasoP4{"P4_301RappelSenzaBarreTesteQuadrate", 301, 0, 1, 14, 1}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Segnali, BandedPostCountsBandAndStripesAsPost) {
  // The banded post's band and stripes lie inside the post: 11 rectangles on the left signal.
  int32_t posizione = 1110;
  int16_t c1 = 20, c2 = 0, c3 = 0;
  const auto r = registra([&] { disegna_segnale(posizione, c1, c2, c3, 3); });
  EXPECT_EQ(di(r, Primitive::Rectangle).size(), 11u);
}

TEST_F(Segnali, InATunnelTheSignalHangsOnTheWall) {
  galleria(22, 22);
  treno(1085);
  int32_t posizione = 1110;
  int16_t c1 = 20, c2 = 0, c3 = 0;
  // A plain post is not drawn; the head is a black disc without rim, then its lamp.
  auto r = registra([&] { disegna_segnale(posizione, c1, c2, c3, 6); });
  EXPECT_TRUE(di(r, Primitive::Rectangle).empty());
  ASSERT_EQ(di(r, Primitive::Ellipse).size(), 2u);
  EXPECT_EQ(di(r, Primitive::Ellipse).back().brush, kRosso);
  // A banded post keeps its band on the wall.
  r = registra([&] { disegna_segnale(posizione, c1, c2, c3, 3); });
  EXPECT_EQ(di(r, Primitive::Rectangle).size(), 10u);
}

TEST_F(Segnali, LevelCrossingProtectionReplacesBothSignals) {
  slot(24, 3).tipo = oggetto_evento_treno_avanti;
  int32_t posizione = 1160;
  int16_t c1 = 22, c2 = 0, c3 = 0;
  const auto r = registra([&] { disegna_segnale(posizione, c1, c2, c3, 4); });
  // In their place the crossing's own-protection boards, left and right (seven corners) with their
  // lamps (one pixel wide this far: two pixels for each of the lower rows), and no line-signal head.
  const auto poligoni = di(r, Primitive::Polygon);
  EXPECT_TRUE(std::all_of(poligoni.begin(), poligoni.end(),
                          [](const DrawCall& d) { return d.points.size() == 7; }));
  EXPECT_FALSE(poligoni.empty());
  EXPECT_EQ(di(r, Primitive::Ellipse).size(), 0u);
  EXPECT_EQ(di(r, Primitive::SetPixel).size(), 12u);
}

TEST_F(Segnali, LeftRappelDarkAtDanger) {
  int32_t posizione = 1110;
  auto barre = [&](int16_t c1, int16_t c2) {
    int16_t c3 = 0;
    const auto r = registra([&] { disegna_segnale(posizione, c1, c2, c3, 16); });  // L = 2, t = 1
    return static_cast<int>(di(r, Primitive::Rectangle).size()) - 2;  // less post and board
  };
  EXPECT_EQ(barre(20, 0), 0);
  EXPECT_EQ(barre(20, 10), 0);
  EXPECT_EQ(barre(30, 0), 1);
}

// --- the plates

TEST(IndicazioniSegnale, Decoding) {
  record_oggetto_linea o;
  o.p1 = 12 + 1000 + 2000 * 7;
  o.p2 = 12 + 20 * 2 + 60 * 3 + 240 * 2 + 960 * 2 + 2880 * 4;
  o.p3 = 123 + 1000 * 3 + 5000 + 10000;
  o.p4 = 45 + 1000 * 1;
  const record_indicazioni_segnale i = decodifica_indicazioni_segnale(o);
  EXPECT_EQ(i.numero, 12);
  EXPECT_EQ(i.suffisso_d, 1);
  EXPECT_EQ(i.lettera, 7);
  EXPECT_EQ(i.itinerario, 12);
  EXPECT_EQ(i.triangolo, 2);
  EXPECT_EQ(i.avanzamento, 3);
  EXPECT_EQ(i.avvio, 2);
  EXPECT_EQ(i.interno_esterno, 2);
  EXPECT_EQ(i.testo_interno_esterno, 4);
  EXPECT_EQ(i.km, 123);
  EXPECT_EQ(i.pl, 3);
  EXPECT_EQ(i.prefisso_km, 1);
  EXPECT_EQ(i.rosso, 1);
  EXPECT_EQ(i.metri, 45);
  EXPECT_EQ(i.bis_ter, 1);
}

TEST(IndicazioniSegnale, Texts) {
  EXPECT_EQ(testo_progressiva_segnale(1, 123, 45), "Km 123+045");
  EXPECT_EQ(testo_progressiva_segnale(1, 5, 7), "Km 5+007");
  EXPECT_EQ(testo_progressiva_segnale(0, 5, 7), " 5+007");
  EXPECT_EQ(testo_numero_segnale(12, 1, 1), "12Bisd");
  EXPECT_EQ(testo_numero_segnale(12, 2, 0), "12Ter");
  EXPECT_EQ(testo_numero_segnale(7, 0, 0), "7");
}

// The plate column drawn directly below a point at a given scale.
class Tabelle : public Segnali {
 protected:
  std::vector<DrawCall> colonna(double sx, int32_t lato = 0, int16_t p1 = 0, int16_t p2 = 0,
                                int16_t p3 = 0, int16_t p4 = 0) {
    record_oggetto_linea& o = slot(23, 2);
    o.tipo = static_cast<uint8_t>(lato == 0 ? oggetto_indicazioni_segnale : oggetto_indicazioni_segnale_destro);
    o.p1 = p1, o.p2 = p2, o.p3 = p3, o.p4 = p4;
    vista.proiezione_x1 = 300;
    vista.proiezione_y1 = 100;
    vista.proiezione_scala_x = sx;
    int32_t sezione = 23, galleria = 0;
    return registra([&] { disegna_segnale_altre_caratteristiche(sezione, galleria, lato); });
  }
};

TEST_F(Tabelle, RoutePlateNumber) {
  stato_linea.aspetto_segnale.cambio_temporizzato = 1;
  EXPECT_TRUE(contiene(testi(colonna(30, 0, 0, 7 + 60 * 2)), "7"));
  // 19: the plate without number.
  auto c = colonna(30, 0, 0, 19 + 60 * 2);
  EXPECT_TRUE(testi(c).empty());
  EXPECT_EQ(di(c, Primitive::Rectangle).size(), 1u);
  // A left signal not cleared shows no number; the right one does.
  stato_linea.aspetto_segnale.cambio_temporizzato = 0;
  EXPECT_TRUE(testi(colonna(30, 0, 0, 12 + 60 * 2)).empty());
  EXPECT_TRUE(contiene(testi(colonna(30, 1, 0, 12 + 60 * 2)), "12"));
}

TEST_F(Tabelle, AdvanceLampsDarkClearTheFlag) {
  stato_linea.aspetto_segnale.cambio_temporizzato = 1;
  colonna(30, 0, 0, 60 * 1);
  EXPECT_EQ(stato_linea.aspetto_segnale.cambio_temporizzato, 0);
  stato_linea.aspetto_segnale.cambio_temporizzato = 1;
  colonna(30, 1, 0, 60 * 1);
  EXPECT_EQ(stato_linea.aspetto_segnale.cambio_temporizzato, 1);
}

TEST_F(Tabelle, InformationPlateRows) {
  // Km 123+045 with the prefix, number 12 Bis d: two rows.
  const auto t = testi(colonna(30, 0, 12 + 1000, 0, 123 + 5000, 45 + 1000));
  EXPECT_EQ(t, (std::vector<std::string>{"12Bisd", "Km 123+045"}));
  // Below 14.6 px/m the kilometre text is left out but its row stays.
  EXPECT_EQ(testi(colonna(14, 0, 12, 0, 123, 45)), (std::vector<std::string>{"12"}));
  // No row: nothing at all.
  EXPECT_TRUE(colonna(30).empty());
  // The "P" row carries the kilometre text.
  EXPECT_EQ(testi(colonna(30, 0, 2000, 0, 5 + 5000, 7)), (std::vector<std::string>{"P", "Km 5+007"}));
}

TEST_F(Tabelle, LetterPlate) {
  fase(12);
  EXPECT_TRUE(contiene(testi(colonna(30, 0, 2000 * 7)), "A"));
  EXPECT_TRUE(contiene(testi(colonna(30, 0, 2000 * 3)), "P"));
  EXPECT_TRUE(testi(colonna(30, 0, 2000 * 2)).empty());  // dark
  stato_linea.aspetto_partenza_forzato = -1;
  EXPECT_TRUE(testi(colonna(30, 0, 2000 * 7)).empty());
  fase(3);
  stato_linea.aspetto_partenza_forzato = 0;
  EXPECT_TRUE(testi(colonna(30, 0, 2000 * 7)).empty());  // flashing, dark phase
}

TEST_F(Tabelle, TriangularPlate) {
  // sx = 2.4: no triangle, y1 does not move.
  EXPECT_TRUE(colonna(2.4, 0, 0, 20).empty());
  EXPECT_DOUBLE_EQ(vista.proiezione_y1, 100);
  auto c = colonna(2.5, 0, 0, 20);
  EXPECT_FALSE(di(c, Primitive::Polyline).empty() && c.empty());
  EXPECT_DOUBLE_EQ(vista.proiezione_y1, 100 + 0.65 * 2.5);
  // "60" on the plate above 8 px/m.
  EXPECT_TRUE(contiene(testi(colonna(30, 0, 0, 40)), "60"));
  // A huge plate keeps its outline within the point buffers.
  c = colonna(2000, 0, 0, 20);
  ASSERT_FALSE(c.empty());
  EXPECT_LE(c.front().counts.size(), vista.conteggi_punti_linee.size());
}

// --- departure signal plates

class Partenza : public Tabelle {
 protected:
  void SetUp() override {
    Tabelle::SetUp();
    record_stazione& st = stato_linea.scenario.stazioni[1];
    st.tipo = 7;
    st.inizio = 900;
    st.riferimento = 1010;  // signal k's plates in section 20 + k
    st.fine = 1400;
    stato_corsa.stazione_corrente = 1;
    vista.proiezione_x1 = 300;
    vista.proiezione_y1 = 100;
    vista.proiezione_scala_x = 30;
  }
  static record_oggetto_linea& piastra(int32_t k, int16_t p1, int16_t p2, int16_t p3 = 0, int16_t p4 = 0) {
    record_oggetto_linea& o = slot(20 + k, 4);
    o.tipo = oggetto_indicazioni_partenza;
    o.p1 = p1, o.p2 = p2, o.p3 = p3, o.p4 = p4;
    return o;
  }
  std::vector<DrawCall> disegna(int32_t k, int16_t l1 = 4, int16_t l2 = 0) {
    vista.proiezione_y1 = 100;
    return registra([&] { disegna_segnale_partenza_altre_caratteristiche(k, l1, l2); });
  }
  static int lampade(const std::vector<DrawCall>& c) {
    int n = 0;
    for (const DrawCall& d : di(c, Primitive::Ellipse)) n += d.brush == kAcceso;
    return n;
  }
};

TEST_F(Partenza, EachSignalReadsItsOwnSection) {
  // riferimento / 50 + k to the nearest section, halves to even, as the rules of the line read it.
  struct Caso {
    int32_t riferimento, k, sezione;
  };
  const Caso casi[] = {
      {1010, 1, 21}, {1010, 2, 22}, {1000, 5, 25}, {1024, 1, 21},
      {1026, 1, 22}, {1030, 1, 22}, {1049, 2, 23},  // references ending in 26-49 m round up
      {1025, 1, 22}, {1025, 2, 22},                 // halves to even
      {1075, 1, 22}, {1075, 2, 24},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(sezione_segnale_partenza(c.riferimento, c.k), c.sezione) << c.riferimento << " + " << c.k;
  piastra(1, 1, 0);
  piastra(2, 2, 0);
  EXPECT_EQ(testi(disegna(1)), (std::vector<std::string>{"1"}));
  EXPECT_EQ(testi(disegna(2)), (std::vector<std::string>{"2"}));
}

TEST_F(Partenza, AReferenceEndingIn26To49MetresReadsTheRoundedSection) {
  // 1030 / 50 + 1 = 21.6: the plates of signal 1 are read from section 22; those in section 21
  // (number 9) belong to no signal of this station.
  stato_linea.scenario.stazioni[1].riferimento = 1030;
  record_oggetto_linea& prima = slot(21, 4);
  prima.tipo = oggetto_indicazioni_partenza;
  prima.p1 = 9;
  piastra(2, 1, 0);
  EXPECT_EQ(testi(disegna(1)), (std::vector<std::string>{"1"}));
}

TEST_F(Partenza, NothingWithoutItsSlot) {
  stato_linea.scenario.stazioni[1].dati_fermata[4] = 1;
  stato_linea.prova_freno_eseguita = 1;
  EXPECT_TRUE(disegna(1).empty());
}

TEST_F(Partenza, RouteNumberHiddenAtDanger) {
  piastra(1, 0, 7);
  EXPECT_TRUE(testi(disegna(1, 2, 0)).empty());
  EXPECT_EQ(testi(disegna(1, 2, 3)), (std::vector<std::string>{"7"}));
}

TEST_F(Partenza, BisTerOnItsOwnRow) {
  piastra(1, 12 + 1000, 0, 0, 2000);
  EXPECT_EQ(testi(disegna(1)), (std::vector<std::string>{"12d", "Ter"}));
}

TEST_F(Partenza, KilometreTextFromTwelvePixelsAndNoPrefix) {
  piastra(1, 0, 0, 5 + 5000, 7);  // the prefix flag is not read on departure plates
  vista.proiezione_scala_x = 12;
  EXPECT_EQ(testi(disegna(1)), (std::vector<std::string>{" 5+007"}));
  vista.proiezione_scala_x = 11;
  EXPECT_TRUE(testi(disegna(1)).empty());
}

TEST_F(Partenza, BrakeTestLamps) {
  piastra(2, 0, 0);
  stato_linea.scenario.stazioni[1].dati_fermata[5] = 1;
  struct {
    int32_t stato, eseguita, lampade;
  } casi[] = {{0, 0, 0}, {3, 0, 1}, {4, 0, 2}, {0, 1, 3}};
  for (const auto& c : casi) {
    stato_linea.stato_prova_freno = c.stato;
    stato_linea.prova_freno_eseguita = c.eseguita;
    const auto r = disegna(2);
    EXPECT_EQ(di(r, Primitive::Rectangle).size(), 1u) << c.stato;
    EXPECT_EQ(lampade(r), c.lampade) << c.stato << " " << c.eseguita;
  }
  // Signal 1 is not marked for the test.
  piastra(1, 0, 0);
  stato_linea.prova_freno_eseguita = 1;
  EXPECT_TRUE(disegna(1).empty());
}

}  // namespace
