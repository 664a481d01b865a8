// The document viewer opening a text document as large as a document may be, in each of the shapes
// that cost the text window most: one line without a blank, one line of words, short lines, empty
// lines (LF and CR LF). An open is the viewer's whole path: the file read, the text given to the
// window, and the window painted with its first lines.
//
// The scenario's notes in RTF as large as a rich-text document may be, opened from the Informazioni
// menu into the rich-text window: one paragraph of words in runs of changing format, one paragraph
// without a blank, short paragraphs, short paragraphs with an empty one after each. And plain text
// as large as a text document may be, given to the rich-text window as its messages are: one line,
// short lines.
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
#include "platform/rich_text.h"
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

// The toolkit started, once for all the benchmarks.
void avvia_toolkit() {
  static int argc = 1;
  static char name[] = "halvico_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::init_application(argc, argv);
}

// The main window shown as at start-up, with the scenario "Linea", "100" in `cartella`.
ControlliForm1& finestra_principale(const halvico_test::TempFolder& cartella) {
  StatoCorsa& s = stato_corsa;
  s.nome_percorso = "Linea";
  s.nome_treno = "100";
  s.cartella_programma = cartella.path();
  carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
  crea_controlli();
  sistema_finestre();
  platform::form1().show();
  return controlli_form1();
}

void BM_ApreDocumentoTestoAlLimite(benchmark::State& state) {
  avvia_toolkit();
  halvico_test::TempFolder cartella;
  const int forma = static_cast<int>(state.range(0));
  cartella.write("scenari/Linea_100_documento.txt", documento(forma));
  ControlliForm1& f = finestra_principale(cartella);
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

const char* const kFormeNote[] = {"RTF, one paragraph of words in format runs", "RTF, one paragraph, no blank",
                                   "RTF, short paragraphs", "RTF, short paragraphs between empty ones"};

std::string note_rtf(int forma) {
  const size_t n = dimensione_massima_documento_rtf;
  std::string t = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}\n";
  t.reserve(n + 64);
  switch (forma) {
    case 0:
      for (int i = 0; t.size() < n - 64; ++i) t += i % 3 == 0 ? "{\\b parola} " : i % 3 == 1 ? "{\\i\\cf1 corsivo} " : "parola ";
      break;
    case 1:
      t.append(n - 1 - t.size(), 'x');
      break;
    case 2:
      while (t.size() < n - 64) t += "Riga delle note\\par\n";
      break;
    default:
      while (t.size() < n - 64) t += "Riga delle note\\par\\par\n";
      break;
  }
  t += "}";
  return t;
}

void BM_ApreNoteRtfAlLimite(benchmark::State& state) {
  avvia_toolkit();
  halvico_test::TempFolder cartella;
  const int forma = static_cast<int>(state.range(0));
  cartella.write("scenari/Linea_100_note.rtf", note_rtf(forma));
  ControlliForm1& f = finestra_principale(cartella);
  bool mostrate = true;
  for (auto _ : state) {
    f.note_percorso.click();
    platform::do_events();  // the window painted, its first lines laid out
    state.PauseTiming();
    mostrate = mostrate && f.RichTextBox1.visible() && f.RichTextBox1.rich();
    f.RichTextBox1.set_text("");
    f.Command20.click();
    platform::do_events();
    state.ResumeTiming();
  }
  if (!mostrate) state.SkipWithError("not shown");
  state.SetLabel(kFormeNote[forma]);
}
BENCHMARK(BM_ApreNoteRtfAlLimite)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_TestoSempliceNelRiquadroRtf(benchmark::State& state) {
  avvia_toolkit();
  const int forma = static_cast<int>(state.range(0));
  const std::string testo = forma == 0 ? std::string(dimensione_massima_documento, 'x') : documento(2);
  platform::RichTextBox box("RichTextBox_bench");
  platform::form1().add(box);
  box.move(0, 0, 800, 560);
  platform::form1().show();
  for (auto _ : state) {
    box.set_text(testo);
    platform::do_events();
    state.PauseTiming();
    box.set_text("");
    platform::do_events();
    state.ResumeTiming();
  }
  state.SetLabel(forma == 0 ? "plain, one line" : "plain, short lines");
  platform::form1().remove(box);
}
BENCHMARK(BM_TestoSempliceNelRiquadroRtf)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
