// A fourth vehicle family, added by the test alone to the family table, drives the demo line
// through the program's own start: the main loop runs its driving loop, the whole-cab drawing, the
// sound tick and the sound restore reach it, keys sent to the window reach its input, the text
// window shows its key file and the end exercises call its checks. Nothing but its record tells the
// program about it.
#include "support/famiglia_prova.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "consist/controllo_treno.h"
#include "line/oggetti_scenario.h"
#include "line/record_scenario.h"
#include "platform/forms.h"
#include "shell/finestre_testi.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "vehicles/mezzi.h"

namespace {

using halvico_test::ChiamateFamigliaProva;
using halvico_test::tipo_famiglia_prova;

// The staged consist definition with one more traction unit, "506", after the "642".
std::string catalogo_con_506(const halvico_test::CartellaProgramma& cartella) {
  const std::string dati = cartella.read("help/treno.inf");
  std::vector<std::string> righe;
  for (size_t p = 0; p < dati.size();) {
    size_t fine = dati.find("\r\n", p);
    if (fine == std::string::npos) fine = dati.size();
    const std::string riga = dati.substr(p, fine - p);
    if (riga.find(segno_controllo) != std::string::npos) break;
    righe.push_back(riga);
    if (riga.rfind("642,", 0) == 0)
      righe.push_back("506, 240, 288, 104, 140, R, 100, dischi, vettura");
    p = fine + 2;
  }
  return componi_file_treno(righe);
}

TEST(FamigliaProva, AFourthFamilyDrivesTheDemoLineThroughItsRecordAlone) {
  halvico_test::CartellaProgramma cartella;
  cartella.write("help/treno.inf", catalogo_con_506(cartella));
  cartella.write("prova/tasti_prova.txt", halvico_test::file_tasti_famiglia_prova());
  halvico_test::suoni_binario_famiglia_prova(cartella);
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_544.si3", [](record_scenario& s) {
    s.mezzo_di_trazione = "506 (ALE 506 + LE 736 + LE 736 + ALE 426)";
  }));
  ChiamateFamigliaProva& chiamate = halvico_test::aggiungi_famiglia_prova();
  ASSERT_NE(voci_mezzo_di_tipo(tipo_famiglia_prova), nullptr);

  halvico_test::ProgrammaProva programma;
  // Frames faster than the frame rate asked for, so that the frame pacing waits, and runs the sound
  // tick of the family of the run after its waits.
  programma.tick.fotogramma_ms = 2;
  enum class Fase { avvio, tasto, pausa, ripresa, testi, fatto };
  Fase fase = Fase::avvio;
  int attesa = 0;
  int suoni_prima_della_pausa = 0, ripristini_prima_della_pausa = 0;
  std::string testo_tasti;
  platform::Form& finestra = platform::form1();
  halvico_test::UtenteProva utente(20, [&] {
    StatoCorsa& s = stato_corsa;
    if (s.tipo_mezzo != tipo_famiglia_prova || s.fine_ciclo_guida != 0) return;
    switch (fase) {
      case Fase::avvio:
        if (s.pausa != 0 || ++attesa < 100) return;
        finestra.send_key('K', 0, true);
        finestra.send_key('K', 0, false);
        fase = Fase::tasto;
        return;
      case Fase::tasto:
        // The end exercises hand over to the family of the run.
        ogg_stazionamento();
        ogg_cambio_banco();
        suoni_prima_della_pausa = chiamate.suoni_aggiorna;
        ripristini_prima_della_pausa = chiamate.suoni_ripristina_mezzo;
        finestra.send_key(112, 0, true);  // the family's pause key
        finestra.send_key(112, 0, false);
        fase = Fase::pausa;
        return;
      case Fase::pausa:
        if (s.pausa != -1) return;
        finestra.send_key(112, 0, true);
        finestra.send_key(112, 0, false);
        fase = Fase::ripresa;
        return;
      case Fase::ripresa:
        if (s.pausa != 0) return;
        comandi_tastiera__Click();
        testo_tasti = controlli_form1().Text1.text();
        fase = Fase::testi;
        return;
      case Fase::testi:
        fase = Fase::fatto;
        halvico_test::termina_corsa();
        return;
      case Fase::fatto:
        return;
    }
  });
  programma.esegui();

  EXPECT_EQ(fase, Fase::fatto);
  EXPECT_EQ(chiamate.ciclo_guida, 1) << "the main loop ran the family's driving loop";
  EXPECT_GE(chiamate.ridisegna_cabina_completa, 1) << "the whole cab was drawn through the family";
  EXPECT_GT(suoni_prima_della_pausa, 0) << "the frame pacing ran the family's sound tick";
  EXPECT_GE(ripristini_prima_della_pausa, 1) << "the start of the run restored its sounds";
  EXPECT_GT(chiamate.suoni_ripristina_mezzo, ripristini_prima_della_pausa)
      << "the end of the pause restored them again";
  EXPECT_EQ(chiamate.controllo_stazionamento, 1);
  EXPECT_EQ(chiamate.controllo_cambio_banco, 1);
  // The key sent to the window, pressed then released, among what reached the family.
  std::vector<evento_input> tasto_k;
  for (size_t i = 0; i < chiamate.eventi.size(); ++i)
    if (chiamate.codici[i] == 'K') tasto_k.push_back(chiamate.eventi[i]);
  EXPECT_EQ(tasto_k, (std::vector<evento_input>{evento_input::tasto_premuto,
                                                evento_input::tasto_rilasciato}));
  EXPECT_EQ(testo_tasti, halvico_test::file_tasti_famiglia_prova())
      << "the text window shows its key file";
}

}  // namespace
