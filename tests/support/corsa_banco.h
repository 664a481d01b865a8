// The real program driven with the hardware desk in use: the desk is a simulator at the far end of
// a pseudo-terminal pair, named as the device of port 1 in "\help\porte seriali.txt", and the test
// acts as the user and as the desk on a timer of the program's scheduler, on the real clock.
#pragma once

#include <cstdint>
#include <functional>

namespace halvico_test {

class CartellaProgramma;
class SimulatoreBanco;

// Starts the program in `cartella` (the demo line) with the desk in use ("--banco"), and runs the
// main loop; `passo` is called every `intervallo_ms` from the start, paused run or not,
// until it returns false: the drive then ends as Quit leaves it. `passo` gets the seconds since the
// program started: of the real clock, or, unless `tempo_reale`, of the tick count that moves one
// frame at a time as the drive counts its frames (ProgrammaProva's).
void corsa_con_banco(const CartellaProgramma& cartella, const SimulatoreBanco& banco,
                     const std::function<bool(double secondi)>& passo, int32_t intervallo_ms = 40,
                     bool tempo_reale = true);

}  // namespace halvico_test
