// The state of the poles, portals and lineside objects drawn inside stations.
// One instance, `stato_oggetti_stazione`.
#pragma once

#include <cstdint>

struct StatoOggettiStazione {
  int32_t estensione_percorso_pali = 0;  // m the pole walk reaches past the station
  void reset() { *this = StatoOggettiStazione{}; }
};

extern StatoOggettiStazione stato_oggetti_stazione;
