#include "shell/finestre_testi.h"

#include <string>
#include <vector>

#include "documents/documenti.h"
#include "documents/file_documenti.h"
#include "documents/stato_documenti.h"
#include "line/file_scenario.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/printing.h"
#include "platform/text.h"
#include "base/form1_controlli.h"
#include "shell/input.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "base/testi.h"
#include "vehicles/mezzi.h"

namespace {

// The first steps of every text command: whatever was open closes, the view and its scroll buttons
// go, and the two buttons come with printing enabled when there is a printer.
void apri_finestra_testi() {
  ControlliForm1& f = controlli_form1();
  chiudi_finestre();
  f.Picture2.set_visible(false);
  f.Command17[0].set_visible(false);
  f.Command17[1].set_visible(false);
  f.Text1.set_visible(false);
  f.Command9.set_visible(true);
  f.Command20.set_visible(true);
  bool stampante = numero_stampanti() > 0;
  f.Command9.set_enabled(stampante);
  f.stampa_.set_enabled(stampante);
}

// A text control from under the print and close buttons down to the foot of the text area, so that
// the buttons cover none of its lines at any scroll.
void sotto_i_pulsanti(platform::Control& testo) {
  const ControlliForm1& f = controlli_form1();
  const int sotto_pulsanti = f.Command20.top() + f.Command20.height();
  testo.set_top(sotto_pulsanti);
  testo.set_height(stato_corsa.altezza_area_testi + 25 - sotto_pulsanti);
  testo.set_visible(true);
}

void mostra_text1() {
  ControlliForm1& f = controlli_form1();
  sotto_i_pulsanti(f.Text1);
  f.RichTextBox1.set_visible(false);
}

// The rich-text box in place of the view, below the buttons.
void mostra_rich_text() { sotto_i_pulsanti(controlli_form1().RichTextBox1); }

// An RTF help file in RichTextBox1, on white with the caret at the start.
void mostra_aiuto(const std::string& percorso) {
  ControlliForm1& f = controlli_form1();
  mostra_rich_text();
  f.RichTextBox1.set_back_color(0xFFFFFF);
  f.RichTextBox1.caret_to_start();
  f.RichTextBox1.load_file(percorso);
  stato_corsa.file_testo_visualizzato = percorso;
}

// The whole content of a file for Text1; a file that cannot be read gives a line saying so.
std::string contenuto_file(const std::string& percorso) {
  std::string dati;
  if (percorso.empty() || !platform::read_file(percorso, dati))
    return "\"" + platform::host_path(percorso).append("\": impossibile leggere il file.");
  return dati;
}

}  // namespace

std::string percorso_file_tasti_mostrato(const std::string& tipo_mezzo) {
  const voci_mezzo* mezzo = voci_mezzo_di_tipo(tipo_mezzo);
  if (mezzo != nullptr && !mezzo->file_tasti_banco.empty() && stato_corsa.banco_in_uso != 0)
    return stato_corsa.cartella_programma + mezzo->cartella + mezzo->file_tasti_banco;
  return percorso_file_tasti(tipo_mezzo);
}

void istruzioni_brevi_programma__Click() {
  apri_finestra_testi();
  mostra_aiuto(stato_corsa.cartella_programma + "\\help\\istruzioni brevi.rtf");
}

void istruzioni_programma__Click() {
  apri_finestra_testi();
  const char* manuale = stato_corsa.banco_in_uso != 0 ? "\\help\\manuale Corvaltb.rtf" : "\\help\\manuale Corvalt.rtf";
  mostra_aiuto(stato_corsa.cartella_programma + manuale);
  controlli_form1().RichTextBox1.set_focus();
  stato_corsa.manuale_visualizzato = -1;
}

void comandi_tastiera__Click() {
  apri_finestra_testi();
  mostra_text1();
  controlli_form1().Text1.set_text(contenuto_file(percorso_file_tasti_mostrato(stato_corsa.tipo_mezzo)));
}

void note_percorso_Click() {
  ControlliForm1& f = controlli_form1();
  // Names taken from the scenario's files never lead outside "\scenari\": an unsafe name has no notes.
  const StatoCorsa& s = stato_corsa;
  bool nomi_sicuri = nome_file_sicuro(s.nome_percorso) && nome_file_sicuro(s.nome_treno);
  std::string base = s.cartella_programma + "\\scenari\\" + s.nome_percorso + "_" + s.nome_treno;
  // Notes larger than any document are said, and the view stays.
  for (const char* forma : {"_note.rtf", "_note.txt"}) {
    if (!nomi_sicuri || !platform::file_exists(base + forma)) continue;
    if (documento_troppo_grande(base + forma)) {
      avviso_documento(documento_caricato::troppo_grande, base + forma);
      return;
    }
    break;
  }
  apri_finestra_testi();
  mostra_rich_text();
  f.RichTextBox1.set_focus();
  f.RichTextBox1.set_back_color(0xFFFFFF);
  f.RichTextBox1.set_font_name("Courier New");
  f.RichTextBox1.set_font_size(9);
  f.RichTextBox1.set_font_bold(false);
  if (nomi_sicuri && platform::file_exists(base + "_note.rtf")) {
    f.RichTextBox1.caret_to_start();
    f.RichTextBox1.load_file(base + "_note.rtf");
    stato_corsa.file_testo_visualizzato = base + "_note.rtf";
    return;
  }
  f.Text1.set_text("");
  mostra_text1();
  f.Text1.set_back_color(0xFFFFFF);
  if (nomi_sicuri && platform::file_exists(base + "_note.txt")) f.Text1.set_text(contenuto_file(base + "_note.txt"));
}

void informazioni_programma__Click() {
  platform::message_box(testo(50), platform::BoxButtons::Ok, platform::BoxIcon::None, 1, testo(0));
}

void Command20_Click() { chiudi_finestre(); }

void Command9_Click() {
  ControlliForm1& f = controlli_form1();
  if (f.Text1.visible()) {
    std::vector<std::string> righe(3);
    for (std::string& riga : platform::split_lines(f.Text1.text())) righe.push_back(std::move(riga));
    if (!platform::print_lines(righe, "Courier New", 10, false, 0x000000, 1.0 / 15.0))
      segnala_stampa_non_riuscita();
    return;
  }
  if (f.RichTextBox1.visible()) {
    if (stato_corsa.manuale_visualizzato == -1 &&
        platform::message_box(testo(192), platform::BoxButtons::YesNo, platform::BoxIcon::Question, 2, testo(0)) ==
            platform::kBoxNo)
      return;
    f.RichTextBox1.load_file(stato_corsa.file_testo_visualizzato);
    if (!f.RichTextBox1.print()) segnala_stampa_non_riuscita();
  }
}

void stampa__Click() {
  if (stato_documenti.documento_aperto == -1) {
    apri_pannello_stampa();
    return;
  }
  Command9_Click();
}

void imposta_stampante_Click() { platform::printer_setup_dialog(); }

void collega_finestre_testi() {
  ControlliForm1& f = controlli_form1();
  f.istruzioni_brevi_programma_.on_click = istruzioni_brevi_programma__Click;
  f.istruzioni_programma_.on_click = istruzioni_programma__Click;
  f.comandi_tastiera_.on_click = comandi_tastiera__Click;
  f.note_percorso.on_click = note_percorso_Click;
  f.informazioni_programma_.on_click = informazioni_programma__Click;
  f.Command20.on_click = Command20_Click;
  f.Command9.on_click = Command9_Click;
  f.stampa_.on_click = stampa__Click;
  f.imposta_stampante.on_click = imposta_stampante_Click;
}
