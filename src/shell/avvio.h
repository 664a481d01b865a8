// The program's entry: the Load handler of the main window with the start-up, the main loop and the
// end of the program; the quit and window-close handlers and the initial-scenario file.
#pragma once

#include <string>

// The Load event of Form1: start-up, main loop, end. Never returns: it ends the program.
[[noreturn]] void Form_Load();

// The start-up steps, in their fixed order, up to the main loop.
void avvio_programma();

// One pass of the main loop: a pending load or snapshot restore, the desk's port, then the driving
// loop of the vehicle type. False when the type is none of the four (the loop is over).
bool passo_ciclo_principale();

// The end of the program after the main loop: the last vehicle type back, the chart offer, then
// chiudi_e_termina.
[[noreturn]] void fine_programma();

// Closes the speed-recorder file, stops and releases the sounds, closes the desk's port when the
// desk is in use, and ends the program.
[[noreturn]] void chiudi_e_termina();

// The line and scenario names of the initial-scenario file "\scenari\percorso_iniziale.inf",
// created with "Prato_Vaiano" and "544" when missing.
std::string percorso_file_percorso_iniziale();
void leggi_percorso_iniziale();
bool scrivi_percorso_iniziale(const std::string& percorso, const std::string& treno);

// Handlers.
void fine_Click();
void Form1_QueryUnload(int& cancel);
void Form5_QueryUnload(int& cancel);
void percorso_corrente_iniziale_Click();
