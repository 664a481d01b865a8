// Views of the structures of the line: the demo line's bridge over the stream, and on the review
// line the bridges over a road, a river and a railway, the parapet viaduct, the two overpasses and
// the rain. With HALVICO_VISTE set to a folder, the views are also saved there as PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"

namespace {

class VisteStrutture : public ::testing::Test {
 protected:
  static void salva(const std::string& nome) {
    EXPECT_TRUE(halvico_test::salva_vista_chiesta(nome));
  }
  // The view at `posizione` as a running frame leaves it: the structures met by an earlier frame
  // registered, the per-frame values reset, the bed and then poles and objects drawn.
  static void vista_a(double posizione) {
    halvico_test::posiziona_treno_vista(posizione);
    for (int i = 0; i < 2; ++i) {
      stato_corsa.rettangolo_cavalcavia = StatoCorsa::Rettangolo{};
      stato_corsa.lunghezza_residua_cavalcavia = 0;
      stato_corsa.ringhiera_ponte = 0;
      halvico_test::disegna_vista_completa();
      for (int k = 0; k < 11; ++k) ponte_fiume_strada_ferrovia_varie();
    }
  }
  // Pixels of the view in the rectangle that show the colour of element `elem`.
  static int conta(int x0, int y0, int x1, int y1, int elem) {
    const platform::Surface& s = vista_immagine();
    const auto c = static_cast<platform::Colore>(vista.tavolozza[static_cast<size_t>(elem)].colore);
    int n = 0;
    // the colour as it stands, or faded a little by the distance
    auto vicino = [](int a, int b) { return std::abs(a - b) <= 24; };
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const platform::Colore p = s.get_pixel(x, y);
        n += vicino(platform::red_of(p), platform::red_of(c)) && vicino(platform::green_of(p), platform::green_of(c)) &&
             vicino(platform::blue_of(p), platform::blue_of(c));
      }
    return n;
  }

 private:
  halvico_test::CartellaSalvata cartella_;
};

TEST_F(VisteStrutture, DemoLineBridgeOverTheStream) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
  vista_a(6330);
  salva("ponte_6500_da_6330");
  EXPECT_EQ(stato_paesaggio.ponti_inizio[0], 6410);
  EXPECT_EQ(stato_paesaggio.ponti_fine[0], 6530);
  EXPECT_GT(conta(0, 192, 600, 378, elemento::ponte_pavimento), 200);  // the deck beside the bed
  vista_a(6420);
  salva("ponte_6500_sopra");
  EXPECT_GT(conta(0, 300, 600, 378, elemento::ponte_pavimento), 2000);
}

TEST_F(VisteStrutture, ReviewLineBridgesOverpassesAndRain) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  struct Caso {
    const char* nome;
    double posizione;
    int elemento;  // an element whose colour the view must show below the horizon
    int minimo;
  };
  for (const Caso& c : {Caso{"rassegna_strada_10460", 10460, elemento::strada_asfalto, 300},
                        Caso{"rassegna_cavalcavia_10690", 10690, elemento::cavalcavia_cemento, 1000},
                        Caso{"rassegna_fiume_12640", 12640, elemento::ponte_pavimento, 200},
                        Caso{"rassegna_ferrovia_15860", 15860, elemento::ponte_pavimento, 100},
                        Caso{"rassegna_cavalcavia_pali_26290", 26290, elemento::cavalcavia_cemento, 1000},
                        Caso{"rassegna_viadotto_28860", 28860, elemento::ponte_pavimento, 100},
                        Caso{"rassegna_viadotto_sopra_28930", 28930, elemento::ponte_pavimento, 2000}}) {
    SCOPED_TRACE(c.nome);
    vista_a(c.posizione);
    salva(c.nome);
    EXPECT_GT(conta(0, 150, 600, 378, c.elemento), c.minimo);
  }
  // On the viaduct with the parapet the bridge rumble is on.
  EXPECT_EQ(stato_corsa.ringhiera_ponte, 2);
}

TEST_F(VisteStrutture, ReviewLineRainInTheOpenAndUnderTheOverpass) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  stato_paesaggio.intensita_pioggia = 60;
  platform::set_random_source([] {
    static uint32_t x = 12345;
    x = x * 1664525u + 1013904223u;
    return (x >> 8) / 16777216.0;
  });
  struct Caso {
    const char* nome;
    double posizione, velocita;
    bool sotto;  // under the overpass
  };
  for (const Caso& c : {Caso{"rassegna_pioggia_fermo_10300", 10300, 0, false},
                        Caso{"rassegna_pioggia_30ms_10300", 10300, 30, false},
                        Caso{"rassegna_pioggia_cavalcavia_10765", 10765, 20, true}}) {
    SCOPED_TRACE(c.nome);
    stato_corsa.velocita_treno = c.velocita;
    stato_paesaggio.ultimo_tick_pioggia = platform::tick_count() + 1000;  // a new set in this frame
    vista_a(c.posizione);
    salva(c.nome);
    EXPECT_EQ(stato_paesaggio.numero_gocce, 1199);
    int dentro = 0;
    for (int j = 0; j < stato_paesaggio.numero_gocce; ++j) dentro += stato_paesaggio.punti_pioggia[static_cast<size_t>(2 * j)].x < 800;
    if (c.sotto)
      EXPECT_LT(dentro, 1199 / 2);  // only the opening
    else
      EXPECT_EQ(dentro, 1199);
  }
  platform::set_random_source(nullptr);
}

}  // namespace
