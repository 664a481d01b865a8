// The document lists: the scenario folder scanned into the train, line and traction-unit lists,
// each ordered, and the captions of their menus.
#include <algorithm>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/controlli_configurazione.h"
#include "documents/documenti.h"
#include "documents/file_documenti.h"
#include "documents/stato_documenti.h"
#include "line/file_scenario.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

// Whether `nome` holds `parola` (lower case) from index `da` on, without regard to case.
bool contiene_da(const std::string& nome, size_t da, const std::string& parola) {
  if (da > nome.size()) return false;
  return platform::to_lower(nome).find(parola, da) != std::string::npos;
}

bool contiene(const std::string& nome, const std::string& parola) { return contiene_da(nome, 0, parola); }

// The name without its extension's four characters and without its first `prefisso` characters.
std::string voce_da_nome(const std::string& nome, size_t prefisso) {
  if (nome.size() < prefisso + 4) return "";
  return nome.substr(prefisso, nome.size() - 4 - prefisso);
}

// The names of the scenario folder that match `schema` and have a document's extension.
std::vector<std::string> nomi_documenti(const std::string& schema) {
  std::vector<std::string> nomi;
  for (std::string& nome : platform::list_files(cartella_documenti(), schema))
    if (estensione_accettata(estensione_documento(nome))) nomi.push_back(std::move(nome));
  return nomi;
}

// A list being filled from entry 0: each entry is stored while there is room (the list's size, or
// less when entries are kept for others); the first one beyond it gives the list's warning (its
// code and text in a box) and it and the rest are dropped.
template <size_t N>
class Riempimento {
 public:
  Riempimento(std::array<std::string, N>& lista, const char* codice, int testo_avviso, size_t posti = N)
      : lista_(lista), codice_(codice), testo_avviso_(testo_avviso), posti_(std::min(posti, N)) {
    for (std::string& v : lista_) v.clear();
  }
  void aggiungi(std::string voce) {
    if (voce.empty()) return;  // an empty entry would end the list early
    if (n_ == posti_) {
      if (!avvisato_)
        platform::message_box(std::string(codice_) + "\r\n" + testo(testo_avviso_), platform::BoxButtons::Ok,
                              platform::BoxIcon::Information, 1, testo(0));
      avvisato_ = true;
      return;
    }
    lista_[n_++] = std::move(voce);
  }

 private:
  std::array<std::string, N>& lista_;
  const char* codice_;
  int testo_avviso_;
  size_t posti_;
  size_t n_ = 0;
  bool avvisato_ = false;
};

// Passes over the list until one exchanges nothing; a pass exchanges two neighbours, both not empty,
// when the first sorts after the second. Equal keys keep their order.
template <size_t N>
void ordina(std::array<std::string, N>& lista) {
  bool scambiato = true;
  while (scambiato) {
    scambiato = false;
    for (size_t j = 0; j + 1 < N; ++j) {
      if (lista[j].empty() || lista[j + 1].empty()) continue;
      if (documento_stringa1_maggiore_stringa2(lista[j], lista[j + 1])) {
        std::swap(lista[j], lista[j + 1]);
        scambiato = true;
      }
    }
  }
}

// A submenu captioned from its list: disabled when the list is empty (its items left as they
// are), else enabled with one item shown for every entry.
template <size_t N>
void didascalie(platform::MenuItem& sottomenu, std::array<platform::MenuItem, N>& voci,
                const std::array<std::string, N>& lista, std::string (*didascalia)(const std::string&)) {
  if (lista[0].empty()) {
    sottomenu.set_enabled(false);
    return;
  }
  sottomenu.set_enabled(true);
  for (size_t i = 0; i < N; ++i) {
    voci[i].set_caption(lista[i].empty() ? std::string() : didascalia(lista[i]));
    voci[i].set_visible(!lista[i].empty());
    voci[i].set_checked(false);
  }
}

// A train document's caption: a written order named with a title before "consegnarit" (or a
// vehicle document before "dmdt") shows only that title.
std::string didascalia_treno(const std::string& voce) {
  const std::string minuscolo = platform::to_lower(voce);
  size_t p = minuscolo.find("consegnarit");
  if (p == std::string::npos) p = minuscolo.find("dmdt");
  std::string nome = documento_nome(voce);
  if (p != std::string::npos) nome.resize(std::min(p, nome.size()));
  return nome;
}

// The name by which documents name a vehicle type: a type number with a letter after its digits
// ("123X") is named by its digits alone.
std::string nome_nei_documenti(const std::string& tipo) {
  size_t cifre = 0;
  while (cifre < tipo.size() && tipo[cifre] >= '0' && tipo[cifre] <= '9') ++cifre;
  if (cifre == 0 || cifre == tipo.size()) return tipo;
  for (size_t i = cifre; i < tipo.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(tipo[i]);
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return tipo;
  }
  return tipo.substr(0, cifre);
}

bool nomina(const std::string& testo, const std::string& tipo) {
  const std::string nome = nome_nei_documenti(tipo);
  return !nome.empty() && contiene(testo, platform::to_lower(nome));
}

}  // namespace

