#include "line/stato_linea.h"

#include <memory>

StatoLinea stato_linea;

void StatoLinea::reset() {
  // Built on the heap: the scenario record alone is large for a stack frame.
  auto nuovo = std::make_unique<StatoLinea>();
  *this = std::move(*nuovo);
}
