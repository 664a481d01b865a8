// The short instructions take a new user from the demo's stabled E.444R to moving off and stopping:
// the test reads their numbered steps from the program folder's help file and presses or holds
// the key each step names in the main window, and nothing else, as the user would, from the demo's
// own start state, waiting for what the cab shows once the step took. Each key must be the
// program's own binding of the command the step is about, in the order the locomotive needs, and
// every name the steps write in capitals must be printed on the cab.
#include "support/istruzioni_brevi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/rtf.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::passo_atteso;

constexpr char kCabina[] = "444r/cabina_444r.json";

// The section for the E.444R as the test follows it, with what its steps say the cab shows.
halvico_test::guida_scritta guida_e444r() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  StatoLinea& l = stato_linea;
  ControlliForm1& f = controlli_form1();
  halvico_test::guida_scritta g;
  g.titolo = "Dalla locomotiva ferma alla partenza: la E.444R";
  g.tipo_mezzo = "444R";
  g.cabina = kCabina;
  g.attesi = {
      {"pannello aperto", 43, [&] { return f.Picture_comandi.visible(); }, 10},
      {"batterie", 44, [&] { return e.interruttore_bipolare == 1; }, 10},
      {"freno a mano", 46,
       [&] { return m.volantino_freno_a_mano == 0 || e.rotazione_freno_a_mano < 0; }, 10},
      {"freno a mano allentato", 0,
       [&] { return m.volantino_freno_a_mano == 0 && m.volantino_freno_a_mano_disegnato == 0; },
       500},
      {"pannello chiuso", 43, [&] { return !f.Picture_comandi.visible(); }, 10},
      // The battery contactor closes: the breaker-open lamp lights.
      {"circuiti di comando", 49,
       [&] {
         return m.interruttore_cc_disegnato == 1 && m.interruttore_batterie == 1 &&
                m.ir_chiuso_disegnato == 0;
       },
       50},
      {"pantografo", 34, [&] { return m.interruttore_t1_disegnato == 1; }, 10},
      // The line voltmeter shows the line once the pantograph is up.
      {"tensione di linea", 0,
       [&] { return l.tensione_pantografo > 2500 && m.tensione_linea_disegnata > 2500; }, 500},
      {"interruttore principale", 40,
       [&] { return c.ir_chiuso == 1 && m.ir_chiuso_disegnato == 1; }, 200},
      {"convertitore", 36, [&] { return m.interruttore_gs_disegnato == 1; }, 10},
      {"compressori", 37, [&] { return m.interruttore_cd_disegnato == 1; }, 10},
      {"riscaldamento", 38, [&] { return m.comando_rec != 0; }, 10},
      {"freno automatico in marcia", 24, [&] { return c.leva_freno_continuo >= 5.0; }, 200},
      {"freno diretto", 25, [&] { return m.leva_freno_moderabile <= 0; }, 200},
      {"condotta carica", 0, [&] { return m.pressione_condotta_disegnata > 4.8; }, 1500},
      {"serbatoi carichi", 0, [&] { return m.pressione_serbatoi_principali_disegnata >= 9; }, 5000},
      {"compressori al regolatore", 37, [&] { return m.interruttore_cd_disegnato == 0; }, 10},
      {"ora di partenza", 0,
       [&] {
         return l.sosta_terminata == 1 && l.attesa_terminata == 1 && segnale_partenza_aperto(0);
       },
       5000},
  };
  // The cab-signal key and the acknowledgement from there on, then the steps after them.
  const std::vector<passo_atteso> chiave = halvico_test::passi_chiave_rs(kCabina);
  const std::vector<passo_atteso> dopo = {
      // The repeater's first discharge of the pipe over.
      {"condotta di nuovo carica", 0,
       [&] { return c.scarica_iniziale_rs == 0 && m.pressione_condotta_disegnata > 4.8; }, 500},
      {"invertitore avanti", 21, [&] { return m.invertitore == 1; }, 100},
      // The traction in: the display shows S.
      {"serie", 28,
       [&] {
         return e.e444r_combinazione == 2 && e.codice_display_disegnato == 2 &&
                m.corrente_linea_disegnata > 100;
       },
       200},
      {"avviamento", 30, [&] { return m.leva_regolazione_avviamento >= 0.35; }, 200},
      {"in moto", 0, [&] { return m.velocita_treno_disegnata * 3.6 >= 25; }, 2500},
      {"trazione tolta", 27,
       [&] { return e.e444r_combinazione == 0 && m.corrente_linea_disegnata < 1; }, 100},
      {"fuori dalla stazione", 0, [&] { return m.velocita_treno_disegnata * 3.6 <= 22; }, 5000},
      {"frenatura", 23, [&] { return c.leva_freno_continuo <= 4.5; }, 300},
      // Released as the speedometer shows 14 km/h, or by 12 at the latest: the train stops with
      // the brake easing off.
      {"allentare", 24, [&] { return c.leva_freno_continuo >= 5.0; }, 3000, 0,
       [&] { return m.velocita_treno_disegnata * 3.6 <= 14; },
       [&] { return m.velocita_treno_disegnata * 3.6 <= 12.2; }},
      {"fermo", 0, [&] { return c.velocita_treno == 0 && m.velocita_treno_disegnata == 0; }, 3000},
      {"tenere fermo", 23, [&] { return c.leva_freno_continuo <= 4.5; }, 300},
  };
  g.attesi.insert(g.attesi.end(), chiave.begin(), chiave.end());
  g.attesi.insert(g.attesi.end(), dopo.begin(), dopo.end());
  const auto tinta_codice = [&] {
    halvico_test::tinta t = halvico_test::tinta::spenta;
    const int codice = halvico_test::spia_codice_accesa(kCabina, &t);
    return codice == l.codice_rs &&
           t == (codice >= 180 ? halvico_test::tinta::verde : halvico_test::tinta::gialla);
  };
  g.visti = {
      {6, "the breaker-open lamp IR lit", [&] { return m.ir_chiuso_disegnato == 0; }},
      {9, "the breaker-open lamp IR dark", [&] { return m.ir_chiuso_disegnato == 1; }},
      {13, "CG rising", [&] { return m.pressione_condotta_disegnata > 3.6; }},
      {15, "CIL. 1 falling", [&] { return m.pressione_cilindri_1_disegnata < 1.5; }},
      {16, "SERB. PR. at 9 bar", [&] { return m.pressione_serbatoi_principali_disegnata >= 9; }},
      {18, "the stop over between 7.44.20 and 7.44.45",
       [&] { return c.orologio >= 27860 && c.orologio <= 27885; }},
      {19, "the lamp RS lit", [] { return halvico_test::spia_rs_accesa(kCabina); }},
      {19, "the code's lamp lit in its written colour", tinta_codice},
      {21, "CG down and back", [&] { return m.pressione_condotta_disegnata < 4.8; }, true},
      {23, "AMP. 1 off zero", [&] { return m.corrente_linea_disegnata > 100; }, true},
      {25, "AMP. 1 at about 600 A",
       [&] { return m.corrente_linea_disegnata > 450 && m.corrente_linea_disegnata < 750; }, true},
      {25, "AMP. 1 below 800 A", [&] { return m.corrente_linea_disegnata < 800; }},
      {29, "CG at 4.5 bar",
       [&] { return m.pressione_condotta_disegnata > 4.3 && m.pressione_condotta_disegnata < 4.7; },
       true},
      {29, "CIL. 1 up", [&] { return m.pressione_cilindri_1_disegnata > 0.2; }, true},
  };
  return g;
}

