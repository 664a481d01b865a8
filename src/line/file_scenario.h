// The files of a line and its scenarios in "\scenari\": the scenario record (".si3", older ".sim"),
// the track points of the line ("_linea.da3", older "_linea.dat") and the sections of the scenario
// (".da3", older ".dat"); their names, reading them into `stato_linea` and writing them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "line/record_scenario.h"

// Load error numbers.
constexpr int32_t errore_file_scenario = 1012;    // no readable scenario file
constexpr int32_t errore_lunghezza_linea = 1013;  // route length refused
constexpr int32_t errore_file_punti = 1014;       // no readable track point file
constexpr int32_t errore_file_tratte = 1015;      // no readable section file

// The largest files a reader takes: every text of its layout at the full 65535 characters.
extern const size_t dimensione_massima_scenario;
extern const size_t dimensione_massima_sim;

// Whether a line or scenario name may be part of a file name: it holds no path separator ('\' or
// '/'), no drive colon, no "..", no wildcard ('*', '?') and no control character, so that it can
// neither lead out of "\scenari\" nor widen a file search.
bool nome_file_sicuro(std::string_view nome);

// The system paths of the files (program folder, "\scenari\", names, ending).
std::string percorso_scenari();
std::string percorso_file_scenario(std::string_view linea, std::string_view scenario, std::string_view estensione);
std::string percorso_file_punti(std::string_view linea, std::string_view estensione);

// Reads at most `massimo` bytes from the start of a file given by its system path; false when it
// cannot be opened or read.
bool leggi_inizio_file(const std::string& percorso, size_t massimo, std::string& dati);

// The scenario record of line `linea`, scenario `scenario` (the names chosen by the user) into
// `stato_linea.scenario`: from the ".si3" file, or converted from the ".sim" file when that is
// missing. 0, or 1012 when neither exists, a name is unsafe, the ".si3" file is shorter than its
// record, or the record holds a start value outside the range the load refuses by (the table of
// valori_iniziali.h: a start time out of the day, a series offset beyond a day either way, a number
// of the start state that is not finite, a station off the line's points ...), a station whose
// reference is outside its zone, or panorama orientations out of range; 1013 when the route length
// is negative or 2,000,000 or more. Start values outside the ranges the load limits to are limited
// to them, with one note (nota_caricamento) naming the fields and the file. On an error the
// scenario in the state is left as it was, and the file it stopped at is kept in
// `stato_linea.file_errore_caricamento` (empty for an unsafe name), as by the two readers below.
// `forma_vecchia`, when given, tells whether the ".sim" file was converted (the caller then applies
// the older form's door mode and dwarf-signal option).
int32_t leggi_file_scenario(const std::string& linea, const std::string& scenario,
                            bool* forma_vecchia = nullptr);

// The track points of the line named in the scenario record (`nome_linea`) into
// `stato_linea.punti_linea` (sized by dimensiona_linea): "_linea.da3", or "_linea.dat" converted.
// 0, or 1014 when neither exists, the name is unsafe, the ".da3" file is shorter than its points,
// the ".dat" file cannot be read, or a point is not finite or beyond a million kilometres.
int32_t leggi_file_punti();

// The sections of the scenario named in the record (`nome_linea`, `nome_scenario`) into
// `stato_linea.tratte` (sized by dimensiona_linea): ".da3", or ".dat" converted. 0, or 1015 when
// neither exists, a name is unsafe, the ".da3" file is shorter than its sections or an object has a
// parameter outside the range the load takes (oggetto_non_accettato, whose words are kept in
// `stato_linea.motivo_errore_caricamento`). Objects of unknown kinds are kept (they do nothing) and
// counted in a note (nota_oggetti_sconosciuti).
int32_t leggi_file_tratte();

// The three files of a scenario in their order: the record, the route length, the arrays sized
// and zeroed, the track points and the sections. 0 or the first error number.
int32_t leggi_file_percorso(const std::string& linea, const std::string& scenario);

// Writes the three current files of the state (named from `nome_linea` and `nome_scenario`), each
// whole or not at all. False when a name is unsafe or a file cannot be written.
bool scrivi_file_percorso();

// The checks of the readers above, for records decoded elsewhere: a scenario record as
// leggi_file_scenario keeps it (its values, a route length the arrays can be built for, its
// stations and start on the line's points, names fit for file names); track points as
// leggi_file_punti keeps them (sections: oggetto_non_accettato below).
bool record_scenario_accettabile(const record_scenario& s);
bool punti_linea_accettabili(const std::vector<record_punto_linea>& punti);

// The load's check of a line's sections, which the opening of a saved run makes too. Only values
// an object's rule cannot run with are refused: a supply interruption's negative dead time codes
// (kind 31, p1 and p2, raised to the power 1.5), a sudden closure's negative phase time code (kind
// 40, p1) and, when it has an order (p3 above 0), its negative order delay code (p4), a train
// ahead's negative performance (kind 125, p4; kind 126, p4 mod 100). Empty when no object holds
// one, else the words refusing the first (its section, slot and kind, the parameter, its value and
// the range taken, and the condition under which the range holds).
std::string oggetto_non_accettato(const std::vector<record_tratta>& tratte);

// The objects of a line's sections whose kind the program does not know, and the note the load
// gives of them for the file `file` (a system path).
int oggetti_sconosciuti(const std::vector<record_tratta>& tratte);
std::string nota_oggetti_sconosciuti(int numero, const std::string& file);
