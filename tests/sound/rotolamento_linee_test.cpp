// The rolling noise of both lines as the driver hears it. Each line's scenario is started with the
// train running at 60 km/h on its first stretch (the start state of a live locomotive with the brake
// released, as Rassegna's scenario has it, moved there at that speed), the train is moved on to the
// line's further stretches with the train menu's position dialog, and the program's mix is recorded
// on each. The drive is about the sound, not the line's rules: a train put down at speed anywhere
// would pass signals at danger, so it runs without speed supervision and with leave to pass them.
// The same drive is run again with the vehicle's rolling recordings replaced by silence: what they
// add to the mix is the rolling noise's own level there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/record_codifica.h"
#include "line/record_scenario.h"
#include "platform/boxes.h"
#include "platform/sound_mixer.h"
#include "sound/stato_suoni.h"
#include "stato.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/program_end.h"
#include "support/suoni_file.h"
#include "support/temp_folder.h"
#include "support/wav.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t fotogramma_ms = 40;
// After the start or a move, the frames the rolling sound takes to be loaded and set for the new
// place, then the frames measured (a second: 17 m at 60 km/h).
constexpr int attesa_fotogrammi = 10, misura_fotogrammi = 25;

struct Tratto {
  const char* nome;
  double posizione;  // m, where the train is placed
};

struct Linea {
  const char* linea;
  const char* treno;
  std::vector<Tratto> tratti;
};

// The lines' stretches of their own rolling sound, each at a place clear of stations, bridges,
// crossings and rain: the demo line has no zones of its own and rolls with the vehicle's sound
// throughout (its tunnel 9200 to 9920 m); Rassegna before its first zone, in its open zones and in
// the zone of the Monte Serrone tunnel (17000 to 21600 m), and in the Costa tunnel (33800 to 34300
// m), which lies in its last open zone.
const Linea linee[] = {
    {"Prato_Vaiano", "544", {{"double track", 3000}, {"single track", 7000}, {"tunnel", 9500}}},
    {"Rassegna", "2117",
     {{"Borgo Castellano's throat", 950},
      {"open line", 5100},
      {"Monte Serrone tunnel", 21000},
      {"open line past the tunnel", 22100},
      {"Costa tunnel", 34000}}},
};

struct Misura {
  std::vector<int16_t> mix;  // the mix over the measured frames, interleaved stereo
  double kmh_min = 1e9, kmh_max = -1e9;
};

// The vehicle's rolling recordings of the folder made silent: the same format and length, every
// sample 0.
void rotolamento_muto(const halvico_test::CartellaProgramma& cartella) {
  for (const auto& f : fs::directory_iterator(fs::path(cartella.path()) / "444r" / "suoni")) {
    const std::string nome = f.path().filename().string();
    if (nome.rfind("444_fondo_", 0) != 0) continue;
    const halvico_test::SuonoFile s = halvico_test::leggi_suono(f.path());
    cartella.write("444r/suoni/" + nome,
                   halvico_test::wav_image(s.formato.channels, int(s.formato.samples_per_second),
                                           s.formato.bits_per_sample,
                                           std::string(s.campioni.size() * 2, '\0')));
  }
}

