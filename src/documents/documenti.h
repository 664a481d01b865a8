// Documents, the speed recorder ("zona") and the saved runs.
#pragma once

#include <cstdint>
#include <string>

#include "documents/stato_documenti.h"
#include "line/stato_linea.h"

// --- saved runs
// Restores the saved run state of the reopened snapshot.
void carica_stato_simulazione();
// Restores a saved snapshot.
void carica_scenario_salvato();

// --- documents
// Hides the document windows, their scroll bars and label.
void documenti_nascondi();
// Sets up the train documents menu from the list.
void menu_attiva_documenti_treno();
// The menu caption of a document file name.
std::string documento_nome(const std::string& voce);
// Splits the train data sheet into its pages.
void dividi_scheda_treno();
// Builds the train and line document lists of the scenario.
void memorizza_documenti();
// How many train documents the scenario lists.
int documenti_treno_presenti();
// The number of installed printers.
int numero_stampanti();
// Builds the traction-unit document list of the run's vehicle.
void memorizza_documenti_mezzi_di_trazione();
// Shows the document at `percorso` (the path without extension) in the document viewer.
void documenti_visualizza(const std::string& percorso);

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
