// The E.646's and the TAF's generated sounds as the build leaves them in the program folder: every
// file each loader reads is there under the name the loader spells (folders and names compared
// without regard to case), valid PCM and within the loaders' length rules; every loop holds its
// level across its seam, every start runs into its loop and every one-shot dies away uncut; and
// each sound has what a driver would listen for: the horns' two reeds, the whistles' pitch, the
// compressors' and the controller ratchet's beat, the blowers' spin-up and run-down, the steady
// hiss of the brake air that the program loops and fades with the flow (the E.444R's too), the
// TAF's door chime and hum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "line/file_scenario.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"
#include "stato.h"
#include "support/suoni_file.h"

namespace {

namespace fs = std::filesystem;
using halvico_test::Anello;
using halvico_test::leggi_suono;
using halvico_test::rms_db;
using halvico_test::SuonoFile;

// A sound made of a start running into its loop and a tail: a tail the program splices into the
// playing loop (horn, whistle, first-raise compressor) or, with a run-down ratio k, a run-down played
// on its own whose restart arithmetic takes k bytes of it for each byte of the start (blowers and
// compressors of the E.646). A tunnel entry has no tail.
struct TreParti {
  const char *inizio, *centro, *fine;
  bool innestata;
  int k;
};

// What a family's loader reads: its sound folder as a system path with the file prefix, every
// file of its set as the loader spells it, the motor buffer, the loops with how they repeat, and
// the three-part sounds.
struct Famiglia {
  const char* nome;
  const char* cartella;  // "\\646\\suoni" or "\\TAF\\suoni", as the scenery's background zones spell it
  const char* prefisso;  // of every file in it
  std::vector<std::string> caricati;  // system paths, as the loader writes them
  const char* motori;
  std::map<std::string, Anello> anelli;
  std::vector<TreParti> tre_parti;
};

std::vector<std::string> con_percorso(const std::string& radice, const std::vector<const char*>& nomi) {
  std::vector<std::string> r;
  for (const char* n : nomi) r.push_back(radice + n + ".wav");
  return r;
}

// Loops common to both sets, by file name without its prefix.
std::map<std::string, Anello> anelli_comuni() {
  return {{"freno", {0.25, 0.5}},      {"sfreno", {0.25, 2.0 / 3}}, {"rapida", {0.25, 1.0 / 3}},
          {"freno_m", {0.25, 0.25}},   {"sfreno_m", {0.25, 0.25}},  {"fis_bp", {0.25, 0.25}},
          {"valvola_sp", {0.25, 0.25}}, {"sl_nota", {0.25, 0.25}},  {"pl_campana", {0.25, 0.5}},
          // random drops, and the tunnel's rumble over a whole swell of it
          {"sabbia", {0.25, 0.25, true}}, {"pioggia", {1.0, 1.0, true}}, {"gall", {1.0, 1.0, true}},
          {"trcentro", {0.25, 0.25}},
          // whistles: the narrow band of air noise round the pipe's note
          {"ficentro", {0.25, 0.25, true}}};
}

Famiglia e646() {
  Famiglia f{"E.646", "\\646\\suoni", "646_", {}, "Motori", anelli_comuni(), {}};
  f.caricati = con_percorso(
      "\\646\\suoni\\646_",
      {"fondo_1", "tachigrafo", "freno", "sfreno", "rapida", "freno_m", "sfreno_m", "pantografo_on", "pantografo_off",
       "vminizio", "vmcentro", "vmfine", "compressore1_inizio", "compressore1_centro", "compressore1_fine",
       "compressore2_inizio", "compressore2_centro", "compressore2_fine", "ic", "ce_aprichiudi_1", "ce_com_ven",
       "freno_a_mano", "bipolare_on", "bipolare_off", "invertitore0", "invertitore", "Motori", "cep_apri", "cep_apri_a",
       "ce_aprichiudi_2", "transizione_a", "cem", "roncola_s", "roncola_a", "roncola_fcne", "roncola_rbc", "roncola_r1",
       "roncola_r2", "roncola_r3", "roncola_fcsa", "roncola_fi", "gall_i", "gall_iv", "gall", "sl_nota", "sabbia",
       "rs_chiave_on", "rs_chiave_off", "rs", "rsins", "int_on_banco", "int_off_banco", "ir_apertura", "fis_bp",
       "porte_apertura", "porte_chiusura", "fiinizio", "fifine", "ficentro", "trinizio", "trfine", "trcentro",
       "comp_painizio", "comp_pafine", "comp_pacentro", "comp_pasfiato", "valvola_sp", "pl_campana", "ponte",
       "agganciomaglia", "aggancioscarica", "agganciorespingenti", "tagliomaglia", "taglioscarica", "pioggia"});
  f.anelli.insert({{"rs", {0.25, 1.0 / 3}},
                   {"tachigrafo", {0.25, 0.25}},
                   {"freno_a_mano", {0.25, 1.0 / 6}},
                   {"ponte", {1.056, 1.056}},
                   {"vmcentro", {0.25, 0.25}},
                   {"compressore1_centro", {0.5, 1.0 / 9}},
                   {"compressore2_centro", {0.5, 1.0 / 8.5}},
                   {"comp_pacentro", {0.5, 1.0 / 11}},
                   {"roncola_r2", {0.25, 1.0 / 12.6}},
                   {"roncola_r3", {0.25, 1.0 / 25.2}}});
  f.tre_parti = {{"vminizio", "vmcentro", "vmfine", false, 4},
                 {"compressore1_inizio", "compressore1_centro", "compressore1_fine", false, 2},
                 {"compressore2_inizio", "compressore2_centro", "compressore2_fine", false, 2},
                 {"trinizio", "trcentro", "trfine", true, 0},
                 {"fiinizio", "ficentro", "fifine", true, 0},
                 {"comp_painizio", "comp_pacentro", "comp_pafine", true, 0},
                 {"gall_i", "gall", nullptr, false, 0},
                 {"gall_iv", "gall", nullptr, false, 0}};
  return f;
}

Famiglia taf() {
  Famiglia f{"TAF", "\\TAF\\suoni", "Taf_", {}, "Motori", anelli_comuni(), {}};
  // The loader's own spellings, case and all.
  f.caricati = con_percorso(
      "", {"\\taf\\suoni\\taf_fondo_1", "\\Taf\\suoni\\Taf_tachigrafo", "\\Taf\\suoni\\Taf_freno", "\\Taf\\suoni\\Taf_sfreno",
           "\\Taf\\suoni\\Taf_rapida", "\\Taf\\suoni\\Taf_freno_m", "\\Taf\\suoni\\Taf_sfreno_m",
           "\\Taf\\suoni\\taf_pantografo_on", "\\Taf\\suoni\\Taf_pantografo_off", "\\Taf\\suoni\\taf_fondo_batterie_on",
           "\\Taf\\suoni\\Taf_batterie_off", "\\Taf\\suoni\\Taf_batterie_on", "\\Taf\\suoni\\Taf_bipolare_off",
           "\\Taf\\suoni\\Taf_bipolare_on", "\\Taf\\suoni\\Taf_invertitore_a_zero",
           "\\Taf\\suoni\\Taf_invertitore_avanti_indietro", "\\Taf\\suoni\\Taf_Motori", "\\Taf\\suoni\\Taf_ir_chiusura",
           "\\Taf\\suoni\\Taf_ir_apertura", "\\Taf\\suoni\\Taf_gall_i", "\\Taf\\suoni\\Taf_gall_iv", "\\Taf\\suoni\\Taf_gall",
           "\\Taf\\suoni\\Taf_sl_nota", "\\Taf\\suoni\\Taf_sabbia", "\\Taf\\suoni\\Taf_rs_chiave_on",
           "\\Taf\\suoni\\Taf_rs_chiave_off", "\\Taf\\suoni\\Taf_rs", "\\Taf\\suoni\\Taf_rsins",
           "\\Taf\\suoni\\Taf_int_on_banco", "\\Taf\\suoni\\Taf_int_off_banco", "\\Taf\\suoni\\Taf_int_on",
           "\\Taf\\suoni\\Taf_int_off", "\\Taf\\suoni\\Taf_chiave_banco_off", "\\Taf\\suoni\\Taf_chiave_banco_on",
           "\\Taf\\suoni\\taf_fis_bp", "\\Taf\\suoni\\taf_porte_apertura", "\\Taf\\suoni\\taf_porte_chiusura",
           "\\Taf\\suoni\\Taf_fiinizio", "\\Taf\\suoni\\Taf_fifine", "\\Taf\\suoni\\Taf_ficentro",
           "\\Taf\\suoni\\Taf_trinizio", "\\Taf\\suoni\\Taf_trfine", "\\Taf\\suoni\\Taf_trcentro",
           "\\taf\\suoni\\taf_comp_painizio", "\\taf\\suoni\\taf_comp_pafine", "\\taf\\suoni\\taf_comp_pacentro",
           "\\Taf\\suoni\\taf_compressore_on_off", "\\Taf\\suoni\\taf_valvola_sp", "\\Taf\\suoni\\Taf_pl_campana",
           "\\Taf\\suoni\\Taf_ponte", "\\Taf\\suoni\\Taf_aggancioautomatico", "\\Taf\\suoni\\Taf_pioggia",
           "\\Taf\\suoni\\Taf_rubinetto_freno_fe", "\\Taf\\suoni\\Taf_lcm_a", "\\Taf\\suoni\\Taf_lcm_b",
           "\\Taf\\suoni\\Taf_lca_a", "\\Taf\\suoni\\Taf_lca_b", "\\Taf\\suoni\\Taf_lv_neutra",
           "\\Taf\\suoni\\Taf_lv_incrementa_decrementa"});
  f.anelli.insert({{"rs", {0.25, 0.5}},
                   {"tachigrafo", {0.25, 0.5}},
                   {"ponte", {1.044, 1.044}},
                   {"fondo_batterie_on", {0.25, 0.25}},
                   {"comp_pacentro", {0.5, 1.0 / 14}}});
  f.tre_parti = {{"trinizio", "trcentro", "trfine", true, 0},
                 {"fiinizio", "ficentro", "fifine", true, 0},
                 {"comp_painizio", "comp_pacentro", "comp_pafine", true, 0},
                 {"gall_i", "gall", nullptr, false, 0},
                 {"gall_iv", "gall", nullptr, false, 0}};
  return f;
}

std::vector<Famiglia> famiglie() { return {e646(), taf()}; }

// Sets the program folder to the one the build filled, for the tests' lifetime, and back.
class SuoniMezzi : public ::testing::Test {
 protected:
  void SetUp() override {
    azzera_stato();
    platform::set_program_folder(HALVICO_PROGRAM_DIR);
  }
  void TearDown() override {
    azzera_stato();
    platform::set_program_folder("");
  }

