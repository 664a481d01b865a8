// Overpasses on the demo line's straight: the extent of the overpass a section belongs to, the far
// pieces reduced to one rectangle, the cover darkening inside, the floor darkening, and the near
// face with its embankments, road railing and posts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"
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

class Cavalcavia : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
    halvico_test::posiziona_treno_vista(1300);
    halvico_test::disegna_vista();
    vista.numero_binari_disegno = 2;
    vista.distanza_palo = 0;
  }
  // Section `sezione`'s piece of the overpass whose object stands in its slot `slot`, recorded.
  static std::vector<DrawCall> disegna(int32_t sezione, int32_t slot = 0) {
    vista_immagine().start_recording();
    disegna_cavalcavia(sezione, slot);
    return vista_immagine().stop_recording();
  }
  static int32_t slot_di(int32_t sezione) {
    for (int32_t i = 0; i < 15; ++i)
      if (stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(i)].tipo == oggetto_cavalcavia) return i;
    return -1;
  }

 private:
  halvico_test::CartellaSalvata cartella_;
};

TEST_F(Cavalcavia, ExtentFromTheFirstOrTheLastSection) {
  struct Caso {
    int32_t sezione_prima, sezione_ultima, lunghezza, disegnata;
    int32_t inizio, fine;
  };
  // the length 97 ends 47 m beyond a multiple of 50 and is cut back to 94
  for (const Caso& c : {Caso{40, 41, 97, 40, 1955, 2049}, Caso{40, 41, 97, 41, 1955, 2049},
                        Caso{40, 42, 120, 41, 1955, 2075}, Caso{0, 42, 120, 42, 1955, 2075}}) {
    SCOPED_TRACE(testing::Message() << "sections " << c.sezione_prima << "-" << c.sezione_ultima << ", drawn " << c.disegnata);
    for (int32_t n = 39; n <= 43; ++n) stato_linea.tratte[static_cast<size_t>(n)].oggetti = {};
    stato_paesaggio.cavalcavia_posizioni = {};
    if (c.sezione_prima) halvico_test::metti_oggetto(c.sezione_prima, oggetto_cavalcavia, static_cast<int16_t>(c.lunghezza), 0, 1, 0, 1);
    for (int32_t n = c.sezione_prima ? c.sezione_prima + 1 : 41; n < c.sezione_ultima; ++n) halvico_test::metti_oggetto(n, oggetto_cavalcavia);
    halvico_test::metti_oggetto(c.sezione_ultima, oggetto_cavalcavia, static_cast<int16_t>(c.lunghezza), 0, 1, 1, 0);
    halvico_test::posiziona_treno_vista(1900);
    disegna(c.disegnata, slot_di(c.disegnata));
    EXPECT_EQ(stato_paesaggio.cavalcavia_inizio, c.inizio);
    EXPECT_EQ(stato_paesaggio.cavalcavia_fine, c.fine);
    EXPECT_EQ(stato_paesaggio.cavalcavia_posizioni[0], c.inizio);
    EXPECT_EQ(stato_paesaggio.cavalcavia_fini[0], c.fine);
    EXPECT_EQ(stato_paesaggio.cavalcavia_in_corso, c.disegnata == c.sezione_prima ? 0 : 1);
  }
}

TEST_F(Cavalcavia, ObjectNearTheLineStartSetsTheDefaultsOnly) {
  halvico_test::metti_oggetto(3, oggetto_cavalcavia, 30, 0, 1, 1, 1);
  halvico_test::posiziona_treno_vista(120.4);
  EXPECT_TRUE(disegna(3, slot_di(3)).empty());
  EXPECT_EQ(stato_paesaggio.cavalcavia_inizio, -380);
  EXPECT_EQ(stato_paesaggio.cavalcavia_fine, 1020);
}

