// The one reset of the program's state: every owner's start values, the vehicle families' records
// and the forms as they were made.
#include "stato.h"

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "documents/documenti.h"
#include "line/informazioni.h"
#include "base/testi.h"
#include "shell/pausa.h"

namespace {

TEST(Stato, TheResetGivesEveryOwnerItsStartValues) {
  stato_corsa.posizione_treno = 1234;
  stato_corsa.tipo_mezzo = "444R";
  stato_linea.punto_fermata = 5;
  stato_linea.anticipo_stazione = 1;
  stato_convoglio.lunghezza_treno = 300;
  vista.numero_binari_disegno = 1;
  stato_paesaggio.luce_meteo = 0.2;
  stato_stazioni_vista.traversine_bu_attive = 1;
  stato_oggetti_stazione.estensione_percorso_pali = 9;
  stato_mezzo.cabina_completa = 0;
  stato_mezzo.voci[0].ciclo_guida = nullptr;
  stato_banco.banco_tempo_senza_dati = 3;
  stato_documenti.zona_continua = 1;
  stato_suoni.ultimo_blocco_suoni = 4;
  imposta_testo(7, "sette");
  platform::set_random_source([] { return 0.5; });
  platform::set_box_responder([](const platform::BoxRecord&) { return platform::BoxAnswer{}; });
  platform::message_box("una");

  azzera_stato();

  EXPECT_EQ(stato_corsa.posizione_treno, 0);
  EXPECT_EQ(stato_corsa.tipo_mezzo, "");
  EXPECT_EQ(stato_linea.punto_fermata, 1000000);
  EXPECT_EQ(stato_linea.anticipo_stazione, 1250);
  EXPECT_EQ(stato_convoglio.lunghezza_treno, 0);
  EXPECT_EQ(vista.numero_binari_disegno, 2);
  EXPECT_EQ(stato_paesaggio.luce_meteo, 1.0);
  EXPECT_EQ(stato_stazioni_vista.traversine_bu_attive, 0);
  EXPECT_EQ(stato_oggetti_stazione.estensione_percorso_pali, 0);
  EXPECT_EQ(stato_mezzo.cabina_completa, -1);
  EXPECT_NE(stato_mezzo.voci[0].ciclo_guida, nullptr) << "the vehicles' entry points are back";
  EXPECT_EQ(stato_banco.banco_tempo_senza_dati, 0);
  EXPECT_EQ(stato_documenti.zona_continua, 0);
  EXPECT_EQ(stato_suoni.ultimo_blocco_suoni, 0);
  EXPECT_EQ(testo(7), "");
  EXPECT_TRUE(platform::shown_boxes().empty());
  double a = platform::random_uniform(), b = platform::random_uniform();
  EXPECT_NE(a, b) << "the real random source again";
}

// A test that moved, showed or titled the main window leaves nothing of it to the next one: the
// window is back where and as it was made, so the next run sees no moved window to ask about.
TEST(Stato, TheResetPutsTheFormsBackAsTheyWereMade) {
  platform::Form& form = platform::form1();
  form.move(40, 30, 700, 500);
  form.set_caption("Halvico - Prato_Vaiano");
  form.show();
  form.on_key_down = [](int, int) {};
  platform::form5().move(10, 20);

  azzera_stato();

  EXPECT_EQ(form.left(), 0);
  EXPECT_EQ(form.top(), 0);
  EXPECT_EQ(form.width(), 803);
  EXPECT_EQ(form.height(), 602);
  EXPECT_FALSE(form.visible());
  EXPECT_EQ(form.caption(), "");
  EXPECT_FALSE(form.on_key_down);
  EXPECT_EQ(platform::form5().left(), 0);
  EXPECT_EQ(platform::form5().top(), 0);
  // The window system's word of where the window was shown, come after the reset, leaves the
  // hidden window where the reset put it.
  for (int i = 0; i < 20; ++i) platform::do_events();
  EXPECT_EQ(form.left(), 0);
  EXPECT_EQ(form.top(), 0);
  finestra_conferma_spostamento();
  EXPECT_TRUE(platform::shown_boxes().empty()) << "no moved window to confirm";
}

}  // namespace
