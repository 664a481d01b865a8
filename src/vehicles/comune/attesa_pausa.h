// The pause wait of every family's driving loop.
#pragma once

namespace comune {

// While the run is paused: asleep until a window event or the next due timer (100 ms at the most;
// the processor is left free), then the move confirmation, the leave test, the scenario's messages
// (still shown while paused) and the family's own step `giro` (null: none). False when the driving
// loop must return (fine_ciclo_guida set); true once the run goes on.
bool attesa_pausa(void (*giro)());

}  // namespace comune
