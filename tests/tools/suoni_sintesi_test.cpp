// The shared sound machinery of tools/suoni: loops closed by the cross-fade hold their level at the
// seam (tones exactly, noise on average), strikes die away instead of stopping, readable parameter
// files name the value that is wrong, and descriptions that break the rules of a form are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "suoni/base.h"
#include "suoni/colpo.h"
#include "suoni/parametri.h"
#include "suoni/strati.h"
#include "support/suoni_file.h"
#include "support/temp_folder.h"

namespace {

using namespace suoni;

double potenza(const Segnale& s, size_t da, size_t n) {
  double e = 0;
  for (size_t i = 0; i < n; ++i) {
    const double x = s[(da + i) % s.size()];
    e += x * x;
  }
  return e / double(n);
}

// A tone on whole cycles comes out of its cross-fade as it went in: the old equal-power fade swelled
// it by 3 dB in the middle of the fade.
TEST(SuoniSintesi, ATonesLoopComesOutOfItsCrossFadeUnchanged) {
  const int n = frequenza, x = campioni(0.2);
  Segnale tono(size_t(n + x));
  for (size_t i = 0; i < tono.size(); ++i) tono[i] = 0.3 * std::sin(due_pi * 100 * double(i) / frequenza);
  const Segnale anello = chiudi_anello(tono, n);
  ASSERT_EQ(anello.size(), size_t(n));
  double scarto = 0;
  for (int i = 0; i < n; ++i) scarto = std::max(scarto, std::fabs(anello[size_t(i)] - tono[size_t(i)]));
  EXPECT_LT(scarto, 1e-9);
}

// Noise through the cross-fade keeps its power: over many loops the seam's stretch is within
// 0.5 dB of the rest, in a high band and in a low, narrow one.
TEST(SuoniSintesi, NoiseHoldsItsLevelAcrossTheSeamOnAverage) {
  for (const auto& banda : {std::pair{2000.0, 6000.0}, std::pair{50.0, 600.0}}) {
    const int n = 2 * frequenza, x = campioni(0.2);
    double giunto = 0, resto = 0;
    for (uint64_t seme = 1; seme <= 40; ++seme) {
      const Segnale anello = chiudi_anello(rumore_banda(n + x, banda.first, banda.second, seme), n);
      giunto += potenza(anello, size_t(n - x / 2), size_t(x));  // the stretch across the seam...
      for (int k = 1; k < n / x; ++k) resto += potenza(anello, size_t(n - x / 2 + k * x), size_t(x)) / (n / x - 1);
    }
    EXPECT_NEAR(10 * std::log10(giunto / resto), 0, 0.5) << banda.first << "-" << banda.second << " Hz";
  }
}

// Noise shaped by an outline follows it: in third-octave bands (each a third of an octave wide, so
// 1 dB higher for each third of an octave up than the outline's level per hertz) the band an
// octave below the outline's peak lies 10 + 3 dB under it, the band an octave above 6 - 3 dB under
// it, and an octave below the first point the level falls by 24 dB more.
TEST(SuoniSintesi, ShapedNoiseFollowsItsOutline) {
  const Segnale s = rumore_sagomato(4 * frequenza, {{500, -20}, {2000, 0}, {8000, -12}}, 3);
  ASSERT_EQ(s.size(), size_t(4 * frequenza));
  EXPECT_NEAR(std::sqrt(potenza(s, 0, s.size())), 1, 1e-9);
  halvico_test::SuonoFile f;
  f.formato.samples_per_second = frequenza;
  for (double x : s) f.campioni.push_back(int16_t(std::lround(3000 * x)));
  const std::vector<double> t = halvico_test::terzi_ottava(f);
  auto banda = [&](double hz) { return t[size_t(std::lround(10 * std::log10(hz))) - 20]; };
  EXPECT_NEAR(banda(1000) - banda(2000), -13, 1.5);
  EXPECT_NEAR(banda(4000) - banda(2000), -3, 1.5);
  EXPECT_NEAR(banda(250) - banda(500), -27, 2);
}

// A strike rings out to 80 dB down: its last samples are silent, so nothing is cut off.
TEST(SuoniSintesi, AStrikeDiesAwayBeforeItsEnd) {
  Colpo c;
  c.modi = {{180, 0.05, 0}, {2400, 0.01, -6}};
  c.tonfo = {70, 0.03, 0};
  const Segnale s = suona_colpo(c, 1.0, 1.0, 7);
  ASSERT_GE(s.size(), size_t(campioni(9 * 0.05)));
  double picco = 0, coda = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    picco = std::max(picco, std::fabs(s[i]));
    if (i + size_t(campioni(0.005)) >= s.size()) coda = std::max(coda, std::fabs(s[i]));
  }
  EXPECT_LT(coda, picco * 1e-3);
  EXPECT_LT(std::fabs(s.front()), 1e-3);
}

