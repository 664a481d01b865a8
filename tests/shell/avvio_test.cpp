// The program from its Load handler: start-up in a copy of the program folder, the main loop over
// the empty driving loop, Quit, a second instance, the start-up failures and the initial scenario.
#include "shell/avvio.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "line/riquadri_corsa.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "shell/crea_controlli.h"
#include "support/program_end.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "desk/stato_banco.h"

namespace {

using halvico_test::CartellaProgramma;

void schermo(int larghezza, int bit = 32) {
  platform::set_screen_source([=] { return platform::ScreenInfo{larghezza, 768, bit}; });
}

// Prints every box and the state at the end of the program, for the tests to match.
void stampa_alla_fine() {
  platform::add_end_hook([] {
    for (const auto& r : platform::shown_boxes())
      std::fprintf(stderr, "BOX[%s|%s|%d]\n", platform::ansi_to_utf8(r.title).c_str(),
                   platform::ansi_to_utf8(r.text).c_str(), r.answer);
    std::fprintf(stderr, "FINE tipo=%s testo0=%s percorso=%s treno=%s\n",
                 stato_corsa.tipo_mezzo.c_str(), testo(0).c_str(),
                 stato_corsa.nome_percorso.c_str(), stato_corsa.nome_treno.c_str());
  });
}

// The program from its Load handler with a user acting every 20 ms and boxes answered by `risposte`
// (yes to all unless given). Each user here acts from its first calls with the run on: a program
// still running after 50 of them lost its end, and is ended with a "DID NOT END" line and a code
// no test expects, so that the test fails with what was printed instead of hanging.
void carica_con_utente(const std::function<void()>& azione, platform::BoxResponder risposte = {}) {
  stampa_alla_fine();
  if (!risposte)
    risposte = [](const platform::BoxRecord&) { return platform::BoxAnswer{platform::kBoxYes, ""}; };
  platform::set_box_responder(std::move(risposte));
  halvico_test::UtenteProva utente(20, azione, 50);
  Form_Load();
}

TEST(AvvioTest, EmptyTextTableIsFatalWithTheTitleAlone) {
  CartellaProgramma cartella;
  cartella.write("help/testi.dat", "");
  schermo(1024);
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        stampa_alla_fine();
        Form_Load();
      },
      1,
      "BOX\\[Halvico\\|6: non trovato il file testi\\.dat\\|1\\]\nFINE");
}

TEST(AvvioTest, MissingColourTableIsFatal1526) {
  CartellaProgramma cartella;
  cartella.remove("bmp/colori.txt");
  schermo(1024);
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        stampa_alla_fine();
        Form_Load();
      },
      1,
      "BOX\\[Halvico\\|Errore grave\\. Codice:   1526\r\nFile di configurazione");
}

// Puts a folder, a named pipe or the endless zero device in place of a file of the folder.
void sostituisci(const CartellaProgramma& cartella, const std::string& file, const std::string& caso) {
  cartella.remove(file);
  const std::string percorso = cartella.path() + "/" + file;
  if (caso == "cartella") cartella.write(file + "/segnaposto", "x");
  if (caso == "tubo") {
    ASSERT_EQ(mkfifo(percorso.c_str(), 0600), 0);
  }
  if (caso == "zero") std::filesystem::create_symlink("/dev/zero", percorso);
}

TEST(AvvioTest, TextTableThatCannotBeReadWholeIsFatalAsAMissingOne) {
  const std::string intero = halvico_test::testi_dat_di_programma();
  ASSERT_FALSE(intero.empty());
  for (const char* caso : {"cartella", "tubo", "zero", "tronco"}) {
    SCOPED_TRACE(caso);
    CartellaProgramma cartella;
    if (std::string(caso) == "tronco")
      cartella.write("help/testi.dat", intero.substr(0, intero.size() - 1));
    else
      sostituisci(cartella, "help/testi.dat", caso);
    schermo(1024);
    EXPECT_PROGRAM_ENDS_PRINTING(
        {
          stampa_alla_fine();
          Form_Load();
        },
        1, "BOX\\[Halvico\\|6: non trovato il file testi\\.dat\\|1\\]\nFINE");
  }
}

