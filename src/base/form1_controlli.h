// The controls of the main window Form1 (menu bar, pictures, buttons, labels, frames, check and
// option buttons, text windows) and of the hidden form Form2 (its timers and the desk's serial
// port): the control set, an owner like the others. One instance of each struct, made on first
// use; reset() gives the design-time controls again. The shell's crea_controlli() puts them on
// their forms and connects the handlers.
//
// Controls are named as the system names them; control arrays are std::array indexed from 0.
// The consist dialog's frames, lists, result fields, its check and option buttons, its buttons
// Command10 to Command13 and its labels Label33 belong to the consist code; its other labels are
// here.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/rich_text.h"
#include "platform/serial.h"
#include "platform/timer.h"

struct ControlliForm1 {
  ControlliForm1();
  ControlliForm1(const ControlliForm1&) = delete;
  ControlliForm1& operator=(const ControlliForm1&) = delete;

  // ---------------------------------------------------------------- menu bar
  platform::MenuItem file_{"file_"};
  platform::MenuItem scegli_percorso_treno{"scegli_percorso_treno"};
  platform::MenuItem percorso_corrente_iniziale{"percorso_corrente_iniziale"};
  platform::MenuItem salva_{"salva_"};
  std::array<platform::MenuItem, 3> salva;
  platform::MenuItem apri_{"apri_"};
  std::array<platform::MenuItem, 3> apri;
  platform::MenuItem stampa_{"stampa_"};
  platform::MenuItem imposta_stampante{"imposta_stampante"};
  platform::MenuItem salva_preferenze{"salva_preferenze"};
  platform::MenuItem fine_{"fine_"};

  platform::MenuItem opzioni_{"opzioni_"};
  platform::MenuItem controllo_limiti_velocita{"controllo_limiti_velocita"};
  platform::MenuItem v_rigoroso{"v_rigoroso"};
  platform::MenuItem v_tollerante{"v_tollerante"};
  platform::MenuItem v_nessun_controllo{"v_nessun_controllo"};
  platform::MenuItem gara_{"gara_"};
  platform::MenuItem visualizzazione_{"visualizzazione_"};
  platform::MenuItem disegna_segnale_{"disegna_segnale_"};
  platform::MenuItem animazione_{"animazione_"};
  platform::MenuItem fas10{"fas10"}, fas9{"fas9"}, fas8{"fas8"}, fas7{"fas7"}, fas6{"fas6"},
      fas5{"fas5"}, fas4{"fas4"}, fas3{"fas3"}, fas2{"fas2"}, fas1{"fas1"};
  platform::MenuItem visualizza_scroll_finestra{"visualizza_scroll_finestra"};
  platform::MenuItem visualizza_info_fermata_partenza{"visualizza_info_fermata_partenza"};
  platform::MenuItem seconda_finestra{"seconda_finestra"};
  platform::MenuItem rub_freno{"rub_freno"};
  platform::MenuItem freno_marcia_no{"freno_marcia_no"};
  platform::MenuItem freno_marcia_piccolo{"freno_marcia_piccolo"};
  platform::MenuItem freno_marcia_grande{"freno_marcia_grande"};
  platform::MenuItem freno_marcia_tempo{"freno_marcia_tempo"};
  platform::MenuItem zona_{"zona_"};
  platform::MenuItem zona_inserisci{"zona_inserisci"};
  platform::MenuItem zona_estrai{"zona_estrai"};
  platform::MenuItem zona_archivio{"zona_archivio"};
  platform::MenuItem banco_di_guida_{"banco_di_guida_"};
  platform::MenuItem menu66{"menu66", "-"};  // the separator before the desk menu
  platform::MenuItem porta_seriale_{"porta_seriale_"};
  platform::MenuItem com1_{"com1_"}, com2_{"com2_"}, com3_{"com3_"}, com4_{"com4_"};
  platform::MenuItem taratura_comandi_progressivi_{"taratura_comandi_progressivi_"};
  platform::MenuItem taratura_comando_freno_continuo_{"taratura_comando_freno_continuo_"};
  platform::MenuItem taratura_leva_combinazioni_{"taratura_leva_combinazioni_"};
  platform::MenuItem chiave_ripetizione_segnali_{"chiave_ripetizione_segnali_"};
  platform::MenuItem riproduci_rumori_interruttori_banco_{"riproduci_rumori_interruttori_banco_"};

  platform::MenuItem treno_{"treno_"};
  platform::MenuItem configurazione_treno{"configurazione_treno"};
  platform::MenuItem cambia_posizione_treno{"cambia_posizione_treno"};

  platform::MenuItem documenti_{"documenti_"};
  platform::MenuItem documenti_treno_{"documenti_treno_"};
  std::array<platform::MenuItem, 60> d_;
  platform::MenuItem documenti_linea_{"documenti_linea_"};
  std::array<platform::MenuItem, 30> dl_;
  platform::MenuItem Documenti_mezzo_di_trazione_{"Documenti_mezzo_di_trazione_"};
  std::array<platform::MenuItem, 20> dmdt_;

