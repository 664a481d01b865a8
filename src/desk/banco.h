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
// Reads a vehicle's desk card (full path) into the desk map, every channel's sample count then
// held to 1..20, and its calibration file (full path, kept as file_taratura_banco) as far as it
// goes. A missing file ends the program with "B6: non trovato il file " and its path; values out
// of range in the card are left unassigned and named in a box.
void banco_leggi_scheda_e_taratura(const std::string& scheda, const std::string& taratura);
