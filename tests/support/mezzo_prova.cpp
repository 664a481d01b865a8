/*
 * Routes the three vehicle entries' input into one shared log, which each installation empties.
 */
#include "support/mezzo_prova.h"

#include "vehicles/stato_mezzo.h"

namespace halvico_test {

namespace {

std::vector<EventoRicevuto> g_eventi;

// The handler's signature carries no family, so each index makes a separate function that knows
// its own name.
template <int famiglia>
void ricevi(evento_input evento, int16_t codice, int16_t maiuscole, float x, float y) {
  static const char* const nomi[] = {"444R", "646", "TAF"};
  g_eventi.push_back({nomi[famiglia], evento, codice, maiuscole, x, y});
}

}  // namespace

std::vector<EventoRicevuto>& installa_mezzi_di_prova() {
  stato_mezzo.voci[0].gestisci_input = ricevi<0>;
  stato_mezzo.voci[1].gestisci_input = ricevi<1>;
  stato_mezzo.voci[2].gestisci_input = ricevi<2>;
  g_eventi.clear();
  return g_eventi;
}

}  // namespace halvico_test
