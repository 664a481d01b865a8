// The E.646's section of the short instructions as a test follows it: each written step's key and
// what the cab shows once it took, from the 2315's stabled locomotive to moving off and stopping.
#pragma once

#include "support/istruzioni_brevi.h"

namespace halvico_test {

guida_scritta sezione_istruzioni_e646();

}  // namespace halvico_test
