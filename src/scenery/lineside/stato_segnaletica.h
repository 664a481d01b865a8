// The state of the lineside signals, signs and level crossings. Nothing of it is shared yet.
// One instance, `stato_segnaletica`.
#pragma once

struct StatoSegnaletica {
  void reset() { *this = StatoSegnaletica{}; }
};

extern StatoSegnaletica stato_segnaletica;
