// The track bed of the demo line drawn at a straight, in front of a curve and where the double
// track becomes single. With HALVICO_VISTE set to a folder, the views are also saved there as PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "base/form1_controlli.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/core/paloni.h"

#include "scenery/core/stato_scenario_vista.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"

namespace {

class VistaDimostrativa : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
  }
  void TearDown() override {
    vista.reset();
    stato_linea.reset();
  }
  static void salva(const std::string& nome) {
    EXPECT_TRUE(halvico_test::salva_vista_chiesta(nome));
  }
  static platform::Colore colore(int elemento) {
    return static_cast<platform::Colore>(vista.tavolozza[static_cast<size_t>(elemento)].colore);
  }
  static int conta(int y, platform::Colore c) {
    int n = 0;
    for (int x = 0; x < 600; ++x) n += vista_immagine().get_pixel(x, y) == c;
    return n;
  }

 private:
  halvico_test::CartellaSalvata cartella_;
};

TEST_F(VistaDimostrativa, StraightDoubleTrack) {
  halvico_test::posiziona_treno_vista(600);
  halvico_test::disegna_vista();
  salva("rettifilo");
  // Near the bottom: ballast, the sleeper band and four rails; ground on both sides.
  EXPECT_GT(conta(370, colore(elemento::massicciata)), 0);
  EXPECT_GT(conta(370, colore(elemento::traversine_sfumate)), 100);
  EXPECT_GT(conta(370, colore(elemento::rotaie)), 8);
  // The trodden khaki ground of the station area beside the tracks.
  const platform::Colore terreno = platform::rgb(138, 130, 90);
  EXPECT_EQ(vista_immagine().get_pixel(2, 370), terreno);
  EXPECT_EQ(vista_immagine().get_pixel(597, 370), terreno);
  // On a straight the running track is centred: its rails lie either side of column 300.
  EXPECT_LT(vista.punti_rotaie[84].x, 300);
  EXPECT_GT(vista.punti_rotaie[170 + 169 - 84].x, 300);
}

TEST_F(VistaDimostrativa, CurveAhead) {
  halvico_test::posiziona_treno_vista(950);
  halvico_test::disegna_vista();
  salva("curva");
  // The line bends to the right 150 m ahead: the far rows lie right of the near ones.
  EXPECT_GT(vista.punti_banchina[5].x, vista.punti_banchina[84].x + 20);
  // The far zones olive, as the panorama's foot; fields beside the line from 1200 m: the near zone
  // on the left shows them in its far rows, the station's khaki in its near ones.
  EXPECT_EQ(vista_immagine().get_pixel(2, 193), platform::rgb(120, 120, 88));
  EXPECT_EQ(vista_immagine().get_pixel(597, 193), platform::rgb(120, 120, 88));
  EXPECT_GT(conta(194, platform::rgb(124, 126, 80)), 0);
  EXPECT_EQ(conta(300, platform::rgb(124, 126, 80)), 0);
  EXPECT_EQ(vista_immagine().get_pixel(2, 300), platform::rgb(138, 130, 90));
}

TEST_F(VistaDimostrativa, DoubleTrackBecomesSingle) {
  halvico_test::posiziona_treno_vista(5060);
  halvico_test::disegna_vista();
  salva("binario_unico");
  EXPECT_EQ(vista.posizione_cambio_binari, 5200);
  EXPECT_EQ(vista.numero_binari_cambio[0], 1);
  // The near rows still show two tracks, the far rows beyond 5198 m only one: there the second
  // track's rails lie on the first track's.
  EXPECT_GT(vista.punti_rotaie[2 * 170 + 84].x, vista.punti_rotaie[170 + 169 - 84].x + 20);
  for (int j = 0; j < 2; ++j) {
    EXPECT_EQ(vista.punti_rotaie[static_cast<size_t>(170 * (j + 2) + 5)].x,
              vista.punti_rotaie[static_cast<size_t>(170 * j + 5)].x);
  }
}

TEST_F(VistaDimostrativa, SlowTrainSeesSingleSleepers) {
  halvico_test::posiziona_treno_vista(600.3, 1);
  halvico_test::disegna_vista();
  salva("lento");
  // Near the train the sleepers stand apart: along the running track's axis at the bottom rows
  // sleeper and ballast alternate.
  int cambi = 0;
  platform::Colore prima = vista_immagine().get_pixel(300, 300);
  for (int y = 300; y <= 372; ++y) {
    const platform::Colore c = vista_immagine().get_pixel(290, y);
    cambi += c != prima;
    prima = c;
  }
  EXPECT_GE(cambi, 20);
  EXPECT_GT(conta(360, colore(elemento::traversine)), 100);
}

}  // namespace

