/*
 * Turns an entry of one of the three document lists into a file of the scenario folder and loads
 * that file into the viewer's controls. The path is built first without an extension, from the
 * names in stato_corsa and the entry in stato_documenti; the disk is then probed for the
 * extension. Loading checks the size, then the kind, and only then fills Image1 or Text1. Its
 * outcome and the file name it hands back are what the warning box needs.
 */
#include "documents/file_documenti.h"

#include <filesystem>
#include <system_error>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/stato_documenti.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr platform::Colore sfondo_testo = 0xFFFFFF;
constexpr platform::Colore sfondo_rallentamenti = 0x40F0F0;  // pale yellow: slowdown notices

// Entry `indice` of a list; "" outside it.
template <size_t N>
std::string voce(const std::array<std::string, N>& lista, int32_t indice) {
  return indice >= 0 && static_cast<size_t>(indice) < N ? lista[static_cast<size_t>(indice)] : std::string();
}

}  // namespace

std::string cartella_documenti() { return stato_corsa.cartella_programma + "\\scenari\\"; }

std::string estensione_documento(const std::string& nome) {
  const size_t p = nome.find('.');
  return p == std::string::npos ? std::string() : platform::to_lower(nome.substr(p));
}

// The comparison is exact, so the argument must already be in lower case, as estensione_documento
// returns it.
bool estensione_accettata(const std::string& estensione) {
  for (const char* e : estensioni_immagine)
    if (estensione == e) return true;
  return estensione == estensione_testo;
}

std::string percorso_documento(int32_t gruppo, int32_t indice) {
  const StatoDocumenti& d = stato_documenti;
  const StatoCorsa& s = stato_corsa;
  const std::string scenario = cartella_documenti() + s.nome_percorso + "_" + s.nome_treno;
  std::string v;
  std::string prefisso;
  // With line "A" and scenario "B", train entry "x" gives "A_B_x", line entry "1" gives "A_linea1"
  // and traction entry "7" gives "A_B_dmdt7". A group other than these three leaves `v` empty,
  // hence "".
  if (gruppo == 0) {
    v = voce(d.documenti_treno, indice);
    prefisso = scenario + "_";
  } else if (gruppo == 1) {
    v = voce(d.documenti_linea, indice);
    prefisso = cartella_documenti() + s.nome_percorso + "_linea";
  } else if (gruppo == 2) {
    v = voce(d.documenti_mezzo, indice);
    prefisso = scenario + "_dmdt";
  }
  return v.empty() ? std::string() : prefisso + v;
}

std::string file_documento(const std::string& percorso) {
  if (percorso.empty()) return "";
  for (const char* e : estensioni_immagine)
    if (platform::file_exists(percorso + e)) return percorso + e;
  if (platform::file_exists(percorso + estensione_testo)) return percorso + estensione_testo;
  return "";
}

bool file_immagine(const std::string& file) {
  const std::string minuscolo = platform::to_lower(file);
  // The length test comes first because the subtraction is unsigned and would wrap for a name
  // shorter than the extension.
  for (const std::string e : estensioni_immagine)
    if (minuscolo.size() >= e.size() && minuscolo.compare(minuscolo.size() - e.size(), e.size(), e) == 0) return true;
  return false;
}

// The reference leads into stato_documenti, so assigning through it changes the group's current
// document.
int32_t& indice_documento(int32_t gruppo) {
  StatoDocumenti& d = stato_documenti;
  if (gruppo == 1) return d.indice_documento_linea;
  if (gruppo == 2) return d.indice_documento_mezzo;
  return d.indice_documento_treno;
}

// This is the fixed size of the array, empty entries included, not how many documents were found.
int32_t dimensione_lista(int32_t gruppo) {
  const StatoDocumenti& d = stato_documenti;
  if (gruppo == 1) return static_cast<int32_t>(d.documenti_linea.size());
  if (gruppo == 2) return static_cast<int32_t>(d.documenti_mezzo.size());
  return static_cast<int32_t>(d.documenti_treno.size());
}

bool documento_troppo_grande(const std::string& file) {
  std::error_code ec;
  const auto dimensione = std::filesystem::file_size(platform::host_path(file), ec);
  const bool rtf = platform::to_lower(file).ends_with(".rtf");
  // A size that cannot be read counts as not too large, leaving the load to report the failure. A
  // file of exactly the limit is accepted.
  return !ec && dimensione > (file_immagine(file) ? dimensione_massima_immagine
                              : rtf               ? dimensione_massima_documento_rtf
                                                  : dimensione_massima_documento);
}

documento_caricato carica_documento(const std::string& percorso, std::string& file) {
  ControlliForm1& f = controlli_form1();
  file = file_documento(percorso);
  if (file.empty()) {
    file = percorso;
    return documento_caricato::mancante;
  }
  if (documento_troppo_grande(file)) return documento_caricato::troppo_grande;
  if (file_immagine(file))
    return f.Image1.load_picture(file) ? documento_caricato::immagine : documento_caricato::illeggibile;
  std::string dati;
  if (!platform::read_file(file, dati, dimensione_massima_documento)) return documento_caricato::illeggibile;
  f.Text1.set_text(dati);
  // The shortened word matches both "rallentamento" and "rallentamenti".
  const bool rallentamenti = platform::to_lower(percorso).find("rallentament") != std::string::npos;
  // Set for every text, or the yellow of an earlier notice would stay behind the next document.
  f.Text1.set_back_color(rallentamenti ? sfondo_rallentamenti : sfondo_testo);
  f.Text1.set_visible(true);
  f.Text1.set_top(25);
  f.Text1.set_height(stato_corsa.altezza_area_testi);
  return documento_caricato::testo;
}

void avviso_documento(documento_caricato esito, const std::string& file) {
  // Any outcome but these two gets the missing-document text, so call this only after a failure.
  const int perche = esito == documento_caricato::troppo_grande ? 590
                     : esito == documento_caricato::illeggibile ? 592
                                                                : 78;
  platform::message_box(" 13 " + testo(perche) + "\r\n" + platform::host_path(file), platform::BoxButtons::Ok,
                        platform::BoxIcon::Critical, 1, testo(0));
}
