// A test variant of a line: its sections changed in the files of the test's program folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct record_tratta;

namespace halvico_test {

// The line and scenario files of `linea` with train `treno` read from the test's program folder (a
// CartellaProgramma made before), their sections changed by `modifica`, written back; the line's
// state left empty again. False when they do not read or write.
bool modifica_tratte(const std::string& linea, const std::string& treno,
                     const std::function<void(std::vector<record_tratta>&)>& modifica);

// The sections over the first `metri` of the line given adhesion `aderenza` (per cent): rail where
// a train slips as it starts.
std::function<void(std::vector<record_tratta>&)> aderenza_iniziale(int aderenza, double metri);

}  // namespace halvico_test
