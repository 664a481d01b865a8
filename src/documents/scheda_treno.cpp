// Train data sheet pages: a sheet marked by a run of 19 full stops is cut into one text file per
// page at its separator lines (runs of 13 full stops); and the two content tests of the document
// scan.
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "documents/file_documenti.h"
#include "documents/stato_documenti.h"
#include "line/file_scenario.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

const std::string separatore_pagine(13, '.');
const std::string marca_pagine(19, '.');

// 1 when `percorso` names a ".txt" file (in any case) whose bytes hold `cercato` (in lower case:
// compared without regard to case); 0 otherwise, a file that cannot be read or is larger than a
// document may be included.
int32_t testo_contiene(const std::string& percorso, const std::string& cercato) {
  if (platform::to_lower(percorso).find(".txt") == std::string::npos) return 0;
  std::string dati;
  if (!platform::read_file(percorso, dati, dimensione_massima_documento)) return 0;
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
  if (!platform::read_file(scheda, dati, dimensione_massima_documento)) return;
  // Each page file is written whole once its separator (or the sheet's end) is reached, as many as
  // the train document list holds; the pages beyond are not written, and said.
  const int massimo = static_cast<int>(stato_documenti.documenti_treno.size());
  int pagina = 1;
  std::string righe;
  for (const std::string& riga : platform::split_lines(dati)) {
    if (riga.find(separatore_pagine) != std::string::npos) {
      if (pagina <= massimo) platform::write_file_atomic(base + " n" + std::to_string(pagina) + ".txt", righe);
      ++pagina;
      righe.clear();
    } else if (pagina <= massimo) {
      righe += riga + "\r\n";
    }
  }
  if (pagina <= massimo) {
    platform::write_file_atomic(base + " n" + std::to_string(pagina) + ".txt", righe);
    return;
  }
  platform::message_box(testo(586) + "\r\n" + platform::host_path(scheda) + "\r\n" + testo(588) + " " +
                            std::to_string(massimo + 1) + " - " + std::to_string(pagina),
                        platform::BoxButtons::Ok, platform::BoxIcon::Information, 1, testo(0));
}
