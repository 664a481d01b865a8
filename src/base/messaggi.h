// Message boxes: the fatal message, the information box and the two boxes that end a run.
#pragma once

#include <string>

// Shows the fatal message (text 12 followed by `messaggio`, titled with text 0), stops and releases
// the sounds, closes the speed-recorder file and ends the program. Never returns.
[[noreturn]] void errore_fatale(const std::string& messaggio);

// An information box over a paused run (the default title), then the run resumes.
void messaggio_informazione(const std::string& messaggio);

// The end-of-run question: the message, a line break and text 10, titled with the line and
// scenario names. Yes loads the scenario again from its start (the routine returns); No ends the
// program through the end steps.
void messaggio_fine_corsa(const std::string& messaggio);

// The end-of-run notice: the message with the same title, then the scenario is loaded again.
void avviso_fine_corsa(const std::string& messaggio);

// The title of the end-of-run boxes: "  Linea  ", the line name, "  Treno " and the scenario name.
std::string titolo_fine_corsa();

// The message of a scenario load that failed with error number n: n, a line break and text 150,
// or text 148 once a scenario has loaded completely before.
std::string messaggio_errore_caricamento(int n, int scenario_caricato);
