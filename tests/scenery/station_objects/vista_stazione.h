// The view of a station as a run draws it, for the station walks' tests: the train put at a
// position of the loaded line, the view lit at noon with the headlights on (tunnels show), the
// station a run makes current there, and the view drawn through the driving loop's view drawing
// over a plain sky.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "line/mondo.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/station_objects/cielo_vista.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"
#include "support/vista_linea.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/stato_mezzo.h"
#include "support/linea_memoria.h"

namespace vista_stazione {

using cielo_vista::cielo;
using cielo_vista::non_cielo;


using halvico_test::stazione;

// The departure signals of station `i` show their stored lamps.
inline void lampade_memorizzate(size_t i) {
  for (auto& a : stato_linea.aspetti_segnali_partenza) a = 0;
  for (size_t g = 0; g < 2; ++g)
    for (size_t l = 0; l < 4; ++l)
      stato_linea.aspetti_segnali_partenza[4 * g + l] = stazione(i).segnali_partenza[g].luci[l];
}

// The train at `posizione`, the view drawn as the driving loop draws it. The layout's schema.
inline schema_stazione disegna(double posizione) {
  // Blinking lamps follow the wall clock: held at a moment they are lit, the views are the same on
  // every run.
  platform::set_time_of_day_source([] { return 12 * 3600.0; });
  halvico_test::posiziona_treno_vista(posizione, 1);
  stato_mezzo.luce_fari = 1;
  stato_corsa.orologio = 12 * 3600;
  vista.luce_giorno_precedente = 2;
  luminosita_orario();
  luminosita_colori();
  luminosita_calcola_colore_rotaie();
  stazione_vicina();
  calcola_punto_vista();
  platform::Surface& im = vista_immagine();
  im.fill_rect(0, 0, im.width(), im.height(), cielo);
  e444r::disegna_vista_linea();
  return schema_tipo_stazione(stazione_vista().tipo).schema;
}

// Saves the view as `nome`.png in the folder HALVICO_VISTE names, when it is set.
inline void salva(const std::string& nome) {
  EXPECT_TRUE(halvico_test::salva_vista_chiesta(nome));
}

}  // namespace vista_stazione
