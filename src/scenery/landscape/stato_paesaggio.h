// The state of the landscape, structures and weather: the panorama and its brightness, the weather,
// fog, tunnels and mountains, bridges and the crossings under the line, overpasses, the pictures
// placed in the view and the coupling scene. One instance, `stato_paesaggio`.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "scenery/core/tavolozza.h"

struct StatoPaesaggio {
  // --- panorama: the zone of the train, the picture's height (pixels), the sky brightness
  int32_t zona_sfondo = 0;
  int32_t altezza_panorama = 0;
  double luce_sfondo = 0, luce_sfondo_precedente = 0;

  // --- weather: the targets set by the weather objects and the values in force
  double luce_meteo_obiettivo = 1.0, intensita_pioggia_obiettivo = 0, visibilita_nebbia_obiettivo = 0;
  double luce_meteo = 1.0, intensita_pioggia = 0, visibilita_nebbia = 0;
  double ingresso_nebbia = 0;  // the fade after a fog: 325 while one is in force, 0 = none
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
  // the four parameters of each crossing's object: ponti_fsf_parametri[k][j] is p(k + 1) of entry j
  std::array<std::array<int32_t, 6>, 4> ponti_fsf_parametri{};

  // --- pictures in the view: slots 1..20 (1: in use)
  std::array<int32_t, 21> immagini_in_uso{};

  // --- the coupling scene
  double distanza_aggancio = 0, distanza_aggancio_precedente = 0, forza_aggancio = 0;
  int32_t stato_aggancio = 0, aggancio_visibile = 0, treno_fermo_aggancio = 0;

  // --- panorama window and its darkening: the displayed copy (0, darkened, carries the stars) and
  // the master copy (1, as loaded); the picture loaded and the cielo_fisso it was loaded for; its
  // path without ".bmp"; the heading (rad) and first strip column of the window; the scan line of
  // the darkening cycle and its line buffer (B G R X per pixel)
  std::array<platform::Surface, 2> immagini_sfondo;
  int32_t sfondo_caricato = 0, cielo_fisso_caricato = 0;
  std::string percorso_sfondo;
  double direzione_sfondo = 0;
  int32_t scostamento_sfondo = 0;
  int32_t riga_luminosita_sfondo = 0;
  std::vector<uint8_t> pixel_sfondo;

  // --- sky points and stars: the points of the picture, the index of the last one, the next one
  // of the sweep; two segment buffers (two points a segment) with their counts, -1 while the first
  // is being filled; the window and threshold of the sweep in progress; the cloud veil (0..15)
  struct record_punto_cielo {
    int16_t x = 0, y = 0;
    uint8_t peso = 0;
  };
  std::array<record_punto_cielo, 10002> stelle{};
  int32_t numero_stelle = 0, indice_stelle = 0;
  std::array<std::array<platform::Punto, 10005>, 2> punti_stelle{};
  std::array<int32_t, 2> numero_punti_stelle{};
  int32_t buffer_stelle_in_riempimento = 0;
  std::array<int32_t, 2> finestra_stelle{};
  double soglia_stelle = 0, velo_stelle = 0;

  // --- fog: the row and rounded visibility of the last frame with a fog in force
  int32_t riga_nebbia_salvata = 0, visibilita_nebbia_iniziale = 0;

  // --- arc flash: the intensity raised by the power circuits, the one left after the last frame
  // (0 = no arc in progress), the penalty sizes of the arc being raised (line and driving, service)
  double intensita_arco = 0, intensita_arco_disegnata = 0;
  std::array<double, 2> dimensione_arco{};

  // --- tunnels in perspective and mountains: the ring buffer of the bore (36..71: two rings, the
  // lower half reversed) and of the portal arch (0..35); whether the floor and rails are still due
  // in the present call of the tunnel (0 no, 1 after the exit, 2 first call of the frame); the
  // metres from the train to the reference metre of the mountain being drawn and its four colours
  // (face fill, face outlines, arch fill, arch outline), lit and hazed
  std::array<platform::Punto, 73> punti_sezione_galleria{};
  int32_t stato_pavimento_galleria = 0;
  int32_t distanza_montagna = 0;
  record_colore colore_parete_montagna{{128, 96, 80, 0, 0}, 0};
  record_colore colore_spigoli_montagna{{48, 48, 48, 0, 0}, 0};
  record_colore colore_portale_galleria{{119, 119, 119, 0, 0}, 0};
  record_colore colore_bordo_portale_galleria{{51, 51, 51, 0, 0}, 0};

  // --- bridges, crossings and overpasses: the section the rescan looked at last, the step of the
  // crossing sort (1, 2, 3, 4, 0, ...), the end (m) of the overpass over the train's own section
  // (0: none), the bottom row of the last overpass slice whose floor was darkened
  int32_t cursore_scansione_ponti = 0, cursore_ordinamento_fsf = 0;
  int32_t cavalcavia_fine_treno = 0, riga_sfumata_cavalcavia = 0;
  // --- rain: the streaks of the current set (streak j: points 2j and 2j + 1), their number and
  // the tick count (ms) when the set was made
  std::array<platform::Punto, 4005> punti_pioggia{};
  int32_t numero_gocce = 0;
  uint32_t ultimo_tick_pioggia = 0;

  // --- overpasses, for the rain's sound: the end of the last overpass drawn (m)
  int32_t cavalcavia_fine_memorizzata = 0;

  // --- pictures placed along the line and the coupling scene: the picture boxes (1..20 the shaded
  // picture, 21..40 the mask of item k in k + 20), the slots' pixels as loaded and the work buffer
  // (B G R X, bottom-up), the displacement (m, x and y) of a moving picture; the coupling end picture
  // and its mask, its number (-1: none loaded) and size, its pixels as loaded and as shaded, the
  // top and bottom edges of the vehicle sides; the speed-scoring flag of the vehicles behind; the
  // train length after the coupling, the added brake pipe charged so far (m of train), the train
  // position of the last automatic-coupler step
  std::array<platform::Surface, 41> Picture_oggetto;
  std::array<std::vector<uint8_t>, 21> pixel_immagini;
  std::vector<uint8_t> pixel_immagine_lavoro;
  std::array<std::array<double, 2>, 21> spostamento_immagine{};
  platform::Surface aggancio, agganciom;
  int32_t immagine_aggancio_caricata = -1;
  int32_t larghezza_immagine_aggancio = 0, altezza_immagine_aggancio = 0;
  std::vector<uint8_t> pixel_aggancio, pixel_aggancio_uscita;
  std::array<double, 2> sagoma_aggancio{};
  int32_t penalita_velocita_aggancio = 0;
  double lunghezza_treno_aggancio = 0, carica_condotta_aggancio = 0, posizione_precedente_aggancio = 0;

  void reset() { *this = StatoPaesaggio{}; }
};

extern StatoPaesaggio stato_paesaggio;
