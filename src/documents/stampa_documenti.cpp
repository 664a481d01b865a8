// Printing of documents from the viewer's print panel: the document on show, every document of its
// group, or every document of the three groups; text in the fixed-pitch face with a small left
// margin, pictures scaled to an A4 page in millimetres.
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "documents/file_documenti.h"
#include "documents/stato_documenti.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/printing.h"
#include "platform/text.h"

namespace {

// A4 in millimetres, and the margin a picture keeps from its edges.
constexpr double larghezza_a4 = 210, altezza_a4 = 297, margine = 10;

// Courier New 10 points, black, not bold; position 0 one fortieth of the printable width in from the
// left edge; an empty line first, then the text line by line.
void stampa_testo(platform::PrintJob& lavoro, const std::string& contenuto) {
  std::vector<std::string> righe{""};
  for (std::string& riga : platform::split_lines(contenuto)) righe.push_back(std::move(riga));
  lavoro.print_lines(righe, "Courier New", 10, false, 0x000000, 1.0 / 40.0);
}

// The picture of Image1 as it is shown, scaled into the page.
void stampa_immagine(platform::PrintJob& lavoro) {
  const platform::Image& immagine = controlli_form1().Image1;
  if (immagine.width() <= 0 || immagine.height() <= 0) return;
  const rettangolo_stampa r = rettangolo_stampa_immagine(immagine.width(), immagine.height());
  lavoro.paint_picture(immagine, r.x, r.y, r.larghezza, r.altezza);
}

// Yes to the question of text `n` (No the default).
bool conferma(int n) {
  return platform::message_box(testo(n), platform::BoxButtons::YesNo, platform::BoxIcon::Question, 2, testo(0)) ==
         platform::kBoxYes;
}

// Ends the job; a printer that did not take it is said.
void termina(platform::PrintJob& lavoro) {
  if (!lavoro.end()) segnala_stampa_non_riuscita();
}

// Shows again the document in hand of the current group.
void mostra_documento_corrente() {
  const int32_t g = stato_documenti.gruppo_documenti;
  documenti_visualizza(percorso_documento(g, indice_documento(g)));
}

}  // namespace

void segnala_stampa_non_riuscita() {
  // Printing to a file: the box names it.
  const std::string& file = platform::print_to_file();
  platform::message_box(testo(195) + (file.empty() ? "" : "\r\n" + file), platform::BoxButtons::Ok,
                        platform::BoxIcon::Critical, 1, testo(0));
}

rettangolo_stampa rettangolo_stampa_immagine(double larghezza, double altezza) {
  const double r = larghezza / altezza;
  if (r <= larghezza_a4 / altezza_a4)
    return {margine, margine, r * altezza_a4 - 2 * margine, altezza_a4 - 2 * margine};
  const double piena = larghezza_a4 - 2 * margine;
  // A picture more than ten times as wide as high would get no height: it keeps its proportion.
  const double alta = larghezza_a4 / r - 2 * margine;
  return {margine, margine, piena, alta > 0 ? alta : piena / r};
}

void apri_pannello_stampa() {
  // On top of whatever document is on show: the text window lies over the picture pane.
  platform::PictureBox& pannello = controlli_form1().Picture11;
  pannello.set_visible(true);
  pannello.bring_to_front();
}

void Command1_Click() { apri_pannello_stampa(); }

void Command8_Click() { controlli_form1().Picture11.set_visible(false); }

void Command6_Click() {
  ControlliForm1& f = controlli_form1();
  const bool si = conferma(196);
  f.Picture11.set_visible(false);
  if (!si) return;
  platform::PrintJob lavoro;
  if (f.Text1.visible())
    stampa_testo(lavoro, f.Text1.text());
  else
    stampa_immagine(lavoro);
  termina(lavoro);
}

void stampa_gruppo(platform::PrintJob& lavoro) {
  ControlliForm1& f = controlli_form1();
  const int32_t g = stato_documenti.gruppo_documenti;
  f.Picture11.set_visible(false);
  for (int32_t k = 0; k < dimensione_lista(g); ++k) {
    const std::string percorso = percorso_documento(g, k);
    if (percorso.empty()) continue;
    std::string file;
    const documento_caricato caricato = carica_documento(percorso, file);
    if (caricato != documento_caricato::immagine && caricato != documento_caricato::testo) {
      avviso_documento(caricato, file);
      continue;
    }
    if (caricato == documento_caricato::immagine)
      stampa_immagine(lavoro);
    else
      stampa_testo(lavoro, f.Text1.text());
    lavoro.new_page();
  }
}

void Command7_Click() {
  ControlliForm1& f = controlli_form1();
  if (!conferma(194)) {
    f.Picture11.set_visible(false);
    return;
  }
  platform::PrintJob lavoro;
  stampa_gruppo(lavoro);
  termina(lavoro);
  mostra_documento_corrente();
}

void Command16_Click() {
  ControlliForm1& f = controlli_form1();
  StatoDocumenti& d = stato_documenti;
  if (!conferma(194)) {
    f.Picture11.set_visible(false);
    return;
  }
  const int32_t gruppo_prima = d.gruppo_documenti;
  // One job for the three groups in turn, so that a PDF file holds them all.
  platform::PrintJob lavoro;
  for (int32_t g = 0; g < 3; ++g) {
    d.gruppo_documenti = g;
    stampa_gruppo(lavoro);
  }
  termina(lavoro);
  // Back to the train document in hand; with no train documents, to the one on show before.
  d.gruppo_documenti = 0;
  if (percorso_documento(0, d.indice_documento_treno).empty()) d.gruppo_documenti = gruppo_prima;
  mostra_documento_corrente();
}
