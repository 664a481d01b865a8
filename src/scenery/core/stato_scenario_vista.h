// Shared state of the scenery core: the projection's constants and results, the start-up tables,
// the answers of the geometry tests, the drawing position, the light factors and the colour table,
// the junction records. One instance, `vista`; reset() restores the program-start values (the
// tables are filled by inizializza_generale).
#pragma once

#include <array>
#include <cstdint>

#include "platform/surface.h"
#include "scenery/core/tavolozza.h"

// A screen point of the polygon and line buffers (pixels).
using record_punto = platform::Punto;

// A plan point (metres) of a junction's diverging track.
struct record_punto_piano {
  double x = 0;
  double y = 0;
};

// One junction with the plan geometry of its diverging track.
struct record_bivio {
  int32_t posizione = 0;  // line metre of the junction; 0 = free record
  int32_t lato = 0;       // 0: the diverging track runs towards growing metres
  int32_t verso = 0;
  int32_t tipo = 0;
  int32_t classe_angolo = 0;
  std::array<record_punto_piano, 1401> punti{};
  int32_t lunghezza = 0;
  int32_t parametro = 0;
};

// One point of a mountain or tunnel-mouth outline.
struct record_montagna {
  double a = 0;
  double b = 0;
  double c = 0;
};

// Screen geometry of the last masts drawn near the train, on which boards hang: the right mast (or
// a portal's right column), then the left one.
struct record_palo_disegnato {
  int32_t x = 0;
  int32_t y_sostegno = 0;
  int32_t mezza_larghezza = 0;
  double altezza_tabella = 0;
  int32_t x2 = 0;
  int32_t y2_sostegno = 0;
  int32_t mezza_larghezza2 = 0;
  double altezza_tabella2 = 0;
};

constexpr int numero_righe_profondita = 85;
constexpr int limite_punti_linee = 971;  // upper index of punti_linee

struct stato_scenario_vista {
  // Screen constants of the projection and the field of view of the near clipping.
  double centro_schermo_x = 0, centro_schermo_y = 0, scala_schermo_x = 0, scala_schermo_y = 0;
  double tangente_campo_visivo = 0, angolo_campo_visivo = 0;

  // Results of the last projection.
  double proiezione_x1 = 0, proiezione_y1 = 0, proiezione_x2 = 0, proiezione_y2 = 0;
  double proiezione_scala_x = 0, proiezione_scala_y = 0, proiezione_scala_y_ridotta = 0;
  double proiezione_dx = 0, proiezione_dy = 0;
  double proiezione_laterale = 0, proiezione_frontale = 0, angolo = 0;
  double proiezione_x = 0, proiezione_y = 0, distanza_proiezione = 0;

  // Answers of the geometry tests.
  int32_t esito_visibilita = 0, fuori_vista_margine1 = 0, fuori_vista_margine2 = 0;
  int32_t progressiva_chilometrica = 0, progressiva_decrescente = 0;

  // The position being drawn.
  int32_t posizione_disegno = 0;
  double frazione_metro = 0;
  int32_t riga = 0;

  // Depth rows: entries 0..84 distances in decimetres, 85 + r the screen row of depth row r.
  std::array<int16_t, 170> righe_profondita{};

  // Polygon and line buffers whose y values are fixed at start-up.
  std::array<record_punto, 389> punti_righe{};
  std::array<record_punto, 170> punti_banchina{};
  std::array<record_punto, 7 * 170> punti_massicciata{};
  std::array<record_punto, 7 * 88> punti_massicciata_vicina{};
  std::array<record_punto, 14 * 170> punti_rotaie{};
  std::array<record_punto, 14 * 18> punti_testa_rotaie_lontani{};
  std::array<record_punto, 4 * 18> punti_testa_rotaie_lontani_bivi{};
  std::array<record_punto, 14 * 65> punti_testa_rotaie{};
  // The zig-zag polylines of the quadrilateral fill and their counts.
  std::array<record_punto, limite_punti_linee + 1> punti_linee{};
  std::array<int32_t, 244> conteggi_punti_linee{};
  // The general point buffer.
  std::array<record_punto, 1000> punti{};

  // Point counts of the multi-polygon and multi-line calls.
  std::array<int32_t, 400> conteggi_poligoni{};
  std::array<int32_t, 400> conteggi_linee{};
  std::array<int32_t, 14> conteggi_testa_rotaie{};
  std::array<int32_t, 21> conteggi_testa_stazione{};
  std::array<int32_t, 2> conteggi_garitta{};
  std::array<int32_t, 6> conteggi_portale{};

  // Fog profiles: per panorama column (0..3300) and per screen column (0..599).
  std::array<uint8_t, 3301> ondulazione_nebbia{};
  std::array<uint8_t, 600> profilo_nebbia{};

