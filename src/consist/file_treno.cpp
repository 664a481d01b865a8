// The consist definition file "\help\treno.inf": Windows-1252 lines ended by CR LF, in parts marked
// by lines that contain a marker (letter case ignored):
//   header                  up to the line with "trazione"
//   traction units          up to the line with "[rotabili]"   (one vehicle line each)
//   towed vehicle types     up to the line with "[642]"        (one vehicle line each)
//   "642" compositions      up to the line with "506", "426" or "TAF"
//   TAF compositions        up to the control line "[controllo]"
// The control line carries, 11 bytes after its first byte, the integrity value of every line before
// it: a little-endian signed 32-bit sum of one value per line.
#include <array>
#include <filesystem>
#include <optional>

#include "consist/configurazione_treno.h"
#include "consist/controllo_treno.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "base/messaggi.h"

namespace {

const char* const messaggio_errore_file = "22378:  errore nel file treno.inf";
const char* const messaggio_file_mancante = "22378:  non trovato il file treno.inf";

// One line of the file: where it begins and its bytes without the line end.
struct Riga {
  size_t inizio = 0;
  std::string testo;
};

// Lines end at CR LF, a lone CR or a lone LF; a last line without an end counts.
std::vector<Riga> righe_file(const std::string& byte) {
  std::vector<Riga> righe;
  size_t i = 0;
  while (i < byte.size()) {
    size_t fine = byte.find_first_of("\r\n", i);
    if (fine == std::string::npos) fine = byte.size();
    righe.push_back({i, byte.substr(i, fine - i)});
    if (fine == byte.size()) break;
    i = (byte[fine] == '\r' && fine + 1 < byte.size() && byte[fine + 1] == '\n') ? fine + 2 : fine + 1;
  }
  return righe;
}

bool contiene(std::string_view riga, std::string_view segno) {
  return platform::to_lower(riga).find(platform::to_lower(segno)) != std::string::npos;
}

using Campi = std::array<std::string, 9>;

Campi dividi(const std::string& riga) {
  Campi c;
  configurazione_treno_dividi_parametri(riga, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
  return c;
}

// A vehicle row: its fields and its line in the file (from 1).
struct RigaRotabile {
  Campi campi;
  size_t riga = 0;
};

// The file's content, checked and split into its parts.
struct Catalogo {
  std::vector<RigaRotabile> trazione;
  std::vector<RigaRotabile> rotabili;
  std::vector<std::string> composizioni_642;
  std::vector<std::string> composizioni_taf;
};

// Reads the parts. Every marker must come before the control line: what follows that line is not
// covered by the integrity value and is never read.
std::optional<Catalogo> leggi_parti(const std::vector<Riga>& righe, size_t riga_controllo) {
  Catalogo cat;
  size_t i = 0;
  while (i < riga_controllo && !contiene(righe[i].testo, "trazione")) ++i;
  if (i >= riga_controllo) return std::nullopt;
  ++i;
  for (; i < riga_controllo && !contiene(righe[i].testo, "[rotabili]"); ++i)
    if (!righe[i].testo.empty()) cat.trazione.push_back({dividi(righe[i].testo), i + 1});
  if (i >= riga_controllo) return std::nullopt;
  ++i;
  for (; i < riga_controllo && !contiene(righe[i].testo, "[642]"); ++i)
    if (!platform::trim(righe[i].testo).empty()) cat.rotabili.push_back({dividi(righe[i].testo), i + 1});
  if (i >= riga_controllo) return std::nullopt;
  ++i;
  auto segno_taf = [](const std::string& r) {
    return contiene(r, "506") || contiene(r, "426") || contiene(r, "TAF");
  };
  for (; i < riga_controllo && !segno_taf(righe[i].testo); ++i) cat.composizioni_642.push_back(righe[i].testo);
  if (i >= riga_controllo) return std::nullopt;
  ++i;
  for (; i < riga_controllo; ++i) cat.composizioni_taf.push_back(righe[i].testo);
  return cat;
}

// The file checked and read, or the fatal message that ends the program.
Catalogo leggi_file_treno() {
  const std::string percorso = percorso_file_treno();
  if (!platform::file_exists(percorso)) errore_fatale(messaggio_file_mancante);
  std::error_code ec;
  auto dimensione = std::filesystem::file_size(platform::host_path(percorso), ec);
  if (ec || dimensione > dimensione_massima_file_treno) errore_fatale(messaggio_errore_file);
  std::string byte;
  if (!platform::read_file(percorso, byte)) errore_fatale(messaggio_file_mancante);

  std::vector<Riga> righe = righe_file(byte);
  size_t controllo = 0;
  while (controllo < righe.size() && !contiene(righe[controllo].testo, segno_controllo)) ++controllo;
  if (controllo >= righe.size()) errore_fatale(messaggio_errore_file);

  std::vector<std::string> coperte;
  for (size_t i = 0; i < controllo; ++i) coperte.push_back(righe[i].testo);
  auto somma = static_cast<uint32_t>(valore_controllo_treno(coperte));
  size_t posizione = righe[controllo].inizio + scostamento_valore;
  if (posizione + 4 > byte.size()) errore_fatale(messaggio_errore_file);
  uint32_t scritto = 0;
  for (int k = 3; k >= 0; --k) scritto = (scritto << 8) | static_cast<unsigned char>(byte[posizione + k]);
  if (scritto != somma) errore_fatale(messaggio_errore_file);

  std::optional<Catalogo> cat = leggi_parti(righe, controllo);
  if (!cat) errore_fatale(messaggio_errore_file);
  // Every vehicle row with numbers a train can have; the message names the file, the row and the
  // field.
  for (const auto* parte : {&cat->trazione, &cat->rotabili})
    for (const RigaRotabile& r : *parte) {
      const Campi& c = r.campi;
      const std::string fuori = rotabile_fuori_campo(c[1], c[2], c[3], c[4], c[6]);
      if (!fuori.empty())
        errore_fatale(std::string(messaggio_errore_file) + "\r\n" + platform::host_path(percorso) + ", riga " +
                      std::to_string(r.riga) + ", " + fuori);
    }
  return std::move(*cat);
}

void riempi(platform::ComboBox& lista, const std::vector<std::string>& righe) {
  lista.clear();
  for (const std::string& r : righe) lista.add_item(r);
}

}  // namespace

std::string percorso_file_treno() { return platform::program_path("\\help\\treno.inf"); }

void configurazione_treno_dividi_parametri(const std::string& stringa, std::string& p1, std::string& p2,
                                           std::string& p3, std::string& p4, std::string& p5,
                                           std::string& p6, std::string& p7, std::string& p8,
                                           std::string& p9) {
  std::string* campi[] = {&p1, &p2, &p3, &p4, &p5, &p6, &p7, &p8, &p9};
  for (std::string* c : campi) c->clear();
  std::string riga;
  riga.reserve(stringa.size());
  for (char c : stringa)
    if (c != '\t') riga.push_back(c);

  size_t inizio = 0;
  for (int k = 0; k < 9; ++k) {
    size_t virgola = riga.find(',', inizio);
    bool segue_virgola = virgola != std::string::npos;
    std::string campo = riga.substr(inizio, segue_virgola ? virgola - inizio : std::string::npos);
    // Blanks are spaces; TABs are already gone.
    *campi[k] = (k < 6 || segue_virgola) ? platform::trim(campo) : campo;
    if (!segue_virgola) break;
    inizio = virgola + 1;
  }
}

void configurazione_treno_inizializza() {
  stato_convoglio.configurazione_in_aggiornamento = -1;
  Catalogo cat = leggi_file_treno();

  ControlliConfigurazione& c = controlli_configurazione();
  platform::ComboBox* trazione[] = {&c.Combo_loc_m, &c.Combo_loc_mf, &c.Combo_loc_l, &c.Combo_loc_vmax,
                                    &c.Combo_loc_r, &c.Combo_loc_f, &c.Combo_loc_ft, &c.Combo_loc_viaggiatori};
  c.Combo_mezzo_di_trazione.clear();
  c.Combo_loc_tipo.clear();
  for (platform::ComboBox* l : trazione) l->clear();
  for (const RigaRotabile& r : cat.trazione) {
    const Campi& campi = r.campi;
    c.Combo_mezzo_di_trazione.add_item(campi[0]);
    c.Combo_loc_tipo.add_item(campi[0]);
    for (int k = 0; k < 8; ++k) trazione[k]->add_item(campi[k + 1]);
  }

  for (int g = 0; g < numero_gruppi_convoglio; ++g) {
    platform::ComboBox* gruppo[] = {&c.Combo_rotabili_tipo[g], &c.Combo_rotabili_m[g], &c.Combo_rotabili_mf[g],
                                    &c.Combo_rotabili_l[g],    &c.Combo_rotabili_vmax[g], &c.Combo_rotabili_r[g],
                                    &c.Combo_rotabili_f[g],    &c.Combo_rotabili_ft[g],
                                    &c.Combo_rotabili_viaggiatori[g]};
    for (platform::ComboBox* l : gruppo) {
      l->clear();
      l->add_item("");
    }
    for (const RigaRotabile& r : cat.rotabili)
      for (int k = 0; k < 9; ++k) gruppo[k]->add_item(r.campi[k]);
  }

  riempi(c.Combo_642, cat.composizioni_642);
  riempi(c.Combo_taf, cat.composizioni_taf);

  for (int g = 0; g < numero_gruppi_convoglio; ++g) {
    c.Combo_rotabili_numero[g].clear();
    for (int n = 0; n <= 30; ++n) c.Combo_rotabili_numero[g].add_item(platform::number_text(n));
    riempi(c.Combo_rotabili_freno_escluso[g], {" 0"});
  }
  for (platform::ComboBox& l : c.Combo3) riempi(l, {" 0"});

  for (int g = 0; g < numero_gruppi_convoglio; ++g) {
    c.Combo_rotabili_freno_escluso[g].set_list_index(0);
    c.Combo_rotabili_numero[g].set_list_index(0);
  }
  c.Combo_taf.set_list_index(0);
  c.Combo3[0].set_list_index(0);
  c.Combo3[1].set_list_index(0);
  c.Combo_642.set_list_index(0);
  for (int i = 2; i <= 4; ++i) c.Combo3[i].set_list_index(0);
}