// The whole plain-line view: track bed, poles and overhead line.
class VistaLineaAerea : public VistaDimostrativa {
 protected:
  // Draws the view at a position, recording it; the pixels of the sky (above the horizon row 190)
  // that the poles and wires changed.
  std::vector<platform::DrawCall> vista_completa(double posizione, const std::string& nome) {
    halvico_test::posiziona_treno_vista(posizione);
    halvico_test::disegna_vista();
    std::vector<platform::Colore> cielo;
    for (int y = 0; y < 190; ++y)
      for (int x = 0; x < 600; ++x) cielo.push_back(vista_immagine().get_pixel(x, y));
    vista_immagine().start_recording();
    disegna_paloni_oggetti();
    auto calls = vista_immagine().stop_recording();
    salva(nome);
    cambiati_ = 0;
    for (int y = 0; y < 190; ++y)
      for (int x = 0; x < 600; ++x)
        cambiati_ +=
            vista_immagine().get_pixel(x, y) != cielo[static_cast<size_t>(y * 600 + x)];
    return calls;
  }
  static int conta(const std::vector<platform::DrawCall>& c, platform::Primitive primitiva,
                   size_t punti) {
    return static_cast<int>(std::count_if(c.begin(), c.end(), [&](const platform::DrawCall& d) {
      return d.primitive == primitiva && (punti == 0 || d.points.size() == punti);
    }));
  }
  int cambiati_ = 0;
};

TEST_F(VistaLineaAerea, PolesEitherSideOfTheDoubleTrack) {
  const auto calls = vista_completa(1010, "palo");
  // The nearest pole (1050 m, 40 m ahead) has its masts left and right of the tracks, with the
  // driven track's wire between them and the second track's right of it.
  EXPECT_LT(vista.ultimo_palo.x2, 300);
  EXPECT_GT(vista.ultimo_palo.x, 300);
  EXPECT_GT(vista.punti_palo[0].x, vista.ultimo_palo.x2);
  EXPECT_LT(vista.punti_palo[0].x, vista.punti_palo[2].x);
  EXPECT_LT(vista.punti_palo[2].x, vista.ultimo_palo.x);
  EXPECT_GT(conta(calls, platform::Primitive::Rectangle, 0), 20);
  EXPECT_GT(cambiati_, 1000);
}

TEST_F(VistaLineaAerea, NeutralSection) {
  const auto calls = vista_completa(2485, "tratto_neutro");
  int isolatori = 0;
  for (const auto& c : calls)
    isolatori += c.primitive == platform::Primitive::Polyline && c.counts.size() >= 3 && c.pen != 0 && c.counts.size() <= 7;
  EXPECT_GE(isolatori, 4);
}

TEST_F(VistaLineaAerea, Portals) {
  const auto calls = vista_completa(2760, "portale");
  EXPECT_GT(conta(calls, platform::Primitive::Polyline, 13), 3);
}

TEST_F(VistaLineaAerea, ChangeToSingleTrack) {
  vista_completa(5060, "cambio_binari");
  const auto calls = vista_completa(5300, "binario_unico_pali");
  EXPECT_EQ(vista.binari_paloni_disegno, 1);
  // Single track: only the left masts stand, left of the line.
  for (const auto& c : calls) {
    if (c.primitive == platform::Primitive::Rectangle && c.points[1].y - c.points[0].y > 100) {
      EXPECT_LT(c.points[0].x, 300);
    }
  }
}

TEST_F(VistaLineaAerea, Tunnel) {
  const auto calls = vista_completa(9300, "galleria");
  // No near mast inside the tunnel: the one rectangle is the floor of the bore, across the view.
  int rettangoli = 0;
  for (const auto& c : calls) {
    if (c.primitive != platform::Primitive::Rectangle) continue;
    ++rettangoli;
    EXPECT_GT(c.points[1].x - c.points[0].x, 300);
  }
  EXPECT_EQ(rettangoli, 1);
  EXPECT_GT(conta(calls, platform::Primitive::Polyline, 0), 0);   // the wires go on
}
