// Documents, the speed recorder ("zona") and the saved runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "documents/stato_documenti.h"
#include "line/stato_linea.h"

namespace platform {
class PrintJob;
}

// --- saved runs
// The file `file` (1..6) of slot `slot` (0..2): "\scenari\sim", the file, the slot, ".dat".
std::string percorso_file_slot(int32_t file, int32_t slot);
// The run-state file's bytes from the run as it stands (the values of the vehicle family of the run).
std::string codifica_stato_simulazione();
// "" when `dati` hold a whole run-state file: every value, each picture's bound within what remains
// of the file, nothing after the last; else why not (in the program's language).
std::string verifica_stato_simulazione(std::string_view dati);
// "" when every value of a whole run-state file lies within its domain for a run on a line of
// `lunghezza_linea` m (the route length of its slot's scenario); else which value is not, and why
// (in the program's language).
std::string verifica_valori_stato_simulazione(std::string_view dati, double lunghezza_linea);
// The vehicle type a run-state file selects in the traction-unit list ("" when its index is outside
// the list or the file is shorter).
std::string tipo_mezzo_stato_simulazione(std::string_view dati);
// Puts the values of a checked run-state file where their owners keep them and sets the consist
// dialog's controls and the recorder's menus from it.
void applica_stato_simulazione(std::string_view dati);
// The run state of the run as it stands, as a save writes it into a slot's files: the run-state
// file's bytes into file[3] and, while the recorder records, the copy of its chart into file[4]
// (the recorder goes on at its end). True when the recorder was recording.
bool salva_stato_simulazione(std::array<std::string, 6>& file);
// Restores the saved run state of the reopened snapshot.
void carica_stato_simulazione();
// Restores a saved snapshot.
void carica_scenario_salvato();
// The six files of a save of the run as it stands (file[f - 1] for "\scenari\sim" f k ".dat"; the
// recorder's copy only while it records). True when the recorder records.
bool file_slot_della_corsa(std::array<std::string, 6>& file);
// Writes the files of slot `k` (file[f - 1] for "\scenari\sim" f k ".dat"; the recorder's copy only
// `con_zona`) so that a stop at any moment leaves the slot's earlier files or the new ones whole:
// every file is written under a name of its own first, then the slot's marker
// ("\scenari\sim0" k ".dat") records the new files as ready, then each file takes its place, and
// the marker records the slot whole. False with the path of the file whose write failed (one set
// aside, the marker or one in its place) in `non_scritto` and, in `pronto` when given, whether the
// marker already recorded the new files as ready: the files are then those of the earlier save
// when not, or the new ones once the slot is next opened (or saved) when so.
bool scrivi_slot_salvato(int32_t k, const std::array<std::string, 6>& file, bool con_zona, std::string& non_scritto,
                         bool* pronto = nullptr);
// Completes a save of slot `k` that stopped after its files were all ready (they take their
// places) and removes what a save that stopped before left aside, and what writes of its files
// stopped half-way left beside them (regular files only, never through a link). True when the
// slot's files are then those of one save; false when a save ready aside could not be completed,
// with the message that names the file that keeps it from being completed in `errore` when given.
bool completa_slot_salvato(int32_t k, std::string* errore = nullptr);
// Reads the six files of slot `k` into `slot` and checks them whole: every length and array bound
// against what remains of its file, the scenario's values as the loader checks them, a traction
// unit in the list. False with the message that names the refused file in `errore` (and says what
// stands in its place when that is not a file); `slot` is then left empty.
bool leggi_slot_salvato(int32_t k, slot_salvato& slot, std::string& errore);
// The slot's marker: which of its files the last save wrote, with their sizes and digests, and
// whether they are whole in their places or ready aside. A slot saved before markers existed has
// none; `letto` false then.
struct marca_slot {
  bool letto = false, intero = false;
  std::array<bool, 6> presente{};
  std::array<uint64_t, 6> dimensione{}, impronta{};
};
// The marker's text for the files `file` (those `presente`), whole or ready; and the reverse (a
// marker that does not read gives letto false).
std::string codifica_marca_slot(const std::array<std::string, 6>& file, const std::array<bool, 6>& presente,
                                bool intero);
