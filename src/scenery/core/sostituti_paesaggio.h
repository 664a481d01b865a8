// Drawers of the lineside objects, the landscape and the junctions that the pole pass calls, by
// their own names. Until those drawers exist the calls land on the stand-ins of
// sostituti_paesaggio.cpp, which draw nothing; with `registra_chiamate` set they log each call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct registro_sostituti {
  bool registra_chiamate = false;
  std::vector<std::string> chiamate;  // "name arg arg ..." per call, in order
  bool in_campata_bivio = false;      // the answer of bivio_no_paloneb until junctions exist
  void reset() { *this = registro_sostituti{}; }
};
extern registro_sostituti sostituti;

// lineside objects
void disegna_oggetto(int32_t& sezione);
void disegna_tavola(int32_t& sezione);
void disegna_cippo(int32_t& posizione, int32_t& lato);
void disegna_cartello_tratto_neutro(int32_t n, int32_t cx, int32_t cy, int32_t p);
// landscape
void disegna_pioggia();
void galleria_prospettiva();
void disegna_montagna(int32_t& posizione);
// junctions and overpasses
bool bivio_no_paloneb(int32_t y);
void disegna_bivio_paloni();
void cavalcavia_ridisegna_rotaie_sopra();
