#include "base/form1_controlli.h"

#include <memory>
#include <string>

#include "base/stato_corsa.h"
#include "platform/forms.h"

namespace {

using C = platform::Control*;

// A control array: each member named "<name>(<index>)".
template <class T, size_t N>
void nomina(std::array<T, N>& controlli, const std::string& nome) {
  for (size_t i = 0; i < N; ++i) controlli[i].set_name(nome + "(" + std::to_string(i) + ")");
}

// Hidden at design time: the shell and the other subsystems show them when they are needed.
template <class T, size_t N>
void nascondi(std::array<T, N>& controlli) {
  for (auto& c : controlli) c.set_visible(false);
}

}  // namespace

ControlliForm1::ControlliForm1() {
  // Menu items: design captions are placeholders replaced from the text table at start-up.
  for (platform::MenuItem* m : {&file_,
                                &scegli_percorso_treno,
                                &percorso_corrente_iniziale,
                                &salva_,
                                &apri_,
                                &stampa_,
                                &imposta_stampante,
                                &salva_preferenze,
                                &fine_,
                                &opzioni_,
                                &controllo_limiti_velocita,
                                &v_rigoroso,
                                &v_tollerante,
                                &v_nessun_controllo,
                                &gara_,
                                &visualizzazione_,
                                &disegna_segnale_,
                                &animazione_,
                                &visualizza_scroll_finestra,
                                &visualizza_info_fermata_partenza,
                                &rub_freno,
                                &freno_marcia_no,
                                &freno_marcia_piccolo,
                                &freno_marcia_grande,
                                &freno_marcia_tempo,
                                &zona_,
                                &zona_inserisci,
                                &zona_estrai,
                                &zona_archivio,
                                &banco_di_guida_,
                                &porta_seriale_,
                                &taratura_comandi_progressivi_,
                                &taratura_comando_freno_continuo_,
                                &taratura_leva_combinazioni_,
                                &chiave_ripetizione_segnali_,
                                &riproduci_rumori_interruttori_banco_,
                                &treno_,
                                &configurazione_treno,
                                &cambia_posizione_treno,
                                &documenti_,
                                &documenti_treno_,
                                &documenti_linea_,
                                &Documenti_mezzo_di_trazione_,
                                &continua_,
                                &pausa_,
                                &informazioni_,
                                &istruzioni_programma_,
                                &istruzioni_brevi_programma_,
                                &informazioni_programma_,
                                &comandi_tastiera_,
                                &note_percorso})
    m->set_caption(m->name() + "*");
  nomina(salva, "salva");
  nomina(apri, "apri");
  nomina(d_, "d_");
  nomina(dl_, "dl_");
  nomina(dmdt_, "dmdt_");
  for (auto* a : {&salva, &apri})
    for (auto& m : *a) m.set_caption(m.name() + "*");
  for (auto& m : separatori) m.set_caption("-");
  int n = 1;
  for (platform::MenuItem* m : fas()) m->set_caption(std::to_string(n++));
  seconda_finestra.set_caption("Visualizza seconda finestra");
  com1_.set_caption("COM 1");
  com2_.set_caption("COM 2");
  com3_.set_caption("COM 3");
  com4_.set_caption("COM 4");

  // Design states of the items.
  stampa_.set_enabled(false);
  imposta_stampante.set_enabled(false);
  v_tollerante.set_checked(true);
  fas9.set_checked(true);
  visualizza_scroll_finestra.set_checked(true);
  visualizza_info_fermata_partenza.set_checked(true);
  freno_marcia_tempo.set_checked(true);
  zona_estrai.set_enabled(false);
  taratura_comandi_progressivi_.set_enabled(false);
  taratura_comando_freno_continuo_.set_enabled(false);
  taratura_leva_combinazioni_.set_enabled(false);
  chiave_ripetizione_segnali_.set_enabled(false);
  for (size_t i = 1; i < d_.size(); ++i) d_[i].set_visible(false);
  for (size_t i = 1; i < dl_.size(); ++i) dl_[i].set_visible(false);
  for (size_t i = 1; i < dmdt_.size(); ++i) dmdt_[i].set_visible(false);
  d_[0].set_caption("d_*");
  dl_[0].set_caption("dl_*");
  dmdt_[0].set_caption("dmdt_*");

  // Control arrays.
  nomina(Command17, "Command17");
  nomina(Label6, "Label6");
  nomina(Label11, "Label11");
  nomina(Label13, "Label13");
  nomina(Label14, "Label14");
  nomina(Text2, "Text2");
  nomina(Label17, "Label17");
  nomina(Label32, "Label32");

  // Design captions of the buttons, labels, frames, check and option buttons: placeholders.
  for (platform::CommandButton* b :
       {&Command1, &Command2, &Command3, &Command4, &Command5, &Command6, &Command7, &Command8,
        &Command9, &Command16, &Command18, &Command19, &Command20})
    b->set_caption(b->name() + "*");
  for (auto& b : Command17) b.set_caption(b.name() + "*");
  // The view scroll buttons: up and down arrows.
  Command17[1].set_caption("^");
  Command17[0].set_caption("v");
  for (platform::Frame* f : {&Frame1, &Frame2, &Frame4, &Frame5, &Frame6, &Frame7})
    f->set_caption(f->name() + "*");
  for (platform::Label* l :
       {&Label1, &Label2, &Label3, &Label4, &Label5, &Label7, &Label10, &Label12, &Label15, &Label18,
        &Label19, &Label20, &Label21, &Label22, &Label23, &Label29, &Label30, &Label31})
    l->set_caption(l->name() + "*");
  auto didascalie = [](auto& arr) {
    for (auto& l : arr) l.set_caption(l.name() + "*");
  };
  didascalie(Label6);
  didascalie(Label11);
  didascalie(Label13);
  didascalie(Label14);
  didascalie(Label17);
  didascalie(Label32);
  // Captions that the program writes at run time start empty; the desk calibration frames keep
  // their own titles.
  for (platform::Label* l : {&Label1, &Label7, &Label17[8], &Label17[12]}) l->set_caption("");
  Frame1.set_caption("");
  Frame6.set_caption(" Taratura comandi progressivi ");
  Frame2.set_caption(" Taratura comando freno continuo ");
  Frame4.set_caption(" Taratura leva combinazioni");
  Frame7.set_caption("Chiave ripetizione segnali");

  // Design sizes that the window layout does not set.
  Picture2.move(0, 0, 600, 297);
  Picture_comandi.move(0, 297, 600, 100);
  Picture11.move(350, 50, 200, 134);
  Frame1.move(190, 10, 420, 226);
  Frame2.move(160, 40, 480, 300);
  Frame4.move(160, 40, 480, 300);
  Frame5.move(250, 130, 300, 140);
  Frame6.move(160, 40, 480, 300);
  Frame7.move(160, 40, 480, 300);
  // The desk calibration frames: panels over the cab, and their contents in frame pixels.
  for (platform::Frame* fr : {&Frame2, &Frame4, &Frame6, &Frame7}) fr->set_back_color(0xF0F0F0);
  // The chooser: a frame on its own ground over the paused view, clear of the cab's instruments.
  Frame1.set_back_color(0xF0F0F0);
  // The time entry of the train-position dialog: a dialog window of its own, on its own ground.
  Frame5.set_dialog(true);
  Frame5.set_back_color(0xF0F0F0);
  nomina(Command24, "Command24");
  nomina(Label25, "Label25");
  nomina(Label28, "Label28");
  nomina(Label34, "Label34");
  for (size_t k = 1; k <= 8; ++k) {
    const int y = 46 + 23 * static_cast<int>(k - 1);
    Label25[k].set_caption("Potenziometro " + std::to_string(k));
    Label25[k].move(40, y, 150, 20);
    Label28[k].set_caption("");
    Label28[k].set_alignment(1);
    Label28[k].move(200, y, 70, 20);
    Label34[k].set_caption("");
    Label34[k].set_alignment(1);
    Label34[k].move(290, y, 90, 20);
  }
  for (size_t i : {size_t{0}, size_t{2}, size_t{3}, size_t{7}}) Label13[i].move(16, 22, 448, 36);
  Label13[1].move(16, 236, 330, 52);
  Label3.move(40, 84, 250, 20);
  Label15.move(40, 134, 250, 20);
  for (size_t i = 4; i <= 6; ++i) Label13[i].move(40, 84 + 50 * static_cast<int>(i - 4), 250, 20);
  Command21.set_caption("1");
  Command21.move(300, 78, 60, 30);
  Command22.set_caption("2");
  Command22.move(300, 128, 60, 30);
  for (size_t i = 0; i < Command24.size(); ++i) {
    Command24[i].set_caption(std::to_string(i + 1));
    Command24[i].move(300, 78 + 50 * static_cast<int>(i), 60, 30);
  }
  for (platform::CommandButton* b : {&Command200, &Command155, &Command25, &Command23}) {
    b->set_caption("Uscita");
    b->move(360, 254, 100, 30);
  }
  Text4.set_text("0");
  Text4.move(40, 84, 80, 24);
  // The chooser: the file list, the chosen name under it, the two buttons at the bottom.
  File1.move(15, 24, 390, 130);
  Label7.move(15, 160, 390, 20);
  Command4.move(80, 188, 120, 28);
  Command5.move(220, 188, 120, 28);
  // The time entry: hours and minutes side by side under their labels, the button below.
  Label14[0].move(30, 24, 100, 20);
  Text2[0].move(30, 48, 100, 24);
  Label14[1].move(170, 24, 100, 20);
  Text2[1].move(170, 48, 100, 24);
  Command18.move(90, 100, 120, 26);
  Text3.move(10, 80, 580, 60);
  // The print panel's four buttons, one above the other.
  Command6.move(10, 10, 180, 24);
  Command7.move(10, 40, 180, 24);
  Command16.move(10, 70, 180, 24);
  Command8.move(10, 100, 180, 24);
  Text1.set_multi_line(true);
  Text1.set_locked(true);
  Text1.set_scroll_bars(2);
  RichTextBox2.set_multi_line(true);
  RichTextBox2.set_locked(true);
  // The desk's warning over the view: wrapped, read-only.
  Text3.set_multi_line(true);
  Text3.set_locked(true);
  Image2.set_stretch(false);
  // The document title: sized to its caption, centred, on a white ground.
  Label1.set_auto_size(true);
  Label1.set_alignment(2);
  Shape1.set_caption("");
  Shape1.set_back_color(0xFFFFFF);

  // Visible at design time: only the view and the waiting picture.
  for (C c : {C(&Picture_comandi), C(&Picture11), C(&Picture12), C(&Picture14), C(&RichTextBox1),
              C(&RichTextBox2),    C(&Text1),     C(&Text3),     C(&HScroll1),  C(&VScroll1),
              C(&Command9),        C(&Command20), C(&Frame1),    C(&Frame2),    C(&Frame4),
              C(&Frame5),          C(&Frame6),    C(&Frame7),    C(&Label2),    C(&Label4),
              C(&Label5),          C(&Label10),   C(&Label12),
              C(&Label18),         C(&Label19),   C(&Label20),   C(&Label21),   C(&Label22),
              C(&Label23),         C(&Label29),   C(&Label30),   C(&Label31)})
    c->set_visible(false);
  nascondi(Command17);
  nascondi(Label6);
  nascondi(Label11);
  nascondi(Label17);
  nascondi(Label32);
  Picture13.push_back(std::make_unique<platform::PictureBox>("Picture13"));
  Picture13.back()->set_visible(false);
}

