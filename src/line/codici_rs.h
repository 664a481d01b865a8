// The cab-signal repeater's rules: the code the track gives at the train, the code the cab shows
// 2 s later, the acknowledgement, pre-acknowledgement and brake states with the driver's three
// actions, and the E.444R's speed supervision against the code.
#pragma once

#include <cstdint>

// The cab-signalling class of the stretch at the train (0: none).
int32_t classe_rs_posizione();
// For a position x: 0 when no equipped stretch ends there, 2 when the next stretch starts there,
// else 1.
int32_t test_fine_tratta_rs(int32_t posizione);
// Replaces `codice` by the next less restrictive code.
void codifica_rs_successiva(int32_t& codice);

// The track code at the train and the cab side's state; every third frame from the world tick and
// once at the start of each run.
void mt_calcola_codici_rs();

// The driver's actions: acknowledge, pre-acknowledge, re-arm the brake.
void p_riconoscimento();
void p_prericonoscimento();
void p_riarmo_freno();
// The Timer event of Timer_ritardo_ac_frenatura (1.2 s one-shot): the cab-signal brake applies.
void Timer_ritardo_ac_frenatura_Timer();

// The E.444R's permitted speed against the ceiling of the code in force, with its alarm and re-arm
// states; every frame from the E.444R's driving loop.
void mt_controllo_velocita_rs();
