// Generates the text table "testi.dat" from its readable source (see data/help/README.md):
//   genera_testi <testi.txt> <testi.dat>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"
#include "base/testi.h"

namespace {

// Scans left to right and consumes both characters of a known escape, so an escaped backslash
// followed by n gives a backslash and an n, not a line break. An unknown escape or a lone final
// backslash stays as written.
std::string senza_escape(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[i + 1];
      if (c == 'n') {
        r += "\r\n";
        ++i;
        continue;
      }
      if (c == 't') {
        r += '\t';
        ++i;
        continue;
      }
      if (c == '\\') {
        r += '\\';
        ++i;
        continue;
      }
    }
    r += s[i];
  }
  return r;
}

// Returns false so that a caller can report and fail in one statement; row 0 stands for a source
// that cannot be opened.
bool errore(int riga, const std::string& motivo) {
  std::fprintf(stderr, "testi.txt, riga %d: %s\n", riga, motivo.c_str());
  return false;
}

bool leggi_sorgente(const std::string& sorgente) {
  std::ifstream in(sorgente, std::ios::binary);
  if (!in) return errore(0, "file non leggibile");
  // Marks the numbers already read, to refuse repeats; a number absent from the source raises no
  // error.
  std::vector<bool> visto(numero_testi, false);
  svuota_testi();
  std::string riga;
  int numero_riga = 0;
  while (std::getline(in, riga)) {
    ++numero_riga;
    // Binary mode keeps the CR of a CR LF ending, which would otherwise end up in the text.
    if (!riga.empty() && riga.back() == '\r') riga.pop_back();
    if (riga.empty() || riga[0] == '#') continue;
    size_t tab = riga.find('\t');
    if (tab == std::string::npos) return errore(numero_riga, "manca la tabulazione");
    std::string numero = riga.substr(0, tab);
    // Digits only, four at most: the value cannot be negative or overflow stoi, and "0012" counts
    // as 12.
    if (numero.empty() || numero.size() > 4 ||
        numero.find_first_not_of("0123456789") != std::string::npos)
      return errore(numero_riga, "numero non valido: " + numero);
    int n = std::stoi(numero);
    if (n >= numero_testi) return errore(numero_riga, "numero fuori tabella: " + numero);
    if (visto[static_cast<size_t>(n)]) return errore(numero_riga, "numero ripetuto: " + numero);
    visto[static_cast<size_t>(n)] = true;
    std::string utf8 = senza_escape(riga.substr(tab + 1));
    std::string ansi = platform::utf8_to_ansi(utf8);
    // A character lost in the conversion makes the round trip differ.
    if (platform::ansi_to_utf8(ansi) != utf8)
      return errore(numero_riga, "carattere non rappresentabile in Windows-1252");
    imposta_testo(n, ansi);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: genera_testi <testi.txt> <testi.dat>\n");
    return 2;
  }
  // A rejected source ends here, before the output is written.
  if (!leggi_sorgente(argv[1])) return 1;
  if (!platform::write_file_atomic(argv[2], testi_in_byte())) {
    std::fprintf(stderr, "impossibile scrivere %s\n", argv[2]);
    return 1;
  }
  return 0;
}
