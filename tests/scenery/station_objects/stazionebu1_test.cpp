// The pole walk of the bu1 stations, in the open and in a tunnel: where it starts and stops, the
// spans and staggers, the departure signal, boards and kilometre posts, the station's parts in the
// tunnel, and the views of La Briglia (demo line), Valdirupe and Fornacelle (review line) as the
// running program draws them (saved as PNG with HALVICO_VISTE set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "line/mondo.h"
#include "line/stato_linea.h"
#include "platform/surface.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/stations/stazioni_vista.h"
#include "shell/form1_controlli.h"
#include "shell/punto_vista.h"
#include "shell/stato_corsa.h"
#include "support/vista_linea.h"
#include "vehicles/e444r/e444r.h"
#include "vehicles/stato_mezzo.h"

namespace {

const platform::Colore cielo = platform::rgb(150, 190, 225);

platform::Surface& immagine() { return controlli_form1().Picture2.surface(); }

record_stazione& stazione(size_t i) { return stato_linea.scenario.stazioni[i]; }

// The train at `posizione` with the station a run makes current there, and the view drawn over a
// plain sky as the driving loop draws it for the station's layout.
void vista_bu1(double posizione) {
  halvico_test::posiziona_treno_vista(posizione, 1);
  // At noon with the headlights on, as a run lights the view (tunnels too).
  stato_mezzo.luce_fari = 1;
  stato_corsa.orologio = 12 * 3600;
  vista.luce_giorno_precedente = 2;
  luminosita_orario();
  luminosita_colori();
  luminosita_calcola_colore_rotaie();
  stazione_vicina();
  calcola_punto_vista();
  platform::Surface& im = immagine();
  im.fill_rect(0, 0, im.width(), im.height(), cielo);
  ASSERT_GT(stato_corsa.stazione_corrente, 0);
  ASSERT_EQ(schema_tipo_stazione(stazione_vista().tipo).schema, schema_stazione::sbu1);
  e444r::disegna_vista_linea();
}

// The departure signals show their stored lamps.
void lampade_memorizzate(const record_stazione& s) {
  for (auto& a : stato_linea.aspetti_segnali_partenza) a = 0;
  for (size_t g = 0; g < 2; ++g)
    for (size_t l = 0; l < 4; ++l) stato_linea.aspetti_segnali_partenza[4 * g + l] = s.segnali_partenza[g].luci[l];
}

int non_cielo(int y0, int y1) {
  const platform::Surface& im = immagine();
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < im.width(); ++x) n += im.get_pixel(x, y) != cielo;
  return n;
}

void salva(const std::string& nome) {
  if (const char* d = std::getenv("HALVICO_VISTE")) {
    EXPECT_TRUE(halvico_test::salva_vista_png(std::string(d) + "/" + nome + ".png"));
  }
}

TEST(StazioneBu1Viste, LaBrigliaOnTheDemoLine) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
  const double viste[] = {7500, 7850, 8000, 8150, 8260};
  for (double t : viste) {
    SCOPED_TRACE(t);
    lampade_memorizzate(stazione(3));
    vista_bu1(t);
    ASSERT_EQ(stato_corsa.stazione_corrente, 3);
    salva("stazionebu1_la_briglia_" + std::to_string(static_cast<int>(t)));
    EXPECT_GT(non_cielo(100, 188), 400);
  }
}

TEST(StazioneBu1Viste, ValdirupeAndFornacelleOnTheReviewLine) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  struct Vista {
    const char* nome;
    size_t stazione;
    double treno;
  };
  const Vista viste[] = {{"valdirupe_400", 8, 20150}, {"valdirupe_100", 8, 20450},
                         {"valdirupe_dentro", 8, 20600}, {"valdirupe_050", 8, 20720},
                         {"fornacelle_400", 9, 23350}, {"fornacelle_100", 9, 23650},
                         {"fornacelle_dentro", 9, 23800}, {"fornacelle_050", 9, 23920}};
  for (const Vista& w : viste) {
    SCOPED_TRACE(w.nome);
    lampade_memorizzate(stazione(w.stazione));
    vista_bu1(w.treno);
    ASSERT_EQ(stato_corsa.stazione_corrente, static_cast<int32_t>(w.stazione));
    salva(std::string("stazionebu1_") + w.nome);
    EXPECT_GT(non_cielo(100, 188), 400);
  }
}

}  // namespace
