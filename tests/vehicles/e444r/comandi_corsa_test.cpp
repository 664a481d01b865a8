// The E.444R's controls in the running program: the real start-up on the demo line, then the
// driver's commands left as the cab's key handlers leave them, while the driving loop's frames move
// the levers at their rates on a stepped clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "shell/avvio.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

// Starts the program on the demo line; once the E.444R's run is going, `comanda` gives the driver's
// commands, and `controlla` runs inside the run `attesa_ms` of run time later, before the main
// loop is left as Quit does.
void corsa_con_comandi(const std::function<void()>& comanda, uint32_t attesa_ms,
                       const std::function<void()>& controlla) {
  halvico_test::CartellaProgramma cartella;
  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
  // Time goes by 2 ms at every reading of the tick count: the frames see the same time however
  // busy the machine is.
  uint32_t ms = 1000;
  platform::set_tick_source([&] { return ms += 2; });
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxYes, ""};
  });

  int visti = 0;
  bool comandato = false, controllato = false;
  uint32_t inizio = 0;
  platform::Timer utente("utente");
  utente.set_interval(20);
  utente.on_timer = [&] {
    StatoCorsa& s = stato_corsa;
    if (s.tipo_mezzo != "444R" || s.pausa != 0 || s.fine_ciclo_guida == 1) return;
    if (++visti < 5) return;
    if (!comandato) {
      comanda();
      comandato = true;
      inizio = platform::tick_count();
      return;
    }
    if (platform::tick_count() - inizio < attesa_ms) return;
    controlla();
    controllato = true;
    s.fine_ciclo_guida = 1;
    s.tipo_mezzo.clear();
  };
  utente.set_enabled(true);
  avvio_programma();
  while (passo_ciclo_principale()) {
  }
  utente.set_enabled(false);
  platform::set_tick_source({});
  EXPECT_TRUE(controllato) << "the run never got going";
}

TEST(ComandiInCorsa, TheFramesMoveTheLeversAtTheirRates) {
  double volantino_prima = 0;
  corsa_con_comandi(
      [&] {
        StatoE444r& e = stato_e444r;
        e.comando_invertitore = 1;                        // reverser forward
        e.velocita_leva_regolazione_avviamento = 0.5;     // regulation up, held
        e.leva_regolazione_avviamento_trascinamento = 1e6;
        stato_mezzo.leva_regolazione_avviamento = 0;
        stato_mezzo.comando_fischio = 1;                  // whistle
        e.rotazione_freno_a_mano = 1;                     // hand brake applied
        volantino_prima = stato_mezzo.volantino_freno_a_mano = 0;
      },
      800,
      [&] {
        const StatoE444r& e = stato_e444r;
        // 2.4 per second: the reverser has long reached its forward end.
        EXPECT_EQ(stato_mezzo.leva_invertitore, 1.0);
        EXPECT_EQ(stato_mezzo.invertitore, 1);
        // 0.5 per second for at least 0.8 s.
        const double leva = stato_mezzo.leva_regolazione_avviamento;
        EXPECT_GE(leva, 0.39);
        EXPECT_LE(leva, 1.0);
        EXPECT_NEAR(e.e444r_corrente_regolazione, 300 + 700 * leva, 1e-9);
        EXPECT_EQ(stato_suoni.fischio_attivo, 1);
        // The wheel turns 0.1 a second.
        EXPECT_GE(stato_mezzo.volantino_freno_a_mano - volantino_prima, 0.079);
        EXPECT_LT(stato_mezzo.volantino_freno_a_mano, 0.9);
        // The handle is kept inside its range from the first frame on.
        EXPECT_GE(stato_corsa.leva_freno_continuo, 2.73);
        EXPECT_LE(stato_corsa.leva_freno_continuo, 5.3);
      });
}

}  // namespace
