// Train data sheet pages: a sheet marked by a run of 19 full stops is cut into one text file per
// page at its separator lines (runs of 13 full stops); and the two content tests of the document
// scan.
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "documents/documenti.h"
#include "documents/file_documenti.h"
#include "line/file_scenario.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

const std::string separatore_pagine(13, '.');
const std::string marca_pagine(19, '.');

// 1 when `percorso` names a ".txt" file (in any case) whose bytes hold `cercato` (in lower case:
// compared without regard to case); 0 otherwise, a file that cannot be read included.
int32_t testo_contiene(const std::string& percorso, const std::string& cercato) {
  if (platform::to_lower(percorso).find(".txt") == std::string::npos) return 0;
  std::string dati;
  if (!platform::read_file(percorso, dati)) return 0;
  return platform::to_lower(dati).find(cercato) != std::string::npos ? 1 : 0;
}

}  // namespace

int32_t test_documento_a_pagine(const std::string& percorso) { return testo_contiene(percorso, marca_pagine); }

int32_t test_documento_nessuna_prescrizione(const std::string& percorso) {
  return testo_contiene(percorso, "nessuna prescrizione");
}

void dividi_scheda_treno() {
  const StatoCorsa& s = stato_corsa;
  if (!nome_file_sicuro(s.nome_percorso) || !nome_file_sicuro(s.nome_treno)) return;
  const std::string base = cartella_documenti() + s.nome_percorso + "_" + s.nome_treno + "_scheda_treno";
  const std::string scheda = base + ".txt";
  if (!platform::file_exists(scheda) || test_documento_a_pagine(scheda) != 1) return;
  std::string dati;
  if (!platform::read_file(scheda, dati)) return;
  // Each page file is written whole once its separator (or the sheet's end) is reached.
  int pagina = 1;
  std::string righe;
  for (const std::string& riga : platform::split_lines(dati)) {
    if (riga.find(separatore_pagine) != std::string::npos) {
      platform::write_file_atomic(base + " n" + std::to_string(pagina) + ".txt", righe);
      ++pagina;
      righe.clear();
    } else {
      righe += riga + "\r\n";
    }
  }
  platform::write_file_atomic(base + " n" + std::to_string(pagina) + ".txt", righe);
}
