// Scenario messages, written orders, the sudden signal closure and the permissions to pass, on a
// line held in memory: when a message is taken, waits, pauses the run and opens; how long it stays;
// when an order is taken, counts down and is handed over; what the closure prepares and when it
// holds, reopens, warns and completes; and the numbers a scenario cannot have.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "documents/stato_documenti.h"
#include "line/linea.h"
#include "line/messaggi_moduli.h"
#include "line/oggetti_scenario.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/cartella_programma.h"
#include "support/linea_memoria.h"
#include "support/program_end.h"
#include "support/vista_linea.h"
#include "shell/input.h"

namespace {

using halvico_test::metti_oggetto;
using halvico_test::treno_a;

class MessaggiModuliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(cartella_.path() + "/help/testi.dat");
    prepara();
  }
  // The line, the run and the side files of every case.
  void prepara() {
    halvico_test::linea_vuota(5000);
    StatoCorsa& c = stato_corsa;
    c.cartella_programma = cartella_.path();
    c.nome_percorso = "Linea";
    c.nome_treno = "100";
    c.passo_tempo = 0.1;
    c.velocita_treno = 0;
    c.richiesta_pausa = 0;
    c.pausa = 0;
    c.stazione_corrente = 0;
    stato_documenti.documenti_treno.fill("");
    StatoLinea& l = stato_linea;
    l.file_messaggi_scenario[1] = "messaggio1.txt";
    l.file_messaggi_scenario[3] = "messaggio3.rtf";
    l.file_messaggi_scenario[5] = "messaggio5.txt";
    l.file_moduli_scenario[1] = "consegnarit1";
    l.file_moduli_scenario[2] = "consegnarit2";
    cartella_.write("scenari/Linea_100_messaggio1.txt", "Rallentare: lavori in corso.");
    cartella_.write("scenari/Linea_100_messaggio3.rtf",
                    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Segnale superato.\\par Fermarsi.}");
    cartella_.write("scenari/Linea_100_messaggio5.txt", "Segnale chiuso: attendere.");
    cartella_.write("scenari/Linea_100_consegnarit1.txt", "Prescrizione 1.");
    cartella_.write("scenari/Linea_100_consegnarit2.txt", "Prescrizione 2.");
    nascondi();
  }
  void TearDown() override {
    nascondi();
    chiudi_finestre();  // the orders handed over are shown in the document viewer
    platform::set_box_responder({});
  }
  static void nascondi() {
    ControlliForm1& f = controlli_form1();
    f.RichTextBox2.set_visible(false);
    f.Command17[2].set_visible(false);
  }
  // One frame of the messages and orders at the train's position.
  static void fotogramma() {
    ogg_chiusura_improvvisa_segnale();
    ogg_nuovo_modulo();
    ogg_messaggio();
    ogg_consenso_supero_segnale_chiuso();
  }
  static bool finestra_aperta() { return controlli_form1().RichTextBox2.visible(); }
  // The train runs at 30 m/s over new-order objects with these order numbers, one per section from
  // section `prima` on (delay code 4), a frame in each.
  static void passa_sui_moduli(int prima, std::initializer_list<int16_t> numeri) {
    int s = prima;
    for (int16_t n : numeri) metti_oggetto(s++, oggetto_nuovo_modulo, n, 0, 0, 0, 4);
    stato_corsa.velocita_treno = 30;
    for (int k = prima; k < s; ++k) {
      treno_a(k * 50);
      fotogramma();
    }
  }

  halvico_test::CartellaProgramma cartella_;
};

// --- messages ---------------------------------------------------------------------------------------

