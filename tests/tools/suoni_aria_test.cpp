// The sound sets of the three families as the build leaves them in the program folder, listened to
// for what a driver tells apart: each family's air sounds (the automatic brake's application and
// release and its emergency venting, the independent brake's application and release, the
// cab-signal valve's venting, the coupling's pipes, the whistle's leak) are sounds of their own,
// no two with third-octave spectra alike, and each has its character; and no loop swells and
// sinks at a fixed rate, unless its beat is what it is. With HALVICO_SPETTROGRAMMI set to a
// folder, the spectrogram of every sound looked at is saved there as PNG.
//
// How alike two sounds are: the RMS over the 20 third-octave bands from 100 Hz to 8 kHz of the
// difference of their level-normalised third-octave spectra (terzi_ottava, distanza_terzi).
// A loop's swing at a fixed rate: the strongest component, at a rate up to 8 Hz, of its level in
// 50 ms windows taken round the loop, from crest to trough (oscillazione_livello).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/suoni_file.h"

namespace {

namespace fs = std::filesystem;
using halvico_test::leggi_suono;
using halvico_test::SuonoFile;

// A family's sound set: its parameter file, its folder in the program folder and its prefix.
struct Famiglia {
  const char* nome;
  const char* parametri;  // under data/
  const char* cartella;   // under the program folder
  const char* prefisso;
  std::vector<std::string> aria;  // its air sounds
};

std::vector<Famiglia> famiglie() {
  const std::vector<std::string> locomotiva = {"freno",  "sfreno", "rapida",          "freno_m",       "sfreno_m",
                                               "rsins",  "fis_bp", "aggancioscarica", "taglioscarica", "comp_pasfiato"};
  return {{"E.444R", "444r/suoni_444r.json", "444r/suoni", "444_", locomotiva},
          {"E.646", "646/suoni_646.json", "646/suoni", "646_", locomotiva},
          // the TAF couples by its automatic coupler, whose air goes with the coupler heads' blow
          {"TAF", "TAF/suoni_taf.json", "TAF/suoni", "Taf_",
           {"freno", "sfreno", "rapida", "freno_m", "sfreno_m", "rsins", "fis_bp", "aggancioautomatico"}}};
}

fs::path file_di(const Famiglia& f, const std::string& nome, const std::string& cartella = "") {
  return fs::path(HALVICO_PROGRAM_DIR) / (cartella.empty() ? f.cartella : cartella) / (f.prefisso + nome + ".wav");
}

void spettrogramma(const fs::path& file, const SuonoFile& s) {
  const char* cartella = std::getenv("HALVICO_SPETTROGRAMMI");
  if (cartella == nullptr) return;
  EXPECT_TRUE(halvico_test::salva_spettrogramma_png(std::string(cartella) + "/" + file.stem().string() + ".png", s,
                                                    file.stem().string()));
}

TEST(SuoniAria, NoTwoAirSoundsOfAFamilyHaveSpectraWithinThreeDecibels) {
  for (const Famiglia& f : famiglie()) {
    SCOPED_TRACE(f.nome);
    std::vector<std::vector<double>> spettri;
    for (const std::string& n : f.aria) {
      const SuonoFile s = leggi_suono(file_di(f, n));
      spettrogramma(file_di(f, n), s);
      spettri.push_back(halvico_test::terzi_ottava(s));
    }
    double vicini = 1e9;
    std::string coppia;
    for (size_t i = 0; i < f.aria.size(); ++i)
      for (size_t j = i + 1; j < f.aria.size(); ++j) {
        const double d = halvico_test::distanza_terzi(spettri[i], spettri[j]);
        EXPECT_GE(d, 3) << f.aria[i] << " and " << f.aria[j];
        if (d < vicini) {
          vicini = d;
          coppia = f.aria[i] + " and " + f.aria[j];
        }
      }
    std::printf("[ air      ] %s: the nearest two, %s, %.1f dB apart\n", f.nome, coppia.c_str(), vicini);
  }
}

// The third-octave band (0 for 100 Hz ... 19 for 8 kHz) of a frequency, and a sound's loudest.
size_t banda_di(double hz) { return size_t(std::lround(10 * std::log10(hz))) - 20; }
size_t piu_forte(const std::vector<double>& t) { return size_t(std::max_element(t.begin(), t.end()) - t.begin()); }

// The level (dB) of each 10 ms of a one-shot, and when (s) its loudest one comes.
std::vector<double> livelli_10ms(const SuonoFile& s) {
  std::vector<double> l;
  const size_t w = s.campione(0.01);
  for (size_t k = 0; k + w <= s.campioni.size(); k += w) l.push_back(halvico_test::rms_db(s, k, k + w));
  return l;
}

using Controllo = std::function<void(const SuonoFile&, const std::vector<double>& terzi)>;

// An application: a rush climbing to the treble, its loudest band at 2.5 kHz or above and the
// 1 kHz band 15 dB or more under it.
const Controllo sale = [](const SuonoFile&, const std::vector<double>& t) {
  EXPECT_GE(halvico_test::centro_terzo(piu_forte(t)), 2500 * 0.99);
  EXPECT_LE(t[banda_di(1000)], t[piu_forte(t)] - 15);
};
// A release: an exhaust falling away to the treble, its loudest band at 2.5 kHz or below and the
// 6.3 kHz band 10 dB or more under it.
const Controllo cala = [](const SuonoFile&, const std::vector<double>& t) {
  EXPECT_LE(halvico_test::centro_terzo(piu_forte(t)), 2500 * 1.01);
  EXPECT_LE(t[banda_di(6300)], t[piu_forte(t)] - 10);
};
// A burst: at its loudest within 30 ms of its start, 20 dB down within the second after.
const Controllo scoppio = [](const SuonoFile& s, const std::vector<double>&) {
  const std::vector<double> l = livelli_10ms(s);
  const size_t picco = size_t(std::max_element(l.begin(), l.end()) - l.begin());
  EXPECT_LE(picco, 3u);
  EXPECT_TRUE(std::any_of(l.begin() + long(picco), l.begin() + long(std::min(l.size(), picco + 100)),
                          [&](double x) { return x < l[picco] - 20; }));
};
// The emergency venting as it goes on: a roar across the band, every band from 200 Hz to 8 kHz
// within 12 dB of the loudest.
const Controllo getto = [](const SuonoFile&, const std::vector<double>& t) {
  for (size_t b = banda_di(200); b < t.size(); ++b) EXPECT_GE(t[b], t[piu_forte(t)] - 12) << halvico_test::centro_terzo(b);
};
// A leak's thin whistle: one band standing 12 dB or more over the bands two thirds of an octave
// either side.
const Controllo fischio = [](const SuonoFile&, const std::vector<double>& t) {
  const size_t b = piu_forte(t);
  ASSERT_TRUE(b >= 2 && b + 2 < t.size());
  EXPECT_GE(t[b] - std::max(t[b - 2], t[b + 2]), 12);
};
// The pipes coupled: the air swelling into the pipe, at its loudest a sixth of a second or more
// after its start, not at once.
const Controllo gonfia = [](const SuonoFile& s, const std::vector<double>&) {
  const std::vector<double> l = livelli_10ms(s);
  EXPECT_GE(std::max_element(l.begin(), l.end()) - l.begin(), 15);
};

TEST(SuoniAria, EachAirSoundHasItsCharacter) {
  const struct {
    const char* file;
    const char* cosa;
    const Controllo& controlla;
  } caratteri[] = {
      {"freno", "the automatic brake's application, a rising rush", sale},
      {"freno_m", "the independent brake's application, a rising rush", sale},
      {"sfreno", "the automatic brake's release, a falling exhaust", cala},
      {"sfreno_m", "the independent brake's release, a falling exhaust", cala},
      {"rapida", "the emergency venting, a roar", getto},
      {"rsins", "the cab-signal valve's venting, a burst", scoppio},
      {"taglioscarica", "the pipes parting, a burst", scoppio},
      {"comp_pasfiato", "the compressor's blow-off, a burst", scoppio},
      {"aggancioscarica", "the pipes coupled, a swelling rush", gonfia},
      {"fis_bp", "the whistle's leak, a thin whistle", fischio},
  };
  for (const Famiglia& f : famiglie())
    for (const auto& c : caratteri) {
      if (std::find(f.aria.begin(), f.aria.end(), c.file) == f.aria.end()) continue;
      SCOPED_TRACE(std::string(f.nome) + " " + c.file + ": " + c.cosa);
      const SuonoFile s = leggi_suono(file_di(f, c.file));
      c.controlla(s, halvico_test::terzi_ottava(s));
    }
}

// The loops a family's parameter file describes (loops and the loops of machines, the running
// noise of every number, the squeal of every band), as their files in the program folder.
std::vector<fs::path> anelli(const Famiglia& f) {
  std::ifstream in(fs::path(HALVICO_SOURCE_DIR) / "data" / f.parametri);
  const nlohmann::json p = nlohmann::json::parse(in);
  std::vector<fs::path> r;
  for (const auto& d : p.at("suoni")) {
    const std::string forma = d.at("forma");
    if (forma == "anello" || forma == "macchina")
      r.push_back(file_di(f, d.at("file").get<std::string>(), d.value("cartella", std::string())));
  }
  for (const auto& e : fs::directory_iterator(fs::path(HALVICO_PROGRAM_DIR) / f.cartella)) {
    const std::string n = e.path().stem().string().substr(std::string(f.prefisso).size());
    if (n.rfind("fondo_", 0) == 0 || n.rfind("rotaie_stridio_", 0) == 0) r.push_back(e.path());
  }
  return r;
}

TEST(SuoniAria, NoLoopSwingsByMoreThanADecibelAtAFixedRate) {
  // Loops whose beat is what they are: the repeater's buzzer and horn, the level-crossing bell, the
  // hand-brake pawl, the speed recorder's escapement, the compressors' pistons, the controller's
  // ratchet, the bogies on a bridge's girders; and the rain, single drops at random, some loud.
  const std::set<std::string> a_battiti = {"rs",         "pl_campana",          "freno_a_mano",        "tachigrafo",
                                           "comp_pacentro", "compressore1_centro", "compressore2_centro", "roncola_r2",
                                           "roncola_r3", "ponte",               "pioggia"};
  for (const Famiglia& f : famiglie()) {
    int visti = 0;
    for (const fs::path& p : anelli(f)) {
      const std::string nome = p.stem().string().substr(std::string(f.prefisso).size());
      if (a_battiti.count(nome)) continue;
      SCOPED_TRACE(p.filename().string());
      const SuonoFile s = leggi_suono(p);
      spettrogramma(p, s);
      const halvico_test::Oscillazione o = halvico_test::oscillazione_livello(s);
      EXPECT_LE(o.db, 1) << "a swing of " << o.db << " dB at " << o.hz << " Hz";
      ++visti;
    }
    EXPECT_GE(visti, 15) << f.nome;
  }
}

}  // namespace
