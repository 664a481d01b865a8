// The end of a scenario: the next scenario of a series or the final message with the arrival
// time and the penalties, and in competition mode the result file "\punteggio.txt".
#pragma once

// Counts the time once the end of the scenario is armed and ends the run or chains the next one.
void fine_scenario();
// The final message over the paused view and, in competition mode, the result file.
void scrivi_messaggio_finale();
