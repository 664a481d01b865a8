// The train ahead in the running program, as the driver reads it on the information panel: the
// first of the hidden display options shows its distance from the driven train.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "line/record_scenario.h"
#include "line/tipi_oggetto.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "support/tratte_prova.h"

namespace {

// The distance the information panel shows in the texts drawn over the view ("  Distanza del treno
// avanti  " and the whole metres); -1 when it shows none.
long distanza_mostrata(const std::vector<platform::DrawCall>& chiamate) {
  const std::string riga = "  Distanza del treno avanti  ";
  for (const platform::DrawCall& c : chiamate)
    if (c.primitive == platform::Primitive::DrawText && c.text.rfind(riga, 0) == 0)
      return std::stol(c.text.substr(riga.size()));
  return -1;
}

// The keys of the hidden display options: Shift with X, Y and Z, then Shift with A, the first
// option (the train ahead's distance).
void mostra_distanza_treno_avanti() {
  for (int k : {'X', 'Y', 'Z', 'A'}) {
    halvico_test::tasto(k, platform::kShiftMask, true);
    halvico_test::tasto(k, platform::kShiftMask, false);
  }
}

// The demo line's train standing at Prato Centrale (its head at 515 m), its train ahead started by
// distance in place of time: it starts at 1000 m at once at 60 km/h, of the highest performance its
// start object can give (k = 32767: 1638 m/s^2 accelerating, 1966 m/s^2 braking). The driver shows
// the distance to it and reads it every frame for 24 s, one of them a frame of a 150 s stall: the
// train ahead draws away and never comes nearer, never faster than the 60 km/h it is steering to,
// not even over the stall.
TEST(TrenoAvantiCorsa, ATrainAheadOfHighPerformanceDrawsAwayAtItsSpeedAndNeverComesNearer) {
  constexpr double velocita = 60 / 3.6;  // m/s
  halvico_test::CartellaProgramma cartella;
  ASSERT_TRUE(
      halvico_test::modifica_tratte("Prato_Vaiano", "544", [](std::vector<record_tratta>& tratte) {
        for (record_oggetto_linea& o : tratte[20].oggetti)
          if (o.tipo == oggetto_distanza_treno_avanti)
            o = {oggetto_partenza_treno_avanti, 118, 6, 60, 32767, 0};
      }));
  halvico_test::ProgrammaProva programma;
  platform::Surface& vista = vista_immagine();
  struct Lettura {
    long distanza;
    double secondi;  // since the reading before, as the frame stepped the run (at most 0.5 s)
  };
  std::vector<Lettura> letture;
  int fotogrammi = 0;
  uint32_t ms_prima = 0;
  programma.guida([&] {
    ++fotogrammi;
    if (fotogrammi == 5) mostra_distanza_treno_avanti();
    if (vista.recording()) {
      const long d = distanza_mostrata(vista.stop_recording());
      if (d >= 0) letture.push_back({d, std::min(0.5, (programma.tick.ms - ms_prima) / 1000.0)});
    }
    ms_prima = programma.tick.ms;
    if (fotogrammi == 300) programma.tick.ms += 150000;
    vista.start_recording();
    return fotogrammi < 600;
  });
  if (vista.recording()) vista.stop_recording();

  ASSERT_GT(letture.size(), 500u) << "the panel never showed the train ahead's distance";
  long nearer = 0, faster = 0;
  for (size_t i = 1; i < letture.size(); ++i) {
    const long passo = letture[i].distanza - letture[i - 1].distanza;
    if (passo < 0 && nearer++ == 0)
      ADD_FAILURE() << "reading " << i << ": " << letture[i - 1].distanza << " m, then "
                    << letture[i].distanza << " m";
    // One metre more for the whole metres shown.
    if (passo > velocita * letture[i].secondi + 1 && faster++ == 0)
      ADD_FAILURE() << "reading " << i << ": " << passo << " m further in " << letture[i].secondi
                    << " s";
  }
  std::printf("[ distance ] %zu readings, %ld to %ld m; %ld nearer, %ld faster than 60 km/h\n",
              letture.size(), letture.front().distanza, letture.back().distanza, nearer, faster);
  // It ran the whole time at its speed.
  EXPECT_GT(letture.back().distanza - letture.front().distanza, velocita * 20);
}

}  // namespace
