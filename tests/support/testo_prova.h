// Texts for tests of text documents.
#pragma once

#include <cstddef>
#include <string>

namespace halvico_test {

// A text of `n` bytes made of short CR LF lines, as a document of that size holds (one line of
// megabytes would measure the text box's line layout instead).
inline std::string righe_di_testo(size_t n) {
  std::string t;
  while (t.size() < n) t += "Riga di un documento di prova\r\n";
  t.resize(n);
  return t;
}

}  // namespace halvico_test
