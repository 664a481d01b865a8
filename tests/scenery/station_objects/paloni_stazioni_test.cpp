// The pole walks of layouts 760, 460 and 23 on the review line Rassegna: Sant'Ilario di Colle
// (760, 3600-4300 m), Pieve Lunata (460, 6600-7200 m) and Ca' Morena (23, 11800-12400 m). The
// end poles, their extra wires and the near span of the long throats; the gantry of layout 460;
// the set-up, portals and near span of layout 23; and the views as the running program draws them
// (saved as PNG with HALVICO_VISTE set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "line/mondo.h"
#include "line/stato_linea.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/station_objects/cielo_vista.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"
#include "support/linea_rassegna.h"
#include "support/vista_linea.h"
#include "vehicles/comune/vista.h"
#include "vehicles/e444r/e444r_interno.h"
#include "support/linea_memoria.h"

namespace {

using cielo_vista::cielo;
using cielo_vista::non_cielo;
using cielo_vista::tratto_piu_lungo;

constexpr size_t sant_ilario = 2, pieve_lunata = 3, ca_morena = 5;


using halvico_test::stazione;

// The train at `posizione` with the station a run makes current there, the sky cleared.
void treno_a(double posizione) {
  halvico_test::posiziona_treno_vista(posizione);
  stazione_vicina();
  calcola_punto_vista();
  platform::Surface& im = vista_immagine();
  im.fill_rect(0, 0, im.width(), im.height(), cielo);
}

// The calls of one walk with the train at `posizione`.
std::vector<platform::DrawCall> chiamate(void (*percorso)(), double posizione) {
  treno_a(posizione);
  platform::Surface& im = vista_immagine();
  im.start_recording();
  percorso();
  return im.stop_recording();
}

class PaloniStazioni : public halvico_test::SuRassegna<> {};

// The pole at either end of the zone of a 760 or 460 station stands 2.76 m further out on each
// side than the seven-track walk puts it; the poles between stand where that walk puts them.
TEST_F(PaloniStazioni, EndPolesWidenedOnBothSides) {
  struct Caso {
    const char* nome;
    void (*percorso)();
    double treno;  // the walk's last position is the pole 45 m ahead
    bool estremo;
  };
  const Caso casi[] = {
      {"760 start", disegna_stazione760_paloni_oggetti, 3555, true},
      {"760 end", disegna_stazione760_paloni_oggetti, 4255, true},
      {"760 body", disegna_stazione760_paloni_oggetti, 3855, false},
      {"460 start", disegna_stazione460_paloni_oggetti, 6555, true},
      {"460 end", disegna_stazione460_paloni_oggetti, 7155, true},
      {"460 body", disegna_stazione460_paloni_oggetti, 6855, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    treno_a(c.treno);
    disegna_stazione7_paloni_oggetti();
    const double destra7 = stato_oggetti_stazione.sommita_palo_x;
    const int32_t sinistra7 = vista.ultimo_palo.x2;
    treno_a(c.treno);
    c.percorso();
    const double S = stato_oggetti_stazione.sommita_palo_scala;
    EXPECT_EQ(stato_oggetti_stazione.allargamento_palo_estremo, c.estremo ? 2.76 : 0);
    EXPECT_NEAR(stato_oggetti_stazione.sommita_palo_x - destra7, c.estremo ? 2.76 * S : 0, 2.0);
    EXPECT_NEAR(vista.ultimo_palo.x2 - sinistra7, c.estremo ? -2.76 * S : 0, 2.0);
  }
}

// Near the train an end pole carries one more insulator and zig-zag arm on each side, and beyond
// 170 m it shows only the widening: the seven-track walk's calls plus the one call of the two
// wires from the pole 50 m before the zone.
TEST_F(PaloniStazioni, EndPoleExtraPiecesOnlyNearTheTrain) {
  struct Caso {
    double treno;  // the zone-start pole at 3600 m ahead by 3600 - treno
    bool pezzi;
  };
  const Caso casi[] = {{3550, true}, {3500, true}, {3440, true}, {3420, false}, {3200, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.treno);
    const auto sette = chiamate(disegna_stazione7_paloni_oggetti, c.treno);
    const auto lungo = chiamate(disegna_stazione760_paloni_oggetti, c.treno);
    const auto differenza = static_cast<int>(lungo.size()) - static_cast<int>(sette.size());
    if (c.pezzi)
      EXPECT_GE(differenza, 5);
    else
      EXPECT_EQ(differenza, 1);
  }
}

// Two wires run from the pole 50 m outside the zone to the end anchors of the end pole; with the
// station at index 1 of the table they are not drawn.
TEST_F(PaloniStazioni, WiresFromTheOuterPoleToTheEndAnchors) {
  struct Caso {
    double treno;
    size_t indice;
    bool fili;
  };
  const Caso casi[] = {{3520, sant_ilario, true}, {3520, 1, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.indice);
    treno_a(c.treno);
    if (c.indice != sant_ilario) {
      stazione(c.indice) = stazione(sant_ilario);
      stato_corsa.stazione_corrente = static_cast<int32_t>(c.indice);
    }
    platform::Surface& im = vista_immagine();
    im.start_recording();
    disegna_stazione760_paloni_oggetti();
    const auto v = im.stop_recording();
    const auto& pp = vista.punti_palo;
    const auto uguali = [](const platform::Punto& a, const platform::Punto& b) {
      return a.x == b.x && a.y == b.y;
    };
    const bool trovato = std::any_of(v.begin(), v.end(), [&](const platform::DrawCall& d) {
      return d.counts == std::vector<int32_t>{2, 2} && d.points.size() == 4 &&
             uguali(d.points[0], pp[16]) && uguali(d.points[1], pp[17]) &&
             uguali(d.points[2], pp[18]) && uguali(d.points[3], pp[19]);
    });
    EXPECT_EQ(trovato, c.fili);
    // The outer pole's anchors are its own first ones, the end anchors lie further out.
    EXPECT_LT(pp[17].x, pp[16].x + 400);
  }
}

// The near span at the ends of a long throat: its wire count, and wires 2-3 and 6-7 hidden once
// the train has run far enough past the pole at the zone start (or 50 m before it).
TEST_F(PaloniStazioni, NearSpanAtTheThroat) {
  struct Caso {
    void (*percorso)();
    size_t indice;
    uint8_t primo_binario;
    double treno;
    int32_t ultima;  // the last walk position
    int32_t fili;
    bool visibili;
  };
  const Caso casi[] = {
      {disegna_stazione760_paloni_oggetti, sant_ilario, 0, 3638, 3600, 5, true},
      {disegna_stazione760_paloni_oggetti, sant_ilario, 0, 3639, 3600, 5, false},
      {disegna_stazione760_paloni_oggetti, sant_ilario, 1, 3630, 3600, 5, true},
      {disegna_stazione760_paloni_oggetti, sant_ilario, 1, 3631, 3600, 5, false},
      {disegna_stazione760_paloni_oggetti, sant_ilario, 1, 3590, 3550, 4, true},
      {disegna_stazione760_paloni_oggetti, sant_ilario, 1, 3591, 3550, 4, false},
      {disegna_stazione760_paloni_oggetti, sant_ilario, 0, 3591, 3550, 4, true},
      {disegna_stazione760_paloni_oggetti, sant_ilario, 0, 4310, 4300, 4, true},
      {disegna_stazione460_paloni_oggetti, pieve_lunata, 0, 6639, 6600, 4, false},
      {disegna_stazione460_paloni_oggetti, pieve_lunata, 0, 7210, 7200, 4, true},
      {disegna_stazione460_paloni_oggetti, pieve_lunata, 0, 7260, 7250, 3, true},
      {disegna_stazione460_paloni_oggetti, pieve_lunata, 0, 7310, 7300, 2, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.treno << " first track " << int{c.primo_binario});
    stazione(c.indice).primo_binario = c.primo_binario;
    treno_a(c.treno);
    c.percorso();
    ASSERT_EQ(vista.posizione_disegno, c.ultima);
    EXPECT_EQ(stato_oggetti_stazione.fili_campata_vicina, c.fili);
    EXPECT_EQ(stato_oggetti_stazione.fili_23_67_visibili, c.visibili ? 1 : 0);
    const auto& pp = vista.punti_palo;
    for (size_t k : {2u, 3u, 6u, 7u}) {
      const bool fuori = pp[k].x == 650 && pp[k].y == 0;
      EXPECT_EQ(fuori, !c.visibili) << k;
    }
  }
  // The seven-track walk at its own zone end passes two wires.
  treno_a(4310);
  disegna_stazione7_paloni_oggetti();
  EXPECT_EQ(stato_oggetti_stazione.fili_campata_vicina, 2);
}

// Layout 460's gantry stands only when the station asks for it; the dwarf signals at the zone
// end are drawn all the same. Its poles have nothing over tracks 5 to 7.
TEST_F(PaloniStazioni, Layout460GantryOnlyWhenAskedAndNoFifthTrack) {
  stato_linea.aspetti_marmotte_stazione = {1, 2, 1, 2, 0};
  record_stazione& s = stazione(pieve_lunata);
  for (size_t g = 0; g < 5; ++g) {
    s.segnali_partenza[g].luci = {2, 4, 0, 0};
    stato_linea.aspetti_segnali_partenza[4 * g] = 2;
    stato_linea.aspetti_segnali_partenza[4 * g + 1] = 4;
  }
  s.opzione_80 = 1;
  const auto con = chiamate(disegna_stazione460_paloni_oggetti, 7100);
  s.opzione_80 = 0;
  const auto senza = chiamate(disegna_stazione460_paloni_oggetti, 7100);
  const auto sette = chiamate(disegna_stazione7_paloni_oggetti, 7100);
  EXPECT_GT(con.size(), senza.size());
  EXPECT_GT(sette.size(), con.size());
  // The dwarf signals 40 m before the zone end still come: the walk took their scale.
  treno_a(7120);
  stato_oggetti_stazione.sommita_palo_scala = 0;
  disegna_stazione460_paloni_oggetti();
  EXPECT_GT(stato_oggetti_stazione.sommita_palo_scala, 0);
}

// Layout 23's set-up: never walked as a terminus, and its own gantry terms.
TEST_F(PaloniStazioni, Layout23SetUp) {
  struct Caso {
    uint8_t testa, gruppo0, gruppo2;
    double a, b, c, d;
  };
  const Caso casi[] = {{0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, -7.4, -0.27, 0, 0}, {0, 3, 2, -7.4, -0.27, 0, 0}};
  for (const Caso& c : casi) {
    record_stazione& s = stazione(ca_morena);
    s.testa = c.testa;
    s.segnali_partenza[0].valore_4 = c.gruppo0;
    s.segnali_partenza[2].valore_4 = c.gruppo2;
    treno_a(11900);
    disegna_stazione23_paloni_oggetti();
    const StatoOggettiStazione& o = stato_oggetti_stazione;
    EXPECT_EQ(o.estensione_percorso_pali, 0);
    EXPECT_EQ(stato_stazioni_vista.oltre_fine_stazione_testa, 0);
    EXPECT_DOUBLE_EQ(o.spostamento_segnali_portale[0], c.a);
    EXPECT_DOUBLE_EQ(o.spostamento_segnali_portale[1], c.b);
    EXPECT_DOUBLE_EQ(o.spostamento_segnali_portale[2], c.c);
    EXPECT_DOUBLE_EQ(o.spostamento_segnali_portale[3], c.d);
    EXPECT_EQ(o.stato_disco_segnale3, c.gruppo2 >= 2 ? 1 : 0);
  }
}

// Layout 23's near span: on the first track inside the zone its wires pass out of the view one
// by one as the train runs past the near pole; a phase shift of -1 hides nothing.
TEST_F(PaloniStazioni, Layout23NearSpan) {
  struct Caso {
    uint8_t primo_binario;
    double treno;  // the last walk position is 12000
    bool via01, via23, via45;
  };
  const Caso casi[] = {{1, 12030, false, false, false}, {1, 12031, false, true, false},
                       {1, 12037, true, true, false},   {1, 12043, true, true, true},
                       {0, 12043, false, false, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.treno << " first track " << int{c.primo_binario});
    stazione(ca_morena).primo_binario = c.primo_binario;
    treno_a(c.treno);
    disegna_stazione23_paloni_oggetti();
    ASSERT_EQ(vista.posizione_disegno, 12000);
    EXPECT_EQ(stato_oggetti_stazione.palo_interno_stazione, 1);
    EXPECT_EQ(stato_oggetti_stazione.fili_campata_vicina, 3);
    const auto& pp = vista.punti_palo;
    EXPECT_EQ(pp[0].x == 650 && pp[1].x == 650, c.via01);
    EXPECT_EQ(pp[2].x == 650 && pp[3].x == 650, c.via23);
    EXPECT_EQ(pp[4].x == 650 && pp[5].x == 650, c.via45);
  }
  // On the second track 43 m past the pole the phase shift is -1: the wire 2-3 still shows.
  EXPECT_EQ(stato_oggetti_stazione.laterali_campata_vicina.fase_campata, -1);
  EXPECT_FALSE(vista.punti_palo[3].x == vista.punti_palo[2].x &&
               vista.punti_palo[3].y == vista.punti_palo[2].y);
}

// Layout 23's near span 50 m before the zone end on the second track: the far end of wire 2-3
// follows the curve class (3.8 m, less on a left-hand curve).
TEST_F(PaloniStazioni, Layout23NearSpanBeforeTheEnd) {
  stazione(ca_morena).primo_binario = 0;
  for (double treno : {12360.0, 12355.0}) {
    treno_a(treno);
    disegna_stazione23_paloni_oggetti();
    ASSERT_EQ(vista.palo_a_fine_stazione, 50);
    const int32_t r = stato_oggetti_stazione.curva_palo;
    const auto& c = stato_oggetti_stazione.laterali_campata_vicina;
    EXPECT_DOUBLE_EQ(c.lontano_23, r < 0 ? r / 25.0 + 3.8 : 3.8);
    EXPECT_DOUBLE_EQ(c.correzione_45, 3.23);
    EXPECT_EQ(stato_oggetti_stazione.fili_campata_vicina, 3);
  }
}

// A near pole inside a layout-23 zone carries a second cross-bar on its left, towards the left
// from 0.15 m right of the left reference: 8.5 m long 50 m before the zone end, 6.7 m elsewhere,
// against the 5.7 m of the first bar from 0.3 m right of it.
TEST_F(PaloniStazioni, Layout23SecondLeftCrossBar) {
  const auto v = chiamate(disegna_stazione23_paloni_oggetti, 12220);  // poles 30, 80 and 130 m ahead
  std::vector<double> rapporti;
  for (const auto& b : v) {
    if (b.primitive != platform::Primitive::Rectangle || b.points[1].x >= b.points[0].x) continue;
    // Its first bar: same height, starting just right of it.
    for (const auto& a : v) {
      const int32_t w = a.points[1].x - a.points[0].x;
      if (a.primitive != platform::Primitive::Rectangle || w <= 0 || a.points[0].y != b.points[0].y)
        continue;
      const double S = w / 5.7;
      if (std::abs(a.points[0].x - b.points[0].x - 0.15 * S) > 1.5) continue;
      rapporti.push_back((b.points[0].x - b.points[1].x) / S);
    }
  }
  ASSERT_EQ(rapporti.size(), 3u);
  std::sort(rapporti.begin(), rapporti.end());
  EXPECT_NEAR(rapporti[0], 6.7, 0.25);
  EXPECT_NEAR(rapporti[1], 6.7, 0.25);
  EXPECT_NEAR(rapporti[2], 8.5, 0.4);
  // Outside the zone there is none.
  const auto prima = chiamate(disegna_stazione23_paloni_oggetti, 11500);
  EXPECT_TRUE(std::none_of(prima.begin(), prima.end(), [](const platform::DrawCall& d) {
    return d.primitive == platform::Primitive::Rectangle && d.points[1].x < d.points[0].x;
  }));
}

// A near pole inside a layout-23 zone leaves its left mast's bars for after the spans; before the
// zone no pole does.
TEST_F(PaloniStazioni, Layout23LeftMastBarsAfterTheSpans) {
  struct Caso {
    double treno;
    int32_t pendenti;
  };
  const Caso casi[] = {{11500, 0}, {11700, 1}, {12100, 1}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.treno);
    treno_a(c.treno);
    disegna_stazione23_paloni_oggetti();
    EXPECT_EQ(stato_oggetti_stazione.barre_palo_sinistro_pendenti, c.pendenti);
  }
}

// Where no pole stands 50 m before the zone end the gantry gets a frame of its own: two masts and
// a cross-bar 28.3 m long (layout 7 and 760), 26.1 m (460) or 22.5 m (23), the masts 28.4, 26.3
// and 22.5 m apart (the first 4.3 m left of the left reference inside a 7 or 460 zone, 9.7 m at
// layout 23).
TEST_F(PaloniStazioni, GantryFrameWhereNoPoleStands) {
  struct Caso {
    void (*percorso)();
    double treno;  // the gantry 45 m ahead
    double barra, masti;
  };
  const Caso casi[] = {{disegna_stazione760_paloni_oggetti, 4205, 28.3, 28.4},
                       {disegna_stazione460_paloni_oggetti, 7105, 26.1, 26.3},
                       {disegna_stazione23_paloni_oggetti, 12305, 22.5, 22.5}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.barra);
    stazione(pieve_lunata).opzione_80 = 1;
    treno_a(c.treno);
    // No pole anywhere on the line: only the frame's pieces are drawn.
    stato_linea.paloni_posizioni.fill(0);
    platform::Surface& im = vista_immagine();
    im.start_recording();
    c.percorso();
    const auto v = im.stop_recording();
    std::vector<platform::DrawCall> rettangoli;
    for (const auto& d : v)
      if (d.primitive == platform::Primitive::Rectangle) rettangoli.push_back(d);
    ASSERT_GE(rettangoli.size(), 7u);
    const auto largo = [](const platform::DrawCall& d) { return d.points[1].x - d.points[0].x; };
    const auto alto = [](const platform::DrawCall& d) { return std::abs(d.points[1].y - d.points[0].y); };
    // The bar: the widest thin piece (a name board is wide too, but tall).
    std::sort(rettangoli.begin(), rettangoli.end(), [&](const auto& a, const auto& b) {
      return (20 * alto(a) < largo(a)) * largo(a) > (20 * alto(b) < largo(b)) * largo(b);
    });
    const double S = largo(rettangoli[0]) / c.barra;

    // The masts: upright pieces below the bar, under its ends.
    const platform::DrawCall barra = rettangoli[0];
    int32_t sinistro = 1 << 30, destro = -(1 << 30);
    for (const auto& r : rettangoli) {
      if (alto(r) < 3 * largo(r) || r.points[0].y < barra.points[0].y) continue;
      if (r.points[0].x < barra.points[0].x - S || r.points[0].x > barra.points[1].x + S) continue;
      sinistro = std::min(sinistro, r.points[0].x);
      destro = std::max(destro, r.points[0].x);
    }
    EXPECT_NEAR((destro - sinistro) / S, c.masti, 0.2);
  }
}

