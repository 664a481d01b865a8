// The shared state of the consist: the values the consist calculation gives the rules of the line
// and the vehicle models. One instance, `stato_convoglio`.
#pragma once

#include <array>
#include <cstdint>

struct StatoConvoglio {
  // Towed vehicles of a locomotive-hauled train; 1 when it runs without any.
  int32_t numero_rotabili = 0;
  int32_t locomotiva_isolata = 0;

  double massa_treno = 0;               // kg
  double massa_frenata = 0;             // kg
  double massa_frenata_locomotiva = 0;  // kg
  int32_t percentuale_massa_frenata = 0;  // %, a multiple of 5
  double rapidita_freno_convoglio = 0;    // 1/s: how fast the train brake force follows its target
  double quota_massa_frenata_ceppi = 0;   // share of the braked mass with block brakes, 0..1
  double lunghezza_treno = 0;             // m

  int32_t opzione_condotta_principale = 0;  // 1: the train has a main reservoir pipe
  int32_t servizio_viaggiatori = 0;         // 1 without passengers, 2 passenger service, 0 undecided
  int32_t modalita_porte = 0;               // door mode 0..5
  // 1 for the multiple units and for a train with a group that is not of passenger carriages.
  int32_t treno_642_selezionato = 0;

  // Volumes and air contents (air = volume x (pressure + 1)).
  double volume_condotta_principale = 0;
  double aria_condotta_principale = 0;
  double volume_condotta = 0;
  double aria_condotta = 0;
  double volume_serbatoio_ausiliario = 0;
  double aria_serbatoio_ausiliario = 0;
  double pressione_serbatoio_ausiliario = 0;  // bar

  // The locomotive's brake rate (%/s), taken from the consist dialog by the consist calculation.
  double rapidita_freno_locomotiva = 0;

  // -1 while the program itself fills or selects the consist dialog's lists, 0 otherwise.
  int32_t configurazione_in_aggiornamento = 0;

  // --- kept by a saved run: the 642 composition string has a "(" part (0/1); four positions (m)
  // along the 642 consist
  int32_t composizione_642_parentesi = 0;
  std::array<double, 4> posizioni_642{};

  // Start values: no consist.
  void reset();
};

extern StatoConvoglio stato_convoglio;