void ControlliForm1::reset() {
  // Made again in place: whoever holds a reference to a control keeps it. The old controls leave
  // their forms and menus as they go; the menus leave the bar in one go rather than one by one.
  if (collegati) platform::form1().menu_bar().clear();
  std::destroy_at(this);
  std::construct_at(this);
}

ControlliForm2::ControlliForm2() {
  Timer_pantografo1s.set_interval(4000);
  Timer_pantografo1g.set_interval(1000);
  Timer_pantografo2s.set_interval(4000);
  Timer_pantografo2g.set_interval(1000);
  Timer_mt_fermata_treno.set_interval(500);
  Timer_banco_controllo_connessione.set_interval(250);
  Timer_banco_trasmissione_dati.set_interval(150);
  Timer_generale[1].set_interval(700);
  Timer_generale[2].set_interval(400);
  for (size_t i = 1; i < Timer_generale.size(); ++i)
    Timer_generale[i].on_timer = [this, i] { Timer_generale[i].set_enabled(false); };
  Timer_ritardo_marmotta_segnale.set_interval(3000);
  Timer_ritardo_ac_frenatura.set_interval(1200);
  Timer_ir.set_interval(1);
  Timer_ir.on_timer = [] { stato_corsa.ir_chiuso = 1; };
  Timer_444r_gs_ritardo_attivazione.set_interval(3000);
  Timer_444r_attesa_transizione.set_interval(1600);
  Timer_444r_attesa_transizione.on_timer = [this] { Timer_444r_attesa_transizione.set_enabled(false); };
  Timer1.set_interval(3000);
  // coupling sequence
  Timer_aggancio_errore.set_interval(3000);
  timer_aggancio_meccanico.set_interval(15000);
  timer_aggancio_pneumatico.set_interval(15000);
  timer_aggancio_fine.set_interval(30000);
  // station stops and the cut of the train
  Timer_movimento_treno.set_interval(3000);
  Timer_taglio_scarica1.set_interval(40000);
  Timer_taglio_scarica2.set_interval(30000);
  Timer_taglio_sgancio_maglia.set_interval(30000);
}

void ControlliForm2::reset() {
  std::destroy_at(this);
  std::construct_at(this);
}

ControlliForm1& controlli_form1() {
  static ControlliForm1* c = new ControlliForm1;  // lives until the program ends
  return *c;
}

ControlliForm2& controlli_form2() {
  static ControlliForm2* c = new ControlliForm2;
  return *c;
}

platform::Surface& vista_immagine() { return controlli_form1().Picture2.surface(); }
platform::Surface& comandi_immagine() { return controlli_form1().Picture_comandi.surface(); }
