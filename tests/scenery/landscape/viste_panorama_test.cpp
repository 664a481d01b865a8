// The demo line's view with its panorama at morning, noon, dusk and night, and in fog. With
// HALVICO_VISTE set to a folder, the views are also saved there as PNG.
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

namespace {

// Draws the demo line's view from a fixed train position and compares sky pixels with the light
// and fog values held in the shared view and landscape state. SetUp loads the line first and then
// places the train at 1300 m, and each test sets what it needs, draws, and reads the picture back.
// The picture and the state are shared, so they must be read after the draw they belong to and
// before the next one.
class VistePanorama : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
    halvico_test::posiziona_treno_vista(1300);
  }
  static void salva(const std::string& nome) {
    EXPECT_TRUE(halvico_test::salva_vista_chiesta(nome));
  }
  // Mean brightness (0..765) of the sky rows 0..39 and the count of pure white pixels there.
  static double luce_cielo(int* bianchi = nullptr) {
    const platform::Surface& s = vista_immagine();
    double somma = 0;
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 600; ++x) {
        const platform::Colore c = s.get_pixel(x, y);
        somma += platform::red_of(c) + platform::green_of(c) + platform::blue_of(c);
        n += c == platform::rgb(255, 255, 255);
      }
    if (bianchi) *bianchi = n;
    // The divisor is the 24,000 pixels of the band, so an all-white sky gives 765 and an all-black
    // one 0.
    return somma / (40 * 600);
  }

 private:
  halvico_test::CartellaSalvata cartella_;
};

TEST_F(VistePanorama, SkyFollowsTheHourAndShowsStarsAtNight) {
  struct Caso {
    const char* nome;
    double ore;
  };
  double mezzogiorno = 0;
  // Noon must stay ahead of 23:00: the night check divides the brightness stored at noon, and with
  // mezzogiorno still 0 it could not pass.
  for (const Caso& c : {Caso{"panorama_0744", 7 + 44 / 60.0}, Caso{"panorama_1200", 12}, Caso{"panorama_1930", 19.5},
                        Caso{"panorama_2300", 23}}) {
    SCOPED_TRACE(c.nome);
    halvico_test::disegna_vista_panorama(c.ore * 3600);
    salva(c.nome);
    EXPECT_EQ(stato_paesaggio.sfondo_caricato, 1);
    EXPECT_NEAR(stato_paesaggio.luce_sfondo, vista.luce_giorno, 0.0041);
    int bianchi = 0;
    const double luce = luce_cielo(&bianchi);
    if (c.ore == 12) {
      mezzogiorno = luce;
      EXPECT_GT(luce, 300);  // a day sky, not black
      EXPECT_EQ(bianchi, 0);
    }
    if (c.ore == 23) {
      EXPECT_LT(luce, mezzogiorno / 3);
      EXPECT_GT(bianchi, 5);  // stars
    }
  }
}

TEST_F(VistePanorama, FogCoversTheSky) {
  halvico_test::disegna_vista_panorama(12 * 3600, 120);
  salva("panorama_nebbia");
  const auto nebbia = static_cast<platform::Colore>(vista.colore_nebbia.colore);
  const platform::Surface& s = vista_immagine();
  // This puts row 100, probed below at both edges and in the middle, well above the fog's row.
  EXPECT_GT(stato_paesaggio.riga_nebbia, 191);
  for (int x : {0, 300, 599}) EXPECT_EQ(s.get_pixel(x, 100), nebbia);
}

}  // namespace

namespace {

TEST_F(VistePanorama, FogBankStandsAhead) {
  vista.colore_nebbia.r = 200;
  vista.colore_nebbia.g = 204;
  vista.colore_nebbia.b = 208;
  stato_paesaggio.posizione_banco_nebbia = 1700;
  stato_paesaggio.visibilita_banco_nebbia = 150;
  halvico_test::disegna_vista_panorama(12 * 3600);
  salva("panorama_banco");
  // The bank at 1700 m is 400 m ahead of the train at 1300 m, and its own visibility of 150 m is
  // added, giving 550.
  EXPECT_EQ(stato_paesaggio.distanza_nebbia, 400 + 150);
  const auto nebbia = static_cast<platform::Colore>(vista.colore_nebbia.colore);
  const auto riga = static_cast<int>(stato_paesaggio.riga_nebbia);
  const platform::Surface& s = vista_immagine();
  EXPECT_EQ(s.get_pixel(300, riga - 1), nebbia);
  EXPECT_NE(s.get_pixel(300, 2), nebbia);  // the sky above the bank stays
}

}  // namespace