  std::array<double, 7> valori_testa_stazione{};

  // Mountain and tunnel-mouth outlines: table 0 is the working copy, 1 to 4 the templates; the
  // graded outlines by the two size classes.
  std::array<std::array<record_montagna, 23>, 5> tabelle_montagne{};
  std::array<std::array<std::array<record_montagna, 23>, 5>, 5> tabelle_montagne_graduate{};

  // Settings of the view.
  int32_t distanza_visibilita = 0;  // m ahead to which poles and objects are drawn
  int32_t galleria_interna = 0;

  // Light factors of the lighting model.
  double luce_giorno = 0, luce_giorno_precedente = 0, luce_fari_precedente = 0;

  // The colour table, the fog colour and the scenario colour-file state.
  std::array<elemento_tavolozza, numero_elementi_tavolozza> tavolozza{};
  record_colore colore_nebbia;
  int32_t file_colori_gestito = 0;
  int32_t colore_informazioni = 0;  // text colour of the information panels

  // Edges of the ground zones and of the side strips per depth row (left at r, right at 169 - r),
  // written by the track bed of the frame.
  std::array<int32_t, 170> bordi_terreno{};
  std::array<int32_t, 170> bordi_fascia_laterale{};

  // Track count: the last marker met (counts beyond and before its change point, the change point
  // and the transition class) and the counts at the position last asked of binari12_calcola. The
  // start values are those the settling of a run gives.
  std::array<int32_t, 2> numero_binari_cambio{2, 2};
  int32_t posizione_cambio_binari = 0;
  int32_t lunghezza_cambio_binari = 1;
  int32_t numero_binari_disegno = 2;
  int32_t binari_paloni_disegno = 2;
  int32_t numero_binari_linea_aerea = 2;

  // Single sleepers close to the train: four corners each, and the metre of the pass being drawn
  // (U + 9 of the last call after it).
  std::array<record_punto, 601> punti_traversine_vicine{};
  int32_t metro_vicino = 0;
  // Work values of one row of the near sleepers (mm; the fold factor of the second track).
  double scostamento_binario1 = 0, scostamento_binario2 = 0, offset_binario_a = 0;
  double fattore_secondo_binario = 0;

  // Junctions near the train and the bend term of each.
  std::array<record_bivio, 5> bivi{};
  std::array<double, 5> curvatura_bivi{};
  // 1 while a junction's own pole is drawn (the no-pole tests then let its parts through).
  int32_t palone_bivio_in_corso = 0;
  // Rows of the junction's far sleeper bands stored in `punti` for its near sleepers.
  int32_t conteggio_traversine_bivio = 0;
  // Stagger (m) of the last wide junction pole, kept for the next one: 0 before the first.
  double poligolazione_palone_largo = 0;

  // The overhead line: the pole position being drawn, its type, distances and stagger, the wire
  // points of the span (0, 1 driven track at the farther and the nearer pole, 2, 3 second track,
  // from 4 on the station tracks), the mast sections of the mast being drawn and the last masts.
  int32_t tipo_palo_disegno = 0;
  int32_t distanza_palo = 0;
  double distanza_oggetto = 0;
  int32_t paloni_binari_stazione = 0, paloni_binari_stazione_interni = 0;
  int32_t palo_da_inizio_stazione = 0, palo_a_fine_stazione = 0;
  double poligolazione1 = 0, poligolazione2 = 0;
  int32_t classe_curva_palo = 0;  // curve class of the last pole drawn
  int32_t posizione_visibile = 0, posizione_quasi_visibile = 0;
  record_palo_disegnato ultimo_palo;
  std::array<record_punto, 20> punti_palo{};  // 16 to 19: a station's zone-end anchors
  int32_t palo_x1 = 0, palo_x2 = 0, palo_x3 = 0;
  int32_t palo_larghezza1 = 0, palo_larghezza2 = 0, palo_larghezza3 = 0;
  int32_t curva_linea_aerea = 0;
  double filo_lontano_x = 0, filo_lontano_y = 0, filo_vicino_x = 0, filo_vicino_y = 0;
  double filo_x = 0, filo_y = 0;
  // Lateral placement of neutral-section boards and insulators inside stations (mm, mm, px); 0 on
  // the plain line. scostamento_binario1 above serves them too.
  double spostamento_laterale_oggetti = 0, scostamento_binario3 = 0;
  int32_t spostamento_cartelli_px = 0;

  // Passenger buildings: 1 while the walk position lies inside the wide view margin and the
  // station has buildings (set by the station walks).
  int32_t fabbricato_visibile = 0;

  void reset();
};

extern stato_scenario_vista vista;
