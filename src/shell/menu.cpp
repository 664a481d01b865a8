/*
 * Carries out the menu commands and keeps the menu's look in step with the run. The ticks on the
 * menu items are themselves state: other code reads them to learn whether the second window or the
 * signal option is on. Opening a top menu pauses the run, so the commands start from a paused run
 * and some of them resume it or redraw the pause. menu_attiva and menu_disattiva open and close
 * the whole menu, and collega_menu ties the handlers to the controls.
 */
#include "shell/menu.h"

#include <algorithm>

#include "line/stato_linea.h"
#include "platform/forms.h"
#include "base/form1_controlli.h"
#include "shell/input.h"
#include "shell/pausa.h"
#include "base/stato_corsa.h"
#include "documents/stato_documenti.h"
#include "documents/documenti.h"

namespace {

void ritorno_freno(platform::MenuItem& voce, double valore) {
  ControlliForm1& f = controlli_form1();
  // The four items work as one choice: the item whose address matches `voce` gets the tick and the
  // others lose it. `voce` must therefore be the control itself, not a copy.
  for (platform::MenuItem* m :
       {&f.freno_marcia_no, &f.freno_marcia_piccolo, &f.freno_marcia_grande, &f.freno_marcia_tempo})
    m->set_checked(m == &voce);
  stato_corsa.ritorno_freno_marcia = valore;
}

}  // namespace

void menu_attiva() {
  ControlliForm1& f = controlli_form1();
  StatoCorsa& s = stato_corsa;

  menu_attiva_documenti_treno();
  // Groups 1 and 2 are the line's and the vehicle's documents, numbered as in gruppo_documenti.
  menu_attiva_documenti_gruppo(1);
  menu_attiva_documenti_gruppo(2);

  for (platform::MenuItem* m : {&f.treno_, &f.opzioni_, &f.file_, &f.documenti_, &f.informazioni_})
    m->set_enabled(true);

  // Just one of the pause and resume items is visible, chosen from the pause state at the time of
  // the call; after a change of state the menu is right only once this has run again.
  if (s.pausa == -1) {
    f.pausa_.set_visible(false);
    f.continua_.set_visible(true);
    f.continua_.set_enabled(true);
  } else {
    f.pausa_.set_visible(true);
    f.pausa_.set_enabled(true);
    f.continua_.set_visible(false);
  }

  // Both values of `gara` are written out, so a call after competition mode ends brings back what
  // it had hidden or disabled.
  bool gara = s.modalita_gara == -1;
  f.controllo_limiti_velocita.set_visible(!gara);
  f.treno_.set_visible(!gara);
  for (platform::MenuItem* m :
       {&f.scegli_percorso_treno, &f.apri_, &f.salva_, &f.percorso_corrente_iniziale, &f.gara_})
    m->set_enabled(!gara);
}

void menu_disattiva() {
  ControlliForm1& f = controlli_form1();
  for (platform::MenuItem* m :
       {&f.file_, &f.opzioni_, &f.treno_, &f.pausa_, &f.continua_, &f.informazioni_})
    m->set_enabled(false);
  // The text controls are hidden by hand first, so chiudi_finestre finds none visible and skips
  // its own text branch; that is why the view is shown explicitly after it.
  f.RichTextBox1.set_visible(false);
  stato_corsa.manuale_visualizzato = 0;
  f.Text1.set_visible(false);
  f.Command9.set_visible(false);
  f.Command20.set_visible(false);
  f.stampa_.set_enabled(false);
  f.documenti_.set_enabled(false);
  chiudi_finestre();
  f.Picture2.set_visible(true);
  // chiudi_finestre may have removed only Picture11 from over a document, so the documents are
  // hidden here in any case, and the view is shown once more afterwards.
  documenti_nascondi();
  f.Picture2.set_visible(true);
}

void disattiva_fsa() {
  for (platform::MenuItem* m : controlli_form1().fas()) m->set_checked(false);
}

int32_t fotogrammi_livello(int livello) {
  static constexpr int32_t tabella[10] = {10, 15, 20, 25, 30, 35, 45, 55, 70, 1000};
  // A level outside 1 to 10 gives 70, the same as level 9.
  if (livello < 1 || livello > 10) return 70;
  return tabella[livello - 1];
}

void fas_Click(int livello) {
  // Refused before the ticks are cleared, so a wrong level leaves the current choice marked. Level
  // 4 ticks entry 3 and asks for 25 frames.
  if (livello < 1 || livello > 10) return;
  disattiva_fsa();
  controlli_form1().fas()[static_cast<size_t>(livello - 1)]->set_checked(true);
  stato_corsa.fotogrammi_richiesti = fotogrammi_livello(livello);
}

