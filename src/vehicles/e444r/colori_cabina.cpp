// The cab colours of the E.444R: "\444r\colori_444r.txt", records of a key and three components,
// each key filling its slot of colori_cabina. Keys are compared exactly; unknown keys are skipped.
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "base/stato_corsa.h"
#include "vehicles/comune/file_cabina.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

// The keys of the file (Windows-1252, as the file is written) and their slots; the needles every
// family shares are read over the same records.
const comune::chiave_colore kChiavi[] = {
    {"tachimetro lancetta", 0},
    {"indicatore tetto velocit\xE0 rs", 1},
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

}  // namespace

int32_t leggi_colori_cabina(const std::string& dati) {
  return comune::leggi_colori(dati, kChiavi, comune::colori_lancette_comuni);
}

int32_t carica_colori_cabina() {
  return comune::carica_colori(stato_corsa.cartella_programma + voci().cartella + "colori_444r.txt", kChiavi,
                               comune::colori_lancette_comuni);
}

}  // namespace e444r
