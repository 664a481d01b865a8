/*
 * Shared helpers that work on their arguments alone and keep no state between calls.
 */
#include "base/funzioni_comuni.h"

#include <cstdlib>

#include "platform/text.h"

double rampa(double a, double b, double x) {
  if (x < a) return 0;
  if (x > b) return 1;
  return (x - a) / (b - a);
}

double rampa_inversa(double a, double b, double x) {
  if (x < a) return 1;
  if (x > b) return 0;
  return (b - x) / (b - a);
}

int32_t differenza_orari(int32_t a, int32_t b) {
  a %= 86400;
  b %= 86400;
  // Both times move by 43,000 s so that midnight no longer lies between them: 10 and 86,390 become
  // 43,010 and 42,990, which gives 20.
  if (std::abs(static_cast<int64_t>(a) - b) > 43000) {
    a = (a + 43000) % 86400;
    b = (b + 43000) % 86400;
  }
  return a > b ? a - b : 0;
}

double tempo_sosta_casuale(double inferiore, double superiore, int opzione_marmotte, double r) {
  double minimo = opzione_marmotte == 0 ? 2 : 1;
  return valore_massimo(minimo, r * (superiore - inferiore) + inferiore);
}

int32_t conta_occorrenze(const std::string& testo_completo, const std::string& cercato) {
  if (cercato.empty()) return 0;
  std::string t = platform::to_lower(testo_completo);
  std::string c = platform::to_lower(cercato);
  int32_t n = 0;
  // Stepping by one character instead of the match length is what counts overlaps: "aa" occurs
  // twice in "aaa".
  for (size_t p = t.find(c); p != std::string::npos; p = t.find(c, p + 1)) ++n;
  return n;
}
