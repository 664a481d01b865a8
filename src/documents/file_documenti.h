// The files of the scenario's documents: one list of extensions that the scan, the viewer and
// printing share (a document is listed only in a form the viewer shows and printing prints), the
// path of a listed document and the file that holds it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The extensions of documents shown as pictures, in the order they are looked for; then the text
// documents' own. Pictures are read by their content (a ".rle" file is a run-length encoded
// bitmap). Metafiles (".wmf", ".emf") have no reader here and are not listed.
inline constexpr std::array<const char*, 4> estensioni_immagine{".bmp", ".rle", ".gif", ".jpg"};
inline constexpr const char* estensione_testo = ".txt";

// The scenario folder: the program folder `cartella_programma`, then "\scenari\".
std::string cartella_documenti();

// A file name's extension: everything from its first full stop to its end, in lower case; "" for a
// name without a full stop. A name with two full stops thus has an extension no document has.
std::string estensione_documento(const std::string& nome);
// Whether a file of that extension is a document: a picture extension or ".txt".
bool estensione_accettata(const std::string& estensione);

// The system path, without extension, of entry `indice` of group `gruppo` (0 train, 1 line,
// 2 traction unit): "\scenari\" under the program folder, then the line name, "_", the scenario
// name, "_", the entry (train); the line name, "_linea", the entry (line); the line name, "_", the
// scenario name, "_dmdt", the entry (traction unit). "" for an empty entry or one outside its list.
std::string percorso_documento(int32_t gruppo, int32_t indice);

// The index of the current document of a group (any group but 1 and 2 is the train's).
int32_t& indice_documento(int32_t gruppo);
// The number of entries of a group's list.
int32_t dimensione_lista(int32_t gruppo);

// The file of the document at `percorso` (without extension): the first picture extension found,
// else ".txt"; "" when the document exists in none of them.
std::string file_documento(const std::string& percorso);
// Whether the file found is a picture (not a text document).
bool file_immagine(const std::string& file);

// The largest text document the viewer shows, printing prints and the document scan reads, and
// the largest picture: far above any sheet, notice or picture a scenario holds (an uncompressed
// picture of 2900 x 2900 pixels), and small enough that reading and showing it never holds the
// window up.
inline constexpr size_t dimensione_massima_documento = size_t{4} << 20;
inline constexpr size_t dimensione_massima_immagine = size_t{32} << 20;
// The largest rich-text document (".rtf", the scenario's notes): the rich-text window holds every
// change of format as a piece of its own, so that notes of words in changing format cost it several
// times what plain text does; at this size it shows them well under a second whatever their shape
// (`bench/bench_visualizzatore`).
inline constexpr size_t dimensione_massima_documento_rtf = size_t{1} << 20;

// Whether the file at `file` (a system path) is larger than its kind of document may be.
bool documento_troppo_grande(const std::string& file);

// The document at `percorso` (without extension) loaded as the viewer shows it: a picture into
// Image1, or a text into Text1 (read whole, on white, on pale yellow for a slowdown notice; shown,
// 25 pixels down, as high as the text area). Otherwise why not: no file in any of its forms, a file
// too large, a picture that does not decode or a file that cannot be read; nothing is loaded then.
// `file` is the file found (the path without extension when none is).
enum class documento_caricato { mancante, troppo_grande, illeggibile, immagine, testo };
documento_caricato carica_documento(const std::string& percorso, std::string& file);

// The warning of a document that is listed but cannot be shown or printed: " 13 ", why (text 78
// for a missing document) and the file, in a box; the run goes on.
void avviso_documento(documento_caricato esito, const std::string& file);
