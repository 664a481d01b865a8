// The E.444R's line supply in the running program on the demo line: the real start-up loads the
// scenario from a copy of the program folder and the driving loop runs frame after frame; a timer
// acts as the driver. The batteries come on through their own step, the pantograph rises through
// its delay timer, the line voltmeter reads the line, and in the neutral section at 2510 to 2540 m
// the voltage drops to nothing and comes back past it. The breaker closes through its own routine
// while its close button is held. The train is placed from outside and the switches are set
// directly, so that only the line supply decides what the voltmeter shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "shell/avvio.h"
#include "base/stato_corsa.h"
#include "support/cartella_programma.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

using halvico_test::CartellaProgramma;

enum class fase { batterie, pantografo, interruttore, tensione, verso_zona, nella_zona, oltre, fatto };
const char* const nomi_fasi[] = {"batterie",   "pantografo", "interruttore", "tensione",
                                 "verso_zona", "nella_zona", "oltre",        "fatto"};

TEST(AlimentazioneCollegata, ThePantographRaisedTheVoltmeterReadsTheLineAndDropsInTheNeutralSection) {
  CartellaProgramma cartella;
  record_scenario scenario;
  ASSERT_TRUE(decodifica_scenario(cartella.read("scenari/Prato_Vaiano_544.si3"), scenario));
  scenario.stato_iniziale.posizione_iniziale = 2470;
  cartella.write("scenari/Prato_Vaiano_544.si3", codifica_scenario(scenario));
  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxYes, ""};
  });

  // The run's time goes five times as fast as the test's: the raise alone takes 4 s.
  const auto inizio = std::chrono::steady_clock::now();
  platform::set_tick_source([inizio] {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inizio);
    return static_cast<uint32_t>(1000 + 5 * ms.count());
  });

  fase f = fase::batterie;
  int tick_nella_zona = 0;
  double tensione_a_regime = 0, minimo_nella_zona = 1e9, dopo = 0;
  bool taglio_visto = false, chiuso_alla_fine = false;
  // Each phase waits for what the run shows, at most a minute of real time (a busy machine's),
  // from the first tick that sees it.
  fase vista = fase::fatto;
  std::chrono::steady_clock::time_point vista_da;
  std::string guasto;
  platform::Timer utente("utente");
  utente.set_interval(20);
  utente.on_timer = [&] {
    StatoCorsa& s = stato_corsa;
    StatoMezzo& m = stato_mezzo;
    if (s.tipo_mezzo != "444R" || s.pausa != 0 || s.fine_ciclo_guida == 1) return;
    const auto ora = std::chrono::steady_clock::now();
    if (f != vista) {
      vista = f;
      vista_da = ora;
    } else if (ora - vista_da > std::chrono::minutes(1)) {
      guasto = std::string("stuck at ") + nomi_fasi[static_cast<int>(f)];
      s.fine_ciclo_guida = 1;
      s.tipo_mezzo.clear();
      return;
    }
    // The start state of the equipment is not loaded yet: the charged battery, its contactor's
    // threshold, and the pantograph reservoir with its cylinders, kept at 6 bar.
    m.volume_serbatoio_pantografo = 0.1;
    m.aria_serbatoio_pantografo = 0.7;
    for (record_cilindro_aria* c : {&m.cilindro_pantografo1, &m.cilindro_pantografo2, &m.cilindro_ir})
      if (c->volume == 0) *c = {0.01, 0.01, 0, 0, 0};
    switch (f) {
      case fase::batterie:
        stato_e444r.interruttore_bipolare = 1;
        m.capacita_batterie = 70;
        m.carica_batterie = 70;
        m.soglia_batterie = 16;
        m.interruttore_cc = 1;
        m.interruttore_t1 = 1;
        if (m.interruttore_batterie == 1) f = fase::pantografo;
        break;
      case fase::pantografo:
        if (s.pantografo1_alzato == 1) {
          m.comando_chiusura_ir = 1;  // the close button, held until the breaker closes
          f = fase::interruttore;
        }
        break;
      case fase::interruttore:
        if (s.ir_chiuso == 1) {
          m.comando_chiusura_ir = 0;
          f = fase::tensione;
        }
        break;
      case fase::tensione:
        if (std::fabs(s.tensione_linea_indicata - stato_linea.tensione_alimentazione_tratta) < 60) {
          tensione_a_regime = s.tensione_linea_indicata;
          f = fase::verso_zona;
        }
        break;
      case fase::verso_zona:
        // Up to the zone, the pantograph 2.5 m behind the train's position.
        s.velocita_treno = 25;
        s.posizione_treno = std::min(s.posizione_treno + 1, 2525.0);
        if (s.posizione_treno == 2525) {
          s.velocita_treno = 0;  // the frames up to the next tick must not carry it past the zone
          f = fase::nella_zona;
        }
        break;
      case fase::nella_zona:
        // Standing with the pantograph in the neutral section until the voltmeter has fallen: the
        // train's own motion step runs between two ticks, so it is held where it stands.
        s.velocita_treno = 0;
        s.posizione_treno = 2525;
        taglio_visto = taglio_visto || stato_linea.tensione_pantografo == 0;
        minimo_nella_zona = std::min(minimo_nella_zona, s.tensione_linea_indicata);
        if (++tick_nella_zona > 400 || s.tensione_linea_indicata == 0) f = fase::oltre;
        break;
      case fase::oltre:
        s.velocita_treno = 25;
        s.posizione_treno = std::min(s.posizione_treno + 1, 2600.0);
        if (s.posizione_treno == 2600 &&
            std::fabs(s.tensione_linea_indicata - stato_linea.tensione_alimentazione_tratta) < 60) {
          dopo = s.tensione_linea_indicata;
          chiuso_alla_fine = s.ir_chiuso == 1;
          f = fase::fatto;
          s.fine_ciclo_guida = 1;
          s.tipo_mezzo.clear();
        }
        break;
      case fase::fatto:
        break;
    }
  };
  utente.set_enabled(true);
  avvio_programma();
  while (passo_ciclo_principale()) {
  }
  utente.set_enabled(false);
  platform::set_tick_source({});

  ASSERT_EQ(guasto, "");
  ASSERT_EQ(f, fase::fatto) << "the run stopped before the end of the passage";
  EXPECT_TRUE(chiuso_alla_fine) << "the breaker stayed closed through the neutral section";
  EXPECT_NEAR(tensione_a_regime, 3000, 60) << "the demo line's 3000 V with its ripple";
  EXPECT_TRUE(taglio_visto);
  EXPECT_EQ(minimo_nella_zona, 0) << "the voltmeter falls to nothing in the neutral section";
  EXPECT_NEAR(dopo, 3000, 60);
  for (const platform::BoxRecord& b : platform::shown_boxes())
    EXPECT_EQ(b.buttons, platform::BoxButtons::YesNo) << "no message but the window's position: " << b.text;
}

}  // namespace