TEST(AvvioTest, ColourTableThatIsNoRegularFileIsFatal1526) {
  for (const char* caso : {"cartella", "tubo", "zero"}) {
    SCOPED_TRACE(caso);
    CartellaProgramma cartella;
    sostituisci(cartella, "bmp/colori.txt", caso);
    schermo(1024);
    EXPECT_PROGRAM_ENDS_PRINTING(
        {
          stampa_alla_fine();
          Form_Load();
        },
        1, "BOX\\[Halvico\\|Errore grave\\. Codice:   1526\r\nFile di configurazione");
  }
}

TEST(AvvioTest, SecondInstanceEndsAtOnceAndSilently) {
  CartellaProgramma cartella;
  platform::InstanceLock primo;
  ASSERT_TRUE(primo.acquire(cartella.path()));
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        stampa_alla_fine();
        Form_Load();
      },
      0, "^FINE tipo= testo0= percorso= ");  // no box before the end
}

TEST(AvvioTest, NarrowScreenLoadsNothingAndEndsThroughTheEndSteps) {
  CartellaProgramma cartella;
  schermo(640);
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        stampa_alla_fine();
        platform::set_box_responder([](const platform::BoxRecord&) {
          return platform::BoxAnswer{platform::kBoxOk, ""};
        });
        Form_Load();
      },
      0,
      "BOX\\[Halvico\\|Lo schermo . troppo stretto[^]]*\\]\nFINE tipo= testo0=Halvico");
}

TEST(AvvioTest, RunsQuitAnsweredNoResumesThenYesEnds) {
  CartellaProgramma cartella;
  schermo(1280);
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        int domande = 0;
        // The user: opens the File menu and chooses Quit, twice, while the run goes on.
        carica_con_utente(
            [&] {
              if (stato_corsa.tipo_mezzo != "444R") return;  // only once the run is on
              std::fprintf(stderr, "CORSA pausa=%d tipo=%s fotogrammi=%d\n", stato_corsa.pausa,
                           stato_corsa.tipo_mezzo.c_str(), stato_corsa.contatore_fotogrammi);
              controlli_form1().file_.click();
              controlli_form1().fine_.click();
            },
            [&](const platform::BoxRecord& r) {
              if (r.text == testo(42)) {
                ++domande;
                std::fprintf(stderr, "DOMANDA %d pausa=%d\n", domande, stato_corsa.pausa);
                return platform::BoxAnswer{domande == 1 ? platform::kBoxNo : platform::kBoxYes, ""};
              }
              return platform::BoxAnswer{platform::kBoxOk, ""};
            });
      },
      0,
      "CORSA pausa=0 tipo=444R.*DOMANDA 1 pausa=-1.*CORSA pausa=0 tipo=444R.*DOMANDA 2 pausa=-1.*"
      "FINE tipo=444R testo0=Halvico percorso=Prato_Vaiano treno=544");
}

TEST(AvvioTest, EndOfRunAnsweredYesLoadsTheScenarioAgainAndDrivesOn) {
  CartellaProgramma cartella;
  schermo(1280);
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        int fase = 0;
        carica_con_utente([&] {
          if (stato_corsa.tipo_mezzo != "444R" || stato_corsa.pausa != 0) return;
          if (fase == 0) {
            messaggio_fine_corsa(testo(68));
            std::fprintf(stderr, "FINE_CORSA richiesta=%d fine_ciclo=%d pausa=%d\n",
                         stato_corsa.richiesta_carica_scenario, stato_corsa.fine_ciclo_guida,
                         stato_corsa.pausa);
            fase = 1;
          } else {
            // The scenario was loaded again and the new drive resumed the run.
            std::fprintf(stderr, "DI_NUOVO richiesta=%d fine_ciclo=%d\n",
                         stato_corsa.richiesta_carica_scenario, stato_corsa.fine_ciclo_guida);
            fine_Click();
          }
        });
      },
      0,
      "FINE_CORSA richiesta=-1 fine_ciclo=1 pausa=-1\nDI_NUOVO richiesta=0 fine_ciclo=0\n.*FINE "
      "tipo=444R");
}

