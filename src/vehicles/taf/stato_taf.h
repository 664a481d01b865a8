// The state of the TAF (also the 642) alone; what the three families share is in vehicles/stato_mezzo.h.
// One instance, `stato_taf`.
#pragma once

struct StatoTaf {
  void reset() { *this = StatoTaf{}; }
};

extern StatoTaf stato_taf;
