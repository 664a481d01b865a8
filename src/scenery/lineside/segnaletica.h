// The lineside signals, signs and level crossings in the view.
#pragma once

#include <cstdint>

#include "scenery/lineside/stato_segnaletica.h"

// The lineside objects of a section (the per-section dispatcher).
void disegna_oggetto(int32_t& sezione);
// The boards carried on the poles of a section.
void disegna_tavola(int32_t& sezione);
// The kilometre post of a pole position on one side.
void disegna_cippo(int32_t& posizione, int32_t& lato);
// A neutral-section board around a screen point.
void disegna_cartello_tratto_neutro(int32_t n, int32_t cx, int32_t cy, int32_t p);
// The level-crossing roads, a layer of the track bed.
void disegna_pl_mtr();
