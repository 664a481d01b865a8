// The TAF's whole-cab redraw chooses the view's drawers by the current station's type: the plain
// line without a station, the shared layouts for the type codes, the long-throat poles with the
// track beds of layouts 7, 23 and bu2, nothing for a code without a layout.
#include <gtest/gtest.h>

#include <initializer_list>

#include "line/stato_linea.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/stations/stazioni_vista.h"
#include "vehicles/comune/vista.h"

namespace {

TEST(RidisegnoCabinaTaf, TheViewsDrawersFollowTheStationsTypeCode) {
  auto& stazioni = stato_linea.scenario.stazioni;
  ASSERT_GE(stazioni.size(), 2u);
  struct {
    std::initializer_list<int32_t> tipi;
    void (*massicciata)();
    void (*paloni)();
  } casi[] = {
      {{0, 9, 10, 50, 130, 200}, nullptr, nullptr},
      {{1, 4, 8}, disegna_stazione7_m_t_r, disegna_stazione7_paloni_oggetti},
      {{11, 12, 21, 28, 61, 62}, disegna_stazione24_m_t_r, disegna_stazione24_paloni_oggetti},
      {{41, 48}, disegna_stazione7_m_t_r, disegna_stazione760_paloni_oggetti},
      {{51, 54}, disegna_stazione460_m_t_r, disegna_stazione460_paloni_oggetti},
      {{75, 76}, disegna_stazione23_m_t_r, disegna_stazione23_paloni_oggetti},
      {{85, 86}, disegna_stazione23_m_t_r, disegna_stazione2360_paloni_oggetti},
      {{91, 92}, disegna_stazionebu2_m_t_r, disegna_stazionebu2_paloni_oggetti},
      {{101, 102}, disegna_stazionebu2_m_t_r, disegna_stazionebu260_paloni_oggetti},
      {{111, 120, 128}, disegna_stazionebu1_m_t_r, disegna_stazionebu1_paloni_oggetti},
  };
  for (const auto& c : casi)
    for (int32_t tipo : c.tipi) {
      stazioni[1].tipo = static_cast<uint8_t>(tipo);
      const comune::disegno_vista d = comune::disegno_vista_stazione(schema_tipo_stazione, 1);
      EXPECT_EQ(d.massicciata, c.massicciata) << tipo;
      EXPECT_EQ(d.paloni_oggetti, c.paloni) << tipo;
    }
  const comune::disegno_vista linea = comune::disegno_vista_stazione(schema_tipo_stazione, 0);
  EXPECT_EQ(linea.massicciata, &disegna_m_t_r);
  EXPECT_EQ(linea.paloni_oggetti, &disegna_paloni_oggetti);
}

}  // namespace
