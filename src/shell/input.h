// The road of every key and mouse event of the main window: the main window's handlers see it
// first, forward it by vehicle type to the active vehicle, then test the key against the shell's
// own commands (1) to (10), Escape and the page keys. Also the hidden developer sequence and the
// closing of the overlay windows.
#pragma once

#include <cstdint>
#include <string>

#include "vehicles/stato_mezzo.h"

// Sends one key or mouse event to the vehicle that `tipo_mezzo` names; with another type it goes
// nowhere.
void inoltra_evento_veicolo(evento_input evento, int16_t tasto, int16_t maiuscole, float x, float y);

// Closes the open overlay windows; 1 when at least one was open, else 0.
int32_t chiudi_finestre();

// The hidden developer toggles (Shift+S, A, D, F, G).
void funzioni_segrete(int16_t tasto, int16_t maiuscole);

// Handlers of the main window Form1.
void Form_KeyDown(int16_t tasto, int16_t maiuscole);
void Form_KeyUp(int16_t tasto, int16_t maiuscole);
void Form_MouseDown(int16_t pulsante, int16_t maiuscole, float x, float y);
void Form_MouseMove(int16_t pulsante, int16_t maiuscole, float x, float y);
void Form_MouseUp(int16_t pulsante, int16_t maiuscole, float x, float y);

// Handlers of the other-controls panel Picture_comandi (forwarded also while paused).
void Picture_comandi_MouseDown(int16_t pulsante, int16_t maiuscole, float x, float y);
void Picture_comandi_MouseMove(int16_t pulsante, int16_t maiuscole, float x, float y);
void Picture_comandi_MouseUp(int16_t pulsante, int16_t maiuscole, float x, float y);

// Connects the handlers above to the main window and the other-controls panel.
void collega_input();
