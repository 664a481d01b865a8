// The state of the lineside signals, signs and level crossings. One instance, `stato_segnaletica`.
#pragma once

#include <array>
#include <cstdint>

#include "platform/surface.h"

// The screen point under the last line signal drawn: row (0 = no signal drawn in the section being
// dispatched), column and horizontal pixels per metre.
struct record_ancora_segnale {
  double y = 0;
  double x = 0;
  double scala = 0;
};

struct StatoSegnaletica {
  // Where a board hangs under the signal drawn earlier in the same section.
  record_ancora_segnale ancora_segnale;
  // The distance (m) from the train to the signal being drawn; signal parts fade by it.
  double distanza_segnale = 0;
  // The text and board rectangle the sign drawers fill before use (pixels).
  platform::Rettangolo rettangolo_testo;
  // 1 while the boards on poles draw the first of two striped boards of a section.
  int32_t seconda_tavola = 0;
  // Dwarf signals, speed boards, overhead-line boards, indicator signs and stop boards:
  // the distance (m) from the train to the dwarf signal being drawn; its colours fade by it
  double distanza_marmotta = 0;
  // the scratch rectangle of the board drawers (pixels)
  platform::Rettangolo rettangolo_cartello;

  // Level crossings: the road surfaces (12 points each) and traffic islands (two quadrilaterals
  // each) the object pass queues for the track bed of the next frame, with their colours.
  std::array<std::array<platform::Punto, 12>, 11> strade_pl{};
  std::array<int32_t, 11> colori_strade_pl{};
  int32_t numero_strade_pl = 0;
  std::array<std::array<platform::Punto, 8>, 4> spartitraffico_pl{};
  std::array<int32_t, 4> colori_spartitraffico_pl{};
  int32_t numero_spartitraffico_pl = 0;

  void reset() { *this = StatoSegnaletica{}; }
};

extern StatoSegnaletica stato_segnaletica;
