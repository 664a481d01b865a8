// What the consist takes from outside its own subsystem: the run's vehicle type and flags (shell),
// the scenario's traction unit and consist description (line), the pressures of the vehicle models
// and the information box over a paused run. Defined in sostituti_convoglio.cpp: the scenario from
// the line's state, the rest as stand-ins until the shell and the vehicle models provide them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One group of towed vehicles as the scenario describes it: eleven texts.
struct GruppoRotabiliScenario {
  std::string tipo;  // vehicle type as named in the consist definition; empty: no vehicles
  std::string numero;
  std::string freno_escluso;
  std::string l;
  std::string m;
  std::string mf;
  std::string r;
  std::string vmax;
  std::string f;
  std::string ft;
  std::string viaggiatori;
};

// The scenario's train, as the consist calculation reads it.
struct ScenarioConvoglio {
  // Traction unit, optionally followed by its variant ("642 (ALE + R + SP)").
  std::string mezzo_di_trazione;
  std::array<GruppoRotabiliScenario, 4> gruppi_rotabili;
  int32_t servizio_scenario = 0;  // 0 none, 1 forces service without passengers, 2 passenger service
  int32_t opzione_porte = 0;      // door option 0..5
  int32_t condotta_principale = 0;
  // Entries 8, 9 and 10 of the start state's parameters: bogies with the brake cut out.
  std::array<double, 11> parametri{};
};

namespace ingressi_convoglio {

// Shell: the vehicle type of the run ("444R", "646", "TAF", "642"; empty ends the program).
std::string& tipo_mezzo();
// Shell: 1 once a scenario has loaded completely.
int32_t& scenario_caricato();

// Vehicle models: brake pipe pressure, its overcharge, and the main reservoir pipe pressure (bar).
double& pressione_condotta();
double& sovraccarico_condotta();
double& pressione_condotta_principale();

// Line: the train of the loaded scenario (stato_linea.scenario).
ScenarioConvoglio scenario_convoglio();

// Shell: information box over a paused run, then the run resumes.
void messaggio_informazione(const std::string& messaggio);

}  // namespace ingressi_convoglio
