// The gradients of the two lines as a run meets them, through the running program: the train set
// going at 60 km/h on a stretch whose description gives a rise or a fall, the locomotive live, the
// brake released and no traction. The driver shows the gradient row with its key (F7) and reads
// it, and the train coasts for 20 s: a climb slows it down, a fall speeds it up.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "line/record_scenario.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"

namespace {

struct Tratto {
  const char* linea;
  const char* scenario;
  double partenza;   // m, the train's head
  int salita;        // per mille, as the line's description gives it (negative: a fall)
  const char* riga;  // the gradient row once the whole train stands on the stretch
};

// What a coast gave: the speeds (km/h) at its start and end, and the gradient row the view showed
// at its end.
struct Esito {
  double da_kmh = -1, a_kmh = -1;
  std::string riga;
};

// Coasts `secondi` from `t.partenza` at 60 km/h.
Esito costeggia(const Tratto& t, double secondi) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea(t.linea, t.scenario);
  const std::string file = std::string(t.linea) + "_" + t.scenario + ".si3";
  EXPECT_TRUE(cartella.modifica_scenario(file, [&t](record_scenario& s) {
    s.stato_iniziale.posizione_iniziale = t.partenza;
    s.stato_iniziale.velocita_iniziale = 60;
    // The brakes released: the train runs on a charged pipe.
    s.stato_iniziale.volantino_freno_a_mano = 0;
    s.stato_iniziale.leva_freno_continuo = 5.1;
    s.stato_iniziale.pressione_condotta = 5;
  }));
  Esito e;
  halvico_test::ProgrammaProva programma;
  const int fine = static_cast<int>(secondi / 0.04);
  int n = 0;
  programma.guida([&] {
    StatoCorsa& c = stato_corsa;
    if (n == 0) halvico_test::locomotiva_in_linea();
    halvico_test::guida_senza_limiti();
    halvico_test::leva_freno_verso(5);
    if (n == 1) {  // the gradient row shown, with its key
      halvico_test::tasto(platform::VK_F1 + 6, 0, true);
      halvico_test::tasto(platform::VK_F1 + 6, 0, false);
    }
    if (n == 2) e.da_kmh = c.velocita_treno * 3.6;
    platform::Surface& vista = vista_immagine();
    if (n == fine - 1) vista.start_recording();
    if (n == fine) {
      e.a_kmh = c.velocita_treno * 3.6;
      const std::string titolo = "  " + testo(162);
      for (const platform::DrawCall& d : vista.stop_recording())
        if (d.primitive == platform::Primitive::DrawText && d.text.rfind(titolo, 0) == 0)
          e.riga = d.text.substr(titolo.size());
      return false;
    }
    ++n;
    return true;
  });
  return e;
}

TEST(PendenzaCorsa, AClimbSlowsACoastingTrainAndAFallSpeedsItUp) {
  const Tratto tratti[] = {
      // The demo line's single track climbs 9 per mille from 4600 to 7800 m.
      {"Prato_Vaiano", "544", 6000, 9, "    9"},
      // The review line: its steepest climb (12 per mille from 28000 to 30000 m) and its fall of
      // 4 per mille from 34000 m towards Rocca Vallata.
      {"Rassegna", "2117", 28700, 12, "    12"},
      {"Rassegna", "2117", 34500, -4, "  - 4"},
  };
  const double secondi = 20;
  for (const Tratto& t : tratti) {
    SCOPED_TRACE(std::string(t.linea) + " at " + std::to_string(static_cast<int>(t.partenza)) +
                 " m");
    const Esito e = costeggia(t, secondi);
    std::printf("[ gradient ] %s %.0f m, %+d per mille: %.2f -> %.2f km/h, row \"%s\"\n", t.linea,
                t.partenza, t.salita, e.da_kmh, e.a_kmh, e.riga.c_str());
    ASSERT_NEAR(e.da_kmh, 60, 1);
    // A climb slows the train, a fall speeds it up: by what the gradient gives over the coast, less
    // the running resistance (some 2 km/h over it at 60 km/h).
    if (t.salita > 0)
      EXPECT_LT(e.a_kmh, e.da_kmh);
    else
      EXPECT_GT(e.a_kmh, e.da_kmh);
    const double pendenza_kmh = -t.salita * 9.81 / 1000 * secondi * 3.6;
    EXPECT_LT(e.a_kmh, e.da_kmh + pendenza_kmh);
    EXPECT_GT(e.a_kmh, e.da_kmh + pendenza_kmh - 3);
    EXPECT_EQ(e.riga, t.riga);
  }
}

}  // namespace
