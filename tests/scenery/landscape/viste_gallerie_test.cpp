// The demo line's tunnel (9,200 to 9,950 m) seen as a driver sees it, from far off to its exit, and
// the tunnel stations of the line Rassegna, drawn as a frame draws the view at noon with the
// headlights on. With HALVICO_VISTE set to a folder, the views are also saved there as PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"
#include "vehicles/stato_mezzo.h"

namespace {

class VisteGallerie : public ::testing::Test {
 protected:
  static void vista_a(double posizione) {
    halvico_test::posiziona_treno_vista(posizione, 1);
    stato_mezzo.luce_fari = 1;
    halvico_test::disegna_vista_panorama(12 * 3600);
  }
  static void salva(const std::string& nome) {
    EXPECT_TRUE(halvico_test::salva_vista_chiesta(nome));
  }
  // Pixels of a colour in a box of the view.
  static int conta(int x0, int y0, int x1, int y1, platform::Colore c) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += vista_immagine().get_pixel(x, y) == c;
    return n;
  }
  // Mean brightness (0..765) of a box of the view.
  static double luce(int x0, int y0, int x1, int y1) {
    double somma = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const platform::Colore c = vista_immagine().get_pixel(x, y);
        somma += platform::red_of(c) + platform::green_of(c) + platform::blue_of(c);
      }
    return somma / ((x1 - x0) * (y1 - y0));
  }

 private:
  halvico_test::CartellaSalvata cartella_;
};

// From 900 m off to 20 m before the mouth the mountain grows round a dark mouth; inside, the bore
// is dark round the lit rails; near the exit, daylight fills the far end.
TEST_F(VisteGallerie, TheDemoLineTunnelFromApproachToExit) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
  ASSERT_EQ(stato_linea.inizi_montagne[1], 9200);
  const platform::Colore nero = platform::rgb(0, 0, 0);
  struct Caso {
    const char* nome;
    double posizione;
    int nero_min, nero_max;  // black pixels in the whole view
    int parete_min;          // pixels of the mountain's face colour
    int luce_min;            // non-black pixels in the view's centre (the exit's daylight)
  };
  const Caso casi[] = {
      {"galleria_900", 9200 - 900, 0, 100, 10000, 0},
      {"galleria_300", 9200 - 300, 50, 1000, 50000, 0},
      {"galleria_60", 9200 - 60, 5000, 20000, 100000, 0},
      {"galleria_40", 9200 - 40, 0, 260400, 0, 0},
      {"galleria_20", 9200 - 20, 200000, 260400, 0, 0},
      {"galleria_dentro", 9500, 200000, 260400, 0, 0},
      {"galleria_uscita_120", 9950 - 120, 200000, 260400, 0, 1000},
      {"galleria_uscita_20", 9950 - 20, 30000, 150000, 0, 2500},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    vista_a(c.posizione);
    salva(c.nome);
    const int neri = conta(0, 0, 600, 434, nero);
    const int parete = conta(0, 0, 600, 434, static_cast<platform::Colore>(stato_paesaggio.colore_parete_montagna.colore));
    const int luce = 50 * 50 - conta(275, 160, 325, 210, nero);
    EXPECT_GE(neri, c.nero_min);
    EXPECT_LE(neri, c.nero_max);
    EXPECT_GE(parete, c.parete_min);
    EXPECT_GE(luce, c.luce_min);
  }
}

TEST_F(VisteGallerie, RassegnaTunnelStations) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  // Each tunnel's mouth from 150 m off: the first on double track, the second on single track.
  for (size_t m : {1u, 2u}) {
    SCOPED_TRACE(m);
    vista_a(stato_linea.inizi_montagne[m] - 150);
    salva("galleria_rassegna_ingresso_" + std::to_string(m));
    EXPECT_GT(conta(200, 100, 400, 250, platform::rgb(0, 0, 0)), 500) << "the mouth";
  }
  const auto& st = stato_linea.scenario.stazioni;
  for (size_t k : {7u, 8u}) {
    SCOPED_TRACE(st[k].nome);
    vista_a(st[k].riferimento - 250);
    salva("galleria_stazione_" + std::to_string(k));
    EXPECT_GT(conta(0, 0, 600, 434, platform::rgb(0, 0, 0)), 20000) << "the dark bore";
  }
}

}  // namespace
