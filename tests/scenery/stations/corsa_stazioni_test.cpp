// The running program on the demo line draws its stations: the real start-up loads the scenario
// from a copy of the program folder with the train placed inside a station, the driving loop runs
// some frames, and the view picture shows the station's platforms and its tracks. With
// HALVICO_VISTE set to a folder, the frames are saved there as PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "line/stato_linea.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/station_objects/stato_oggetti_stazione.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/vista_linea.h"

namespace {

using halvico_test::CartellaProgramma;

// Starts the program with the train at `partenza`, lets `fotogrammi` ticks of the running loop go
// by, calls `controlla` inside the run and leaves the main loop as Quit does.
void corsa_da(double partenza, int fotogrammi, const std::function<void()>& controlla) {
  CartellaProgramma cartella;
  EXPECT_TRUE(halvico_test::controlla_corsa_da(cartella, partenza, fotogrammi, controlla))
      << "the run never got going";
}

// Pixels of the view picture in the colour in use of element e, below the horizon.
int pixel_colore(int e) {
  const platform::Surface& im = vista_immagine();
  const auto c = static_cast<platform::Colore>(vista.tavolozza[static_cast<size_t>(e)].colore);
  int n = 0;
  for (int y = 190; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) n += im.get_pixel(x, y) == c;
  return n;
}

struct Caso {
  double partenza;
  int32_t stazione;
  const char* nome;
};

class CorsaStazioni : public ::testing::TestWithParam<Caso> {};

TEST_P(CorsaStazioni, TheDriverSeesTheStationsPlatformsAndTracks) {
  const Caso c = GetParam();
  corsa_da(c.partenza, 10, [&] {
    ASSERT_EQ(stato_corsa.stazione_corrente, c.stazione);
    EXPECT_TRUE(halvico_test::salva_vista_chiesta(std::string("corsa_") + c.nome));
    // The frame's track bed built the platforms and drew them: their surfaces cover a good part
    // of the view below the horizon, their edges show.
    EXPECT_GT(stato_stazioni_vista.n_punti_marciapiede[0], 10);
    EXPECT_GT(pixel_colore(elemento::stazione_marciapiede), 2000);
    EXPECT_GT(pixel_colore(elemento::stazione_marciapiede_bordo), 50);
    // And the rails of the station's tracks.
    EXPECT_GT(pixel_colore(elemento::rotaie), 100);
  });
}

// The whole-cab redraw at the start of the run looks for the station 2000 m ahead: from 2,500 m
// Santa Lucia (4,050 m) is that station while no station is current yet.
TEST(CorsaStazioniAvanti, TheStartOfARunFindsTheStationTwoThousandMetresAhead) {
  corsa_da(2500, 3, [] {
    EXPECT_EQ(stato_corsa.stazione_corrente, 0);
    EXPECT_EQ(stato_linea.stazione_avanti, 2);
  });
}

INSTANTIATE_TEST_SUITE_P(PratoVaiano, CorsaStazioni,
                         ::testing::Values(Caso{4200, 2, "santa_lucia"}, Caso{8000, 3, "la_briglia"},
                                           Caso{11850, 4, "vaiano"}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

namespace {

// The run that starts at Prato Centrale, 50 m before its departure gantry: the frames go through
// the seven-track stations' pole walk, which sets up the station's departure signals and the right
// reference of its poles, and the near span over the train.
TEST(CorsaStazioni7, TheRunAtPratoCentraleDrawsTheStationsPoles) {
  corsa_da(650, 10, [&] {
    ASSERT_EQ(stato_corsa.stazione_corrente, 1);
    EXPECT_TRUE(halvico_test::salva_vista_chiesta("corsa_prato_centrale"));
    const StatoOggettiStazione& o = stato_oggetti_stazione;
    // Both departure tracks have two lamps: their stacks rise above the no-signal mark.
    EXPECT_GT(o.altezza_segnali_partenza[0], -9);
    EXPECT_GT(o.altezza_segnali_partenza[1], -9);
    EXPECT_GT(o.sommita_palo_scala, 0);
    EXPECT_GT(o.fili_campata_vicina, 0);
    // The walk stopped at the first pole position below the train.
    EXPECT_LT(vista.posizione_disegno, stato_corsa.posizione_treno_intera + 6);
    EXPECT_GE(vista.posizione_disegno, stato_corsa.posizione_treno_intera + 6 - 50);
  });
}

}  // namespace
