// The state the three vehicle families share: each driving loop writes it for the vehicle of the
// run, and the shell, the rules of the line, the scenery and the documents read it. Also the table
// of the vehicles' entry points. One instance, `stato_mezzo`.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// What reaches a vehicle from the main window.
enum class evento_input { tasto_premuto, tasto_rilasciato, mouse_premuto, mouse_rilasciato };

// The entry points of one vehicle family.
struct voci_mezzo {
  void (*ciclo_guida)();
  void (*ridisegna_cabina_completa)();
  void (*suoni_aggiorna)();
  // A key (codice: key code, maiuscole: shift state) or a mouse button (codice: button bits, with
  // the position x, y) on the main window.
  void (*gestisci_input)(evento_input evento, int16_t codice, int16_t maiuscole, float x, float y);
};

struct StatoMezzo {
  // The vehicle families by vehicle type: "444R", "646", "TAF" (which also drives "642").
  std::array<voci_mezzo, 3> voci{};

  // --- cab and diagnostics
  int32_t cabina_completa = -1;                  // -1 full cab, 0 reduced desk-view cab
  int32_t blocco_trazione_frenatura_attivo = 0;  // -1: the brake and traction interlock is on
  double velocita_consentita_rs_disegnata = 0;   // -1.0 forces the ceiling needle's redraw

  // --- cab-signal equipment: the key (0 off, 1 on, 2 passing-at-danger position) and the number
  // of codes of the repeater (9 on the E.444R, 0 on the others)
  int32_t chiave_rs = 0;
  int32_t numero_codici_rs = 9;

  // --- sand (m of sanding left, and what was loaded at the start of the run)
  double sabbia_residua = 0, sabbia_caricata = 0;

  // --- headlights: 0 off
  double luce_fari = 0;

  // --- brake pipe overcharge and main reservoir pipe pressure (bar)
  double sovraccarico_condotta = 0;
  double pressione_condotta_principale = 0;

  // --- points, rail joints and squeal zones met by the sounds (0: free entry)
  int32_t tipo_rotaie = 0;
  int32_t tipo_rotaie_zona_inizio = 0;
  int32_t tipo_rotaie_successivo_tipo = 0, tipo_rotaie_successivo_inizio = 0;
  std::array<int32_t, 2> scambi_posizione{}, scambi_tipo{};
  int32_t stridio_numero = 0;
  std::array<int32_t, 2> stridio_zona{};

  void reset();
};

extern StatoMezzo stato_mezzo;
