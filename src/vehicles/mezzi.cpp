/*
 * Maps a vehicle type to its family's record in stato_mezzo.voci, then builds file paths or calls
 * the family's entry points from that record. Lookups by a given type search the table each time,
 * while those for the run go through an index cached in stato_mezzo. An unknown type gives a null
 * record, which becomes an empty path or false.
 */
#include "vehicles/mezzi.h"

#include <algorithm>

#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "platform/files.h"
#include "vehicles/comune/servizi_ausiliari.h"
#include "vehicles/e444r/e444r.h"
#include "vehicles/e646/e646.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/taf.h"

std::vector<voci_mezzo> voci_mezzi() { return {e444r::voci(), e646::voci(), taf::voci()}; }

namespace {

// The match is exact, and the first family listing the type wins.
int32_t indice_famiglia(const std::string& tipo) {
  const std::vector<voci_mezzo>& voci = stato_mezzo.voci;
  for (size_t i = 0; i < voci.size(); ++i)
    if (std::find(voci[i].tipi.begin(), voci[i].tipi.end(), tipo) != voci[i].tipi.end())
      return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

const voci_mezzo* voci_mezzo_di_tipo(const std::string& tipo) {
  const int32_t i = indice_famiglia(tipo);
  // Points into the vector itself, so it holds only until voci grows or is reset.
  return i < 0 ? nullptr : &stato_mezzo.voci[static_cast<size_t>(i)];
}

const voci_mezzo* voci_mezzo_attivo() {
  StatoMezzo& m = stato_mezzo;
  const std::string& tipo = stato_corsa.tipo_mezzo;
  // A type no family drove is looked up again: a family may have been added since.
  if (tipo != m.tipo_scelto || m.famiglia_scelta < 0 ||
      m.famiglia_scelta >= static_cast<int32_t>(m.voci.size())) {
    // An index is kept, not a pointer, so appending a family leaves the choice usable.
    m.tipo_scelto = tipo;
    m.famiglia_scelta = indice_famiglia(tipo);
  }
  return m.famiglia_scelta < 0 ? nullptr : &m.voci[static_cast<size_t>(m.famiglia_scelta)];
}

// Reads a freshly built table, so families added to stato_mezzo.voci have no effect here.
std::string tipo_mezzo_forme_vecchie() { return voci_mezzi().front().tipi.front(); }

void azzera_valori_mezzi() {
  for (const voci_mezzo& v : stato_mezzo.voci)
    if (v.azzera_valori_caricamento != nullptr) v.azzera_valori_caricamento();
}

bool trazione_inserita_mezzo() {
  const voci_mezzo* v = voci_mezzo_attivo();
  return v != nullptr && v->trazione_inserita != nullptr && v->trazione_inserita();
}

std::string file_tasti_mezzo(const std::string& tipo) {
  const voci_mezzo* v = voci_mezzo_di_tipo(tipo);
  return v == nullptr ? std::string() : v->cartella + v->file_tasti;
}

std::string percorso_file_tasti(const std::string& tipo_mezzo) {
  const std::string file = file_tasti_mezzo(tipo_mezzo);
  // Must stay empty for an unknown type: the bare program folder would pass the empty check in
  // carica_tasti.
  return file.empty() ? file : stato_corsa.cartella_programma + file;
}

void carica_tasti() {
  // The type selected in the consist's traction-unit list is the type of the run.
  const std::string percorso = percorso_file_tasti(stato_corsa.tipo_mezzo);
  // The tests below short-circuit in order, so leggi_tasti runs only after a successful read.
  std::string dati;
  if (percorso.empty() || !platform::file_exists(percorso) || !platform::read_file(percorso, dati) ||
      !leggi_tasti(dati, percorso))
    errore_fatale_file("  12F", percorso);
}

std::string prefisso_suoni_fondo(const std::string& tipo) {
  const voci_mezzo* v = voci_mezzo_di_tipo(tipo);
  return v == nullptr ? std::string() : v->prefisso_suoni + "fondo_";
}

std::string prefisso_suoni_stridio() { return e444r::voci().prefisso_suoni + "rotaie_stridio_"; }

void collega_gestori_mezzi() {
  controlli_form2().Timer_444r_gs_ritardo_attivazione.on_timer =
      Timer_444r_gs_ritardo_attivazione_Timer;
}
