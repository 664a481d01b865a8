// The TAF's sounds in a drive of the demo line through the running program with the keyboard
// alone: the demo scenario's unit is ready, the driver puts the brakes in running position, the
// reverser forward and the manual torque lever up, lets it back, brakes with the brake valve and
// releases it again; 60 s of the drive are recorded from the mixer's test mode a frame's worth at a
// time (to a WAV in the folder named by HALVICO_SUONI when set). The motor voices follow the
// speed, the brake's application and release are heard with the driver's moves, nothing clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/stato_corsa.h"
#include "platform/keys.h"
#include "platform/sound_mixer.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "support/suoni_e646_prova.h"
#include "support/suoni_file.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/taf.h"

namespace {

using halvico_test::passo_guida;

constexpr uint32_t fotogramma_ms = 40;
constexpr double durata_s = 60;

bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

TEST(SuoniGuidaTaf, SixtySecondsDrivenByKeysMixTheMotorVoicesWithTheSpeedAndTheBrakeWithTheValve) {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  StatoSuoni& s = stato_suoni;
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "546");
  cartella.copia_dal_programma("TAF/suoni");
  halvico_test::ProgrammaProva programma;
  s.oggetto_directsound = platform::SoundMixer::open_manual();
  std::vector<int16_t> mix;
  std::vector<double> kmh;
  double tempo_frenatura = -1, tempo_sfrenatura = -1;
  auto registrati = [&] { return static_cast<double>(kmh.size()) * fotogramma_ms / 1000.0; };

  const std::vector<passo_guida> passi = {
      {"freno continuo in marcia", 'V', 0, true, [&] { return c.leva_freno_continuo >= 5.0; }, 200},
      {"freno moderabile sfrenato", 'X', 0, true, [&] { return m.leva_freno_moderabile <= 0; }, 200},
      {"invertitore avanti", 'A', 0, false, [&] { return m.invertitore == 1; }, 100},
      {"coppia su", platform::VK_UP, 0, true, [&] { return t.leva_coppia_manuale >= 0.5; }, 200},
      {"in trazione", 0, 0, false, [&] { return registrati() >= 35; }, 1500},
      {"coppia a zero", platform::VK_DOWN, 0, true, [&] { return t.leva_coppia_manuale <= 0; }, 200},
      {"frenatura", 'B', 0, true, [&] { return c.leva_freno_continuo <= 4.0; }, 200},
      {"frenato", 0, 0, false, [&] { return registrati() >= 50; }, 500},
      {"sfrenatura", 'V', 0, true, [&] { return c.leva_freno_continuo >= 5.0; }, 200},
      {"fine", 0, 0, false, [&] { return registrati() >= durata_s; }, 500},
  };
  halvico_test::SequenzaPassi sequenza(passi);
  int fotogrammi = 0;
  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        ++fotogrammi;
        const std::vector<int16_t> blocco =
            s.oggetto_directsound->advance(static_cast<int>(platform::kMixRate * fotogramma_ms / 1000));
        mix.insert(mix.end(), blocco.begin(), blocco.end());
        kmh.push_back(c.velocita_treno * 3.6);
        if (tempo_frenatura < 0 && suona(s.buffer_freno)) tempo_frenatura = registrati();
        if (tempo_frenatura >= 0 && tempo_sfrenatura < 0 && suona(s.buffer_sfreno)) tempo_sfrenatura = registrati();
        return sequenza.fotogramma(fotogrammi * fotogramma_ms / 1000.0);
      },
      4, fotogramma_ms, "TAF");

  ASSERT_FALSE(sequenza.fallita()) << "the drive stuck at \"" << sequenza.dove() << "\" after " << fotogrammi
                                   << " frames";
  EXPECT_NEAR(registrati(), durata_s, 0.1);
  const double massima = *std::max_element(kmh.begin(), kmh.end());
  EXPECT_GT(massima, 30);
  // The brake applied after the 35 s of traction, released after the 50th second.
  EXPECT_GT(tempo_frenatura, 35);
  EXPECT_GT(tempo_sfrenatura, 50);
  const int picco = halvico_test::picco_mix(mix);
  EXPECT_LT(picco, 32767) << "clipped";
  EXPECT_GT(picco, 2000) << "silent";

  // The motor voices: over 0.1 s of steady pulling the band voice's frequency is the strongest of
  // the mix between 400 Hz and 2.5 kHz.
  halvico_test::SuonoFile suono;
  suono.formato.samples_per_second = platform::kMixRate;
  for (size_t i = 0; i < mix.size(); i += 2) suono.campioni.push_back(mix[i]);
  int misurati = 0;
  for (double v : {20.0, 30.0}) {
    const auto it = std::find_if(kmh.begin(), kmh.end(), [&](double x) { return x >= v; });
    ASSERT_NE(it, kmh.end()) << v;
    const double quando = double(it - kmh.begin() + 1) * fotogramma_ms / 1000.0;
    c.velocita_treno = *it / 3.6;
    double wa = 0, qa = 0, wb = 0, qb = 0;
    int32_t fascia = 0;
    taf::suoni_fascia_velocita(wa, qa, wb, qb, fascia);
    const size_t fine = suono.campione(quando), inizio = fine - suono.campione(0.1);
    EXPECT_NEAR(halvico_test::piu_forte(suono, inizio, fine - inizio, 400, 2500), wa >= wb ? qa : qb, 25) << v;
    ++misurati;
  }
  EXPECT_EQ(misurati, 2);
  EXPECT_TRUE(halvico_test::scrivi_mix(mix, "guida_tastiera_taf.wav"));
  std::printf("[ sounds   ] %.1f s recorded, %.1f km/h at most, brake at %.1f s, release at %.1f s, peak %d\n",
              registrati(), massima, tempo_frenatura, tempo_sfrenatura, picco);
}

}  // namespace
