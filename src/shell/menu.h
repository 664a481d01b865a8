// The menu bar by state, the pause when a menu opens, and the options kept as check marks: the
// animation level, the brake-handle return, the redraw-signal option, the view scroll buttons, the
// stop and departure panel and the second window with its copy of the view.
#pragma once

#include <cstdint>

// Enables the menus for the current state (documents, pause or resume, competition mode).
void menu_attiva();
// Disables the menus and closes the text and document windows.
void menu_disattiva();
// Removes the tick from the ten animation items.
void disattiva_fsa();

// The frame rate of animation level 1 to 10 (fas1 to fas10).
int32_t fotogrammi_livello(int livello);

// Click handlers of the option items and buttons.
void fas_Click(int livello);  // fas1 .. fas10
void freno_marcia_no_Click();
void freno_marcia_piccolo_Click();
void freno_marcia_grande_Click();
void freno_marcia_tempo_Click();
void disegna_segnale__Click();
void visualizza_scroll_finestra_Click();
void visualizza_info_fermata_partenza_Click();
void seconda_finestra_Click();
// The view scroll buttons (0 down, 1 up) and the scenario message's close button (2).
void Command17_Click(int indice);

// Copies the shown part of the view, stretched, into the second window Form5 while its item is
// ticked (the driving loops call it after drawing the view).
void copia_vista_seconda_finestra();

// Connects the handlers above to the menu items and buttons of Form1.
void collega_menu();
