// The speed zones of a scenario: diverging routes through the turnouts of stations and junctions,
// with the speed the signals announce for them, and temporary slowdowns between their start and end
// objects. Built after a load, a snapshot restore and a consist change; walked by cursors.
#pragma once

#include <cstdint>

#include "line/stato_linea.h"

// Rebuilds stato_linea.velocita_deviate from the station table and the signals before the turnouts.
void memorizza_velocita_deviate();

// Rebuilds stato_linea.velocita_rallentamenti from the slowdown start and end objects.
void memorizza_velocita_rallentamenti();

// The slot of the first line signal (kind 1) of the section; else of the first departure signal on
// the line (kind 10); else 0.
int trova_indice_segnale(int32_t sezione);

// Raises the speed v (km/h) and the slowest-aspect flag f from the lamp states of lamps 1 to 3;
// leaves them as they are when no aspect matches.
void velocita_segnale(int l1, int l2, int l3, int& v, int& f);

// Whether a cursor on a zone table may step on to the next entry: it exists (the cursor is not at
// the last entry) and holds a zone.
bool zona_successiva_presente(const tabella_zone_velocita& tabella, int32_t cursore);
