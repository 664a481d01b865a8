// The table of user-interface texts: 601 records of two texts each, text number n is the even text
// of record n / 2 when n is even and the odd one otherwise (0 to 1201). Text 0 is the title.
#pragma once

#include <string>

constexpr int numero_testi = 1202;

// Text number n; an empty text for a number outside the table.
const std::string& testo(int n);

// Sets text number n (numbers outside the table are ignored).
void imposta_testo(int n, const std::string& valore);

// Empties the whole table.
void svuota_testi();
