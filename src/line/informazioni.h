// The information panels over the view.
#pragma once

// Writes the information panels.
void scrivi_informazioni();
// Writes the stop and departure panel of the current station.
void scrivi_informazioni_fermata_partenza();
// The line speed 1000 m ahead of the train for the information panel (velocita_linea_avanti_kmh).
void limite_velocita_avanti();
