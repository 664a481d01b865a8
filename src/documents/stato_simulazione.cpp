// The run-state file of a saved run ("\scenari\sim4" k ".dat") and the recorder's copy beside it
// ("\scenari\sim5" k ".dat"): written and read by walking the one field list of the run state.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "consist/configurazione_treno.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/tabelle_velocita.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/records.h"
#include "vehicles/campi_stato_simulazione.h"
#include "vehicles/mezzi.h"
#include "vehicles/stato_mezzo.h"

namespace {

// Copies the bytes into a T instead of casting the pointer, so the address needs no alignment for
// T. The pointer must lead to at least sizeof(T) bytes. The integer types used here fit a double
// exactly.
template <class T>
double da_memoria(const char* p) {
  T x;
  std::memcpy(&x, p, sizeof x);
  return static_cast<double>(x);
}

// Brings a field of any memory type to double, the one type in which values pass between memory
// and file. The f64 case leaves the switch for the last return, so every path gives a value.
double leggi_memoria(const char* p, tipo_memoria m) {
  switch (m) {
    case tipo_memoria::u8:
      return da_memoria<uint8_t>(p);
    case tipo_memoria::i16:
      return da_memoria<int16_t>(p);
    case tipo_memoria::i32:
      return da_memoria<int32_t>(p);
    case tipo_memoria::booleano:
      return da_memoria<bool>(p) ? 1 : 0;
    case tipo_memoria::f64:
      break;
  }
  return da_memoria<double>(p);
}

// A whole number within [lo, hi]: a value that is not a number gives 0.
template <class T>
T intero_entro(double x) {
  // Only NaN differs from itself. It must go first, because clamp would let it through and its
  // conversion to an integer is undefined.
  if (!(x == x)) return 0;
  const double lo = static_cast<double>(std::numeric_limits<T>::min());
  const double hi = static_cast<double>(std::numeric_limits<T>::max());
  // Rounds, then clamps, and converts last, since converting a double out of T's range is
  // undefined. For uint8_t, 2.5 gives 3, 300 gives 255 and -4 gives 0.
  return static_cast<T>(std::clamp(std::round(x), lo, hi));
}

// The type of the argument decides how many bytes are written, so the caller must pass exactly the
// type of the field.
template <class T>
void in_memoria(char* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// The inverse of leggi_memoria. Integers are rounded and held to their range, any value other than
// 0 makes a boolean true, and an f64 goes in unchanged.
void scrivi_memoria(char* p, tipo_memoria m, double x) {
  switch (m) {
    case tipo_memoria::u8:
      return in_memoria(p, intero_entro<uint8_t>(x));
    case tipo_memoria::i16:
      return in_memoria(p, intero_entro<int16_t>(x));
    case tipo_memoria::i32:
      return in_memoria(p, intero_entro<int32_t>(x));
    case tipo_memoria::booleano:
      return in_memoria(p, x != 0);
    case tipo_memoria::f64:
      return in_memoria(p, x);
  }
}

void scrivi_file(platform::RecordWriter& w, tipo_file t, double x) {
  switch (t) {
    case tipo_file::u8:
      w.u8(intero_entro<uint8_t>(x));
      return;
    case tipo_file::i16:
      w.i16(intero_entro<int16_t>(x));
      return;
    case tipo_file::i32:
      w.i32(intero_entro<int32_t>(x));
      return;
    case tipo_file::f64:
      w.f64(x);
      return;
  }
}

// Takes from the reader exactly the bytes that scrivi_file writes for the same type; the two must
// change together or every later value shifts.
double leggi_file(platform::RecordReader& r, tipo_file t) {
  switch (t) {
    case tipo_file::u8:
      return r.u8();
    case tipo_file::i16:
      return r.i16();
    case tipo_file::i32:
      return r.i32();
    case tipo_file::f64:
      break;
  }
  return r.f64();
}

// The element `k` of a row's records, member `m`, for the family `famiglia`; null when the
// family keeps no such value.
char* indirizzo(const campo_stato_simulazione& c, int32_t famiglia, int32_t k, uint32_t m) {
  char* base = static_cast<char*>(luogo_campo(c, famiglia));
  // A row can have more elements in the file than in memory: those from `presenti` on have no
  // address, and callers must handle the null.
  if (base == nullptr || k >= c.presenti) return nullptr;
  return base + static_cast<size_t>(k) * c.passo + c.membri[m].scostamento;
}

// The index of the family of the vehicle type `tipo` in the family table (-1: none drives it).
int32_t famiglia_di(const std::string& tipo) {
  // The entry's distance from the start of stato_mezzo.voci is its index, which holds only while
  // the lookup returns a pointer into that same table.
  const voci_mezzo* v = voci_mezzo_di_tipo(tipo);
  return v == nullptr ? -1 : static_cast<int32_t>(v - stato_mezzo.voci.data());
}

// A check box's stored value: unchecked, checked or greyed; anything else unchecked.
int valore_casella(int32_t v) { return v >= 0 && v <= 2 ? v : 0; }

}  // namespace

// The two numbers are joined with nothing between them: file 4 of slot 0 is "\scenari\sim40.dat"
// under the program's folder.
std::string percorso_file_slot(int32_t file, int32_t slot) {
  return stato_corsa.cartella_programma + "\\scenari\\sim" + std::to_string(file) + std::to_string(slot) + ".dat";
}

// The order of the field list is the layout of the file, with no names or tags in it.
// applica_stato_simulazione and the two checks walk the same list, so a change to a row changes
// what older files mean.
std::string codifica_stato_simulazione() {
  const voci_mezzo* attivo = voci_mezzo_attivo();
  const int32_t famiglia = attivo == nullptr ? -1 : static_cast<int32_t>(attivo - stato_mezzo.voci.data());
  platform::RecordWriter w;
  for (const campo_stato_simulazione& c : campi_stato_simulazione()) {
    void* luogo = luogo_campo(c, famiglia);
    switch (c.genere) {
      case genere_campo::riservato:
        w.zeros(c.byte_riservati);
        break;
      case genere_campo::valore:
        for (int32_t k = 0; k < c.numero; ++k)
          for (uint32_t m = 0; m < c.numero_membri; ++m) {
            // A value the driving family does not keep is written as 0 rather than left out, so
            // the offsets stay the same for every vehicle.
            const char* p = indirizzo(c, famiglia, k, m);
            scrivi_file(w, c.membri[m].file, p == nullptr ? 0 : leggi_memoria(p, c.membri[m].memoria));
          }
        break;
      case genere_campo::immagine: {
        const auto& pixel = *static_cast<const std::vector<uint8_t>*>(luogo);
        // The number stored is the last index, not the size: 100 bytes give 99, and an empty
        // picture gives -1 with no bytes after it.
        w.i32(static_cast<int32_t>(pixel.size()) - 1);
        w.bytes(std::string_view(reinterpret_cast<const char*>(pixel.data()), pixel.size()));
        break;
      }
      case genere_campo::lista:
        w.i32(static_cast<const platform::ComboBox*>(luogo)->list_index());
        break;
      case genere_campo::casella:
        w.i32(static_cast<const platform::CheckBox*>(luogo)->value());
        break;
      case genere_campo::opzioni: {
        const auto& opzioni = *static_cast<const std::array<platform::OptionButton, 6>*>(luogo);
        // 6 stands for no button chosen; the loop stops at the first one that is on.
        int32_t scelta = 6;
        for (int32_t i = 0; i < 6 && scelta == 6; ++i)
          if (opzioni[static_cast<size_t>(i)].value()) scelta = i;
        w.i32(scelta);
        break;
      }
      case genere_campo::menu_zona:
        w.i32(static_cast<const platform::MenuItem*>(luogo)->enabled() ? -1 : 0);
        break;
    }
  }
  return w.take();
}

// Checks sizes only, before anything is applied, and returns an empty string when the data fit.
// The rows of fixed size are covered by one comparison, then the pictures are followed one by one
// by their stored bounds.
std::string verifica_stato_simulazione(std::string_view dati) {
  const size_t fissa = dimensione_fissa_stato_simulazione();
  if (dati.size() < fissa) return "il file finisce prima dei suoi valori";
  platform::RecordReader r(dati);
  r.skip(fissa);
  for (const campo_stato_simulazione& c : campi_stato_simulazione()) {
    if (c.genere != genere_campo::immagine) continue;
    if (r.remaining() < 4) return std::string("il file finisce prima di ") + c.nome;
    const int64_t limite = r.i32();
    // The bound is held in 64 bits so that adding 1 cannot overflow. A bound of 99 needs 100 bytes
    // still to come; -1 is an empty picture, and anything lower is refused.
    if (limite < -1 || static_cast<uint64_t>(limite + 1) > r.remaining())
      return std::string("la dimensione di ") + c.nome + " va oltre la fine del file";
    r.skip(static_cast<size_t>(limite + 1));
  }
  // Bytes left over are refused too, so the length must match exactly.
  if (r.remaining() != 0) return "il file continua dopo l'ultimo valore";
  return {};
}

// Checks each value against its domain and returns the first fault found, or an empty string. It
// has no length check of its own, so verifica_stato_simulazione belongs before it.
std::string verifica_valori_stato_simulazione(std::string_view dati, double lunghezza_linea) {
  // The values of the rows that bound others, taken as they are read; those checks wait for the end.
  struct in_sospeso {
    const char* nome;
    double x;
    dominio_valore dominio;
  };
  std::vector<in_sospeso> sospesi;
  std::vector<std::pair<const char*, double>> letti;
  auto fuori = [](const char* nome, double x, double lo, double hi) {
    char testo[200];
    std::snprintf(testo, sizeof testo, "il valore di %s (%.10g) \xE8 fuori dal suo campo, da %.10g a %.10g", nome, x,
                  lo, hi);
    return std::string(testo);
  };
  // Domains can depend on the family, which is taken from the data being checked and not from the
  // vehicle now in use.
  const int32_t famiglia = famiglia_di(tipo_mezzo_stato_simulazione(dati));
  platform::RecordReader r(dati);
  for (const campo_stato_simulazione& c : campi_stato_simulazione()) {
    if (c.genere == genere_campo::immagine) break;
    if (c.genere == genere_campo::riservato) {
      r.skip(c.byte_riservati);
      continue;
    }
    const int32_t numero = c.genere == genere_campo::valore ? c.numero : 1;
    const uint32_t membri = c.genere == genere_campo::valore ? c.numero_membri : 1;
    for (int32_t k = 0; k < numero; ++k)
      for (uint32_t m = 0; m < membri; ++m) {
        const membro_campo& membro = c.membri[m];
        const double x = c.genere == genere_campo::valore ? leggi_file(r, membro.file) : r.i32();
        // Only the first member of a row's first element is kept as a possible bound for other
        // rows.
        if (k == 0 && m == 0) letti.emplace_back(c.nome, x);
        const dominio_valore& d = dominio_membro(c, famiglia, k, m);
        // The row that gives the upper bound may come later in the list, so the comparison waits
        // until all values have been read.
        if (d.superiore == dominio_valore::limite::campo) {
          sospesi.push_back({c.nome, x, d});
          continue;
        }
        const double hi = massimo_dominio(d, lunghezza_linea, 0);
        // Written as a negated test so that NaN, which fails both comparisons, is refused.
        if (!(x >= d.minimo && x <= hi)) return fuori(c.nome, x, d.minimo, hi);
      }
  }
  for (const in_sospeso& s : sospesi) {
    // Stays -1 when no row read has the name the domain refers to.
    double limite = -1;
    for (const auto& [nome, x] : letti)
      if (std::strcmp(nome, s.dominio.campo) == 0) limite = x;
    const double hi = massimo_dominio(s.dominio, lunghezza_linea, limite);
    if (!(s.x >= s.dominio.minimo && s.x <= hi)) return fuori(s.nome, s.x, s.dominio.minimo, hi);
  }
  return {};
}

// The file holds the vehicle as an index in the combo box, so the name found depends on that
// list's present content. Data too short for the four bytes of the index give an empty name.
std::string tipo_mezzo_stato_simulazione(std::string_view dati) {
  const int64_t scostamento = scostamento_campo("Combo_mezzo_di_trazione");
  if (scostamento < 0 || dati.size() < static_cast<size_t>(scostamento) + 4) return {};
  platform::RecordReader r(dati.substr(static_cast<size_t>(scostamento)));
  return controlli_configurazione().Combo_mezzo_di_trazione.list(r.i32());
}

// Writes the values straight into the live state, row by row, with no way back; the checks must
// therefore have passed before. The family comes from the file, since the active vehicle may still
// be that of another run.
void applica_stato_simulazione(std::string_view dati) {
  const int32_t famiglia = famiglia_di(tipo_mezzo_stato_simulazione(dati));
  StatoConvoglio& cv = stato_convoglio;
  platform::RecordReader r(dati);
  bool controlli_iniziati = false;
  for (const campo_stato_simulazione& c : campi_stato_simulazione()) {
    void* luogo = luogo_campo(c, famiglia);
    const bool controllo = c.genere == genere_campo::lista || c.genere == genere_campo::casella ||
                           c.genere == genere_campo::opzioni;
    if (controllo && !controlli_iniziati) {
      // The lists' own handlers leave the change alone until the consist is built again.
      cv.configurazione_in_aggiornamento = -1;
      controlli_iniziati = true;
    }
    switch (c.genere) {
      case genere_campo::riservato:
        r.skip(c.byte_riservati);
        break;
      case genere_campo::valore:
        for (int32_t k = 0; k < c.numero; ++k)
          for (uint32_t m = 0; m < c.numero_membri; ++m) {
            const double x = leggi_file(r, c.membri[m].file);
            // The value has already been read, which keeps the reader in step; only the storing is
            // skipped.
            if (c.copia_disegno) continue;
            if (char* p = indirizzo(c, famiglia, k, m)) scrivi_memoria(p, c.membri[m].memoria, x);
          }
        break;
      case genere_campo::immagine: {
        // The first picture row after the controls ends the hold on the lists' handlers.
        if (controlli_iniziati) cv.configurazione_in_aggiornamento = 0;
        controlli_iniziati = false;
        // The bound was checked against what remains of the file before anything was read.
        const int32_t limite = r.i32();
        // A negative bound gives no bytes; 99 gives 100, or fewer if the data end sooner.
        const size_t n = limite < 0 ? 0 : std::min(static_cast<size_t>(limite) + 1, r.remaining());
        const std::string pixel = r.bytes(n);
        static_cast<std::vector<uint8_t>*>(luogo)->assign(pixel.begin(), pixel.end());
        break;
      }
      case genere_campo::lista: {
        auto& lista = *static_cast<platform::ComboBox*>(luogo);
        // An index beyond a list that has grown shorter selects its last entry.
        const int32_t indice = std::clamp(r.i32(), -1, std::max(lista.list_count() - 1, -1));
        // With three entries a stored 7 becomes 2; an empty list leaves only -1, no selection.
        lista.set_list_index(indice);
        // Runs before the next row is applied, so later indices are clamped against the lists as
        // they stand after this update.
        if (c.aggiorna_liste_dopo) {
          int32_t dallo_scenario = 0;
          configurazione_treno_aggiorna(dallo_scenario);
        }
        break;
      }
      case genere_campo::casella:
        static_cast<platform::CheckBox*>(luogo)->set_value(valore_casella(r.i32()));
        break;
      case genere_campo::opzioni: {
        const int32_t scelta = r.i32();
        // The 6 saved for no choice falls outside the range and leaves the buttons as they are.
        if (scelta >= 0 && scelta < 6)
          (*static_cast<std::array<platform::OptionButton, 6>*>(luogo))[static_cast<size_t>(scelta)].set_value(true);
        break;
      }
      case genere_campo::menu_zona: {
        // One stored value sets both menu items, so exactly one of them is enabled.
        const bool registra = r.i32() != 0;
        controlli_form1().zona_estrai.set_enabled(registra);
        controlli_form1().zona_inserisci.set_enabled(!registra);
        break;
      }
    }
  }
  // Lowers the flag when no picture row followed the last control; left at -1 it would keep the
  // handlers idle.
  if (controlli_iniziati) cv.configurazione_in_aggiornamento = 0;
}

// Fills entries 3 and 4 of the slot's files. False means that no recording was under way, not that
// saving failed, and entry 4 is then left as it was passed in.
bool salva_stato_simulazione(std::array<std::string, 6>& file) {
  file[3] = codifica_stato_simulazione();
  if (!zona_in_registrazione()) return false;
  // The chart recorded so far: the recorder goes on at its end once the copy is taken.
  zona_chiudi_file();
  // An unreadable chart becomes an empty copy, and the result is still true.
  if (!platform::read_file(percorso_zona(), file[4])) file[4].clear();
  // Appending an empty string adds no sample; its result becomes the open flag, so a failure
  // leaves the recorder marked as closed.
  stato_documenti.zona_file_aperto = platform::append_file(percorso_zona(), "");
  return true;
}

// Does nothing unless a slot is ready. The values go in first, because the steps that follow work
// on the restored state.
void carica_stato_simulazione() {
  StatoDocumenti& d = stato_documenti;
  if (!slot_in_apertura_pronto()) return;
  applica_stato_simulazione(d.slot_in_apertura.file[3]);

  // The rebuild the handlers were waiting for: configurazione_in_aggiornamento is back to 0 by
  // now.
  int32_t dallo_scenario = 0;
  configurazione_treno_aggiorna(dallo_scenario);
  menu_attiva_documenti_treno();
  stato_corsa.richiesta_scenario_salvato = 0;
  memorizza_velocita_deviate();
  memorizza_velocita_rallentamenti();

  // The chart of the run that was left is dropped; the saved one goes on when it was recording.
  zona_chiudi_file();
  // The menu item was set just before from the saved value, so it tells whether the saved run was
  // recording, not the one that was left.
  if (controlli_form1().zona_estrai.enabled())
    zona_apri_file_nuovo(d.slot_in_apertura.file[4]);
  else
    platform::remove_file(percorso_zona());

  // Raised last, once the values, the configuration and the chart are in place.
  d.scenario_ripristinato = 1;
  stato_mezzo.ripristino_circuito_pendente = {1, 1};
}