// Followed by the quick reader and by the slow one, each in a run of its own: the codes each
// meets differ.
class IstruzioniBreviLettore : public ::testing::TestWithParam<halvico_test::lettore> {};

TEST_P(IstruzioniBreviLettore, TheWrittenStepsTakeTheStabledLocomotiveToMovingOffAndStopping) {
  const halvico_test::guida_scritta g = guida_e444r();
  const halvico_test::esito_guida esito = halvico_test::segui_istruzioni(g, GetParam());
  halvico_test::verifica_guida(g, esito, 25);
}

INSTANTIATE_TEST_SUITE_P(Lettori, IstruzioniBreviLettore,
                         ::testing::Values(halvico_test::lettore::svelto,
                                           halvico_test::lettore::lento));

}  // namespace

namespace {

// What the tests of the instructions read from a text: the names in capitals the cab does not
// print (the faults the old text had among them), and the waits a step announces.
TEST(IstruzioniBrevi, TheNamesInCapitalsMustBeOnTheCabAndTheWaitsReadAsWritten) {
  const std::vector<std::string> scritte = halvico_test::scritte_cabina("444r/cabina_444r.json");
  const struct {
    const char* rtf;
    std::vector<std::string> ignoti;
  } casi[] = {
      {R"({\rtf1 la lancetta del manometro SERR. PR. comincia a salire\par})", {"SERR. PR."}},
      {R"({\rtf1 la lancetta SERB. PR. (serbatoi principali) arriva a 9 bar\par})", {}},
      {R"({\rtf1 Le lancette CIL. salgono e il treno rallenta.\par})", {"CIL."}},
      {R"({\rtf1 le lancette CIL. 1 e CIL. 2 scendono; la lancetta CG segna 5 bar.\par})", {}},
      {R"({\rtf1 la condotta (manometro CONDOTTA). Poi SOSTA IN CORSO scompare\par})",
       {"CONDOTTA"}},
      {R"({\rtf1 A ogni fermata premere RIC., tasto {\b Barra spaziatrice}; la spia IR.\par})", {}},
      {R"({\rtf1 {\b 1. Pannello ALTRO.} Il pannello ALTRI COMANDI  E.444R e la spia XYZ 12.\par})",
       {"XYZ 12."}},
  };
  for (const auto& c : casi) {
    platform::RtfDocument doc;
    std::string errore;
    ASSERT_TRUE(platform::read_rtf(c.rtf, doc, errore)) << errore;
    std::vector<const platform::RtfParagraph*> paragrafi;
    for (const platform::RtfParagraph& p : doc.paragraphs) paragrafi.push_back(&p);
    std::vector<std::string> note = scritte;
    note.push_back("SOSTA IN CORSO");  // a text the program writes over the view
    EXPECT_EQ(halvico_test::nomi_non_scritti(paragrafi, note), c.ignoti) << c.rtf;
  }

  const struct {
    const char* testo;
    double secondi;
  } attese[] = {
      {"Attendere che il voltmetro LINEA segni 3 kV, circa 5 secondi.", 5},
      {"tenere premuto il tasto finché la spia si spegne, circa un secondo.", 1},
      {"finché la maniglia arriva alla tacca, circa mezzo secondo.", 0.5},
      {"Attendere che si spenga la spia, circa un minuto dall'accensione.", 60},
      {"Attendere che la lancetta arrivi a 9 bar, circa 100 secondi dall'avvio.", 100},
      {"circa 2 s.", 2},
      {"cinque secondi dopo si accende la spia", -1},
      {"a circa 4,5 bar", -1},
  };
  for (const auto& a : attese)
    EXPECT_EQ(halvico_test::attesa_scritta(a.testo), a.secondi) << a.testo;
}

}  // namespace

