// The sounds of the demo line, headless: the E.444R's generated sound set loaded from the staged
// program folder into a manual mixer, the train driven at 20 m/s from 6000 to 10400 m, and the
// line sounds called once a frame as the vehicle's sound update calls them, without the rest of
// that update (the bridge's railing is set while the train is on the bridge, as the bridge drawer
// leaves it for the next frame). The recorded mix holds the bridge at 6500 m and the tunnel rumble
// from 9200 to 9920 m, and nothing elsewhere; the generated line sounds and the scenario sounds
// are sound recordings: PCM that does not clip, loops that meet, levels and spectra that fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/clock.h"
#include "platform/sound_mixer.h"
#include "platform/timer.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "sound/stato_suoni.h"
#include "sound/suoni_linea.h"
#include "support/cartella_programma.h"
#include "support/linea_memoria.h"
#include "support/program_end.h"
#include "support/suoni_file.h"
#include "support/vista_linea.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

namespace fs = std::filesystem;

TEST(SuoniLineaDimostrativa, MixHoldsTheBridgeAndTheTunnelRumbleWhereTheLineHasThem) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
  StatoSuoni& s = stato_suoni;
  s.oggetto_directsound = platform::SoundMixer::open_manual();
  stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
  stato_corsa.tipo_mezzo = "444R";
  e444r::suoni_carica_mezzo();

  platform::ManualClock orologio(0);
  const double v = 20, dt = 0.05;  // one metre a frame
  std::map<int, double> livello;   // dBFS of the mix per metre
  for (int frame = 0; frame * v * dt <= 4400; ++frame) {
    const double p = 6000 + frame * v * dt;
    orologio.set_ms(uint32_t(frame * 50));
    platform::run_due_timers();
    halvico_test::treno_a(p);
    stato_corsa.velocita_treno = v;
    stato_corsa.passo_tempo = dt;
    stato_corsa.ringhiera_ponte_precedente = p >= 6500 && p <= 6620 ? 2 : 0;
    suoni_galleria();
    suoni_ponte();
    suono_pioggia();
    suoni_campana_pl();
    const std::vector<int16_t> mix = s.oggetto_directsound->advance(int(platform::kMixRate * dt));
    double somma = 0;
    for (int16_t x : mix) somma += double(x) * x;
    const double rms = std::sqrt(somma / double(mix.size()));
    livello[int(std::lround(p))] = 20 * std::log10(std::max(rms, 1.0) / 32768);
  }
  auto intervallo = [&](int da, int a, bool forte) {
    for (int p = da; p <= a; ++p) {
      if (forte) {
        EXPECT_GT(livello[p], -40) << p << " m";
      } else {
        EXPECT_LT(livello[p], -80) << p << " m";
      }
    }
  };
  intervallo(6000, 6499, false);
  intervallo(6502, 6620, true);   // the bridge, from the frame after its railing shows
  intervallo(6625, 9160, false);
  intervallo(9200, 9920, true);   // the tunnel
  intervallo(9950, 10400, false);
}

// --- the generated line and scenario sounds -------------------------------------------------------

using halvico_test::leggi_suono;
using halvico_test::passo_tipico;
using halvico_test::rms_db;
using halvico_test::SuonoFile;

TEST(SuoniLineaGenerati, LoopsOfTheLineAreBelievable) {
  const fs::path cartella = fs::path(HALVICO_PROGRAM_DIR) / "444r" / "suoni";
  struct {
    const char* nome;
    double livello_min, livello_max;  // dBFS
    double sotto_hz, quota_min, quota_max;  // share of energy below sotto_hz
  } casi[] = {
      {"gall", -25, -6, 1000, 0.8, 1.0},         // a low roar
      {"ponte", -25, -6, 1000, 0.8, 1.0},        // hollow drumming
      {"pioggia", -32, -10, 2000, 0.3, 0.9},     // drops over a low patter
      {"pl_campana", -30, -6, 900, 0.0, 0.2},    // a bright bell
      {"fondo_1", -30, -6, 1500, 0.8, 1.0},      // rolling
      {"fondo_2", -30, -6, 1000, 0.8, 1.0},      // rolling in a tunnel, darker
  };
  for (const auto& c : casi) {
    const SuonoFile s = leggi_suono(cartella / (std::string("444_") + c.nome + ".wav"));
    ASSERT_EQ(s.formato.channels, 1) << c.nome;
    ASSERT_EQ(s.formato.bits_per_sample, 16) << c.nome;
    ASSERT_GT(s.campioni.size(), 10000u) << c.nome;
    const double l = rms_db(s.campioni);
    EXPECT_GT(l, c.livello_min) << c.nome;
    EXPECT_LT(l, c.livello_max) << c.nome;
    const double q = halvico_test::spettro(s).quota(0, c.sotto_hz);
    EXPECT_GE(q, c.quota_min) << c.nome;
    EXPECT_LE(q, c.quota_max) << c.nome;
    // the loop closes: its last sample leads into its first as an ordinary step does
    EXPECT_LE(std::abs(s.campioni.back() - s.campioni.front()),
              std::max(1.5 * passo_tipico(s.campioni), 64.0))
        << c.nome;
    for (int16_t x : s.campioni) ASSERT_LT(std::abs(int(x)), 32000) << c.nome;
  }
  // the tunnel's entry sounds rise from silence and run into the rumble's loop
  const SuonoFile anello = leggi_suono(cartella / "444_gall.wav");
  for (const char* nome : {"444_gall_i.wav", "444_gall_iv.wav"}) {
    const SuonoFile s = leggi_suono(cartella / nome);
    EXPECT_LT(std::abs(int(s.campioni.front())), 200) << nome;
    EXPECT_LE(std::abs(s.campioni.back() - anello.campioni.front()),
              std::max(1.5 * passo_tipico(anello.campioni), 64.0))
        << nome;
    const size_t decimo = s.campioni.size() / 10;
    EXPECT_LT(rms_db({s.campioni.begin(), s.campioni.begin() + decimo}),
              rms_db({s.campioni.end() - decimo, s.campioni.end()}) - 6)
        << nome;
  }
}

