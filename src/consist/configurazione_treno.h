// The consist: the consist definition file "\help\treno.inf" read into the dialog's lists (the
// catalogue), and the consist calculation of each vehicle family.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "line/record_scenario.h"


// --- The consist definition file ---

// Checks "\help\treno.inf" and loads it into the dialog's lists, replacing what they held; selects
// the first row of the count, cut-out and composition lists. Leaves configurazione_in_aggiornamento
// at -1 (the next configurazione_treno_aggiorna clears it). A missing, malformed or altered file
// ends the program with its fatal message.
void configurazione_treno_inizializza();

// The consist definition's file (full path, as the system writes it).
std::string percorso_file_treno();

// Splits a vehicle line into its nine fields (TABs removed; fields 1 to 6 trimmed; fields 7 to 9
// trimmed when a comma follows them).
void configurazione_treno_dividi_parametri(const std::string& stringa, std::string& p1, std::string& p2,
                                           std::string& p3, std::string& p4, std::string& p5,
                                           std::string& p6, std::string& p7, std::string& p8,
                                           std::string& p9);

// A numeric field of a vehicle row (of the consist definition, or of a scenario's towed group), with
// the range the consist takes it in: above `minimo` (from it, where `minimo_incluso`) up to
// `massimo`.
struct campo_rotabile {
  const char* nome;   // as the message names it
  double minimo, massimo;
  bool minimo_incluso;
  const char* campo;  // the range as the message says it
  std::string record_gruppo_rotabili::*gruppo;  // the field of a scenario's towed group
};

// The numbers of a vehicle row the consist takes: mass above 0 and at most 2000 t, braked mass 0 to
// 2000 t, length above 0 and at most 500 m, top speed above 0 and at most 400 km/h, brake rapidity
// factor 0 to 1000.
const std::array<campo_rotabile, 5>& campi_rotabile();

// The first of a vehicle's numeric fields (mass, braked mass, length, top speed, brake rapidity
// factor) that holds anything but a number in its range (campi_rotabile), as the message names it
// (field, text, range); empty when there is none. A number is the whole field: an optional sign,
// digits and a full stop, blanks around it ("pesante", "40t" and "1e300" are none). An empty field
// is no number given and passes.
std::string rotabile_fuori_campo(std::string_view m, std::string_view mf, std::string_view l,
                                 std::string_view vmax, std::string_view f);

// --- The consist calculation ---

// Takes the consist from the scenario of the run (parametro non-zero) or from the dialog's
// selections (0) and calculates it for the vehicle family of the selected traction unit.
void configurazione_treno_aggiorna(int32_t& parametro);

// The calculations of the three families.
void configurazione_treno_materiale_ordinario_caratteristiche_generali(int32_t& parametro);
void configurazione_treno_642_caratteristiche_generali(int32_t& parametro);
void configurazione_treno_taf_caratteristiche_generali(int32_t& parametro);

// Selection handlers of a towed group's count and type lists: they keep the group's lists in step
// (cut-out list 0..count, property rows of the type, empty type with count 0) and recalculate.
void Combo_rotabili_numero_Click(int g);
void Combo_rotabili_tipo_Click(int g);

// --- The configuration dialog ---

struct ControlliConfigurazione;

// The train menu's item: the dialog opens over the paused run with the frame of the family.
void configurazione_treno_Click();
// Hides the dialog's top strip and the three family frames.
void cancella_frame_configurazione();
// The dialog's other events: the passenger-service boxes (all take box i's state), the main
// reservoir pipe, the door options, the brake characteristics panel (open, close), the restore of
// the scenario's consist and the confirm button of frame i.
void Check3_Click(int i);
void Check_condotta_principale_Click();
void Option1_Click(int i);
void Command13_Click();
void Command12_Click();
void Command11_Click(int i);
void Command10_Click(int i);
// Connects the events above, and the lists that recalculate the consist, to the dialog's controls
// (the train menu's item is the main window's wiring).
void collega_dialogo_configurazione(ControlliConfigurazione& c);