  platform::MenuItem continua_{"continua_"};
  platform::MenuItem pausa_{"pausa_"};

  platform::MenuItem informazioni_{"informazioni_"};
  platform::MenuItem istruzioni_programma_{"istruzioni_programma_"};
  platform::MenuItem istruzioni_brevi_programma_{"istruzioni_brevi_programma_"};
  platform::MenuItem informazioni_programma_{"informazioni_programma_"};
  platform::MenuItem comandi_tastiera_{"comandi_tastiera_"};
  platform::MenuItem note_percorso{"note_percorso"};

  // Separator lines of the menus, in order of appearance.
  std::array<platform::MenuItem, 12> separatori;

  // The ten animation items, fas1 to fas10.
  std::array<platform::MenuItem*, 10> fas() {
    return {&fas1, &fas2, &fas3, &fas4, &fas5, &fas6, &fas7, &fas8, &fas9, &fas10};
  }

  // ---------------------------------------------------------------- pictures
  platform::PictureBox Picture2{"Picture2"};                // the view of the line
  platform::PictureBox Picture_comandi{"Picture_comandi"};  // the other-controls panel
  platform::PictureBox Picture11{"Picture11"};              // the document print choice
  platform::PictureBox Picture12{"Picture12"};              // the document button bar
  platform::PictureBox Picture14{"Picture14"};              // the document picture
  platform::Image Image1{"Image1"};                         // the document image, inside Picture14
  platform::Image Image2{"Image2"};                         // the waiting picture
  // The hidden picture control array Picture13, whose pictures the loader fills and the cab draws
  // from: element 0 is there from the start, 1 to 164 are made by carica_immagini_generale().
  std::vector<std::unique_ptr<platform::PictureBox>> Picture13;

  // ---------------------------------------------------------------- text windows
  // Rich-text boxes: the help and note window and the scenario message window.
  platform::RichTextBox RichTextBox1{"RichTextBox1"};
  platform::TextBox RichTextBox2{"RichTextBox2"};
  platform::TextBox Text1{"Text1"};  // the text window (key list, plain texts)
  platform::TextBox Text3{"Text3"};  // the desk's message box inside the view
  platform::TextBox Text4{"Text4"};  // the desk's cab-signal key delay, tenths of a second
  std::array<platform::TextBox, 2> Text2;  // the time entry's hours (0) and minutes (1)
  platform::ScrollBar HScroll1{false, "HScroll1"};
  platform::ScrollBar VScroll1{true, "VScroll1"};

  // ---------------------------------------------------------------- buttons
  platform::CommandButton Command1{"Command1"}, Command2{"Command2"}, Command3{"Command3"},
      Command4{"Command4"}, Command5{"Command5"}, Command6{"Command6"}, Command7{"Command7"},
      Command8{"Command8"}, Command9{"Command9"}, Command16{"Command16"}, Command18{"Command18"},
      Command19{"Command19"}, Command20{"Command20"};
  std::array<platform::CommandButton, 3> Command17;
  // The desk calibration frames' buttons: Command200 (Frame6), Command21, Command22 and Command155
  // (Frame2), Command24(0..2) and Command25 (Frame4), Command23 (Frame7).
  platform::CommandButton Command200{"Command200"}, Command21{"Command21"}, Command22{"Command22"},
      Command155{"Command155"}, Command25{"Command25"}, Command23{"Command23"};
  std::array<platform::CommandButton, 3> Command24;

  // ---------------------------------------------------------------- file lists
  platform::FileListBox File1{"File1"};  // the scenario chooser's (and chart archive's) file list

  // ---------------------------------------------------------------- frames
  platform::Frame Frame1{"Frame1"}, Frame2{"Frame2"}, Frame4{"Frame4"}, Frame5{"Frame5"},
      Frame6{"Frame6"}, Frame7{"Frame7"};

  // ---------------------------------------------------------------- labels
  platform::Label Label1{"Label1"}, Label2{"Label2"}, Label3{"Label3"}, Label4{"Label4"},
      Label5{"Label5"}, Label7{"Label7"}, Label10{"Label10"}, Label12{"Label12"}, Label15{"Label15"},
      Label18{"Label18"}, Label19{"Label19"}, Label20{"Label20"}, Label21{"Label21"},
      Label22{"Label22"}, Label23{"Label23"}, Label29{"Label29"}, Label30{"Label30"},
      Label31{"Label31"};
  platform::Label Shape1{"Shape1"};  // the white ground behind the document title Label1
  std::array<platform::Label, 5> Label6;
  std::array<platform::Label, 2> Label11;
  std::array<platform::Label, 8> Label13;
  std::array<platform::Label, 2> Label14;
  std::array<platform::Label, 14> Label17;
  std::array<platform::Label, 1> Label32;
  // The desk capture's rows k = 1 to 8 (item 0 unused): name, raw value, output.
  std::array<platform::Label, 9> Label25, Label28, Label34;

