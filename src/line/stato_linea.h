// The shared state of the line: the scenario of the run, its line sections and track points, the
// bounds of both arrays and the scenario's side-file lists. One instance, `stato_linea`.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "line/record_scenario.h"

constexpr int numero_file_messaggi = 100;  // entries 0..99, numbers 1..99 valid
constexpr int numero_file_suoni = 100;
constexpr int numero_file_moduli = 60;     // entries 0..59, numbers 1..59 valid
constexpr int numero_file_immagini = 100;

struct StatoLinea {
  // The scenario record of the run.
  record_scenario scenario;
  // Sections 0..limite_blocchi_linea, one per 50 m from the line's start.
  std::vector<record_tratta> tratte;
  // Track points 0..limite_punti_linea, one per metre.
  std::vector<record_punto_linea> punti_linea;
  // The last index of punti_linea (route length + 7000) and of tratte (CLng of that / 50).
  int32_t limite_punti_linea = 0;
  int32_t limite_blocchi_linea = 0;

  // Side files of the scenario by number; an empty name means no file.
  std::array<std::string, numero_file_messaggi> file_messaggi_scenario;
  std::array<std::string, numero_file_suoni> file_suoni_scenario;
  std::array<std::string, numero_file_moduli> file_moduli_scenario;
  std::array<std::string, numero_file_immagini> file_immagini_scenario;

  // Start values: an empty scenario, no sections, no points, empty lists.
  void reset();
};

extern StatoLinea stato_linea;