namespace {

// The menus the short instructions and the manuals name in italics, each a menu and its item as
// the running program's menu bar captions them (the old text's "Treno – Composizione" is not, nor
// the old manuals' "?" menu).
TEST(IstruzioniBrevi, TheMenusTheyNameAreOnTheMenuBarAsCaptioned) {
  platform::RtfDocument doc;
  halvico_test::leggi_istruzioni_brevi(doc);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const std::vector<std::string> scritti = halvico_test::menu_scritti(doc);
  EXPECT_GE(scritti.size(), 7u);
  std::vector<std::string> voci;
  {
    halvico_test::CartellaProgramma cartella;
    halvico_test::ProgrammaProva programma;
    programma.guida([&] {
      voci = halvico_test::voci_menu();
      return false;
    });
  }
  for (const std::string& m : scritti)
    EXPECT_NE(std::find(voci.begin(), voci.end(), m), voci.end()) << "no menu \"" << m << "\"";
  for (const char* m : {"Treno, Configurazione treno...", "Continua",
                        "Opzioni, Controllo limiti di velocit\xC3\xA0"})
    EXPECT_NE(std::find(voci.begin(), voci.end(), m), voci.end()) << m;

  // The manuals, plain and with the desk, the same way: their section "2. I menu" names in
  // italics every menu of the bar and each item it lists as the bar captions it, and wherever else
  // they name a menu's item ("Opzioni, Banco di guida"), it is on the bar.
  std::vector<std::string> in_cima;  // the bar's own menus and commands
  for (const std::string& v : voci)
    if (v.find(", ") == std::string::npos) in_cima.push_back(v);
  for (const char* manuale : {"manuale Corvalt.rtf", "manuale Corvaltb.rtf"}) {
    SCOPED_TRACE(manuale);
    std::string rtf, errore;
    platform::RtfDocument doc;
    ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/help/" + manuale, rtf));
    ASSERT_TRUE(platform::read_rtf(rtf, doc, errore)) << errore;
    platform::RtfDocument menu;
    bool dentro = false;
    for (const platform::RtfParagraph& p : doc.paragraphs) {
      const std::string t = halvico_test::testo_di(p);
      if (t.rfind("2. I menu", 0) == 0) {
        dentro = true;
        continue;
      }
      if (dentro && t.size() > 1 && std::isdigit(static_cast<unsigned char>(t[0])) && t[1] == '.')
        break;
      if (dentro) menu.paragraphs.push_back(p);
    }
    const std::vector<std::string> nel_menu = halvico_test::menu_scritti(menu);
    for (const std::string& m : nel_menu)
      EXPECT_NE(std::find(voci.begin(), voci.end(), m), voci.end()) << "no menu \"" << m << "\"";
    for (const std::string& m : in_cima)
      EXPECT_NE(std::find(nel_menu.begin(), nel_menu.end(), m), nel_menu.end())
          << "the menu \"" << m << "\" of the bar is not named";
    for (const std::string& m : halvico_test::menu_scritti(doc))
      for (const std::string& cima : in_cima)
        if (m.rfind(cima + ", ", 0) == 0) {
          EXPECT_NE(std::find(voci.begin(), voci.end(), m), voci.end())
              << "no menu \"" << m << "\"";
        }
  }
}

}  // namespace

