// The horn as the driver hears it: the demo line through the running program, the E.444R pulled up
// to speed in series and kept under traction (motors, blowers, converter and rolling all sounding),
// the horn sounded with its key for two seconds. In the recorded mix the horn stands well over the
// running noise of the seconds before and after it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "platform/forms.h"
#include "platform/sound_mixer.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"

namespace {

constexpr int tasto_tromba = 84;  // T, command 17 of the E.444R's key file
constexpr uint32_t fotogramma_ms = 40;

TEST(TrombaNelMix, TheHornStandsWellOverTheRunningNoiseAroundIt) {
  halvico_test::CartellaProgramma cartella;
  halvico_test::ProgrammaProva programma;
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();

  std::vector<double> energia;  // mean square of each frame's mix
  int fotogrammi = 0, da = 0, tromba_da = -1;
  bool premuto = false, suonata = false;
  programma.guida([&] {
    const std::vector<int16_t> mix =
        stato_suoni.oggetto_directsound->advance(int(platform::kMixRate * fotogramma_ms / 1000));
    double e = 0;
    for (int16_t x : mix) e += double(x) * x;
    energia.push_back(e / double(mix.size()));
    ++fotogrammi;
    halvico_test::guida_senza_limiti();
    if (fotogrammi == 1) halvico_test::locomotiva_in_linea();
    halvico_test::trazione_serie(true, da);
    // Four seconds of running at 50 km/h and more, then the horn's key held for two seconds.
    if (tromba_da < 0 && stato_corsa.velocita_treno * 3.6 >= 50) tromba_da = fotogrammi + 100;
    const int dopo = tromba_da < 0 ? -1 : fotogrammi - tromba_da;
    const bool su = dopo >= 0 && dopo < 50;
    if (su != premuto) platform::form1().send_key(tasto_tromba, 0, su);
    premuto = su;
    suonata = suonata || (su && stato_suoni.comando_tromba == 1);
    return tromba_da < 0 ? fotogrammi < 5000 : dopo < 150;
  });
  ASSERT_GT(tromba_da, 0) << "the train never reached 50 km/h";
  ASSERT_GE(int(energia.size()), tromba_da + 150);
  EXPECT_TRUE(suonata) << "the key sounds the horn";
  auto livello = [&](int da_f, int a_f) {
    double s = 0;
    for (int f = da_f; f < a_f; ++f) s += energia[size_t(f)];
    return 10 * std::log10(s / double(a_f - da_f) / (32768.0 * 32768.0));
  };
  // The key goes down in frame tromba_da and is heard from the next frame's mix.
  const double prima = livello(tromba_da - 75, tromba_da);        // three seconds before
  const double tromba = livello(tromba_da + 8, tromba_da + 50);   // held, past its onset
  const double dopo = livello(tromba_da + 75, tromba_da + 150);   // three seconds past its tail
  RecordProperty("tromba_sul_rumore_prima_db", std::to_string(tromba - prima));
  RecordProperty("tromba_sul_rumore_dopo_db", std::to_string(tromba - dopo));
  EXPECT_GT(tromba, prima + 8) << tromba << " dBFS against " << prima;
  EXPECT_GT(tromba, dopo + 8) << tromba << " dBFS against " << dopo;
  EXPECT_LT(tromba, prima + 16) << "a horn, not a blast";
}

}  // namespace
