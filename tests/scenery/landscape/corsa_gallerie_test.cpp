// The running program inside each tunnel of the two lines, as the driver of the E.444R sees it:
// the real start-up loads the scenario from a copy of the program folder with the train standing
// in the tunnel and the headlights off, the driving loop runs, the driver switches the high beams
// on with the key the help names (Ctrl+F), and the view through the windscreen shows the rail
// tops in the tunnel colour of "rotaie parte superiore", where before it was black. With
// HALVICO_VISTE set to a folder, the frames before and after are saved there as PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/linea.h"
#include "line/record_scenario.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "support/vista_linea.h"
#include "vehicles/stato_mezzo.h"

namespace {

struct Galleria {
  const char* linea;
  const char* treno;
  double posizione;  // m, the train's start, inside the tunnel
  const char* nome;
};

// Pixels of the view picture, as the frame leaves it with the cab's edge laid over it, in colour c.
int pixel_di(platform::Colore c) {
  const platform::Surface& im = vista_immagine();
  int n = 0;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) n += im.get_pixel(x, y) == c;
  return n;
}

class CorsaGallerie : public ::testing::TestWithParam<Galleria> {};

TEST_P(CorsaGallerie, TheHighBeamsLightTheRailTopsInTheTunnel) {
  const Galleria g = GetParam();
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea(g.linea, g.treno);
  ASSERT_TRUE(cartella.modifica_scenario(std::string(g.linea) + "_" + g.treno + ".si3",
                                         [&](record_scenario& s) { s.stato_iniziale.posizione_iniziale = g.posizione; }));
  halvico_test::ProgrammaProva programma;
  constexpr int accesi = 10;  // the frame the high beams are switched on
  int fotogramma = 0;
  bool in_galleria = false;
  int32_t spenti = -1, luce = -1;  // the rail tops' tunnel colour without and with the headlights
  std::vector<platform::Colore> prima;
  int visti_prima = -1, visti_dopo = -1;
  programma.guida([&] {
    ++fotogramma;
    const elemento_tavolozza& testa = vista.tavolozza[elemento::rotaie_parte_superiore];
    if (fotogramma == accesi) {
      in_galleria = tratta_in_galleria(std::lround(stato_corsa.posizione_treno / 50));
      spenti = testa.colore_galleria;
      const platform::Surface& im = vista_immagine();
      for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) prima.push_back(im.get_pixel(x, y));
      EXPECT_TRUE(halvico_test::salva_vista_chiesta(std::string("corsa_") + g.nome + "_spenti"));
      halvico_test::tasto('F', 2, true);
      halvico_test::tasto('F', 2, false);
    }
    if (fotogramma == accesi + 10) {
      luce = testa.colore_galleria;
      visti_dopo = pixel_di(static_cast<platform::Colore>(luce));
      visti_prima = 0;
      for (platform::Colore c : prima) visti_prima += c == static_cast<platform::Colore>(luce);
      EXPECT_TRUE(halvico_test::salva_vista_chiesta(std::string("corsa_") + g.nome + "_accesi"));
      return false;
    }
    return true;
  });
  ASSERT_TRUE(in_galleria) << "the train stands in the tunnel";
  EXPECT_EQ(stato_mezzo.interruttore_fari_alti, 1) << "the high beams are on";
  EXPECT_EQ(spenti, 0) << "without the headlights the rails in the tunnel are dark";
  ASSERT_NE(luce, 0) << "the headlights light them";
  EXPECT_EQ(visti_prima, 0);
  // Two rails, a dot every other row over at least 16 rows above the windscreen's lower edge.
  EXPECT_GE(visti_dopo, 2 * 8) << "the rail tops in the headlights, seen through the windscreen";
}

INSTANTIATE_TEST_SUITE_P(
    Linee, CorsaGallerie,
    ::testing::Values(Galleria{"Prato_Vaiano", "544", 9500, "poggio_alto"},
                      Galleria{"Rassegna", "2117", 19500, "monte_serrone"},
                      Galleria{"Rassegna", "2117", 34050, "costa"}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