TEST_F(MessaggiModuliTest, MessageWaitsPausesAndOpensByItsParameters) {
  struct Caso {
    const char* nome;
    int16_t p2, p3;
    bool pausa_subito, finestra_subito;  // in the frame the object is taken, at 20 m/s
    bool pausa_ferma, finestra_ferma;    // after the train has stopped (one frame, then another)
  };
  const Caso casi[] = {
      {"at once", 0, 0, false, true, false, true},
      {"at once with a pause", 0, 1, true, true, false, true},
      {"at standstill with a pause", 1, 1, false, false, true, true},
      {"at standstill", 1, 0, false, false, false, true},
  };
  for (const Caso& k : casi) {
    prepara();
    metti_oggetto(20, oggetto_messaggio, 1, k.p2, k.p3, 0, 8);
    treno_a(1000);
    stato_corsa.velocita_treno = 20;
    fotogramma();
    EXPECT_EQ(stato_corsa.richiesta_pausa == -1, k.pausa_subito) << k.nome;
    EXPECT_EQ(finestra_aperta(), k.finestra_subito) << k.nome;
    stato_corsa.richiesta_pausa = 0;
    stato_corsa.velocita_treno = 0;
    fotogramma();  // the stop is seen: the pause is asked, the window waits for the next call
    EXPECT_EQ(stato_corsa.richiesta_pausa == -1, k.pausa_ferma) << k.nome;
    fotogramma();
    EXPECT_EQ(finestra_aperta(), k.finestra_ferma) << k.nome;
    EXPECT_EQ(controlli_form1().RichTextBox2.text(), "Rallentare: lavori in corso.") << k.nome;
    EXPECT_EQ(controlli_form1().RichTextBox2.height(), 75) << k.nome;
    EXPECT_EQ(controlli_form1().RichTextBox2.top(), 297 - 75) << k.nome;
  }
}

TEST_F(MessaggiModuliTest, DisplayTimeCountsOnlyRunningTime) {
  metti_oggetto(20, oggetto_messaggio, 1, 0, 0, 120, 8);
  treno_a(1000);
  fotogramma();
  ASSERT_TRUE(finestra_aperta());
  EXPECT_EQ(controlli_form1().RichTextBox2.height(), 120);
  // 8^1.5 = 22.63 s: 226 frames of 0.1 s leave it open, paused time does not count.
  stato_corsa.pausa = -1;
  for (int i = 0; i < 500; ++i) fotogramma();
  stato_corsa.pausa = 0;
  for (int i = 1; i < 226; ++i) fotogramma();
  EXPECT_TRUE(finestra_aperta());
  EXPECT_NEAR(stato_linea.durata_messaggio, std::pow(8.0, 1.5) - 226 * 0.1, 1e-6);
  fotogramma();
  fotogramma();
  EXPECT_FALSE(finestra_aperta());
  EXPECT_FALSE(controlli_form1().Command17[2].visible());
  EXPECT_EQ(stato_linea.indice_messaggio, 0);
}

TEST_F(MessaggiModuliTest, NextMessageWaitsUntilTheTrainIsClearOfTheFirst) {
  metti_oggetto(20, oggetto_messaggio, 1, 0, 0, 0, 0);
  metti_oggetto(21, oggetto_messaggio, 5, 0, 0, 0, 0);
  treno_a(1000);
  fotogramma();
  EXPECT_EQ(stato_linea.indice_messaggio, 1);
  treno_a(1050);
  fotogramma();
  EXPECT_EQ(stato_linea.indice_messaggio, 1);  // the second is not taken while in the zone
  // The close button ends the message.
  stato_linea.durata_messaggio = 0;
  fotogramma();
  EXPECT_FALSE(finestra_aperta());
  EXPECT_EQ(stato_linea.indice_messaggio, 0);
  treno_a(1150);  // section 23: a message object two sections back
  fotogramma();
  EXPECT_EQ(stato_linea.messaggio_in_zona, 1);
  treno_a(1200);  // section 24: clear within two sections on each side
  fotogramma();
  EXPECT_EQ(stato_linea.messaggio_in_zona, 0);
  treno_a(1050);  // back over the second: now it is taken
  fotogramma();
  EXPECT_EQ(stato_linea.indice_messaggio, 5);
  EXPECT_EQ(controlli_form1().RichTextBox2.text(), "Segnale chiuso: attendere.");
}

