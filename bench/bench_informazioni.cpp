// The panels over the view with every row of the information panel on, the stop panel at a station
// whose departure is authorised, and the speed recorder's sampling step: a frame between two 2-s
// steps, and a frame that writes a sample to "\scenari\zona.tmp".
#include <benchmark/benchmark.h>

#include <string>

#include "documents/documenti.h"
#include <cstdlib>

#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/files.h"
#include "base/form1_controlli.h"
#include "shell/crea_controlli.h"
#include "line/informazioni.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/corsa_dimostrativa.h"
#include "support/temp_folder.h"

namespace {

// The demo line, its texts, and the application object that the text drawing needs (headless).
bool carica_dimostrativa() {
  static int argc = 1;
  static char name[] = "halvico_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::init_application(argc, argv);
  if (!halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR)) return false;
  return carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat") > 0;
}

void BM_ScriviInformazioniTutteLeRighe(benchmark::State& state) {
  if (!carica_dimostrativa()) {
    state.SkipWithError("demo line not loaded");
    return;
  }
  controlli_form1().Picture2.move(0, 0, 600, 297);
  StatoCorsa& c = stato_corsa;
  c.posizione_treno = 4200;
  c.posizione_treno_intera = 4200;
  c.mostra_fps = c.mostra_penalita = c.mostra_pendenza = c.mostra_tetto_velocita = 1;
  c.mostra_velocita_avanti = c.mostra_progressiva = 1;
  c.opzioni_diagnostiche[0] = -1;
  for (auto _ : state) scrivi_informazioni();
  state.SetLabel("9 rows");
  halvico_test::scarica_corsa_dimostrativa();
}
BENCHMARK(BM_ScriviInformazioniTutteLeRighe)->Unit(benchmark::kMicrosecond);

void BM_ScriviInformazioniFermataPartenza(benchmark::State& state) {
  if (!carica_dimostrativa()) {
    state.SkipWithError("demo line not loaded");
    return;
  }
  controlli_form1().Picture2.move(0, 0, 600, 297);
  StatoLinea& l = stato_linea;
  stato_corsa.stazione_corrente = 2;
  stato_corsa.velocita_treno = 1;  // text shown steadily
  l.scenario.opzione_marmotte = 0;
  l.punto_fermata = 40;
  l.sosta_terminata = l.attesa_terminata = l.fermata_effettuata = 1;
  for (auto _ : state) scrivi_informazioni_fermata_partenza();
  halvico_test::scarica_corsa_dimostrativa();
}
BENCHMARK(BM_ScriviInformazioniFermataPartenza)->Unit(benchmark::kMicrosecond);

// Arg 0: a frame between two steps; 1: a frame that writes a sample.
void BM_ZonaMemorizza(benchmark::State& state) {
  crea_controlli();
  halvico_test::TempFolder cartella;
  cartella.write("scenari/x", "");
  stato_corsa.cartella_programma = cartella.path();
  zona_inserisci_Click();
  stato_corsa.orologio = 30000;
  const double passo = state.range(0) == 1 ? 2.0 : 0.0;
  for (auto _ : state) {
    stato_corsa.orologio += passo;
    stato_corsa.posizione_treno += passo * 20;
    zona_memorizza();
  }
  zona_menu_nuova_registrazione();
  zona_chiudi_file();
  stato_corsa.cartella_programma.clear();
}
BENCHMARK(BM_ZonaMemorizza)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
