// The two exercises that end a run with the TAF unit left in a given state: stabling (secured and
// switched off: it ends the scenario after 4 s) and cab change (the desk left for the other end
// with the unit still on: until it has held for 4 s it keeps the end of the scenario, started
// elsewhere, from completing).
#include "base/stato_corsa.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/taf/taf.h"

namespace taf {

void controllo_stazionamento() {
  const StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  StatoTaf& t = stato_taf;
  esercizio_stazionamento(m.interruttore_gs == 0 && m.interruttore_t1 == 0 && m.interruttore_t2 == 0 &&
                              c.pressione_condotta <= 3.5 && c.leva_freno_continuo <= 3.5 &&
                              m.volantino_freno_a_mano >= 0.9 && t.interruttore_bipolare == 0,
                          t.tempo_stazionamento);
}

void controllo_cambio_banco() {
  const StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  StatoTaf& t = stato_taf;
  esercizio_cambio_banco(m.chiave_banco == 0 && c.pressione_condotta <= 0.2 && c.leva_freno_continuo <= 3.5 &&
                             m.chiave_rs != 1 && t.interruttore_bipolare == 1 && m.leva_freno_moderabile <= 0.05,
                         t.tempo_cambio_banco);
}

}  // namespace taf
