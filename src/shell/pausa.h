// Pause and resume of the run, the reset at the top of every frame, the two text bands over the
// view, the question that confirms a moved main window and the delay timers a pause does not hold.
#pragma once

#include <string>

// Pauses the run; a key held in the main window counts as let go as the pause begins. Mode 1: the
// bottom band shows text 134 (size 12) and the centre band text 92 (size 50); mode 2: only the
// centre band; any other mode: only the bottom band.
void pausa_simulazione(int modo);

// Resumes the run (nothing happens while the consist configuration frame is open).
void continua_simulazione();

// The per-frame reset that opens every frame of a driving loop.
void azzera_stato_corsa();

// One line of text, bold "arial" of the given size, centred in a band of the view: the centre
// band covers rows 130 to 230 of the shown view, the bottom band rows 180 to 280, both raised by
// the rows the family of the run asks for (voci_mezzo::rialzo_righe_pausa).
void scrivi_finestra_centro(const std::string& testo_riga, int dimensione);
void scrivi_finestra_basso(const std::string& testo_riga, int dimensione);

// The main window placed by the window system once shown: where it stands is the confirmed
// position (the main window's placed handler).
void finestra_collocata();

// When the main window has moved from its confirmed position, asks (text 14) whether to keep the
// new position; No moves it back. Nothing while the window system is placing the window.
void finestra_conferma_spostamento();

// Timer events of the hidden form.
void Timer_pantografo1s_Timer();
void Timer_pantografo1g_Timer();
void Timer_pantografo2s_Timer();
void Timer_pantografo2g_Timer();
void Timer_rs_scarica_iniziale_Timer();
// Stops the line-supply message delay, unless the run is paused.
void Timer1_Timer();
