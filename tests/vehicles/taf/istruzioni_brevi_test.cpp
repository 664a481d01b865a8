// The short instructions' section on the TAF takes the user from the demo 546's start state, the
// unit stabled and switched off, to moving off and stopping, and the same section the "642" of the
// 548: the test reads the section's numbered steps from the program folder's help file and presses
// or holds the keys they name in the main window, and nothing else, in the written order, from the
// scenario as the user gets it, waiting after each for what the cab shows once it took. The train
// moves off without a brake of the cab signalling and stops with no penalty.
#include "support/istruzioni_brevi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "platform/rtf.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace {

using halvico_test::passo_atteso;

constexpr char kTitolo[] = "Dall'elettrotreno fermo alla partenza";
constexpr char kCabina[] = "TAF/cabina_taf.json";

// What the cab's dials show on the screen (a value no dial shows when no needle does).
double letto(const char* quadrante, const char* lancetta) {
  return halvico_test::quadrante_letto(kCabina, quadrante, lancetta).value_or(-1000);
}
double velocita() { return halvico_test::velocita_letta(kCabina); }
double condotta() { return halvico_test::condotta_letta(kCabina); }
double kilovolt() { return letto("voltmetro linea lancetta", "voltmetro linea lancetta") / 1000; }
double cilindri() { return letto("manometro cilindri", "manometro lancetta cilindri freno 1"); }

