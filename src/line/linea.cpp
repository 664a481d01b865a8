/*
 * Holds the line as sections 50 m apart and track points 1 m apart, both kept in stato_linea and
 * sized from the scenario's route length. That length must therefore be filled in before
 * dimensiona_linea() runs, and the sections can be used only after it. Lookups test their index
 * against the table's present size and answer false or 0 outside it.
 */
#include "line/linea.h"

#include <cmath>

#include "line/stato_linea.h"
#include "platform/numbers.h"

// Sections are centred on multiples of 50 m: 1,030 / 50 = 20.6 gives section 21, which reaches
// from just over 1,025 m to just under 1,075 m.
int32_t sezione_posizione(double posizione) { return platform::round_i32(posizione / 50.0); }

bool limiti_linea(int32_t lunghezza_linea, int32_t& limite_punti, int32_t& limite_blocchi) {
  if (lunghezza_linea < 0 || lunghezza_linea >= lunghezza_linea_limite) return false;
  limite_punti = lunghezza_linea + punti_oltre_fine_linea;
  limite_blocchi = platform::round_i32(limite_punti / 50.0);
  return true;
}

bool dimensiona_linea() {
  int32_t punti = 0, blocchi = 0;
  if (!limiti_linea(stato_linea.scenario.lunghezza_linea, punti, blocchi)) return false;
  stato_linea.limite_punti_linea = punti;
  stato_linea.limite_blocchi_linea = blocchi;
  // The limits are last indices, hence the + 1: a 10,000 m route gives limits 17,000 and 340, so
  // 17,001 points and 341 sections.
  stato_linea.tratte.assign(static_cast<size_t>(blocchi) + 1, record_tratta{});
  stato_linea.punti_linea.assign(static_cast<size_t>(punti) + 1, record_punto_linea{});
  return true;
}

bool trova_oggetto_sezione(double sezione, int tipo, int& slot) {
  // NaN and infinity have no integer value, so they are turned away before the rounding.
  if (!std::isfinite(sezione)) return false;
  int64_t k = platform::round_half_even(sezione);
  // A section outside the line holds nothing: callers look ahead and behind without bounds.
  if (k < 0 || k >= static_cast<int64_t>(stato_linea.tratte.size())) return false;
  const record_tratta& t = stato_linea.tratte[static_cast<size_t>(k)];
  for (int i = 0; i < numero_oggetti_tratta; ++i) {
    if (t.oggetti[i].tipo == tipo) {
      slot = i;
      return true;
    }
  }
  return false;
}

// The route length becomes 0 as well, but the arrays keep their size until dimensiona_linea() runs
// again.
void cancella_dati_scenario() { stato_linea.scenario = record_scenario{}; }

// Sections are overwritten in place, so their number stays the same and the track points are not
// touched.
void cancella_oggetti_linea() {
  for (auto& t : stato_linea.tratte) t = record_tratta{};
}

bool tratta_in_galleria(int64_t sezione) {
  const auto& t = stato_linea.tratte;
  return sezione >= 0 && sezione < static_cast<int64_t>(t.size()) &&
         t[static_cast<size_t>(sezione)].galleria != 0;
}

int32_t cielo_fisso_zona(int32_t zona) {
  const auto& zone = stato_linea.scenario.zone_sfondo;
  if (zona < 0 || zona >= static_cast<int32_t>(zone.size())) return 0;
  return zone[static_cast<size_t>(zona)].cielo_fisso;
}
