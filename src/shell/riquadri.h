// The boxes and dialogs over the cab: each stands where it leaves in sight what the driver reads of
// the cab in use, as near as it can to the place it would take by itself.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A rectangle of the main window's client area, pixels.
struct rettangolo_finestra {
  int32_t sinistra = 0, alto = 0, larghezza = 0, altezza = 0;
};

// What a box over the cab leaves in sight, as the layout of the cab in use places it: the
// cab-signal panel (the rectangle around its key, its buttons and its lamps), the clock's window,
// the speedometer and the brake gauges (the duplex gauge, the brake cylinders' and the main
// reservoirs'), with what the family's record adds (voci_mezzo::spie_rs_in_vista,
// quadranti_in_vista). A place the layout leaves empty gives nothing.
std::vector<rettangolo_finestra> strumenti_in_vista();

// Where a box or dialog of `larghezza` x `altezza` pixels stands that would stand at `sinistra`,
// `alto` by itself (its rectangle returned): its own place when that leaves in sight what
// strumenti_in_vista gives and `evitare` besides, each with a gap of a few pixels; otherwise the
// nearest place inside the window that does; when the window has none, its own place.
rettangolo_finestra posto_riquadro(int32_t sinistra, int32_t alto, int32_t larghezza,
                                   int32_t altezza,
                                   std::span<const rettangolo_finestra> evitare = {});

// The dialogs over the cab placed for the cab in use, each from its own place: the chooser of
// scenarios and charts (near the top, centred), the time entry of the train's position (below the
// view, clear of it) and the desk's calibration panels. Every box shown from here on is placed the
// same way.
void posiziona_riquadri();