  // Set by crea_controlli() once it has put this set on the forms and connected its handlers.
  bool collegati = false;

  // Every control back to its design-time properties: pictures cleared, Picture13 down to its
  // element 0, off the forms and with no handlers (crea_controlli() connects them again).
  void reset();
};

struct ControlliForm2 {
  ControlliForm2();
  ControlliForm2(const ControlliForm2&) = delete;
  ControlliForm2& operator=(const ControlliForm2&) = delete;

  // Delay timers that a pause does not hold (one-shot: each disables itself when it fires).
  platform::Timer Timer_pantografo1s{"Timer_pantografo1s"};
  platform::Timer Timer_pantografo1g{"Timer_pantografo1g"};
  platform::Timer Timer_pantografo2s{"Timer_pantografo2s"};
  platform::Timer Timer_pantografo2g{"Timer_pantografo2g"};
  platform::Timer Timer_rs_scarica_iniziale{"Timer_rs_scarica_iniziale"};
  // The station-stop evaluation (500 ms one-shot); a pause waits while it is enabled.
  platform::Timer Timer_mt_fermata_treno{"Timer_mt_fermata_treno"};
  // General delays of the traction circuit, items 1..7 (item 0 unused): one-shot, each disables
  // itself when it fires; a user starts one by enabling it and reads "still enabled" as running.
  std::array<platform::Timer, 8> Timer_generale{
      platform::Timer{"Timer_generale(0)"}, platform::Timer{"Timer_generale(1)"},
      platform::Timer{"Timer_generale(2)"}, platform::Timer{"Timer_generale(3)"},
      platform::Timer{"Timer_generale(4)"}, platform::Timer{"Timer_generale(5)"},
      platform::Timer{"Timer_generale(6)"}, platform::Timer{"Timer_generale(7)"}};
  // The delay before a departure signal is given (3000 ms one-shot; waits while the run is paused).
  platform::Timer Timer_ritardo_marmotta_segnale{"Timer_ritardo_marmotta_segnale"};
  // The cab-signal brake application after a drop of the code (1200 ms one-shot).
  platform::Timer Timer_ritardo_ac_frenatura{"Timer_ritardo_ac_frenatura"};
  // Closes the main circuit breaker when it fires; its user disables it.
  platform::Timer Timer_ir{"Timer_ir"};
  // The driving desk's connection watchdog (250 ms), enabled before each drive with the desk.
  platform::Timer Timer_banco_controllo_connessione{"Timer_banco_controllo_connessione"};
  // Sends the desk its lamps (150 ms) while its port is open.
  platform::Timer Timer_banco_trasmissione_dati{"Timer_banco_trasmissione_dati"};
  // The driving desk's serial port.
  platform::SerialPort MSComm1{"MSComm1"};
  // The E.444R's auxiliary converter: each tick takes its start-up one stage on.
  platform::Timer Timer_444r_gs_ritardo_attivazione{"Timer_444r_gs_ritardo_attivazione"};
  // The E.444R's master controller: holds series while it runs down from parallel (1600 ms one-shot).
  platform::Timer Timer_444r_attesa_transizione{"Timer_444r_attesa_transizione"};
  // The delay of the line-supply messages (3000 ms one-shot; waits while the run is paused).
  platform::Timer Timer1{"Timer1"};
  // The coupling sequence: the end of the run after a too fast touch (3000 ms), the link put on
  // after pressed buffers (15000 ms), the brake pipe joined (15000 ms), the end of the manoeuvre
  // (30000 ms); all one-shot, each stops itself when it fires.
  platform::Timer Timer_aggancio_errore{"Timer_aggancio_errore"};
  platform::Timer timer_aggancio_meccanico{"timer_aggancio_meccanico"};
  platform::Timer timer_aggancio_pneumatico{"timer_aggancio_pneumatico"};
  platform::Timer timer_aggancio_fine{"timer_aggancio_fine"};
  // Station stops and the cut of the train: the train moving in the stop zone after a stop
  // (3000 ms), the two air discharges (40000 and 30000 ms) and the held push that releases the link
  // (30000 ms); all one-shot, each stops itself when it fires, none fires while the run is paused.
  platform::Timer Timer_movimento_treno{"Timer_movimento_treno"};
  platform::Timer Timer_taglio_scarica1{"Timer_taglio_scarica1"};
  platform::Timer Timer_taglio_scarica2{"Timer_taglio_scarica2"};
  platform::Timer Timer_taglio_sgancio_maglia{"Timer_taglio_sgancio_maglia"};

  // Every timer stopped, back to its design-time interval, with only the handlers of its own
  // (crea_controlli() connects the others again).
  void reset();
};

ControlliForm1& controlli_form1();
ControlliForm2& controlli_form2();

// The drawing surfaces of the main window's pictures: the view of the line (Picture2) and the
// other-controls panel (Picture_comandi).
platform::Surface& vista_immagine();
platform::Surface& comandi_immagine();
