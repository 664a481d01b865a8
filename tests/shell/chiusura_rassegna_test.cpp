// The sudden closure on the review line, through the empty driving loop with a scripted clock and a
// scripted driver: the run starts at 35000 m at 60 km/h in the fog; the closure at 35500 m holds the
// warning signal of Rocca Vallata at danger; the driver brakes and stops before it; the closure's
// message opens at the stop; its written order, handed over after its delay of standstill, goes to
// the train documents and authorises the passing; the train passes the signal at danger without the
// run ending, and the procedure is over 100 m past the signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "documents/stato_documenti.h"
#include "line/caricamento.h"
#include "line/linea.h"
#include "line/mondo.h"
#include "line/riquadri_corsa.h"
#include "line/segnali.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "vehicles/comune/ciclo_guida_vuoto.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/stato_convoglio.h"
#include "shell/crea_controlli.h"
#include "support/scripted_boxes.h"
#include "shell/input.h"

namespace {

constexpr double posizione_segnale = 36000 - 45;  // the warning signal of Rocca Vallata

class ChiusuraRassegna : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
    platform::set_random_source([] { return 0.5; });
    platform::set_program_folder(HALVICO_PROGRAM_DIR);
    stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
    crea_controlli();
    stato_convoglio.lunghezza_treno = 150;
    stato_convoglio.percentuale_massa_frenata = 125;
    stato_corsa.nome_percorso = "Rassegna";
    stato_corsa.nome_treno = "2117";
    ASSERT_EQ(carica_scenario(), 0);
    nascondi_messaggio();
  }
  void TearDown() override {
    nascondi_messaggio();
    chiudi_finestre();  // the written order in the document viewer
    controlli_form1().Picture2.set_visible(true);
    controlli_form2().Timer_mt_fermata_treno.set_enabled(false);
    platform::set_random_source(nullptr);
    platform::set_program_folder("");
  }
  static void nascondi_messaggio() {
    controlli_form1().RichTextBox2.set_visible(false);
    controlli_form1().Command17[2].set_visible(false);
  }

  // One frame of 100 ms with the train at `velocita` (m/s) afterwards.
  void fotogramma(double velocita) {
    orologio_.advance_ms(100);
    fotogramma_guida_vuoto();
    stato_corsa.velocita_treno = velocita;
    stato_corsa.posizione_treno += velocita * stato_corsa.passo_tempo;
  }

  platform::ManualClock orologio_;
  halvico_test::ScriptedBoxes riquadri_;
};

TEST_F(ChiusuraRassegna, SuddenClosureStopsTheTrainTheOrderIsHandedOverAndTheTrainGoesOnPastTheSignal) {
  StatoLinea& l = stato_linea;
  StatoCorsa& c = stato_corsa;
  l.scenario.stato_iniziale.posizione_iniziale = 35000;
  avvio_guida_vuoto();
  ASSERT_EQ(l.file_moduli_scenario[2], "Prescrizione di movimento n 15 consegnarit2");
  ASSERT_EQ(l.file_messaggi_scenario[2], "messaggio2.txt");

  // Running at 60 km/h into the fog until the closure is seen.
  double v = 60 / 3.6;
  int fotogrammi = 0;
  while (l.chiusura_improvvisa_avvenuta == 0 && fotogrammi++ < 600) fotogramma(v);
  ASSERT_EQ(l.chiusura_improvvisa_avvenuta, 1);
  EXPECT_NEAR(c.posizione_treno, 35500, 25);
  EXPECT_EQ(l.modulo_autorizza_supero, 1);  // closed for good: the order authorises the passing
  EXPECT_EQ(l.moduli_in_attesa[0], 2);
  EXPECT_EQ(l.ritardo_ordine_chiusura, 27);

  // The signal shows danger; the driver brakes evenly to stand 40 m before it.
  int slot = 0;
  ASSERT_TRUE(trova_oggetto_sezione(720, oggetto_segnale_linea, slot));
  mt_aspetto_segnale_linea(720, slot);
  EXPECT_EQ(l.aspetto_segnale.luce_1 / 10, 2);
  const double decelerazione = v * v / (2 * (posizione_segnale - 40 - c.posizione_treno));
  while (v > 0) {
    v = std::max(0.0, v - decelerazione * 0.1);
    fotogramma(v);
    ASSERT_NE(c.fine_ciclo_guida, 1);
  }
  EXPECT_NEAR(c.posizione_treno, posizione_segnale - 40, 3);
  // Standing: the vehicle asks for the stop evaluation, which starts the order's delay.
  mt_fermata_treno();
  for (int i = 0; i < 10; ++i) fotogramma(0);
  EXPECT_EQ(l.fermata_prima_segnale, 1);
  EXPECT_NEAR(l.ritardi_moduli[0], 27 - 0.5, 0.6);
  // The closure's message is open over the stopped train.
  EXPECT_TRUE(controlli_form1().RichTextBox2.visible());
  EXPECT_NE(controlli_form1().RichTextBox2.text().find("via impedita"), std::string::npos);

  // The order is handed over after its 27 s of standstill.
  const double inizio_attesa = c.orologio;
  while (l.moduli_in_attesa[0] != 0 && c.orologio < inizio_attesa + 200) fotogramma(0);
  EXPECT_NEAR(c.orologio - inizio_attesa, 27, 1.5);
  // Listed after the scenario's four train documents, and on show.
  EXPECT_EQ(stato_documenti.indice_documento_treno, 4);
  EXPECT_EQ(stato_documenti.documenti_treno[4], "Prescrizione di movimento n 15 consegnarit2");
  EXPECT_EQ(l.autorizzazione_supero, 1);
  fotogramma(0);
  EXPECT_FALSE(controlli_form1().RichTextBox2.visible());  // the order closes the message

  // With the permission the train goes on past the signal at danger; the run does not end.
  v = 0;
  while (c.posizione_treno < posizione_segnale + 300) {
    v = std::min(30 / 3.6, v + 0.3 * 0.1);
    fotogramma(v);
    ASSERT_NE(c.fine_ciclo_guida, 1) << c.posizione_treno;
  }
  EXPECT_EQ(l.segnale_superato_chiuso, 0);
  EXPECT_EQ(l.supero_senza_frenatura, 0);
  for (const platform::BoxRecord& b : riquadri_.shown()) EXPECT_NE(b.title, titolo_fine_corsa()) << b.text;
  // 100 m past the signal the permission expires and the procedure is over: the signal is free.
  EXPECT_EQ(l.autorizzazione_supero, 0);
  EXPECT_EQ(l.durata_chiusura_segnale, 0);
  EXPECT_EQ(l.chiusura_condizione_a + l.chiusura_condizione_b + l.chiusura_condizione_c, 0);
  EXPECT_EQ(l.chiusura_improvvisa_avvenuta, 1);
}

}  // namespace