Parametri json(const std::string& testo) { return Parametri(nlohmann::json::parse(testo), "prova"); }

std::string errore_di(const std::function<void()>& f) {
  try {
    f();
  } catch (const ErroreParametri& e) {
    return e.what();
  }
  return "";
}

// Each mistake in a description stops the generator with the path of the value at fault.
TEST(SuoniSintesi, MistakesInADescriptionNameTheirPlace) {
  const Catalogo nessuno;
  struct {
    const char* descrizione;
    const char* messaggio;
  } casi[] = {
      {R"({"forma": "singolo", "durata": 1, "strati": [{"tipo": "rumore", "banda": [100, 200], "livello": -20, "livelo": 1}]})",
       "prova.strati[0]: unknown key \"livelo\""},
      {R"({"forma": "singolo", "durata": 1, "strati": [{"tipo": "rumore", "livello": -20}]})",
       "prova.strati[0]: \"banda\" is missing"},
      {R"({"forma": "singolo", "durata": 1, "strati": [{"tipo": "rumore", "banda": [100], "livello": -20}]})",
       "prova.strati[0].banda: 2 numbers are expected, not 1"},
      {R"({"forma": "singolo", "durata": "uno", "strati": []})", "prova.durata: a number is expected"},
      {R"({"forma": "anello", "durata": 1, "strati": [{"tipo": "tono", "frequenza": 100, "armonici": [1], "livello": -20, "inviluppo": [[0, 0]]}]})",
       "prova.strati[0]: a loop's layer has no envelope"},
      {R"({"forma": "singolo", "durata": 1, "strati": [{"tipo": "colpi", "livello": 0, "elenco": [{"tempo": 0, "colpo": "nessuno"}]}]})",
       "prova.strati[0].elenco[0].colpo: no strike \"nessuno\" in the catalogue"},
      {R"({"forma": "singolo", "durata": 1, "strati": [{"tipo": "rumore", "banda": [100, 200], "livello": -20,
           "inviluppo": [[0, 0], [0.5, 0], [0.2, -80]]}]})",
       "prova.strati[0].inviluppo: times must not decrease"},
      {R"({"forma": "sfera", "durata": 1})", "prova: unknown form \"sfera\""},
      {R"({"forma": "anello", "durata": 1, "strati": [{"tipo": "rumore", "banda": [100, 200], "sagoma": [[100, 0]], "livello": -20}]})",
       "prova.strati[0]: \"banda\" or \"sagoma\", not both"},
      {R"({"forma": "anello", "durata": 1, "strati": [{"tipo": "rumore", "sagoma": [[2000, 0], [1000, -6]], "livello": -20}]})",
       "prova.strati[0]: \"sagoma\" must be [Hz, dB] points in rising frequency"},
      {R"({"forma": "anello", "durata": 1, "strati": [{"tipo": "rumore", "sagoma": [[2000, 0], [12000, -6]], "livello": -20}]})",
       "prova.strati[0]: \"sagoma\" must be [Hz, dB] points in rising frequency between 0 and 11025 Hz"},
      {R"({"forma": "anello", "durata": 1, "strati": [{"tipo": "rumore", "sagoma": [], "livello": -20}]})",
       "prova.strati[0]: \"sagoma\" must have at least one point"},
      {R"({"forma": "anello", "durata": 1, "strati": [{"tipo": "rumore", "sagoma": [[2000]], "livello": -20}]})",
       "prova.strati[0].sagoma[0]: 2 numbers are expected, not 1"},
  };
  for (const auto& c : casi) {
    const std::string e = errore_di([&] { genera(json(c.descrizione), "x", nessuno, 1); });
    EXPECT_NE(e.find(c.messaggio), std::string::npos) << e;
  }
}

