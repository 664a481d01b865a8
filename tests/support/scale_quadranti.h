// The dials of the cabs as the running program turns their needles: for each dial of a cab's
// description, where the program keeps its pivot and the angle the program's needle takes at a
// value; and the value a dial's figure names, in the program's units, read with the unit printed
// on the dial.
#pragma once

#include <string>

#include "vehicles/stato_mezzo.h"

namespace halvico_test {

struct ScalaQuadrante {
  const char* descrizione;  // the cab's description, below data/
  const char* chiave;       // the dial's element in it
  posizione_cabina (*perno)();
  // the needle's angle (radians, y downwards) at a value in the program's units: V, A, N, bar,
  // m/s, the clock's hours
  double (*angolo)(double valore);
};

// The dial `chiave` of the cab described in `descrizione`, as the program turns its needle; null
// for an element that is no dial of the program's.
const ScalaQuadrante* scala_quadrante(const std::string& descrizione, const std::string& chiave);

// The value a figure names ("0", "0.5", "-200" or with the minus sign U+2212) on a dial lettered
// `unita` ("km/h", "kV", "V", "kA", "A", "x100A", "kN", "bar", or none), in the program's units.
double valore_cifra(const std::string& testo, const std::string& unita);

}  // namespace halvico_test
