#include "vehicles/comune/file_cabina.h"

#include "base/messaggi.h"
#include "base/testi.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace comune {

namespace {

// A whole number: an optional sign and at most `cifre_massime` digits, nothing else.
bool numero_intero(const std::string& voce, size_t cifre_massime, int64_t& valore) {
  size_t i = 0;
  const size_t n = voce.size();
  if (i < n && (voce[i] == '+' || voce[i] == '-')) ++i;
  const size_t cifre = i;
  while (i < n && voce[i] >= '0' && voce[i] <= '9') ++i;
  if (i == cifre || i != n || i - cifre > cifre_massime) return false;
  valore = static_cast<int64_t>(platform::leading_number(voce));
  return true;
}

[[noreturn]] void posizioni_errate(const std::string& percorso) {
  errore_fatale("  20B\r\n" + testo(90) + (percorso.empty() ? "" : "\r\n" + percorso));
}

}  // namespace

void leggi_posizioni(const std::string& dati, std::span<const chiave_posizione> chiavi,
                     const std::string& percorso) {
  platform::ItemReader file(dati);
  while (!file.at_end()) {
    const std::string nome = platform::to_lower(file.next());
    if (file.at_end()) break;
    const std::string vx = file.next();
    if (file.at_end()) break;
    const std::string vy = file.next();
    int64_t x = 0, y = 0;
    // A place that is not a whole number is a fault of the file, reported as a missing one.
    if (!numero_intero(vx, 9, x) || !numero_intero(vy, 9, y)) posizioni_errate(percorso);
    const auto px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
    for (const chiave_posizione& k : chiavi) {
      if (nome.find(k.nome) == std::string::npos) continue;
      if (k.posizione != nullptr) stato_mezzo.*k.posizione = {px, py};
      if (k.imposta != nullptr) k.imposta(px, py, k.indice);
    }
  }
}

void carica_posizioni(const std::string& percorso, std::span<const chiave_posizione> chiavi) {
  std::string dati;
  if (!platform::file_exists(percorso) || !platform::read_file(percorso, dati)) posizioni_errate(percorso);
  leggi_posizioni(dati, chiavi, percorso);
}

int32_t leggi_colori(const std::string& dati, std::span<const chiave_colore> chiavi) {
  platform::ItemReader file(dati);
  while (!file.at_end()) {
    const std::string chiave = file.next();
    int64_t rgb[3];
    for (int k = 0; k < 3; ++k) {
      if (file.at_end()) return 1;
      if (!numero_intero(file.next(), 12, rgb[k])) return 3;
    }
    for (const chiave_colore& c : chiavi) {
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

int32_t carica_colori(const std::string& percorso, std::span<const chiave_colore> chiavi) {
  std::string dati;
  if (!platform::read_file(percorso, dati)) return 2;
  return leggi_colori(dati, chiavi);
}

}  // namespace comune
