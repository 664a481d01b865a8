// The scenario loader: the three files of a scenario turned into the state of a new run, with the
// clock, the penalties, the consist, the derived tables and the run-time values reset; the general
// off-screen pictures; the split of a scenario file name into line and scenario names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "platform/controls.h"

// Loads the scenario of nome_percorso and nome_treno. 0 on success; 1012 no scenario file (or an
// unusable one), 1013 route length refused, 1014 no track point file, 1015 no section file. A
// scenario of another format ends the program ("52" and text 8) before anything is built from it.
// A sound file the scenario names that is missing (or no WAV the mixer plays) ends the program with
// the load error 1016 and the paths of every such file.
constexpr int errore_suoni_mancanti = 1016;
int carica_scenario();

// Makes the elements 1 to 164 of the hidden picture control array Picture13 of Form1, whose
// pictures other parts load and draw from (those already there stay).
constexpr int ultima_immagine_generale = 164;
void carica_immagini_generale();

// Splits "line_scenario.ext" into nome_percorso and nome_treno (the last "_" before the first ".").
// A name without such a "_", or whose parts could not name a file in "\scenari\", shows text 66 in
// the end-of-run box and leaves the names unchanged.
void nome_percorso_nome_treno(const std::string& nome);

// The standstill samples that fill the speed-recorder chart between the clock of the run before
// (vecchio) and the new clock (nuovo), 2 s apart; only the last six minutes when the gap is longer
// than five hours. `carta` is the paper position of every sample.
std::vector<record_zona> campioni_intervallo_zona(double vecchio, double nuovo, int16_t carta);
