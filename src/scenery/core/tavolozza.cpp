/*
 * Reads colour files, made of a name and five whole numbers per record, into vista.tavolozza.
 * Names are looked up in a map built from the element list. The base file and the scenario files
 * go through the same reader and write in place, so a later file replaces just the elements it
 * names. A scenario file is loaded when the train reaches its line object, once per passage, and
 * the lit colours are then recomputed.
 */
#include "scenery/core/tavolozza.h"

#include <cmath>
#include <cstddef>
#include <string_view>
#include <unordered_map>

#include "line/riquadri_corsa.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "base/stato_corsa.h"
#include "line/segnali_comuni.h"
#include "line/linea.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/stato_scenario_vista.h"
#include "base/messaggi.h"

namespace {

struct voce_nome {
  const char* nome;
  bool galleria;
};

// The order of the list fixes each element's index in the palette. A list shorter than the array
// would leave null names, which the map below cannot take.
constexpr voce_nome kNomi[numero_elementi_tavolozza] = {
#define X(id, nome, galleria) {nome, galleria != 0},
#include "scenery/core/elementi_tavolozza.inc"
#undef X
};

// Where a name of a colour file puts its five values.
struct destinazione {
  int indice;
  bool galleria;
};

const std::unordered_map<std::string, destinazione>& nomi_riconosciuti() {
  static const std::unordered_map<std::string, destinazione> mappa = [] {
    std::unordered_map<std::string, destinazione> m;
    for (int i = 0; i < numero_elementi_tavolozza; ++i) {
      // emplace keeps the first entry, so if two elements shared a name, a file could reach only
      // the lower index.
      m.emplace(kNomi[i].nome, destinazione{i, false});
      if (kNomi[i].galleria)
        m.emplace(std::string(kNomi[i].nome) + " galleria", destinazione{i, true});
    }
    return m;
  }();
  return mappa;
}

// A whole number in the 32-bit range: an optional sign, digits and an optional fraction, which is
// rounded (halves to even).
bool numero_intero(const std::string& voce, int32_t& valore) {
  size_t i = 0;
  const size_t n = voce.size();
  if (i < n && (voce[i] == '+' || voce[i] == '-')) ++i;
  size_t cifre = 0;
  while (i < n && voce[i] >= '0' && voce[i] <= '9') ++i, ++cifre;
  if (i < n && voce[i] == '.') {
    ++i;
    while (i < n && voce[i] >= '0' && voce[i] <= '9') ++i, ++cifre;
  }
  // Refuses an empty item, a lone sign and anything after the number: "12." and ".5" pass, "12a"
  // does not.
  if (cifre == 0 || i != n) return false;
  double x = platform::leading_number(voce);
  // The negated test also refuses NaN and keeps the conversion to 64 bits in range. 2147483647.6
  // passes here but rounds to 2147483648, which the next test refuses.
  if (!(std::abs(x) < 2147483648.5)) return false;
  int64_t r = platform::round_half_even(x);
  if (r < -2147483648LL || r > 2147483647LL) return false;
  valore = static_cast<int32_t>(r);
  return true;
}

const char kAvvisoFileColori[] =
    "Lo scenario prevede un file che definisce i colori che non \xE8 stato trovato. "
    "Il programma prosegue senza il file.";

}  // namespace

const char* nome_elemento(int indice) {
  if (indice < 0 || indice >= numero_elementi_tavolozza) return "";
  return kNomi[indice].nome;
}

bool elemento_con_galleria(int indice) {
  return indice >= 0 && indice < numero_elementi_tavolozza && kNomi[indice].galleria;
}

// Returns 0 when done, 1 if the file ends inside a record, 2 if it cannot be read and 3 for a
// value that is not a number. Records read before a failure stay applied.
int32_t carica_file_colori(const std::string& percorso) {
  std::string byte;
  if (!platform::read_file(percorso, byte)) return 2;
  platform::ItemReader file(byte);
  const auto& nomi = nomi_riconosciuti();
  while (!file.at_end()) {
    std::string nome = file.next();
    int32_t valori[5];
    for (int k = 0; k < 5; ++k) {
      if (file.at_end()) return 1;
      if (!numero_intero(file.next(), valori[k])) return 3;
    }
    auto trovato = nomi.find(nome);
    // The five values are already consumed, so an unknown name is skipped without losing the
    // record alignment.
    if (trovato == nomi.end()) continue;
    elemento_tavolozza& e = vista.tavolozza[static_cast<size_t>(trovato->second.indice)];
    valori_colore& d = trovato->second.galleria ? e.galleria : e;
    d.r = static_cast<uint8_t>(valori[0]);
    d.g = static_cast<uint8_t>(valori[1]);
    d.b = static_cast<uint8_t>(valori[2]);
    d.luce_minima = static_cast<uint8_t>(valori[3]);
    d.sensibilita = static_cast<uint8_t>(valori[4]);
  }
  return 0;
}

void carica_colori_base() {
  const std::string percorso = stato_corsa.cartella_programma + "\\bmp\\colori.txt";
  if (carica_file_colori(percorso) != 0) errore_fatale_file("  1526", percorso);
}

// With numero 7 and spazi 1 the name ends in "_colori 7.txt"; spazi must not be negative.
std::string nome_file_colori_scenario(int numero, int spazi) {
  return stato_corsa.cartella_programma + "\\scenari\\" + stato_corsa.nome_percorso + "_" +
         stato_corsa.nome_treno + "_colori" + std::string(static_cast<size_t>(spazi), ' ') +
         std::to_string(numero) + ".txt";
}

void mt_file_colori() {
  stato_scenario_vista& v = vista;
  const double sezione = stato_corsa.posizione_treno / 50;
  int32_t slot = 0;
  if (!trova_oggetto_sezione(sezione, 92, slot)) {
    v.file_colori_gestito = 0;
    return;
  }
  // The flag is set before the search, so a missing file is reported once and not at every call.
  // It clears only at a position without the object.
  if (v.file_colori_gestito == 1) return;
  v.file_colori_gestito = 1;
  // Sections are 50 m long: metre 1234 gives 24.68, so section 25.
  const int numero = oggetto_linea(platform::round_half_even(sezione), slot).p1;
  for (int spazi = 0; spazi <= 2; ++spazi) {
    std::string percorso = nome_file_colori_scenario(numero, spazi);
    if (!platform::file_exists(percorso)) continue;
    if (carica_file_colori(percorso) != 0) errore_fatale_file("  1526", percorso);
    luminosita_colori();
    return;
  }
  messaggio_informazione(kAvvisoFileColori);
}
