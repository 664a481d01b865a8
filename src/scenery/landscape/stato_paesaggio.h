// The state of the landscape, structures and weather: the panorama and its brightness, the weather,
// fog, tunnels and mountains, bridges and the crossings under the line, overpasses, the pictures
// placed in the view and the coupling scene. One instance, `stato_paesaggio`.
#pragma once

#include <array>
#include <cstdint>

#include "platform/surface.h"

struct StatoPaesaggio {
  // --- panorama: the zone of the train, the picture's height (pixels), the sky brightness
  int32_t zona_sfondo = 0;
  int32_t altezza_panorama = 0;
  double luce_sfondo = 0, luce_sfondo_precedente = 0;

  // --- weather: the targets set by the weather objects and the values in force
  double luce_meteo_obiettivo = 1.0, intensita_pioggia_obiettivo = 0, visibilita_nebbia_obiettivo = 0;
  double luce_meteo = 1.0, intensita_pioggia = 0, visibilita_nebbia = 0;
  int32_t ingresso_nebbia = 0;
  double distanza_nebbia = 0;  // m
  double riga_nebbia = 0;      // screen row of the fog's far edge
  // the fog bank seen ahead while no fog is in force: its line position (0 = none), its visibility
  double posizione_banco_nebbia = 0;
  int32_t visibilita_banco_nebbia = 0;

  // --- tunnels and mountains
  int32_t distanza_uscita_galleria = 0;  // m to a tunnel exit just ahead
  int32_t indice_montagna_lontana = 0;

  // --- overpasses: the one near the train, the one being drawn, and the left and right screen x
  // of the last one without overhead line that was drawn
  int32_t cavalcavia_inizio = 0, cavalcavia_fine = 0;
  int32_t cavalcavia_in_corso = 0;
  std::array<int32_t, 2> cavalcavia_senza_linea_aerea{};
  // start and end (m) of up to six overpasses ahead, and the outline of the last one drawn
  std::array<int32_t, 6> cavalcavia_posizioni{}, cavalcavia_fini{};
  std::array<platform::Punto, 4> sezione_cavalcavia{};

  // --- bridges and crossings under the line ahead: entries 0..5
  std::array<int32_t, 6> ponti_inizio{}, ponti_fine{}, ponti_fsf_posizione{};
  std::array<int32_t, 6> ponti_fsf_parametri_3{};  // the third parameter of each crossing

  // --- pictures in the view: slots 1..20 (1: in use)
  std::array<int32_t, 21> immagini_in_uso{};

  // --- the coupling scene
  double distanza_aggancio = 0, distanza_aggancio_precedente = 0, forza_aggancio = 0;
  int32_t stato_aggancio = 0, aggancio_visibile = 0, treno_fermo_aggancio = 0;

  void reset() { *this = StatoPaesaggio{}; }
};

extern StatoPaesaggio stato_paesaggio;
