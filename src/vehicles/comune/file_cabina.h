// The set-up files of a cab, read the same way by every family from its own folder: the cab layout
// (records of a name and two pixel coordinates; each key of the family's table that occurs in the
// name, letter case ignored, takes the place) and the cab colours (records of a name and three
// components; a name equal to a key of the family's table fills that slot of colori_cabina). Items
// are separated by commas or line ends and may be quoted.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "vehicles/stato_mezzo.h"

namespace comune {

// The window a cab is drawn in, and the width of the view inside it.
inline constexpr int32_t larghezza_finestra_cabina = 803;
inline constexpr int32_t altezza_finestra_cabina = 602;
inline constexpr int32_t larghezza_vista_cabina = 600;

// One key of a layout table: the text looked for (in lower case), and either the position of
// stato_mezzo it sets or a setter of the family's own for places kept otherwise (with its index);
// a name that also holds `tranne` (in lower case) does not match the key.
struct chiave_posizione {
  const char* nome;
  posizione_cabina StatoMezzo::*posizione = nullptr;
  void (*imposta)(int32_t x, int32_t y, int indice) = nullptr;
  int indice = 0;
  const char* tranne = nullptr;
};

// The places of a layout's text. Every key of the family's table, then of the keys every family's
// layout has alike (the view's left edge in the cab, "finestra esterna", its x alone; the
// cab-signal repeater's key, buttons and lamps, "rs chiave" to "rs spia 270"), that occurs in a
// record's name sets the place, a later record overwriting an earlier one; a record cut short by
// the end of the text is not used. A coordinate that is not a whole number (an optional
// sign and at most nine digits) ends the program as a missing layout does, naming `percorso` when
// given. A place lies at most the window's size (803 x 602) off the window's edges and the view's
// left edge keeps the whole view (600 wide) inside the window: a coordinate beyond is limited to
// them, with a note in the log naming the file. A layout that leaves places of its tables unset
// (an empty one leaves all) notes in the log how many, naming the file; those places keep what
// they held.
void leggi_posizioni(const std::string& dati, std::span<const chiave_posizione> chiavi,
                     const std::string& percorso = std::string());
// The same from a layout file (full path, kept as file_posizioni_cabina); a file that does not
// exist or cannot be read ends the program with "  20B", text 90 and the path.
void carica_posizioni(const std::string& percorso, std::span<const chiave_posizione> chiavi);
// A layout the cab cannot take ends the program: "  20B", text 90 and the layout's path (when
// given).
[[noreturn]] void posizioni_errate(const std::string& percorso);

// How many keys every family's layout has alike (the view's edge and the repeater's).
extern const size_t numero_chiavi_comuni;

// One key of a colour table: the name (compared exactly, Windows-1252) and its colori_cabina slot.
struct chiave_colore {
  const char* chiave;
  int slot;
};

// The colours of a colour file's text: 0 read to its end, 1 the text ends inside a record, 3 a
// component is not a whole number. Names in no key are skipped; a slot keeps its colour until a
// record names it.
int32_t leggi_colori(const std::string& dati, std::span<const chiave_colore> chiavi);
// The same from a colour file (full path): 2 when it cannot be read.
int32_t carica_colori(const std::string& percorso, std::span<const chiave_colore> chiavi);
// Both with a second table of keys read over the same records (the keys every family shares).
int32_t leggi_colori(const std::string& dati, std::span<const chiave_colore> chiavi,
                     std::span<const chiave_colore> altre);
int32_t carica_colori(const std::string& percorso, std::span<const chiave_colore> chiavi,
                      std::span<const chiave_colore> altre);
// The colours of the needles every family's gauges share: duplex gauge, brake cylinders, main
// reservoirs, line voltmeter and line ammeter (slots 2 to 8).
extern const chiave_colore colori_lancette_comuni[7];

}  // namespace comune
