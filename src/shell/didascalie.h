// Captions of the main window's controls from the text table.
#pragma once

// Sets the caption of every menu item, button, label, frame, check and option button of the main
// window from its text, and enables the printer set-up item only when a printer is installed.
void testi_messaggi();
