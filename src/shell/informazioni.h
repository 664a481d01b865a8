// The information panels over the view and the end-of-run report.
#pragma once

// Writes the information panels.
void scrivi_informazioni();
