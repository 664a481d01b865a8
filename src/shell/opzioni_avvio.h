// The program's options on the command line, read by the start-up before the toolkit starts and
// any window opens: "--banco" puts the driving desk in use for this run, "--help" prints the
// options. Nothing chosen here is kept with the preferences.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Reads the arguments that follow the program's name. Returns -1 when the program is to start,
// with stato_corsa.banco_da_riga_comando set to -1 by "--banco"; otherwise the exit code: 0 once
// "--help" has printed the options on `uscita`, 2 once the first argument that is no option has
// been named on `errori` with the line that points to "--help".
int leggi_opzioni(const std::vector<std::string>& argomenti, std::ostream& uscita,
                  std::ostream& errori);

// The desk in use for this run, as "--banco" asks: the start-up calls it right after the
// initialisation has cleared banco_in_uso. The desk's menu and its separator show, and the
// switch-noise option takes the mark the preferences keep (which the initialisation cleared).
void metti_banco_in_uso();