// Layout 23's departure signals on a frame of their own, measured from its left mast in metres at
// the frame's scale: track 1 at 1.6 m and track 2 at 11.2 m, or 9.0 m and 10.93 m when the group
// of tracks 1 and 2 stands on the gantry; track 3 at the right reference plus 4.2 m (20.75 m);
// nothing for track 4, whatever its group holds.
TEST_F(PaloniStazioni, Layout23DepartureSignalsOnTheGantry) {
  struct Caso {
    uint8_t valore_4;
    double uno, due;
  };
  const Caso casi[] = {{0, 1.6, 11.2}, {1, 9.0, 10.93}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(int{c.valore_4});
    record_stazione& s = stazione(ca_morena);
    for (size_t g = 0; g < 4; ++g) {
      s.segnali_partenza[g].luci = {2, 4, 0, 0};
      s.segnali_partenza[g].valore_4 = 0;
      stato_linea.aspetti_segnali_partenza[4 * g] = 2;
      stato_linea.aspetti_segnali_partenza[4 * g + 1] = 4;
    }
    s.segnali_partenza[0].valore_4 = c.valore_4;
    treno_a(12305);
    stato_linea.paloni_posizioni.fill(0);
    platform::Surface& im = vista_immagine();
    im.start_recording();
    disegna_stazione23_paloni_oggetti();
    const auto v = im.stop_recording();
    // The frame: its bar (22.5 m) gives the scale, its left mast the origin.
    const auto largo = [](const platform::DrawCall& d) { return d.points[1].x - d.points[0].x; };
    const auto alto = [](const platform::DrawCall& d) { return std::abs(d.points[1].y - d.points[0].y); };
    int32_t barra = 0, barra_x = 0, barra_y = 0;
    for (const auto& d : v)
      if (d.primitive == platform::Primitive::Rectangle && 20 * alto(d) < largo(d) && largo(d) > barra) {
        barra = largo(d);
        barra_x = d.points[0].x;
        barra_y = d.points[0].y;
      }
    ASSERT_GT(barra, 0);
    const double S = barra / 22.5;
    int32_t mast = 1 << 30;
    for (const auto& d : v)
      if (d.primitive == platform::Primitive::Rectangle && alto(d) >= 3 * largo(d) &&
          d.points[0].y >= barra_y && std::abs(d.points[0].x - barra_x) < S)
        mast = std::min(mast, d.points[0].x);
    // The signal columns: the centres of the lamp discs.
    std::vector<double> colonne;
    for (const auto& d : v) {
      if (d.primitive != platform::Primitive::Ellipse) continue;
      const double x = (d.points[0].x + d.points[1].x) / 2.0;
      if (std::none_of(colonne.begin(), colonne.end(), [&](double c) { return std::abs(c - x) < 3; }))
        colonne.push_back(x);
    }
    std::sort(colonne.begin(), colonne.end());
    ASSERT_EQ(colonne.size(), 3u);
    EXPECT_NEAR((colonne[0] - mast) / S, c.uno, 0.6);
    EXPECT_NEAR((colonne[1] - mast) / S, c.due, 0.6);
    EXPECT_NEAR((colonne[2] - mast) / S, 20.75, 0.8);
  }
}

