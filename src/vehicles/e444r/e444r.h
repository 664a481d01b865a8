// The E.444R: its driving loop, its whole-cab drawing, its sound update and its input handlers.
#pragma once

#include <cstdint>
#include <string>

#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzo.h"

namespace e444r {
// The driving loop: set-up, then one frame per pass until fine_ciclo_guida is 1.
void ciclo_guida();
// Draws the whole cab once.
void ridisegna_cabina_completa();
// The fast sound tick, called many times a frame.
void suoni_aggiorna();
// A key or mouse event of the main window.
void gestisci_input(evento_input evento, int16_t codice, int16_t maiuscole, float x, float y);
// Reads the cab layout file (the full cab's or the desk view's).
void carica_posizioni_cabina(const std::string& percorso);
// Loads the cab pictures of the layout in use.
void carica_immagini_cabina();
}  // namespace e444r
