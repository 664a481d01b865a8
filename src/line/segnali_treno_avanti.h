// The aspects the train ahead imposes: the signal that protects it shows danger and the signals
// behind it step through a clearing sequence, one step per signal.
#pragma once

#include <cstdint>

// Imposes the train ahead on stato_linea.aspetto_segnale, the aspect just worked out for the line
// signal in slot `slot` of section `sezione`.
void mt_aspetto_segnale_linea_treno_avanti(int32_t sezione, int32_t slot);

// Imposes the train ahead on the departure signals 1 and 2 of station `stazione` (the current one).
void mt_aspetto_segnale_partenza_treno_avanti(int32_t stazione);

// One step of the clearing sequence for the signal at `posizione`: the lamp states L1..L3, the
// sequence state and the position of its last change are read and written in place.
void mt_aspetto_segnale_liberazione(int32_t& L1, int32_t& L2, int32_t& L3, int32_t& stato, int32_t& riferimento,
                                    int32_t posizione);
