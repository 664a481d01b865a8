// The E.646: its driving loop, its whole-cab drawing, its sound update and its input handlers.
#pragma once

#include <cstdint>

#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"

namespace e646 {
// The driving loop: set-up, then one frame per pass until fine_ciclo_guida is 1.
void ciclo_guida();
// Draws the whole cab once.
void ridisegna_cabina_completa();
// The fast sound tick, called many times a frame.
void suoni_aggiorna();
// A key or mouse event of the main window.
void gestisci_input(evento_input evento, int16_t codice, int16_t maiuscole, float x, float y);
// Restores the vehicle's looping sounds after a pause.
void suoni_ripristina_mezzo();
// The checks of the stabling and cab-change exercises, once a frame while one is in force.
void controllo_stazionamento();
void controllo_cambio_banco();
// Its record: its types, folder, files and the entry points above.
voci_mezzo voci();
}  // namespace e646
