// The information panels over the view and the end-of-run report.
#pragma once

// Writes the information panels.
void scrivi_informazioni();
// Writes the stop and departure panel of the current station.
void scrivi_informazioni_fermata_partenza();
// Counts the time once the end of the scenario is armed and ends the run or chains the next one.
void fine_scenario();
// The line speed 1000 m ahead of the train for the information panel (velocita_linea_avanti_kmh).
void limite_velocita_avanti();
// The final message over the paused view and, in competition mode, the result file.
void scrivi_messaggio_finale();
