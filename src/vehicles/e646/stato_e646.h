// The state of the E.646 alone; what the three families share is in vehicles/stato_mezzo.h.
// One instance, `stato_e646`.
#pragma once

struct StatoE646 {
  void reset() { *this = StatoE646{}; }
};

extern StatoE646 stato_e646;