TEST_F(MessaggiModuliTest, MessageNumbersOutsideTheListAreIgnored) {
  for (int16_t numero : {int16_t(0), int16_t(-4), int16_t(100), int16_t(3000)}) {
    prepara();
    metti_oggetto(20, oggetto_messaggio, numero, 0, 1, 0, 0);
    treno_a(1000);
    fotogramma();
    EXPECT_EQ(stato_linea.messaggio_in_zona, 0) << numero;
    EXPECT_EQ(stato_linea.indice_messaggio, 0) << numero;
    EXPECT_EQ(stato_corsa.richiesta_pausa, 0) << numero;
    EXPECT_FALSE(finestra_aperta()) << numero;
  }
}

TEST_F(MessaggiModuliTest, AMissingMessageFileIsDroppedAndTheRunGoesOn) {
  stato_linea.file_messaggi_scenario[2] = "messaggio2.txt";  // listed, but gone since the load
  metti_oggetto(20, oggetto_messaggio, 2, 0, 0, 0, 0);
  treno_a(1000);
  fotogramma();
  EXPECT_FALSE(finestra_aperta());
  EXPECT_EQ(stato_linea.durata_messaggio, 0);
  EXPECT_EQ(stato_linea.indice_messaggio, 0);
}

// A message file is read up to 256 KiB: one that is there but larger (or cannot be read) opens the
// window with a line naming it, so the window never holds a text it cannot lay out at once.
TEST_F(MessaggiModuliTest, MessageFilesBeyondTheCapAreNamedInTheWindow) {
  constexpr size_t cap = size_t{256} << 10;
  struct Caso {
    const char* nome;
    const char* file;
    size_t byte;
    bool mostrato;  // the text itself, else the line naming the file
  };
  const Caso casi[] = {
      {"plain text at the cap", "messaggio1.txt", cap, true},
      {"plain text a byte beyond", "messaggio1.txt", cap + 1, false},
      {"rich text beyond", "messaggio3.rtf", 3 * cap, false},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    prepara();
    const bool txt = std::string(k.file).ends_with(".txt");
    cartella_.write(std::string("scenari/Linea_100_") + k.file, std::string(k.byte, 'x'));
    metti_oggetto(20, oggetto_messaggio, txt ? 1 : 3, 0, 0, 0, 0);
    treno_a(1000);
    fotogramma();
    ASSERT_TRUE(finestra_aperta());
    const std::string testo = controlli_form1().RichTextBox2.text();
    if (k.mostrato) {
      EXPECT_EQ(testo.size(), k.byte);
    } else {
      EXPECT_NE(testo.find(std::string("Linea_100_") + k.file + "\": impossibile leggere il file."),
                std::string::npos)
          << testo;
    }
  }
}

// The window stands on the view's lower edge and inside the view: a height the view cannot hold is
// held to 1..297 pixels, with a note in the log.
TEST_F(MessaggiModuliTest, MessageHeightsTheViewCannotHoldAreHeldToIt) {
  struct Caso {
    int16_t p4;
    int32_t altezza;
    bool nota;
  };
  for (const Caso& k : {Caso{297, 297, false}, Caso{298, 297, true}, Caso{32767, 297, true},
                        Caso{-5, 1, true}, Caso{-32768, 1, true}, Caso{1, 1, false}}) {
    SCOPED_TRACE(k.p4);
    prepara();
    platform::clear_logged_notes();
    metti_oggetto(20, oggetto_messaggio, 1, 0, 0, k.p4, 0);
    treno_a(1000);
    fotogramma();
    ASSERT_TRUE(finestra_aperta());
    EXPECT_EQ(controlli_form1().RichTextBox2.height(), k.altezza);
    EXPECT_EQ(controlli_form1().RichTextBox2.top(), 297 - k.altezza);
    EXPECT_EQ(platform::logged_notes().size(), k.nota ? 1u : 0u);
  }
}

TEST_F(MessaggiModuliTest, EndOfRunMessageGivesItsNoticeOnce) {
  metti_oggetto(20, oggetto_messaggio, 1, 2, 0, 0, 0);
  treno_a(1000);
  int avvisi = 0;
  std::string testo_avviso;
  platform::set_box_responder([&](const platform::BoxRecord& r) {
    ++avvisi;
    testo_avviso = r.text;
    return platform::BoxAnswer{platform::kBoxOk, ""};
  });
  stato_corsa.velocita_treno = 20;
  fotogramma();  // taken and shown at once: the notice
  EXPECT_EQ(avvisi, 1);
  EXPECT_EQ(testo_avviso, "Rallentare: lavori in corso.");
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
  EXPECT_EQ(stato_corsa.richiesta_carica_scenario, -1);
  // The pause wait keeps calling the message routine until the loop ends: no second notice.
  for (int i = 0; i < 5; ++i) ogg_messaggio();
  EXPECT_EQ(avvisi, 1);
  EXPECT_FALSE(finestra_aperta());
}

