#include "support/corsa_banco.h"

#include <chrono>
#include <sstream>

#include "base/stato_corsa.h"
#include "desk/banco.h"
#include "platform/clock.h"
#include "shell/avvio.h"
#include "shell/opzioni_avvio.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/simulatore_banco.h"

namespace halvico_test {

void corsa_con_banco(const CartellaProgramma& cartella, const SimulatoreBanco& banco,
                     const std::function<bool(double)>& passo, int32_t intervallo_ms,
                     bool tempo_reale) {
  cartella.write("help/porte seriali.txt", "COM1 = " + banco.dispositivo() + "\r\n");
  ProgrammaProva programma(tempo_reale);
  // On the stepped tick count the start of the drive waits a second of the time of day for the
  // desk's first frames: while no frame is counted the count moves a millisecond every 200
  // readings, and the time of day with it.
  uint32_t ms = 1000;
  int32_t visto = -1;
  int letture = 0;
  if (!tempo_reale) {
    platform::set_tick_source([&] {
      if (stato_corsa.contatore_fotogrammi != visto) {
        visto = stato_corsa.contatore_fotogrammi;
        ms += programma.tick.fotogramma_ms;
        letture = 0;
      } else if (++letture > 200) {
        ms += 1;
        letture = 0;
      }
      return ms;
    });
    platform::set_time_of_day_source([&] { return 12 * 3600.0 + ms / 1000.0; });
  }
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
  // The user starts the program with the desk: "--banco" on the command line.
  std::ostringstream nulla;
  leggi_opzioni({"--banco"}, nulla, nulla);
  avvio_programma();
  while (passo_ciclo_principale()) {
  }
  banco_chiudi_porta_seriale();
}

}  // namespace halvico_test
