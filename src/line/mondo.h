// The world tick: the per-frame entry of the rules of the line, with its three-frame round robin,
// the scenario-object dispatcher, the current station, the time references of timed signals and of
// the cab-signal lamps, movement during a station stop and the authorisation to pass a signal.
#pragma once

// Once per frame from the vehicle's frame loop, after its controls, power circuit and brakes.
void mt_treno();
// Once per frame right after mt_treno: the handlers of the scenario event objects.
void oggetti_vari();
// stazione_corrente := the station whose area holds or is about to hold the train (0: none).
void stazione_vicina();
// Reference times of the timed signals and the cab-signal lamp timings.
void temporizzazioni();
// Penalises moving during a station stop.
void mt_movimento_in_stazione();
// Sets the authorisation to pass a closed signal for a standing train.
void mt_avvio_avanzamento();
// Starts the station-stop evaluation; the motion step calls it in the frame the train stops.
void mt_fermata_treno();
// The distance from the train to the stop point of the current station (punto_fermata).
void mt_calcola_d_punto_fermata_stazione();
// stazione_avanti := the station found as stazione_vicina finds the current one, with a look-ahead
// of 2000 m (0: none). The whole-cab redraw calls it.
void stazione_vicina_2000();
