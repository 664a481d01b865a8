// The view by station type: the family's own table chooses the drawers, the plain line without a
// station, none for a station outside the scenario.
#include "vehicles/comune/vista.h"

#include <gtest/gtest.h>

#include "line/stato_linea.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/stations/stazioni_vista.h"

namespace {

// A family's table that draws every station as the one-track layout bu1, and knows no code 0.
voce_schema_stazione tutte_bu1(int32_t tipo) {
  if (tipo == 0) return {};
  return {schema_stazione::sbu1, disegna_stazionebu1_m_t_r, disegna_stazionebu1_paloni_oggetti};
}

TEST(VistaStazioni, TheFamilysTableChoosesTheDrawers) {
  auto& stazioni = stato_linea.scenario.stazioni;
  ASSERT_GE(stazioni.size(), 3u);
  stazioni[1].tipo = 5;  // the layout 7 in the table every family has so far
  stazioni[2].tipo = 0;
  const comune::disegno_vista propria = comune::disegno_vista_stazione(tutte_bu1, 1);
  EXPECT_EQ(propria.massicciata, &disegna_stazionebu1_m_t_r);
  EXPECT_EQ(propria.paloni_oggetti, &disegna_stazionebu1_paloni_oggetti);
  const comune::disegno_vista condivisa = comune::disegno_vista_stazione(schema_tipo_stazione, 1);
  EXPECT_EQ(condivisa.massicciata, &disegna_stazione7_m_t_r);
  // A code the table has no layout for: nothing.
  EXPECT_EQ(comune::disegno_vista_stazione(tutte_bu1, 2).massicciata, nullptr);
  // No station: the plain line, whatever the table.
  const comune::disegno_vista linea = comune::disegno_vista_stazione(tutte_bu1, 0);
  EXPECT_EQ(linea.massicciata, &disegna_m_t_r);
  EXPECT_EQ(linea.paloni_oggetti, &disegna_paloni_oggetti);
  // A station index outside the scenario's: nothing.
  EXPECT_EQ(comune::disegno_vista_stazione(tutte_bu1, static_cast<int32_t>(stazioni.size()))
                .paloni_oggetti,
            nullptr);
  EXPECT_EQ(comune::disegno_vista_stazione(tutte_bu1, -1).massicciata, nullptr);
}

}  // namespace