namespace {

// A key a step names, read as the key lists write it, gives the command the vehicle's key map binds
// to it; a key the map leaves unbound gives none, and a name that is no key gives no key at all:
// the checks the tests of the instructions make of every key the text names.
TEST(IstruzioniBrevi, AWrittenKeyGivesTheCommandTheKeyMapBindsOrNone) {
  std::string mappa;
  ASSERT_TRUE(
      platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/444r/tasti_444r.txt", mappa));
  ASSERT_TRUE(leggi_tasti(mappa));
  const struct {
    const char* nome;
    bool tasto;
    int comando;
  } casi[] = {
      {"Ctrl+C", true, 49},
      {"C", true, 37},
      {"Maiusc+O", true, 40},
      {"Barra spaziatrice", true, 15},
      {"Backspace", true, 14},
      {"Freccia su", true, 30},
      {"Maiusc+Freccia su", true, 52},
      {"W", true, 0},
      {"Ctrl+Alt+C", true, 0},
      {"Invio", false, 0},
      {"Freccia", false, 0},
      {"", false, 0},
  };
  for (const auto& c : casi) {
    const halvico_test::tasto_scritto t = halvico_test::tasto_da_nome(c.nome);
    EXPECT_EQ(t.codice != 0, c.tasto) << c.nome;
    if (c.tasto) {
      EXPECT_EQ(halvico_test::comando_del_tasto(t), c.comando) << c.nome;
    }
  }
}

}  // namespace

namespace {

// The keys the text gives for the program's own commands, named once each, are the ones every
// vehicle's key map binds to them: F1 pauses and resumes, F6 shows the penalties, F8 the limit.
TEST(IstruzioniBrevi, ThePauseAndPenaltyKeysAreNamedOnceAndBoundForEveryVehicle) {
  platform::RtfDocument doc;
  halvico_test::leggi_istruzioni_brevi(doc);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  std::vector<std::string> tasti;
  for (const platform::RtfParagraph& p : doc.paragraphs)
    for (const std::string& t : halvico_test::tasti_nominati(p)) tasti.push_back(t);
  const struct {
    const char* tasto;
    int comando;
  } comandi[] = {{"F1", 1}, {"F6", 6}, {"F8", 8}};
  for (const auto& k : comandi)
    EXPECT_EQ(std::count(tasti.begin(), tasti.end(), k.tasto), 1) << k.tasto;
  for (const char* mappa : {"/444r/tasti_444r.txt", "/646/tasti_646.txt", "/TAF/tasti_TAF.txt"}) {
    std::string testo;
    ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + mappa, testo)) << mappa;
    ASSERT_TRUE(leggi_tasti(testo)) << mappa;
    for (const auto& k : comandi)
      EXPECT_EQ(halvico_test::comando_del_tasto(halvico_test::tasto_da_nome(k.tasto)), k.comando)
          << mappa << " " << k.tasto;
  }
}

}  // namespace
