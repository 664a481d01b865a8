// The run-state file of a saved run ("\scenari\sim4" k ".dat"), written down once: its fields in file
// order, each naming the place where its owner keeps the value. The writer and the reader both walk
// this one list. The list lives beside the vehicles because it names each family's own values; a
// value every family shares points at the same place for all of them.
//
// The file is a flat little-endian dump without padding, header, names or counts: i16 and i32
// two's-complement integers, f64 IEEE doubles, single bytes; arrays as their elements only; at the
// end three byte arrays, each preceded by its upper bound n (i32) and holding n + 1 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The type of one element in the file.
enum class tipo_file : uint8_t { u8, i16, i32, f64 };
// The type of the value in memory.
enum class tipo_memoria : uint8_t { u8, i16, i32, f64, booleano };

// What a row holds.
enum class genere_campo : uint8_t {
  valore,     // values kept in memory (records of up to three members)
  riservato,  // written as zeros, skipped on reading
  immagine,   // a byte array (std::vector<uint8_t>): its upper bound, then its bytes
  lista,      // a combo box of the consist dialog (platform::ComboBox): its selected index
  casella,    // a check box of the consist dialog (platform::CheckBox): its value
  opzioni,    // the six door-mode options (std::array<platform::OptionButton, 6>): the first set, 6 none
  menu_zona,  // the recorder's extract item (platform::MenuItem): enabled -1, else 0
};

// What a value may hold: a finite number within [minimo, massimo] (a whole one for the integer
// types of the file). A position along the line has its upper end `massimo` metres beyond the
// route length of the run's line, a line section `massimo` sections beyond its last; a value
// bounded by another row (a scroll within its largest) has that row's value as its upper end.
struct dominio_valore {
  enum class limite : uint8_t { fisso, linea, sezioni, campo };
  double minimo = 0, massimo = 0;
  limite superiore = limite::fisso;
  const char* campo = nullptr;
};

struct membro_campo {
  tipo_file file = tipo_file::i32;
  tipo_memoria memoria = tipo_memoria::i32;
  uint32_t scostamento = 0;  // bytes from the start of the record in memory
  dominio_valore dominio{};
};

// The families a row may name, in the order of the family table: a value a family lacks is null
// there.
constexpr size_t numero_famiglie_campi = 3;

// The domain of one family's own for the elements `primo` to `ultimo` of a row whose values mean
// something of that family's own there (a shared array each family fills in its own way).
struct dominio_famiglia {
  int32_t famiglia = -1;  // an index of the family table; -1: none
  int32_t primo = 0, ultimo = -1;
  dominio_valore dominio{};
};

struct campo_stato_simulazione {
  const char* nome = "";
  genere_campo genere = genere_campo::valore;
  // Where the value is, for each family; the value of a run whose family lacks it (or a family
  // beyond the three) is the first one given.
  std::array<void*, numero_famiglie_campi> luoghi{};
  std::array<membro_campo, 3> membri{};
  uint32_t numero_membri = 1;
  int32_t numero = 1;    // records in the file
  int32_t presenti = 1;  // records in memory; the file's further records are written 0 and skipped
  uint32_t passo = 0;    // bytes from one record to the next in memory
  // For a reserved row: its size in bytes.
  uint32_t byte_riservati = 0;
  // For a list: the consist's lists are built again once it is set.
  bool aggiorna_liste_dopo = false;
  // A copy of what a lamp or display of the cab picture showed: written, but never read back.
  // Every family's drive start loads its cab pictures afresh and sets these copies so that the
  // first frame draws each lamp from its state; a copy read back would claim a lamp drawn that the
  // fresh picture does not show.
  bool copia_disegno = false;
  // Where a family's values of the row have a domain of their own (first member): the first that
  // names the family and the element; elsewhere the member's own.
  std::array<dominio_famiglia, 1> domini_famiglia{};
};

// The domain of element `k`, member `m` of a row for the family `famiglia` (-1: none).
const dominio_valore& dominio_membro(const campo_stato_simulazione& c, int32_t famiglia, int32_t k, uint32_t m);

// The rows, in file order.
const std::vector<campo_stato_simulazione>& campi_stato_simulazione();

// The place of a row's value for the family `famiglia` (an index of the family table; -1 none).
void* luogo_campo(const campo_stato_simulazione& c, int32_t famiglia);

// Bytes a row takes in the file (a picture row: its bound alone, 4).
size_t dimensione_campo(const campo_stato_simulazione& c);

// The byte offset in the file of the first row named `nome` (-1: none); the picture rows follow
// the fixed part, so only rows before them have a fixed offset.
int64_t scostamento_campo(const char* nome);

// The bytes of the fixed part, before the first picture array.
size_t dimensione_fissa_stato_simulazione();

// The upper end of a value's domain: its own for a fixed one, the route length `lunghezza_linea`
// plus its own for a position along the line, the value `campo` for one bounded by another row.
double massimo_dominio(const dominio_valore& d, double lunghezza_linea, double campo);
