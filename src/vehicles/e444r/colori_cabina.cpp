// The cab colours of the E.444R: "\444r\colori_444r.txt", records of a key and three components,
// each key filling its slot of colori_cabina. Keys are compared exactly; unknown keys are skipped.
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "base/stato_corsa.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

// The keys of the file (Windows-1252, as the file is written) and their slots.
struct chiave_colore {
  const char* chiave;
  int slot;
};
const chiave_colore kChiavi[] = {
    {"tachimetro lancetta", 0},
    {"indicatore tetto velocit\xE0 rs", 1},
    {"doppio manometro lancetta barilotto", 2},
    {"doppio manometro lancetta condotta", 3},
    {"manometro lancetta cilindri freno 1", 4},
    {"manometro lancetta cilindri freno 2", 5},
    {"manometro lancetta serbatoi principali", 6},
    {"voltmetro linea lancetta", 7},
    {"amperometro linea lancetta", 8},
    {"voltmetro batterie lancetta", 10},
    {"amperometro batterie lancetta", 11},
    {"orologio cifre", 20},
    {"orologio lancetta ore", 21},
    {"orologio lancetta minuti", 22},
    {"orologio lancetta secondi", 23},
    {"freno moderabile manopola interno", 27},
    {"freno moderabile manopola bordo", 28},
    {"freno moderabile leva interno", 29},
    {"freno moderabile leva bordo", 30},
    {"freno continuo manopola interno", 31},
    {"freno continuo manopola bordo", 32},
    {"freno continuo leva interno", 33},
    {"freno continuo leva bordo", 34},
    {"voltmetro linea digitale", 35},
    {"amperometro linea digitale", 36},
    {"voltmetro lancetta gs1", 39},
    {"voltmetro lancetta gs2", 40},
};

// A component: a whole number (an optional sign and digits, blanks around it allowed).
bool componente(const std::string& voce, int64_t& valore) {
  size_t i = 0;
  const size_t n = voce.size();
  if (i < n && (voce[i] == '+' || voce[i] == '-')) ++i;
  const size_t cifre = i;
  while (i < n && voce[i] >= '0' && voce[i] <= '9') ++i;
  if (i == cifre || i != n || i - cifre > 12) return false;
  valore = static_cast<int64_t>(platform::leading_number(voce));
  return true;
}

}  // namespace

int32_t leggi_colori_cabina(const std::string& dati) {
  platform::ItemReader file(dati);
  while (!file.at_end()) {
    const std::string chiave = file.next();
    int64_t rgb[3];
    for (int k = 0; k < 3; ++k) {
      if (file.at_end()) return 1;
      if (!componente(file.next(), rgb[k])) return 3;
    }
    for (const chiave_colore& c : kChiavi) {
      if (chiave != c.chiave) continue;
      record_colore_cabina& colore = stato_mezzo.colori_cabina[static_cast<size_t>(c.slot)];
      colore.r = static_cast<uint8_t>(rgb[0] & 0xFF);
      colore.g = static_cast<uint8_t>(rgb[1] & 0xFF);
      colore.b = static_cast<uint8_t>(rgb[2] & 0xFF);
      colore.colore = colore.r + 256 * colore.g + 65536 * colore.b;
      break;
    }
  }
  return 0;
}

int32_t carica_colori_cabina() {
  std::string dati;
  if (!platform::read_file(stato_corsa.cartella_programma + "\\444r\\colori_444r.txt", dati))
    return 2;
  return leggi_colori_cabina(dati);
}

}  // namespace e444r
