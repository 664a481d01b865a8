// The state of the driving-desk link. One instance, `stato_banco`.
#pragma once

#include <cstdint>

struct StatoBanco {
  int32_t banco_connesso = 0;          // 1 while the desk answers
  double tempo_senza_dati = 0;         // s since the last accepted desk frame
  void reset() { *this = StatoBanco{}; }
};

extern StatoBanco stato_banco;
