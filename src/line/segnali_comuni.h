// Small reads of the lineside objects shared by the signal, train-ahead and cab-signal rules.
#pragma once

#include <cstdint>

#include "line/record_scenario.h"
#include "line/stato_linea.h"

// The object of kind `tipo` that section `sezione` holds (rounded to the nearest integer, halves to
// even; its first such slot), or nullptr when it holds none or lies outside the line.
const record_oggetto_linea* oggetto_sezione_tipo(double sezione, int tipo);

// Whether section `sezione` holds an object of kind `tipo` (as oggetto_sezione_tipo finds it).
bool sezione_contiene(double sezione, int tipo);

// The object in slot `slot` (0..14) of section `sezione`; an empty object outside the line's
// sections or slots.
const record_oggetto_linea& oggetto_linea(int64_t sezione, int64_t slot);

// The block digit of a line signal, Int((p4 mod 10) / 3): 1 or 2 for a signal supervised for
// passing at danger, 2 for one that can hold the train ahead or be closed suddenly.
int32_t cifra_blocco(const record_oggetto_linea& segnale);

// The state digit of a lamp code: its tens, Int(code / 10).
int32_t stato_luce(int32_t codice);

// The default aspect at danger of a line signal: lamp 1 in state 2, lamps 2 and 3 dark (a code
// below 10 stays as it is, any other keeps its units digit in state 1); not a timed change.
record_aspetto_segnale aspetto_chiuso_segnale(const record_oggetto_linea& segnale);

// The departure group the train uses at `stazione`: 0 (the first track's) when it runs on the
// first track, else 1.
int gruppo_partenza(const record_stazione& stazione);

// The live lamp `luce` (1..4) of departure group `gruppo` (0..4) of the current station.
int16_t& luce_partenza(int gruppo, int luce);

// Whether departure group `gruppo` shows lamp 1 or lamp 2 open (above 2).
bool segnale_partenza_aperto(int gruppo);

// Lamps 1 to 3 of departure group `gruppo` to the closed values of `stazione`'s lamp bytes: lamp 1
// at most 2, lamps 2 and 3 at most 1.
void chiudi_gruppo_partenza(const record_stazione& stazione, int gruppo);

// The seconds a delay code stands for once its band is taken off: codice^1.5.
double secondi_ritardo(double codice);
