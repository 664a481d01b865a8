// The state of the E.444R alone; what the three families share is in vehicles/stato_mezzo.h.
// One instance, `stato_e444r`.
#pragma once

struct StatoE444r {
  void reset() { *this = StatoE444r{}; }
};

extern StatoE444r stato_e444r;
