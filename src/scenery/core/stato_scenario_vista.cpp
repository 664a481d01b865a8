#include "scenery/core/stato_scenario_vista.h"

#include <cstddef>

#include "line/record_scenario.h"
#include "line/stato_linea.h"

stato_scenario_vista vista;

void stato_scenario_vista::reset() {
  static const stato_scenario_vista iniziale{};
  *this = iniziale;
}

namespace {

void conta(std::vector<uint32_t>& conteggi, int64_t indice, size_t dimensione) {
  if (indice < 0 || static_cast<size_t>(indice) >= dimensione) return;
  if (conteggi.size() < dimensione) conteggi.resize(dimensione);
  ++conteggi[static_cast<size_t>(indice)];
}

}  // namespace

void conta_disegno_stazione(int32_t numero) {
  conta(vista.disegni_stazioni, numero, numero_stazioni);
}

void conta_disegno_oggetto(int32_t sezione, int32_t slot) {
  if (slot < 0 || slot >= numero_oggetti_tratta) return;
  conta(vista.disegni_oggetti, int64_t{sezione} * numero_oggetti_tratta + slot,
        stato_linea.tratte.size() * numero_oggetti_tratta);
}

void conta_disegno_galleria(int32_t numero) {
  conta(vista.disegni_gallerie, numero, ultima_montagna + 1);
}