// The drive over a line's stretches, with the rolling recordings or silent ones.
std::vector<Misura> misura_linea(const Linea& l, bool muto) {
  azzera_stato();
  halvico_test::end_program_throws();
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea(l.linea, l.treno);
  record_scenario rassegna;
  if (!decodifica_scenario(halvico_test::leggi_file(std::string(HALVICO_PROGRAM_DIR) +
                                                   "/scenari/Rassegna_2117.si3"),
                           rassegna)) {
    ADD_FAILURE() << "Rassegna's scenario does not read";
    return {};
  }
  const bool scritto = cartella.modifica_scenario(
      std::string(l.linea) + "_" + l.treno + ".si3", [&](record_scenario& s) {
        s.stato_iniziale = rassegna.stato_iniziale;
        s.stato_iniziale.posizione_iniziale = l.tratti.front().posizione;
        s.stato_iniziale.velocita_iniziale = 60;
      });
  if (!scritto) {
    ADD_FAILURE() << l.linea << "'s scenario does not read";
    return {};
  }
  if (muto) rotolamento_muto(cartella);

  halvico_test::ProgrammaProva programma;
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
  std::vector<Misura> misure(l.tratti.size());
  size_t tratto = 0;
  int k = 0;
  programma.guida([&] {
    const std::vector<int16_t> mix =
        stato_suoni.oggetto_directsound->advance(int(platform::kMixRate * fotogramma_ms / 1000));
    halvico_test::guida_senza_limiti();
    if (k >= attesa_fotogrammi) {
      Misura& m = misure[tratto];
      m.mix.insert(m.mix.end(), mix.begin(), mix.end());
      const double kmh = stato_corsa.velocita_treno * 3.6;
      m.kmh_min = std::min(m.kmh_min, kmh);
      m.kmh_max = std::max(m.kmh_max, kmh);
    }
    if (++k < attesa_fotogrammi + misura_fotogrammi) return true;
    k = 0;
    if (++tratto == l.tratti.size()) return false;
    // The train menu's position item: the stretch's metres typed, the time of day not set.
    const double dove = l.tratti[tratto].posizione;
    platform::set_box_responder([dove](const platform::BoxRecord& b) {
      platform::BoxAnswer a;
      if (b.kind == platform::BoxKind::Input)
        a.text = std::to_string(int(dove));
      else
        a.button = platform::kBoxNo;
      return a;
    });
    controlli_form1().cambia_posizione_treno.click();
    platform::set_box_responder([](const platform::BoxRecord&) {
      return platform::BoxAnswer{platform::kBoxYes, ""};
    });
    return true;
  });
  EXPECT_EQ(tratto, l.tratti.size()) << l.linea << ": the drive ended early";
  return misure;
}

// The rolling noise in the mix of a stretch: the mix less the mix of the same drive with silent
// rolling recordings, sample by sample (the drives are alike in everything else, frame by frame),
// as one channel.
halvico_test::SuonoFile rotolamento(const Misura& con, const Misura& senza) {
  halvico_test::SuonoFile r;
  r.formato.channels = 1;
  r.formato.samples_per_second = platform::kMixRate;
  r.formato.bits_per_sample = 16;
  for (size_t j = 0; j + 1 < con.mix.size() && j + 1 < senza.mix.size(); j += 2)
    r.campioni.push_back(int16_t(std::clamp(con.mix[j] - senza.mix[j], -32768, 32767)));
  return r;
}

// The rolling noise is audible on a stretch when its own level in the mix is above -50 dBFS. At
// 60 km/h with the neutral codes the rolling sound plays 19.5 dB under its recording (about -25
// dBFS), some -44 dBFS in the mix; -50 dBFS stays 10 dB above -60 dBFS, where a sound played at an
// ordinary listening level sinks into the room's own noise, and some 55 dB above what the same
// measure finds with the rolling turned down to its floor of -99 dB (under -100 dBFS, the rounding
// of the mix). What the measure finds is the rolling and nothing else: a low rumble, its power
// below 600 Hz (a sound of the rest of the mix left in the difference, the drives having parted,
// would bring the blowers', converter's and air's higher tones with it).
constexpr double soglia_dbfs = -50;

TEST(RotolamentoLinee, AtSixtyTheRollingNoiseIsHeardOnEveryStretchOfBothLines) {
  for (const Linea& l : linee) {
    SCOPED_TRACE(l.linea);
    const std::vector<Misura> con = misura_linea(l, false);
    const std::vector<Misura> senza = misura_linea(l, true);
    ASSERT_EQ(con.size(), l.tratti.size());
    ASSERT_EQ(senza.size(), l.tratti.size());
    for (size_t i = 0; i < l.tratti.size(); ++i) {
      const Tratto& t = l.tratti[i];
      SCOPED_TRACE(t.nome);
      // the train coasts at 60 km/h on both drives
      for (const Misura* m : {&con[i], &senza[i]}) {
        EXPECT_GT(m->kmh_min, 57) << t.posizione << " m";
        EXPECT_LT(m->kmh_max, 61) << t.posizione << " m";
      }
      ASSERT_EQ(con[i].mix.size(), senza[i].mix.size());
      const halvico_test::SuonoFile r = rotolamento(con[i], senza[i]);
      const double livello = halvico_test::rms_db(r.campioni);
      RecordProperty(std::string(l.linea) + " " + t.nome, std::to_string(livello) + " dBFS");
      EXPECT_GT(livello, soglia_dbfs) << t.posizione << " m";
      if (livello > soglia_dbfs) {
        EXPECT_GT(halvico_test::spettro(r).quota(0, 600), 0.8) << t.posizione << " m";
      }
    }
  }
}

}  // namespace
