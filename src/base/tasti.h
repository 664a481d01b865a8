// Key bindings: the matching rule, the binding table `tasti` of the vehicle of the run and the
// reader of the vehicles' key files.
//
// A key file ("\444r\tasti_444r.txt", "\646\tasti_646.txt", "\TAF\tasti_TAF.txt") is a list of
// comma-separated items, quoted or bare, separated by commas or line ends. An item is read as a
// label; for each command number n in ascending order whose tag "(n)" the label holds (letter case
// ignored), two more items follow: the shift state and the key code. The first line with a tag
// gives the command its first binding, every later one replaces its second. A label without a tag
// is skipped, one item at a time.
#pragma once

#include <cstdint>
#include <string>

#include "base/stato_corsa.h"

// True when `tasto` is the first key and `maiuscole` its shift state, or the second key and its
// shift state; the shift value 12345 (key releases) matches any stored shift state. Key 0 (no
// binding) matches nothing.
bool test_tasto_comando(const record_tasto& binding, int16_t tasto, int16_t maiuscole);

// Stores a pair as the first binding when there is none yet, otherwise as the second, replacing an
// earlier second binding.
void aggiungi_tasto_comando(record_tasto& binding, int16_t maiuscole, int16_t tasto);
void azzera_tasti_comando(record_tasto& binding);
// Clears the bindings of every command of `tasti`.
void azzera_tutti_tasti();

// Whether a command number is one the key files bind: 1 to 54, 60 to 67, 70 to 80.
bool comando_tasti_valido(int n);

// Fills `tasti` from the bytes of a key file (after clearing it). False when the file is damaged:
// a quote that is never closed, a tagged label not followed by its two numbers, or a shift state
// (0 to 7) or key code (0 to 255) that is not a whole number in range. `tasti` then holds what was
// read before the fault. Key codes 0 (they bind nothing) and commands given more than twice (the
// last one given is the second binding) are kept as read, each noted once, and so is a file that
// binds no command at all: in the log, with the file `percorso` when given.
bool leggi_tasti(const std::string& dati, const std::string& percorso = std::string());
