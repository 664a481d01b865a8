// The scenery colour table: the raw values of every element of the view, read from colour files,
// and the colours in use that the lighting model derives from them. Also the scenario colour files
// and the mask picture.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Surface;
}

// Raw values of one element at full light.
struct valori_colore {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t luce_minima = 0;  // tenths: never darker than luce_minima / 10 of the full colour
  uint8_t sensibilita = 0;  // headlight response: sensibilita / 14.2857 + 0.3 times luce_fari
};

// Raw values and the colour in use (red + 256 x green + 65536 x blue).
struct record_colore : valori_colore {
  int32_t colore = 0;
};

// One element of the palette: open-air values and colour, the values of its "galleria" line and the
// tunnel colour in use; the rail top also keeps its colour lit by daylight alone.
struct elemento_tavolozza : record_colore {
  valori_colore galleria;
  int32_t colore_galleria = 0;
  int32_t colore_senza_fari = 0;
};

// Indices of the elements: tavolozza[elemento::massicciata].colore.
namespace elemento {
enum indice : int {
#define X(id, nome, galleria) id,
#include "scenery/core/elementi_tavolozza.inc"
#undef X
  numero_elementi
};
}  // namespace elemento

constexpr int numero_elementi_tavolozza = elemento::numero_elementi;

// The name of an element as colour files write it.
const char* nome_elemento(int indice);
// True when the element has a "galleria" line in the file format.
bool elemento_con_galleria(int indice);

// Reads a colour file (full host or system path) into the palette's raw values. Result 0 when the
// file ended on a record boundary; 1 when it ended inside a record (the records before keep their
// effect); 2 when it cannot be read; 3 when an item that must be a number is not a whole number in
// the 32-bit range (the records before keep their effect, nothing after is read). Colours in use
// are not recomputed.
int32_t carica_file_colori(const std::string& percorso);

// The base table "\bmp\colori.txt" of the program folder, read as start-up and the settling of a
// run read it: any result but 0 ends the program through errore_fatale with "  1526" and text 90.
void carica_colori_base();

// The scenario colour-file object (kind 92) at the train: loads the scenario's colour file once for
// each run of consecutive sections that hold the object.
void mt_file_colori();

// The names tried for a scenario colour file of number n, in order ("_colori7", "_colori 7",
// "_colori  7").
std::string nome_file_colori_scenario(int numero, int spazi);

// Makes `maschera` a copy of `sorgente` in which every pixel that is not near-white (a channel
// below 248) is black.
void crea_maschera_immagine(const platform::Surface& sorgente, platform::Surface& maschera);
