/*
 * Bounds-checks station numbers before the scenario's table is indexed: the other two lookups go
 * through stazione_da_indice, and stazione_o_vuota turns its null into one shared empty record.
 */
#include "line/stazioni.h"

#include "line/stato_linea.h"

const record_stazione* stazione_da_indice(int32_t k) {
  if (k < 1 || k >= numero_stazioni) return nullptr;
  return &stato_linea.scenario.stazioni[static_cast<size_t>(k)];
}

const record_stazione* stazione_successiva(int32_t k) {
  if (k < 0 || k + 1 >= numero_stazioni) return nullptr;
  return stazione_da_indice(k + 1);
}

const record_stazione& stazione_o_vuota(int32_t k) {
  static const record_stazione nessuna{};
  const record_stazione* s = stazione_da_indice(k);
  return s ? *s : nessuna;
}
