/*
 * Builds the program's main window over a temporary folder for the document tests, and supplies
 * the actions they share. The helpers work mostly through the program's global state: one fills
 * the document lists and refreshes their menus, another sends the key found in the key map. The
 * last two belong together on the review line, one editing its scenario file before the run and
 * the other steering the train frame by frame.
 */
#include "prova_documenti.h"

#include <QImage>

#include "base/form1_controlli.h"
#include "shell/crea_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/forms.h"
#include "platform/printing.h"
#include "shell/finestre.h"
#include "shell/input.h"
#include "support/guida_prova.h"

namespace prova_documenti {

void FinestraDocumenti::SetUp() {
  StatoCorsa& s = stato_corsa;
  s.nome_percorso = "Linea";
  s.nome_treno = "100";
  s.cartella_programma = cartella_.path();
  // Creates the "scenari" folder, which immagine_documento needs because QImage::save makes no
  // directories.
  cartella_.write("scenari/.vuota", "");
  carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
  crea_controlli();
  sistema_finestre();
  s.pausa = -1;
  platform::set_print_to_file(pdf());
  platform::clear_printed_documents();
  controlli_form1().documenti_.set_enabled(true);
  controlli_form1().Picture2.set_visible(true);
}

void FinestraDocumenti::TearDown() {
  // Twice: the print panel closes alone first.
  chiudi_finestre();
  chiudi_finestre();
  // These settings are global and outlive the fixture, so the pause and the print path are put
  // back for the next test.
  stato_corsa.pausa = 0;
  platform::set_print_to_file("");
}

void FinestraDocumenti::testo_documento(const std::string& nome, const std::string& contenuto) const {
  cartella_.write("scenari/" + nome + ".txt", contenuto);
}

void FinestraDocumenti::immagine_documento(const std::string& nome, int w, int h) const {
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(QColor(90, 120, 160));
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_TRUE(im.save(QString::fromStdString(scenari() + nome + ".bmp"), "BMP"));
}

void elenca(int gruppo, const std::vector<std::string>& voci) {
  StatoDocumenti& d = stato_documenti;
  auto riempi = [&](auto& lista) {
    // With two entries, indexes 0 and 1 are set and the rest blanked, so nothing stays from an
    // earlier call; entries beyond the list's size are dropped.
    for (size_t i = 0; i < lista.size(); ++i) lista[i] = i < voci.size() ? voci[i] : std::string();
  };
  if (gruppo == 0) riempi(d.documenti_treno);
  if (gruppo == 1) riempi(d.documenti_linea);
  if (gruppo == 2) riempi(d.documenti_mezzo);
  menu_attiva_documenti_treno();
  menu_attiva_documenti_gruppo(1);
  menu_attiva_documenti_gruppo(2);
}

void premi_comando_documento(int n) {
  const record_tasto& t = stato_corsa.tasti[static_cast<size_t>(n)];
  platform::form1().send_key(t.tasto1, t.maiuscole1, true);
  platform::form1().send_key(t.tasto1, t.maiuscole1, false);
}

void rassegna_da(const halvico_test::CartellaProgramma& cartella, double posizione, double velocita) {
  cartella.usa_linea("Rassegna", "2117");
  // The file name joins the line and train given to usa_linea just above, so the two must change
  // together.
  ASSERT_TRUE(cartella.modifica_scenario("Rassegna_2117.si3", [&](record_scenario& scenario) {
    scenario.stato_iniziale.posizione_iniziale = posizione;
    scenario.stato_iniziale.velocita_iniziale = velocita;
  }));
}

void verso_il_segnale_chiuso(int& da, double frenata) {
  constexpr double segnale = 36000 - 45;  // the warning signal of Rocca Vallata
  ControlliForm1& f = controlli_form1();
  stato_linea.partenza_senza_sosta = 1;
  if (!f.v_nessun_controllo.checked()) f.v_nessun_controllo.click();
  halvico_test::trazione_serie(false, da);
  // Both conditions must hold: with `frenata` 500 the brake waits for the closure and for the
  // train to pass 35955 - 500 = 35455 m.
  const bool frenare = stato_linea.chiusura_improvvisa_avvenuta == 1 && stato_corsa.posizione_treno > segnale - frenata;
  halvico_test::leva_freno_verso(frenare ? 3.4 : 5);
}

}  // namespace prova_documenti
