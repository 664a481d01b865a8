// The document viewer opening a text document as large as a document may be, in each of the shapes
// that cost the text window most: one line without a blank, one line of words, short lines, empty
// lines (LF and CR LF). An open is the viewer's whole path: the file read, the text given to the
// window, and the window painted with its first lines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "documents/file_documenti.h"
#include "platform/application.h"
#include "platform/forms.h"
#include "shell/crea_controlli.h"
#include "shell/finestre.h"
#include "support/temp_folder.h"

namespace {

const char* const kForme[] = {"one line, no blank", "one line of words", "short lines", "empty lines (LF)",
                              "empty lines (CR LF)"};

std::string documento(int forma) {
  const size_t n = dimensione_massima_documento;
  std::string t;
  t.reserve(n + 32);
  switch (forma) {
    case 0:
      t.assign(n, 'x');
      break;
    case 1:
      while (t.size() < n) t += "parola ";
      break;
    case 2:
      while (t.size() < n) t += "Riga di un documento di prova\r\n";
      break;
    case 3:
      t.assign(n, '\n');
      break;
    default:
      while (t.size() < n) t += "\r\n";
      break;
  }
  t.resize(n);
  return t;
}

void BM_ApreDocumentoTestoAlLimite(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "halvico_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::init_application(argc, argv);
  halvico_test::TempFolder cartella;
  const int forma = static_cast<int>(state.range(0));
  cartella.write("scenari/Linea_100_documento.txt", documento(forma));
  StatoCorsa& s = stato_corsa;
  s.nome_percorso = "Linea";
  s.nome_treno = "100";
  s.cartella_programma = cartella.path();
  carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
  crea_controlli();
  sistema_finestre();
  platform::form1().show();
  ControlliForm1& f = controlli_form1();
  const std::string percorso = cartella_documenti() + "Linea_100_documento";
  bool intero = true;
  for (auto _ : state) {
    documenti_visualizza(percorso);
    platform::do_events();  // the window painted, its first lines laid out
    // The next open finds the window empty, as after another document.
    state.PauseTiming();
    intero = intero && f.Text1.visible() && f.Text1.text().size() == dimensione_massima_documento;
    f.Text1.set_text("");
    platform::do_events();
    state.ResumeTiming();
  }
  if (!intero) state.SkipWithError("not shown whole");
  state.SetLabel(kForme[forma]);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * dimensione_massima_documento));
  f.Text1.set_text("");
  f.Text1.set_visible(false);
}
BENCHMARK(BM_ApreDocumentoTestoAlLimite)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