TEST_F(Cavalcavia, FarPiecesAreOneRectangle) {
  struct Caso {
    double treno;
    int16_t lunghezza;
    double nebbia;
    platform::Colore colore;  // of the rectangle; 1: the fog colour
  };
  const auto nebbia = static_cast<platform::Colore>(vista.colore_nebbia.colore);
  for (const Caso& c : {Caso{1300, 30, 400, 1}, Caso{1250, 1200, 0, platform::rgb(0, 0, 0)}}) {
    SCOPED_TRACE(c.lunghezza);
    stato_linea.tratte[40].oggetti = {};
    halvico_test::metti_oggetto(40, oggetto_cavalcavia, c.lunghezza, 0, 1, c.lunghezza < 50 ? 1 : 0, 1);
    halvico_test::posiziona_treno_vista(c.treno);
    stato_paesaggio.distanza_nebbia = c.nebbia;
    const std::vector<DrawCall> d = disegna(40, slot_di(40));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].primitive, Primitive::Rectangle);
    EXPECT_EQ(d[0].brush, c.colore == 1 ? nebbia : c.colore);
  }
}

TEST_F(Cavalcavia, CoverDarkensFromTheEndsToBlack) {
  halvico_test::metti_oggetto(40, oggetto_cavalcavia, 200, 0, 1, 0, 1);  // 1955 to 2155
  for (int32_t n = 41; n <= 43; ++n) halvico_test::metti_oggetto(n, oggetto_cavalcavia, 200, 0, 1, n == 43 ? 1 : 0, 0);
  halvico_test::posiziona_treno_vista(1950);
  const auto cemento = static_cast<platform::Colore>(vista.tavolozza[elemento::cavalcavia_cemento].colore);
  // the piece 1955-2000: the slice 30 m inside is cemento mixed 30/55 of the way to black
  int n_fette = 0;
  for (const DrawCall& d : disegna(40, slot_di(40))) {
    if (d.primitive != Primitive::Polygon || d.points.size() != 8) continue;
    ++n_fette;
    if (n_fette == 2000 - 1985) {  // slices from 1999 down: the 15th is 1985
      EXPECT_NEAR(platform::red_of(d.brush), platform::red_of(cemento) * 25 / 55.0, 2);
      EXPECT_NEAR(platform::blue_of(d.brush), platform::blue_of(cemento) * 25 / 55.0, 2);
    }
  }
  EXPECT_EQ(n_fette, 45 + 1);  // the slices 1999 to 1955 and the face
  // the piece 2050-2100 lies 55 m or more from both ends: black
  int nere = 0;
  for (const DrawCall& d : disegna(42, slot_di(42))) {
    if (d.primitive == Primitive::Polygon && d.points.size() == 8) {
      EXPECT_EQ(d.brush, platform::rgb(0, 0, 0));
      ++nere;
    }
  }
  EXPECT_EQ(nere, 50);
}

TEST_F(Cavalcavia, FloorDarkeningOfOneRow) {
  struct Caso {
    double ombra, nebbia;
    int32_t y;
    const char* atteso;  // "uguale", "nero", "nebbia"
  };
  vista.colore_nebbia.colore = static_cast<int32_t>(platform::rgb(200, 204, 208));
  for (const Caso& c : {Caso{0, 0, 300, "uguale"}, Caso{1, 0, 300, "nero"}, Caso{0.3, 100, 300, "nebbia"},
                        Caso{1, 0, -1, "uguale"}, Caso{1, 0, 378, "uguale"}}) {
    SCOPED_TRACE(testing::Message() << c.ombra << " " << c.nebbia << " " << c.y);
    platform::Surface& im = vista_immagine();
    im.fill_rect(0, 0, 600, 434, platform::rgb(90, 140, 30));
    stato_paesaggio.distanza_nebbia = c.nebbia;
    int32_t xa = -20, xb = 700, metro = 1600;  // 300 m of open air: beyond the fog's 100 m
    cavalcavia_sfuma(c.y, xa, xb, c.ombra, metro);
    const int riga = c.y - 1 < 0 ? 0 : c.y > 377 ? 377 : c.y - 1;
    const platform::Colore attesa = std::string(c.atteso) == "nero"     ? platform::rgb(0, 0, 0)
                                    : std::string(c.atteso) == "nebbia" ? platform::rgb(200, 204, 208)
                                                                        : platform::rgb(90, 140, 30);
    EXPECT_EQ(im.get_pixel(0, riga) & 0xFFFFFF, attesa);
    EXPECT_EQ(im.get_pixel(597, riga) & 0xFFFFFF, attesa);
    EXPECT_EQ(im.get_pixel(598, riga) & 0xFFFFFF, platform::rgb(90, 140, 30));  // up to xb - 2 only
    if (c.y >= 0 && c.y <= 377) {
      EXPECT_EQ(xa, 0);  // clamped in place
      EXPECT_EQ(xb, 599);
    }
  }
}