halvico_test::guida_scritta guida_taf(const std::string& treno, const std::string& tipo) {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoLinea& l = stato_linea;
  const StatoTaf& t = stato_taf;
  ControlliForm1& f = controlli_form1();
  halvico_test::guida_scritta g;
  g.titolo = kTitolo;
  g.linea = "Prato_Vaiano";
  g.treno = treno;
  g.tipo_mezzo = tipo;
  g.cabina = kCabina;
  g.cartelle = {"TAF/suoni"};
  g.attesi = {
      {"circuiti di comando", 49, [&] { return m.interruttore_cc == 1; }, 100},
      {"pannello aperto", 43, [&] { return f.Picture_comandi.visible(); }, 100},
      {"bipolare", 44, [&] { return t.taf_pulsante_pannello == 1; }, 100},
      // Held until the desk's ATTESA lamp shows the start-up under way.
      {"accensione", 74,
       [&] { return t.avviamento_in_corso == 1 && t.stato_avviamento_disegnato == 1; }, 150},
      {"pannello chiuso", 43, [&] { return !f.Picture_comandi.visible(); }, 100},
      {"fine della sequenza di avvio", 0,
       [&] { return t.avviamento_in_corso == 0 && t.stato_avviamento_disegnato == 0; }, 2500},
      {"pantografo", 34, [&] { return m.interruttore_t1 == 1 && m.interruttore_t2 == 0; }, 100},
      // The needle of the left monitor's kV dial at 3 kV.
      {"tensione di linea", 0, [] { return kilovolt() > 2.9; }, 500},
      {"interruttore principale", 40, [&] { return c.ir_chiuso == 1; }, 200},
      {"servizi ausiliari", 36, [&] { return m.interruttore_gs == 1; }, 100},
      {"porte", 70, [&] { return m.porte_sinistre_aperte == 1 && m.porte_destre_aperte == 0; },
       100},
      {"fine della sosta", 0,
       [&] {
         return l.sosta_terminata == 1 && l.attesa_terminata == 1 && l.spia_porte_chiuse == 1 &&
                m.porte_sinistre_aperte == 0 && segnale_partenza_aperto(0);
       },
       12000},
  };
  // The cab-signal key and the acknowledgement from there on, then the steps after them.
  std::vector<passo_atteso> chiave = halvico_test::passi_chiave_rs(kCabina);
  // The key once the desk's clock shows 7.45.
  chiave.front().quando = [&] {
    return m.orologio_disegnato_ore * 60 + m.orologio_disegnato_minuti >= 7 * 60 + 45;
  };
  chiave.front().limite_fotogrammi = 1500;
  const std::vector<passo_atteso> dopo = {
      // Passed over when nothing is left to acknowledge and the repeater does not brake: otherwise
      // its brake reset once RIARMO is steady.
      {"se la ripetizione frena", 14,
       [&] { return l.frenatura_rs == 0 && l.attesa_riconoscimento_rs != 2; }, 2500, 0,
       [&] { return l.frenatura_rs == 2; }},
      {"condotta carica", 0,
       [&] {
         return c.scarica_iniziale_rs == 0 &&
                condotta() > 4.8 &&
                letto("manometro serbatoi", "manometro lancetta serbatoi principali") > 6;
       },
       5000},
      {"invertitore", 21, [&] { return m.invertitore == 1; }, 100},
      {"trazione", 63, [&] { return t.leva_coppia_manuale >= 0.3; }, 200},
      {"in moto", 0, [] { return velocita() >= 16; }, 2500},
      {"trazione tolta", 62, [&] { return t.leva_coppia_manuale <= 0; }, 200},
      // Held until the handle is drawn at the FREN. mark.
      {"frenare", 23, [&] { return m.leva_freno_continuo_disegnata <= 4.0; }, 300},
      // Released once CONDOTTA shows 4.2 bar: the train stops on the climb with the brake easing
      // off.
      {"allentare", 24, [&] { return m.leva_freno_continuo_disegnata >= 5.0; }, 3000, 0,
       [] { return condotta() <= 4.2; }},
      {"fermo", 0, [] { return velocita() < 0.5; }, 3000},
      {"tenere fermo", 23, [&] { return m.leva_freno_continuo_disegnata <= 4.5; }, 300},
  };
  g.attesi.insert(g.attesi.end(), chiave.begin(), chiave.end());
  g.attesi.insert(g.attesi.end(), dopo.begin(), dopo.end());
  platform::RtfDocument doc;
  halvico_test::leggi_istruzioni_brevi(doc);
  std::string avvio, tensione, sosta;
  for (const halvico_test::passo_scritto& s : halvico_test::passi_scritti(doc, kTitolo)) {
    if (s.numero == 6) avvio = s.testo;
    if (s.numero == 8) tensione = s.testo;
    if (s.numero == 12) sosta = s.testo;
  }
  // The lowest CONDOTTA read while the brake is let go.
  const auto minimo = std::make_shared<double>(10);
  // The clock as the stop ended and SOSTA IN CORSO went, and the times the step gives for it.
  const auto fine = std::make_shared<double>(-1);
  const std::pair<double, double> orari =
      halvico_test::orari_scritti(sosta).value_or(std::make_pair(-1.0, -1.0));
  g.visti = {
      // The right monitor lists the start-up's checks line by line, then goes dark.
      {6, "the right monitor listing", [&] { return t.passi_scritte_accensione_disegnati > 1; },
       true},
      {6, "the right monitor dark", [&] { return t.passi_scritte_accensione_disegnati == 0; }},
      {8, "the left monitor at TRAZIONE", [&] { return t.pagina_monitor_disegnata == 1; }},
      {12, "the stop over within the written times",
       [&, fine, orari] {
         if (*fine < 0 && l.sosta_terminata == 1 && l.attesa_terminata == 1) *fine = c.orologio;
         return *fine >= orari.first && *fine <= orari.second;
       },
       true},
      // CONDOTTA as low as it goes while the brake is let go: down to 4.2 bar, or a little lower
      // (to 4), read to a needle's width.
      {22, "CONDOTTA down to 4.2 bar",
       [minimo] { return (*minimo = std::min(*minimo, condotta())) <= 4.25; }, true},
      {22, "CONDOTTA no lower than a little under 4.2 bar", [minimo] { return *minimo >= 3.95; }},
      // The brake of step 21 taking: the CILINDRI needles up while the train slows.
      {22, "the CILINDRI needles up", [] { return cilindri() > 0.5; }, true},
      // At a stand, held there to the end: the needle no longer leaves 0.
      {23, "the speedometer at 0 from here on", [] { return velocita() < 0.5; }, false, true},
      {13, "the code's lamp 75 lit yellow",
       [&] {
         halvico_test::tinta colore = halvico_test::tinta::spenta;
         return halvico_test::spia_codice_accesa(kCabina, &colore) == 75 &&
                colore == halvico_test::tinta::gialla;
       }},
  };
  // What the written steps 6 and 8 name, when they do: the right monitor's list down to its last
  // line, UNITA' PRONTA; the TRAZIONE page coming up once the pantograph rises.
  if (avvio.find("UNITA' PRONTA") != std::string::npos) {
    // the rows of the start-up text shown, down to the last line's
    g.visti.push_back({6, "the right monitor's list down to UNITA' PRONTA",
                       [&] {
                         return 5 * t.passi_scritte_accensione_disegnati + 3 >=
                                comune::altezza_sprite(127) - 10;
                       },
                       true});
  }
  // The instrument step 8 names shows the line: the digital read-out V LINEA, where the step
  // names it (it shows pantograph 2's line), or the kV dial.
  if (tensione.find("V LINEA") != std::string::npos)
    g.visti.push_back(
        {8, "V LINEA at 3 kV", [&] { return t.tensione_linea_digitale_disegnata > 2900; }});
  if (tensione.find("compare la pagina TRAZIONE") != std::string::npos)
    g.visti.push_back(
        {7, "the TRAZIONE page not up yet", [&] { return t.pagina_monitor_disegnata != 1; }});
  return g;
}

