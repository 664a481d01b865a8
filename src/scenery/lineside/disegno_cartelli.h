// What the sign drawers share: palette colours faded by distance, and font sizes.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "base/form1_controlli.h"

namespace segnaletica_disegno {

// The palette colour of `elemento` (its tunnel colour when `colore_galleria`) faded over `distanza`
// metres, towards black when `galleria` is non-zero, over 300 m x `fattore`.
inline platform::Colore sfumato(int elemento, bool colore_galleria, double distanza,
                                int32_t galleria, double fattore) {
  const elemento_tavolozza& e = vista.tavolozza[static_cast<size_t>(elemento)];
  return static_cast<platform::Colore>(sfuma_colore_distanza(
      colore_galleria ? e.colore_galleria : e.colore, distanza, galleria, fattore));
}

// A font size in points: the value rounded, never below 1.
inline double punti_carattere(double valore) {
  return static_cast<double>(std::max(1, platform::round_i32(valore)));
}

// The text flags of one line centred in both directions and not clipped.
constexpr unsigned kTestoCentrato =
    platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP;

}  // namespace segnaletica_disegno