marca_slot decodifica_marca_slot(std::string_view testo);
// Whether the files of slot scenario_salvato_numero are held, read and checked now when they are
// not; a damaged slot is refused with its message, and the restore asked for is dropped.
bool slot_in_apertura_pronto();
// The box that refuses a damaged slot.
void segnala_slot_danneggiato(const std::string& messaggio);
// The box that says a file of a save could not be written, naming it and what stands in its place
// when that is not a file, and, when the save had its files `pronto` (scrivi_slot_salvato), that
// the slot's next opening completes it.
void segnala_salvataggio_non_riuscito(const std::string& percorso, bool pronto = false);
// The menu items of the three slots: save slot k, open slot k.
void salva_Click(int k);
void apri_Click(int k);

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
// The box that says the printer (or the PDF file standing for one, which it names) did not take a
// document.
void segnala_stampa_non_riuscita();
// Where a picture of `larghezza` x `altezza` pixels goes on an A4 page (millimetres from the top
// left corner, 10 mm in): as wide as the page allows, or as tall.
struct rettangolo_stampa {
  double x = 0, y = 0, larghezza = 0, altezza = 0;
};
rettangolo_stampa rettangolo_stampa_immagine(double larghezza, double altezza);
// Shows the print panel over the document on show, whether a picture or a text.
void apri_pannello_stampa();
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
// The recorder file "\scenari\zona.tmp" of the program folder.
std::string percorso_zona();
// Closes the recorder file "\scenari\zona.tmp" when it is open.
void zona_chiudi_file();
// Makes the recorder file afresh, holding `campioni` (none for a new recording), and opens it for
// the samples that follow; what a write of it stopped half-way left beside it goes first. A file
// that cannot be made (a link in its place is neither written through nor replaced) is said in a
// box and the recorder stays closed; with no program folder, or no "scenari" folder in it, nothing
// is said. True when the file is open.
bool zona_apri_file_nuovo(std::string_view campioni);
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

// --- speed recorder: the chart, its viewer and its archive
// The chart's scales on a recorder paper: its picture, the highest speed drawn (km/h), pixels per
// km/h, the rows of speed 0 and of paper position 0 (pixels per unit of paper position, the event
// lines' rows, the start column and the columns per record are the same on every paper).
struct geometria_zona {
  const char* carta;
  double velocita_massima;
  double pixel_per_kmh;
  int32_t riga_velocita_zero;
  int32_t riga_carta_zero;
};
inline constexpr double zona_pixel_per_carta = 0.16;
inline constexpr int32_t zona_colonna_iniziale = 55;
inline constexpr double zona_colonne_per_record = 1 / 1.3;
inline constexpr int32_t zona_righe_eventi[4] = {400, 426, 452, 478};
// The scales of the paper of the run's vehicle; a vehicle type without a family takes the 180 km/h
// paper.
geometria_zona zona_geometria();
// Draws the chart of the recorder file "\scenari\zona.tmp" on the paper into Zona and saves it as
// "\Zone\temp\temp.bmp". A recorder file that is missing or ends inside a record is said in a box
// and what it holds is drawn; the file itself is never written. False, after a box that says why,
// when the paper cannot be read or the chart cannot be saved.
bool zona_crea_immagine();
// The Click of the extract item: the recorder stops and its chart is drawn and shown.
void zona_estrai_Click();
// The Click of the archive item: the chooser on the charts kept in "\Zone".
void zona_archivio_Click();

// --- train-position dialog
// The Click of the item that moves the train: asks the new position and, when it moves, the time of
// day; then rebuilds the scenario's state at the train's place.
void cambia_posizione_treno_Click();
// The time entry's confirmation.
void Command18_Click();