TEST(AvvioTest, ClosingTheWindowAnsweredYesDropsAPendingLoad) {
  CartellaProgramma cartella;
  schermo(1280);
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        carica_con_utente([&] {
          if (stato_corsa.tipo_mezzo != "444R") return;  // only once the run is on
          // A new scenario was chosen just before the window is closed.
          stato_corsa.richiesta_carica_scenario = -1;
          stato_corsa.fine_ciclo_guida = 1;
          int annulla = 0;
          Form1_QueryUnload(annulla);
          std::fprintf(stderr, "CHIUSURA annulla=%d richiesta=%d\n", annulla,
                       stato_corsa.richiesta_carica_scenario);
        });
      },
      0,
      "CHIUSURA annulla=1 richiesta=0\n.*FINE tipo=444R testo0=Halvico");
}

// Quitting over the final report, which asks for the scenario to load again: the menu's Quit and the
// Escape key, each answered yes, end the program instead of loading the scenario and driving on.
void esci_con_ricarica_pendente(const std::function<void()>& esci) {
  CartellaProgramma cartella;
  schermo(1280);
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        int volte = 0;
        carica_con_utente([&] {
          if (stato_corsa.tipo_mezzo != "444R" || stato_corsa.pausa != 0) return;
          std::fprintf(stderr, "USCITA %d\n", ++volte);
          if (volte > 1) {  // the scenario was loaded again and driven: the quit was lost
            std::fprintf(stderr, "RICARICATA\n");
            halvico_test::programma_non_terminato("the scenario was loaded again after the quit");
          }
          stato_corsa.richiesta_carica_scenario = -1;  // as the final report leaves it
          esci();
        });
      },
      0, "USCITA 1\n(.|\n)*Uscire dal programma\\?\\|6\\]\nFINE tipo=444R testo0=Halvico");
}

TEST(AvvioTest, QuitFromTheMenuDropsAPendingLoad) { esci_con_ricarica_pendente([] { fine_Click(); }); }

TEST(AvvioTest, QuitWithEscapeDropsAPendingLoad) {
  esci_con_ricarica_pendente([] {
    platform::form1().send_key(platform::VK_ESCAPE, 0, true);
    platform::form1().send_key(platform::VK_ESCAPE, 0, false);
  });
}

// The bound itself: a run that nobody quits is ended by the user's timer with its line and a code
// the tests do not expect.
TEST(AvvioTest, RunNobodyQuitsIsEndedByTheUsersBound) {
  CartellaProgramma cartella;
  schermo(1280);
  EXPECT_PROGRAM_ENDS_PRINTING(carica_con_utente([] {}), halvico_test::codice_non_terminato,
                               "DID NOT END: the program still runs after 50 calls of the user's timer "
                               "with a drive on\n(.|\n)*FINE tipo=444R");
}

TEST(AvvioTest, InitialScenarioFileIsCreatedReadAndRewritten) {
  CartellaProgramma cartella;
  leggi_percorso_iniziale();
  EXPECT_EQ(cartella.read("scenari/percorso_iniziale.inf"), "\"Prato_Vaiano\",\"544\"\r\n");
  EXPECT_EQ(stato_corsa.nome_percorso, "Prato_Vaiano");
  EXPECT_EQ(stato_corsa.nome_treno, "544");

  struct Caso {
    const char* contenuto;
    const char* percorso;
    const char* treno;
  };
  const Caso casi[] = {
      {"\"Linea, con virgola\",\"S1\"\r\n", "Linea, con virgola", "S1"},
      {"Linea,102\r\n", "Linea", "102"},
      {"\"Solo\"\r\n\"Seconda\"\r\n", "Solo", "Seconda"},
      {"", "", ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.contenuto);
    cartella.write("scenari/percorso_iniziale.inf", c.contenuto);
    leggi_percorso_iniziale();
    EXPECT_EQ(stato_corsa.nome_percorso, c.percorso);
    EXPECT_EQ(stato_corsa.nome_treno, c.treno);
  }

  // The menu item writes the current names unless answered No.
  crea_controlli();
  carica_testi(cartella.path() + "/help/testi.dat");
  stato_corsa.nome_percorso = "Firenze_Prato";
  stato_corsa.nome_treno = "12";
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxNo, ""};
  });
  percorso_corrente_iniziale_Click();
  EXPECT_EQ(cartella.read("scenari/percorso_iniziale.inf"), "");
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxYes, ""};
  });
  percorso_corrente_iniziale_Click();
  EXPECT_EQ(cartella.read("scenari/percorso_iniziale.inf"), "\"Firenze_Prato\",\"12\"\r\n");
  ASSERT_EQ(platform::shown_boxes().size(), 2u);
  EXPECT_EQ(platform::shown_boxes()[0].text, testo(52));
}

