/*
 * Keeps the texts in a fixed array, reached by number.
 */
#include "shell/testi.h"

#include <array>

namespace {
std::array<std::string, numero_testi> g_testi;
// Returned by reference for numbers out of range, so it must outlive the call.
const std::string g_vuoto;
}  // namespace

const std::string& testo(int n) {
  if (n < 0 || n >= numero_testi) return g_vuoto;
  return g_testi[static_cast<size_t>(n)];
}

void imposta_testo(int n, const std::string& valore) {
  if (n < 0 || n >= numero_testi) return;
  g_testi[static_cast<size_t>(n)] = valore;
}

void svuota_testi() {
  for (auto& t : g_testi) t.clear();
}
