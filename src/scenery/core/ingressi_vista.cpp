/*
 * Gives the scenery its access to the line's tables and to values held in ingressi_provvisori.
 * Lookups that return a record, a byte or a flag check their indices first and answer with an
 * empty value, so a walk may run past the ends of the line. Functions that return a non-const
 * reference hand out the live data, and writes through them reach the owner.
 */
#include "scenery/core/ingressi_vista.h"

#include "line/linea.h"
#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "scenery/core/stato_scenario_vista.h"

ingressi_vista ingressi_provvisori;

// Assigning a fresh object restores the initial value of each field and empties the lists. The
// object stays in place, so references taken from the accessors remain valid.
void ingressi_vista::reset() { *this = ingressi_vista{}; }

namespace ingresso {

std::string cartella_programma() { return platform::program_folder(); }

void messaggio_informazione(const std::string& testo) {
  ingressi_provvisori.messaggi_informazione.push_back(testo);
}

std::vector<record_punto_linea>& punti_linea() { return stato_linea.punti_linea; }

std::vector<record_tratta>& tratte() { return stato_linea.tratte; }
int32_t& dettaglio_vicino() { return stato_linea.dettaglio_vicino; }

// The range test comes first, so the table is never indexed with a bad n.
bool tratta_in_galleria(int64_t n) {
  const auto& t = stato_linea.tratte;
  return n >= 0 && n < static_cast<int64_t>(t.size()) && t[static_cast<size_t>(n)].galleria != 0;
}

bool trova_oggetto_sezione(double sezione, int32_t tipo, int32_t& slot) {
  // The leading :: selects the line's global function; without it this function would call itself
  // without end.
  return ::trova_oggetto_sezione(sezione, tipo, slot);
}

oggetto_tratta oggetto_sezione(int64_t sezione, int32_t slot) {
  const auto& t = stato_linea.tratte;
  if (sezione < 0 || sezione >= static_cast<int64_t>(t.size()) || slot < 0 ||
      slot >= numero_oggetti_tratta)
    return {};
  return t[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
}

const record_stazione& stazione(int32_t stazione) {
  // The empty record is static because a reference to it is returned and must outlive the call.
  static const record_stazione nessuna{};
  if (stazione < 0 || stazione >= numero_stazioni) return nessuna;
  return stato_linea.scenario.stazioni[static_cast<size_t>(stazione)];
}

int32_t riferimento_stazione(int32_t s) { return stazione(s).riferimento; }

// Track and lamp count from 1, the arrays from 0: track 3, lamp 2 reads
// segnali_partenza[2].luci[1].
uint8_t luce_segnale_partenza(int32_t s, int32_t binario, int32_t lampada) {
  if (binario < 1 || binario > 5 || lampada < 1 || lampada > 4) return 0;
  return stazione(s)
      .segnali_partenza[static_cast<size_t>(binario - 1)]
      .luci[static_cast<size_t>(lampada - 1)];
}

voce_progressiva progressiva(int32_t indice) {
  if (indice < 0 || indice >= numero_progressive) return {};
  return stato_linea.scenario.progressive[static_cast<size_t>(indice)];
}

// The line keeps a ground change as its object's three values: red, green and blue.
voce_suolo voce_tabella_suolo(int32_t lato, int32_t indice) {
  // Compilation stops if the line's table sizes and the limits used here drift apart.
  static_assert(ultima_voce_suolo == ultimo_suolo && numero_lati_suolo == 4);
  if (lato < 0 || lato > 3 || indice < 0 || indice > ultima_voce_suolo) return {};
  const record_suolo& r =
      stato_linea.tabelle_suolo[static_cast<size_t>(lato)][static_cast<size_t>(indice)];
  return {r.tipo, r.valore, r.valore2, r.posizione};
}

// A reference needs a real target, so a zone outside 0 to 3 falls back to zone 0, and writing
// through it then changes zone 0.
int32_t& indice_suolo(int32_t lato) {
  return stato_linea.indici_suolo[static_cast<size_t>(lato < 0 || lato > 3 ? 0 : lato)];
}

// Until the landscape, the lineside objects and the junctions draw, their layers of the track bed
// are empty.
void disegna_fiume_strada_ferrovia_mtr() {}
void disegna_ponte_m_t_r() {}
void disegna_pl_mtr() {}
void disegna_bivio_m_t_r_massicciata() {}
void disegna_bivio_m_t_r_traversine() {}
void disegna_bivio_m_t_r_rotaie() {}

int32_t altezza_panorama() { return ingressi_provvisori.altezza_panorama; }

void disegna_stelle() { ingressi_provvisori.luce_vista_dalle_stelle.push_back(vista.luce_giorno); }

void luminosita_sfondo_varia() { ++ingressi_provvisori.passi_sfondo; }

void applica_impostazioni_generali(const impostazioni_generali& valori) {
  ingressi_provvisori.impostazioni = valori;
}

}  // namespace ingresso
