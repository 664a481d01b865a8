// Builders of scenario files for tests: the older forms (".sim", "_linea.dat", ".dat") byte by
// byte, and a small current scenario.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "line/forme_vecchie.h"
#include "line/record_scenario.h"

namespace halvico_test {

// The 87 entries of an older scenario file, entry 0 first (missing entries are written empty).
std::string file_sim(const std::vector<record_voce_sim>& voci);

// The older scenario entries of a line: names in entries 85 and 86, route length in entry 84 and
// the format mark 610, everything else empty.
std::vector<record_voce_sim> voci_sim_minime(const std::string& linea, const std::string& scenario,
                                             int32_t lunghezza);

// One tagged value of the older track point file.
struct valore_variante {
  uint16_t tipo = 5;
  double valore = 0;
};
// The older track point file: all x values, then all y values, each tagged as a double.
std::string file_linea_dat(const std::vector<double>& x, const std::vector<double>& y);
// Values with their own tags (integers, single, byte ...).
std::string file_linea_dat_valori(const std::vector<valore_variante>& valori);

// One older section record (15 bytes).
using tratta_dat = record_tratta_dat;
std::string file_oggetti_dat(const std::vector<tratta_dat>& tratte);

// A current scenario record of line `linea`, scenario `scenario` with a route length and a few
// stations, texts and start values, format 3000.
record_scenario scenario_prova(const std::string& linea, const std::string& scenario, int32_t lunghezza);

}  // namespace halvico_test
