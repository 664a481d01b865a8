// The speed recorder's recording: one 6-byte sample every 2 s of scenario time into
// "\scenari\zona.tmp" while the recorder runs (its insert item disabled).
#include <cmath>
#include <string>
#include <string_view>

#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/records.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "vehicles/stato_mezzo.h"

namespace {

// The paper's zig-zag: 500 down to 0 over the first 500 m of every 1000 m of paper, back to 500
// over the next 500 m. The remainder keeps the sign of the sum.
int16_t posizione_carta(double offset, double posizione) {
  const double resto = std::fmod(std::floor(offset + posizione), 1000.0);
  return static_cast<int16_t>(platform::whole_i32(std::abs(resto - 500)));
}

uint8_t bit_segnali() {
  const StatoLinea& l = stato_linea;
  const bool marca = stato_documenti.zona_marca == 1;
  uint8_t b = 0;
  if (stato_mezzo.chiave_rs == 2) b |= 1;
  if (l.frenatura_rs > 0 || l.intervento_velocita_rs > 0 || marca) b |= 2;
  if (l.codice_rs == 0 || marca) b |= 4;
  if (l.codice_rs == 75) b |= 8;
  if (l.codice_rs == 180) b |= 16;
  return b;
}

}  // namespace

std::string percorso_zona() { return stato_corsa.cartella_programma + "\\scenari\\zona.tmp"; }

void zona_chiudi_file() { stato_documenti.zona_file_aperto = false; }

bool zona_apri_file_nuovo(std::string_view campioni) {
  zona_chiudi_file();
  // No program folder: the recorder runs without a file, as a closed one.
  if (stato_corsa.cartella_programma.empty()) return false;
  const std::string percorso = percorso_zona();
  platform::remove_unfinished_writes({percorso});
  stato_documenti.zona_file_aperto = platform::write_file_atomic(percorso, campioni);
  // A folder that cannot take the file (a link in its place, say) is said; none at all is not.
  if (!stato_documenti.zona_file_aperto && platform::folder_exists(stato_corsa.cartella_programma + "\\scenari"))
    platform::message_box("Impossibile registrare la zona tachigrafica nel file " + platform::host_path(percorso) +
                              ": il file non si pu\xF2 scrivere. La corsa continua senza registrarla.",
                          platform::BoxButtons::Ok, platform::BoxIcon::Critical, 1, testo(0));
  return stato_documenti.zona_file_aperto;
}

void zona_scrivi(const record_zona& campione) {
  if (!stato_documenti.zona_file_aperto) return;
  platform::RecordWriter w;
  scrivi_record_zona(w, campione);
  platform::append_file(percorso_zona(), w.data());
}

void zona_inserisci_Click() {
  ControlliForm1& f = controlli_form1();
  f.zona_estrai.set_enabled(true);
  f.zona_inserisci.set_enabled(false);
  zona_apri_file_nuovo("");
  stato_documenti.zona_offset_carta = platform::random_uniform() * 1000;
}

void zona_memorizza() {
  StatoDocumenti& d = stato_documenti;
  const StatoCorsa& c = stato_corsa;
  if (std::abs(c.orologio - d.zona_ultimo_istante) < 2) return;
  d.zona_ultimo_istante += 2;
  // A clock that jumped (a new scenario, a restored snapshot) takes the time base with it.
  if (std::abs(c.orologio - d.zona_ultimo_istante) > 2) d.zona_ultimo_istante = c.orologio;
  if (!zona_in_registrazione()) return;

  // Backing: the paper runs on the same way, by the distance backed.
  const double indietro = d.zona_ultima_posizione - c.posizione_treno;
  if (indietro > 0 && indietro < 20) {
    d.zona_offset_carta += 2 * indietro;
    if (d.zona_offset_carta > 1000) d.zona_offset_carta -= 1000;
  }
  d.zona_ultima_posizione = c.posizione_treno;

  record_zona& r = d.registrazione_zona;
  r.velocita = static_cast<int16_t>(platform::round_i32(std::abs(c.velocita_treno) * 100));
  r.carta = posizione_carta(d.zona_offset_carta, c.posizione_treno);
  r.ora = static_cast<uint8_t>(c.orologio_ore);
  r.segnali = bit_segnali();
  d.zona_marca = 0;
  zona_scrivi(r);
}
