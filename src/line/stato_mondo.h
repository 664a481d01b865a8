// The state of the world tick and of the line supply: the round-robin counter, the station
// look-ahead, the distance run in competition and the catenary voltage with its drift, dips,
// ripple and random interruptions. One instance, `stato_mondo`.
#pragma once

#include <cstdint>

struct StatoMondo {
  // --- world tick
  int32_t fase_mt_treno = 0;         // 0..3, cycles for the whole program
  int32_t anticipo_stazione = 1250;  // m, how far ahead a station becomes current
  double distanza_percorsa = 0;      // m, run while the competition mode is on

  // --- line supply (volts unless stated)
  double tensione_alimentazione_tratta = 0;  // the supply before ripple
  double tensione_pantografo = 0;            // the supply with ripple, before the vehicle's drop
  int32_t tipo_deriva_tensione = 0, classe_tensione = 0;
  int32_t tipo_deriva_precedente = 0, classe_tensione_precedente = 0;
  double tensione_obiettivo = 0;
  double velocita_deriva_tensione = 0;  // V per metre run
  double tempo_fase_tensione = 0;       // s left in the dip or the normal phase
  int32_t tensione_prima_del_calo = 0;  // 0: no dip under way
  int32_t ondulazione_attiva = 0;
  double ondulazione = 0, ondulazione_obiettivo = 0;
  double velocita_ondulazione = 0;         // V/s
  double attesa_interruzione_casuale = 0;  // s until the next random interruption (supply mode 3)

  void reset() { *this = StatoMondo{}; }
};

extern StatoMondo stato_mondo;
