// The main window's wiring: the control set put on Form1 (and its frames and pictures), the menu
// bar built and the handlers of the shell and the subsystems connected to the controls, the timers
// of the hidden form and the forms.
#pragma once

// Runs once for a control set; after the set's reset() it runs again.
void crea_controlli();
