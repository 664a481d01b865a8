// Message boxes: the fatal message and the text of a failed scenario load.
#pragma once

#include <string>

// Shows the fatal message (text 12 followed by `messaggio`, titled with text 0), runs the fatal
// release (the sounds stopped and released, the speed-recorder file closed) and ends the program.
// Never returns.
[[noreturn]] void errore_fatale(const std::string& messaggio);
// The fatal message of a program file that is missing or cannot be used: the error code `codice`,
// text 90 and the file as the machine names it (no file line for an empty name); then, when the
// fault may lie with a second file too (a picture larger than the panel it belongs to), that file
// on a line of its own.
[[noreturn]] void errore_fatale_file(const std::string& codice, const std::string& percorso,
                                     const std::string& secondo = "");

// The fatal release lives above this layer: the shell connects it once, as the program loads.
void collega_rilascio_fatale(void (*rilascio)());

// The message of a scenario load that failed with error number n: n, a line break and text 150,
// or text 148 once a scenario has loaded completely before.
std::string messaggio_errore_caricamento(int n, int scenario_caricato);

// A value of a file that a load limited or passed over (the note names the file): written to the
// log and kept for the box that mostra_note_caricamento shows when the load is over.
void nota_caricamento(const std::string& nota);
// Forgets the notes kept: a new load begins.
void azzera_note_caricamento();
// Shows the notes kept since the load began in one information box, once, and forgets them;
// without notes no box.
void mostra_note_caricamento();
