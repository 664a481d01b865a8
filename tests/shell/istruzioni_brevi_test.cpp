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
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// What the cab's dials show on the screen (a value no dial shows when no needle does).
double letto(const char* quadrante, const char* lancetta) {
  return halvico_test::quadrante_letto(kCabina, quadrante, lancetta).value_or(-1000);
}
double cg() { return halvico_test::condotta_letta(kCabina); }
double velocita() { return halvico_test::velocita_letta(kCabina); }
double amp1() { return letto("amperometro linea 1", "amperometro linea lancetta"); }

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
      {"tensione di linea", 0, [] { return letto("voltmetro linea", "voltmetro linea lancetta") > 2900; },
       500},
      {"interruttore principale", 40,
       [&] { return c.ir_chiuso == 1 && m.ir_chiuso_disegnato == 1; }, 200},
      {"convertitore", 36, [&] { return m.interruttore_gs_disegnato == 1; }, 10},
      {"compressori", 37, [&] { return m.interruttore_cd_disegnato == 1; }, 10},
      {"riscaldamento", 38, [&] { return m.comando_rec != 0; }, 10},
      {"freno automatico in marcia", 24, [&] { return c.leva_freno_continuo >= 5.0; }, 200},
      {"freno diretto", 25, [&] { return m.leva_freno_moderabile <= 0; }, 200},
      {"condotta carica", 0, [] { return cg() > 4.8; }, 1500},
      {"serbatoi carichi", 0,
       [] { return letto("manometro serbatoi", "manometro lancetta serbatoi principali") >= 8.9; },
       5000},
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
      // The repeater's first discharge of the pipe over: CG down and back.
      {"condotta di nuovo carica", 0,
       [sceso = std::make_shared<bool>(false)] {
         *sceso = *sceso || cg() < 4.8;
         return *sceso && cg() > 4.8;
       },
       500},
      // The lever drawn at AV.
      {"invertitore avanti", 21,
       [&] { return m.invertitore == 1 && m.leva_invertitore_disegnata > 0.666; }, 100},
      // The traction in: the display shows S.
      {"serie", 28,
       [&] { return e.e444r_combinazione == 2 && e.codice_display_disegnato == 2 && amp1() > 100; },
       200},
      // The lever drawn off its bottom.
      {"avviamento piano", 30, [&] { return m.leva_regolazione_avviamento_disegnata > 0.05; }, 200},
      {"avviamento", 30, [&] { return m.leva_regolazione_avviamento_disegnata >= 0.3; }, 2500, 0,
       [] { return velocita() >= 10; }},
      {"in moto", 0, [] { return velocita() >= 18; }, 2500},
      {"trazione tolta", 27, [&] { return e.e444r_combinazione == 0 && amp1() < 20; }, 100},
      {"fuori dalla stazione", 0, [] { return velocita() <= 16; }, 5000},
      // The handle drawn below running position.
      {"frenatura", 23, [&] { return m.leva_freno_continuo_disegnata <= 4.85; }, 300},
      // Released as the speedometer shows 12 km/h: the train stops with the brake easing off.
      {"allentare", 24, [&] { return m.leva_freno_continuo_disegnata >= 5.0; }, 3000, 0,
       [] { return velocita() <= 12; }},
      // Braked again, lightly, as the speedometer shows 3 km/h or less (the needle already lower,
      // or rising again as the train rolls back): the handle drawn below running position, a mark's
      // width at least, though it may still be coming back from the filling position.
      {"fermare in salita", 23, [&] { return m.leva_freno_continuo_disegnata <= 4.95; }, 3000, 0,
       [] { return velocita() <= 3; }},
      {"fermo", 0, [] { return velocita() < 0.5; }, 3000},
      {"tenere fermo", 23, [&] { return m.leva_freno_continuo_disegnata <= 4.5; }, 300},
  };
  g.attesi.insert(g.attesi.end(), chiave.begin(), chiave.end());
  g.attesi.insert(g.attesi.end(), dopo.begin(), dopo.end());
  // The times the text gives for the end of the stop.
  platform::RtfDocument doc;
  halvico_test::leggi_istruzioni_brevi(doc);
  std::string sosta;
  for (const halvico_test::passo_scritto& s : halvico_test::passi_scritti(doc, g.titolo))
    if (s.numero == 18) sosta = s.testo;
  const std::pair<double, double> orari =
      halvico_test::orari_scritti(sosta).value_or(std::make_pair(-1.0, -1.0));
  // The brake pipe's range the first brake step gives.
  const std::pair<double, double> cg_scritta =
      halvico_test::pressioni_scritte(halvico_test::testo_del_passo(g.titolo, 29))
          .value_or(std::make_pair(-1.0, -1.0));
  const auto tinta_codice = [&] {
    halvico_test::tinta t = halvico_test::tinta::spenta;
    const int codice = halvico_test::spia_codice_accesa(kCabina, &t);
    return codice == l.codice_rs &&
           t == (codice >= 180 ? halvico_test::tinta::verde : halvico_test::tinta::gialla);
  };
  g.visti = {
      {6, "the breaker-open lamp IR lit", [&] { return m.ir_chiuso_disegnato == 0; }},
      {9, "the breaker-open lamp IR dark", [&] { return m.ir_chiuso_disegnato == 1; }},
      {13, "CG rising", [] { return cg() > 3.6; }},
      {15, "CIL. 1 falling",
       [] {
         return letto("manometro cilindri freno 1", "manometro lancetta cilindri freno 1") < 1.5;
       }},
      {18, "the stop over within the written times",
       [&, orari] { return c.orologio >= orari.first && c.orologio <= orari.second; }},
      {19, "the lamp RS lit", [] { return halvico_test::spia_rs_accesa(kCabina); }},
      {19, "the code's lamp lit in its written colour", tinta_codice},
      {23, "AMP. 1 off zero", [] { return amp1() > 100; }, true},
      {26, "AMP. 1 at about 600 A", [] { return amp1() > 450 && amp1() < 750; }, true},
      {26, "AMP. 1 below 800 A", [] { return amp1() < 800; }},
      // At a stand outside the station, held there to the end: the needle no longer leaves 0.
      {32, "the speedometer at 0 from here on", [] { return velocita() < 0.5; }, false, true},
      // CG as the release is called for within what step 29 says, read to a needle's width.
      {30, "CG as step 29 says",
       [visto = std::make_shared<int>(-1), cg_scritta] {
         if (*visto < 0 && velocita() <= 12.5)
           *visto = cg() >= cg_scritta.first - 0.05 && cg() <= cg_scritta.second + 0.05 ? 1 : 0;
         return *visto == 1;
       },
       true},
  };
  return g;
}

