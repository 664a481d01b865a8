// The short instructions' section on the TAF takes the user from the demo 546's start state to
// moving off and stopping (one pantograph lowered and the breaker closed again on the way): the
// test reads the section's numbered steps ("1) ...") from the program
// folder's help file, checks that each written key is the program's own binding of the command the
// step is about, then presses or holds them in the main window in the written order, from the
// scenario's start, and waits after each for what the cab shows once it took.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/rtf.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace {

// A written step: its number, the bold key after "tasto" (empty for a wait) and whether it is held.
struct passo_letto {
  int numero = 0;
  std::string tasto;
  bool tenuto = false;
};

// The numbered steps of the section that begins with the paragraph starting `titolo`.
std::vector<passo_letto> passi_della_sezione(const platform::RtfDocument& doc, const std::string& titolo) {
  std::vector<passo_letto> passi;
  bool dentro = false;
  const std::regex numerato("^([0-9]+)\\) ");
  for (const platform::RtfParagraph& p : doc.paragraphs) {
    std::string testo;
    std::vector<std::pair<size_t, std::string>> grassetti;  // where each bold run starts, its text
    for (const platform::RtfRun& r : p.runs) {
      if (r.bold) grassetti.emplace_back(testo.size(), r.text);
      testo += r.text;
    }
    if (testo.rfind(titolo, 0) == 0) dentro = true;
    std::smatch m;
    if (!dentro || !std::regex_search(testo, m, numerato)) continue;
    passo_letto s;
    s.numero = std::stoi(m[1].str());
    for (const auto& [inizio, grassetto] : grassetti) {
      const std::string prima = testo.substr(0, inizio);
      if (prima.size() < 6 || prima.compare(prima.size() - 6, 6, "tasto ") != 0) continue;
      s.tasto = grassetto;
      s.tenuto = prima.size() >= 24 && prima.compare(prima.size() - 24, 24, "tenere premuto il tasto ") == 0;
      break;
    }
    passi.push_back(s);
  }
  return passi;
}

// A written key's code and shift bits (code 0 for a name that is no key); the text is UTF-8.
std::pair<int, int> codice_tasto(std::string nome) {
  static const std::map<std::string, std::pair<int, int>> nomi = {
      {"Backspace", {platform::VK_BACK, 0}}, {"Freccia su", {platform::VK_UP, 0}},
      {"Freccia gi\xC3\xB9", {platform::VK_DOWN, 0}}, {"Barra spaziatrice", {platform::VK_SPACE, 0}}};
  int maiuscole = 0;
  for (const auto& [prefisso, bit] : {std::pair<std::string, int>{"Ctrl+", platform::kCtrlMask},
                                      std::pair<std::string, int>{"Maiusc+", platform::kShiftMask}})
    if (nome.rfind(prefisso, 0) == 0) {
      nome = nome.substr(prefisso.size());
      maiuscole |= bit;
    }
  if (const auto i = nomi.find(nome); i != nomi.end()) return {i->second.first, maiuscole};
  if (nome.size() == 1 && std::isalnum(static_cast<unsigned char>(nome[0]))) return {nome[0], maiuscole};
  return {0, 0};
}

// The command the running program binds to a key, 0 for none.
int comando_legato(std::pair<int, int> t) {
  int trovato = 0;
  for (int n = ultimo_comando_tasti; n >= 1; --n)
    if (comando_tasti_valido(n) && test_tasto_comando(stato_corsa.tasti[static_cast<size_t>(n)],
                                                      static_cast<int16_t>(t.first), static_cast<int16_t>(t.second)))
      trovato = n;
  return trovato;
}

