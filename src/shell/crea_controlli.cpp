/*
 * Assembles the main window from its control set: it builds the menu tree, places the controls in
 * their containers and connects events to handlers. The controls already exist in the set that
 * controlli_form1 returns, so nothing is created here; parents, stacking order and callbacks are
 * what this code decides. crea_controlli is the way in and runs the three helpers in turn, guarded
 * by a flag kept in the control set. At start-up it runs after the text table is loaded and before
 * captions and positions are set, which testi_messaggi and sistema_finestre do.
 */
#include "shell/crea_controlli.h"

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "consist/configurazione_treno.h"
#include "consist/controlli_configurazione.h"
#include "desk/banco.h"
#include "documents/documenti.h"
#include "documents/scelta_scenario.h"
#include "line/codici_rs.h"
#include "line/controllo_velocita.h"
#include "line/fermate.h"
#include "line/gara.h"
#include "line/marmotte.h"
#include "platform/forms.h"
#include "scenery/landscape/paesaggio.h"
#include "shell/avvio.h"
#include "shell/finestre_testi.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/pausa.h"
#include "shell/preferenze.h"
#include "vehicles/mezzi.h"

namespace {

using C = platform::Control*;

// Items appear in the order they are added, so moving a line moves the entry in the menu. A
// submenu is an ordinary item that receives children of its own: salva_ goes into file_ and then
// takes the entries of the salva array.
void costruisci_menu(ControlliForm1& f) {
  // Each dividing line is an item of its own in this array, and each position in the menus uses a
  // different index. A new divider needs an index that is not already placed.
  auto& sep = f.separatori;
  // file_
  f.file_.add(f.scegli_percorso_treno);
  f.file_.add(sep[0]);
  f.file_.add(f.percorso_corrente_iniziale);
  f.file_.add(sep[1]);
  f.file_.add(f.salva_);
  for (auto& m : f.salva) f.salva_.add(m);
  f.file_.add(f.apri_);
  for (auto& m : f.apri) f.apri_.add(m);
  f.file_.add(sep[2]);
  f.file_.add(f.stampa_);
  f.file_.add(f.imposta_stampante);
  f.file_.add(sep[3]);
  f.file_.add(f.salva_preferenze);
  f.file_.add(sep[4]);
  f.file_.add(f.fine_);
  // opzioni_
  f.opzioni_.add(f.controllo_limiti_velocita);
  f.controllo_limiti_velocita.add(f.v_rigoroso);
  f.controllo_limiti_velocita.add(f.v_tollerante);
  f.controllo_limiti_velocita.add(f.v_nessun_controllo);
  f.opzioni_.add(f.gara_);
  f.opzioni_.add(f.visualizzazione_);
  f.visualizzazione_.add(f.disegna_segnale_);
  f.visualizzazione_.add(f.animazione_);
  // The list runs from fas10 down to fas1, so the submenu starts with the highest number. Pointers
  // are used because the items must be the members of the control set themselves, not copies.
  for (platform::MenuItem* m :
       {&f.fas10, &f.fas9, &f.fas8, &f.fas7, &f.fas6, &f.fas5, &f.fas4, &f.fas3, &f.fas2, &f.fas1})
    f.animazione_.add(*m);
  f.visualizzazione_.add(f.visualizza_scroll_finestra);
  f.visualizzazione_.add(f.visualizza_info_fermata_partenza);
  f.visualizzazione_.add(f.seconda_finestra);
  f.opzioni_.add(f.rub_freno);
  f.rub_freno.add(f.freno_marcia_no);
  f.rub_freno.add(f.freno_marcia_piccolo);
  f.rub_freno.add(f.freno_marcia_grande);
  f.rub_freno.add(f.freno_marcia_tempo);
  f.opzioni_.add(f.zona_);
  f.zona_.add(f.zona_inserisci);
  f.zona_.add(f.zona_estrai);
  f.zona_.add(f.zona_archivio);
  f.opzioni_.add(f.menu66);
  f.opzioni_.add(f.banco_di_guida_);
  f.banco_di_guida_.add(f.porta_seriale_);
  for (platform::MenuItem* m : {&f.com1_, &f.com2_, &f.com3_, &f.com4_}) f.porta_seriale_.add(*m);
  f.banco_di_guida_.add(f.taratura_comandi_progressivi_);
  f.banco_di_guida_.add(f.taratura_comando_freno_continuo_);
  f.banco_di_guida_.add(f.taratura_leva_combinazioni_);
  f.banco_di_guida_.add(f.chiave_ripetizione_segnali_);
  f.banco_di_guida_.add(f.riproduci_rumori_interruttori_banco_);
  // treno_
  f.treno_.add(f.configurazione_treno);
  f.treno_.add(f.cambia_posizione_treno);
  // documenti_
  f.documenti_.add(f.documenti_treno_);
  for (auto& m : f.d_) f.documenti_treno_.add(m);
  f.documenti_.add(f.documenti_linea_);
  for (auto& m : f.dl_) f.documenti_linea_.add(m);
  f.documenti_.add(f.Documenti_mezzo_di_trazione_);
  for (auto& m : f.dmdt_) f.Documenti_mezzo_di_trazione_.add(m);
  // informazioni_
  f.informazioni_.add(f.istruzioni_programma_);
  f.informazioni_.add(sep[6]);
  f.informazioni_.add(f.istruzioni_brevi_programma_);
  f.informazioni_.add(sep[7]);
  f.informazioni_.add(f.informazioni_programma_);
  f.informazioni_.add(sep[8]);
  f.informazioni_.add(f.comandi_tastiera_);
  f.informazioni_.add(sep[9]);
  f.informazioni_.add(f.note_percorso);

  // The top-level menus join the bar only after their contents are in place. continua_ and pausa_
  // sit on the bar beside the menus and have no children here; start-up hides pausa_ right after
  // the layout.
  platform::MenuBar& bar = platform::form1().menu_bar();
  for (platform::MenuItem* m :
       {&f.file_, &f.opzioni_, &f.treno_, &f.documenti_, &f.continua_, &f.pausa_, &f.informazioni_})
    bar.add(*m);
}

// The order of the add calls is the stacking order, so a control added later covers an earlier one
// where they overlap. A control added to a picture or frame belongs to that container and is
// placed within it: sistema_finestre gives Command19 a position inside Picture12, not on the form.
void disponi_controlli(ControlliForm1& f) {
  platform::Form& form = platform::form1();
  // Back to front: the view first, the windows laid over it later.
  form.add(f.Picture2);
  f.Picture2.add(f.Text3);
  // The view's scroll buttons under the other-controls panel, which opens over the view's corner;
  // the message window's close button over it.
  form.add(f.Command17[0]);
  form.add(f.Command17[1]);
  form.add(f.Picture_comandi);
  form.add(f.Command17[2]);
  form.add(f.RichTextBox2);
  form.add(f.Picture14);
  f.Picture14.add(f.Image1);
  form.add(f.HScroll1);
  form.add(f.VScroll1);
  form.add(f.Picture12);
  // The list mixes buttons, a shape and a label. The cast to the common base pointer gives its
  // elements one type, without which the loop would not compile; lists of a single control type
  // need no cast.
  for (platform::Control* c :
       {C(&f.Command2), C(&f.Command3), C(&f.Command1), C(&f.Command19), C(&f.Shape1), C(&f.Label1)})
    f.Picture12.add(*c);
  form.add(f.Picture11);
  for (C c : {C(&f.Command6), C(&f.Command7), C(&f.Command16), C(&f.Command8)}) f.Picture11.add(*c);
  form.add(f.Text1);
  form.add(f.RichTextBox1);
  form.add(f.Command9);
  form.add(f.Command20);
  // The consist dialog's labels that the shell keeps, then the dialog (its own frames), which takes
  // the labels naming its columns over them.
  for (platform::Label* l :
       {&f.Label2, &f.Label4, &f.Label5, &f.Label10, &f.Label12, &f.Label18, &f.Label19, &f.Label20,
        &f.Label21, &f.Label22, &f.Label23, &f.Label29, &f.Label30, &f.Label31})
    form.add(*l);
  // These four arrays are added whole, whereas Label13 further down is shared out entry by entry.
  for (auto& l : f.Label6) form.add(l);
  for (auto& l : f.Label11) form.add(l);
  for (auto& l : f.Label17) form.add(l);
  for (auto& l : f.Label32) form.add(l);
  aggiungi_controlli_configurazione();
  // Scenario chooser, time entry and the desk calibration frames.
  form.add(f.Frame1);
  f.Frame1.add(f.File1);
  f.Frame1.add(f.Label7);
  f.Frame1.add(f.Command4);
  f.Frame1.add(f.Command5);
  form.add(f.Frame5);
  f.Frame5.add(f.Command18);
  for (auto& l : f.Label14) f.Frame5.add(l);
  for (auto& t : f.Text2) f.Frame5.add(t);
  // The calibration frames go on the form together, and the lines below fill each one. The Label13
  // array is spread over them by index: 0 and 1 in Frame6, 2 in Frame2, 3 to 6 in Frame4, 7 in
  // Frame7. testi_messaggi picks the captions by the same indexes, so a label moved to another
  // frame needs its text checked too.
  for (platform::Frame* fr : {&f.Frame2, &f.Frame4, &f.Frame6, &f.Frame7}) form.add(*fr);
  f.Frame6.add(f.Label13[0]);
  // Each pass adds one entry from each of three arrays, so k = 1 places Label25[1], Label28[1] and
  // Label34[1], and the eight passes place 24 labels. The arrays must reach index 8.
  for (size_t k = 1; k <= 8; ++k)
    for (platform::Label* l : {&f.Label25[k], &f.Label28[k], &f.Label34[k]}) f.Frame6.add(*l);
  f.Frame6.add(f.Label13[1]);
  f.Frame6.add(f.Command200);
  for (C c : {C(&f.Label13[2]), C(&f.Label3), C(&f.Label15), C(&f.Command21), C(&f.Command22),
              C(&f.Command155)})
    f.Frame2.add(*c);
  for (size_t i = 3; i <= 6; ++i) f.Frame4.add(f.Label13[i]);
  for (auto& b : f.Command24) f.Frame4.add(b);
  f.Frame4.add(f.Command25);
  for (C c : {C(&f.Label13[7]), C(&f.Text4), C(&f.Command23)}) f.Frame7.add(*c);
  // The waiting picture over everything.
  form.add(f.Image2);
}

// Only callbacks are set here; no handler runs. The controls of both forms must outlive the
// connections, since the handlers are called by later events.
void collega_gestori(ControlliForm1& f, ControlliForm2& f2) {
  // Menus and options; keys and mouse.
  collega_menu();
  collega_input();
  collega_finestre_testi();
  collega_documenti();
  collega_banco();
  f.fine_.on_click = fine_Click;
  f.percorso_corrente_iniziale.on_click = percorso_corrente_iniziale_Click;
  f.salva_preferenze.on_click = salva_preferenze_Click;
  f.v_rigoroso.on_click = v_rigoroso_Click;
  f.v_tollerante.on_click = v_tollerante_Click;
  f.v_nessun_controllo.on_click = v_nessun_controllo_Click;
  f.gara_.on_click = gara_Click;
  f.zona_inserisci.on_click = zona_inserisci_Click;
  // The size of salva bounds the loop for both arrays, so apri needs at least as many entries. The
  // lambda captures k by value because the loop variable is gone when the click arrives. The
  // handlers get a zero-based number: the item captioned with 1 calls them with 0.
  for (int k = 0; k < static_cast<int>(f.salva.size()); ++k) {
    f.salva[static_cast<size_t>(k)].on_click = [k] { salva_Click(k); };
    f.apri[static_cast<size_t>(k)].on_click = [k] { apri_Click(k); };
  }
  f.zona_estrai.on_click = zona_estrai_Click;
  f.zona_archivio.on_click = zona_archivio_Click;
  // The train-position dialog and its time entry.
  f.cambia_posizione_treno.on_click = cambia_posizione_treno_Click;
  f.Command18.on_click = Command18_Click;
  f.configurazione_treno.on_click = configurazione_treno_Click;
  // The scenario chooser.
  f.scegli_percorso_treno.on_click = scegli_percorso_treno_Click;
  f.File1.on_click = File1_Click;
  f.File1.on_dbl_click = File1_DblClick;
  f.Command4.on_click = Command4_Click;
  f.Command5.on_click = Command5_Click;

  // Form1_QueryUnload cancels the close in every case. When the user confirms, it sets the
  // end-of-drive flag and clears the vehicle type, so the main loop finishes and ends the program
  // in its own order. The Form5 handler below only hides that window and unticks its menu item.
  platform::form1().on_query_unload = Form1_QueryUnload;
  platform::form1().on_placed = finestra_collocata;
  platform::form5().on_query_unload = Form5_QueryUnload;

  // The timers belong to the second control set, f2. Connecting a handler does not start a timer.
  f2.Timer_pantografo1s.on_timer = Timer_pantografo1s_Timer;
  f2.Timer_pantografo1g.on_timer = Timer_pantografo1g_Timer;
  f2.Timer_pantografo2s.on_timer = Timer_pantografo2s_Timer;
  f2.Timer_pantografo2g.on_timer = Timer_pantografo2g_Timer;
  f2.Timer_rs_scarica_iniziale.on_timer = Timer_rs_scarica_iniziale_Timer;
  f2.Timer_ritardo_marmotta_segnale.on_timer = Timer_ritardo_marmotta_segnale_Timer;
  f2.Timer_ritardo_ac_frenatura.on_timer = Timer_ritardo_ac_frenatura_Timer;
  f2.Timer1.on_timer = Timer1_Timer;
  // The coupling sequence, station stops and the cut of the train.
  f2.Timer_aggancio_errore.on_timer = Timer_aggancio_errore_Timer;
  f2.timer_aggancio_meccanico.on_timer = timer_aggancio_meccanico_Timer;
  f2.timer_aggancio_pneumatico.on_timer = timer_aggancio_pneumatico_Timer;
  f2.timer_aggancio_fine.on_timer = timer_aggancio_fine_Timer;
  f2.Timer_mt_fermata_treno.on_timer = Timer_mt_fermata_treno_Timer;
  f2.Timer_movimento_treno.on_timer = Timer_movimento_treno_Timer;
  f2.Timer_taglio_scarica1.on_timer = Timer_taglio_scarica1_Timer;
  f2.Timer_taglio_scarica2.on_timer = Timer_taglio_scarica2_Timer;
  f2.Timer_taglio_sgancio_maglia.on_timer = Timer_taglio_sgancio_maglia_Timer;
  // The vehicles' own timers.
  collega_gestori_mezzi();
}

}  // namespace

// Safe to repeat for the same control set, as a later call finds the flag set and changes nothing.
void crea_controlli() {
  ControlliForm1& f = controlli_form1();
  // Without this test a second call would add the same items and controls to their parents again.
  if (f.collegati) return;
  // The flag goes up before the work, so a call arriving while the controls are being connected
  // returns at once too.
  f.collegati = true;
  costruisci_menu(f);
  disponi_controlli(f);
  collega_gestori(f, controlli_form2());
}