// Followed by the quick reader, the slow one and a person with a few seeds, each in a run of its
// own: the codes each meets differ.
class IstruzioniBreviLettore : public ::testing::TestWithParam<halvico_test::lettore_prova> {};

TEST_P(IstruzioniBreviLettore, TheWrittenStepsTakeTheStabledLocomotiveToMovingOffAndStopping) {
  const halvico_test::guida_scritta g = guida_e444r();
  const halvico_test::esito_guida esito = halvico_test::segui_istruzioni(g, GetParam());
  halvico_test::verifica_guida(g, esito, 18);
}

INSTANTIATE_TEST_SUITE_P(Lettori, IstruzioniBreviLettore, ::testing::ValuesIn(halvico_test::lettori_prova()),
                         halvico_test::nome_lettore);

// A person who takes the starting lever up only once the train creeps at notch 1 (the brake fully
// released by then, as it is after a slower reading of the steps before): the controller then
// notches up while the train creeps, and the written start takes it up slowly enough to cost no
// points.
TEST(IstruzioniBrevi, StartingLeverRaisedOnlyOnceTheTrainCreepsCostsNoPoints) {
  constexpr size_t kAvviamentoPiano = 24;
  halvico_test::guida_scritta g = guida_e444r();
  ASSERT_GT(g.attesi.size(), kAvviamentoPiano);
  passo_atteso& avviamento = g.attesi[kAvviamentoPiano - 1];
  avviamento.quando = [] { return velocita() >= 1; };
  avviamento.limite_fotogrammi = 1500;
  const halvico_test::esito_guida e =
      halvico_test::segui_istruzioni(g, {halvico_test::lettore::persona, 1});
  halvico_test::verifica_guida(g, e, 18);
}

}  // namespace

namespace {

// What the tests of the instructions read from a text: the names in capitals the cab does not
// print (the faults the old text had among them), the waits a step announces and the times of day
// it gives.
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
      {"tenere premuto il tasto circa un quarto di secondo, poi lasciarlo.", 0.25},
      {"finché la maniglia arriva al segno FREN., circa un secondo e mezzo, poi lasciarlo.", 1.5},
      {"circa un quarto d'ora", -1},
      {"cinque secondi dopo si accende la spia", -1},
      {"a circa 4,5 bar", -1},
  };
  for (const auto& a : attese)
    EXPECT_EQ(halvico_test::attesa_scritta(a.testo), a.secondi) << a.testo;

  // The pressures a step gives as a range.
  EXPECT_EQ(halvico_test::pressioni_scritte("la lancetta CG scende tra 4,8 e 4,6 bar e il treno"),
            std::make_pair(4.6, 4.8));
  EXPECT_EQ(halvico_test::pressioni_scritte("tra 8 e 20 secondi"), std::nullopt);

  // The seconds a step gives as a range.
  EXPECT_EQ(halvico_test::attesa_scritta_tra("segni 18 km/h, tra 8 e 20 secondi (il 642 prima)."),
            std::make_pair(8.0, 20.0));
  EXPECT_EQ(halvico_test::attesa_scritta_tra("tra le 7.44.30 e le 7.45.15"), std::nullopt);
  EXPECT_EQ(halvico_test::attesa_scritta_tra("tra 4 e 3,5 bar"), std::nullopt);

  // The times of day a step gives as a range.
  EXPECT_EQ(halvico_test::orari_scritti("scompare dopo le 7.44, tra le 7.44.30 e le 7.45.15."),
            std::make_pair(27870.0, 27915.0));
  EXPECT_EQ(halvico_test::orari_scritti("tra le 8.15 e le 8.16"), std::nullopt);
  EXPECT_EQ(halvico_test::orari_scritti("si parte alle 7.44"), std::nullopt);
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
