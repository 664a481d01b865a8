// The inputs of the consist. The scenario comes from the line's state; the rest is a STAND-IN:
// plain storage for the shell's and the vehicle models' names until they provide them.
#include "consist/ingressi_convoglio.h"

#include "line/stato_linea.h"
#include "platform/boxes.h"

namespace ingressi_convoglio {

namespace {
std::string g_tipo_mezzo;
int32_t g_scenario_caricato = 0;
double g_pressione_condotta = 0;
double g_sovraccarico_condotta = 0;
double g_pressione_condotta_principale = 0;
}  // namespace

// STAND-IN (shell, vehicle models).
std::string& tipo_mezzo() { return g_tipo_mezzo; }
int32_t& scenario_caricato() { return g_scenario_caricato; }
double& pressione_condotta() { return g_pressione_condotta; }
double& sovraccarico_condotta() { return g_sovraccarico_condotta; }
double& pressione_condotta_principale() { return g_pressione_condotta_principale; }

ScenarioConvoglio scenario_convoglio() {
  const record_scenario& sc = stato_linea.scenario;
  ScenarioConvoglio s;
  s.mezzo_di_trazione = sc.mezzo_di_trazione;
  for (size_t g = 0; g < s.gruppi_rotabili.size() && g < sc.gruppi_rotabili.size(); ++g) {
    const record_gruppo_rotabili& da = sc.gruppi_rotabili[g];
    GruppoRotabiliScenario& a = s.gruppi_rotabili[g];
    a.tipo = da.tipo;
    a.numero = da.numero;
    a.freno_escluso = da.freno_escluso;
    a.l = da.l;
    a.m = da.m;
    a.mf = da.mf;
    a.r = da.r;
    a.vmax = da.vmax;
    a.f = da.f;
    a.ft = da.ft;
    a.viaggiatori = da.viaggiatori;
  }
  s.servizio_scenario = sc.servizio_scenario;
  s.opzione_porte = sc.opzione_porte;
  s.condotta_principale = sc.condotta_principale;
  for (size_t i = 8; i <= 10; ++i) s.parametri[i] = sc.stato_iniziale.parametri[i];
  return s;
}

void messaggio_informazione(const std::string& messaggio) {
  platform::message_box(messaggio, platform::BoxButtons::Ok, platform::BoxIcon::Information);
}

}  // namespace ingressi_convoglio
