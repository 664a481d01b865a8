/*
 * Sorts a scenario's side files into four lists of `stato_linea`, indexed by the number in each
 * file name. The folder is searched by the line and scenario prefix, and the rest of each name is
 * tested for kind words without regard to case. The number after a word picks the slot, and the
 * suffix is kept in its own case without the prefix. One call replaces the whole content of the
 * lists, so nothing of an earlier scenario stays.
 */
#include "line/altri_file.h"

#include <cctype>
#include <string_view>

#include "line/file_scenario.h"
#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "base/messaggi.h"
#include "base/testi.h"

namespace {

constexpr int numero_massimo_file = 99;
constexpr int numero_massimo_moduli = 59;

// The number that follows the kind word: read from the first decimal digit after the word as far
// as the digits form a number, rounded; 0 when no digit follows.
int64_t numero_dopo(std::string_view resto, size_t fine_parola) {
  // Digits before the kind word don't count: "2_suono7.wav" gives 7.
  for (size_t i = fine_parola; i < resto.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(resto[i])))
      return platform::round_half_even(platform::leading_number(resto.substr(i)));
  }
  // 0 lies below the lowest number accepted, so a file with a kind word but no number ends in the
  // fatal error too.
  return 0;
}

// Where the kind word ends in the suffix (compared without regard to case); npos when absent.
size_t fine_parola(std::string_view resto_minuscolo, std::string_view parola) {
  size_t p = resto_minuscolo.find(parola);
  return p == std::string_view::npos ? p : p + parola.size();
}

[[noreturn]] void numero_non_valido(const char* codice, int testo_messaggio) {
  errore_fatale(std::string(codice) + "\r\n" + testo(testo_messaggio));
}

}  // namespace

void memorizza_altri_file(const std::string& nome_percorso, const std::string& nome_treno) {
  auto& st = stato_linea;
  // Cleared ahead of the name check, so refused names leave empty lists.
  for (auto& f : st.file_messaggi_scenario) f.clear();
  for (auto& f : st.file_suoni_scenario) f.clear();
  for (auto& f : st.file_moduli_scenario) f.clear();
  for (auto& f : st.file_immagini_scenario) f.clear();
  st.immagini_illeggibili = {};

  if (nome_file_sicuro(nome_percorso) && nome_file_sicuro(nome_treno)) {
    const std::string prefisso = nome_percorso + "_" + nome_treno + "_";
    const std::string prefisso_minuscolo = platform::to_lower(prefisso);
    for (const std::string& nome : platform::list_files(percorso_scenari(), prefisso + "*")) {
      const size_t p = platform::to_lower(nome).find(prefisso_minuscolo);
      if (p == std::string::npos) continue;
      const std::string resto = nome.substr(p + prefisso.size());
      const std::string minuscolo = platform::to_lower(resto);

      // The four kinds are tested independently: a suffix with two kind words enters both lists.
      // When two files share a kind and number, the one listed later replaces the earlier.
      size_t f = fine_parola(minuscolo, "messaggio");
      if (f != std::string::npos) {
        const int64_t n = numero_dopo(resto, f);
        if (n < 1 || n > numero_massimo_file) numero_non_valido(" 603 ", 167);
        st.file_messaggi_scenario[static_cast<size_t>(n)] = resto;
      }
      f = fine_parola(minuscolo, "suono");
      if (f != std::string::npos && minuscolo.find("wav") != std::string::npos) {
        const int64_t n = numero_dopo(resto, f);
        if (n < 1 || n > numero_massimo_file) numero_non_valido(" 604 ", 167);
        st.file_suoni_scenario[static_cast<size_t>(n)] = resto;
      }
      f = fine_parola(minuscolo, "consegnarit");
      if (f != std::string::npos) {
        const int64_t n = numero_dopo(resto, f);
        if (n < 1 || n > numero_massimo_moduli) numero_non_valido(" 605 ", 161);
        // Written orders are kept without their last four characters, the dot and a three-letter
        // extension: "consegnarit3.rtf" becomes "consegnarit3".
        st.file_moduli_scenario[static_cast<size_t>(n)] = resto.substr(0, resto.size() >= 4 ? resto.size() - 4 : 0);
      }
      f = fine_parola(minuscolo, "immagine");
      if (f != std::string::npos) {
        const int64_t n = numero_dopo(resto, f);
        if (n < 1 || n > numero_massimo_file) numero_non_valido(" 604 ", 167);
        st.file_immagini_scenario[static_cast<size_t>(n)] = resto;
      }
    }
  }
}
