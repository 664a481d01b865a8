// The program's options on the command line: the table of what the start-up makes of them, the
// real executable asked for its options and given a wrong one (without a display, so that a
// program that went on to its window would fail), and the desk put in use for one start only.
#include "shell/opzioni_avvio.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "platform/boxes.h"
#include "shell/avvio.h"
#include "stato.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/programma_figlio.h"

namespace {

constexpr const char* kSconosciuta = "halvico: opzione sconosciuta: ";
constexpr const char* kRigaAiuto = "Per le opzioni: halvico --help\n";

TEST(OpzioniAvvio, WhatTheStartUpMakesOfTheArguments) {
  struct Caso {
    std::vector<std::string> argomenti;
    int esito;          // -1: the program starts
    int32_t banco;      // stato_corsa.banco_da_riga_comando afterwards
    bool aiuto;         // the options printed
    std::string errore; // the argument named on the error stream
  };
  const Caso casi[] = {
      {{}, -1, 0, false, ""},
      {{"--banco"}, -1, -1, false, ""},
      {{"--banco", "--banco"}, -1, -1, false, ""},
      {{"--help"}, 0, 0, true, ""},
      {{"--banco", "--help"}, 0, 0, true, ""},
      {{"--nonsense"}, 2, 0, false, "--nonsense"},
      {{"--banco", "--nonsense"}, 2, 0, false, "--nonsense"},
      {{"--help", "-x", "--nonsense"}, 2, 0, false, "-x"},
      {{"banco"}, 2, 0, false, "banco"},
      {{"-banco"}, 2, 0, false, "-banco"},
      {{"--BANCO"}, 2, 0, false, "--BANCO"},
      {{"--banco=1"}, 2, 0, false, "--banco=1"},
      {{""}, 2, 0, false, ""},
  };
  for (const Caso& c : casi) {
    std::string nome;
    for (const std::string& a : c.argomenti) nome += "[" + a + "]";
    SCOPED_TRACE(nome);
    stato_corsa.reset();
    std::ostringstream uscita, errori;
    EXPECT_EQ(leggi_opzioni(c.argomenti, uscita, errori), c.esito);
    EXPECT_EQ(stato_corsa.banco_da_riga_comando, c.banco);
    EXPECT_EQ(stato_corsa.banco_in_uso, 0) << "the start-up puts the desk in use, not the options";
    if (c.aiuto) {
      EXPECT_NE(uscita.str().find("--banco "), std::string::npos) << uscita.str();
      EXPECT_NE(uscita.str().find("--help "), std::string::npos) << uscita.str();
    } else {
      EXPECT_EQ(uscita.str(), "");
    }
    EXPECT_EQ(errori.str(), c.esito == 2 ? kSconosciuta + c.errore + "\n" + kRigaAiuto : "");
  }
}

TEST(OpzioniAvvio, TheRealProgramPrintsItsOptionsOrRefusesAWrongOneBeforeAnyWindow) {
  halvico_test::ProgrammaFiglio programma;
  // No display and no platform chosen: a program that started the toolkit would end with its
  // complaint on the error stream and another code.
  const std::vector<std::pair<std::string, std::string>> senza_schermo = {
      {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
  struct Caso {
    std::string argomento;
    int codice;
    bool aiuto;
    std::string errori;
  };
  for (const Caso& c : {Caso{"--help", 0, true, ""},
                        Caso{"--nonsense", 2, false, std::string(kSconosciuta) + "--nonsense\n" + kRigaAiuto}}) {
    SCOPED_TRACE(c.argomento);
    ASSERT_TRUE(programma.avvia({c.argomento}, senza_schermo));
    EXPECT_EQ(programma.attendi_fine(30), c.codice) << programma.errori();
    EXPECT_EQ(programma.errori(), c.errori);
    if (c.aiuto) {
      const std::string u = programma.uscita();
      EXPECT_EQ(u.rfind("Uso: halvico [--banco] [--help]\n", 0), 0u) << u;
      EXPECT_NE(u.find("  --banco  guida con il banco di guida"), std::string::npos) << u;
      EXPECT_NE(u.find("  --help   mostra queste opzioni ed esce"), std::string::npos) << u;
    } else {
      EXPECT_EQ(programma.uscita(), "");
    }
  }
}

// Two starts of the program in one folder, as a user makes them: the first with "--banco" saves
// the preferences, the second without it finds the desk out of use.
TEST(OpzioniAvvio, TheDeskIsInUseForTheStartThatAsksAndIsNotKeptWithThePreferences) {
  halvico_test::CartellaProgramma cartella;
  struct Caso {
    std::vector<std::string> argomenti;
    int32_t banco_in_uso;
    bool menu;
    bool rumori;  // the switch noises' mark: the preferences' "1", cleared without the desk
  };
  bool prima = true;
  for (const Caso& c : {Caso{{"--banco"}, -1, true, true}, Caso{{}, 0, false, false},
                        Caso{{"--banco"}, -1, true, true}}) {
    SCOPED_TRACE(c.argomenti.size());
    if (!prima) azzera_stato();
    stato_corsa.cartella_programma = cartella.path();
    std::ostringstream nulla;
    ASSERT_EQ(leggi_opzioni(c.argomenti, nulla, nulla), -1);
    {
      halvico_test::ProgrammaProva programma;
      avvio_programma();
    }
    ControlliForm1& f = controlli_form1();
    EXPECT_EQ(stato_corsa.banco_in_uso, c.banco_in_uso);
    EXPECT_EQ(f.banco_di_guida_.visible(), c.menu);
    EXPECT_EQ(f.menu66.visible(), c.menu);
    EXPECT_EQ(f.riproduci_rumori_interruttori_banco_.checked(), c.rumori);
    if (prima) {
      f.salva_preferenze.click();
      EXPECT_TRUE(platform::shown_boxes().empty());
    }
    prima = false;
  }
}

}  // namespace
