// The TAF unit as the start of a run will leave it, for the running-program tests of its equipment
// until that start is built: its start values taken from the scenario's start record, the equipment's
// constants, then the settling.
#pragma once

struct record_scenario;

namespace halvico_test {

// The demo line's TAF scenario made ready to go, for the tests of the unit's equipment and driving
// that start from a unit switched on (the scenario's own starts it switched off, desk key in): the
// panel's bipolar switch and the unit on, the control circuits, both pantographs and the auxiliary
// services on, the breaker closed and traction in.
void unita_pronta(record_scenario& s);

// What the start of a run makes of the scenario's start record for the TAF's equipment steps: the
// constants of the air equipment, the switches, the battery, the brake handles and pressures, the
// doors, the reverser and the traction controls; then the settling: the brake, the reservoirs and the
// compressor with the services still off, the pantographs raised as their switches say, the
// auxiliary services complete with the main switch closed, the battery settled at 0.2 s a step with
// its contactor closed, the traction circuit as the record has it and the bogies at rest; the cab's
// lamps and switches to be drawn again, the monitor on its instruments page.
void unita_taf_dallo_stato_iniziale();

// A single unit (240 t, 288 t braked; brake pipe and auxiliary reservoirs of 140, main pipe of 650)
// standing charged with its brakes released: brake valve in running position, equalising reservoir,
// pipe, auxiliary reservoirs and the distributor's reference at 5 bar, main reservoirs of 1000 at
// 8 bar, main pipe at 7 bar, passenger service, both motor bogies enabled; standing.
void unita_taf_carica();

// The brake pipe, the auxiliary reservoirs, the main reservoirs (in a volume of `volume`) at `p`
// bar, their air with them.
void condotta_a(double p);
void serbatoio_ausiliario_a(double p);
void serbatoi_principali_a(double p, double volume = 1000);

}  // namespace halvico_test
