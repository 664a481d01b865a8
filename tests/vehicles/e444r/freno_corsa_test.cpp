// The brake in the running program: the real start-up of the demo line, the E.444R's driving loop
// ticking, and a timer acting as the driver who moves the brake handle to 3.5 bar; the brake pipe
// empties towards it and the train's brakes apply, frame by frame of the real loop.
#include <gtest/gtest.h>

#include <cstdint>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "shell/avvio.h"
#include "base/stato_corsa.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

using halvico_test::CartellaProgramma;

TEST(FrenoCorsa, TheHandleAtThreeAndAHalfBarBrakesTheTrainInTheRunningLoop) {
  CartellaProgramma cartella;
  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxYes, ""};
  });

  // Time goes by 2 ms at every reading of the tick count, so the run needs no real seconds.
  uint32_t ms = 1000;
  platform::set_tick_source([&] { return ms += 2; });

  enum { attesa, in_marcia, frenatura, finito } fase = attesa;
  double inizio = 0, condotta_in_marcia = 0;
  platform::Timer utente("utente");
  utente.set_interval(20);
  utente.on_timer = [&] {
    StatoCorsa& c = stato_corsa;
    if (c.tipo_mezzo != "444R" || c.pausa != 0 || c.fine_ciclo_guida == 1) return;
    switch (fase) {
      case attesa:
        // The train's pipe and reservoirs exist once the consist is calculated.
        ASSERT_GT(stato_convoglio.volume_condotta, 0);
        halvico_test::aria_di_partenza();
        inizio = c.orologio;
        fase = in_marcia;
        break;
      case in_marcia:
        // Running position holds the pipe at 5 bar.
        if (c.orologio - inizio < 0.5) break;
        condotta_in_marcia = c.pressione_condotta;
        c.leva_freno_continuo = 3.5;
        inizio = c.orologio;
        fase = frenatura;
        break;
      case frenatura:
        if (c.orologio - inizio < 2.0) break;
        fase = finito;
        c.fine_ciclo_guida = 1;
        c.tipo_mezzo.clear();
        break;
      case finito:
        break;
    }
  };
  utente.set_enabled(true);
  avvio_programma();
  while (passo_ciclo_principale()) {
  }
  utente.set_enabled(false);
  platform::set_tick_source({});

  ASSERT_EQ(fase, finito) << "the run never got going";
  EXPECT_NEAR(condotta_in_marcia, 5.0, 0.01);
  // Two seconds of the handle at 3.5 bar: the equalising reservoir down about 1.4 bar, the pipe
  // after it, the train's brakes applying.
  EXPECT_LT(stato_mezzo.pressione_barilotto, 4.0);
  EXPECT_GT(stato_mezzo.pressione_barilotto, 3.5 - 1e-9);
  EXPECT_LT(stato_corsa.pressione_condotta, 4.5);
  EXPECT_GT(stato_mezzo.frenatura_dischi + stato_mezzo.frenatura_ceppi, 0);
  EXPECT_GT(stato_mezzo.frenatura_locomotiva, 0);
}

}  // namespace
