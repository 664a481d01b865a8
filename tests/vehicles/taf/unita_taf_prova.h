// The TAF unit as the start of a run will leave it, for the running-program tests of its equipment
// until that start is built: its start values taken from the scenario's start record, the equipment's
// constants, then the settling.
#pragma once

namespace halvico_test {

// What the start of a run makes of the scenario's start record for the TAF's equipment steps: the
// constants of the air equipment, the switches, the battery, the brake handles and pressures, the
// reverser and the traction controls; then the settling: the brake, the reservoirs and the
// compressor with the services still off, the pantographs raised as their switches say, the
// auxiliary services complete with the main switch closed, the battery settled at 0.2 s a step with
// its contactor closed, the traction circuit as the record has it and the bogies at rest.
void unita_taf_dallo_stato_iniziale();

}  // namespace halvico_test
