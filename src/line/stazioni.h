// Safe reads of the station table: a station number taken from object data or from the current
// station, and the station after a given one.
#pragma once

#include <cstdint>

#include "line/record_scenario.h"

// The station numbered k, or nullptr when k lies outside 1..299 ("no station"). Every station
// number that comes from line objects or scenario data goes through here.
const record_stazione* stazione_da_indice(int32_t k);

// The station after station k in the table, or nullptr when k is the last entry of the table
// (299) or outside it: with all entries used there is no next station.
const record_stazione* stazione_successiva(int32_t k);

// The station numbered k, or an empty record (no station) when k lies outside 1..299.
const record_stazione& stazione_o_vuota(int32_t k);