TEST(SuoniLineaGenerati, ScenarioSoundsExistForEverySoundObjectAndOpenWithTheirChime) {
  // Rassegna's announcement at its station
  const SuonoFile s = leggi_suono(fs::path(HALVICO_PROGRAM_DIR) / "scenari" / "Rassegna_2117_suono1.wav");
  ASSERT_EQ(s.formato.channels, 1);
  ASSERT_EQ(s.formato.bits_per_sample, 16);
  const uint32_t f = s.formato.samples_per_second;
  ASSERT_GT(s.campioni.size(), size_t(5 * f));
  // played once, it starts and ends at silence
  EXPECT_LT(std::abs(s.campioni.front()), 64);
  EXPECT_LT(std::abs(s.campioni.back()), 64);
  // the chime in its first two seconds, then only its ring dying away: no voice is made, so no
  // murmur stands in for one
  const std::vector<int16_t> campana(s.campioni.begin() + f / 4, s.campioni.begin() + 2 * f);
  const std::vector<int16_t> dopo(s.campioni.begin() + 3 * f, s.campioni.begin() + 5 * f);
  EXPECT_GT(rms_db(campana), rms_db(dopo) + 20);
  EXPECT_GT(rms_db(campana), -30);
  EXPECT_LT(rms_db(campana), -6);
  // and the scenario's load finds it: no sound file it names is missing
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
  stato_corsa.tipo_mezzo = "444R";
  stato_corsa.nome_percorso = "Rassegna";
  stato_corsa.nome_treno = "2117";
  ASSERT_EQ(stato_linea.file_suoni_scenario[1], "suono1.wav");
  EXPECT_EQ(suoni_scenario_mancanti(), std::vector<std::string>{});
}

// Rassegna loaded from a program folder that lacks the sound files its objects name: the load
// ends with load error 1016 and lists every one of them, its scenario sound among them.
TEST(SuoniLineaGenerati, ScenarioLoadReportsEveryMissingSoundFile) {
  halvico_test::CartellaProgramma cartella;
  for (const char* f : {"scenari/Rassegna_2117.si3", "scenari/Rassegna_2117.da3", "scenari/Rassegna_linea.da3"}) {
    std::ifstream in(fs::path(HALVICO_PROGRAM_DIR) / f, std::ios::binary);
    std::ostringstream b;
    b << in.rdbuf();
    cartella.write(f, b.str());
  }
  // the copy holds the E.444R's sounds: two of the line's are taken away
  for (const char* f : {"444r/suoni/444_fondo_2.wav", "444r/suoni/444_rotaie_stridio_1_va.wav"}) {
    if (cartella.exists(f)) cartella.remove(f);
  }
  stato_linea.reset();
  platform::set_program_folder(cartella.path());
  stato_corsa.cartella_programma = cartella.path();
  stato_corsa.nome_percorso = "Rassegna";
  stato_corsa.nome_treno = "2117";
  stato_corsa.tipo_mezzo = "444R";
  EXPECT_PROGRAM_ENDS_PRINTING(carica_scenario(), 1,
                               "1016.*444_fondo_2\\.wav.*444_rotaie_stridio_1_va\\.wav.*Rassegna_2117_suono1");
  platform::set_program_folder("");
}

}  // namespace
