// The E.444R's generated sounds as the build leaves them in the program folder: every file a small
// mono 16-bit PCM WAV that neither clips nor clicks where it loops, the set complete and within
// the size rules of its loader, the streamed machines joining start, loop and tail, and the
// running families present for every number the lines use in every speed band, louder at speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "platform/sound_mixer.h"
#include "sound/suoni_ciclici.h"
#include "support/suoni_file.h"
#include "support/vista_linea.h"

namespace {

namespace fs = std::filesystem;

const fs::path cartella_suoni = fs::path(HALVICO_PROGRAM_DIR) / "444r" / "suoni";

using halvico_test::leggi_suono;
using halvico_test::passo_tipico;
using halvico_test::si_incontrano;
using Suono = halvico_test::SuonoFile;

Suono suono(const std::string& nome) { return leggi_suono(cartella_suoni / ("444_" + nome + ".wav")); }

std::vector<fs::path> tutti_i_file() {
  std::vector<fs::path> f;
  for (const fs::path& cartella : {cartella_suoni, fs::path(HALVICO_PROGRAM_DIR) / "444" / "suoni"})
    for (const auto& e : fs::directory_iterator(cartella)) f.push_back(e.path());
  std::sort(f.begin(), f.end());
  return f;
}

TEST(SuoniGeneratiE444r, EveryFileIsSmallCleanPcmThatLoopsWithoutAClick) {
  const std::vector<fs::path> file = tutti_i_file();
  ASSERT_GE(file.size(), 57u + 1u);
  for (const fs::path& p : file) {
    SCOPED_TRACE(p.filename().string());
    // The blowers run down as long as big fans take to stop; every other sound is short.
    EXPECT_LE(fs::file_size(p), p.filename() == "444_vmfine.wav" ? 600u * 1024u : 200u * 1024u);
    const Suono s = leggi_suono(p);
    EXPECT_EQ(s.formato.format_tag, 1);
    EXPECT_EQ(s.formato.channels, 1);
    EXPECT_EQ(s.formato.bits_per_sample, 16);
    EXPECT_EQ(s.formato.samples_per_second, 22050u);
    ASSERT_GE(s.campioni.size() * 2, 5u);
    int picco = 0;
    for (int16_t c : s.campioni) picco = std::max(picco, std::abs(int(c)));
    EXPECT_LT(picco, 32000) << "clips";
    if (p.filename() != "444_motori.wav") {
      EXPECT_GT(picco, 600) << "silent";
    }
    // Played round, the last sample runs into the first (a machine's start runs into its loop
    // and its tail takes over from it instead, checked with the set).
    const std::string nome = p.filename().string();
    const bool macchina = nome.find("inizio") != std::string::npos || nome == "444_gall_i.wav" ||
                          nome == "444_gall_iv.wav" || nome == "444_trfine.wav" ||
                          nome == "444_fifine.wav" || nome == "444_comp_pafine.wav";
    if (!macchina) {
      EXPECT_TRUE(si_incontrano(s.campioni.back(), s.campioni.front(), s.campioni))
          << s.campioni.back() << " then " << s.campioni.front() << ", ordinary step "
          << passo_tipico(s.campioni);
    }
  }
}

TEST(SuoniGeneratiE444r, TheSetMeetsTheSizeRulesOfItsLoader) {
  for (const char* nome :
       {"fondo_1", "freno", "sfreno", "rapida", "freno_m", "sfreno_m", "pantografo_on",
        "pantografo_off", "chiave_banco_off", "chiave_banco_on", "vminizio", "vmcentro", "vmfine",
        "ic", "dis1", "dis2", "dis3", "motori", "apri", "apri_a", "chiudi", "chiudi_apri", "gall_i",
        "gall_iv", "gall", "sl_nota", "sabbia", "rs_chiave_on", "rs_chiave_off", "rs", "rsins",
        "bipolare", "freno_a_mano", "int_on_banco", "int_off_banco", "ir_apertura", "gs", "fis_bp",
        "fiinizio", "fifine", "ficentro", "trinizio", "trfine", "trcentro", "comp_painizio",
        "comp_pafine", "comp_pacentro", "comp_pasfiato", "valvola_sp", "pl_campana", "ponte",
        "agganciomaglia", "aggancioscarica", "agganciorespingenti", "tagliomaglia",
        "taglioscarica", "pioggia"})
    EXPECT_TRUE(fs::exists(cartella_suoni / ("444_" + std::string(nome) + ".wav"))) << nome;
  EXPECT_TRUE(fs::exists(fs::path(HALVICO_PROGRAM_DIR) / "444" / "suoni" / "444_tachigrafo.wav"));

  const Suono motori = suono("motori");
  EXPECT_GE(motori.campioni.size() * 2,
            2 * size_t(0.15 * motori.formato.average_bytes_per_second) + 300);
  EXPECT_GE(suono("vmcentro").campioni.size(), suono("vminizio").campioni.size());
  EXPECT_GE(suono("gall").campioni.size(), suono("gall_i").campioni.size());
  EXPECT_GE(suono("gall").campioni.size(), suono("gall_iv").campioni.size());
  for (const char* m : {"tr", "fi", "comp_pa"}) {
    SCOPED_TRACE(m);
    const Suono inizio = suono(std::string(m) + "inizio"), centro = suono(std::string(m) + "centro"),
                fine = suono(std::string(m) + "fine");
    EXPECT_GE(centro.campioni.size(), inizio.campioni.size());
    EXPECT_GE(centro.durata_ms(), fine.durata_ms() + 500);
    // The start runs into the loop; the tail takes over where the program splices it in, one
    // sample before a crest of the loop (the first one from the loop's start), and dies away.
    EXPECT_TRUE(si_incontrano(inizio.campioni.back(), centro.campioni.front(), centro.campioni));
    dati_suono byte;
    for (int16_t c : centro.campioni) {
      byte.push_back(uint8_t(uint16_t(c) & 0xFF));
      byte.push_back(uint8_t(uint16_t(c) >> 8));
    }
    const size_t giunto = size_t(suoni_punto_coda(byte, 0, 0, 16)) / 2;
    ASSERT_LT(giunto + 1, centro.campioni.size());
    EXPECT_TRUE(si_incontrano(centro.campioni[giunto - 1], fine.campioni[0], centro.campioni));
    EXPECT_TRUE(si_incontrano(fine.campioni[0], fine.campioni[1], centro.campioni));
    EXPECT_NEAR(fine.campioni[1], centro.campioni[giunto + 1], 64);
    EXPECT_LT(std::abs(fine.campioni.back()), 64);
    EXPECT_LT(std::abs(inizio.campioni.front()), 64);
  }
  // The blowers' spin-up runs into their loop.
  const Suono vm = suono("vmcentro");
  EXPECT_TRUE(si_incontrano(suono("vminizio").campioni.back(), vm.campioni.front(), vm.campioni));
}

// The loudest 50 ms of a sound, RMS.
double livello_massimo(const Suono& s) {
  const size_t finestra = s.formato.samples_per_second / 20;
  double migliore = 0;
  for (size_t i = 0; i + finestra <= s.campioni.size(); i += finestra / 2) {
    double e = 0;
    for (size_t k = i; k < i + finestra; ++k) e += double(s.campioni[k]) * s.campioni[k];
    migliore = std::max(migliore, std::sqrt(e / double(finestra)));
  }
  return migliore;
}

TEST(SuoniGeneratiE444r, EveryNumberTheLinesUseHasItsFilesInEveryBandLouderAtSpeed) {
  const char* const bande[] = {"_5",  "_10", "_15",  "_20",  "_25",  "_35",  "_45",
                               "_60", "_75", "_95", "_120", "_150", "_185", "_225"};
  std::set<int> scambi{1}, giunzioni{1}, stridio{1}, fondo{1};
  for (const char* linea : {"Prato_Vaiano", "Rassegna"}) {
    const std::string scenario = std::string(linea) == "Rassegna" ? "2117" : "544";
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, linea, scenario));
    for (const record_tratta& t : stato_linea.tratte)
      for (const record_oggetto_linea& o : t.oggetti) {
        if (o.p1 <= 0) continue;
        if (o.tipo == 50) scambi.insert(o.p1);
        if (o.tipo == 51) giunzioni.insert(o.p1);
        if (o.tipo == 52) stridio.insert(o.p1);
        if (o.tipo == 47) fondo.insert(o.p1);
      }
  }
  EXPECT_GE(scambi.size() + giunzioni.size(), 3u) << "the review line has points and joints";
  for (int n : scambi) {
    for (const char* b : bande)
      EXPECT_TRUE(fs::exists(cartella_suoni / ("444_scambi_" + std::to_string(n) + b + ".wav")));
    const double piano = livello_massimo(suono("scambi_" + std::to_string(n) + "_5"));
    const double medio = livello_massimo(suono("scambi_" + std::to_string(n) + "_60"));
    const double forte = livello_massimo(suono("scambi_" + std::to_string(n) + "_225"));
    EXPECT_LT(piano, medio) << "points " << n;
    EXPECT_LT(medio, forte) << "points " << n;
  }
  for (int n : giunzioni) {
    const std::string base = "rotaie_giunzioni_" + std::to_string(n);
    EXPECT_TRUE(fs::exists(cartella_suoni / ("444_" + base + "_0.wav")));
    for (const char* b : bande) EXPECT_TRUE(fs::exists(cartella_suoni / ("444_" + base + b + ".wav")));
    EXPECT_LT(livello_massimo(suono(base + "_5")), livello_massimo(suono(base + "_225"))) << base;
  }
  for (int n : stridio)
    for (const char* b : {"_vb", "_vm", "_va"})
      EXPECT_TRUE(fs::exists(cartella_suoni / ("444_rotaie_stridio_" + std::to_string(n) + b + ".wav")));
  for (int n : fondo) EXPECT_TRUE(fs::exists(cartella_suoni / ("444_fondo_" + std::to_string(n) + ".wav")));
}

