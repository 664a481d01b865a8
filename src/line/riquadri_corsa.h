// The boxes over a paused run: the information box and the two boxes that end a run.
#pragma once

#include <string>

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