TEST(TestoDaRtf, RichTextBecomesItsPlainText) {
  struct Caso {
    const char* rtf;
    const char* testo;
  };
  const Caso casi[] = {
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs20 Prima riga\\par "
       "Seconda\\par}",
       "Prima riga\r\nSeconda"},
      {"{\\rtf1 Velocit\\'e0 ridotta\\tab 30 km/h}", "Velocit\xe0 ridotta\t30 km/h"},
      {"{\\rtf1 {\\*\\generator Prova;}Testo \\{tra graffe\\} e \\\\ barra}", "Testo {tra graffe} e \\ barra"},
      {"{\\rtf1 codice non valido \\'zz fine}", "codice non valido  fine"},
      {"Testo semplice", "Testo semplice"},
  };
  for (const Caso& k : casi) EXPECT_EQ(testo_da_rtf(k.rtf), k.testo) << k.rtf;
}

TEST_F(MessaggiModuliTest, RichTextMessageShowsItsText) {
  metti_oggetto(20, oggetto_messaggio, 3, 0, 0, 0, 0);
  treno_a(1000);
  fotogramma();
  ASSERT_TRUE(finestra_aperta());
  EXPECT_EQ(controlli_form1().RichTextBox2.text(), "Segnale superato.\r\nFermarsi.");
}

// --- written orders ---------------------------------------------------------------------------------

TEST_F(MessaggiModuliTest, OrderDelayRunsOnlyAtStandstillAndHandsTheOrderOver) {
  struct Caso {
    uint8_t p5;
    double r;              // the random number for a delay code 0
    double attesa_minima;  // s of standstill
  };
  const Caso casi[] = {{0, 0.0, 10.0}, {0, 0.999, 119.89}, {9, 0.5, 27.0}};
  for (const Caso& k : casi) {
    prepara();
    platform::set_random_source([&] { return k.r; });
    stato_documenti.documenti_treno[0] = "orario";
    metti_oggetto(20, oggetto_nuovo_modulo, 2, 0, 1, 0, k.p5);
    treno_a(1000);
    stato_corsa.velocita_treno = 15;
    for (int i = 0; i < 100; ++i) fotogramma();  // running: the delay does not count
    EXPECT_NEAR(stato_linea.ritardi_moduli[1], k.attesa_minima, 0.02) << int(k.p5);
    EXPECT_EQ(stato_linea.tratte[20].oggetti[0].tipo, oggetto_vuoto);  // used up
    stato_corsa.velocita_treno = 0;
    int fotogrammi = 0;
    while (stato_linea.moduli_in_attesa[1] != 0 && fotogrammi < 2000) {
      fotogramma();
      ++fotogrammi;
    }
    EXPECT_NEAR(fotogrammi * 0.1, k.attesa_minima, 0.11) << int(k.p5);
    EXPECT_EQ(stato_documenti.documenti_treno[1], "consegnarit2");
    EXPECT_EQ(stato_documenti.indice_documento_treno, 1);
    EXPECT_EQ(stato_linea.autorizzazione_supero, 1);  // p3 1: the order authorises passing
    EXPECT_FALSE(controlli_form1().Picture2.visible());
    platform::set_random_source({});
    controlli_form1().Picture2.set_visible(true);
  }
}

TEST_F(MessaggiModuliTest, NoOrderIsHandedOverAndNoWindowOpensAfterPassingAClosedSignal) {
  metti_oggetto(20, oggetto_nuovo_modulo, 1, 5, 0, 0, 4);  // 8 s, with message 5
  treno_a(1000);
  stato_linea.segnale_superato_chiuso = 1;
  stato_corsa.velocita_treno = 0;
  for (int i = 0; i < 200; ++i) fotogramma();
  EXPECT_EQ(stato_linea.moduli_in_attesa[1], 1);
  EXPECT_TRUE(stato_documenti.documenti_treno[1].empty());
  EXPECT_FALSE(finestra_aperta());
}

