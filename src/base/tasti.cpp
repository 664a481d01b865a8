#include "base/tasti.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/text.h"
#include "base/messaggi.h"
#include "base/testi.h"
#include "base/stato_corsa.h"

namespace {

// The items of a key file in order; false when a quoted item is never closed.
bool elementi_file(const std::string& dati, std::vector<std::string>& elementi) {
  for (const std::string& riga : platform::split_lines(dati)) {
    if (platform::trim(riga).empty()) continue;
    size_t i = 0;
    while (true) {
      while (i < riga.size() && (riga[i] == ' ' || riga[i] == '\t')) ++i;
      std::string elemento;
      if (i < riga.size() && riga[i] == '"') {
        size_t chiusa = riga.find('"', i + 1);
        if (chiusa == std::string::npos) return false;
        elemento = riga.substr(i + 1, chiusa - i - 1);
        i = chiusa + 1;
        // Whatever follows the closing quote up to the comma is dropped.
        while (i < riga.size() && riga[i] != ',') ++i;
      } else {
        size_t virgola = riga.find(',', i);
        if (virgola == std::string::npos) virgola = riga.size();
        elemento = platform::trim(std::string_view(riga).substr(i, virgola - i));
        i = virgola;
      }
      elementi.push_back(std::move(elemento));
      if (i >= riga.size()) break;
      ++i;  // the comma
    }
  }
  return true;
}

// A whole number from 0 to `massimo`, written with digits only.
bool numero_in_campo(const std::string& testo, int massimo, int16_t& valore) {
  if (testo.empty() || testo.size() > 5) return false;
  int v = 0;
  for (char c : testo) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > massimo) return false;
  valore = static_cast<int16_t>(v);
  return true;
}

// Whether the label holds the tag "(n)" (the tag has no letters, so letter case cannot matter).
bool contiene_tag(const std::string& etichetta, int n) {
  std::string tag = "(";
  tag += std::to_string(n);
  tag += ')';
  return etichetta.find(tag) != std::string::npos;
}

}  // namespace

bool test_tasto_comando(const record_tasto& b, int16_t tasto, int16_t maiuscole) {
  // Key 0 is "no binding": it never matches (the desk stands for a key with the first binding of a
  // command, which is 0 while that command is unbound).
  if (tasto == 0) return false;
  if (tasto == b.tasto1 && (maiuscole == b.maiuscole1 || maiuscole == 12345)) return true;
  if (tasto == b.tasto2 && (maiuscole == b.maiuscole2 || maiuscole == 12345)) return true;
  return false;
}

void aggiungi_tasto_comando(record_tasto& b, int16_t maiuscole, int16_t tasto) {
  if (b.tasto1 == 0) {
    b.tasto1 = tasto;
    b.maiuscole1 = maiuscole;
  } else {
    b.tasto2 = tasto;
    b.maiuscole2 = maiuscole;
  }
}

void azzera_tasti_comando(record_tasto& b) { b = record_tasto{}; }

void azzera_tutti_tasti() {
  for (record_tasto& b : stato_corsa.tasti) azzera_tasti_comando(b);
}

bool comando_tasti_valido(int n) {
  return (n >= 1 && n <= 54) || (n >= 60 && n <= 67) || (n >= 70 && n <= ultimo_comando_tasti);
}

bool leggi_tasti(const std::string& dati, const std::string& percorso) {
  azzera_tutti_tasti();
  std::vector<std::string> elementi;
  if (!elementi_file(dati, elementi)) return false;
  int codici_zero = 0;
  std::vector<int> volte(static_cast<size_t>(ultimo_comando_tasti) + 1, 0);
  size_t i = 0;
  while (i < elementi.size()) {
    const std::string etichetta = elementi[i++];
    for (int n = 1; n <= ultimo_comando_tasti; ++n) {
      if (!comando_tasti_valido(n) || !contiene_tag(etichetta, n)) continue;
      int16_t maiuscole = 0, tasto = 0;
      if (i + 1 >= elementi.size() || !numero_in_campo(elementi[i], 7, maiuscole) ||
          !numero_in_campo(elementi[i + 1], 255, tasto))
        return false;
      i += 2;
      aggiungi_tasto_comando(stato_corsa.tasti[static_cast<size_t>(n)], maiuscole, tasto);
      if (tasto == 0) ++codici_zero;
      ++volte[static_cast<size_t>(n)];
    }
  }
  // What binds nothing or is overwritten is kept as read, and said once per file.
  const std::string file = percorso.empty() ? std::string("(testo)") : platform::host_path(percorso);
  if (codici_zero > 0)
    nota_caricamento("Mappa dei tasti con " + std::to_string(codici_zero) +
                       " tasti di codice 0, che non legano nulla: " + file);
  bool legato = false;
  for (const record_tasto& b : stato_corsa.tasti) legato = legato || b.tasto1 != 0 || b.tasto2 != 0;
  if (!legato) nota_caricamento("Mappa dei tasti che non lega alcun comando: " + file);
  std::string ripetuti;
  for (int n = 1; n <= ultimo_comando_tasti; ++n)
    if (volte[static_cast<size_t>(n)] > 2)
      ripetuti += " (" + std::to_string(n) + ") " + std::to_string(volte[static_cast<size_t>(n)]) + " volte;";
  if (!ripetuti.empty())
    nota_caricamento("Mappa dei tasti con comandi dati piu' di due volte, vale l'ultima:" + ripetuti + " " +
                       file);
  return true;
}
