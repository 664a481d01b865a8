// The controls of the consist dialog. Their lists are also the consist catalogue in memory (one list
// per field of the consist definition, rows in file order, parallel lists linked by row index) and
// their selections are the consist of the run.
#pragma once

#include <array>

#include "platform/controls.h"

constexpr int numero_gruppi_convoglio = 4;

struct ControlliConfigurazione {
  ControlliConfigurazione();

  // Frames: the top strip, the locomotive-hauled frame with its brake panel, the two multiple units.
  platform::Frame Configurazione;
  platform::Frame Configurazione_vetture_carri;
  platform::Frame Configurazione_parametro_freno;
  platform::Frame Configurazione_taf;
  platform::Frame Configurazione_642;
  platform::Frame Frame3;  // door options

  // Traction units.
  platform::ComboBox Combo_mezzo_di_trazione;
  platform::ComboBox Combo_loc_tipo;
  platform::ComboBox Combo_loc_m;
  platform::ComboBox Combo_loc_mf;
  platform::ComboBox Combo_loc_l;
  platform::ComboBox Combo_loc_vmax;
  platform::ComboBox Combo_loc_r;
  platform::ComboBox Combo_loc_f;
  platform::ComboBox Combo_loc_ft;
  platform::ComboBox Combo_loc_viaggiatori;

  // The four groups of towed vehicles.
  std::array<platform::ComboBox, numero_gruppi_convoglio> Combo_rotabili_tipo;
  std::array<platform::ComboBox, numero_gruppi_convoglio> Combo_rotabili_m;
  std::array<platform::ComboBox, numero_gruppi_convoglio> Combo_rotabili_mf;
  std::array<platform::ComboBox, numero_gruppi_convoglio> Combo_rotabili_l;
  std::array<platform::ComboBox, numero_gruppi_convoglio> Combo_rotabili_vmax;
  std::array<platform::ComboBox, numero_gruppi_convoglio> Combo_rotabili_r;
  std::array<platform::ComboBox, numero_gruppi_convoglio> Combo_rotabili_f;
  std::array<platform::ComboBox, numero_gruppi_convoglio> Combo_rotabili_ft;
  std::array<platform::ComboBox, numero_gruppi_convoglio> Combo_rotabili_viaggiatori;
  std::array<platform::ComboBox, numero_gruppi_convoglio> Combo_rotabili_numero;
  std::array<platform::ComboBox, numero_gruppi_convoglio> Combo_rotabili_freno_escluso;

  // Multiple units: compositions and bogies with the brake cut out (0, 1 TAF; 2, 3, 4 "642").
  platform::ComboBox Combo_642;
  platform::ComboBox Combo_taf;
  std::array<platform::ComboBox, 5> Combo3;

  // Brake panel: types, mean brake factor, share of block brakes (0 locomotive-hauled, 1 "642").
  platform::ComboBox Combo2;
  platform::ComboBox Combo4;
  platform::ComboBox Combo5;
  platform::ComboBox Combo6;
  platform::ComboBox Combo7;
  platform::ComboBox Combo9;
  std::array<platform::ComboBox, 2> Combo1;

  // Results; index 0 locomotive-hauled, 1 "642", 2 TAF.
  platform::TextBox Text_numero_rotabili_rimorchiati;
  platform::TextBox Text_treno_massa_rimorchiata;
  std::array<platform::TextBox, 3> Text_treno_massa;
  std::array<platform::TextBox, 3> Text_treno_pmf;
  std::array<platform::TextBox, 1> Text_treno_pmf_arrotondata;
  std::array<platform::TextBox, 3> Text_treno_lunghezza;

  platform::CheckBox Check_condotta_principale;
  std::array<platform::CheckBox, 3> Check3;  // passenger service, one per frame
  std::array<platform::OptionButton, 6> Option1;  // door options, in Frame3

  std::array<platform::CommandButton, 3> Command10;  // confirm and leave
  std::array<platform::CommandButton, 3> Command11;  // restore the scenario's consist
  platform::CommandButton Command12;                 // close the brake panel
  platform::CommandButton Command13;                 // open the brake panel

  std::array<platform::Label, 20> Label33;  // headings; 15: two TAF units not available

  // Start state: every list empty, nothing ticked or selected, frames hidden, all enabled.
  void reset();
};

// The one set of the dialog's controls, made on first use with the group lists' handlers wired.
ControlliConfigurazione& controlli_configurazione();

// Places the dialog's frames on the main window (hidden until the dialog opens).
void aggiungi_controlli_configurazione();
