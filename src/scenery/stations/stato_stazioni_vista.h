// The state of the stations in the view. One instance, `stato_stazioni_vista`.
#pragma once

#include <cstdint>

struct StatoStazioniVista {
  // 1 while a single-track station bed draws its near sleepers
  int32_t traversine_bu_attive = 0;
  // 1 once the walk has passed the far end of a terminus head
  int32_t oltre_fine_stazione_testa = 0;
  void reset() { *this = StatoStazioniVista{}; }
};

extern StatoStazioniVista stato_stazioni_vista;
