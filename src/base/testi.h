// The table of user-interface texts: 601 records of two texts each, text number n is the even text
// of record n / 2 when n is even and the odd one otherwise (0 to 1201). Text 0 is the title.
//
// The file "testi.dat" in "\help\" holds the 601 records one after the other, each as its even and
// then its odd text, each text a 16-bit little-endian length and that many Windows-1252 bytes; no
// header, no count, no padding. A file that ends before the last byte of text 1201 is incomplete.
#pragma once

#include <array>
#include <cstddef>
#include <string>

struct record_testo {
  std::string testo_pari;
  std::string testo_dispari;
};

constexpr int numero_record_testi = 601;
constexpr int numero_testi = 2 * numero_record_testi;  // 1202

extern std::array<record_testo, numero_record_testi> testi;

// Text number n; an empty text for a number outside the table.
const std::string& testo(int n);

// Sets text number n (numbers outside the table are ignored).
void imposta_testo(int n, const std::string& valore);

// Empties the whole table.
void svuota_testi();

// The value of text n by its leading number (0 when it does not begin with a number).
double valore_testo(int n);

// The path of the table: the program folder followed by "\help\testi.dat".
std::string percorso_testi();

// Empties the table and reads it from the bytes of a "testi.dat" file; bytes behind record 600 are
// ignored. False when the bytes end before the last text: the texts read until then are kept and
// the rest stay empty.
bool leggi_testi(const std::string& dati);

// Empties the table and reads it from a file; returns the file's length. 0, with the table left
// empty, when the file cannot be read whole (missing, no regular file, too large) or ends before
// its last text; start-up refuses the table then as a missing one.
size_t carica_testi(const std::string& percorso);

// The whole table in the file's layout.
std::string testi_in_byte();

// Writes the whole table to a file, replacing the old one only once the new one is complete;
// false when it could not be written (the old file is then left as it was).
bool salva_testi(const std::string& percorso);
