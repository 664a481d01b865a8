// The vehicle family of the run, chosen from the vehicle type, and the paths its records give.
#pragma once

#include <cstdint>
#include <string>

#include "vehicles/stato_mezzo.h"

// The family that drives the vehicle type `tipo` (exactly as written); null for any other type
// (the empty type that Quit leaves among them).
const voci_mezzo* voci_mezzo_di_tipo(const std::string& tipo);
// The family of the vehicle of the run (stato_corsa.tipo_mezzo); null when none drives it. The
// family is looked up once when the type changes, and kept while it stays.
const voci_mezzo* voci_mezzo_attivo();

// The vehicle type of a scenario whose file form names none (the old forms): the first type of the
// first family.
std::string tipo_mezzo_forme_vecchie();

// Every family's values that its desk sets at its start and not every family's does, back as at
// program start (voci_mezzo::azzera_valori_caricamento): a scenario that loads finds none the run
// before left.
void azzera_valori_mezzi();

// Whether the vehicle of the run has traction engaged (false when no family drives it or its family
// does not say).
bool trazione_inserita_mezzo();

// The key file of the vehicle type `tipo` below the program folder ("" for a type no family
// drives).
std::string file_tasti_mezzo(const std::string& tipo);
// The key file of the vehicle type (below the program folder), "" for a type no family drives.
std::string percorso_file_tasti(const std::string& tipo_mezzo);

// Loads the key file of the vehicle of the run into `tasti`. A missing or damaged file is fatal:
// "  12F", a line break and text 90.
void carica_tasti();

// The start of the path of the background sounds of the vehicle type `tipo` below the program
// folder, "\444r\suoni\444_fondo_" for the E.444R ("" for a type no family drives).
std::string prefisso_suoni_fondo(const std::string& tipo);
// The start of the path of the rail squeal sounds below the program folder: the E.444R's set
// serves every vehicle.
std::string prefisso_suoni_stridio();

// Connects the vehicles' own handlers to the timers of the hidden form.
void collega_gestori_mezzi();
