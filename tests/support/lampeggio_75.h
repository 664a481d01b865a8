// The flashing code-75 lamp of a family's cab-signal repeater watched across midnight.
#pragma once

#include <vector>

namespace halvico_test {

// The repeater powered with its key on, code 75 shown and the start record asking the flashing
// lamp.
void mostra_codice_75_lampeggiante();

// Whether the cab on show has the lit picture of the code-75 lamp (cab element 119) at its place.
bool spia_75_accesa_in_cabina();

// The lengths (ms) of the lit and of the dark spells of the code-75 lamp, all but the first and
// the last spell (which the watch cuts short).
struct fasi_lampeggio {
  std::vector<int> accese, spente;
};

// With the cab of the run loaded, the repeater powered with its key on, code 75 shown and the start
// record asking the flashing lamp: the family's lamp drawing `disegna_spie_rs` runs every 10 ms of
// a clock stepped by hand from 3 s before midnight to 4 s after, and after each call the cab shows
// the lamp's lit picture (cab element 119) at its place or not.
fasi_lampeggio lampeggio_attraverso_mezzanotte(void (*disegna_spie_rs)());

}  // namespace halvico_test