// The dwarf signals 40 m before the zone end come while that end is more than 47.5 m ahead of the
// train (48 m at layout 23); their step leaves its dwarf scale, far larger than a pole top's.
TEST_F(PaloniStazioni, DwarfSignalsUntilTheTrainIsNear) {
  struct Caso {
    void (*percorso)();
    double treno;  // the zone end is the last pole the walk draws
    bool nane;
  };
  const Caso casi[] = {{disegna_stazione760_paloni_oggetti, 4252.4, true},
                       {disegna_stazione760_paloni_oggetti, 4252.6, false},
                       {disegna_stazione460_paloni_oggetti, 7152.4, true},
                       {disegna_stazione23_paloni_oggetti, 12351.9, true},
                       {disegna_stazione23_paloni_oggetti, 12352.1, false},
                       {disegna_stazione23_paloni_oggetti, 12352.4, false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.treno);
    treno_a(c.treno);
    c.percorso();
    ASSERT_EQ(vista.palo_a_fine_stazione, 50);  // the near span's place, 50 m behind it
    const double scala_palo = vista.proiezione_scala_x;
    EXPECT_EQ(stato_oggetti_stazione.sommita_palo_scala > 2 * scala_palo, c.nane);
  }
}

// The three stations as the running program draws its view: the current station's type code
// chooses the walk, which draws over the track bed; masts, portals and wires stand over the
// horizon and no wire runs across the sky.
TEST_F(PaloniStazioni, ViewsAsTheProgramDrawsThem) {
  struct Vista {
    const char* nome;
    double treno;
    size_t indice;
    void (*percorso)();
  };
  const Vista viste[] = {
      {"sant_ilario_600", 3000, sant_ilario, disegna_stazione760_paloni_oggetti},
      {"sant_ilario_100", 3500, sant_ilario, disegna_stazione760_paloni_oggetti},
      {"sant_ilario_estremo", 3560, sant_ilario, disegna_stazione760_paloni_oggetti},
      {"sant_ilario_dentro", 3620, sant_ilario, disegna_stazione760_paloni_oggetti},
      {"sant_ilario_portale", 4200, sant_ilario, disegna_stazione760_paloni_oggetti},
      {"pieve_lunata_200", 6400, pieve_lunata, disegna_stazione460_paloni_oggetti},
      {"pieve_lunata_estremo", 6560, pieve_lunata, disegna_stazione460_paloni_oggetti},
      {"pieve_lunata_dentro", 6700, pieve_lunata, disegna_stazione460_paloni_oggetti},
      {"pieve_lunata_portale", 7080, pieve_lunata, disegna_stazione460_paloni_oggetti},
      {"ca_morena_200", 11600, ca_morena, disegna_stazione23_paloni_oggetti},
      {"ca_morena_dentro", 11900, ca_morena, disegna_stazione23_paloni_oggetti},
      {"ca_morena_portale", 12300, ca_morena, disegna_stazione23_paloni_oggetti},
  };
  for (const Vista& w : viste) {
    SCOPED_TRACE(w.nome);
    for (size_t i = 0; i < 20; ++i) stato_linea.aspetti_segnali_partenza[i] = 0;
    for (size_t g = 0; g < 4; ++g)
      for (size_t l = 0; l < 4; ++l)
        stato_linea.aspetti_segnali_partenza[4 * g + l] = stazione(w.indice).segnali_partenza[g].luci[l];
    stato_linea.aspetti_marmotte_stazione = {1, 2, 1, 0, 0};
    treno_a(w.treno);
    ASSERT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(w.indice));
    EXPECT_EQ(comune::disegno_vista_stazione(schema_tipo_stazione, stato_corsa.stazione_corrente).paloni_oggetti, w.percorso);
    e444r::disegna_vista_linea();
    EXPECT_TRUE(halvico_test::salva_vista_chiesta(std::string("stazioni_") + w.nome));
    EXPECT_GT(non_cielo(100, 188), 400);
    // Above the portals (the nearest stands 20 m ahead at most) only masts and wires.
    for (int y = 0; y < 60; ++y) EXPECT_LT(tratto_piu_lungo(y), 60) << y;
  }
}

}  // namespace
