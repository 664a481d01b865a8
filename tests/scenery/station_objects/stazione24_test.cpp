// The pole walk of the two-track stations (layout 24), in the open and in a tunnel: the hand-over
// to the tunnel walk, the halt's gantry and dwarf signals, the zone-end staggers on curves, the
// crossover wires, the kilometre posts inside the station, the tunnel finish, and the views of
// Campore and Serrone Interna on the review line (saved as PNG with HALVICO_VISTE set).
#include <gtest/gtest.h>

#include <string>

#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/station_objects/paloni_stazione_comuni.h"
#include "scenery/station_objects/vista_stazione.h"

namespace {

using namespace vista_stazione;

TEST(Stazione24Viste, CamporeAndSerroneInterna) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  struct Vista {
    const char* nome;
    size_t stazione;
    double treno;
  };
  const Vista viste[] = {{"campore_400", 4, 8800}, {"campore_100", 4, 9100},
                         {"campore_dentro", 4, 9400}, {"campore_050", 4, 9620},
                         {"serrone_interna_400", 7, 17200}, {"serrone_interna_100", 7, 17500},
                         {"serrone_interna_dentro", 7, 17800}, {"serrone_interna_050", 7, 18020}};
  for (const Vista& w : viste) {
    SCOPED_TRACE(w.nome);
    lampade_memorizzate(w.stazione);
    stato_linea.aspetti_marmotte_stazione = {1, 2, 1, 0, 0};
    ASSERT_EQ(disegna(w.treno), schema_stazione::s24);
    ASSERT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(w.stazione));
    salva(std::string("stazione24_") + w.nome);
    EXPECT_GT(non_cielo(100, 188), 400);
  }
}

}  // namespace
