// Machines that sound for as long as a control is held: one looping buffer per machine plays an
// attack once, then a sustain loop, and at the release a tail spliced into the loop at a matching
// point of the waveform. Half-buffer timers put the loop back over the attack (and over an earlier
// tail) while the cursor plays the other half; a stop timer ends the buffer after the tail.
#pragma once

#include <cstdint>

#include "sound/stato_suoni.h"

// Horn and whistle control; called by the vehicles' sound update at most every 15 ms.
void suoni_tromba_fischio();

// First-raise compressor control; same callers.
void suoni_compressore_primo_alzamento();

// Write the tail into the running loop and arm the stop timer.
void suoni_tromba_fine();
void suoni_fischio_fine();
void suoni_cpa_fine();

// The start steps of every machine: the attack goes at the end of the buffer (byte L - A, with L
// the loop's length and A the attack's), the buffer plays looping from there, `timer1` starts and
// `timer3` (the stop timer of a machine with a tail, or none) stops. Also used by the tunnel rumble
// and by the vehicles' compressor and ventilator sounds.
void suoni_ciclo_avvia(buffer_suono& buffer, const dati_suono& inizio, const dati_suono& centro,
                       platform::Timer& timer1, platform::Timer* timer3);

// The tail splice point: from the byte `cursore` + `anticipo` (modulo m = loop length - 2), the
// crest after the next trough of the loop (8 bits), or one sample before the crest of the next
// positive half-wave (16 bits). Each search looks at most once round the loop; when it finds
// nothing (silence, a constant level, a wave that never crosses zero) the start point is kept.
int32_t suoni_punto_coda(const dati_suono& centro, int64_t cursore, int64_t anticipo,
                         int bit_per_campione);

// The stop timer's interval for a tail of `durata_ms`: two thirds of it, never below 1 ms.
int32_t suoni_intervallo_fine(double durata_ms);

// The Timer events of the hidden form's sequencing timers.
void Timer_tromba1_Timer();
void Timer_tromba2_Timer();
void Timer_tromba3_Timer();
void Timer_fischio1_Timer();
void Timer_fischio2_Timer();
void Timer_fischio3_Timer();
void Timer_cpa1_Timer();
void Timer_cpa2_Timer();
void Timer_cpa3_Timer();
void Timer_compressori11_Timer();
void Timer_compressori12_Timer();
void Timer_compressori21_Timer();
void Timer_compressori22_Timer();
void Timer_vm1_Timer();
void Timer_vm2_Timer();
void Timer_gall_1_Timer();
void Timer_gall_2_Timer();
