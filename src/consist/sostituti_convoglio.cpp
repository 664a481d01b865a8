// STAND-IN: plain storage for the names of ingressi_convoglio.h until the shell, the line and the
// vehicle models provide them. Replace this file when they land.
#include "consist/ingressi_convoglio.h"

#include "platform/boxes.h"

namespace ingressi_convoglio {

namespace {
std::string g_tipo_mezzo;
int32_t g_scenario_caricato = 0;
double g_pressione_condotta = 0;
double g_sovraccarico_condotta = 0;
double g_pressione_condotta_principale = 0;
}  // namespace

std::string& tipo_mezzo() { return g_tipo_mezzo; }
int32_t& scenario_caricato() { return g_scenario_caricato; }
double& pressione_condotta() { return g_pressione_condotta; }
double& sovraccarico_condotta() { return g_sovraccarico_condotta; }
double& pressione_condotta_principale() { return g_pressione_condotta_principale; }

ScenarioConvoglio scenario_convoglio() { return {}; }

void messaggio_informazione(const std::string& messaggio) {
  platform::message_box(messaggio, platform::BoxButtons::Ok, platform::BoxIcon::Information);
}

}  // namespace ingressi_convoglio