TEST_F(MessaggiModuliTest, PendingOrderAtAStationKeepsTheStopFromEnding) {
  stato_linea.scenario.stazioni[1].inizio = 800;
  stato_linea.scenario.stazioni[1].fine = 1200;
  stato_linea.sosta_casuale_minima = 20;
  stato_linea.sosta_casuale_massima = 20;
  stato_corsa.stazione_corrente = 1;
  metti_oggetto(20, oggetto_nuovo_modulo, 1, 0, 0, 0, 4);
  treno_a(1000);
  stato_linea.sosta_terminata = 1;
  fotogramma();
  EXPECT_EQ(stato_linea.sosta_terminata, 0);
  EXPECT_GT(stato_linea.tempo_sosta_residuo, 0);
}

TEST_F(MessaggiModuliTest, OrderNumbersOutsideTheListAreIgnoredAndThreeOrdinaryOrdersWait) {
  passa_sui_moduli(20, {0, 60, 1, 2, 3, 1});
  EXPECT_EQ(stato_linea.tratte[20].oggetti[0].tipo, oggetto_nuovo_modulo);  // order 0: ignored
  EXPECT_EQ(stato_linea.tratte[21].oggetti[0].tipo, oggetto_nuovo_modulo);  // order 60: ignored
  EXPECT_EQ(stato_linea.moduli_in_attesa[0], 0);  // the closure's entry stays free
  EXPECT_EQ(stato_linea.moduli_in_attesa[1], 1);
  EXPECT_EQ(stato_linea.moduli_in_attesa[2], 2);
  EXPECT_EQ(stato_linea.moduli_in_attesa[3], 3);
  EXPECT_EQ(stato_linea.tratte[24].oggetti[0].tipo, oggetto_vuoto);         // the third one taken
  EXPECT_EQ(stato_linea.tratte[25].oggetti[0].tipo, oggetto_nuovo_modulo);  // no entry: stays on the line
}

TEST_F(MessaggiModuliTest, AClosureOrderWaitsBesideThreeOrdinaryOrders) {
  // Three ordinary orders wait when the closure prepares its own: all four are kept, and a free
  // ordinary entry is taken again once its order has been handed over.
  passa_sui_moduli(20, {1, 2, 3});
  metti_oggetto(40, oggetto_chiusura_improvvisa, 4, 0, 5, 9, 0);
  treno_a(2000);
  stato_corsa.passo_tempo = 0;
  ogg_chiusura_improvvisa_segnale();
  const StatoLinea& l = stato_linea;
  EXPECT_EQ(l.moduli_in_attesa, (std::array<int32_t, 4>{5, 1, 2, 3}));
  stato_linea.moduli_in_attesa[2] = 0;  // order 2 handed over
  stato_linea.ritardi_moduli[2] = 0;
  metti_oggetto(42, oggetto_nuovo_modulo, 4, 0, 0, 0, 4);
  treno_a(2100);
  fotogramma();
  EXPECT_EQ(l.moduli_in_attesa, (std::array<int32_t, 4>{5, 1, 4, 3}));
}

// --- sudden closure and permissions -------------------------------------------------------------------

