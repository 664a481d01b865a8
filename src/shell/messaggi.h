// Messages that end the program or the run.
#pragma once

#include <string>

// Shows the fatal message (text 12 followed by `messaggio`, titled with text 0), stops and releases
// the sounds, closes the speed-recorder file and ends the program. Never returns.
[[noreturn]] void errore_fatale(const std::string& messaggio);
