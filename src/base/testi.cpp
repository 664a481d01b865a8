/*
 * Keeps the interface texts in one global table and moves it to and from its file layout. Reads
 * and writes by number go through cella, which maps a number to its half of a record, while
 * loading and saving walk the records in order through campi. Loading replaces the whole table, so
 * references returned by testo see the new contents.
 */
#include "base/testi.h"

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/records.h"
#include "base/stato_corsa.h"

std::array<record_testo, numero_record_testi> testi;

namespace {
const std::string g_vuoto;

std::string* cella(int n) {
  if (n < 0 || n >= numero_testi) return nullptr;
  // Text 7 is the odd text of record 3, as 7 / 2 drops the remainder.
  record_testo& r = testi[static_cast<size_t>(n / 2)];
  return n % 2 == 0 ? &r.testo_pari : &r.testo_dispari;
}

// The record's fields in file order, for reading and for writing.
template <class R, class V>
void campi(R& r, V& v) {
  // One field order serves both reader and writer, so the two layouts cannot drift apart.
  v(r.testo_pari);
  v(r.testo_dispari);
}
}  // namespace

const std::string& testo(int n) {
  const std::string* t = cella(n);
  return t != nullptr ? *t : g_vuoto;
}

void imposta_testo(int n, const std::string& valore) {
  if (std::string* t = cella(n)) *t = valore;
}

void svuota_testi() {
  for (auto& r : testi) {
    r.testo_pari.clear();
    r.testo_dispari.clear();
  }
}

double valore_testo(int n) {
  return platform::leading_number(testo(n));
}

std::string percorso_testi() {
  return stato_corsa.cartella_programma + "\\help\\testi.dat";
}

bool leggi_testi(const std::string& dati) {
  svuota_testi();
  platform::RecordReader in(dati);
  for (auto& r : testi) {
    campi(r, in);
    if (in.past_end()) return false;
  }
  return true;
}

size_t carica_testi(const std::string& percorso) {
  std::string dati;
  if (!platform::read_file(percorso, dati) || !leggi_testi(dati)) {
    svuota_testi();
    return 0;
  }
  return dati.size();
}

std::string testi_in_byte() {
  platform::RecordWriter out;
  for (const auto& r : testi) campi(r, out);
  return out.take();
}

bool salva_testi(const std::string& percorso) {
  return platform::write_file_atomic(percorso, testi_in_byte());
}
