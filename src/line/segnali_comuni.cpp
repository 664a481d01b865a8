/*
 * Looks up the object a section holds, splits digit-coded lamp and block values, and, through the
 * writable references luce_partenza gives into stato_linea, reads or closes the live departure
 * lamps.
 */
#include "line/segnali_comuni.h"

#include <algorithm>
#include <cmath>

#include "line/linea.h"
#include "platform/numbers.h"
#include "line/stato_linea.h"

const record_oggetto_linea* oggetto_sezione_tipo(double sezione, int tipo) {
  int slot = 0;
  if (!trova_oggetto_sezione(sezione, tipo, slot)) return nullptr;
  const auto s = static_cast<size_t>(platform::round_half_even(sezione));
  return &stato_linea.tratte[s].oggetti[static_cast<size_t>(slot)];
}

bool sezione_contiene(double sezione, int tipo) { return oggetto_sezione_tipo(sezione, tipo) != nullptr; }

const record_oggetto_linea& oggetto_linea(int64_t sezione, int64_t slot) {
  // Static, so the reference returned for an index out of range stays valid after the call.
  static const record_oggetto_linea vuoto{};
  const auto& t = stato_linea.tratte;
  if (sezione < 0 || sezione >= static_cast<int64_t>(t.size()) || slot < 0 ||
      slot >= numero_oggetti_tratta)
    return vuoto;
  return t[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
}

int32_t cifra_blocco(const record_oggetto_linea& segnale) {
  // A p4 of 17 has units digit 7, and 7 / 3 floors to 2; digits 3 to 5 give 1.
  return static_cast<int32_t>(std::floor((segnale.p4 % 10) / 3.0));
}

int32_t stato_luce(int32_t codice) { return static_cast<int32_t>(std::floor(codice / 10.0)); }

record_aspetto_segnale aspetto_chiuso_segnale(const record_oggetto_linea& segnale) {
  auto scura = [](int16_t codice) { return static_cast<int16_t>(codice <= 9 ? codice : codice % 10 + 10); };
  // Codes 45, 34 and 7 become 25, 14 and 7.
  return {static_cast<int16_t>(segnale.p1 % 10 + 20), scura(segnale.p2), scura(segnale.p3), 0};
}

double secondi_ritardo(double codice) { return std::pow(codice, 1.5); }

int gruppo_partenza(const record_stazione& stazione) { return stazione.primo_binario != 0 ? 0 : 1; }

int16_t& luce_partenza(int gruppo, int luce) {
  // Each group takes four places in a row and lamps count from 1, so group 1, lamp 3 is index 6.
  return stato_linea.aspetti_segnali_partenza[static_cast<size_t>(4 * gruppo + luce - 1)];
}

bool segnale_partenza_aperto(int gruppo) { return luce_partenza(gruppo, 1) > 2 || luce_partenza(gruppo, 2) > 2; }

void chiudi_gruppo_partenza(const record_stazione& stazione, int gruppo) {
  const auto& luci = stazione.segnali_partenza[static_cast<size_t>(gruppo)].luci;
  // The minimum only lowers: a 0 stays 0, a 4 becomes 2. Lamp 4 is not touched.
  luce_partenza(gruppo, 1) = static_cast<int16_t>(std::min<int>(luci[0], 2));
  luce_partenza(gruppo, 2) = static_cast<int16_t>(std::min<int>(luci[1], 1));
  luce_partenza(gruppo, 3) = static_cast<int16_t>(std::min<int>(luci[2], 1));
}
