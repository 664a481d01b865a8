// The E.444R's generated sounds as the build leaves them in the program folder, each checked as a
// driver would hear it: every file valid PCM; every loop holding its level across its seam; every
// one-shot starting and ending at silence and never cut off; rain, safety valve and sanders three
// different sounds; and what each mended sound must have: the horn's onset glide, the first-raise
// compressor's knocks and valve hiss, the weight of the coupling, the body of joints and points,
// the blowers' slow spin-up and run-down, the bridge's uneven beat, the announcement's one chime.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/suoni_file.h"

namespace {

namespace fs = std::filesystem;
using halvico_test::Anello;
using halvico_test::controlla_giunto;
using halvico_test::controlla_nessun_taglio;
using halvico_test::db;
using halvico_test::leggi_suono;
using halvico_test::periodo_battito;
using halvico_test::piu_forte;
using halvico_test::potenza;
using halvico_test::rms_db;
using halvico_test::spettro;
using halvico_test::SuonoFile;

const fs::path programma = HALVICO_PROGRAM_DIR;
const fs::path cartella_suoni = programma / "444r" / "suoni";

SuonoFile suono(const std::string& nome) { return leggi_suono(cartella_suoni / ("444_" + nome + ".wav")); }

// The loops of the set (what the program plays looping), by file name without "444_".
std::map<std::string, Anello> anelli() {
  std::map<std::string, Anello> a = {
      {"gs", {0.25, 0.25}},          {"sl_nota", {0.25, 0.25}},     {"fis_bp", {0.25, 0.25}},
      {"valvola_sp", {0.25, 0.25}},  {"sabbia", {0.25, 0.25}},      {"vmcentro", {0.25, 0.25}},
      {"trcentro", {0.25, 0.25}},    {"ficentro", {0.25, 0.25}},    {"rs", {0.25, 0.25}},
      {"tachigrafo", {0.2, 0.2}},    {"freno_a_mano", {0.25, 0.125}}, {"pl_campana", {0.25, 0.5}},
      {"comp_pacentro", {0.5, 1.0 / 12}}, {"gall", {0.5, 2.0}},
      {"ponte", {1.056, 1.056}},  // a carriage's bogies
      // the brake air, which the program plays looping and fades with the flow
      {"freno", {0.25, 0.5}}, {"sfreno", {0.25, 2.0 / 3}}, {"rapida", {0.25, 1.0 / 3}},
      {"freno_m", {0.25, 0.25}}, {"sfreno_m", {0.25, 0.25}},
      // drops at random: over a second, long enough to hold many of them
      {"pioggia", {1.0, 1.0}},
  };
  for (const auto& e : fs::directory_iterator(cartella_suoni)) {
    const std::string n = e.path().stem().string().substr(4);
    if (n.rfind("fondo_", 0) == 0) a[n] = {0.25, 1.0};
    if (n.rfind("rotaie_stridio_", 0) == 0) a[n] = {0.25, 0.75};
  }
  return a;
}

// The starts of machines, which run into their loops, and the tails, which take over from them.
bool e_inizio(const std::string& n) {
  return n.find("inizio") != std::string::npos || n == "gall_i" || n == "gall_iv";
}
bool e_coda(const std::string& n) { return n == "trfine" || n == "fifine" || n == "comp_pafine" || n == "vmfine"; }

std::vector<fs::path> tutti_i_file() {
  std::vector<fs::path> f;
  for (const fs::path& c : {cartella_suoni, programma / "444" / "suoni", programma / "scenari"})
    for (const auto& e : fs::directory_iterator(c))
      if (e.path().extension() == ".wav") f.push_back(e.path());
  std::sort(f.begin(), f.end());
  return f;
}

TEST(SuoniGenerati444r, EveryFileIsPcmEveryLoopHoldsItsLevelAcrossItsSeamAndNoOneShotIsCut) {
  const std::map<std::string, Anello> loop = anelli();
  int anelli_visti = 0, singoli_visti = 0;
  for (const fs::path& p : tutti_i_file()) {
    SCOPED_TRACE(p.filename().string());
    const SuonoFile s = leggi_suono(p);
    ASSERT_EQ(s.formato.format_tag, 1);
    ASSERT_EQ(s.formato.channels, 1);
    ASSERT_EQ(s.formato.bits_per_sample, 16);
    ASSERT_EQ(s.formato.samples_per_second, 22050u);
    ASSERT_FALSE(s.campioni.empty());
    std::string nome = p.stem().string();
    if (nome.rfind("444_", 0) == 0) nome = nome.substr(4);
    if (nome == "motori") {
      EXPECT_EQ(*std::max_element(s.campioni.begin(), s.campioni.end()), 0) << "the motor buffer is silence";
      continue;
    }
    if (const auto a = loop.find(nome); a != loop.end()) {
      controlla_giunto(s, a->second);
      ++anelli_visti;
      continue;
    }
    // Every other sound is heard once: a one-shot, the start of a machine or the tail of one.
    controlla_nessun_taglio(s);
    if (!e_coda(nome)) {
      EXPECT_LT(std::abs(s.campioni.front()), 64) << "starts at silence";
    }
    if (!e_inizio(nome)) {
      EXPECT_LT(std::abs(s.campioni.back()), 64) << "ends at silence";
      const double picco = *std::max_element(s.campioni.begin(), s.campioni.end());
      EXPECT_LT(rms_db(s, s.campioni.size() - s.campione(0.005), s.campioni.size()),
                20 * std::log10(picco / 32768) - 50)
          << "dies away by its end";
    }
    ++singoli_visti;
  }
  EXPECT_GE(anelli_visti, 21 + 3);
  EXPECT_GE(singoli_visti, 35);
}

// Rain, the safety valve and the sanders used to be one hiss: now their spectra lie at least 1 kHz
// apart, and only the rain is made of drops that stand out of it.
TEST(SuoniGenerati444r, RainSafetyValveAndSandersAreThreeDifferentSounds) {
  const SuonoFile pioggia = suono("pioggia"), valvola = suono("valvola_sp"), sabbia = suono("sabbia");
  const double p = spettro(pioggia).baricentro(), v = spettro(valvola).baricentro(), s = spettro(sabbia).baricentro();
  EXPECT_GE(std::fabs(p - v), 1000) << p << " " << v;
  EXPECT_GE(std::fabs(p - s), 1000) << p << " " << s;
  EXPECT_GE(std::fabs(v - s), 1000) << v << " " << s;
  // How far the loudest 5 ms stand over the typical ones.
  auto spicco = [](const SuonoFile& x) {
    std::vector<double> l;
    const size_t w = x.campione(0.005);
    for (size_t k = 0; k + w <= x.campioni.size(); k += w) l.push_back(db(potenza(x, k, w)));
    std::sort(l.begin(), l.end());
    return l[l.size() * 99 / 100] - l[l.size() / 2];
  };
  EXPECT_GT(spicco(pioggia), 8);
  EXPECT_LT(spicco(valvola), 6);
  EXPECT_LT(spicco(sabbia), 6);
}

// The horn stands on two reeds and glides up to its pitch as the air comes on, and glides down as
// it dies away.
TEST(SuoniGenerati444r, TheHornGlidesUpToItsTwoTonesAndDownAtTheEnd) {
  const SuonoFile inizio = suono("trinizio"), centro = suono("trcentro"), fine = suono("trfine");
  const size_t finestra = inizio.campione(0.06);
  EXPECT_NEAR(piu_forte(centro, 0, centro.campione(0.5), 320, 400), 370, 2);
  EXPECT_NEAR(piu_forte(centro, 0, centro.campione(0.5), 410, 480), 440, 2);
  const double attacco = piu_forte(inizio, inizio.campione(0.03), finestra, 300, 400);
  EXPECT_LT(attacco, 362) << "the onset is below the pitch";
  EXPECT_GT(attacco, 320);
  EXPECT_LT(piu_forte(fine, fine.campione(0.15), finestra, 300, 400), 362) << "the tail droops";
}

// The first-raise compressor: its piston knocks twelve times a second, its valves hiss, and it is
// no longer mostly sub-bass.
TEST(SuoniGenerati444r, TheFirstRaiseCompressorKnocksAndHisses) {
  const SuonoFile c = suono("comp_pacentro");
  const halvico_test::Spettro sp = spettro(c);
  EXPECT_GT(sp.baricentro(), 400);
  EXPECT_LT(sp.quota(0, 60), 0.3);
  EXPECT_GT(sp.quota(3000, 11025), 0.1) << "valve hiss";
  // The knock's period: the 2 ms level curve repeats best after 1/12 s.
  EXPECT_NEAR(periodo_battito(c, 0.04, 0.2), 1.0 / 12, 0.004);
}

// The buffers striking: a heavy, low impact that rings on with the rattle of loose gear, not a
// light clack of a sixth of a second.
TEST(SuoniGenerati444r, TheCouplingIsAHeavyImpactThatRingsAndRattles) {
  const SuonoFile a = suono("agganciorespingenti");
  EXPECT_GE(a.durata_ms(), 1500);
  EXPECT_GT(spettro(a, 0, a.campione(0.15)).quota(0, 300), 0.6) << "a low, heavy impact";
  double picco = -200;
  for (size_t k = 0; k + a.campione(0.05) <= a.campione(0.3); k += a.campione(0.01))
    picco = std::max(picco, rms_db(a, k, k + a.campione(0.05)));
  EXPECT_GT(rms_db(a, a.campione(0.5), a.campione(0.6)), picco - 40) << "rings on";
  EXPECT_GT(spettro(a, a.campione(0.2), a.campione(1.2)).quota(1000, 11025), 0.08) << "and rattles";
}

// Wheels on joints and points: the track's body, 100 to 300 Hz, carries the strike; at the points
// the frog's clunk is the heaviest blow.
TEST(SuoniGenerati444r, JointsAndPointsHaveBodyAndThePointsAFrogClunk) {
  for (const char* nome : {"rotaie_giunzioni_1_0", "rotaie_giunzioni_1_60", "scambi_1_60", "scambi_1_120"}) {
    const SuonoFile s = suono(nome);
    EXPECT_GT(spettro(s).quota(100, 300), 0.35) << nome;
  }
  // At 60 km/h the leading axle meets the blade at 0.05 s and the frog 16 m on, at 1.01 s.
  const SuonoFile s = suono("scambi_1_60");
  const double lama = rms_db(s, 0, s.campione(0.15)), cuore = rms_db(s, s.campione(0.96), s.campione(1.11));
  EXPECT_GT(cuore, lama + 2);
  EXPECT_LT(spettro(s, s.campione(0.96), s.campione(1.11)).baricentro(),
            spettro(s, 0, s.campione(0.15)).baricentro());
}

// The motor blowers come up to speed over seconds and run down for longer still, as big fans do:
// they lose speed fast at first, then coast on quietly.
TEST(SuoniGenerati444r, TheBlowersSpinUpAndRunDownAsBigFansDo) {
  const SuonoFile su = suono("vminizio"), centro = suono("vmcentro"), giu = suono("vmfine");
  const double regime = rms_db(centro.campioni);
  auto quando = [](const SuonoFile& s, auto condizione) {
    const size_t w = s.campione(0.25);
    for (size_t k = 0; k + w <= s.campioni.size(); k += w / 5)
      if (condizione(rms_db(s, k, k + w))) return double(k + w / 2) / s.formato.samples_per_second;
    return 1e9;
  };
  const double a_regime = quando(su, [&](double l) { return l > regime - 1; });
  EXPECT_GE(a_regime, 1.8) << "spins up over seconds";
  EXPECT_LE(a_regime, 3.0);
  EXPECT_GE(quando(giu, [&](double l) { return l < regime - 20; }), 3.0) << "runs down slowly";
  EXPECT_GE(quando(giu, [&](double l) { return l < regime - 40; }), 5.0) << "and coasts on";
  EXPECT_GE(giu.durata_ms(), 10000);
  EXPECT_LT(rms_db(giu, giu.campioni.size() - giu.campione(0.5), giu.campioni.size()), regime - 60) << "and stops";
}

// The bridge drums with the wheels on its girders in the rhythm of the carriages' bogies (two beats
// a bogie apart, then a carriage's length of rumble): an uneven beat, not a fixed tremolo.
TEST(SuoniGenerati444r, TheBridgeBeatIsUneven) {
  const SuonoFile s = suono("ponte");
  const size_t w = s.campione(0.01);
  std::vector<double> l;
  for (size_t k = 0; k + w <= s.campioni.size(); k += w) l.push_back(db(potenza(s, k, w)));
  std::vector<double> colpi;  // s of each rise of 6 dB over the level of 30 ms before
  for (size_t k = 3; k < l.size(); ++k)
    if (l[k] > l[k - 3] + 6 && (colpi.empty() || double(k) * 0.01 - colpi.back() > 0.08)) colpi.push_back(double(k) * 0.01);
  ASSERT_GE(colpi.size(), 6u);
  std::vector<double> intervalli;
  for (size_t k = 1; k < colpi.size(); ++k) intervalli.push_back(colpi[k] - colpi[k - 1]);
  double media = 0, scarto = 0;
  for (double x : intervalli) media += x / double(intervalli.size());
  for (double x : intervalli) scarto += (x - media) * (x - media) / double(intervalli.size());
  EXPECT_GT(std::sqrt(scarto) / media, 0.15) << "uneven";
  EXPECT_GT(1 / media, 1.5);
  EXPECT_LT(1 / media, 8.0);
}

// The announcement rings its chime once, at its start, and dies away; the chime's first tone never
// comes back in it.
TEST(SuoniGenerati444r, TheAnnouncementChimesOnce) {
  const SuonoFile s = leggi_suono(programma / "scenari" / "Rassegna_2117_suono1.wav");
  const double sol = 784;
  auto livello_sol = [&](double da) { return halvico_test::livello_tono(s, sol, da); };
  const double rintocco = livello_sol(0.3);
  for (double t = 2.5; t + 0.2 < s.durata_ms() / 1000; t += 0.2) EXPECT_LT(livello_sol(t), rintocco - 20) << t << " s";
}

// No voice is synthesised, so nothing stands in for one: after the chime's strikes the
// announcement holds only their ring, and below its lowest partial (523 Hz) and above its highest
// (2352 Hz) it is silent, where a band of noise used to fill four seconds.
TEST(SuoniGenerati444r, AfterItsChimeTheAnnouncementHoldsOnlyTheRing) {
  const SuonoFile s = leggi_suono(programma / "scenari" / "Rassegna_2117_suono1.wav");
  const halvico_test::Spettro dopo = spettro(s, s.campione(2.0), s.campioni.size());
  EXPECT_LT(dopo.quota(0, 450), 1e-4);
  EXPECT_LT(dopo.quota(2500, 11025), 1e-4);
}

}  // namespace
