/*
 * Encodes the live simulation state at intervals, passes it to the run-state check and times the
 * work.
 */
#include "support/domini_corsa.h"

#include <gtest/gtest.h>

#include <chrono>

#include "documents/documenti.h"
#include "line/stato_linea.h"
#include "platform/text.h"

namespace halvico_test {

void DominiInCorsa::fotogramma(int n) {
  if (ogni_ <= 0 || n % ogni_ != 0) return;
  const auto inizio = std::chrono::steady_clock::now();
  const std::string fuori =
      verifica_valori_stato_simulazione(codifica_stato_simulazione(), stato_linea.scenario.lunghezza_linea);
  secondi_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
  ++controlli_;
  // Compared with the previous check only: a value that comes back inside and leaves again is
  // reported anew.
  if (!fuori.empty() && fuori != ultimo_fuori_)
    ADD_FAILURE() << "at frame " << n << ": " << platform::ansi_to_utf8(fuori);
  ultimo_fuori_ = fuori;
}

}  // namespace halvico_test