void freno_marcia_no_Click() { ritorno_freno(controlli_form1().freno_marcia_no, 0); }
void freno_marcia_piccolo_Click() { ritorno_freno(controlli_form1().freno_marcia_piccolo, 0.2); }
void freno_marcia_grande_Click() { ritorno_freno(controlli_form1().freno_marcia_grande, 0.26); }
// Only 0.001 above the value of freno_marcia_grande; rounding to two decimals would merge the two
// choices.
void freno_marcia_tempo_Click() { ritorno_freno(controlli_form1().freno_marcia_tempo, 0.261); }

void disegna_segnale__Click() {
  ControlliForm1& f = controlli_form1();
  f.disegna_segnale_.set_checked(!f.disegna_segnale_.checked());
  // With a window over the view only the tick changes, and no redraw is made.
  if (f.RichTextBox1.visible() || f.Frame1.visible() || f.Picture14.visible() || f.Text1.visible())
    return;
  // Resume and pause again to redraw. There is no test of the pause state, so the run is paused
  // afterwards whatever it was before.
  continua_simulazione();
  pausa_simulazione(1);
}

void visualizza_scroll_finestra_Click() {
  ControlliForm1& f = controlli_form1();
  bool spuntato = !f.visualizza_scroll_finestra.checked();
  f.visualizza_scroll_finestra.set_checked(spuntato);
  f.Command17[0].set_visible(spuntato);
  f.Command17[1].set_visible(spuntato);
}

void visualizza_info_fermata_partenza_Click() {
  platform::MenuItem& m = controlli_form1().visualizza_info_fermata_partenza;
  m.set_checked(!m.checked());
}

void seconda_finestra_Click() {
  platform::MenuItem& m = controlli_form1().seconda_finestra;
  if (m.checked()) {
    m.set_checked(false);
    platform::form5().hide();
  } else {
    m.set_checked(true);
    platform::form5().show();
  }
  // Undoes the pause made by opening the menu.
  continua_simulazione();
}

void Command17_Click(int indice) {
  ControlliForm1& f = controlli_form1();
  StatoCorsa& s = stato_corsa;
  // Index 2 is not a scroll button: it ends the current message by setting its duration to 0.
  if (indice == 2) {
    stato_linea.durata_messaggio = 0;
    return;
  }
  if (indice == 0) {
    // The offset moves by 1 and stays between 0 and scorrimento_cabina_massimo.
    s.scorrimento_cabina = std::max(s.scorrimento_cabina - 1, 0);
  } else if (indice == 1) {
    s.scorrimento_cabina = std::min(s.scorrimento_cabina + 1, s.scorrimento_cabina_massimo);
  } else {
    return;
  }
  // The view follows the offset; keys must keep reaching the main window.
  f.Picture2.set_top(-s.scorrimento_cabina);
  // The height grows by as much as the top rises, so the lower edge stays put: offset 30 and cab
  // height 400 give top -30, height 430 and a lower edge at 400.
  f.Picture2.set_height(s.scorrimento_cabina + s.altezza_cabina);
  platform::form1().set_focus();
  f.Text3.set_top(s.scorrimento_cabina + 80);
}

void copia_vista_seconda_finestra() {
  if (!controlli_form1().seconda_finestra.checked()) return;
  platform::Form& seconda = platform::form5();
  const StatoCorsa& s = stato_corsa;
  // Copies the part of the view that the main window shows, from the scroll offset down for
  // altezza_cabina rows and 600 wide, stretched to the size of the second window.
  seconda.surface().stretch_blt(0, 0, seconda.width(), seconda.height(),
                                vista_immagine(), 0, s.scorrimento_cabina, 600,
                                s.altezza_cabina);
  seconda.refresh();
}

void collega_menu() {
  ControlliForm1& f = controlli_form1();
  // Opening a menu pauses the run, so every menu command acts on a paused run.
  for (platform::MenuItem* m : {&f.file_, &f.opzioni_, &f.treno_, &f.documenti_, &f.informazioni_})
    m->on_click = [] { pausa_simulazione(1); };
  f.pausa_.on_click = [] { pausa_simulazione(1); };
  f.continua_.on_click = [] { continua_simulazione(); };

  auto fas = f.fas();
  // `livello` is captured by value, so each item keeps its own number after the loop has moved on.
  for (int livello = 1; livello <= 10; ++livello)
    fas[static_cast<size_t>(livello - 1)]->on_click = [livello] { fas_Click(livello); };
  f.freno_marcia_no.on_click = freno_marcia_no_Click;
  f.freno_marcia_piccolo.on_click = freno_marcia_piccolo_Click;
  f.freno_marcia_grande.on_click = freno_marcia_grande_Click;
  f.freno_marcia_tempo.on_click = freno_marcia_tempo_Click;
  f.disegna_segnale_.on_click = disegna_segnale__Click;
  f.visualizza_scroll_finestra.on_click = visualizza_scroll_finestra_Click;
  f.visualizza_info_fermata_partenza.on_click = visualizza_info_fermata_partenza_Click;
  f.seconda_finestra.on_click = seconda_finestra_Click;
  for (int i = 0; i < 3; ++i)
    f.Command17[static_cast<size_t>(i)].on_click = [i] { Command17_Click(i); };
}
