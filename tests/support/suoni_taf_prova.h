// The TAF's sound set as small test files, for the tests of its running sounds.
#pragma once

#include <map>
#include <string>

namespace halvico_test {

class TempFolder;

// Writes the set below `cartella` (16-bit mono at 11025 Hz: every sound 4000 bytes, the machines'
// starts 3000, tails 2000 and loops 16000 bytes, the tunnel's 6000, the motor buffer 1 s, the off
// sounds of the battery and the bipolar switch 3800) with the points and rail-joint families 1 and
// 2 (the band files 2000 bytes for "_5" and 100 more for each band above, the per-axle hit 1000),
// makes it the program folder and loads the set.
void carica_suoni_taf_prova(const TempFolder& cartella);

// The sizes in bytes of that set's files (without the points and joints), by name without "Taf_"
// and ".wav".
std::map<std::string, int> byte_suoni_taf();

}  // namespace halvico_test