TEST(IstruzioniBreviTaf, TheWrittenStepsTakeThe546FromItsStartToMovingOffAndStopping) {
  std::string rtf, errore;
  ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/help/istruzioni brevi.rtf", rtf));
  platform::RtfDocument doc;
  ASSERT_TRUE(platform::read_rtf(rtf, doc, errore)) << errore;
  const std::vector<passo_letto> scritti = passi_della_sezione(doc, "Dall'elettrotreno fermo alla partenza");

  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoLinea& l = stato_linea;
  const StatoTaf& t = stato_taf;
  // Each step: what it is about, the command its key must give (0 for a wait), what the cab shows
  // once it took, and the frames it may take.
  struct atteso {
    const char* nome;
    int comando;
    std::function<bool()> fatto;
    int limite;
  };
  const std::vector<atteso> attesi = {
      {"un solo pantografo", 35, [&] { return m.interruttore_t2 == 0 && c.ir_chiuso == 0; }, 10},
      {"servizi ausiliari spenti", 36, [&] { return m.interruttore_gs == 0; }, 10},
      {"attesa", 0, [&] { return t.avviamento_in_corso == 0; }, 500},
      {"interruttore principale", 40, [&] { return c.ir_chiuso == 1; }, 200},
      {"servizi ausiliari", 36, [&] { return m.interruttore_gs == 1; }, 10},
      {"porte", 70, [&] { return m.porte_sinistre_aperte == 1 && m.porte_destre_aperte == 0; }, 10},
      {"fine della sosta", 0,
       [&] {
         return l.sosta_terminata == 1 && l.attesa_terminata == 1 && l.spia_porte_chiuse == 1 &&
                m.porte_sinistre_aperte == 0 && segnale_partenza_aperto(0);
       },
       5000},
      {"ripetizione segnali", 12, [&] { return m.chiave_rs == 1 && l.codice_rs > 0; }, 100},
      {"condotta carica", 0, [&] { return c.scarica_iniziale_rs == 0 && c.pressione_condotta > 4.8; }, 2500},
      {"invertitore", 21, [&] { return m.invertitore == 1; }, 100},
      {"avviamento", 63, [&] { return t.leva_coppia_manuale >= 0.3; }, 200},
      {"in moto", 0, [&] { return c.velocita_treno * 3.6 >= 25; }, 2500},
      {"trazione tolta", 62, [&] { return t.leva_coppia_manuale <= 0; }, 200},
      {"frenare", 23, [&] { return c.leva_freno_continuo <= 4.3; }, 200},
      {"fermo", 0, [&] { return c.velocita_treno == 0; }, 3000},
  };
  ASSERT_EQ(scritti.size(), attesi.size()) << "numbered steps in the section";
  std::vector<halvico_test::passo_guida> passi;
  for (size_t i = 0; i < scritti.size(); ++i) {
    EXPECT_EQ(scritti[i].numero, static_cast<int>(i + 1));
    EXPECT_EQ(scritti[i].tasto.empty(), attesi[i].comando == 0) << attesi[i].nome;
    const auto [codice, maiuscole] = codice_tasto(scritti[i].tasto);
    if (!scritti[i].tasto.empty()) {
      EXPECT_NE(codice, 0) << attesi[i].nome << ": " << scritti[i].tasto;
    }
    passi.push_back({attesi[i].nome, codice, maiuscole, scritti[i].tenuto, attesi[i].fatto, attesi[i].limite});
  }
  if (::testing::Test::HasFailure()) return;

  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "546");
  cartella.copia_dal_programma("TAF/suoni");
  halvico_test::ProgrammaProva programma;
  halvico_test::SequenzaPassi sequenza(std::move(passi));
  std::vector<int> comandi;
  int fotogrammi = 0, ultimo_riconoscimento = -100;
  double massima = 0;
  programma.guida(
      [&] {
        if (comandi.empty())
          for (const passo_letto& s : scritti) comandi.push_back(s.tasto.empty() ? 0 : comando_legato(codice_tasto(s.tasto)));
        ++fotogrammi;
        // A falling cab-signal code acknowledged as the section's last paragraph says.
        if (l.attesa_riconoscimento_rs == 2 && fotogrammi - ultimo_riconoscimento > 10) {
          halvico_test::tasto(platform::VK_SPACE, 0, true);
          halvico_test::tasto(platform::VK_SPACE, 0, false);
          ultimo_riconoscimento = fotogrammi;
        }
        massima = std::max(massima, c.velocita_treno * 3.6);
        return sequenza.fotogramma(fotogrammi * 0.04) && c.fine_ciclo_guida == 0;
      },
      4, 40, "TAF");

  ASSERT_EQ(comandi.size(), attesi.size());
  for (size_t i = 0; i < attesi.size(); ++i)
    EXPECT_EQ(comandi[i], attesi[i].comando) << attesi[i].nome << ": key " << scritti[i].tasto;
  ASSERT_FALSE(sequenza.fallita()) << "the instructions stuck at \"" << sequenza.dove() << "\" after " << fotogrammi
                                   << " frames";
  EXPECT_GE(massima, 25);
  EXPECT_GT(c.posizione_treno, l.scenario.stato_iniziale.posizione_iniziale + 50);
  EXPECT_EQ(c.penalita_linea, 0);
  EXPECT_EQ(c.penalita_conduzione, 0);
  EXPECT_EQ(c.penalita_servizio, 0);
  std::printf("[ help     ] %d frames, %.1f km/h at most, stopped at %.0f m\n", fotogrammi, massima, c.posizione_treno);
}

}  // namespace
