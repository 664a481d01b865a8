// Tables derived from the line so that the scenery and the rules need not scan the sections every
// frame: the catenary pole types near the train, the ground changes on each side, the tunnels with
// the next one ahead, and the switch zones the train overlaps.
#pragma once

#include <array>
#include <cstdint>

#include "line/ingressi_caricamento.h"

// Records that pole type `tipo` starts at `inizio` (m); one step of a gradual sort per call.
void memorizza_paloni(int32_t inizio, int32_t tipo);

// Rebuilds the four ground tables from the ground objects (kind 85) of the sections.
void memorizza_suolo();

// Rebuilds the tunnel tables from the sections' tunnel bytes.
void memorizza_posizione_montagne();

// indice_montagna := the first tunnel whose end lies beyond the train (0 when none).
void montagna_vicina();

// Stores the zone (inizio, inizio + lunghezza) in the first free switch-zone pair; nothing when all
// three are taken.
void memorizza_zona_scambio(int32_t inizio, int32_t lunghezza);

// What the switch zones are computed from: the train, the junctions and track counts of the view.
struct ingressi_scambi {
  double posizione_treno = 0;
  double lunghezza_treno = 0;
  int32_t stazione_corrente = 0;
  std::array<ingresso_linea::bivio_vicino, 5> bivi{};
  int32_t numero_binari_disegno = 1;
  int32_t numero_binari_cambio_0 = 2;
  int32_t posizione_cambio_binari = 0;
  int32_t lunghezza_cambio_binari = 0;
};

// Rebuilds zone_scambi for the given position and surroundings.
void calcola_zone_scambi(const ingressi_scambi& ingressi);

// Rebuilds zone_scambi for the train's current position.
void mt_treno_scambi();
