// The pieces of a driving loop's frame and start that every family runs alike: the change tests of
// the instruments that have the same values and thresholds on every cab, the view of the frame with
// what is laid over it, and the end of the start of a run.
#pragma once

namespace comune {

// The instruments moved past their thresholds since last drawn: automatic brake handle (0.01 bar),
// independent brake handle (0.01), reverser (0.002), duplex gauge (either needle, 0.005 bar), main
// reservoirs (0.001 bar), battery voltmeter (0.01 V).
bool test_freno_continuo();
bool test_freno_moderabile();
bool test_invertitore();
bool test_doppio_manometro();
bool test_manometro_serbatoi();
bool test_voltmetro_batterie();

// The start of a frame after its per-frame reset: a pause asked for begins, the pause is waited out
// (with the family's own step `giro`, null: none), then the panorama and the clock; false when the
// loop must return.
bool inizio_fotogramma(void (*giro)());

// The view of the frame by the current station's layout (with the family's sound tick
// `suoni_aggiorna` between the long steps), the coupling scene, then, unless the loop must return
// (false), the arc at the pantograph, the second window, the cab's edge over the view and the two
// information panels.
bool vista_del_fotogramma(void (*suoni_aggiorna)());

// The end of the start of a run, once its state, files and colours are in: the panorama, the
// scenario's state at the train, the whole cab once, the motor sound started, the tick as the time
// base, the run resumed, the looping sounds restored and the repeater set up for the start.
void avvio_vista_e_tempo(void (*suoni_motori)(), void (*suoni_ripristina_mezzo)(), void (*prepara_partenza)());

}  // namespace comune
