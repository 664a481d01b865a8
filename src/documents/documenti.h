// Documents, the speed recorder ("zona") and the saved runs.
#pragma once

#include <cstdint>
#include <string>

#include "documents/stato_documenti.h"
#include "line/stato_linea.h"

namespace platform {
class PrintJob;
}

// --- saved runs
// Restores the saved run state of the reopened snapshot.
void carica_stato_simulazione();
// Restores a saved snapshot.
void carica_scenario_salvato();

// --- train data sheet pages
// Cuts the scenario's train data sheet, when it carries the page mark (a run of 19 full stops),
// into one file per page: "<line>_<scenario>_scheda_treno n<k>.txt", k from 1, the separator lines
// (runs of 13 full stops) belonging to no page.
void dividi_scheda_treno();
// 1 when `percorso` names a ".txt" file (any case) holding the page mark; else 0.
int32_t test_documento_a_pagine(const std::string& percorso);
// 1 when `percorso` names a ".txt" file (any case) holding "NESSUNA PRESCRIZIONE" in any case; else 0.
int32_t test_documento_nessuna_prescrizione(const std::string& percorso);

// --- document lists
// Builds the train and line document lists from the scenario folder, orders them, then builds the
// traction-unit list. A list that has no room left drops the rest of its documents with a warning.
void memorizza_documenti();
// Builds and orders the traction-unit documents of the vehicles of the train as composed, and
// captions their menu.
void memorizza_documenti_mezzi_di_trazione();
// How many train documents the scenario lists.
int documenti_treno_presenti();
// True when s1 sorts after s2: blanks removed, train data sheets first, then by character codes.
bool documento_stringa1_maggiore_stringa2(const std::string& s1, const std::string& s2);
// The menu caption of a document name: a name ending with "n" and a number 1 to 99 shows it as
// "N°".
std::string documento_nome(const std::string& voce);
// Sets up the train documents menu from the list.
void menu_attiva_documenti_treno();
// The same for the line documents (gruppo 1) or the traction-unit documents (gruppo 2): the
// submenu disabled when its list is empty, else enabled with an item shown and captioned for every
// entry and hidden for every empty one; no item ticked.
void menu_attiva_documenti_gruppo(int32_t gruppo);
// Whether `testo` names the traction unit chosen in the consist dialog, or one of the towed
// vehicle types of its four groups.
bool veicolo_in_composizione(const std::string& testo);

// --- document viewer
// Shows the document at `percorso` (the system path without extension) in the document viewer: a
// picture in the scrolling pane or a text in the text window, under the toolbar with its title.
void documenti_visualizza(const std::string& percorso);
// Hides the document windows, their scroll bars and title.
void documenti_nascondi();
// Lays the picture pane out for the picture in Image1, with the scroll bars it needs.
void disponi_riquadro_immagine();
// The toolbar's title: "  ", `titolo`, "  " on its white ground.
void scrivi_titolo_documento(const std::string& titolo);
// The menu items of the three groups: show document k, or close it when it is on show.
void d__Click(int k);
void dl__Click(int k);
void dmdt__Click(int k);
// Previous and next document, through the three groups in turn.
void Command2_Click();
void Command3_Click();
// The viewer's exit button.
void Command19_Click();
// The taken chart's way out of the viewer (saving it in the archive).
void zona_chiudi_grafico_preso();
// The picture pane's scroll bars.
void HScroll1_Change();
void VScroll1_Change();
void VScroll1_GotFocus();
// Connects the document menus, the viewer's toolbar and scroll bars and the print panel.
void collega_documenti();

// --- printing of documents
// The number of installed printers.
int numero_stampanti();
// Where a picture of `larghezza` x `altezza` pixels goes on an A4 page (millimetres from the top
// left corner, 10 mm in): as wide as the page allows, or as tall.
struct rettangolo_stampa {
  double x = 0, y = 0, larghezza = 0, altezza = 0;
};
rettangolo_stampa rettangolo_stampa_immagine(double larghezza, double altezza);
// The print panel: open (Command1), close (Command8), print the document on show (Command6), all
// documents of its group (Command7), all documents of all groups (Command16).
void Command1_Click();
void Command8_Click();
void Command6_Click();
void Command7_Click();
void Command16_Click();
// Prints every document of the group `gruppo_documenti` into `lavoro`, each from the top of a page
// of its own.
void stampa_gruppo(platform::PrintJob& lavoro);

// --- speed recorder
// Every 2 s of scenario time, one sample of the running chart.
void zona_memorizza();
// Offers the running chart before a run ends.
void visualizza_zona_prima_di_uscire(int32_t& modo);
// Offers the running chart before the program ends.
void visualizza_zona_prima_di_uscire_dal_programma();
// Closes the recorder file "\scenari\zona.tmp" when it is open.
void zona_chiudi_file();
// The recorder is running (its insert item is disabled).
bool zona_in_registrazione();
// A new chart may be started: the extract item disabled, the insert item enabled.
void zona_menu_nuova_registrazione();
// The Click of the insert item: starts the recorder.
void zona_inserisci_Click();
// Shows the chart picture `nome_file` in the document window: from "\Zone\temp\" while zona_modo
// is 1, from the archive "\Zone\" otherwise.
void zona_visualizza(const std::string& nome_file);
// Appends one sample to the recorder file.
void zona_scrivi(const record_zona& campione);
