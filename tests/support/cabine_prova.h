// The three families' cabs as the running program shows them on the demo line, for the tests that
// read a cab's description against its screen.
#pragma once

#include <ostream>

namespace halvico_test {

// A family's demo train, its vehicle type, its cab's description (below data/), the cab picture
// (below the program folder, in the program's form of a path) and the folder of its sounds.
struct CabinaProva {
  const char* treno;
  const char* tipo;
  const char* descrizione;
  const char* cabina;
  const char* suoni;
};

// A test parameter named by its train.
inline void PrintTo(const CabinaProva& c, std::ostream* o) { *o << "train " << c.treno; }

inline constexpr CabinaProva kCabineProva[] = {
    {"544", "444R", "444r/cabina_444r.json", "\\444r\\bmp\\444r_cabina.bmp", "444r/suoni"},
    {"2315", "646", "646/cabina_646.json", "\\646\\bmp\\646_cabina.bmp", "646/suoni"},
    {"546", "TAF", "TAF/cabina_taf.json", "\\TAF\\bmp\\Taf_cabina.bmp", "TAF/suoni"},
};

}  // namespace halvico_test