TEST_F(MessaggiModuliTest, ClosurePreparesItsMessagesOrdersAndTimes) {
  struct Caso {
    const char* nome;
    int16_t p1, p2, p3, p4;
    uint8_t p5;
    double durata;
    int32_t messaggio, dopo, altezza, modulo, modulo_dopo, autorizza;
  };
  const Caso casi[] = {
      {"reopens after 66 s", 8, 0, 0, 0, 16, 66.0, 0, 0, 0, 0, 0, 0},
      {"closed for good", 8, 0, 0, 0, 0, 10000000.0, 0, 0, 0, 0, 0, 1},
      {"message 5 now with 80 px, 3 after", 4, 1600 * 8 + 40 * 3 + 5, 0, 0, 16, 66.0, 5, 3, 80, 0, 0, 0},
      {"order 2 at the stop, 1 after", 4, 5, 40 * 1 + 2, 9, 0, 10000000.0, 5, 0, 75, 2, 1, 1},
      {"order after the passing beyond the list", 4, 0, 40 * 700 + 1, 9, 0, 10000000.0, 0, 0, 0, 1, 0, 1},
  };
  for (const Caso& k : casi) {
    prepara();
    stato_linea.moduli_in_attesa[1] = 2;  // an ordinary order already waiting
    stato_linea.ritardi_moduli[1] = 30;
    metti_oggetto(40, oggetto_chiusura_improvvisa, k.p1, k.p2, k.p3, k.p4, k.p5);
    treno_a(2000);
    stato_corsa.velocita_treno = 25;
    stato_corsa.passo_tempo = 0;
    ogg_chiusura_improvvisa_segnale();
    const StatoLinea& l = stato_linea;
    EXPECT_EQ(l.chiusura_improvvisa_avvenuta, 1) << k.nome;
    EXPECT_EQ(l.chiusura_in_corso, 1) << k.nome;
    EXPECT_DOUBLE_EQ(l.durata_chiusura_segnale, k.durata) << k.nome;
    EXPECT_DOUBLE_EQ(l.durata_fase_chiusura, std::pow(double(k.p1), 1.5)) << k.nome;
    EXPECT_EQ(l.indice_messaggio, k.messaggio) << k.nome;
    EXPECT_EQ(l.messaggio_dopo_chiusura, k.dopo) << k.nome;
    EXPECT_EQ(l.altezza_messaggio, k.altezza) << k.nome;
    EXPECT_EQ(l.moduli_in_attesa[0], k.modulo) << k.nome;
    EXPECT_EQ(l.modulo_dopo_chiusura, k.modulo_dopo) << k.nome;
    EXPECT_EQ(l.modulo_autorizza_supero, k.autorizza) << k.nome;
    if (k.p3 > 0) {
      EXPECT_EQ(l.ritardo_ordine_chiusura, 27) << k.nome;
    }
    EXPECT_EQ(l.moduli_in_attesa[1], 2) << k.nome;  // the waiting order is kept
    EXPECT_EQ(l.ritardi_moduli[1], 30) << k.nome;
  }
}

TEST_F(MessaggiModuliTest, ClosureAfterASignalOrAtADwellStationClosesNothing) {
  struct Caso {
    const char* nome;
    int32_t segnale_a;  // position of a line signal behind the train (0: none)
    uint8_t opzione_54;  // of a current station (0: no station)
    bool chiude;
  };
  const Caso casi[] = {
      {"open line", 0, 0, true},
      {"100 m after a signal", 1900, 0, false},
      {"150 m after a signal", 1850, 0, false},
      {"200 m after a signal", 1800, 0, true},
      {"station with the departure at the timetable time", 0, 1, false},
      {"station with a departure delay", 0, 10, true},
  };
  for (const Caso& k : casi) {
    prepara();
    if (k.segnale_a > 0) metti_oggetto(k.segnale_a / 50, oggetto_segnale_linea, 1, 0, 0, 3, 0);
    if (k.opzione_54 > 0) {
      stato_linea.scenario.stazioni[1].inizio = 1500;
      stato_linea.scenario.stazioni[1].fine = 2600;
      stato_linea.scenario.stazioni[1].opzione_54 = k.opzione_54;
      stato_corsa.stazione_corrente = 1;
    }
    metti_oggetto(40, oggetto_chiusura_improvvisa, 4, 0, 0, 0, 16);
    treno_a(2000);
    ogg_chiusura_improvvisa_segnale();
    EXPECT_EQ(stato_linea.chiusura_improvvisa_avvenuta == 1, k.chiude) << k.nome;
    EXPECT_EQ(stato_linea.durata_chiusura_segnale > 0, k.chiude) << k.nome;
  }
}

