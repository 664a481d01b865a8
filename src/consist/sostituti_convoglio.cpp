// The inputs of the consist: the scenario from the line's state, the run's names from the shell's
// state; two pressures of the vehicle models are plain storage until those models own them.
#include "consist/ingressi_convoglio.h"

#include "line/stato_linea.h"
#include "shell/messaggi.h"
#include "shell/stato_corsa.h"

namespace ingressi_convoglio {

namespace {
double g_sovraccarico_condotta = 0;
double g_pressione_condotta_principale = 0;
}  // namespace

std::string& tipo_mezzo() { return stato_corsa.tipo_mezzo; }
int32_t& scenario_caricato() { return stato_corsa.scenario_caricato; }
double& pressione_condotta() { return stato_corsa.pressione_condotta; }
// STAND-IN (vehicle models): plain storage until the brake models own these.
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

void messaggio_informazione(const std::string& messaggio) { ::messaggio_informazione(messaggio); }

}  // namespace ingressi_convoglio