// Power of the frequency f (Hz) in the first `n` samples of a sound (Goertzel).
double potenza(const Suono& s, double f, size_t n = 8192) {
  n = std::min(n, s.campioni.size());
  const double w = 2 * M_PI * f / s.formato.samples_per_second, k = 2 * std::cos(w);
  double a = 0, b = 0;
  for (size_t i = 0; i < n; ++i) {
    const double c = s.campioni[i] + k * a - b;
    b = a;
    a = c;
  }
  return a * a + b * b - k * a * b;
}

double piu_forte(const Suono& s, double da, double a) {
  double migliore = da, p_migliore = -1;
  for (double f = da; f <= a; f += 1) {
    const double p = potenza(s, f);
    if (p > p_migliore) {
      p_migliore = p;
      migliore = f;
    }
  }
  return migliore;
}

double baricentro(const Suono& s) { return halvico_test::spettro(s).baricentro(); }

TEST(SuoniGeneratiE444r, EachMachineSoundsAtItsOwnPitch) {
  struct {
    const char* nome;
    double da, a;    // Hz searched
    double attesa;   // the strongest
  } casi[] = {
      {"trcentro", 100, 3000, 370},      // the horn's lower reed...
      {"ficentro", 300, 5000, 1250},     // the whistle
      {"vmcentro", 50, 1000, 185},       // the blowers' blades
      {"gs", 50, 3000, 100},             // the converter's ripple
      {"sl_nota", 100, 3000, 620},       // the wheel-slip tone
      {"pl_campana", 300, 3000, 1050},   // the crossing bell
  };
  for (const auto& c : casi) EXPECT_NEAR(piu_forte(suono(c.nome), c.da, c.a), c.attesa, 2) << c.nome;
  // ... with its upper reed almost as strong: a two-tone horn.
  const Suono tromba = suono("trcentro");
  EXPECT_GT(potenza(tromba, 440), 0.5 * potenza(tromba, 370));
  EXPECT_LT(potenza(tromba, 405), 0.01 * potenza(tromba, 370));
}

TEST(SuoniGeneratiE444r, AirHissesAreBrightAndTheRollingSoundsDark) {
  for (const char* aria : {"freno", "rapida", "valvola_sp", "sabbia"})
    EXPECT_GT(baricentro(suono(aria)), 2000) << aria;
  // the brake's release, an exhaust falling away to the treble: lower, yet air, not rolling
  EXPECT_GT(baricentro(suono("sfreno")), 1200);
  for (const char* rotolamento : {"fondo_1", "gall", "ponte"})
    EXPECT_LT(baricentro(suono(rotolamento)), 800) << rotolamento;
}

}  // namespace