TEST_F(Cavalcavia, NearFaceEmbankmentsRailingAndPosts) {
  struct Caso {
    double avanti;  // m - pos, with m two metres before the overpass's start
    int16_t forma;  // p3
    int scarpate;   // polygons of the embankments (slope and crest of each side drawn)
    bool pali;
  };
  for (const Caso& c : {Caso{8, 1, 2, false}, Caso{40, 1, 4, false}, Caso{40, 0, 4, false}, Caso{40, 2, 4, true}, Caso{100, 2, 4, true}}) {
    SCOPED_TRACE(testing::Message() << c.avanti << " m, p3 " << c.forma);
    stato_linea.tratte[40].oggetti = {};
    halvico_test::metti_oggetto(40, oggetto_cavalcavia, 30, 0, c.forma, 1, 1);  // 1955 to 1985
    halvico_test::posiziona_treno_vista(1953 - c.avanti);
    const std::vector<DrawCall> d = disegna(40, slot_di(40));
    // the face (an 8-point polygon drawn after the slices), then the embankments, the railing, the posts
    size_t faccia = d.size();
    for (size_t i = 0; i < d.size(); ++i)
      if (d[i].primitive == Primitive::Polyline) {
        faccia = i - 1;
        while (faccia > 0 && d[faccia].points.size() != 8) --faccia;
        break;
      }
    ASSERT_LT(faccia, d.size());
    int scarpate = 0, ringhiera = 0, pali = 0;
    for (size_t i = faccia + 1; i < d.size(); ++i) {
      if (d[i].primitive == Primitive::Polyline)
        ringhiera += static_cast<int>(d[i].counts.size());
      else if (ringhiera == 0)
        ++scarpate;
      else
        ++pali;
    }
    EXPECT_EQ(scarpate, c.scarpate);
    EXPECT_EQ(ringhiera, 26);
    EXPECT_EQ(pali > 0, c.pali);
    EXPECT_EQ(stato_paesaggio.cavalcavia_senza_linea_aerea[0], d[faccia].points[1].x);
    EXPECT_EQ(stato_paesaggio.cavalcavia_senza_linea_aerea[1], d[faccia].points[2].x);
  }
}

TEST_F(Cavalcavia, NoPostsWhereTheScaleIsTooSmall) {
  halvico_test::metti_oggetto(40, oggetto_cavalcavia, 30, 0, 2, 1, 1);
  halvico_test::posiziona_treno_vista(1953 - 560.0);
  proietta_riquadro(1953, 2.0, 4.2, -1);
  ASSERT_LT(vista.proiezione_scala_x, 1.1);
  int poligoni_piccoli = 0;
  const std::vector<DrawCall> d = disegna(40, slot_di(40));
  bool dopo_ringhiera = false;
  for (const DrawCall& x : d) {
    if (x.primitive == Primitive::Polyline) dopo_ringhiera = true;
    else if (dopo_ringhiera) ++poligoni_piccoli;
  }
  EXPECT_TRUE(dopo_ringhiera);
  EXPECT_EQ(poligoni_piccoli, 0);
}

}  // namespace
