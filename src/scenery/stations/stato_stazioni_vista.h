// The state of the stations in the view. One instance, `stato_stazioni_vista`.
#pragma once

#include <array>
#include <cstdint>

#include "scenery/core/stato_scenario_vista.h"

struct StatoStazioniVista {
  // 1 while a single-track station bed draws its near sleepers
  int32_t traversine_bu_attive = 0;
  // 1 once the walk has passed the far end of a terminus head
  int32_t oltre_fine_stazione_testa = 0;

  // The station row model: what one row of a station's track bed leaves for the next rows, the
  // near sleepers and the drawing of the frame.
  // The plan points (m) of the line at the row's metre and the next.
  double linea_x0 = 0, linea_y0 = 0, linea_x1 = 0, linea_y1 = 0;
  // Distances (m) of the row from the ends of the zone.
  double distanza_inizio_stazione = 0, distanza_fine_stazione = 0;
  // Screen x (px) of lateral offset 0 at the row.
  double ascissa_asse_riga = 0;
  // Throat-crossover offsets b to h of the row (mm); a is the scenery core's offset_binario_a.
  double offset_binario_b = 0, offset_binario_c = 0, offset_binario_d = 0, offset_binario_e = 0;
  double offset_binario_f = 0, offset_binario_g = 0, offset_binario_h = 0;
  // Shifts (mm) of the outer tracks E, F and G of layouts 7 and 760.
  double scostamento_binario_e = 0, scostamento_binario_f = 0, scostamento_binario_g = 0;
  // 70 m when the station's platforms are shortened, else 0.
  int32_t riduzione_marciapiede = 0;
  // Set by the farthest zone row of the frame, cleared by the pass at the start of it.
  int32_t scostamento_binario2_iniziato = 0;
  // The signed curve class of the station measured at the first zone row, and whether it is.
  int32_t curva_stazione = 0;
  int32_t curva_stazione_calcolata = 0;
  // Curve corrections (mm) of the platform edges of layouts 24, 23 and bu.
  double correzione_curva_marciapiede1 = 0, correzione_curva_marciapiede2 = 0;
  // Window position (m) of layout 24's crossover around the reference.
  double distanza_comunicazione = 0;
  // Outer edges (mm) of the two bu1 platforms, 0 = no such platform.
  int32_t limite_marciapiede_destro = 0, limite_marciapiede_sinistro = 0;
  // Platforms: four polygons of 201 points (surface and edge face of platforms 1 and 2), the pairs
  // stored in each, the state of the four platforms (0 not begun, 1 open, 3 closed), and the
  // quadrilaterals of the two extra platforms (tops, faces), kept from frame to frame.
  std::array<record_punto, 4 * 201> punti_marciapiede{};
  std::array<int32_t, 4> n_punti_marciapiede{};
  std::array<int32_t, 4> stato_marciapiede{};
  std::array<record_punto, 9> punti_marciapiede_extra_sommita{};
  std::array<record_punto, 17> punti_marciapiede_extra_facce{};

  // Terminus heads: -1 once this frame's track bed has drawn the platform end, 0 otherwise; the
  // screen anchors (px, px per m) of the buffer stops' foot, 157 m before the zone end, and front,
  // 159 m; the rectangle of the platform end, then of the hall's far wall as the walk sets it at
  // 100 m before the zone end, with 1 while the walk of this frame has set it (the head consumes it).
  int32_t fine_marciapiede_disegnata = 0;
  double tronchino_piede_x = 0, tronchino_piede_y = 0;
  double tronchino_piede_scala_x = 0, tronchino_piede_scala_y = 0;
  double tronchino_fronte_x = 0, tronchino_fronte_y = 0;
  double tronchino_fronte_scala_x = 0, tronchino_fronte_scala_y = 0;
  platform::Rettangolo rettangolo_stazione{};
  int32_t rettangolo_stazione_impostato = 0;

  void reset() { *this = StatoStazioniVista{}; }
};

extern StatoStazioniVista stato_stazioni_vista;