  static fs::path percorso(const std::string& sistema) {
    return platform::host_path(platform::program_path(sistema));
  }
  static SuonoFile suono(const Famiglia& f, const std::string& nome) {
    return leggi_suono(percorso(std::string(f.cartella) + "\\" + f.prefisso + nome + ".wav"));
  }
};

// The numbers of the running families the lines' scenarios use (their p1), with 1 always, read as
// the program reads them: every scenario of the program folder with its sections.
struct NumeriLinea {
  std::set<int> scambi{1}, giunzioni{1}, fondo{1};
};

NumeriLinea numeri_linea() {
  NumeriLinea n;
  int scenari = 0;
  for (const auto& e : fs::directory_iterator(fs::path(HALVICO_PROGRAM_DIR) / "scenari")) {
    if (e.path().extension() != ".si3") continue;
    const std::string nome = e.path().stem().string();
    const size_t sotto = nome.rfind('_');
    azzera_stato();
    platform::set_program_folder(HALVICO_PROGRAM_DIR);
    EXPECT_EQ(leggi_file_percorso(nome.substr(0, sotto), nome.substr(sotto + 1)), 0) << nome;
    ++scenari;
    for (const record_tratta& t : stato_linea.tratte)
      for (const record_oggetto_linea& o : t.oggetti) {
        if (o.p1 <= 0) continue;
        if (o.tipo == oggetto_scambio) n.scambi.insert(o.p1);
        if (o.tipo == oggetto_zona_tipo_rotaia) n.giunzioni.insert(o.p1);
        if (o.tipo == oggetto_zona_suono_fondo) n.fondo.insert(o.p1);
      }
  }
  azzera_stato();
  platform::set_program_folder(HALVICO_PROGRAM_DIR);
  EXPECT_GE(scenari, 3);
  return n;
}

// Every file a loader reads is there under its spelling; the running sounds for every number the
// lines use are there in every speed band (and the single joint click); the motor buffer is 16-bit
// and long enough for its lead; every start is no longer than its loop, and a spliced tail's loop
// outlasts the tail by half a second, compared in milliseconds and as the loader compares it (the
// loop's last byte index against the tail's milliseconds + 500).
TEST_F(SuoniMezzi, EveryFileTheLoadersReadIsThereAndWithinTheirLengthRules) {
  const NumeriLinea numeri = numeri_linea();
  for (const Famiglia& f : famiglie()) {
    SCOPED_TRACE(f.nome);
    for (const std::string& p : f.caricati) EXPECT_TRUE(platform::file_exists(platform::program_path(p))) << p;
    const std::string radice = std::string(f.cartella) + "\\" + f.prefisso;
    for (int n : numeri.fondo) EXPECT_TRUE(platform::file_exists(platform::program_path(radice + "fondo_" + std::to_string(n) + ".wav"))) << n;
    for (int n : numeri.giunzioni)
      EXPECT_TRUE(platform::file_exists(platform::program_path(radice + "rotaie_giunzioni_" + std::to_string(n) + "_0.wav"))) << n;
    for (int b : {5, 10, 15, 20, 25, 35, 45, 60, 75, 95, 120, 150, 185, 225}) {
      const std::string banda = std::string("_").append(std::to_string(b)).append(".wav");
      for (int n : numeri.scambi)
        EXPECT_TRUE(platform::file_exists(platform::program_path(radice + "scambi_" + std::to_string(n) + banda))) << n << banda;
      for (int n : numeri.giunzioni)
        EXPECT_TRUE(platform::file_exists(platform::program_path(radice + "rotaie_giunzioni_" + std::to_string(n) + banda))) << n << banda;
    }

    const SuonoFile motori = suono(f, f.motori);
    const size_t byte_motori = motori.campioni.size() * 2;
    EXPECT_EQ(motori.formato.bits_per_sample, 16);
    EXPECT_GE(byte_motori, 2 * size_t(0.15 * motori.formato.average_bytes_per_second) + 300);

    for (const TreParti& t : f.tre_parti) {
      SCOPED_TRACE(t.centro);
      const SuonoFile inizio = suono(f, t.inizio), centro = suono(f, t.centro);
      EXPECT_LE(inizio.campioni.size(), centro.campioni.size()) << "a start no longer than its loop";
      if (!t.innestata) continue;
      const SuonoFile fine = suono(f, t.fine);
      const double ms_coda = std::round(fine.durata_ms());
      EXPECT_GE(centro.durata_ms(), ms_coda + 500);
      EXPECT_GE(double(centro.campioni.size() * 2 - 1), ms_coda + 500);
    }
  }
}

// Every file is mono 16-bit PCM at 22050 Hz, neither clipped nor too faint to hear; every loop holds
// its level across its seam; every start ends where its loop begins, so the two join without a
// click; every one-shot starts and ends at silence and is never cut off; the motor buffer is silence
// for the program to fill.
TEST_F(SuoniMezzi, EveryFileIsPcmEveryLoopHoldsItsSeamEveryStartJoinsItsLoopAndNoOneShotIsCut) {
  for (const Famiglia& f : famiglie()) {
    SCOPED_TRACE(f.nome);
    std::set<std::string> inizi, code;
    for (const TreParti& t : f.tre_parti) {
      inizi.insert(t.inizio);
      if (t.fine) code.insert(t.fine);
    }
    int anelli_visti = 0, singoli_visti = 0;
    for (const auto& e : fs::directory_iterator(percorso(f.cartella))) {
      const std::string nome = e.path().stem().string().substr(std::string(f.prefisso).size());
      SCOPED_TRACE(nome);
      const SuonoFile s = leggi_suono(e.path());
      ASSERT_EQ(s.formato.format_tag, 1);
      ASSERT_EQ(s.formato.channels, 1);
      ASSERT_EQ(s.formato.bits_per_sample, 16);
      ASSERT_EQ(s.formato.samples_per_second, 22050u);
      ASSERT_FALSE(s.campioni.empty());
      const int picco = std::abs(*std::max_element(s.campioni.begin(), s.campioni.end(),
                                                   [](int a, int b) { return std::abs(a) < std::abs(b); }));
      if (nome == f.motori) {
        EXPECT_EQ(picco, 0) << "the motor buffer is silence";
        continue;
      }
      EXPECT_LT(picco, 32000) << "not clipped";
      EXPECT_GT(20 * std::log10(picco / 32768.0), -30) << "loud enough to hear";
      const bool anello = f.anelli.count(nome) || nome.rfind("fondo_", 0) == 0;
      if (anello) {
        halvico_test::controlla_giunto(s, f.anelli.count(nome) ? f.anelli.at(nome) : Anello{0.25, 1.0});
        ++anelli_visti;
        continue;
      }
      halvico_test::controlla_nessun_taglio(s);
      if (!code.count(nome)) {
        EXPECT_LT(std::abs(s.campioni.front()), 64) << "starts at silence";
      }
      if (!inizi.count(nome)) {
        EXPECT_LT(std::abs(s.campioni.back()), 64) << "ends at silence";
      }
      ++singoli_visti;
    }
    EXPECT_GE(anelli_visti, int(f.anelli.size()) + 2);
    EXPECT_GE(singoli_visti, 30);
    for (const TreParti& t : f.tre_parti) {
      const SuonoFile inizio = suono(f, t.inizio), centro = suono(f, t.centro);
      EXPECT_TRUE(halvico_test::si_incontrano(inizio.campioni.back(), centro.campioni.front(), centro.campioni))
          << t.inizio << " " << inizio.campioni.back() << " into " << t.centro << " " << centro.campioni.front();
    }
  }
}

// The E.646's blowers and compressors: the start plays within the 4 s the program gives it, and the
// run-down holds k times the start, so that stopping during the start begins the run-down where its
// speed matches; the blowers come up to speed over seconds and coast down for longer still.
TEST_F(SuoniMezzi, TheE646BlowersAndCompressorsStartWithinFourSecondsAndRunDownKTimesAsLong) {
  const Famiglia f = e646();
  for (const TreParti& t : f.tre_parti) {
    if (t.k == 0) continue;
    SCOPED_TRACE(t.centro);
    const SuonoFile inizio = suono(f, t.inizio), centro = suono(f, t.centro), fine = suono(f, t.fine);
    EXPECT_LT(inizio.durata_ms(), 4000);
    EXPECT_GE(fine.campioni.size(), size_t(t.k) * inizio.campioni.size());
    const double regime = rms_db(centro.campioni);
    const size_t w = inizio.campione(0.3);
    EXPECT_LT(rms_db(inizio, 0, inizio.campione(0.1)), regime - 10) << "starts from standstill";
    EXPECT_NEAR(rms_db(inizio, inizio.campioni.size() - w, inizio.campioni.size()), regime, 2) << "ends at speed";
    EXPECT_NEAR(rms_db(fine, 0, w), regime, 3) << "the run-down starts at speed";
    EXPECT_LT(rms_db(fine, fine.campioni.size() / 2, fine.campioni.size() / 2 + w), regime - 10) << "halfway down";
  }
  // The blowers take seconds both ways: 2 s into the start they are not yet at speed, and 4 s into
  // the run-down they are still turning audibly.
  const SuonoFile su = suono(f, "vminizio"), centro = suono(f, "vmcentro"), giu = suono(f, "vmfine");
  const double regime = rms_db(centro.campioni);
  EXPECT_LT(rms_db(su, su.campione(1.0), su.campione(1.25)), regime - 2);
  EXPECT_GT(rms_db(giu, giu.campione(4.0), giu.campione(4.25)), regime - 30);
}

// What a driver listens for in each sound, one row a sound.
constexpr const char* suoni_444r = "\\444r\\suoni\\444_";
constexpr const char* suoni_646 = "\\646\\suoni\\646_";
constexpr const char* suoni_taf = "\\TAF\\suoni\\Taf_";
struct Carattere {
  const char* suoni;  // the family's sound folder and prefix
  const char* file;
  const char* cosa;
  std::function<void(const SuonoFile&)> controlla;
};

// The two strongest reeds of a horn's loop, each within 2 Hz of its pitch.
std::function<void(const SuonoFile&)> due_ance(double bassa, double alta) {
  return [=](const SuonoFile& s) {
    const size_t n = s.campione(0.5);
    EXPECT_NEAR(halvico_test::piu_forte(s, 0, n, bassa - 40, (bassa + alta) / 2), bassa, 2);
    EXPECT_NEAR(halvico_test::piu_forte(s, 0, n, (bassa + alta) / 2, alta + 40), alta, 2);
  };
}

std::function<void(const SuonoFile&)> tono(double hz, double da, double a) {
  return [=](const SuonoFile& s) { EXPECT_NEAR(halvico_test::piu_forte(s, 0, s.campione(0.5), da, a), hz, 3); };
}

std::function<void(const SuonoFile&)> battito(double al_secondo) {
  return [=](const SuonoFile& s) {
    EXPECT_NEAR(halvico_test::periodo_battito(s, 0.6 / al_secondo, 1.6 / al_secondo), 1 / al_secondo, 0.004);
  };
}

// A brake's air, which the program plays looping and fades with the flow: a steady hiss, no
// window of a quarter second more than 3 dB from another.
std::function<void(const SuonoFile&)> soffio_costante() {
  return [](const SuonoFile& s) {
    const size_t w = s.campione(0.25);
    double minimo = 0, massimo = -200;
    for (size_t k = 0; k + w <= s.campioni.size(); k += w / 2) {
      minimo = std::min(minimo, rms_db(s, k, k + w));
      massimo = std::max(massimo, rms_db(s, k, k + w));
    }
    EXPECT_LT(massimo - minimo, 3);
    EXPECT_GT(halvico_test::spettro(s).quota(500, 11025), 0.8) << "air, not rumble";
  };
}

// A compressor's knocks and valve hiss heard in the cab, not a thud mostly below hearing.
std::function<void(const SuonoFile&)> bussa_e_soffia() {
  return [](const SuonoFile& s) {
    const halvico_test::Spettro sp = halvico_test::spettro(s);
    EXPECT_LT(sp.quota(0, 100), 0.3);
    EXPECT_GT(sp.quota(2000, 11025), 0.08) << "valve hiss";
  };
}

// A heavy mechanism: most of the power of the strike below 400 Hz.
std::function<void(const SuonoFile&)> pesante() {
  return [](const SuonoFile& s) { EXPECT_GT(halvico_test::spettro(s).quota(0, 400), 0.5); };
}

std::vector<Carattere> caratteri() {
  std::vector<Carattere> c = {
      {suoni_646, "trcentro", "two reeds a minor third apart, low and full", due_ance(311, 370)},
      {suoni_taf, "trcentro", "two reeds a minor third apart, higher than a locomotive's", due_ance(415, 494)},
      {suoni_646, "ficentro", "a whistle pipe at 1150 Hz", tono(1150, 900, 1400)},
      {suoni_taf, "ficentro", "a whistle pipe at 1480 Hz", tono(1480, 1200, 1800)},
      {suoni_646, "sl_nota", "the slip tone at 580 Hz", tono(580, 400, 800)},
      {suoni_taf, "sl_nota", "the test tone at 880 Hz", tono(880, 600, 1200)},
      {suoni_646, "rs", "the repeater's horn at 720 Hz", tono(720, 500, 900)},
      {suoni_taf, "rs", "the repeater's buzzer at 1000 Hz", tono(1000, 800, 1200)},
      {suoni_646, "rs", "sounding three times a second", battito(3)},
      {suoni_taf, "rs", "sounding twice a second", battito(2)},
      {suoni_646, "compressore1_centro", "compressor 1 beating nine times a second", battito(9)},
      {suoni_646, "compressore2_centro", "compressor 2 beating 8.5 times a second, out of step with 1", battito(8.5)},
      {suoni_646, "compressore1_centro", "compressor 1 knocking and hissing", bussa_e_soffia()},
      {suoni_646, "compressore2_centro", "compressor 2 knocking and hissing", bussa_e_soffia()},
      {suoni_646, "comp_pacentro", "the first-raise compressor's eleven knocks a second", battito(11)},
      {suoni_taf, "comp_pacentro", "the pantograph compressor's fourteen knocks a second", battito(14)},
      {suoni_646, "roncola_r2", "the ratchet at the controller's second speed, 12.6 notches a second", battito(12.6)},
      {suoni_646, "roncola_r3", "the ratchet at the third speed, 25.2 notches a second", battito(25.2)},
      {suoni_646, "freno_a_mano", "the hand-brake pawl six times a second", battito(6)},
      {suoni_taf, "fondo_batterie_on", "the converter's 100 Hz hum", tono(100, 60, 500)},
      {suoni_646, "cem", "the cam drum's heavy clunk", pesante()},
      {suoni_646, "invertitore", "the reverser drum's heavy clunk", pesante()},
      {suoni_taf, "aggancioautomatico", "the coupler heads meeting", pesante()},
      {suoni_646, "transizione_a", "a run of contactors, not one click",
       [](const SuonoFile& s) {
         int colpi = 0;
         const size_t w = s.campione(0.01);
         for (size_t k = 3 * w; k + w <= s.campioni.size(); k += w)
           if (rms_db(s, k, k + w) > rms_db(s, k - 3 * w, k - 2 * w) + 6) {
             ++colpi;
             k += 5 * w;
           }
         EXPECT_GE(colpi, 6);
         EXPECT_GE(s.durata_ms(), 1500) << "long enough for the transition to be heard";
       }},
      {suoni_taf, "porte_chiusura", "three chimes, then the doors closing with a thud",
       [](const SuonoFile& s) {
         const double gong = halvico_test::livello_tono(s, 988, 0.02);
         for (double t : {0.42, 0.82}) EXPECT_GT(halvico_test::livello_tono(s, 988, t), gong - 3) << t << " s";
         for (double t = 1.6; t + 0.2 < s.durata_ms() / 1000; t += 0.2) EXPECT_LT(halvico_test::livello_tono(s, 988, t), gong - 20) << t << " s";
         EXPECT_GT(halvico_test::spettro(s, s.campione(2.9), s.campione(3.4)).quota(0, 400), 0.5) << "the thud";
       }},
  };
  for (const char* famiglia : {suoni_444r, suoni_646, suoni_taf})
    for (const char* f : {"freno", "sfreno", "rapida", "freno_m", "sfreno_m"})
      c.push_back({famiglia, f, "a steady hiss that the program fades with the flow", soffio_costante()});
  return c;
}

TEST_F(SuoniMezzi, EachSoundHasWhatADriverListensFor) {
  for (const Carattere& c : caratteri()) {
    SCOPED_TRACE(std::string(c.suoni) + c.file + ": " + c.cosa);
    c.controlla(leggi_suono(percorso(std::string(c.suoni) + c.file + ".wav")));
  }
}

// The horns glide up to their pitch as the air comes on: 30 ms in, the lower reed is still well
// below it.
TEST_F(SuoniMezzi, TheHornsGlideUpAtTheirOnset) {
  for (const auto& [f, bassa] : {std::pair{e646(), 311.0}, std::pair{taf(), 415.0}}) {
    SCOPED_TRACE(f.nome);
    const SuonoFile inizio = suono(f, "trinizio");
    const double attacco =
        halvico_test::piu_forte(inizio, inizio.campione(0.03), inizio.campione(0.06), bassa * 0.8, bassa * 1.02);
    EXPECT_LT(attacco, bassa * 0.98);
    EXPECT_GT(attacco, bassa * 0.82);
  }
}

}  // namespace
