// The state of the poles, portals and lineside objects drawn inside stations.
// One instance, `stato_oggetti_stazione`.
#pragma once

#include <cstdint>

struct StatoOggettiStazione {
  int32_t estensione_percorso_pali = 0;  // m the pole walk reaches past the station
  // screen points (px) of the first and second extra wire of tracks 5 to 7 at the current pole
  int32_t fili567_x1 = 0, fili567_y1 = 0, fili567_x2 = 0, fili567_y2 = 0;
  // the current station's departure signal as its walk drew it: square plates (1) and the arrow
  // board above them (> 0); the repeated departure signal copies both
  int32_t stato_disco_segnale = 0;
  int32_t ripetitore_segnale_presente = 0;
  void reset() { *this = StatoOggettiStazione{}; }
};

extern StatoOggettiStazione stato_oggetti_stazione;