// The start-up file only remembers where to start: one that can be neither made nor read (a file in
// place of the scenario folder, a folder in place of the file) starts the demo line without a box.
TEST(AvvioTest, InitialScenarioFileThatCannotBeMadeOrReadStartsTheDemoLine) {
  const std::function<void(CartellaProgramma&)> casi[] = {
      [](CartellaProgramma& c) {
        c.remove("scenari");
        c.write("scenari", "un file al posto della cartella");
      },
      [](CartellaProgramma& c) {
        c.remove("scenari/percorso_iniziale.inf");
        std::filesystem::create_directories(c.path() + "/scenari/percorso_iniziale.inf");
      },
  };
  for (const auto& prepara : casi) {
    CartellaProgramma cartella;
    prepara(cartella);
    stato_corsa.nome_percorso = std::string("x");
    stato_corsa.nome_treno = std::string("x");
    leggi_percorso_iniziale();
    EXPECT_EQ(stato_corsa.nome_percorso, "Prato_Vaiano");
    EXPECT_EQ(stato_corsa.nome_treno, "544");
    EXPECT_TRUE(platform::shown_boxes().empty());
  }
}

// A scenario that cannot be loaded ends the program with a box naming the file the load stopped at.
TEST(AvvioTest, LoadErrorBoxNamesTheFile) {
  CartellaProgramma cartella;
  crea_controlli();
  stato_corsa.nome_percorso = std::string("Manca");
  stato_corsa.nome_treno = std::string("X");
  stato_corsa.richiesta_carica_scenario = -1;
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        stampa_alla_fine();
        passo_ciclo_principale();
      },
      1, "1012\r\n.*\r\n.*scenari.Manca_X\\.si3");
}

TEST(AvvioTest, MainLoopPassPreparesTheDeskBeforeEveryDriveAndEndsOnAnEmptyType) {
  CartellaProgramma cartella;
  crea_controlli();
  platform::Timer& guardia = controlli_form2().Timer_banco_controllo_connessione;
  struct Caso {
    int32_t banco;
    bool guardia_attiva;
    double senza_dati;
  };
  for (const Caso& c : {Caso{0, false, 7.5}, Caso{-1, true, 2.0}}) {
    SCOPED_TRACE(c.banco);
    guardia.set_enabled(false);
    stato_banco.banco_tempo_senza_dati = 7.5;
    stato_corsa.banco_in_uso = c.banco;
    stato_corsa.richiesta_carica_scenario = 0;
    stato_corsa.richiesta_scenario_salvato = 0;
    stato_corsa.fine_ciclo_guida = 1;
    stato_corsa.tipo_mezzo.clear();
    EXPECT_FALSE(passo_ciclo_principale());  // no vehicle type: the main loop is over
    EXPECT_EQ(guardia.enabled(), c.guardia_attiva);
    EXPECT_EQ(stato_banco.banco_tempo_senza_dati, c.senza_dati);
    EXPECT_EQ(stato_corsa.fine_ciclo_guida, 0);
  }
  guardia.set_enabled(false);
}

TEST(AvvioTest, SecondWindowCloseUnticksItsItem) {
  CartellaProgramma cartella;
  crea_controlli();
  controlli_form1().seconda_finestra.set_checked(true);
  int annulla = 0;
  Form5_QueryUnload(annulla);
  EXPECT_EQ(annulla, 0);
  EXPECT_FALSE(controlli_form1().seconda_finestra.checked());
}

}  // namespace
