// The speed recorder's file read back by a test: the 6-byte samples of "\scenari\zona.tmp".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "line/stato_linea.h"

namespace halvico_test {

// The whole samples of `byte`, in order; `resto`, when given, gets the bytes left after the last
// whole sample (0 for a file of whole samples).
std::vector<record_zona> leggi_zona(const std::string& byte, size_t* resto = nullptr);

}  // namespace halvico_test
