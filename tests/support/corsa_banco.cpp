#include "support/corsa_banco.h"

#include <chrono>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "desk/banco.h"
#include "platform/clock.h"
#include "shell/avvio.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/simulatore_banco.h"

namespace halvico_test {

void corsa_con_banco(const CartellaProgramma& cartella, const SimulatoreBanco& banco,
                     const std::function<bool(double)>& passo, int32_t intervallo_ms,
                     bool tempo_reale) {
  cartella.write("help/porte seriali.txt", "COM1 = " + banco.dispositivo() + "\r\n");
  ProgrammaProva programma(tempo_reale);
  const auto inizio = std::chrono::steady_clock::now();
  const uint32_t tick_inizio = platform::tick_count();
  bool finita = false;
  UtenteProva utente(intervallo_ms, [&] {
    if (finita) return;
    const double secondi =
        tempo_reale
            ? std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count()
            : (platform::tick_count() - tick_inizio) / 1000.0;
    if (!passo(secondi)) {
      finita = true;
      termina_corsa();
    }
  });
  avvio_programma();
  // The desk in use, with its menu, as the start-up leaves it when the desk is set.
  stato_corsa.banco_in_uso = -1;
  stato_corsa.porta_seriale_banco = 1;
  controlli_form1().banco_di_guida_.set_visible(true);
  controlli_form1().menu66.set_visible(true);
  while (passo_ciclo_principale()) {
  }
  banco_chiudi_porta_seriale();
}

}  // namespace halvico_test
