// The help menu's text window: the short instructions, the manual, the keyboard commands of the
// vehicle in use and the notes of the scenario, shown in place of the view with a print and a close
// button; the about box; printing what the window shows and the printer set-up.
#pragma once

#include <string>

void istruzioni_brevi_programma__Click();
void istruzioni_programma__Click();
void comandi_tastiera__Click();
void note_percorso_Click();
void informazioni_programma__Click();
// Close button of the text window.
void Command20_Click();
// Print button of the text window.
void Command9_Click();
// The print item of the file menu: the document print choice while a document is shown, otherwise
// the text window's print button.
void stampa__Click();
void imposta_stampante_Click();

// The key file shown by the keyboard commands for a vehicle type (the desk's own for the E.444R
// while the desk is in use); "" for another type.
std::string percorso_file_tasti_mostrato(const std::string& tipo_mezzo);

// Connects the handlers above to the menu items and buttons of Form1.
void collega_finestre_testi();