TEST_F(MessaggiModuliTest, ClosureTimesOnlyWhileTheSignalIsHeldAndCompletesAtTheSignal) {
  metti_oggetto(40, oggetto_chiusura_improvvisa, 4, 0, 0, 0, 16);
  metti_oggetto(50, oggetto_segnale_linea, 1, 0, 0, 3, 0);
  treno_a(2000);
  stato_corsa.velocita_treno = 10;
  ogg_chiusura_improvvisa_segnale();
  StatoLinea& l = stato_linea;
  for (int i = 0; i < 100; ++i) ogg_chiusura_improvvisa_segnale();
  EXPECT_NEAR(l.durata_chiusura_segnale, 66 - 101 * 0.1, 1e-6);  // 16^1.5 + 2 s, 101 frames
  l.stato_chiusura_segnale = 1;  // the train has reached the signal held at danger
  for (int i = 0; i < 100; ++i) ogg_chiusura_improvvisa_segnale();
  EXPECT_NEAR(l.durata_chiusura_segnale, 66 - 101 * 0.1, 1e-6);
  // The signal clears with the train standing at it: the three conditions are met at once.
  treno_a(2470);
  stato_corsa.velocita_treno = 0;
  l.stato_chiusura_segnale = 2;
  ogg_chiusura_improvvisa_segnale();
  EXPECT_EQ(l.chiusura_condizione_a + l.chiusura_condizione_b + l.chiusura_condizione_c, 0);
  EXPECT_EQ(l.durata_chiusura_segnale, 0);  // the procedure is cleared
  EXPECT_EQ(l.stato_chiusura_segnale, 0);
  EXPECT_EQ(l.chiusura_improvvisa_avvenuta, 1);  // one closure per run
  EXPECT_EQ(l.chiusura_in_corso, 0);
}

TEST_F(MessaggiModuliTest, MovingAgainBeforeTheOrderWarnsOnceThenEndsTheRun) {
  std::vector<std::string> scatole;
  platform::set_box_responder([&](const platform::BoxRecord& r) {
    scatole.push_back(r.text);
    return platform::BoxAnswer{platform::kBoxNo, ""};
  });
  StatoLinea& l = stato_linea;
  StatoCorsa& c = stato_corsa;
  l.chiusura_improvvisa_avvenuta = 1;
  l.chiusura_superata = 1;
  l.stato_ripartenza_chiusura = 1;  // stopped past the closed signal, order awaited
  l.moduli_in_attesa[0] = 1;
  l.ritardi_moduli[0] = 40;
  treno_a(3000);
  c.orologio = 1000;
  c.velocita_treno = 0.005;  // not yet moving
  ogg_chiusura_improvvisa_segnale();
  EXPECT_TRUE(scatole.empty());
  c.velocita_treno = 0.5;
  ogg_chiusura_improvvisa_segnale();
  ASSERT_EQ(scatole.size(), 1u);
  EXPECT_EQ(scatole[0], testo(186));
  EXPECT_EQ(l.stato_ripartenza_chiusura, 2);
  c.orologio = 1010;
  ogg_chiusura_improvvisa_segnale();
  EXPECT_EQ(scatole.size(), 1u);  // the warning once
  c.orologio = 1010.5;
  EXPECT_PROGRAM_ENDS(ogg_chiusura_improvvisa_segnale(), 0);  // the end-of-run question, answered No
  ASSERT_EQ(scatole.size(), 2u);
  EXPECT_EQ(scatole[1].substr(0, testo(186).size()), testo(186));
}

TEST_F(MessaggiModuliTest, AfterThePassingTheOrderAndMessageForAfterwardsWaitAndThenPermitGoingOn) {
  metti_oggetto(40, oggetto_chiusura_improvvisa, 4, 40 * 3 + 5, 40 * 1 + 2, 9, 16);
  treno_a(2000);
  ogg_chiusura_improvvisa_segnale();
  StatoLinea& l = stato_linea;
  l.chiusura_superata = 1;
  treno_a(2600);
  stato_corsa.velocita_treno = 3;
  ogg_chiusura_improvvisa_segnale();
  EXPECT_EQ(l.moduli_in_attesa[0], 1);
  EXPECT_EQ(l.indice_messaggio, 3);
  EXPECT_EQ(l.autorizzazione_supero, 0);
  // Stopped with no order delay running and not stopped before the signal: the train may go on.
  stato_corsa.velocita_treno = 0;
  ogg_chiusura_improvvisa_segnale();
  EXPECT_EQ(l.autorizzazione_supero, 1);
}

