// The start of a run as the locomotives do it alike: the train placed, the air system taken from
// the scenario's start record, the air settled before any time has passed, the pantographs raised
// as their switches and the air say, the per-run state reset, and the cab-signal repeater powered
// by its key just before the first frame. Each family's start calls them with its own steps and
// figures, between its own settings.
#pragma once

#include <cstdint>

// Whether the scenario was made for the vehicle of the run: its traction unit names the vehicle
// type, in any case.
bool scenario_del_mezzo();

// The train at its start position (the speed recorder's paper carried over from a chained
// scenario), at the start record's speed, and the departure signal's test.
void colloca_treno_in_partenza();

// The air system from the start record: the main reservoirs (`volume` and the compressors'
// `portata`), the pantograph reservoir and its three cylinders, the hand-brake wheel, the main pipe
// (7 bar at most with the consist's main pipe ticked, else 5), the brake handle (just above running
// position when left in it, within 2.73..5.4), the brake pipe, equalising and auxiliary reservoirs,
// the distributor, the main pipe's use; no overcharge, the diagnostics cleared.
void aria_da_stato_iniziale(double volume, double portata);

// The independent brake handle from the start record and every brake force and level at rest.
void freni_da_stato_iniziale();

// The air settled before any time has passed: the start record's settling time in steps of 0.2 s
// of the family's brake, main reservoirs and auxiliary compressor.
void assesta_aria(void (*freno)(), void (*serbatoi)(), void (*compressore)());

// The pantographs up as their switches say when the start record's pantograph reservoir or the
// main reservoirs hold more than 3 bar; with one up the line reads 3600 V. True when one is up.
bool pantografi_da_stato_iniziale();

// The battery switched on and settled in ten steps of 0.2 s of the family's battery step; a
// battery that switched itself off leaves the breaker open.
void assesta_batterie(void (*batterie)());

// What every run starts without: sounds that run by themselves, motor current and effort, wheel
// slip and lock, moving levers, a pending stop, message or end of scenario, fog and dim weather,
// points and level crossings in progress; and every shared cab element forced to be drawn on the
// first frame.
void azzera_stato_avvio();

// The cab-signal repeater at the start: reset; with the key in and the battery above 16 V,
// powered, the departure signal set and its code taken, the lamps drawn (`riconoscimento_disegnata`
// is the acknowledgement lamp's drawn copy); the brake sound's state and the two-pantograph
// distance.
void prepara_ripetizione_segnali(void (*aggiorna_stato_rs)(int32_t& modo), void (*disegna_spie_rs)(),
                                 int32_t& riconoscimento_disegnata);