// The rules of the forms: a one-shot must die away by its end, a machine's start fits in its loop
// and ends at full regime, a spliced tail leaves the loop half a second longer and is silent by two
// thirds of its length, where the program stops it.
TEST(SuoniSintesi, DescriptionsThatBreakTheRulesOfTheirFormAreRefused) {
  const Catalogo nessuno;
  const std::string tono = R"({"tipo": "tono", "frequenza": 100, "armonici": [1], "livello": -20})";
  const std::string inizio = R"("inizio": {"file": "a", "durata": 0.1, "regime": [[0, 0], [0.1, 1]]})";
  struct {
    std::string descrizione;
    const char* messaggio;
  } casi[] = {
      {R"({"forma": "singolo", "durata": 0.1, "strati": [{"tipo": "colpi", "livello": 0,
           "elenco": [{"tempo": 0.05, "colpo": {"tonfo": [60, 0.05, 0]}}]}]})",
       "x: the sound has not died away by its end"},
      {R"({"forma": "macchina", "durata": 1, "strati": [)" + tono + R"(],
           "inizio": {"file": "a", "durata": 1.5, "regime": [[0, 0], [1.5, 1]]}})",
       "prova.inizio: a start must not be longer than its loop"},
      {R"({"forma": "macchina", "durata": 1, "strati": [)" + tono + R"(],
           "inizio": {"file": "a", "durata": 0.5, "regime": [[0, 0], [0.5, 0.9]]}})",
       "prova.inizio: \"regime\" must run from 0 to 1"},
      {R"({"forma": "macchina", "durata": 1, "strati": [)" + tono + "], " + inizio + R"(,
           "fine": {"file": "f", "durata": 0.6, "regime": [[0, 1], [0.3, 0]]}})",
       "prova.fine: the loop must outlast a spliced tail by 0.5 s"},
      {R"({"forma": "macchina", "durata": 2, "strati": [)" + tono + "], " + inizio + R"(,
           "fine": {"file": "f", "durata": 0.6, "regime": [[0, 1], [0.55, 0]]}})",
       "f: the sound has not died away by two thirds of its length"},
  };
  for (const auto& c : casi) {
    const std::string e = errore_di([&] { genera(json(c.descrizione), "x", nessuno, 1); });
    EXPECT_NE(e.find(c.messaggio), std::string::npos) << e;
  }
}

// A loop's tones are moved onto whole cycles of it, so it repeats without a seam; a machine's start
// ends on the loop's first sample and its tail starts where the program splices it.
TEST(SuoniSintesi, AMachinesStartRunsIntoItsLoopOnWholeCycles) {
  const Catalogo nessuno;
  const std::vector<File> f = genera(json(R"({"forma": "macchina", "file": "c", "durata": 1, "strati": [
      {"tipo": "tono", "frequenza": 100.4, "armonici": [1, 0.5], "livello": -20, "glissando": 0.8}],
      "inizio": {"file": "i", "durata": 0.3, "regime": [[0, 0], [0.3, 1]]}})"),
                                     "c", nessuno, 1);
  ASSERT_EQ(f.size(), 2u);
  const Segnale &centro = f[0].segnale, &inizio = f[1].segnale;
  ASSERT_EQ(centro.size(), size_t(frequenza));
  // one sample on from the loop's end is its start again, as one sample on from the start's end
  const double passo = centro[1] - centro[0];
  EXPECT_NEAR(centro.front() - centro.back(), passo, 1e-3);
  EXPECT_NEAR(centro.front() - inizio.back(), passo, 1e-3);
  EXPECT_EQ(inizio.front(), 0);
}

// A parameter file that is not JSON is refused with its name.
TEST(SuoniSintesi, AParameterFileThatIsNotJsonIsRefusedWithItsName) {
  halvico_test::TempFolder cartella;
  cartella.write("rotto.json", "{\"suoni\": [");
  const std::string e = errore_di([&] { Parametri::leggi_file(cartella.path() + "/rotto.json"); });
  EXPECT_NE(e.find("rotto.json: not valid JSON"), std::string::npos) << e;
  const std::string assente = errore_di([&] { Parametri::leggi_file(cartella.path() + "/assente.json"); });
  EXPECT_NE(assente.find("assente.json: cannot be read"), std::string::npos) << assente;
}

}  // namespace
