// The driving-desk link: its serial port and its menus.
#pragma once

#include <string>

#include "desk/stato_banco.h"

// Opens the desk's serial port.
void banco_apri_porta_seriale();
// Enables the desk menus.
void banco_attiva_menu();
// While the calibration frame is shown, the raw and filtered values of the potentiometers.
void banco_taratura_comandi_progressivi();
// Closes the desk's serial port when it is open.
void banco_chiudi_porta_seriale();
// Clears the desk map: every function unassigned.
void banco_azzera_scheda();
// Reads the desk card's text into the desk map; each value outside its range is left unassigned
// and its tag returned in `rifiutati`.
void leggi_scheda_banco(const std::string& dati, std::string& rifiutati);