TEST_F(MessaggiModuliTest, PermissionToPassAtOnceOrFromTheNextStop) {
  metti_oggetto(30, oggetto_consenso_supero, 0);
  metti_oggetto(40, oggetto_consenso_supero, 1);
  treno_a(1500);
  ogg_consenso_supero_segnale_chiuso();
  EXPECT_EQ(stato_linea.consenso_supero_segnale, 1);
  EXPECT_EQ(stato_linea.consenso_supero_alla_fermata, 0);
  stato_linea.consenso_supero_segnale = 0;
  treno_a(2000);
  ogg_consenso_supero_segnale_chiuso();
  EXPECT_EQ(stato_linea.consenso_supero_segnale, 0);
  EXPECT_EQ(stato_linea.consenso_supero_alla_fermata, 1);
}

TEST_F(MessaggiModuliTest, ThirtyKmhCapNearTheStationOnlyWithThePermission) {
  stato_linea.scenario.stazioni[1].inizio = 1500;
  stato_linea.scenario.stazioni[1].riferimento = 1800;
  stato_linea.scenario.stazioni[1].fine = 2100;
  stato_corsa.stazione_corrente = 1;
  StatoLinea& l = stato_linea;
  l.chiusura_improvvisa_avvenuta = 1;
  stato_corsa.velocita_treno = 5;
  struct Caso {
    double x;
    int32_t autorizzazione;
    int32_t limite;
  };
  for (const Caso& k : {Caso{1700, 1, 0}, Caso{1900, 1, 1}, Caso{2270, 1, 1}, Caso{2290, 1, 0}, Caso{1900, 0, 0}}) {
    treno_a(k.x);
    l.autorizzazione_supero = k.autorizzazione;
    ogg_chiusura_improvvisa_segnale();
    EXPECT_EQ(l.limite_30_chiusura, k.limite) << k.x;
  }
}

}  // namespace

// --- the review line's own messages and orders -----------------------------------------------------

TEST(MessaggiModuliRassegna, TheReviewLineListsItsMessagesAndOrdersAndItsClosureForGood) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  const StatoLinea& l = stato_linea;
  EXPECT_EQ(l.file_messaggi_scenario[1], "messaggio1.rtf");
  EXPECT_EQ(l.file_messaggi_scenario[2], "messaggio2.txt");
  EXPECT_EQ(l.file_moduli_scenario[1], "Prescrizione di movimento n 14 consegnarit1");
  EXPECT_EQ(l.file_moduli_scenario[2], "Prescrizione di movimento n 15 consegnarit2");
  std::string rtf;
  ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/scenari/Rassegna_2117_messaggio1.rtf", rtf));
  const std::string testo = testo_da_rtf(rtf);
  EXPECT_EQ(testo.find("DCO Sassomolle - Rocca Vallata al treno 2117\r\n"), 0u) << testo;
  EXPECT_NE(testo.find("visibilit\xe0 \xe8 ridotta da banchi di nebbia"), std::string::npos) << testo;
  EXPECT_EQ(testo.find('\\'), std::string::npos) << testo;
  // The closure at 35500 m: closed for good, message 2 at the stop, order 2 after 27 s.
  int slot = 0;
  ASSERT_TRUE(trova_oggetto_sezione(710, oggetto_chiusura_improvvisa, slot));
  const record_oggetto_linea& o = l.tratte[710].oggetti[size_t(slot)];
  EXPECT_EQ(o.p2, 2);
  EXPECT_EQ(o.p3, 2);
  EXPECT_EQ(o.p4, 9);
  EXPECT_EQ(o.p5, 0);
  ASSERT_TRUE(trova_oggetto_sezione(720, oggetto_segnale_linea, slot));
  EXPECT_EQ(l.tratte[720].oggetti[size_t(slot)].p4 % 10, 6);  // a signal a closure can hold
}