// Followed by the quick reader, the slow one and a person with a few seeds, each in a run of its
// own: the codes each meets differ.
class IstruzioniBreviTafLettore : public ::testing::TestWithParam<halvico_test::lettore_prova> {};

TEST_P(IstruzioniBreviTafLettore, TheWrittenStepsTakeTheSwitchedOff546ToMovingOffAndStopping) {
  const halvico_test::guida_scritta g = guida_taf("546", "TAF");
  const halvico_test::esito_guida e = halvico_test::segui_istruzioni(g, GetParam());
  halvico_test::verifica_guida(g, e, 16);
}

INSTANTIATE_TEST_SUITE_P(Lettori, IstruzioniBreviTafLettore, ::testing::ValuesIn(halvico_test::lettori_prova()),
                         halvico_test::nome_lettore);

// The "642" of the 548, the same section, by the same readers.
class IstruzioniBrevi642Lettore : public ::testing::TestWithParam<halvico_test::lettore_prova> {};

TEST_P(IstruzioniBrevi642Lettore, The642Of548TheSameWay) {
  const halvico_test::guida_scritta g = guida_taf("548", "642");
  const halvico_test::esito_guida e = halvico_test::segui_istruzioni(g, GetParam());
  halvico_test::verifica_guida(g, e, 16);
}

INSTANTIATE_TEST_SUITE_P(Lettori, IstruzioniBrevi642Lettore,
                         ::testing::ValuesIn(halvico_test::lettori_prova()),
                         halvico_test::nome_lettore);

// A reader who misses the acknowledgement after the cab-signal key: the repeater brakes, and the
// steps for that case (RIARMO once it is steady, the air back) get the unit moving off and
// stopping all the same.
TEST(IstruzioniBreviTaf, AReaderWhoMissesTheAcknowledgementMovesOffAsTheStepsForTheBrakeSay) {
  halvico_test::guida_scritta g = guida_taf("546", "TAF");
  constexpr int kChiave = 13, kRiconoscimento = 14, kSeFrena = 15;
  g.saltati = {kRiconoscimento};
  const halvico_test::esito_guida e = halvico_test::segui_istruzioni(g);
  ASSERT_FALSE(e.fallita) << "the instructions stuck at \"" << e.dove << "\"";
  EXPECT_EQ(e.passi_fatti, g.attesi.size());
  EXPECT_TRUE(e.frenatura_rs);
  // The reset waits for RIARMO steady, a minute after the key.
  ASSERT_GT(e.fine.size(), static_cast<size_t>(kSeFrena));
  EXPECT_GE(e.fine[kSeFrena - 1] - e.fine[kChiave - 1], 55);
  EXPECT_GE(e.massima_kmh, 16);
  EXPECT_LT(e.massima_kmh, e.tetto_partenza_kmh);
  EXPECT_GT(e.posizione_finale, e.posizione_iniziale + 50);
}

}  // namespace