void memorizza_documenti() {
  StatoDocumenti& d = stato_documenti;
  const StatoCorsa& s = stato_corsa;
  // The written orders of the scenario enter the train list when they are handed over: their
  // entries are kept free, so that the list and the orders share its one size.
  const auto& moduli = stato_linea.file_moduli_scenario;
  const auto ordini = static_cast<size_t>(std::count_if(moduli.begin(), moduli.end(), [](const std::string& m) { return !m.empty(); }));
  const size_t posti = d.documenti_treno.size() - std::min(ordini, d.documenti_treno.size() - 1);
  Riempimento treno(d.documenti_treno, " 600 ", 161, posti);
  Riempimento linea(d.documenti_linea, " 601 ", 163);
  if (nome_file_sicuro(s.nome_percorso) && nome_file_sicuro(s.nome_treno)) {
    const size_t lp = s.nome_percorso.size(), lt = s.nome_treno.size();
    // Keywords are looked for from the scenario name's third-last character on.
    const size_t da = lp + lt >= 2 ? lp + lt - 2 : 0;
    for (const std::string& nome : nomi_documenti(s.nome_percorso + "_" + s.nome_treno + "_*")) {
      if (contiene(nome, "_linea.")) continue;
      bool escluso = false;
      for (const char* parola : {"_note.", "_colori", "immagine", "messaggio", "dmdt", "consegnarit", "-.txt"})
        escluso = escluso || contiene_da(nome, da, parola);
      if (escluso) continue;
      const std::string file = cartella_documenti() + nome;
      // A sheet divided into pages is listed through its page files.
      if (contiene_da(nome, da, "scheda_treno") && test_documento_a_pagine(file) != 0) continue;
      // A slowdown notice that prescribes nothing is not offered.
      if (contiene_da(nome, da, "rallentament") && test_documento_nessuna_prescrizione(file) != 0) continue;
      treno.aggiungi(voce_da_nome(nome, lp + lt + 2));
    }
    ordina(d.documenti_treno);

    // Panoramas and pictures placed along the line are not documents; those words are looked for
    // from the line name's last character on.
    const size_t dl = lp >= 1 ? lp - 1 : 0;
    for (const std::string& nome : nomi_documenti(s.nome_percorso + "_linea*")) {
      if (contiene_da(nome, dl, "sfondo") || contiene_da(nome, dl, "immagine")) continue;
      std::string voce = voce_da_nome(nome, lp + 6);
      if (platform::trim(voce).empty()) continue;
      linea.aggiungi(std::move(voce));
    }
    ordina(d.documenti_linea);
  }
  memorizza_documenti_mezzi_di_trazione();
}

void memorizza_documenti_mezzi_di_trazione() {
  StatoDocumenti& d = stato_documenti;
  const StatoCorsa& s = stato_corsa;
  Riempimento mezzo(d.documenti_mezzo, " 602 ", 165);
  if (nome_file_sicuro(s.nome_percorso) && nome_file_sicuro(s.nome_treno)) {
    for (const std::string& nome : nomi_documenti(s.nome_percorso + "_" + s.nome_treno + "_dmdt*")) {
      const std::string senza_estensione = nome.substr(0, nome.size() - 4);
      const size_t p = platform::to_lower(senza_estensione).find("dmdt");
      if (p == std::string::npos) continue;
      std::string voce = senza_estensione.substr(p + 4);
      if (veicolo_in_composizione(voce)) mezzo.aggiungi(std::move(voce));
    }
  }
  ordina(d.documenti_mezzo);
  menu_attiva_documenti_gruppo(2);
}

int documenti_treno_presenti() {
  const auto& lista = stato_documenti.documenti_treno;
  return static_cast<int>(std::count_if(lista.begin(), lista.end(), [](const std::string& v) { return !v.empty(); }));
}

bool documento_stringa1_maggiore_stringa2(const std::string& s1, const std::string& s2) {
  auto chiave = [](const std::string& s) {
    std::string k;
    for (char c : s)
      if (c != ' ') k += c;
    // Train data sheets and their pages come before every other document.
    if (contiene(k, "tren") && contiene(k, "sched")) k.insert(k.begin(), ' ');
    return k;
  };
  return chiave(s1) > chiave(s2);
}

std::string documento_nome(const std::string& s) {
  std::string compatto;
  for (char c : s)
    if (c != ' ') compatto += c;
  auto marca = [](char c) { return c == 'n' || c == 'N'; };
  const size_t n = compatto.size();
  size_t cifre = 0;
  if (n >= 2 && marca(compatto[n - 2]) && platform::leading_number(compatto.substr(n - 1)) > 0)
    cifre = 1;
  else if (n >= 3 && marca(compatto[n - 3]) && platform::leading_number(compatto.substr(n - 2)) > 0)
    cifre = 2;
  if (cifre == 0) return s;
  // The name up to the last non-blank before its last "n" or "N".
  size_t p = s.find_last_of("nN");
  while (p > 0 && s[p - 1] == ' ') --p;
  return s.substr(0, p) + "    N\xB0 " + compatto.substr(n - cifre);
}

void menu_attiva_documenti_treno() {
  ControlliForm1& f = controlli_form1();
  didascalie(f.documenti_treno_, f.d_, stato_documenti.documenti_treno, didascalia_treno);
}

void menu_attiva_documenti_gruppo(int32_t gruppo) {
  ControlliForm1& f = controlli_form1();
  if (gruppo == 1) didascalie(f.documenti_linea_, f.dl_, stato_documenti.documenti_linea, documento_nome);
  if (gruppo == 2)
    didascalie(f.Documenti_mezzo_di_trazione_, f.dmdt_, stato_documenti.documenti_mezzo, documento_nome);
}

bool veicolo_in_composizione(const std::string& testo) {
  const ControlliConfigurazione& c = controlli_configurazione();
  const platform::ComboBox& mezzo = c.Combo_mezzo_di_trazione;
  if (nomina(testo, mezzo.list(mezzo.list_index()))) return true;
  for (const platform::ComboBox& tipo : c.Combo_rotabili_tipo)
    if (!tipo.text().empty() && nomina(testo, tipo.text())) return true;
  return false;
}
